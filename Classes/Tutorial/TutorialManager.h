#pragma once
// The tutorial: one process-wide script interpreter and engine layer. It reads
// "MasterTutorial2.json", runs its records one after another and stops at a
// record that waits for something the player or the game must do; the town,
// the battle scenes and the screens tell it when that has happened through
// the callbacks below, which answer 3 when the event does not concern the
// current wait. Seven interrupt scripts start by themselves the first time the
// player does a certain thing in the town; a bit of the tutorial flags marks
// each done. Its node moves into every new scene (AddChildSystemLayer).
//
// The words a record's "cmd" may hold are a table (TutorialWords.cpp): the
// battle words tried on every record before the others, then the main words.

#include <cstdint>
#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterTutorial.h"
#include "Util/Singleton.h"
#include "engine/scene/Layer.h"

namespace Json {
class Value;
}

class BattleSceneBase;
class CsltSpotLight;

class TutorialManager : public engine::Layer, public Singleton<TutorialManager> {
public:
    static constexpr const char* kScriptFile = "MasterTutorial2.json";
    static constexpr const char* kReplayFile = "replay.txt";
    static constexpr int kZOrder = 10000;
    static constexpr int kZOrderInTown = 100000;

    // Wait states (what releases each is in the callbacks and update).
    static constexpr int kStateIdle = 0;
    static constexpr int kStateBattleWait = 14;
    static constexpr int kStateTimer = 16;
    static constexpr int kStateBattleReady = 17;
    static constexpr int kStateBattleEnd = 18;
    static constexpr int kStatePlayerUnits = 19;
    static constexpr int kStateFortCaptured = 20;
    static constexpr int kStateSpecialUnit = 21;
    static constexpr int kStateCastleWakeup = 22;
    static constexpr int kStateSummonAttempts = 23;
    static constexpr int kStateDefenseReport = 24;
    static constexpr int kStateInputName = 29;
    static constexpr int kStateRunning = 30;
    static constexpr int kStateEnded = 31;
    static constexpr int kStatePresentReady = 34;

    // What a pass of the script returns.
    static constexpr int kProcBattleStart = 0;
    static constexpr int kProcNameInput = 2;
    static constexpr int kProcNotConcerned = 3;
    static constexpr int kProcDone = 4;

    // checkNextCommandType's answers.
    static constexpr int kNextBattleStart = 0;
    static constexpr int kNextReplay = 1;
    static constexpr int kNextOther = 3;

    // The interrupt scripts: flag bit n (1..7) starts at kInterruptSteps[n - 1].
    static constexpr int kInterruptCount = 7;
    static constexpr int kInterruptSteps[kInterruptCount] = {20000, 40000, 22000, 23000, 24000, 25000, 30000};
    // A pass visits at most this many records per record of the script; a
    // script whose jumps go round without waiting ends instead of hanging.
    static constexpr size_t kPassVisitsPerRecord = 4;
    // The largest "replay.txt" read (Base64 text of a compressed replay).
    static constexpr size_t kMaxReplayTextSize = 8u * 1024u * 1024u;
    // Master values the requests read.
    static constexpr int kMasterValueTutorialMoney = 109;
    static constexpr const char* kMasterValueTutorialFood = "TUTORIAL_ADD_FOOD";
    static constexpr const char* kFoodMaxSE = "SE_FOOD_VAGE2";
    static constexpr int kDefaultUnitValue = 10000;

    TutorialManager();
    ~TutorialManager() override;

    // --- Life cycle
    // A manager ready at `step` that lives until quit(); null when the script
    // cannot be read.
    static TutorialManager* create(int step);
    bool init(int step) { return ready(step); }
    // Loads the script; false when it cannot be read. Then cleared and at the
    // error-resume step when one was set (once), else at `step`; a step the
    // script lacks ends the tutorial with steps 0 and flags 255.
    bool ready(int step);
    // Every member back to its start value but the script table, the name
    // check and the awaited screen name.
    void clear();
    // After an error: back at the error-resume step when set, else the saved one.
    void reset();
    // Goes on after the error-resume step once the player's state is reloaded.
    void errorRecover();
    void quit();
    void changeParent(engine::Node* node);
    void sceneChangeProc();
    void setBattleSceneBase(BattleSceneBase* scene);
    BattleSceneBase* getBattleSceneBase() const { return mpBattleSceneBase; }
    void theEnd();
    bool setupInterrupt(int step);

