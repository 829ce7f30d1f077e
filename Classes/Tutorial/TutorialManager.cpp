/*
 * Runs the tutorial as a small interpreter: the JSON script is a chain of records, and commandProc
 * executes them until one has to wait. mWaitState then says what is awaited; either update, which
 * polls the screens and the battle every frame, or a callback from the game notices it and calls
 * commandProc again. mpCurrent and mCurrentStep name the running record, while mSavedStep and
 * mErrorResumeStep are where reset and errorRecover go back to. Interrupts are side scripts
 * guarded by flag bits and started through the same path. theEnd marks the end of the script, and
 * quit takes the manager down.
 */
#include "Tutorial/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/MainController.h"
#include "CastleTown/BldgUI.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "CastleTown/growth/FriendTrainingCtrl.h"
#include "CastleTown/CslTownUI.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/DeployUnitEditorMain.h"
#include "Util/Sound/SoundManager.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/CsltSpotLight.h"
#include "Tutorial/TutorialCursor.h"
#include "Tutorial/TutorialUI.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/Widget.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

bool TutorialManager::sbPresentReady = false;
bool TutorialManager::noSelectUnit = false;
bool TutorialManager::exp120 = false;
// The comma expression registers the reset while the statics are initialised and yields true,
// which merely gives the variable a value. The reset is needed because the static outlives any
// single manager.
[[maybe_unused]] const bool kExp120Reset =
    (engine::registerStateReset("TutorialManager exp120", [] { TutorialManager::exp120 = false; }), true);
[[maybe_unused]] const bool kNoSelectUnitReset =
    (engine::registerStateReset("TutorialManager noSelectUnit", [] { TutorialManager::noSelectUnit = false; }), true);
constexpr int TutorialManager::kInterruptSteps[];

namespace {
const bool kResetRegistered =
    (engine::registerStateReset("TutorialManager present", [] { TutorialManager::sbPresentReady = false; }), true);

// Interrupt bits and the worker flags their conditions read.
constexpr int kBitLevelUp = 1;
constexpr int kBitLogin = 2;
constexpr int kBitOpenLab = 3;
constexpr int kBitOpenShop = 4;
constexpr int kBitMakeIronArmor = 5;
constexpr int kBitCompletedIronArmor = 6;
constexpr int kBitFriendTraining = 7;
constexpr int kLabWorker = 0;
constexpr int kTrainingWorker = 2;
constexpr int kHumanUnitID = 10000;
constexpr int kLevelUpInterruptLevel = 3;
constexpr int kLoginInterruptCastleLevel = 3;

// Null as soon as one link is missing: no town, no town UI or no editor open. update then simply
// asks again in the next frame.
DeployUnit::EditorMain* deployEditor() {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    CslTownUI* ui = town ? town->getTownUI() : nullptr;
    return ui ? ui->getDeployEditor() : nullptr;
}

// The castle's menu, open and shown.
bool castleMenuShown() {
    if (!CastleTownMain::mpInstance || !CslTown::MainController::mpInstance) return false;
    CslTown::HQTouchCtrl* castle = CslTown::HQTouchCtrl::mpInstance;
    CslTown::BldgUI* menu = castle ? castle->getMenu() : nullptr;
    return menu && menu->getRootWidget() && menu->getRootWidget()->isVisible();
}

// A friend-training building on the town field whose experience ball is shown.
bool expBallShown() {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    engine::Node* field = town ? town->getFieldLayer() : nullptr;
    if (!field) return false;
    for (engine::Node* node : field->getChildren()) {
        auto* friendTraining = dynamic_cast<CslTown::FriendTrainingCtrl*>(node);
        if (!friendTraining || node->getName() != CslTown::FriendTrainingCtrl::kNodeName) continue;
        CslTown::ExpBallCtrl* ball = friendTraining->getExpBall();
        if (ball && ball->getParent() && ball->isVisible()) return true;
    }
    return false;
}

// Without a player the answer is false, so a condition that asks for a worker not yet bought
// holds.
bool workerBought(int flag) {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    return player && player->mCastleInfo.getWorkerFlag(flag);
}

}  // namespace

TutorialManager::TutorialManager() : Singleton<TutorialManager>(this) { engine::Layer::init(); }

