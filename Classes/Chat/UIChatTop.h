#pragma once
// The group chat's room screen: the player's rooms as a column of buttons on
// the left, the selected room's messages in the middle with the input box
// and the send button, and the room's buttons on the right (members,
// invite, leave, host settings and the battle entry of the room's team).
// It never talks to the server: the chat controller polls it every frame for
// pushed buttons and feeds it messages and states.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "Chat/ChatRecords.h"
#include "GUI/GUIBase.h"
#include "engine/ui/EditBox.h"

namespace engine {
namespace ui {
class ScrollView;
}
}  // namespace engine

namespace CslTown {

class MainController;

class UIChatTop : public GUIBase, public engine::EditBoxDelegate {
public:
    static constexpr const char* kScreenName = "CsltChatTop";
    static constexpr const char* kLayoutFile = "CBT_Chat_2.ExportJson";
    // The ID the message shown while its send is out carries. It is told
    // apart by its mark, not by the ID, which a server may use as well.
    static constexpr int kTemporaryMessageID = 0x7fffffff;
    static constexpr int kTitleIcon = 54;
    static constexpr int kMasterValueMaxLength = 50;
    static constexpr int kMasterValueLeagueLv = 24;
    static constexpr int kMasterValueMemberCheck = 561;
    static constexpr int kMasterValueRecruitment = 646;
    // Layout of the message list.
    static constexpr float kRowGap = 6.f;
    static constexpr float kBandGap = 8.f;
    static constexpr float kMessageGap = 24.f;
    static constexpr float kInnerExtra = 68.f;
    static constexpr float kBottomStart = 12.f;
    static constexpr float kKeepAbove = 16.f;
    static constexpr float kScrollSeconds = 0.25f;

    enum EResult {
        RESULT_NONE = 0,
        RESULT_MEMBER = 2,
        RESULT_LEAVE = 3,
        RESULT_INVITE = 4,
        RESULT_GROUP_MENU = 6,
        RESULT_BATTLE = 7,
        RESULT_ENTRY = 8,
        RESULT_HOST = 10,
    };

    // A message's bubble, made when it comes near the view.
    struct Unbuilt {
        ChatMsg msg;
        engine::ui::Widget* model = nullptr;  // the template it is cloned from
    };
    struct ChatWidget {
        enum EKind { KIND_MESSAGE = 0, KIND_DATE = 1, KIND_UNREAD = 2 };
        int messageID = 0;
        Util::DateTime time;
        // A child of the message list: a message's bubble, or an empty widget
        // of its size while `unbuilt` holds what the bubble is made from.
        engine::ui::Widget* widget = nullptr;
        std::shared_ptr<const Unbuilt> unbuilt;
        int kind = KIND_MESSAGE;
        bool temporary = false;  // below every real message
        bool placed = false;     // laid out by an earlier batch
    };
    class ChatWidgetList : public std::vector<ChatWidget> {
    public:
        // Largest ID first (the temporary message before all).
        void sortByMessageID();
    };

    using ScrollHandler = void (engine::Ref::*)();

    static UIChatTop* create(MainController& town);

    virtual void setup();
    virtual void setScrollViewBottomEventHandler(engine::Ref* object, ScrollHandler handler);
    virtual void setupGroupList(const GroupChatParamList& list);
    virtual void preAddMessage(bool first);
    virtual void addMessage(const ChatMsg& msg);
    virtual void postAddMessage(bool first, int firstNewID);
    virtual void open();
    virtual void close() {}
    virtual bool isBackPushed() const;
    virtual bool isClosePushed() const;
    virtual int getResult(bool clear);
    virtual void clearResult() { mResult = RESULT_NONE; }
    virtual uint64_t getGroupChatID() const { return mSelectedRoomID; }
    virtual void clearGroupChatID() { mSelectedRoomID = 0; }
    virtual void selectGroupChat(uint64_t roomID);
    virtual bool isSendPushed(bool clear);
    virtual void getInputString(std::string& out, bool clear);
    virtual void enableSendButton(bool on);
    virtual void clearInputString();
    virtual void enableCheckSendButton(bool on) { mbSendCheck = on; }
    virtual void setGroupChatName(uint64_t roomID, const std::string& name);
    virtual void enableRightButtonGroup(bool on);
    virtual void enableBattleStartButton();
    virtual void enableLeagueEntryButton();
    virtual void enableSiegeEntryButton();
    virtual void enableSubdueEntryButton();
    virtual void enableSpecialSubdueEntryButton();
    virtual void enableMultiEntryButton();
    virtual void enableTournamentEntryButton();
    virtual void disableBattleStartButton();
    virtual void removeTemporaryMessage();
    virtual void restoreTitle(uint64_t roomID);
    virtual engine::ui::Widget* getGroupChatBtn(uint64_t roomID);
    virtual void selectGroupChatBtn(uint64_t roomID, bool on);
    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox*) override {}