    // --- Script execution
    int commandProc(bool advance);
    int checkNextCommandType() const;
    int battleEndCheck();
    void update(float dt) override;

    // --- Queries
    static bool isTutorialManagerEnabled();
    bool isEnabled() const { return mWaitState != kStateIdle && mWaitState != kStateEnded; }
    bool isAbleToCrop() const { return mbCropAllowed; }
    bool isAbleToOpenTbox() const { return mbTboxAllowed; }
    bool isAbleToGetExp() const { return mbExpAllowed; }
    bool isAbleToCreateTipsCharacter() const {
        return mCurrentStep == 0 || mWaitState == kStateRunning || mWaitState == kStateIdle;
    }
    bool isFriendTrainingEnabled() const { return mCurrentStep == 0 || mCurrentStep > 19999; }
    bool isDefenseLock() const;
    bool inputNameCheck() const { return mbNameCheck; }
    bool checkTutorialFlag(int n) const;
    void setTutorialFlag(int n);
    void clearTutorialFlag(int n);
    bool checkEndAtInterruptCommand() const;
    int checkInterruptCommand() const { return 0; }
    int castleLevelupCallback(int, int) { return kProcNotConcerned; }
    int tutorialCheck(int, int) { return kProcNotConcerned; }
    const DataBase::MasterTutorial* getCurrentRecord() const { return mpCurrent; }
    const DataBase::MasterTutorialArray& getScript() const { return mScript; }
    int getSavedStep() const { return mSavedStep; }
    int getErrorResumeStep() const { return mErrorResumeStep; }
    bool isSavePending() const { return mbSavePending; }
    bool isEndRequested() const { return mbEndRequest; }
    bool isReportCreated() const { return mbReportCreated; }
    uint64_t getTutorialFlags() const { return mTutorialFlags; }

    // The locks while a step waits for named buttons or buildings.
    bool isLockedButton(const char* name);
    bool isBasisLocked() const;
    bool isLockedTouchNode(const void* node) const;

    // The spotlight over a named widget of the HUD, its gauge panel or the
    // building menu (at its world position, z 50000, its spot scale `factor`
    // times the widget's scale on screen) on the town's interface layer,
    // opened; false when no such widget is there. A scene change drops it.
    bool setupSpotLight(const char* widgetName, float factor);
    // The spotlight fades out and goes.
    void closeSpotLight();
    CsltSpotLight* getSpotLight() const { return mpSpotLight; }

    // --- Event callbacks (3 when the event does not concern the current state)
    int boughtWorkerCallback(int workerFlag);
    int boughtEggCallback(int egg);
    int hatchEggCallback(int egg);
    int forceHatchEggCallback(int egg);
    int forceMakeCallback();
    int buguMakeStartCallback(int buguID);
    int hatchEggFinishCallback();
    int ghostCallback();
    int leaderCallback();
    int foodTapCallback(const char* name);
    int tboxTapCallback();
    int getExpCallback();
    int inputNameCallback();
    int uiCloseCallback(const char* name);
    int battleNotEndCallback();
    void presentCallback() { mbPresentReady = true; }
    static void setPresentReadyValue(bool ready) { sbPresentReady = ready; }
    static bool sbPresentReady;
    // While set (the script's "noSelectUnit"), the unit selection opens with no unit checked.
    static bool noSelectUnit;
    // While set, the friend training's dispatch asks the server for the tutorial's win.
    static bool exp120;
    int humanLevelupCallback(int level);
    int loginCallback();
    int openLabCallback();
    int openShopCallback();
    int makeIronArmorCallback();
    int completedIronArmorCallback();
    int tapFriendTrnCallback();

