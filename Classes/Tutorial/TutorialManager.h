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
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace Json {
class Value;
}
namespace engine::ui {
class Widget;
}

class BattleSceneBase;
class CsltSpotLight;
class GUIBase;
class TutorialCursor;
class TutorialUI;

class TutorialManager : public engine::Layer, public Singleton<TutorialManager> {
public:
    static constexpr const char* kScriptFile = "MasterTutorial2.json";
    static constexpr const char* kReplayFile = "replay.txt";
    static constexpr int kZOrder = 10000;
    static constexpr int kZOrderInTown = 100000;

    // Wait states (what releases each is in the callbacks and update).
    static constexpr int kStateIdle = 0;
    static constexpr int kStateBuyWorker = 1;
    static constexpr int kStateMakeBugu = 2;
    static constexpr int kStateSelLeader = 3;
    static constexpr int kStateSelGhost = 4;
    static constexpr int kStateGetExp = 5;
    static constexpr int kStateHarvest = 6;
    static constexpr int kStateTreasure = 7;
    static constexpr int kStateHatchEgg = 8;
    static constexpr int kStateForceMake = 9;
    static constexpr int kStateForceHatch = 10;
    static constexpr int kStateNaviTap = 11;
    static constexpr int kStateBuyEgg = 12;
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
    static constexpr int kStateSwipe = 25;
    static constexpr int kStateWaitAppear = 26;
    static constexpr int kStateDefSelectUnit = 27;
    static constexpr int kStateDefPutUnit = 28;
    static constexpr int kStateInputName = 29;
    static constexpr int kStateRunning = 30;
    static constexpr int kStateEnded = 31;
    static constexpr int kStateUIClose = 32;
    static constexpr int kStateUICloseLocked = 33;
    static constexpr int kStatePresentReady = 34;
    static constexpr int kStateCastleTop = 35;
    static constexpr int kStateExpBall = 36;

    // The overlay.
    static constexpr int kCursorZOrder = 10000;
    static constexpr int kBattleCursorZOrder = 50000;
    static constexpr float kNaviCursorDelay = 0.3f;
    static constexpr const char* kUserNameMark = "#USERNAME";
    // Cursor requests still waiting for their widget; more are dropped.
    static constexpr size_t kMaxPendingCursors = 16;
    // The summoned unit of "battleSummonEnemy".
    static constexpr int kEnemySummonUnitID = 10000;
    // "selectUnit" writes the unit screens' last units into this save record.
    static constexpr int kUnitSaveRecord = 4;
    // "ifEquipedArmor" reads this equipment kind.
    static constexpr int kArmorKind = 2;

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

    // The locks while a step waits for named buttons or buildings (true:
    // the touch must be ignored). An awaited name advances the script and is
    // not locked; error dialog buttons never are.
    bool isLockedButton(const char* name);
    bool isBasisLocked() const;
    bool isLockedTouchNode(const engine::Node* node);

