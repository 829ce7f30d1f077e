#pragma once
// The first scene of every battle. Once its enter transition has finished it
// makes the client executor, opens the battle host's channel (online, or the
// local server offline, or a stored replay), waits for the connection,
// declares the player's join and the computer players' joins, waits until
// the room has closed its join and hands the executor to the battle scene
// without a transition. Nothing runs before the enter transition has
// finished: the step machine is scheduled only then.

#include <string>

#include "Battle/Scene/BattleSceneBase.h"
#include "GUI/UIDialogBase.h"

namespace engine {
class Scene;
}

class BattleSceneWaiting : public BattleSceneBase {
public:
    enum Step {
        STEP_NULL = 0,
        STEP_WAIT_CONNECT = 1,
        STEP_DECLARE_JOIN = 2,
        STEP_WAIT_JOIN = 3,
        STEP_APPEND_CPU_DUMMY = 4,
        STEP_WAITING_IN_ROOM = 5,
        STEP_READY_BATTLE = 6,
        STEP_ERROR_DIALOG = 7,
        STEP_HOLD = 8,
        STEP_EXIT_FOR_CANCEL = 9,
        STEP_EXIT_TO_BATTLEMAIN = 10,
        STEP_TMT_ENTRY = 11,
        STEP_TMT_WAITING_START = 12,
        STEP_TMT_WAITING_REENTRY = 13,
        STEP_TMT_CELEMONY = 14,
    };
    static constexpr int kConnectFrames = 300;
    static constexpr int kAcceptFrames = 900;
    static constexpr int kMaxNoEntryUsers = 5;
    // A computer join of user ID 0 joins as this ID; real users lie above it.
    static constexpr unsigned kCpuUserID = 999999;
    static constexpr int kPlatform = 2;
    static constexpr int kZOrderConnectingLabel = 29;
    static constexpr int kTagConnectingLabel = 4003;

    static engine::Scene* scene();
    static BattleSceneWaiting* create();
    bool init() override;
    ~BattleSceneWaiting() override;

    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    // --- The steps
    int getStep() const { return step; }
    int getRequestedStep() const { return requestedStep; }
    void requestStep(int next) { requestedStep = next; }
    int getFramesInStep() const { return framesInStep; }
    bool isEntered() const { return entered; }
    static const char* getStepName(int step);
    static const char* getStepDebugText(int step);

    // --- Hooks of the base
    bool isEnableSendReqCmdNop() const override;
    bool isEnableIncreaseNopFrame() const override { return true; }
    bool execCmdAcceptJoin(const BattleServerCmd::CmdBase& cmd) override;
    void initUITournamentCeremony(unsigned userID, const std::string& text) override;

    // The refusal's dialog text of an accept-join error code.
    static const char* getRefusalTextID(int errorCode);
    // Error dialog on this scene; its button asks for step 9; step 8 now.
    void dispGuiDialogAndExitScene(const char* textID);

    // --- Joins
    void declareJoin();
    // A computer player's join for `userID` (0 joins as 999999) in `team`.
    void testSendCpu(unsigned userID, int team);
    void entryTournament();
    // Step 12: the bracket table's choice becomes the executor's request.
    void updateForTournamentEntry();
    // League, online siege and versus, for the player of the smallest real ID.
    static bool needSendCpu();

    // --- The non-entered users of a league rematch (kept across scenes)
    static void AppendNoEntryUserID(unsigned userID);
    static void ClearNoEntryUsers();
    static void SetEffectiveNoEntryUsers(bool on);
    static int GetNoEntryUserCount();
    static unsigned GetNoEntryUserID(int index);
    static bool IsEffectiveNoEntryUsers();

    // --- Development settings (off in normal use)
    // Once set, the next online battle connects to the development battle
    // server instead of the address the start parameters hold; the switch
    // clears itself. Without a development address set it does nothing.
    static bool sbDebugConnectToDorrinVM;
    static void SetDevelopmentServer(const std::string& host, int port);
    static const std::string& GetDevelopmentServerHost();
    // Step 4 also declares a computer player for team B (the development
    // menu's computer join), in battles that would otherwise have none.
    static bool sbDevelopmentCpuJoin;

protected:
    BattleSceneWaiting();

private:
    void initialize();
    void updateStep(float dt);
    void runEntryAction(int next);
    void runStep();
    void handOver();
    void onErrorDialogButtonSel(UIDialogBase::EDialogButton button);
    void sendJoin(unsigned joinUserID, int team, const std::string& name, bool real, int leaderUnitID,
                  bool audience, bool evenLevel, bool rendezvous);

    bool entered = false;
    int frameCounter = 0;
    int step = STEP_NULL;
    int requestedStep = STEP_WAIT_CONNECT;
    int framesInStep = 0;
    int connectFrames = 0;
    int dialogFrames = 0;
    engine::Node* drawNode = nullptr;
};