TutorialManager::~TutorialManager() {
    // Deleted while the town's layer still holds it (a manager owned by its
    // maker): that layer must not keep a dead child.
    if (getParent() && getReferenceCount() > 1) removeFromParentAndCleanup(false);
    engine::safeRelease(mpSpotLight);
}

TutorialManager* TutorialManager::create(int step) {
    auto* manager = new TutorialManager();
    if (!manager->init(step)) {
        engine::log("TutorialManager: the script %s cannot be read", kScriptFile);
        delete manager;
        return nullptr;
    }
    // autorelease gives away the reference that new made, and retain takes one that lasts until
    // quit. mbRetained records that second reference, so that quit releases it for managers made
    // here and not for one that its maker owns.
    manager->autorelease();
    manager->retain();
    manager->mbRetained = true;
    // The manager keeps itself until the tutorial quits; a reset of the process state ends it too.
    engine::registerStateReset("TutorialManager instance", [] {
        if (mpInstance) mpInstance->quit();
    });
    return manager;
}

bool TutorialManager::isTutorialManagerEnabled() { return mpInstance && mpInstance->isEnabled(); }

// --- life cycle ---------------------------------------------------------------------------------

bool TutorialManager::ready(int step) {
    // An unreadable script is the one failure reported; the state is still untouched then. A step
    // without a record is not a failure but an ended tutorial, see below.
    if (!mScript.initWithJsonFile(kScriptFile)) return false;
    // Read before clear(), which zeroes it. With a resume step of 25 and an argument of 40 the
    // script starts at 25; with a resume step of 0 it starts at 40.
    const int resume = mErrorResumeStep;
    clear();
    const int start = resume > 0 ? resume : step;
    if (CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo())
        mTutorialFlags = static_cast<uint64_t>(player->mTutorialFlag);
    mpCurrent = mScript.getRecord(start);
    if (!mpCurrent) {
        setCurrentStep(0);
        mSavedStep = 0;
        // Sets bits 0 to 7 and so covers the bits of all the interrupts above: their callbacks
        // find them done and start nothing on a finished tutorial.
        mTutorialFlags = 0xff;
        theEnd();
    } else {
        setCurrentStep(mpCurrent->id);
        mSavedStep = mpCurrent->id;
    }
    setLocalZOrder(kZOrder);
    return true;
}

// Puts the state back to that of a manager without a record. It does not load anything, so ready
// must choose a record afterwards; quit uses it as the first part of the teardown.
void TutorialManager::clear() {
    sceneChangeProc();
    mpCurrent = nullptr;
    mWaitState = kStateRunning;
    mCurrentStep = mSavedStep = mErrorResumeStep = 0;
    mbSavePending = mbEndRequest = mbReportCreated = false;
    mTutorialFlags = 0;
    mAllowedNames.clear();
    mbAwaiting = mbLockAll = false;
    mbHatchException = false;
    mHatchLabJumpStep = mHatchFinishedJumpStep = 0;
    mbCropAllowed = mbTboxAllowed = mbExpAllowed = mbMoreGhostSearch = true;
    mpBattleSceneBase = nullptr;
    mbBattleInput = true;
    mbFortTaken = mbSkipCountDown = false;
    mGhostBattleFieldID = 0;
    mGhostTargetUserID = 0;
    mBattleEndJumpStep = mBattleNotEndJumpStep = 0;
    mWaitTimer = 0.f;
    mSummonTarget = 0;
    mLastBoughtWorker = 8;
    mLastBoughtEgg = mLastHatchedEgg = 0;
    // The static may have been set before this manager existed, so its value is taken over here
    // instead of a plain false.
    mbPresentReady = sbPresentReady;
    mbError = mbHold = false;
    mCursorScale = 1.f;
    mWaitAppearName.clear();
    mScrollPointA = mLastScrollPoint = engine::Point();
    mSummonRows[0] = mSummonRows[1] = 0.f;
}

// Rewinds to the saved step, or to the error step when there is one, which then becomes the saved
// step as well. Only the position and the waiting state change: no command runs until the next
// commandProc.
void TutorialManager::reset() {
    int start = mSavedStep;
    if (mErrorResumeStep > 0) start = mSavedStep = mErrorResumeStep;
    // An ended tutorial has no step to go back to and stays ended.
    if (mWaitState == kStateEnded && !mScript.getRecord(start)) return;
    mpCurrent = mScript.getRecord(start);
    setCurrentStep(start);
    sceneChangeProc();
    mWaitState = kStateRunning;
    mbLockAll = false;
}

