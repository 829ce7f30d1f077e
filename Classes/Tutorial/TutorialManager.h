#pragma once
// The tutorial script's manager, as far as the player state reads it: the
// error and hold flags, the current step, error recovery and the report of
// the player's own unit levelling up; and, for the input polling, the button
// locks while the tutorial leads the player. Present only while the tutorial
// can run.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterTutorial.h"
#include "Util/Singleton.h"

class BattleSceneBase;

class TutorialManager : public Singleton<TutorialManager> {
public:
    static constexpr const char* kScriptFile = "MasterTutorial2.json";
    static constexpr const char* kBattleCommand = "BATTLE";
    // Wait states: 0 idle (no script runs), 29 waiting for the player's
    // name, 30 running, 31 ended.
    static constexpr int kStateIdle = 0;
    static constexpr int kStateInputName = 29;
    static constexpr int kStateRunning = 30;
    static constexpr int kStateEnded = 31;
    // The script's words for the name: "inputName" waits for the town's name
    // entry; "setInputName" with "on" asks the town for the name.
    static constexpr const char* kInputNameCommand = "inputName";
    static constexpr const char* kSetInputNameCommand = "setInputName";
    // What a pass of the script reports: the town opens the name entry on 2.
    static constexpr int kProcNameInput = 2;
    static constexpr int kProcDone = 4;

    TutorialManager() : Singleton<TutorialManager>(this) {}
    ~TutorialManager() override = default;

    // A manager of the packaged script, ready at `step`; null when the
    // script cannot be read or holds no command at that step. Step 0 or less
    // is a player without a tutorial step: the manager is made, but ended.
    static TutorialManager* create(int step);
    // Whether a tutorial really runs: a manager exists and its script is
    // neither idle nor ended. A manager alone is no running tutorial.
    static bool isTutorialManagerEnabled();
    bool isEnabled() const { return mWaitState != kStateIdle && mWaitState != kStateEnded; }
    // The town may put up its tips and help characters: no step is set, or
    // the script is idle or running.
    bool isAbleToCreateTipsCharacter() const {
        return mCurrentStep <= 0 || mWaitState == kStateIdle || mWaitState == kStateRunning;
    }
    // The script from JSON text (what create reads from the file).
    bool loadScript(const std::string& text);
    bool loadScriptFile(const char* file);
    const DataBase::MasterTutorialArray& getScript() const { return mScript; }

    // Stops the script: idle, no wait, no lock, nothing remembered; the step
    // stays for a later ready.
    void clear();
    // Cleared, and running from the command at `step`; a step without a
    // command (0 or less, or one the script lacks) ends the script.
    void ready(int step);
    // The script is over: no step, no wait, no lock, until a new ready.
    void theEnd();
    // 1 when the next command is a battle, else 0 (also while it does not run).
    int checkNextCommandType() const;
    // Runs the next command and moves on to the one after it (the commands'
    // own work comes with the tutorial's screens; a battle's is started by
    // whoever asked); nothing while the script does not run or waits for
    // the name. The name words take effect here; kProcNameInput when the
    // command asked for the name, else kProcDone.
    int commandProc(bool fromWait);
    // A running script: cleared and running again from the first step. A
    // stopped or ended one stays so: nothing runs that could be reset.
    void reset();
    int getCommandRuns() const { return mCommandRuns; }
    const std::string& getLastCommand() const { return mLastCommand; }

    // Makes the remembered step current again and forgets it; nothing when
    // none is remembered. The step's command runs again once scripts exist.
    void errorRecover();
    void humanLevelupCallback(int level) { mLastHumanLevel = level; }

