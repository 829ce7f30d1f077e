#pragma once
// The bar's group chat: the room selection and the room screen, the new-room,
// invitation and member lists, leaving a room, the membership check before a
// member action and the hand-over to a battle. A step machine run once a
// frame; every server request goes through its connection (a child node),
// whose answers come back through the listener operations. When it quits,
// the bar's touch controller hears how it ended and the controller removes
// itself.

#include <cstdint>
#include <string>

#include "Chat/ChatConnectCtrl.h"
#include "Chat/ChatRecords.h"
#include "Util/Singleton.h"
#include "engine/scene/Node.h"

class UIDialogBase;

namespace CslTown {

class MainController;
class UIChatTop;
class UIChatFriendList;
class UIChatGroupMenu;
class FriendCtrl;

class ChatCtrl : public engine::Node, public ChatConnectListener, public Singleton<ChatCtrl> {
public:
    static constexpr int kMasterValueRecruitment = 646;
    static constexpr int kTitleIcon = 54;
    static constexpr int kSaveRecord = 4;
    static constexpr const char* kSaveKey = "LAST_CHAT_GRP_ID";
    static constexpr int kDetailTouchPriority = 7;
    static constexpr size_t kDialogTextMax = 255;

    enum EStep : int {
        STEP_DISABLE = 0,
        STEP_READY = 1,
        STEP_SEL_GRP = 2,
        STEP_REQ_MSG_LIST = 3,
        STEP_WAIT_MSG_LIST = 4,
        STEP_CHAT_MAIN = 5,
        STEP_WAIT_GROUP_MENU = 6,
        STEP_GROUP_MENU = 7,
        STEP_MAKE_GRP = 8,
        STEP_WAIT_MAKE_GRP = 9,
        STEP_RESEARCH = 10,
        STEP_REQ_GRP_INFO = 17,
        STEP_WAIT_GRP_INFO = 18,
        STEP_WAIT_MEMBER_LIST = 19,
        STEP_MEMBER_LIST = 20,
        STEP_WAIT_CNFM_LEAVE = 21,
        STEP_WAIT_LEAVE = 22,
        STEP_WAIT_PRE_ADD_MEMBER = 23,
        STEP_ADD_MEMBER = 24,
        STEP_WAIT_ANY_REQUEST = 25,
        STEP_WAIT_HOST_SETTING = 26,
        STEP_WAIT_ADMISSION = 28,
        STEP_IS_MEMBER = 38,
        STEP_IS_MEMBER_RESULT = 39,
        STEP_APPOINTED_HOST = 49,
        STEP_QUIT = 50,
        STEP_COUNT = 51,
    };
    enum EResult : int {
        RESULT_NONE = 0,
        RESULT_BATTLE = 3,
        RESULT_JOIN = 4,
        RESULT_FRIEND = 5,
        RESULT_REFRESH = 6,
        RESULT_CLOSE = 7,
    };

    // Auto-released; null when init fails. A live chat is taken down first.
    static ChatCtrl* create(MainController& town, uint64_t roomID);
    static ChatCtrl* createWithUserID(MainController& town, uint32_t userID);
    // The forms the town's openers hold a pointer to the controller with.
    static ChatCtrl* create(MainController* town, uint64_t roomID) { return town ? create(*town, roomID) : nullptr; }
    static ChatCtrl* createWithUserID(MainController* town, uint32_t userID) {
        return town ? createWithUserID(*town, userID) : nullptr;
    }
    ~ChatCtrl() override;

    virtual bool init(uint64_t roomID);
    virtual bool initWithUserID(uint32_t userID);
    virtual void open(bool hideHUD);
    virtual void close();
    void update(float dt) override;
    void cleanup() override;

    // What the connection reports.
    void preAddMessage() override;
    void addMessage(const ChatMsg& msg) override;
    void postAddMessage(int firstNewID) override;
    void setMemberList(const Json::Value& array) override;
    void setApplyList(const Json::Value& array) override;
    void sendMessageCallback(bool failed) override;
    void sendCreateRoomCallback(bool failed, uint64_t roomID) override;
    void getGroupChatInfoCallback(bool failed) override;
    void leaveCallback(bool failed) override;
    void addMemberCallback(bool failed) override;
    void renameCallback(bool failed) override;
    void changeConfigCallback(bool failed) override;
    void setAppointedHost() override { mbAppointedHost = true; }
    void setHostButton(bool on) override;
    void setHostButtonBadgeCount(int count) override;