// Does nothing without an error step. The step is cleared before the script runs on, so the same
// error is recovered from once, and commandProc(true) goes on with the record after it.
void TutorialManager::errorRecover() {
    if (mErrorResumeStep <= 0) return;
    mSavedStep = mErrorResumeStep;
    setCurrentStep(mErrorResumeStep);
    mErrorResumeStep = 0;
    mpCurrent = mScript.getRecord(mCurrentStep);
    commandProc(true);
}

void TutorialManager::quit() {
    clear();
    removeFromParentAndCleanup(true);
    // A request in flight may still hold this object: a new manager made
    // meanwhile must not delete it, so the registration goes now.
    if (mpInstance == this) mpInstance = nullptr;
    // Last, because release may delete this object and no member may be touched afterwards.
    // Clearing the flag first keeps a second quit from releasing twice.
    if (mbRetained) {
        mbRetained = false;
        release();
    }
}

void TutorialManager::changeParent(engine::Node* node) {
    // Between leaving the old parent and joining the new one nobody else may hold the manager;
    // this reference bridges the gap. With a null node it stays without a parent and is not
    // scheduled.
    retain();
    removeFromParentAndCleanup(false);
    if (node) {
        node->addChild(this, kZOrderInTown);
        scheduleUpdate();
    }
    release();
}

void TutorialManager::sceneChangeProc() {
    // The spotlight stays with the scene it was shown in.
    if (mpSpotLight) mpSpotLight->removeFromParent();
    engine::safeRelease(mpSpotLight);
    releaseCursor();
    // The UI has to drop its character and window cursor while it still exists, so both go before
    // removeTutorialUI.
    if (TutorialUI* ui = getTutorialUI()) {
        ui->clearNavi();
        ui->releaseWindowCursor();
    }
    removeTutorialUI();
    mpSummonFlash = nullptr;
}

bool TutorialManager::setupSpotLight(const char* widgetName, float factor) {
    if (!widgetName || !*widgetName) return false;
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    engine::Node* layer = town ? town->getGUILayer() : nullptr;
    if (!layer) return false;
    engine::ui::Widget* widget = nullptr;
    GUIBase* screens[] = {CslTownWidget::mpInstance ? CslTownWidget::mpInstance->getScreen() : nullptr,
                          CslTownWidget::mpInstance ? CslTownWidget::mpInstance->getGauges() : nullptr,
                          CslTown::BldgUI::getLiveMenu()};
    for (GUIBase* screen : screens) {
        // The first screen that has the name wins, in the order of the array: town screen, gauges,
        // live menu. Later screens are not searched once a widget is found.
        if (screen && !widget) widget = GUIBase::getChildByNameRec(screen->getRootWidget(), widgetName);
    }
    if (!widget) return false;
    // Scales multiply along the parents: a widget at 0.5 inside a panel at 0.8 is shown at 0.4, so
    // a factor of 2 gives a spotlight scale of 0.8.
    float scale = 1.f;
    for (engine::Node* n = widget; n; n = n->getParent()) scale *= n->getScale();
    const engine::Point at = widget->convertToWorldSpace(
        engine::Point(widget->getContentSize().width * (0.5f - widget->getAnchorPoint().x),
                      widget->getContentSize().height * (0.5f - widget->getAnchorPoint().y)));
    // Closed only now, once the new target is known: a name that is not found leaves the present
    // spotlight as it is.
    closeSpotLight();
    CsltSpotLight* spot = CsltSpotLight::create(at, CsltSpotLight::kZOrder, factor * scale);
    if (!spot) return false;
    layer->addChild(spot, CsltSpotLight::kZOrder);
    engine::safeAssign(mpSpotLight, spot);
    spot->open();
    return true;
}

void TutorialManager::closeSpotLight() {
    if (!mpSpotLight) return;
    mpSpotLight->close();
    mpSpotLight->runAction(engine::Sequence::create(
        {engine::DelayTime::create(CsltSpotLight::kActionSeconds), engine::RemoveSelf::create()}));
    // Gives up the manager's reference only. The layer still holds the node, which plays its
    // closing and then removes itself, while mpSpotLight is already free for the next one.
    engine::safeRelease(mpSpotLight);
}