    void setHostButton(bool on);
    void setHostButtonBadgeCount(int count);
    void setSubBadgeCount(uint64_t roomID, int count);
    static void enableBtn(engine::ui::Widget* widget, bool on);
    // The released name begins with the key.
    static bool checkBtn(const char* name, const char* key);
    void setupMessage(engine::ui::Widget* widget, const ChatMsg& msg);
    void setupDatePlate(engine::ui::Widget* band, const Util::DateTime& date);
    void setupUnreadPlate(engine::ui::Widget* band);
    void setupGrpChatBtn(engine::ui::Widget* row, const GroupChatParam& room);
    void dispLeagueEntryWarningDialog(int type);
    // The room a button name's number after ".grp" stands for; 0 when it
    // cannot be read (no digits, other characters, 0, or beyond 64 bits).
    static uint64_t parseRoomNumber(const char* digits);

    void update(float dt) override;

    const ChatWidgetList& getMessageWidgets() const { return mMessages; }
    const ChatWidgetList& getBandWidgets() const { return mBands; }
    engine::ui::ScrollView* getMessageList() const { return mpList; }
    engine::EditBox* getInputBox() const { return mpInput; }
    uint64_t getHighlightedRoomID() const { return mHighlightedRoomID; }

protected:
    // The town's window frame is the live one (CslTownBasisWindow).
    explicit UIChatTop(MainController&) : GUIBase(kScreenName, kLayoutFile, engine::Point(), 0, kTouchPriorityWindow) {}

private:
    void onListScroll(engine::Ref* sender, int type);
    void showOnlyEntryButton(engine::ui::Widget* shown, bool enabled);
    // Drops the oldest messages beyond ChatMsg::kKeptMax, with their bands.
    void dropOldest();
    engine::ui::Widget* content();
    // Makes the bubbles of the messages within a view's height of the view
    // (a room keeps hundreds; only what can show is laid out).
    void makeBubblesInView();
    void removeEntry(ChatWidgetList& list, ChatWidgetList::iterator& it);
    engine::ui::Widget* bandFor(int kind, const Util::DateTime& date) const;

    int mResult = RESULT_NONE;
    uint64_t mSelectedRoomID = 0;
    uint64_t mHighlightedRoomID = 0;
    bool mbSendPushed = false;
    bool mbSendCheck = true;
    std::string mInput;
    int mMemberCountIndex = -1;
    engine::Ref* mpScrollTarget = nullptr;
    ScrollHandler mScrollHandler = nullptr;
    bool mbListening = false;
    ChatWidgetList mMessages;
    ChatWidgetList mBands;
    std::unordered_set<int> mShownIDs;  // of mMessages but the temporary one
    size_t mSorted = 0;                 // mMessages up to here are in order

    engine::ui::Widget* mpNull = nullptr;
    engine::ui::Widget* mpLeft = nullptr;
    engine::ui::Widget* mpRight = nullptr;
    engine::ui::ScrollView* mpList = nullptr;
    engine::ui::Widget* mpContent = nullptr;  // holds the lines and bands, in mpList
    engine::ui::Widget* mpMyTemplate = nullptr;
    engine::ui::Widget* mpPartnerTemplate = nullptr;
    engine::ui::Widget* mpSysTemplate = nullptr;
    engine::ui::Widget* mpSysIconTemplate = nullptr;
    engine::ui::Widget* mpBandTemplate = nullptr;
    engine::ui::ScrollView* mpTabList = nullptr;
    engine::ui::Widget* mpTabTemplate = nullptr;
    engine::ui::Widget* mpLeagueWait = nullptr;
    engine::ui::Widget* mpSendButton = nullptr;
    engine::ui::Widget* mpBattleButton = nullptr;
    std::vector<engine::ui::Widget*> mEntryButtons;  // league, siege, subdue, special subdue, multi, tournament
    engine::ui::Widget* mpInviteButton = nullptr;
    engine::ui::Widget* mpLeaveButton = nullptr;
    engine::ui::Widget* mpMemberButton = nullptr;
    engine::ui::Widget* mpHostButton = nullptr;
    engine::EditBox* mpInput = nullptr;
};

}  // namespace CslTown