    int getResult() const { return mResult; }
    int getStep() const { return mStep; }
    uint64_t getCurrentRoomID() const { return mCurrentRoomID; }
    uint64_t getRoomToOpen() const { return mRoomToOpen; }
    uint32_t getUserID() const { return mUserID; }
    ChatConnectCtrl* getConnection() const { return mpConnect; }
    UIChatTop* getRoomScreen() const { return mpTop; }
    UIChatFriendList* getListScreen() const { return mpList; }
    UIChatGroupMenu* getGroupMenu() const { return mpGroupMenu; }
    UIDialogBase* getDialog() const { return mpDialog; }
    FriendCtrl* getFriendCtrl() const { return mpFriendCtrl; }
    const ChatMemberParamList& getMembers() const { return mMembers; }
    const ChatMemberParamList& getApplicants() const { return mApplicants; }
    int getDetailUserID() const { return mDetailUserID; }
    bool isFirstFetch() const { return mbFirstFetch; }

    // The last room the chat opened (0 when none was saved).
    static uint64_t loadLastRoomID();
    static void saveLastRoomID(uint64_t roomID);
    // A downloadable format with one "%s" or "%d": only that one is filled,
    // anything else in it stays as text; at most kDialogTextMax bytes.
    static std::string formatOne(const char* format, const std::string& value);

protected:
    explicit ChatCtrl(MainController& town) : Singleton<ChatCtrl>(this), mTown(town) {}

private:
    // The current step's operation; the step it leads to.
    int runStep();
    int stepReady();
    int stepSelGrp();
    int stepReqMsgList();
    int stepWaitMsgList();
    int stepChatMain();
    int stepWaitGroupMenu();
    int stepGroupMenu();
    int stepMakeGrp();
    int stepReqGrpInfo();
    int stepWaitGrpInfo();
    int stepWaitMemberList();
    int stepMemberList();
    int stepWaitCnfmLeave();
    int stepWaitLeave();
    int stepWaitPreAddMember();
    int stepAddMember();
    int stepIsMember();
    int stepIsMemberResult();
    int stepAppointedHost();
    int stepQuit();

    void quit(int result);
    void sendIsMemberCheck(int step);
    void sendIsMemberCheckResult(int result);
    void openTopMenu();
    void closeTopMenu();
    void showTopMenu(bool on);
    void openGroupMenu();
    void closeGroupMenu();
    void openFriendListForCreate();
    void openFriendListForInvite();
    void openMemberList();
    void openList(UIChatFriendList* list, int type, const ChatMemberParamList& people, int count);
    void closeList(bool withFrame = false);
    bool openDetail(unsigned userID, bool inviteEnabled, bool offerRequest);
    void closeDetail();
    int updateFriendDetail(int step);
    void openTextDialog(const char* id);
    void closeDialog();
    void closeAllMenu();
    void changeBattleEntryButtonState();
    void addTemporaryMessage(const std::string& text);
    void clearCurrentGroupUnreadCount();
    void requestChangeConfig(int type, bool on);
    void onReachTop();
    uint64_t searchChatRoomIDByFriendUserID(uint32_t userID) const;
    bool isHostOfCurrentRoom() const;
    const GroupChatInfo* currentRoom() const;
    void frameFlagsClear();

    MainController& mTown;
    UIDialogBase* mpDialog = nullptr;           // retained
    UIChatTop* mpTop = nullptr;                 // retained
    UIChatFriendList* mpList = nullptr;         // retained
    UIChatGroupMenu* mpGroupMenu = nullptr;     // retained
    FriendCtrl* mpFriendCtrl = nullptr;         // retained
    ChatConnectCtrl* mpConnect = nullptr;       // a child
    ChatMemberParamList mMembers;
    ChatMemberParamList mApplicants;
    int mStep = STEP_DISABLE;
    int mResult = RESULT_NONE;
    uint64_t mCurrentRoomID = 0;
    uint64_t mRoomToOpen = 0;
    uint32_t mUserID = 0;
    bool mbFirstFetch = false;
    bool mbAppointedHost = false;
    bool mbHideHUD = false;
    bool mbRoomListFailed = false;
    int mDetailUserID = 0;
    int mStepAfterCheck = STEP_DISABLE;
    int mResultAfterCheck = RESULT_NONE;
};

}  // namespace CslTown