void TutorialManager::setBattleSceneBase(BattleSceneBase* scene) {
    mpBattleSceneBase = scene;
    if (scene) {
        // The script can switch battle input off before the scene exists; the stored setting is
        // applied as soon as one arrives.
        scene->tutorialSummonUnitEnabled(mbBattleInput);
        scene->tutorialCameraControlByUserEnabled(mbBattleInput);
    }
    if (!scene && getTutorialUI()) {
        removeTutorialUI();
        mGhostBattleFieldID = 0;
        mGhostTargetUserID = 0;
        mbFortTaken = mbSkipCountDown = false;
    }
    if (!scene) mpSummonFlash = nullptr;
}

// Marks the end without destroying anything, since it can be called from deep inside commandProc,
// which goes on using its members and local state. The teardown itself is left to quit.
void TutorialManager::theEnd() {
    mAllowedNames.clear();
    mbAwaiting = mbLockAll = false;
    setCurrentStep(0);
    mSavedStep = mErrorResumeStep = 0;
    mbEndRequest = true;
    mWaitState = kStateEnded;
}

// Makes the interrupt the running script. mSavedStep moves with it, so reset returns to the start
// of the interrupt, and an older error step is dropped because it belonged to the script left
// behind. False means that the record is missing and the tutorial has ended.
bool TutorialManager::setupInterrupt(int step) {
    mWaitState = kStateRunning;
    mpCurrent = mScript.getRecord(step);
    if (!mpCurrent) {
        theEnd();
        return false;
    }
    mErrorResumeStep = 0;
    setCurrentStep(mpCurrent->id);
    mSavedStep = mpCurrent->id;
    return true;
}

// Keeps the player's copy in step with the manager's; write mCurrentStep through here or the two
// drift apart. Step 0 stands for no running tutorial.
void TutorialManager::setCurrentStep(int step) {
    mCurrentStep = step;
    if (CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo()) player->mTutorial = step;
}

// Moves the position but runs nothing; callers follow it with commandProc. Unlike setupInterrupt
// it leaves mSavedStep alone, so a jump does not change where reset goes back to.
bool TutorialManager::jumpToRecord(int step) {
    mpCurrent = mScript.getRecord(step);
    if (!mpCurrent) {
        theEnd();
        return false;
    }
    setCurrentStep(mpCurrent->id);
    return true;
}

// --- the script ---------------------------------------------------------------------------------

TutorialManager::Word TutorialManager::findWord(const std::vector<WordEntry>& table, const std::string& name) {
    // Null for an unknown name. commandProc then skips that table, and a record known to neither
    // table has no effect beyond its wait column.
    for (const WordEntry& entry : table) {
        if (name == entry.name) return entry.word;
    }
    return nullptr;
}

// Executes records until one waits, a word ends the pass or the script runs out. With advance it
// leaves the current record, clears the wait and begins at the next one; without it the current
// record itself is run and mWaitState stays as the caller set it, so callers that jump set
// kStateRunning first.
int TutorialManager::commandProc(bool advance) {
    if (advance) {
        mWaitState = kStateRunning;
        const DataBase::MasterTutorial* next = mScript.getNextRecord(mCurrentStep);
        if (!next) {
            theEnd();
            return kProcDone;
        }
        mpCurrent = next;
        setCurrentStep(next->id);
    }
    if (!mpCurrent) {
        theEnd();
        return kProcDone;
    }
    Pass pass;
    // Jumps can form a loop that contains no wait, which would hang the frame. The limit grows
    // with the script: 99 records allow 100 times kPassVisitsPerRecord visits. The added 1 keeps
    // it above zero for an empty script.
    const size_t limit = kPassVisitsPerRecord * (mScript.size() + 1);
    for (size_t visits = 0;; ++visits) {
        if (visits > limit) {
            engine::log("TutorialManager: the script goes round without waiting at step %d; the tutorial ends",
                        mCurrentStep);
            theEnd();
            return pass.result;
        }
        if (Word word = findWord(preWords(), mpCurrent->cmd)) {
            if ((this->*word)(*mpCurrent, pass)) return pass.result;
        }
        // The name is read from mpCurrent again, so a first word that changed the record is
        // followed by the main word of the new one.
        if (Word word = findWord(mainWords(), mpCurrent->cmd)) {
            if ((this->*word)(*mpCurrent, pass)) return pass.result;
        }
        // A filled wait column ends the pass with this record still current, and the next
        // commandProc(true) starts behind it. skipWait lets a word pass over its own wait column.
        if (pass.stopping || (!mpCurrent->wait.empty() && !pass.skipWait)) return pass.result;
        // After a jump mCurrentStep already names the target, which must itself be run, so it is
        // looked up directly; otherwise the record that follows is taken.
        const DataBase::MasterTutorial* next =
            pass.jumpTo ? mScript.getRecord(mCurrentStep) : mScript.getNextRecord(mCurrentStep);
        // Both marks hold for one record only. Left set, they would run the same record again or
        // ignore the next wait.
        pass.jumpTo = pass.skipWait = false;
        if (!next) {
            theEnd();
            return pass.result;
        }
        mpCurrent = next;
        setCurrentStep(next->id);
    }
}

