#pragma once
// The town's always-visible HUD, as far as the player state drives it: the
// counter effects after a resource change, the castle-experience effect and
// the shop badge. Until its widgets exist it counts what it was asked to show.
// One live instance while the town shows it (Singleton registration).

#include <json/json.h>

#include <memory>

#include "CastleTown/HelpInfo.h"
#include "Util/Point.h"
#include "Util/Singleton.h"

namespace engine {
class Node;
}
class GUIBase;

class CslTownWidget : public Singleton<CslTownWidget> {
public:
    // The help list keeps at most this many requests of an answer.
    static constexpr std::size_t kMaxHelpRequests = 200;

    CslTownWidget();
    ~CslTownWidget() override;

    // Asks "help/info" for the help requests through the town's queue (at
    // once when forced); nothing without a town or while one is pending.
    void sendGetHelpRequest(bool force);
    // Only the live town's request counts: one that a town took with it when
    // it went (a failed batch, a re-entry) is never answered.
    bool isHelpRequestPending() const;
    CslTown::HelpInfoList& getHelpInfoList() { return mHelpList; }
    // The answer's "helpList" replaces the list; the town's help character
    // shows the count the player can answer.
    void recvGetHelpRequest(const Json::Value& response);
    // While the help screen shows the list it answers by row: an answer that
    // comes meanwhile waits and replaces the list when the hold ends.
    void holdHelpList(bool hold);

    // Shows and hides the HUD's screen (screens that cover the town close
    // it); a hidden screen takes no touch. The gauges keep their state.
    void open();
    void close();
    // Hides the screen and shows the gauges (screens that keep the resource
    // gauges in sight).
    void closeWithoutGauges();
    // The resource gauges (their panel comes with the HUD's gauges).
    void openGauges() { mbGaugesOpen = true; }
    void closeGauges() { mbGaugesOpen = false; }
    bool isOpen() const { return mbOpen; }
    bool isGaugesOpen() const { return mbGaugesOpen; }

    void kickKeenEffect() { ++mKeenEffects; }
    void kickFoodEffect(int cropSEType) {
        ++mFoodEffects;
        mLastFoodSE = cropSEType;
    }
    void kickRubyEffect() { ++mRubyEffects; }
    void kickDMedalEffect() { ++mDMedalEffects; }
    void kickCPEffect() { ++mCPEffects; }
    // Every gauge's effect of that kind at once (5 after a purchase).
    void kickAllGaugesEffect(int kind) {
        ++mAllGaugesEffects;
        mLastAllGaugesKind = kind;
    }
    void addCastleExp(int exp, bool levelUp, const Util::Point& pos) {
        ++mCastleExpEffects;
        mLastCastleExp = exp;
        mLastCastleLevelUp = levelUp;
        mLastCastleExpPos = pos;
    }
    void setShopBadgeCount(int count) { mShopBadgeCount = count; }
    void setRubyButtonEnabled(bool enabled) { mbRubyButtonEnabled = enabled; }
    void setBuyAssistButtonGrayOut(bool gray) { mbBuyAssistGrayOut = gray; }
    void hideCollaboBtn() { mbCollaboBtnVisible = false; }
    // The user name label shows the player's name again.
    void updateUserName();
    // The HUD's screen ("CastleTownMain"), when the town UI made one; it
    // takes the HUD's shown or hidden state.
    void setScreen(GUIBase* screen);
    GUIBase* getScreen() const { return mpScreen; }
    // The league's class-up presentation (CsltClassUp2).
    void openClassUpWindow();
    // While locked, taps on the town field reach no field node.
    bool isLocked() const { return mbLocked; }
    void setLocked(bool locked) { mbLocked = locked; }
    // The layer town dialogs open on (none until the HUD's widgets exist).
    engine::Node* getLayer() const { return mpLayer; }

    engine::Node* mpLayer = nullptr;
    bool mbOpen = true;
    bool mbGaugesOpen = true;

    int mKeenEffects = 0;
    int mFoodEffects = 0;
    int mLastFoodSE = 0;
    int mRubyEffects = 0;
    int mDMedalEffects = 0;
    int mCPEffects = 0;
    int mAllGaugesEffects = 0;
    int mLastAllGaugesKind = 0;
    int mCastleExpEffects = 0;
    int mLastCastleExp = 0;
    bool mLastCastleLevelUp = false;
    Util::Point mLastCastleExpPos;
    int mShopBadgeCount = -1;
    bool mbLocked = false;
    bool mbRubyButtonEnabled = true;
    bool mbBuyAssistGrayOut = false;
    bool mbCollaboBtnVisible = true;
    GUIBase* mpScreen = nullptr;  // a child of the interface layer

private:
    class HelpReceiver;
    HelpReceiver* mpHelpReceiver = nullptr;  // retained; outlives the HUD while an answer is due
    CslTown::HelpInfoList mHelpList;
    bool mbHelpRequestPending = false;
    bool mbHelpListHeld = false;
    bool mbHelpAnswerHeld = false;
    Json::Value mHeldHelpAnswer;
    unsigned mHelpRequestTown = 0;  // the generation of the town whose queue took it
};