    // Whether a release of this button is kept from the screens. Never while
    // idle or in wait states 29 and 31, nor for a null name or the error
    // dialog's buttons; with everything locked and no name allowed, always;
    // while waiting for listed names, unless it is one of them, which ends
    // the wait and runs the next commands.
    bool isLockedButton(const char* name);
    // The basic interface (the back key, the HUD) is locked: names are
    // listed, or a wait state other than 29 to 32 and 35 is active.
    bool isBasisLocked() const;
    // Whether a tap on a town field node is kept from it: while the script
    // waits with everything locked.
    bool isLockedTouchNode(const void* node) const;
    // The field badges arrived: a step waiting for the present box may go on.
    void presentCallback() { sbPresentReady = true; }
    static void setPresentReadyValue(bool ready) { sbPresentReady = ready; }
    static bool sbPresentReady;
    // The script moves on after a wait; counted until scripts run.
    void runNextCommands() { ++mNextCommandRuns; }
    // The player chose a leader: a running script goes on past its wait for it.
    void leaderCallback() {
        if (isEnabled()) runNextCommands();
    }
    // The laboratory's steps: the menu opened before its worker was hired,
    // the iron armour still to make, a making started or finished now, an
    // egg hatching started or finished now. A running script goes on past
    // its wait for them.
    void openLabCallback() { goOnIfRunning(); }
    void makeIronArmorCallback() { goOnIfRunning(); }
    void buguMakeStartCallback(int /*buguID*/) { goOnIfRunning(); }
    void forceMakeCallback() { goOnIfRunning(); }
    void hatchEggCallback(int /*unitID*/) { goOnIfRunning(); }
    void forceHatchEggCallback(int /*unitID*/) { goOnIfRunning(); }
    // The castle's defence stays locked until the defence step is done.
    bool isDefenseLock() const;
    // A new scene takes over; counted until the tutorial has a node of its own to move.
    void sceneChangeProc() { ++mSceneChanges; }
    // The running battle scene, whose tutorial hooks the script calls; null outside a battle.
    void setBattleSceneBase(BattleSceneBase* scene) { mpBattleSceneBase = scene; }
    BattleSceneBase* getBattleSceneBase() const { return mpBattleSceneBase; }

    // The replay watched at the end-watch step was left before the battle
    // ended; the script's end-watch step reads the flag.
    void battleNotEndCallback() { mbBattleNotEnded = true; }
    bool isBattleNotEnded() const { return mbBattleNotEnded; }

    // The town's main scene starts: the current command runs (again); a
    // result of kProcNameInput, or the name check, opens the name entry.
    int battleEndCheck() { return commandProc(false); }
    // The town has arrived (the script's log-in step comes with its commands).
    void loginCallback() {}
    // The name is entered: the script goes on.
    void inputNameCallback();

    bool mbBattleNotEnded = false;
    bool mbNameCheck = false;    // the town asks for the player's name; not cleared by clear()
    bool mbError = false;        // the next player-state load recovers the tutorial
    bool mbHold = false;         // the next merge keeps the server's tutorial step
    int mCurrentStep = 0;
    int mRecoverStep = -1;       // the step to recover, -1 when none
    int mErrorRecoverCalls = 0;
    int mLastHumanLevel = 0;

    int mWaitState = kStateRunning;  // a made manager runs until cleared or ended
    bool mbLockAll = false;                  // every button locked
    std::vector<std::string> mAllowedNames;  // the names the tutorial waits for
    int mNextCommandRuns = 0;
    BattleSceneBase* mpBattleSceneBase = nullptr;
    bool mbFortTaken = false;  // the viewer's team took a fort in the tutorial battle
    int mSceneChanges = 0;
    // The lobby's tutorial siege: the target user to ask for (0: none;
    // cleared once asked), its battle field (0: none) and the count-down skip.
    unsigned mGhostTargetUserID = 0;
    int mGhostBattleFieldID = 0;
    bool mbSkipCountDown = false;

private:
    void goOnIfRunning() {
        if (isEnabled()) runNextCommands();
    }
    // The command at `step`; 0 or less is the first one.
    const DataBase::MasterTutorial* commandAt(int step) const;

    DataBase::MasterTutorialArray mScript;
    int mCommandRuns = 0;
    std::string mLastCommand;
};