int TutorialManager::checkNextCommandType() const {
    if (!mpCurrent) return kNextOther;
    if (mpCurrent->cmd == "battleStart") return kNextBattleStart;
    if (mpCurrent->cmd == "replay") return kNextReplay;
    return kNextOther;
}

// Releases a script that waits for the battle and moves it on. In another state the current record
// is run once more in place.
int TutorialManager::battleEndCheck() {
    if (!mpCurrent) return kProcDone;
    if (mWaitState == kStateBattleWait) {
        mWaitState = kStateRunning;
        return commandProc(true);
    }
    return commandProc(false);
}

void TutorialManager::update(float dt) {
    bool jumped = false;
    if (BattleSceneBase* battle = mpBattleSceneBase) {
        // In this state polling stops altogether, so neither a jump nor a requested end is handled
        // here; battleEndCheck moves the script on.
        if (mWaitState == kStateBattleWait) return;
        // Checked before the state switch, so a finished battle takes its jump even when the
        // script is idle or waits for something else. The jump for an unfinished battle is
        // dropped, as just one of the two may happen.
        if (mBattleEndJumpStep > 0 && battle->isFinishBattle()) {
            mBattleNotEndJumpStep = 0;
            const int step = mBattleEndJumpStep;
            // Cleared before the script runs: the records executed by commandProc may set a new
            // jump, and clearing afterwards would lose it.
            mBattleEndJumpStep = 0;
            mWaitState = kStateRunning;
            if (jumpToRecord(step)) commandProc(false);
            jumped = true;
        }
    }
    if (!jumped) {
        // These states are not polled. A callback, such as inputNameCallback for the name, has to
        // end the wait.
        if (mWaitState == kStateIdle || mWaitState == kStateInputName || mWaitState == kStateEnded) return;
        BattleSceneBase* battle = mpBattleSceneBase;
        if (!mPendingCursors.empty()) cursorCheck();
        switch (mWaitState) {
            case kStateNaviTap:
                if (TutorialUI* ui = getTutorialUI(); ui && ui->isTapped()) {
                    Sound::SoundManager::playSE4UI_Ok();
                    // The tap is used up before the next record runs, so one tap cannot also
                    // dismiss the line shown after it.
                    ui->clearTap();
                    ui->releaseWindowCursor();
                    ui->setTouchEnabledCustom(false);
                    commandProc(true);
                }
                break;
            case kStateSwipe:
                if (battle && battle->getFieldLayer() && mpCurrent) {
                    mLastScrollPoint = battleCameraPoint();
                    // Straight-line distance from the starting point, whatever the direction: a
                    // field moved by (30, 40) has gone 50, which meets a param1 of "50". param2 is
                    // the step to jump to.
                    const engine::Point d(mLastScrollPoint.x - mScrollPointA.x, mLastScrollPoint.y - mScrollPointA.y);
                    if (std::sqrt(d.x * d.x + d.y * d.y) >= static_cast<float>(std::atoi(mpCurrent->param1.c_str()))) {
                        mWaitState = kStateRunning;
                        if (jumpToRecord(std::atoi(mpCurrent->param2.c_str()))) commandProc(false);
                    }
                }
                break;
            case kStateWaitAppear:
                if (isExistButton(mWaitAppearName.c_str())) {
                    engine::log("TutorialManager: %s appeared", mWaitAppearName.c_str());
                    mWaitState = kStateRunning;
                    // Emptied before commandProc, because the next record may wait for another
                    // button and store its name here.
                    mWaitAppearName.clear();
                    commandProc(true);
                }
                break;
            case kStateDefSelectUnit:
            case kStateDefPutUnit:
                if (DeployUnit::EditorMain* editor = deployEditor()) {
                    const bool done = mWaitState == kStateDefSelectUnit ? editor->tutorialGetSelectingButtonIdx() == 1
                                                                       : editor->tutorialGetSummonUnitCount() >= 1;
                    if (done) {
                        mWaitState = kStateRunning;
                        commandProc(true);
                    }
                }
                break;
            case kStateCastleTop:
                if (castleMenuShown()) {
                    mWaitState = kStateRunning;
                    commandProc(true);
                }
                break;
            case kStateExpBall:
                // No state is set here, as commandProc(true) sets kStateRunning itself before it
                // runs a record.
                if (expBallShown()) commandProc(true);
                break;
            case kStateBattleReady:
                if (battle && battle->isFinishReady()) commandProc(true);
                break;
            case kStateBattleEnd:
                if (battle && battle->isFinishBattle()) {
                    mBattleNotEndJumpStep = 0;
                    if (mBattleEndJumpStep > 0) {
                        const int step = mBattleEndJumpStep;
                        mBattleEndJumpStep = 0;
                        if (!jumpToRecord(step)) break;
                    }
                    commandProc(true);
                }
                break;
            case kStateFortCaptured:
                if (mbFortTaken) {
                    // Used up here, so a later wait for a fort needs a new capture. A fort taken
                    // before the wait began counts at once.
                    mbFortTaken = false;
                    mWaitState = kStateRunning;
                    commandProc(true);
                }
                break;
            case kStateTimer:
                // Ends in the frame that reaches zero: 1.0 second with frames of 0.4 goes to 0.6,
                // 0.2 and -0.2, so the third frame moves on. The remainder is not carried over.
                mWaitTimer -= dt;
                if (mWaitTimer <= 0.f) {
                    mWaitTimer = 0.f;
                    mWaitState = kStateRunning;
                    commandProc(true);
                }
                break;
            case kStatePlayerUnits:
                if (battle && battle->tutorialGetUnitCount(1) >= mSummonTarget) {
                    mWaitState = kStateRunning;
                    commandProc(true);
                }
                break;
            case kStateSpecialUnit:
                // Choosing the human, unit 10000, or unit 50000 does not count; the wait goes on
                // until another ID is selected.
                if (battle && battle->tutorialGetSelectedUnitID() != 10000 &&
                    battle->tutorialGetSelectedUnitID() != 50000) {
                    mWaitState = kStateRunning;
                    commandProc(true);
                }
                break;
            case kStateCastleWakeup:
                // Both objects must exist, since the records that follow may work on either of
                // them.
                if (CastleTownMain::mpInstance && CslTown::MainController::mpInstance) {
                    mWaitState = kStateRunning;
                    commandProc(true);
                }
                break;
            case kStateSummonAttempts:
                if (battle && battle->getTrySummonCount() >= mSummonTarget) {
                    mWaitState = kStateRunning;
                    commandProc(true);
                }
                break;
            case kStatePresentReady:
                if (mbPresentReady) commandProc(true);
                break;
            case kStateDefenseReport:
                if (mbReportCreated) {
                    mWaitState = kStateRunning;
                    commandProc(true);
                }
                break;
            default:
                break;
        }
    }
    // Reached when the script ended during this pass. A save still under way holds the quit back.
    // quit can delete the manager, so it must remain the last statement.
    if (mbEndRequest && !mbSavePending) {
        mbEndRequest = false;
        mWaitState = kStateEnded;
        quit();
    }
}