    // --- The overlay (TutorialOverlay.cpp)
    struct TutorialCursorParam {
        int kind = 0;
        std::string name;
        int distance = 0;
        int angle = 0;
        engine::Point offset;
    };
    // A screen kind of the search orders and how its live instance is found.
    struct ScreenKind {
        const char* kind;
        GUIBase* (*live)();
    };
    // Where pending cursors look for their widget, first found wins.
    static const std::vector<ScreenKind>& cursorScreens();
    // Where "waitAppear" looks for its widget.
    static const std::vector<ScreenKind>& appearScreens();
    // A cursor on the named widget, building, crop or field; a target not
    // there yet waits in the pending list, looked for every frame.
    void setupCursor(int kind, const char* name, int distance, int angle, const engine::Point& offset);
    // A cursor on the town field at `at`.
    TutorialCursor* putCursor(int kind, int distance, int angle, const engine::Point& at);
    // A cursor on the battle's field (`at` in field picture coordinates); null
    // outside a battle.
    TutorialCursor* putCursorToBattleField(int kind, int distance, int angle, const engine::Point& at);
    // A cursor on the open defence editor's field; null without the editor.
    TutorialCursor* putCursorToDefenseField(int kind, int distance, int angle, const engine::Point& at);
    void cursorCheck();
    void releaseCursor();
    void eraseCursor(TutorialCursor* cursor);
    // "spotInNode": the spotlight over a widget, a battle part or a building.
    bool setupSpotLight(const char* name, float size, const engine::Point& offset);
    TutorialUI* createTutorialUI();
    void removeTutorialUI();
    // The navigator window when it is on this manager, else null.
    TutorialUI* getTutorialUI() const;
    bool isExistButton(const char* name) const;
    // A known building's centre on the town field (the name within the
    // building's name unless `exact`).
    bool getBldgNodePosition(const char* name, bool exact, engine::Point& out) const;
    engine::ui::Widget* getBattleWidget(const char* name) const;
    void playVoice();
    const std::vector<TutorialCursor*>& getCursors() const { return mCursors; }
    const std::vector<TutorialCursorParam>& getPendingCursors() const { return mPendingCursors; }
    float getCursorScale() const { return mCursorScale; }
    const std::string& getWaitAppearName() const { return mWaitAppearName; }
    const std::string& getWaitUIClose() const { return mWaitUIClose; }
    bool isHatchExceptionActive() const { return mbHatchException; }
    bool isMoreGhostSearch() const { return mbMoreGhostSearch; }
    int getBattleEndJumpStep() const { return mBattleEndJumpStep; }
    int getBattleNotEndJumpStep() const { return mBattleNotEndJumpStep; }
    int getSummonTarget() const { return mSummonTarget; }
    float getWaitTimer() const { return mWaitTimer; }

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

