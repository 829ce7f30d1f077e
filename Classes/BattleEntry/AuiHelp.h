#pragma once
// The help request screen: the requests of friends and other players that
// the town HUD polled ("help/info"), two to a row with a countdown each. The
// player joins a requester's room, fires the cannon in its battle
// ("help/helpCannon", once) or fights its struggle event battle.

#include <vector>

#include "BattleEntry/BuiBase.h"
#include "CastleTown/ActCmdBase.h"
#include "CastleTown/HelpInfo.h"
#include "Util/Singleton.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

// "help/helpCannon": fires the cannon in the requester's battle; no answer is awaited.
class ActCmdHelpCannon : public ActCmdBase {
public:
    static constexpr int kCmdID = 114;
    explicit ActCmdHelpCannon(unsigned long long token) : mToken(token) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    unsigned long long mToken;
};

class AuiHelp : public BuiBase, public Singleton<AuiHelp> {
public:
    static constexpr const char* kName = "AuiHelp";
    static constexpr const char* kLayoutFile = "hreq_1.ExportJson";
    static constexpr int kTitleIcon = 15;
    static constexpr int kMaxShown = 100;
    static constexpr int kKindCount = 8;
    static constexpr const char* kJoinButton = "joinbtn";

    enum EStep { STEP_WAIT_INFO = 0, STEP_INPUT = 2, STEP_CANNON = 3, STEP_STRUGGLE = 4, STEP_STRUGGLE_WAIT = 5,
                 STEP_ERROR = 6, STEP_DONE = 7 };
    // The cell templates by help kind.
    enum EHelpKind { HELP_LEAGUE = 0, HELP_CANNON, HELP_SIEGE, HELP_VERSUS, HELP_RAID, HELP_TROPHY, HELP_GCT,
                     HELP_STRUGGLE };

    // The live screen; with the town HUD there, the busy mark goes on and a
    // fresh "help/info" goes out. Null when the layout cannot be loaded.
    static AuiHelp* create();
    ~AuiHelp() override;
    void onExit() override;
    bool init() override;
    void update(float dt) override;

    // Requests shown, among the first 100 of the HUD's list (at most 100).
    static int getDataCount();
    // The requests the player can still answer.
    static int getCurrentHelpCount();
    // With requests left the help character shows their count; without, it
    // walks out of the town.
    static void quitProc();
    // The template kind of a request, or -1 when it is not shown.
    static int kindOf(const HelpInfo& help);
    // A development list of `count` made-up requests; nothing in a release build.
    static void createDummyHelpInfo(int count, HelpInfoList& list);

    void setupHelpInfo();
    void updateClock(float dt);
    // Stops the clock icon's actions of a cell; `opaque` makes it fully opaque.
    void stopTimer(bool opaque, engine::ui::Widget* cell);
    void clearClones();
    void setEmpty();

    int getStep() const { return mStep; }
    int getCannonCount() const { return mCannonCount; }
    const std::vector<engine::ui::Widget*>& getCells() const { return mCells; }

protected:
    AuiHelp();

private:
    void updateInput();
    bool answer(int index, engine::ui::Widget* button);
    engine::ui::Widget* cellOf(const HelpInfo& help) const;
    void leaveForTown();
    void releaseHelpList();

    int mCannonCount = 0;
    int mStep = STEP_WAIT_INFO;
    engine::ui::Widget* mTemplates[kKindCount] = {};
    engine::ui::ScrollView* mpScrollView = nullptr;
    std::vector<engine::ui::Widget*> mCells;  // children of the scroll view
    int mFrames = 0;
    float mInitialInnerWidth = 0.f;
    bool mbBusyMarkOn = false;
    bool mbHoldingHelpList = false;  // the HUD keeps its list for this screen's rows
};

}  // namespace CslTown