engine::Point TutorialManager::battleCameraPoint() const {
    engine::Node* field = mpBattleSceneBase ? mpBattleSceneBase->getFieldLayer() : nullptr;
    // The origin when there is no battle or no field yet, so callers need no null check.
    return field ? field->getPosition() : engine::Point();
}

// --- flags and queries --------------------------------------------------------------------------

bool TutorialManager::checkTutorialFlag(int n) const {
    // Shifting a 64-bit value by 64 or more, or by a negative count, is undefined, hence the range
    // test; numbers outside it read as not set. The shift binds before the mask: flags 6 with n =
    // 1 give 3 & 1, which is set.
    return n >= 0 && n < 64 && (mTutorialFlags >> n & 1u) != 0;
}

void TutorialManager::setTutorialFlag(int n) {
    // The 1 must be 64 bits wide: as a plain int it could not be shifted up to the higher flags.
    if (n >= 0 && n < 64) mTutorialFlags |= uint64_t{1} << n;
}

void TutorialManager::clearTutorialFlag(int n) {
    if (n >= 0 && n < 64) mTutorialFlags &= ~(uint64_t{1} << n);
}

bool TutorialManager::checkEndAtInterruptCommand() const {
    // Starts at 1, because bit 0 belongs to no interrupt. A single missing bit is enough for
    // false.
    for (int bit = 1; bit <= kInterruptCount; ++bit) {
        if (!checkTutorialFlag(bit)) return false;
    }
    return true;
}