    bool isAwaitedName(const char* name) const;
    static bool isHatchFinished();
    static bool isHatching();
    TutorialCursor* addCursor(int kind, int distance, int angle, const engine::Point& at, float scale,
                              engine::Node* parent, int z);
    // The battle camera's point on the screen (the field layer's place).
    engine::Point battleCameraPoint() const;
    bool branchHolds(const std::string& condition) const;
    // Stops in `state` with the awaiting flag on while the navigator window is there.
    bool waitWithNavigator(int state);
    void cursorWord(int kind, const DataBase::MasterTutorial& r);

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
#define TUTORIAL_WORD(name) bool name(const DataBase::MasterTutorial& r, Pass& pass);
    TUTORIAL_WORD(wordSetErrorJump)
    TUTORIAL_WORD(wordCloseBasis)
    TUTORIAL_WORD(wordButtonLock)
    TUTORIAL_WORD(wordHarvest)
    TUTORIAL_WORD(wordGetExp)
    TUTORIAL_WORD(wordLoser)
    TUTORIAL_WORD(wordTreasure)
    TUTORIAL_WORD(wordReentry)
    TUTORIAL_WORD(wordClearCursor)
    TUTORIAL_WORD(wordButton)
    TUTORIAL_WORD(wordWaitAppear)
    TUTORIAL_WORD(wordButtonEx)
    TUTORIAL_WORD(wordHatchEx)
    TUTORIAL_WORD(wordButtonStock)
    TUTORIAL_WORD(wordForceCloseLevelUp)
    TUTORIAL_WORD(wordSetExp)
    TUTORIAL_WORD(wordSetFood)
    TUTORIAL_WORD(wordSetTbox)
    TUTORIAL_WORD(wordSelGhost)
    TUTORIAL_WORD(wordSelLeader)
    TUTORIAL_WORD(wordBuyEgg)
    TUTORIAL_WORD(wordBuyWorker)
    TUTORIAL_WORD(wordMakeBugu)
    TUTORIAL_WORD(wordHatchEgg)
    TUTORIAL_WORD(wordForceHatch)
    TUTORIAL_WORD(wordForceMake)
    TUTORIAL_WORD(wordSpotClear)
    TUTORIAL_WORD(wordSpotInNode)
    TUTORIAL_WORD(wordTapCursor)
    TUTORIAL_WORD(wordArrowCursor)
    TUTORIAL_WORD(wordSwipeCursor)
    TUTORIAL_WORD(wordSetCursorScale)
    TUTORIAL_WORD(wordMoreSearchGhost)
    TUTORIAL_WORD(wordSelectUnit)
    TUTORIAL_WORD(wordNaviOn)
    TUTORIAL_WORD(wordNaviOff)
    TUTORIAL_WORD(wordClearText)
    TUTORIAL_WORD(wordClearMask)
    TUTORIAL_WORD(wordBattleSetSummonRect)
    TUTORIAL_WORD(wordBattleResetSummonRect)
    TUTORIAL_WORD(wordBattleSummonAreaFlashLoop)
    TUTORIAL_WORD(wordBattlePause)
    TUTORIAL_WORD(wordBattleCharaStop)
    TUTORIAL_WORD(wordBattleScroll)
    TUTORIAL_WORD(wordScrollPointA)
    TUTORIAL_WORD(wordIfSwiped)
    TUTORIAL_WORD(wordBattleInput)
    TUTORIAL_WORD(wordBattleChangeUnit)
    TUTORIAL_WORD(wordWaitTime)
    TUTORIAL_WORD(wordBattlePlayerSummon)
    TUTORIAL_WORD(wordBattlePlayerSummonReq)
    TUTORIAL_WORD(wordIfWorkerExist)
    TUTORIAL_WORD(wordIfEquipedArmor)
    TUTORIAL_WORD(wordTownCamera)
    TUTORIAL_WORD(wordResetCamera)
    TUTORIAL_WORD(wordBldgCamera)
    TUTORIAL_WORD(wordBattleCamera)
    TUTORIAL_WORD(wordBattleSummonEnemy)
    TUTORIAL_WORD(wordBattleSelectBeastUnit)
    TUTORIAL_WORD(wordBattleEndInterrupt)
    TUTORIAL_WORD(wordBattleNotEndInterrupt)
    TUTORIAL_WORD(wordWaitExpBall)
    TUTORIAL_WORD(wordDefCameraEnabled)
    TUTORIAL_WORD(wordDefUnitChange)
    TUTORIAL_WORD(wordDefUnitSet)
    TUTORIAL_WORD(wordDefSelectUnitWait)
    TUTORIAL_WORD(wordDefWaitPutUnit)
    TUTORIAL_WORD(wordCastleWakeup)
    TUTORIAL_WORD(wordCastleTop)
    TUTORIAL_WORD(wordCloseNews)
    TUTORIAL_WORD(wordNaviSerif)
    TUTORIAL_WORD(wordBattleReady)
    TUTORIAL_WORD(wordBattlePlayerInv)
    TUTORIAL_WORD(wordUIPosHigh)
    TUTORIAL_WORD(wordUIPosUp)
    TUTORIAL_WORD(wordUIPosDown)
    TUTORIAL_WORD(wordPauseCastleLevelUp)
    TUTORIAL_WORD(wordBranch)
    TUTORIAL_WORD(wordMultiToRight)
    TUTORIAL_WORD(wordScrollLock)
    TUTORIAL_WORD(wordWaitUIClose)
    TUTORIAL_WORD(wordWaitPresent)
    TUTORIAL_WORD(wordExp120)
#undef TUTORIAL_WORD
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
    // The overlay.
    std::vector<TutorialCursorParam> mPendingCursors;
    std::vector<TutorialCursor*> mCursors;  // not owned: the scene graph holds them
    float mCursorScale = 1.f;
    std::string mWaitAppearName;
    // "scrollPointA" and "battleSetSummonRect".
    engine::Point mScrollPointA;
    engine::Point mLastScrollPoint;
    float mSummonRows[2] = {0.f, 0.f};
    engine::Node* mpSummonFlash = nullptr;  // not owned
};
