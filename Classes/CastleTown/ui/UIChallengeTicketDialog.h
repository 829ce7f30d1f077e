#pragma once
// The challenge letter window: while the player state says a challenge
// letter decision is pending, the town opens it to list the player's letters
// ("challengeItem/Info") with their value factors beside the player's league
// class and the ranking's top rewards. A letter is used after its
// confirmation ("item/useItem"); the close button declines them all after a
// question ("challengeItem/notUse"). It places itself by the player state's
// window origin (the town, the ranking window or the battle-entry top
// screen) and gives back what it put away when it goes. A screen of its own,
// not a dialog, and its class's one live instance; it takes every touch
// while it is shown.

#include <json/json.h>

#include <string>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "GUI/GUIBase.h"
#include "GUI/UIDialogBase.h"
#include "Util/Singleton.h"

class GUIFadeNode;
class UIBuyLuckyEggDialog;

namespace engine {
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

// "challengeItem/Info": the player's challenge letters, league class and the
// ranking's top rewards.
class ActCmdChallengeItemInfo : public ActCmdBase {
public:
    static constexpr int kCmdID = 187;
    int getCmdID() const override { return kCmdID; }
    void toJson(Json::Value& out) const override { writeAct(out); }
};

}  // namespace CslTown

class UIChallengeTicketDialog : public GUIBase, public Singleton<UIChallengeTicketDialog> {
public:
    static constexpr const char* kScreenName = "CstDlgChallenge";
    static constexpr const char* kLayoutFile = "dialog_challenge.ExportJson";
    static constexpr const char* kCloseButtonName = "CstDlgChallenge.dialog_close";
    static constexpr const char* kRowPrefix = "letterButton_";
    static constexpr const char* kDeclineDialogID = "DLT_MSG_challenge_letter_none2";
    static constexpr int kZOrder = -50;
    static constexpr int kTouchPriority = 5;
    static constexpr float kRowMargin = 8.f;
    static constexpr int kMaxRewards = 3;

    enum EState { STATE_WAITING = 0, STATE_LIST = 1, STATE_DECLINE = 2, STATE_CONFIRM = 3 };
    // Who opened the window (the player state's window origin).
    enum EOrigin { ORIGIN_TOWN = 0, ORIGIN_RANKING = 1, ORIGIN_ENTRY_TOP = 2 };

    struct Item {
        int itemID = 0;
        int count = 0;
    };
    struct Reward {
        int itemID = 0;
        int number = 0;
    };
    // What the answer carries; anything missing reads as no items, class 1
    // and no rewards, a member that is no integer as 0.
    struct Answer {
        std::vector<Item> items;
        int leagueClass = 1;
        std::vector<Reward> rewards;
    };
    static Answer readAnswer(const Json::Value& response);
    // The item ID of a row's released name: the digits after "letterButton_"
    // (one to nine of them, nothing else), else 0.
    static int itemIDOfRow(const std::string& name);

    // Placed by the origin and asking for the letters at once; null when the
    // layout cannot be read. A live window goes first.
    static UIChallengeTicketDialog* create();
    ~UIChallengeTicketDialog() override;

    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void sendCmd_challengeInfo();
    void recCmd_challengeInfoCallBack(const Json::Value& response);
    void endCallBack(UIDialogBase::EDialogButton button);
    void sendCallBack(UIDialogBase::EDialogButton button);
    // The window leaves (the origin's screens come back as it is freed).
    void close();

    int getState() const { return mState; }
    int getLeagueClass() const { return mClass; }
    const std::vector<Item>& getItems() const { return mItems; }
    const std::vector<Reward>& getRewards() const { return mRewards; }
    // The list's rows, in the answer's order, without the letters the
    // master tables do not know.
    const std::vector<engine::ui::Widget*>& getRows() const { return mRows; }
    engine::ui::ScrollView* getScrollView() const { return mpScrollView; }

protected:
    UIChallengeTicketDialog();

private:
    using GUIBase::init;
    void place();
    void setUp();
    void setUpRewards();
    engine::ui::Widget* makeRow(const Item& item, float x);
    void showAgain();
    void dropDialogs();

    engine::ui::Widget* mpTemplate = nullptr;        // in the scroll view
    engine::ui::ScrollView* mpScrollView = nullptr;  // in the layout
    GUIFadeNode* mpBackdrop = nullptr;               // a child
    UIDialogBase* mpOpenDialog = nullptr;            // retained while open
    int mState = STATE_WAITING;
    std::vector<Item> mItems;
    UIBuyLuckyEggDialog* mpConfirm = nullptr;        // retained while open
    int mChosenItem = 0;
    int mClass = 1;
    std::vector<Reward> mRewards;
    std::vector<engine::ui::Widget*> mRows;          // children of the scroll view
    bool mbClosed = false;
};