// Defence stays locked while a step is running and flag 2, the login interrupt's bit, is not set.
// Without a running step there is no lock.
bool TutorialManager::isDefenseLock() const { return mCurrentStep != 0 && !checkTutorialFlag(2); }

// --- callbacks ----------------------------------------------------------------------------------

int TutorialManager::advanceIf(bool concerned) { return concerned ? commandProc(true) : kProcNotConcerned; }

int TutorialManager::boughtWorkerCallback(int workerFlag) {
    if (mWaitState != 1) return kProcNotConcerned;
    // Stored before commandProc, since the records it runs at once may ask for the worker just
    // bought. The egg callbacks keep the same order.
    mLastBoughtWorker = workerFlag;
    return commandProc(true);
}

int TutorialManager::boughtEggCallback(int egg) {
    if (mWaitState != 12) return kProcNotConcerned;
    mLastBoughtEgg = egg;
    return commandProc(true);
}

int TutorialManager::hatchEggCallback(int egg) {
    if (mWaitState != 8) return kProcNotConcerned;
    mLastHatchedEgg = egg;
    return commandProc(true);
}

int TutorialManager::forceHatchEggCallback(int egg) {
    if (mWaitState != 10) return kProcNotConcerned;
    // Shares its result field with hatchEggCallback, so later records need not know which way the
    // egg was hatched.
    mLastHatchedEgg = egg;
    return commandProc(true);
}

int TutorialManager::forceMakeCallback() { return advanceIf(mWaitState == 9); }

int TutorialManager::buguMakeStartCallback(int) { return advanceIf(mWaitState == 2); }

int TutorialManager::hatchEggFinishCallback() {
    // Depends on the hatch exception instead of mWaitState, so it can cut into any wait. The
    // target record is run itself, not the one behind it; if it does not exist, commandProc ends
    // the tutorial.
    if (!mbHatchException) return kProcNotConcerned;
    mbHatchException = false;
    mAllowedNames.clear();
    mpCurrent = mScript.getRecord(mHatchFinishedJumpStep);
    setCurrentStep(mHatchFinishedJumpStep);
    return commandProc(false);
}

int TutorialManager::ghostCallback() { return advanceIf(mWaitState == 4); }

int TutorialManager::leaderCallback() {
    if (mWaitState != 3) return kProcNotConcerned;
    // The leader screen goes: its cursors and the navigator's character go with it.
    releaseCursor();
    if (TutorialUI* ui = getTutorialUI()) ui->clearNavi();
    return commandProc(true);
}

int TutorialManager::foodTapCallback(const char* name) {
    // The tap counts only for a name the script allows at the moment; other taps leave the wait
    // and the list untouched.
    if (mWaitState != 6 || !name ||
        std::find(mAllowedNames.begin(), mAllowedNames.end(), name) == mAllowedNames.end())
        return kProcNotConcerned;
    mbAwaiting = false;
    mAllowedNames.clear();
    return commandProc(true);
}

int TutorialManager::tboxTapCallback() { return advanceIf(mWaitState == 7); }

int TutorialManager::getExpCallback() {
    // Two uses: a script that waits for the experience moves on, while an idle one may start the
    // level-up interrupt, the same that humanLevelupCallback starts. A human found at level 2 or 4
    // stops the latter, as level 3 is required.
    if (mWaitState == 5) return commandProc(true);
    if (mWaitState != kStateIdle || checkTutorialFlag(kBitLevelUp) || workerBought(kTrainingWorker))
        return kProcNotConcerned;
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const CslTown::UnitInfo* human = player ? player->mDeck.mUnits.getByUnitID(kHumanUnitID) : nullptr;
    if (human && human->mLv != kLevelUpInterruptLevel) return kProcNotConcerned;
    return startInterrupt(kBitLevelUp);
}