    // --- Requests
    // "user/setTutorial" with the step (the current one when negative) and
    // the flags; step 0 sends nothing.
    void saveFlag(int step, uint64_t flags);
    void addTutorialMoney();
    void addTutorialFood();
    void setFoodMax();
    void createDefenseReport();
    void saveTutorialCallback(const Json::Value& response);
    void tutorialCallbackAddMoney(const Json::Value& response);
    void tutorialCallbackAddFood(const Json::Value& response);
    void createDefenseReportCallback(const Json::Value& response);

    // --- State other code reads and sets (plain members)
    int mWaitState = kStateRunning;
    int mCurrentStep = 0;
    bool mbNameCheck = false;  // not reset by clear()
    bool mbError = false;      // the error-recovery mark: the next load of the player state recovers
    bool mbHold = false;       // the logged-out mark: the next merge keeps the server's step
    bool mbLockAll = false;    // the button-lock flag
    bool mbAwaiting = false;   // one of the awaited names is awaited
    std::vector<std::string> mAllowedNames;  // the awaited names
    bool mbFortTaken = false;                // the fort-captured flag
    bool mbBattleInput = true;
    // The next ghost battle of the multiplayer screens: its opponent (cleared
    // once asked), its field and the count-down skip.
    unsigned mGhostTargetUserID = 0;
    int mGhostBattleFieldID = 0;
    bool mbSkipCountDown = false;
    int mLastHumanLevel = 0;
    int mLastBoughtWorker = 8;
    int mLastBoughtEgg = 0;
    int mLastHatchedEgg = 0;
    bool mbPresentReady = false;

private:
    CsltSpotLight* mpSpotLight = nullptr;  // retained

    struct Pass {
        int result = kProcDone;
        bool stopping = false;  // a word asked the pass to end after this record
        bool jumpTo = false;    // the record of the current step runs next, not the one after
        bool skipWait = false;  // this record's "wait" does not stop the pass
    };
    // A word returns true when the pass returns at once.
    using Word = bool (TutorialManager::*)(const DataBase::MasterTutorial& record, Pass& pass);
    struct WordEntry {
        const char* name;
        Word word;
    };
    // The battle words tried before the main words, and the main words.
    static const std::vector<WordEntry>& preWords();
    static const std::vector<WordEntry>& mainWords();
    static Word findWord(const std::vector<WordEntry>& table, const std::string& name);

    // Every change of the current step goes to the player's state.
    void setCurrentStep(int step);
    int startInterrupt(int bit);
    int advanceIf(bool concerned);
    // The record `step` current, or the tutorial ended when there is none.
    bool jumpToRecord(int step);

    // The words (TutorialWords.cpp).
    bool wordGoto(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordBattleNoCountDown(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordNoSelectUnit(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordSpotLight(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordSpotLightClose(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordBattleGetFort(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordBattleField(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordBattleStart(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordBattleEndWait(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordInputName(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordSetInputName(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordReplay(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordInterrupt(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordSetFlag(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordSave(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordAddMoney(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordAddFood(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordFoodMax(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordBattleWait(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordDefenseReport(const DataBase::MasterTutorial& r, Pass& pass);
    bool wordEnd(const DataBase::MasterTutorial& r, Pass& pass);
    // Fills the battle start parameters for a replay of "replay.txt"; false,
    // leaving them cleared, when the file is missing or refused.
    bool loadReplay();

    DataBase::MasterTutorialArray mScript;
    const DataBase::MasterTutorial* mpCurrent = nullptr;
    int mSavedStep = 0;
    int mErrorResumeStep = 0;
    bool mbSavePending = false;
    bool mbEndRequest = false;
    bool mbReportCreated = false;
    uint64_t mTutorialFlags = 0;
    BattleSceneBase* mpBattleSceneBase = nullptr;
    bool mbCropAllowed = true;
    bool mbTboxAllowed = true;
    bool mbExpAllowed = true;
    bool mbMoreGhostSearch = true;
    int mBattleEndJumpStep = 0;
    int mBattleNotEndJumpStep = 0;
    float mWaitTimer = 0.f;
    int mSummonTarget = 0;
    std::string mWaitUIClose;  // not reset by clear()
    bool mbHatchException = false;
    int mHatchLabJumpStep = 0;
    int mHatchFinishedJumpStep = 0;
    bool mbRetained = false;
};