int TutorialManager::inputNameCallback() {
    mbNameCheck = false;
    mWaitState = kStateRunning;
    return commandProc(true);
}

int TutorialManager::uiCloseCallback(const char* name) {
    // Other windows may close meanwhile, so the name has to match as well as the state. It is
    // compared by content, not by pointer.
    if ((mWaitState != 32 && mWaitState != 33) || !name || mWaitUIClose != name) return kProcNotConcerned;
    mWaitUIClose.clear();
    return commandProc(true);
}

int TutorialManager::battleNotEndCallback() {
    if (mBattleNotEndJumpStep <= 0) return kProcNotConcerned;
    const int step = mBattleNotEndJumpStep;
    // One use only, and cleared before the script runs so that a record can set the next one.
    // commandProc(false) does not touch the wait, which is why kStateRunning is set here.
    mBattleNotEndJumpStep = 0;
    mWaitState = kStateRunning;
    mpCurrent = mScript.getRecord(step);
    setCurrentStep(step);
    return commandProc(false);
}

int TutorialManager::startInterrupt(int bit) {
    // Bits count from 1 and the table from 0: bit 3 takes entry 2. A bit of 0 would read in front
    // of the table. When the record is missing, setupInterrupt has already ended the tutorial and
    // no command is run.
    return setupInterrupt(kInterruptSteps[bit - 1]) ? commandProc(false) : kProcDone;
}

int TutorialManager::humanLevelupCallback(int level) {
    // Kept even when the call is not concerned, so the last level is known in every case.
    mLastHumanLevel = level;
    // Exactly level 3 is needed: a jump from 2 to 4 starts nothing. There is no test for an idle
    // script, so the interrupt replaces whatever step is running.
    if (checkTutorialFlag(kBitLevelUp) || workerBought(kTrainingWorker) || level != kLevelUpInterruptLevel)
        return kProcNotConcerned;
    return startInterrupt(kBitLevelUp);
}

int TutorialManager::loginCallback() {
    if (checkTutorialFlag(kBitLogin)) return kProcNotConcerned;
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // The castle must be above level 3, so 4 is the first level that passes.
    if (!player || player->getCastleLevel() <= kLoginInterruptCastleLevel) return kProcNotConcerned;
    // A script waiting for the castle to appear is not interrupted, unless its record has "last"
    // as param1.
    if (mWaitState == kStateCastleWakeup && (!mpCurrent || mpCurrent->param1 != "last")) return kProcNotConcerned;
    return startInterrupt(kBitLogin);
}

int TutorialManager::openLabCallback() {
    // Once the lab worker is bought the lesson is pointless, so this interrupt and the shop's are
    // left out even though their bits are not set.
    if (mWaitState != kStateIdle || checkTutorialFlag(kBitOpenLab) || workerBought(kLabWorker))
        return kProcNotConcerned;
    return startInterrupt(kBitOpenLab);
}

int TutorialManager::openShopCallback() {
    if (mWaitState != kStateIdle || checkTutorialFlag(kBitOpenShop) || workerBought(kLabWorker))
        return kProcNotConcerned;
    return startInterrupt(kBitOpenShop);
}

int TutorialManager::makeIronArmorCallback() {
    // The armour and training interrupts ask only for an idle script and a clear bit; no worker
    // matters here.
    if (mWaitState != kStateIdle || checkTutorialFlag(kBitMakeIronArmor)) return kProcNotConcerned;
    return startInterrupt(kBitMakeIronArmor);
}

int TutorialManager::completedIronArmorCallback() {
    if (mWaitState != kStateIdle || checkTutorialFlag(kBitCompletedIronArmor)) return kProcNotConcerned;
    return startInterrupt(kBitCompletedIronArmor);
}

int TutorialManager::tapFriendTrnCallback() {
    if (mWaitState != kStateIdle || checkTutorialFlag(kBitFriendTraining)) return kProcNotConcerned;
    return startInterrupt(kBitFriendTraining);
}
