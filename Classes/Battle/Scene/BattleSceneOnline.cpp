/*
 * Runs the battle screen as a state machine, from the ready display through the fight and its
 * result to the next scene. Each frame updateStep takes up a requested step, runs its entry action
 * once, then lets runStep drive the executor and carry out the display tasks. Player choices are
 * polled from the result layer, the tournament panel, the unit menu and the touch controller, and
 * go out as requests through the executor. Leaving means replacing the scene and then requesting
 * kStepLeft, which does no work in runStep. gBattleClientInfo and the CastleTownMain statics carry
 * values across the scene change.
 */
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Scene/UITournament.h"

#include <algorithm>
#include <vector>

#include "Animation/QuadSet.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/BattleFieldPlane.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Util/MenuExclusiveBattle.h"
#include "Util/TouchesController.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleNotificationCtrl.h"
#include "Battle/Scene/RestartData.h"
#include "Battle/Scene/BattleResultLayer.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "Battle/Scene/BattleUnitSelectLayer.h"
#include "Battle/Scene/ReadyLayer.h"
#include "Battle/Scene/UIShout.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "Battle/Simulation/UserRules.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UIBtlReport.h"
#include "GUI/ErrorDialog.h"
#include "GUI/Widgets/UnitIcon.h"
#include "SceneUtil.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace {

// Compared with ErrorDialog::sLastButton in kStepNoticeDialog: while the static holds this value
// the scene stays, and any other value makes it leave.
constexpr int kDialogOpen = 27;
// The kArrival values go into CastleTownMain::msEntryUISituation. They are written when a way out
// is chosen, before the later step that replaces the scene.
constexpr int kArrivalStruggle = 1;
constexpr int kArrivalRematch = 4;
constexpr int kArrivalRaid = 6;
constexpr int kArrivalTrophy = 7;
constexpr int kArrivalStadium = 8;
constexpr int kArrivalChat = 5;
constexpr int kFieldTypeStadium = 11;
constexpr const char* kConnectingTextID = "BTL_CONNECTING_LABEL_1";
// The unit menu's shout state once the drag was released.
constexpr int kMenuShoutReleased = 4;
// The replay of the battle just fought.
constexpr auto kSubModeLastBattle = static_cast<Battle::SubMode>(4);

Sound::SoundManager* sound() { return Singleton<Sound::SoundManager>::mpInstance; }

// Does nothing without a sound manager, so the step code can ask for music without a test of its
// own.
void playMusic(const char* cue) {
    if (Sound::SoundManager* s = sound()) s->playBGM(cue, BattleSceneOnline::kMusicVolume, 0.f);
}

}  // namespace

engine::Scene* BattleSceneOnline::scene(std::unique_ptr<BtlClient::Facilitator> executor) {
    return sceneWithLayer(create(std::move(executor)), "BattleSceneOnline");
}

// Takes over the executor. If init fails the layer is deleted here and null is returned; otherwise
// the layer is autoreleased and lives on through its parent.
BattleSceneOnline* BattleSceneOnline::create(std::unique_ptr<BtlClient::Facilitator> executor) {
    auto* layer = new BattleSceneOnline();
    if (!layer->init(std::move(executor))) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BattleSceneOnline* BattleSceneOnline::create() { return create(std::make_unique<BtlClient::Facilitator>()); }

bool BattleSceneOnline::init(std::unique_ptr<BtlClient::Facilitator> executor) {
    if (!BattleSceneBase::init()) return false;
    // The executor has to be in place before the ready layer is chosen below, because
    // getExecutor() is read there for the tournament match values.
    adoptExecutor(std::move(executor));
    setClientSceneToServerInstance();
    drawRoot = engine::Node::create();
    if (drawRoot == nullptr) return false;
    addChild(drawRoot, kZOrderDrawRoot);
    // The next-match values: the match number, then its round (stage) and its match in the round.
    const BtlClient::Facilitator& own = getExecutor();
    readyLayer = Battle::IsModeGroupChatTournament(getBattleMode())
                     ? BtlClient::ReadyLayer::createForTournament(this, own.tournamentMatch[1], own.tournamentMatch[2])
                     : BtlClient::ReadyLayer::create(this, gBattleClientInfo.isEnableDecisionUnitEffect());
    // A ready layer that could not be made does not fail init. The code that uses readyLayer tests
    // it for null, and the pre-battle step then has no unit effect to wait for.
    if (readyLayer != nullptr) addChild(readyLayer, kZOrderReadyLayer);
    if (engine::Node* labels = getDebugLabelNode()) labels->setVisible(false);
    if (Battle::NotificationCtrl* notifications = Battle::NotificationCtrl::create()) addChild(notifications);
    return true;
}

// After replaceSceneToOnlineContinuanceBattle the executor belongs to the next scene, so the
// hasExecutor() test keeps this destructor from closing a channel that is still in use. The base
// version of disconnect is named on purpose: the one in this class would also reach for the field
// layer and the shout panel.
BattleSceneOnline::~BattleSceneOnline() {
    // Only the channel: the panels go with the scene.
    if (hasExecutor()) BattleSceneBase::disconnect();
    // Gives back the reference that safeAssign took in dispFinishBattleLogo, which is held in
    // addition to the parent's.
    engine::safeRelease(resultLayer);
    BtlClient::RestartData::setSaveEnabled(false);
}

// --- Queries

bool BattleSceneOnline::isEnableSendReqCmdNop() const { return step >= kStepPreBattle && step <= kStepContinuance; }

// Narrower than isEnableSendReqCmdNop: units can be made only in kStepBattle itself, not while
// waiting for the start or after the end.
bool BattleSceneOnline::isEnableCreateUnit() const { return step == kStepBattle && hasExecutor(); }

bool BattleSceneOnline::isStartedBattle() const { return hasExecutor() && getExecutor().battleStarted != 0; }

bool BattleSceneOnline::isFinishBattle() const { return hasExecutor() && getExecutor().battleFinished != 0; }

bool BattleSceneOnline::isFinishReady() const {
    // A ready layer that is still shown and not fading blocks the answer. leavePreBattle starts
    // the fade and removeReadyLayer clears the pointer, and either one lifts the block.
    if (readyLayer != nullptr && !readyLayer->isFadingOut()) return false;
    // Relies on the numeric order of the step constants. Steps above kStepBattle pass as well, so
    // the answer does not fall back to false merely because the battle has ended.
    if (step < kStepBattle || !hasExecutor()) return false;
    return getExecutor().readyFinished != 0;
}

// Gives the node handed to the executor's update: the field's draw parent once there is one, and
// drawRoot until then, so the executor can be updated before the field exists.
engine::Node* BattleSceneOnline::executorNode() const {
    if (engine::Node* field = getFieldDrawNodeParent()) return field;
    return drawRoot;
}

// --- Per frame

void BattleSceneOnline::update(float dt) {
    // Counted up before the modulo test below, so from a start at 0 the first cost refresh comes
    // on call number kChangeCostEvery and not on the first call.
    ++frameCounter;
    updateBase(dt);
    updateStep(dt);
    updateShoutInput();
    // Queued after updateStep has done its draining for this frame, so the refresh is normally
    // carried out by the drain of the next one.
    if (frameCounter % kChangeCostEvery == 0 && hasExecutor())
        getExecutor().appendDisplayTask(BtlClient::DisplayLayerTask::MakeChangeCostB(0));
    BtlClient::DrawNodeManager::sharedManager()->update(dt);
}

// The order matters: a forced stop may request a step, then the pending request is applied, then
// the current step runs, and the executor's error is looked at last. A request made while a step
// runs is therefore taken up on the following call.
void BattleSceneOnline::updateStep(float) {
    if (isForcedStop()) {
        disconnect();
        // Steps that already show a dialog, count down to the exit or have left are not disturbed
        // by a forced stop. The two dialogs are also checked as requests, since such a request has
        // not reached step yet.
        const bool dialog = step == kStepErrorDialog || step == kStepNoticeDialog || step == kStepLeft ||
                            step == kStepExitCountDown || requestedStep == kStepErrorDialog ||
                            requestedStep == kStepNoticeDialog;
        if (!dialog) {
            const int pending = getPushedServerCmdCount();
            // Commands the server pushed before the stop are still played out; the scene leaves
            // when none are pending and no other step has been requested.
            if (step == kStepWaitStart || step == kStepBattle) {
                if (pending == 0 && requestedStep == kStepNone) {
                    replaceSceneToExit();
                    requestStep(kStepLeft);
                }
            } else if (step == kStepFinished) {
                // A battle that had already finished goes on to its result instead of leaving,
                // once the pushed commands are used up.
                if (pending == 0) requestStep(kStepResult);
            } else if (step != kStepContinuance && step != kStepResult && requestedStep == kStepNone) {
                // The remaining steps leave at once. Continuance and result are left out because
                // they stay on screen and find their own way out through the player's choices or
                // the lost connection.
                replaceSceneToExit();
                requestStep(kStepLeft);
            }
        }
    }
    // In a group chat tournament the finished step moves to the result by itself when no pushed
    // command is pending, without waiting for dispResult.
    if (Battle::IsModeGroupChatTournament(getBattleMode()) && requestedStep == kStepNone && step == kStepFinished &&
        getPushedServerCmdCount() == 0)
        requestStep(kStepResult);
    if (requestedStep != kStepNone) {
        const int next = requestedStep;
        // Cleared before the entry action runs, so that a step requested from inside that action
        // is kept for the next frame instead of being wiped.
        requestedStep = kStepNone;
        // A request for the step already running is dropped without its entry action. The error
        // check below depends on this: it asks again on each frame while errorCode stays positive,
        // and the dialog must not be opened anew each time.
        if (next != step) {
            runEntryAction(next);
            step = next;
            engine::log("BattleSceneOnline : step %d", step);
        }
    }
    runStep();
    // hasExecutor() is asked afresh here, because runStep may just have handed the executor to the
    // next scene.
    if (hasExecutor() && getExecutor().errorCode > 0) requestStep(kStepErrorDialog);
}

// Runs once per change of step, while step still holds the old value. Steps without a case here
// need no preparation.
void BattleSceneOnline::runEntryAction(int next) {
    switch (next) {
    case kStepPreBattle:
        initBattleWidget(hasExecutor() ? &getExecutor() : nullptr,
                         gBattleClientInfo.isEnableMenu(CLDB::GetTeamIndexForCuurentUser()), kZOrderHud,
                         gBattleClientInfo.isAudience());
        if (Battle::IsModeGroupChatTournament(getBattleMode())) playMusic("BGM_PREBATTLE");
        break;
    case kStepBattle:
        // With noCountDown set no waiting music is started, and whatever was playing is left
        // alone.
        if (!gBattleClientInfo.noCountDown) {
            const bool stadium = Battle::IsModeStadium(getBattleMode()) || Battle::IsModeStVersus(getBattleMode());
            playMusic(stadium ? "BGM_APPLAUSE_WAIT" : "BGM_BATTLE_WAIT");
        }
        break;
    case kStepErrorDialog:
        // The frame count restarts only when a dialog was really opened; kStepErrorDialog passes
        // it to isErrorDialogOver on each frame.
        if (openExecutorErrorDialog()) dialogFrames = 0;
        break;
    case kStepContinuance:
    case kStepResult: setMyEndResponseToResultLayer(); break;
    default: break;
    }
}

// Chooses the result text. The player's own end response wins whenever there is one; otherwise a
// dash fills the gap, but only where no text has been set, so entering the result after the
// continuance does not overwrite an earlier text.
void BattleSceneOnline::setMyEndResponseToResultLayer() {
    if (resultLayer == nullptr || !hasExecutor()) return;
    const std::string& mine = getExecutor().myEndResponse;
    if (!mine.empty()) {
        resultLayer->setResultText(mine);
        return;
    }
    const Battle::BattleMode mode = getBattleMode();
    // An offline siege or subdue battle gets no dash: its text stays as it is, even when empty. An
    // online siege with an empty text does get the dash.
    const bool fromRequest = Battle::IsOffline(mode) && (Battle::IsModeSiege(mode) || Battle::IsModeSubdue(mode));
    if (!fromRequest && resultLayer->getResultText().empty()) resultLayer->setResultText("-");
}

// Loops until the queue is empty, so a task that is added while another one is carried out is also
// done in this call.
void BattleSceneOnline::drainTasks() {
    while (isExistDisplayLayerTask()) doOneDisplayLayerTask();
}

// Does one frame of the current step. Most steps need the executor and idle without it; the dialog
// and countdown steps do not, so they can still leave the scene.
void BattleSceneOnline::runStep() {
    const bool withExecutor = hasExecutor();
    switch (step) {
    case kStepPreBattle: {
        if (!withExecutor) break;
        // One task per frame here, whereas the later steps empty the queue, so the setup work is
        // spread over several frames.
        if (isExistDisplayLayerTask()) doOneDisplayLayerTask();
        getExecutor().update(executorNode(), true);
        // The step ends only when three things hold together: no task is left, the executor
        // reports readyFinished, and the ready layer, if there is one, has ended its unit effect.
        if (isExistDisplayLayerTask() || !getExecutor().readyFinished) break;
        if (readyLayer != nullptr && !readyLayer->isFinishDecisionUnitEffect()) break;
        requestStep(kStepWaitStart);
        // Called in the same pass that requests the next step. As that request is taken up on the
        // next frame, the ready command goes out once.
        leavePreBattle();
        break;
    }
    case kStepWaitStart:
        if (!withExecutor) break;
        // Here the queue is emptied before the executor is updated, so tasks queued by that update
        // wait for the next frame. From kStepBattle on the order is reversed, and they are carried
        // out in the same frame.
        drainTasks();
        getExecutor().update(executorNode(), false);
        if (getExecutor().isRunningBattle()) requestStep(kStepBattle);
        break;
    case kStepBattle:
        if (!withExecutor) break;
        getExecutor().update(executorNode(), false);
        drainTasks();
        updateDispRemainTime();
        if (!getExecutor().isRunningBattle()) requestStep(kStepFinished);
        break;
    case kStepFinished:
        if (!withExecutor) break;
        getExecutor().update(executorNode(), false);
        drainTasks();
        if (getExecutor().awaitingContinuance) requestStep(kStepContinuance);
        break;
    case kStepContinuance: {
        if (!withExecutor) break;
        BtlClient::Facilitator& executor = getExecutor();
        executor.update(executorNode(), false);
        drainTasks();
        if (executor.nextMatchPending) {
            // Cleared before the hand-over, because the next scene adopts this same executor and
            // would otherwise find the flag still set and start yet another match.
            executor.nextMatchPending = 0;
            replaceSceneToOnlineContinuanceBattle();
            requestStep(kStepLeft);
        } else if (executor.awaitingContinuance && resultLayer != nullptr) {
            runContinuanceChoices();
        } else if (executor.continuanceResult == 3) {
            CastleTownMain::msEntryUISituation = kArrivalRematch;
            // The rematch does not wait for the teammates who left or said no.
            BattleSceneWaiting::ClearNoEntryUsers();
            // The list was cleared just above, so only the teammates missing from this rematch end
            // up in it and none from an earlier one.
            std::vector<unsigned> gone;
            CLDB::GetDisconnectingOrContinuanceNgUsers(gone, CLDB::GetTeamIndexForCuurentUser());
            for (unsigned id : gone) BattleSceneWaiting::AppendNoEntryUserID(id);
            requestStep(kStepExitCountDown);
            exitCountDown = kExitCountDownFrames;
        } else if (isConnected() && executor.continuanceResult != 1) {
            // Waiting for the others' answers.
        } else {
            // Reached when the connection is gone or continuanceResult is 1, so no continued
            // battle will come from here. What is left is to choose how to leave.
            const DataBase::UserInfo* me = CLDB::GetUserInfo(CLDB::GetCurrentUserID());
            const bool yes = me != nullptr && (me->continuanceReply == DataBase::CONTINUANCE_REPLY_OK ||
                                               me->continuanceReply == DataBase::CONTINUANCE_REPLY_OK_FINAL);
            const int winLose = gBattleClientInfo.winLose;
            // Only a player who had agreed to go on, after a battle with a winner, is told why the
            // town comes next. With a yes and winLose 2 the _B text is shown; with a no, or
            // winLose 0, the scene goes to the countdown without a dialog.
            if (yes && (winLose == 1 || winLose == 2)) {
                ErrorDialog::create(winLose == 1 ? "DLT_MSG_BTL_BACK_TO_CASTLE_A" : "DLT_MSG_BTL_BACK_TO_CASTLE_B",
                                    this, nullptr, nullptr);
                requestStep(kStepNoticeDialog);
            } else {
                requestStep(kStepExitCountDown);
            }
        }
        break;
    }
    case kStepResult:
        if (!withExecutor) break;
        getExecutor().update(executorNode(), false);
        drainTasks();
        runResultStepChoices();
        if (Battle::IsModeGroupChatTournament(getBattleMode())) {
            if (getExecutor().nextMatchPending) {
                // Cleared for the same reason as in the continuance step: the executor moves on to
                // the next scene.
                getExecutor().nextMatchPending = 0;
                replaceSceneToOnlineContinuanceBattle();
                requestStep(kStepLeft);
            } else {
                runTournamentPanelChoices();
            }
        }
        break;
    case kStepErrorDialog:
        if (isErrorDialogOver(++dialogFrames)) {
            replaceSceneToExit();
            requestStep(kStepLeft);
        }
        break;
    case kStepNoticeDialog:
        if (ErrorDialog::sLastButton != kDialogOpen) {
            replaceSceneToExit();
            requestStep(kStepLeft);
        }
        break;
    case kStepExitCountDown:
        // Counts down before comparing, so a value of 3 leaves on the third pass, and a value of 1
        // or less leaves on the first.
        if (--exitCountDown <= 0) {
            replaceSceneToExit();
            requestStep(kStepLeft);
        }
        break;
    case kStepWatchReplayCountDown:
        if (--exitCountDown <= 0) {
            if (!replaceSceneToWatchReplayOfLastBattle()) {
                // With an executor the failure is turned into errorCode 1, which the check at the
                // end of updateStep answers by requesting the error dialog. Without one there is
                // nothing to carry the error, so the scene exits directly.
                if (withExecutor) getExecutor().errorCode = 1;
                else replaceSceneToExit();
            }
            requestStep(kStepLeft);
        }
        break;
    default: break;
    }
}

// Sends the player's answers, each at most once, guarded by two flags. The caller has already
// checked resultLayer for null. A yes stays in this step, so the leader can still be chosen until
// the end of the operation is sent; a no goes to the exit countdown.
void BattleSceneOnline::runContinuanceChoices() {
    if (!continuanceStatusSent) {
        if (resultLayer->isContinuancOk()) {
            sendReqContinuanceStatus(true);
            continuanceStatusSent = true;
        } else if (resultLayer->isReturnToCastle()) {
            sendReqContinuanceStatus(false);
            continuanceStatusSent = true;
            requestStep(kStepExitCountDown);
            exitCountDown = kExitCountDownFrames;
            return;
        }
    }
    if (continuanceEndSent) return;
    // The end of the operation is tested before the leader choice, and once it has been sent this
    // method does nothing more in later frames.
    if (resultLayer->isEndUserOperation()) {
        sendReqContinuanceEnd();
        continuanceEndSent = true;
    } else if (resultLayer->isSelectingLeader() && resultLayer->takeLeaderChanged()) {
        const DataBase::UserInfo* me = CLDB::GetUserInfo(CLDB::GetCurrentUserID());
        // The new leader is read from the user's record, and 0 stands in when there is no such
        // record. takeLeaderChanged limits the request to the frames in which a change was
        // reported.
        const int leader = me ? me->leaderUnitID : 0;
        sendReqLeaderUnitID(leader);
        // Kept here as well because gBattleClientInfo outlives the scene; BattleSceneError, for
        // one, hands this value to the town entry.
        gBattleClientInfo.leaderUnitID = leader;
    }
}

// Turns the result layer's two choices into an exit. Returning to the castle is looked at first
// and ends the method, so a replay is not considered in the same frame.
void BattleSceneOnline::runResultStepChoices() {
    if (resultLayer == nullptr) return;
    const Battle::BattleMode mode = getBattleMode();
    if (resultLayer->isReturnToCastle()) {
        disconnect();
        requestStep(kStepExitCountDown);
        // Picks where the town opens. A mode that matches none of these leaves msEntryUISituation
        // unchanged.
        if (Battle::IsModeSubdue(mode)) CastleTownMain::msEntryUISituation = kArrivalRaid;
        else if (Battle::IsModeTrophyBattle(mode)) CastleTownMain::msEntryUISituation = kArrivalTrophy;
        else if (Battle::IsModeStruggle(mode)) {
            CastleTownMain::msEntryUISituation = kArrivalStruggle;
            CslTown::UIBtlReport::sTabNo = 0;
        } else if (Battle::IsModeStadium(mode)) CastleTownMain::msEntryUISituation = kArrivalStadium;
        return;
    }
    BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    // The replay choice counts only while the server instance holds an effective recording, since
    // replaceSceneToWatchReplayOfLastBattle refuses to run without it.
    if (host != nullptr && host->getRecordReplay().isEffective() && resultLayer->isWatchReplayOfLastBattle()) {
        disconnect();
        requestStep(kStepWatchReplayCountDown);
    }
}

void BattleSceneOnline::runTournamentPanelChoices() {
    BtlClient::UITournamentBase* panel = getTournamentPanel();
    if (panel == nullptr) return;
    // Each of these two calls gives null when the panel is not of that kind, so a table and a
    // winner panel can be handled one after the other without a separate type test.
    if (BtlClient::UITournamentTable* table = panel->classUITournamentTable()) {
        if (table->getResult() == BtlClient::UITournamentTable::kResultLeave) {
            table->clearChoice();
            // Has to go out before disconnect, which ends the channel it is sent over. The choice
            // was cleared first so that it is acted on once.
            getExecutor().sendReqTournamentExit();
            disconnect();
            requestStep(kStepExitCountDown);
        }
    }
    if (BtlClient::UITournamentWinner* winner = panel->classUITournamentWinner()) {
        if (winner->isChatPushed()) {
            winner->clearChatPushed();
            disconnect();
            requestStep(kStepExitCountDown);
            CastleTownMain::msEntryUISituation = kArrivalChat;
            // Goes together with kArrivalChat: the situation alone would not say which chat room
            // is meant.
            CastleTownMain::msEntryChatID = gBattleClientInfo.chatRoomID;
        }
    }
}

// Settles the player's choices and tells the server that this client is ready. A spectator skips
// all the requests and only gets the fade and the waiting label.
void BattleSceneOnline::leavePreBattle() {
    const Battle::BattleMode mode = getBattleMode();
    if (!gBattleClientInfo.isAudience()) {
        const int chosen = readyLayer != nullptr ? readyLayer->getSetIndex() : 0;
        // Index 0 also stands for a missing ready layer and is not sent. Choosing set 2 sends 2;
        // staying on set 0 sends nothing.
        if (chosen != 0) getExecutor().sendReqCmdSetOfDeckIndex(CLDB::GetCurrentUserID(), chosen);
        DataBase::UserInfo* me = CLDB::GetUserInfo(CLDB::GetCurrentUserID());
        if (readyLayer != nullptr && me != nullptr && (Battle::IsModeStadium(mode) || Battle::IsModeStVersus(mode))) {
            // A stadium set led by the player's own character is led by its second unit.
            std::vector<int> ids;
            me->deck.enumerateUnitIDOfSetOfDeck(chosen, ids, false);
            // Example: a set that begins with kBasicUnitID followed by unit 12 gets 12 as its
            // leader, in the user record, at the server and on the unit bar. A set with a single
            // unit keeps its leader.
            if (ids.size() >= 2 && ids[0] == DataBase::DeckInfo::kBasicUnitID) {
                me->leaderUnitID = ids[1];
                sendReqLeaderUnitID(ids[1]);
                if (BattleUnitSelectLayer* bar = getUnitSelectLayer()) bar->setLeaderLabelForStadium(ids[1]);
            }
        }
        // The badge is applied before the ready request, so the icons show the final cost by the
        // time the battle may start.
        applyBadgeValueEffectToUnitIcon();
        getExecutor().sendReqCmdReadyToStartBattle(CLDB::GetSourceCurrentUserID());
    }
    if (readyLayer != nullptr) readyLayer->startFadeOut(false);
    // Online, the others may still be readying: a dot per player of both teams.
    const Util::TextManager* texts = Util::TextManager::getInstance();
    // With three players on each side the label gets 3 + 3 = 6 dots. Without the text no label is
    // made.
    if (isOnline() && texts != nullptr && texts->isExist(kConnectingTextID))
        appendConnectingLabel(texts->getText(kConnectingTextID),
                              gBattleClientInfo.memberCountA + gBattleClientInfo.memberCountB);
}

// --- Deck effects

void BattleSceneOnline::applyBadgeValueEffectToUnitIcon() {
    // Outside replays the set is the one the ready layer drew; none without it.
    if (isReplay()) applyBadgeValueEffectToUnitIcon(getReplayDeckIndex());
    else applyBadgeValueEffectToUnitIcon(readyLayer != nullptr ? readyLayer->getSetIndex() : -1);
}

// Applies the set's badge to the one unit it belongs to and then refreshes what the unit bar
// shows. It returns early when there is no set, no badge, no unit tied to the badge, or when that
// unit is not in the deck. An index of -1 means there was no ready layer.
void BattleSceneOnline::applyBadgeValueEffectToUnitIcon(int setIndex) {
    if (setIndex < 0) return;
    DataBase::UserInfo* user = CLDB::GetUserInfo(CLDB::GetCurrentUserID());
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (user == nullptr || master == nullptr || user->deck.getSetOfDeckCount() < 1) return;
    const int badgeID = user->deck.getBadgeIDByDeckIndex(setIndex);
    if (badgeID < 1) return;
    const DataBase::MasterBadge* badge = master->mMasterBadgeArray.getRecord(badgeID, false);
    if (badge == nullptr || badge->bdgUnitID < 1) return;
    DataBase::UnitInfo* unit = user->deck.getUnitInfoWithUnitID(badge->bdgUnitID);
    if (unit == nullptr) return;
    // Taken before the badge changes the unit, so that a badge cannot lower the maximum: if 1000
    // became 900 it is put back to 1000, while 1100 stays.
    const int maxHp = unit->getMaxHp();
    user->deck.appendBadgeParamRatioToUnit(*unit, *badge);
    if (unit->getMaxHp() < maxHp) unit->overwriteMaxHp(maxHp);
    BattleUnitSelectLayer* bar = getUnitSelectLayer();
    if (bar == nullptr) return;
    // The bar and its icon keep their own values, so the changed cost and summon limit have to be
    // handed over after the unit itself has changed.
    bar->overwriteSummonCostAndSummonMaxCountForBadge(badge->bdgUnitID, unit->getCost(), unit->getMaxSummonCount());
    if (UnitIcon* icon = bar->getUnitIconPtrWithUnitID(badge->bdgUnitID)) icon->changeCostNum(unit->getCost());
}

// Gives false, with the output untouched, when there is no executor or no unit bar. A missing
// field layer is not a failure: the result is still true, but the camera values stay as the caller
// passed them.
bool BattleSceneOnline::getPauseParams(Battle::PauseParams& out) const {
    if (!hasExecutor() || getUnitSelectLayer() == nullptr) return false;
    if (const BattleFieldLayer* layer = getFieldLayer()) {
        const Util::TouchesController& camera = layer->getTouchesController();
        out.client.fScrX = camera.getScrollPos().x;
        out.client.fScrY = camera.getScrollPos().y;
        out.client.fScl = camera.getScale();
    }
    return true;
}

void BattleSceneOnline::removeReadyLayer() {
    if (readyLayer == nullptr) return;
    readyLayer->removeFromParent();
    // The null matters as much as the removal, as the ready checks and leavePreBattle read this
    // pointer to learn whether a layer is still there.
    readyLayer = nullptr;
}

// Collects what the ready layer spins through: badges where they apply, the unit cards of each
// set, and loose faces from the player's deck. It needs the unit bar, the user record and the
// player info together, and does nothing when one of them is missing. A spectator has no set to
// choose, so only the tips are hidden.
void BattleSceneOnline::startDecisionUnitEffect() {
    if (readyLayer == nullptr) return;
    if (gBattleClientInfo.isAudience()) {
        readyLayer->hideTipsLabel();
        return;
    }
    BattleUnitSelectLayer* bar = getUnitSelectLayer();
    const DataBase::UserInfo* me = CLDB::GetUserInfo(CLDB::GetCurrentUserID());
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (bar == nullptr || me == nullptr || player == nullptr) return;
    using Card = BtlClient::ReadyLayer::IconInfo;
    using Face = BtlClient::ReadyLayer::RndUnitInfo;
    const Battle::BattleMode mode = getBattleMode();
    const DataBase::DeckInfo& deck = me->deck;
    // The executor's setting takes precedence; the client info is the fallback for the time
    // without an executor.
    const bool evenLevel = hasExecutor() ? getExecutor().evenLevelLeaderSkill != 0 : gBattleClientInfo.evenLv;
    std::vector<Card> badges;
    if (Battle::IsApplyStadiumBadgeEffect(mode, evenLevel, DataBase::MasterData::sharedMasterData())) {
        std::vector<Face> randomBadges;
        for (int id : deck.randomBadgeIDs) randomBadges.push_back(Face{id});
        if (deck.getSetOfDeckCount() > 0) {
            Card card;
            for (int set = 0; set < deck.getSetOfDeckCount(); ++set) {
                // A negative badge id becomes 0, so each set still adds one entry to the card and
                // the positions keep matching the set indexes.
                const int id = std::max(0, deck.getBadgeIDByDeckIndex(set));
                card.appendUnitID(id);
                if (set > 0 && randomBadges.size() <= static_cast<size_t>(DataBase::DeckInfo::kRandomBadgeCount))
                    randomBadges.push_back(Face{id});
            }
            badges.push_back(card);
        }
        readyLayer->addBadgeEffect(badges, BtlClient::ReadyLayer::kBadgeFaceCount, randomBadges);
    }
    std::vector<Card> cards;
    BtlClient::ReadyLayer::makeDecisionUnitCards(*me, Battle::IsModeStadium(mode) || Battle::IsModeStVersus(mode),
                                                 cards);
    std::vector<Face> faces;
    for (const CslTown::UnitInfo* own : player->getDeckInfo().mUnits) {
        // Empty deck slots and the cannon unit are left out of the faces.
        if (own != nullptr && own->getID() != DataBase::DeckInfo::kCannonUnitID) faces.push_back(Face{own->getID()});
    }
    const int faceCount = BattleFieldLayerComponent::IsLowDefinition() ? 4 : 5;
    // badges is still empty here when the badge effect does not apply to the mode, and the icons
    // are then laid out with an empty badge list.
    readyLayer->addUnitIcons(cards, faceCount, faces, bar->getUiScale(), badges);
    readyLayer->startDecisionUnitEffectWithBattleUnitSelectLayer(bar, 0);
}

// Puts a paused battle back: camera, cost and summon counts. The parameters are kept as well, with
// hasPauseParams marking them as present.
void BattleSceneOnline::setPauseParams(const Battle::PauseParams& params) {
    pauseParams = params;
    hasPauseParams = true;
    // A scale of 0 is not applied, because the field would vanish at that size; the camera then
    // stays where it is.
    if (BattleFieldLayer* layer = getFieldLayer(); layer != nullptr && params.client.fScl != 0.f)
        layer->setScrollPosAndFieldScale(engine::Point(params.client.fScrX, params.client.fScrY), params.client.fScl);
    // Emptied before the stored counts go in, so that no count from before the pause remains for a
    // unit the parameters do not list.
    clearSummonCountMap();
    BattleUnitSelectLayer* bar = getUnitSelectLayer();
    bool restored = false;
    for (const Battle::PauseParams::UserParam& entry : params.users) {
        // The parameters hold several users, but only the entry of the current one touches the
        // cost and the bar.
        if (entry.sID != CLDB::GetCurrentUserID()) continue;
        restored = true;
        if (hasExecutor()) getExecutor().cost = entry.cost;
        for (const auto& [unitID, count] : entry.summonCounts) {
            // Where the count goes depends on whether the bar already exists; without it the count
            // goes into the map kept by this scene.
            if (bar != nullptr) bar->setUnitSummonCount(unitID, count);
            else setSummonCountOfUnit(unitID, count);
        }
    }
    if (!restored || !hasExecutor()) return;
    // The stored cost has just replaced the running one, so both the cost display and the summon
    // buttons have to be refreshed from it.
    getExecutor().appendDisplayTask(BtlClient::DisplayLayerTask::MakeChangeCostB(0));
    if (bar != nullptr) bar->updateButtonWithSummonCost(getExecutor().cost.getHaveCost());
}

// --- The dark field

void BattleSceneOnline::initDarknessFilter(float brightness, float flashBrightness, float fadeStartBrightness,
                                           unsigned char opacityA, unsigned char opacityB) {
    BattleFieldLayer* layer = getFieldLayer();
    // Makes the filter at most once. It also needs the field layer to have a parent, because the
    // filter becomes its sibling at the same z order and not its child.
    if (darknessFilter || !layer || !layer->getParent()) return;
    darknessFilter = BattleFieldLayerComponent::BattleDarknessFilter::createWithColorRatio(
        brightness, flashBrightness, fadeStartBrightness, opacityA, opacityB);
    if (!darknessFilter) return;
    layer->getParent()->addChild(darknessFilter, layer->getLocalZOrder());
}

void BattleSceneOnline::setDarknessConstSpotToBattleDarknessFilter() {
    BattleFieldLayer* layer = getFieldLayer();
    if (!darknessFilter || !layer) return;
    std::vector<BattleFieldLayerComponent::ConstSpotInfoData> records;
    layer->getConstSpotInfoData(records);
    for (const BattleFieldLayerComponent::ConstSpotInfoData& record : records) {
        const engine::AffineTransform& t = record.transform;
        for (const BattleFieldLayerComponent::DarknessSpotParam& spot : *record.spots) {
            // The offset goes through the whole transform, but the size is scaled only by a and d,
            // so rotation and shear do not count. With a = 2 and d = 3, a spot of 30 by 20 becomes
            // 60 by 60.
            darknessFilter->addConstSpot(spot.type, t.apply(spot.offset),
                                         engine::Point(spot.size.x * t.a, spot.size.y * t.d));
        }
    }
}

void BattleSceneOnline::setToDarknessFilterCastleFrontSpotPlusCellX(int fieldWidth, int plusA, int plusB) {
    if (darknessFilter) darknessFilter->setCastleFrontSpotPlusCellX(fieldWidth, plusA, plusB);
}

void BattleSceneOnline::finishDarknessFilter() {
    if (!darknessFilter) return;
    BattleFieldLayerComponent::BattleDarknessFilter* filter = darknessFilter;
    // Waits two seconds and then fades for one. The action runs on the filter itself, the same
    // node whose pointer the callback holds.
    filter->runAction(engine::Sequence::create(engine::DelayTime::create(2.f),
                                               engine::CallFunc::create([filter] { filter->fadeOut(1.f); }), nullptr));
}

void BattleSceneOnline::dispResult() {
    // Accepted only from kStepFinished with no request pending, so a continuance that has just
    // been requested is not replaced by the result.
    if (step == kStepFinished && requestedStep == kStepNone) requestStep(kStepResult);
}

// Takes the winning team, with 0 for none. If the player is on team 1, then team 1 gives winLose 1
// and the winning music, team 2 gives winLose 2 and the losing music, and 0 gives winLose 0 with
// the losing music. A spectator hears the winning music whenever a team has won.
void BattleSceneOnline::dispFinishBattleLogo(int team, bool timeUp) {
    const int mine = gBattleClientInfo.myTeam;
    int winLose = 0;
    const char* music = "BGM_LOSE";
    if (team != 0 && team == mine) {
        winLose = 1;
        music = "BGM_WIN";
    } else if (team != 0) {
        winLose = 2;
        if (gBattleClientInfo.isAudience()) music = "BGM_WIN";
    }
    // The result layer is made on the first call only; a further call just starts the music again.
    if (resultLayer == nullptr) {
        if (BattleResultLayer* layer = createResultLayer(winLose, timeUp)) {
            engine::safeAssign(resultLayer, layer);
            BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
            layer->setWatchReplayOfLastBattleEnabled(host != nullptr && host->getRecordReplay().isEffective());
            addChild(layer, kZOrderResultLayer);
            // Comes after safeAssign, since the method works on the resultLayer member and would
            // give up if it were still null.
            giveReplayDataToResultLayer();
        }
    }
    if (getFieldType() == kFieldTypeStadium) procStadiumBattleFinishSound(music);
    else playMusic(music);
}

void BattleSceneOnline::procStadiumBattleFinishSound(const std::string& musicName) {
    Sound::SoundManager* s = sound();
    if (s == nullptr) return;
    s->stopBGM();
    s->playSE("SE_WHISTLE_END", 1.f, 0.f);
    const bool win = musicName == "BGM_WIN";
    const char* jingle = win ? "JIN_WIN_STADIUM" : "JIN_LOSE_STADIUM";
    // Leaves time for the whistle. After a win the jingle starts at 1.6 seconds and the applause
    // at 1.6 + 2.5 = 4.1; after a defeat the times are 2.2 and 3.7.
    runAction(engine::Sequence::create(engine::DelayTime::create(win ? 1.6f : 2.2f),
                                       engine::CallFunc::create([jingle] { playMusic(jingle); }),
                                       engine::DelayTime::create(win ? 2.5f : 1.5f),
                                       engine::CallFunc::create([] { playMusic("BGM_APPLAUSE_WAIT"); }), nullptr));
}

BattleSceneOnline::ThunderSeconds BattleSceneOnline::getDraculaThunderSec3() const {
    ThunderSeconds seconds;
    const DataBase::MasterBtlField* field = getMasterBtlField();
    if (field == nullptr) return seconds;
    const DataBase::MasterDraculaData defaults;
    const DataBase::MasterDraculaData& d = field->getDraculaData() ? *field->getDraculaData() : defaults;
    // The master data counts in frames at 30 per second, so 15 frames become 0.5 seconds. A field
    // without its own record uses the default one; with no field at all the untouched
    // ThunderSeconds is returned.
    seconds.hold = d.ThKpFrm / 30.f;
    seconds.fade = d.ThDcyFrm / 30.f;
    seconds.filterFade = d.ThNxtFrm / 30.f;
    return seconds;
}

float BattleSceneOnline::getDraculaThunderNextSec() const {
    const DataBase::MasterBtlField* field = getMasterBtlField();
    if (field == nullptr) return 0.2f;
    const DataBase::MasterDraculaData defaults;
    return (field->getDraculaData() ? *field->getDraculaData() : defaults).ThNxtFrm / 30.f;
}

void BattleSceneOnline::setDraculaThunderEffect() {
    const ThunderSeconds seconds = getDraculaThunderSec3();
    if (BattleFieldLayer* layer = getFieldLayer()) layer->startThunder(seconds.hold, seconds.fade);
    // The filter's hold also covers half of the field's fade: a hold of 0.2 with a fade of 0.4
    // gives 0.4 seconds.
    if (darknessFilter) darknessFilter->setThunder(seconds.hold + seconds.fade / 2.f, seconds.filterFade);
}

// The sound plays once for the whole series. The first flash comes at once and the others are
// spaced by the interval: a count of 3 at 0.2 seconds flashes at 0, 0.2 and 0.4. A count below 1
// still gives one flash.
void BattleSceneOnline::setDraculaThunderEffectWithCount(int count) {
    if (Sound::SoundManager* s = sound()) s->playSE(count == 1 ? "SE_THUNDER" : "SE_THUNDER2", 1.f, 0.f);
    setDraculaThunderEffect();
    const float interval = getDraculaThunderNextSec();
    for (int k = 1; k < count; ++k) {
        runAction(engine::Sequence::create(engine::DelayTime::create(k * interval),
                                           engine::CallFunc::create([this] { setDraculaThunderEffect(); }), nullptr));
    }
}

BattleResultLayer* BattleSceneOnline::createResultLayer(int winLose, bool timeUp) {
    return BattleResultLayer::createWithWinLose(winLose, timeUp);
}

bool BattleSceneOnline::giveReplayDataToResultLayer() {
    // Both tests come before takeReplayBinData, so the data is not taken out while there is no
    // result layer to receive it.
    if (!hasReplayBinData() || resultLayer == nullptr) return false;
    return resultLayer->giveReplayBinDataPtr(CLDB::GetCpuUserID(), takeReplayBinData());
}

void BattleSceneOnline::setContinuanceCountDown(int count) {
    // The result layer does not exist until dispFinishBattleLogo makes it, so a countdown that
    // arrives earlier is ignored. The two methods below follow the same rule.
    if (resultLayer) resultLayer->setContinuanceCountDown(count);
}

void BattleSceneOnline::updateContinuanceStatus() {
    if (resultLayer) resultLayer->updateContinuanceStatus();
}

void BattleSceneOnline::dispOffResultUI() {
    if (resultLayer) resultLayer->dispOffResultUI();
}

void BattleSceneOnline::dispGuiDialogAndExitScene(const char* textID) {
    engine::log("BattleSceneOnline : %s", textID);
    ErrorDialog::create(textID, this, this, dialogbutton_selector(BattleSceneOnline::onDialogButton));
    // Parks the state machine while the dialog is open, since kStepLeft does nothing in runStep.
    // onDialogButton later requests the countdown, so in this case kStepLeft is not the last step.
    requestStep(kStepLeft);
}

void BattleSceneOnline::onDialogButton(UIDialogBase::EDialogButton) { requestStep(kStepExitCountDown); }

void BattleSceneOnline::replaceSceneToOnlineContinuanceBattle() {
    AEAnm::QuadSetCache::sharedCache()->lockOffAll();
    // releaseExecutor moves the executor, and the connection with it, into the new scene. This
    // layer has none afterwards, and the request methods below then do nothing.
    if (engine::Scene* next = BattleSceneOnline::scene(releaseExecutor())) replaceSceneThroughTransition(next);
}

bool BattleSceneOnline::replaceSceneToWatchReplayOfLastBattle() {
    BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    if (host == nullptr || !host->getRecordReplay().isEffective()) return false;
    BattleClientInfo& info = gBattleClientInfo;
    // Wipes the shared battle info first, because the mode, name, rank and replay data set below
    // would be lost if it were cleared later. From here on the old battle's values are gone, even
    // when the method returns false.
    info.clear(CLDB::GetSourceCurrentUserID());
    info.setMode(Battle::BattleMode::Replay, kSubModeLastBattle);
    info.name = "UserName";
    if (resultLayer) info.setReplayResultRankValue(resultLayer->getRankIndex());
    const unsigned size = host->getRecordedReplayDataSize();
    std::vector<uint8_t> bytes(size);
    // The checks run left to right: an empty recording stops before any copy is tried, and the
    // data is stored only if the copy succeeded.
    const bool copied = size > 0 && host->getRecordedReplayData(bytes.data(), bytes.size()) &&
                        info.replayData.setSaveData(bytes.data(), bytes.size());
    // Dropped only after the bytes were copied, and also when copying failed, so the recording is
    // used up by this one attempt.
    host->getRecordReplay().clear();
    if (!copied) return false;
    engine::Scene* next = BattleSceneWaiting::scene();
    if (next == nullptr) return false;
    replaceSceneThroughTransition(next);
    return true;
}

// --- Requests

// --- Shouts

void BattleSceneOnline::disconnect() {
    BattleSceneBase::disconnect();
    // Nobody hears a shout any more.
    setShoutOfLongTouchAndFlickEnabled(false);
}

// Turning it off removes the panel, and updateShoutInput then has nothing to work on. Turning it
// on again keeps an existing panel, and makes none while there is no current user.
void BattleSceneOnline::setShoutOfLongTouchAndFlickEnabled(bool on) {
    if (BattleFieldLayer* layer = getFieldLayer()) layer->setLongTouchAndFlickEnabled(on);
    if (!on) {
        if (shoutPanel != nullptr) shoutPanel->removeFromParent();
        shoutPanel = nullptr;
        return;
    }
    const DataBase::UserInfo* me = CLDB::GetCurrentUserInfo();
    if (shoutPanel != nullptr || me == nullptr) return;
    std::vector<BtlClient::UIShout::ShoutParam> params;
    // Slots are numbered from 1, because 0 means no choice in updateFieldShoutInput and is not
    // sent by sendShout.
    for (int slot = 1; slot <= 4; ++slot) {
        BtlClient::UIShout::ShoutParam param;
        me->getShoutText(param.text, slot);
        param.slot = slot;
        params.push_back(param);
    }
    if (BtlClient::UIShout* panel = BtlClient::UIShout::create(params)) {
        addChild(panel, kZOrderShoutPanel);
        shoutPanel = panel;
    }
}

void BattleSceneOnline::updateShoutInput() {
    updateFieldShoutInput();
    updateCharaShoutInput();
}

// Handles the shout made by holding a unit button. The menu's state moves from long tap to drag to
// release, and each state is cleared once it has been acted on, so it does not repeat in the next
// frame.
void BattleSceneOnline::updateCharaShoutInput() {
    BattleUnitSelectLayer* bar = getUnitSelectLayer();
    Util::MenuExclusiveBattle* menu = bar != nullptr ? bar->getUnitMenu() : nullptr;
    if (menu == nullptr || shoutPanel == nullptr) return;
    const int unitID = menu->getLongTappedUnitIDOfPress();
    if (unitID > 0) {
        if (menu->isLongTapped()) {
            // Over the held button, at the battle pieces' damped scale.
            const float scale = 1.f + (getWidgetScaleOnScreen() - 1.f) * 0.5f;
            // Example: a screen scale of 1.5 is damped to 1.25, so an icon of 100 by 80 counts as
            // 125 by 100, and the button goes 62.5 to the right of the icon position and 110 above
            // it.
            const engine::Size size(menu->getIconSize().width * scale, menu->getIconSize().height * scale);
            const engine::Point point = menu->getLongTappedIconPos() +
                                        engine::Point(size.width * 0.5f, 10.f + size.height);
            shoutPanel->setPosCharaShoutButton(unitID, 0, point);
            menu->clearLongTapped();
        } else if (menu->isShoutDragged()) {
            shoutPanel->setSelectedStateCharaShoutButton(unitID);
            menu->clearShoutDragged();
        } else if (menu->getShoutState() == kMenuShoutReleased) {
            sendShout(unitID);
            menu->clearShoutStateAfterShot();
            shoutPanel->charaShoutDispOff();
        }
    }
    // Outside the unit test above, so that the button is also taken away when the menu no longer
    // names a held unit.
    if (menu->isReleasedWithoutShout()) {
        menu->setReleasedWithoutShout(false);
        menu->clearShoutStateAfterShot();
        shoutPanel->charaShoutDispOff();
    }
}

// Handles the flick on the field. Choosing opens the panel, a change of direction moves the
// selection, and release either sends the choice or closes the panel. Any other state closes it
// without sending.
void BattleSceneOnline::updateFieldShoutInput() {
    BattleFieldLayer* layer = getFieldLayer();
    if (layer == nullptr || shoutPanel == nullptr) return;
    const Util::TouchesController& touches = layer->getTouchesController();
    const int state = touches.getFlickState();
    if (!shoutPanel->isShoutDisp()) {
        if (state == Util::TouchesController::FLICK_CHOOSING) {
            shoutChoice = 0;
            shoutPanel->shoutDispOn(touches.mFlickStartPoint, engine::Point(180.f, 100.f));
        }
        return;
    }
    if (state != Util::TouchesController::FLICK_CHOOSING && state != Util::TouchesController::FLICK_RELEASED) {
        shoutPanel->shoutDispOff();
        return;
    }
    const int direction = touches.getFlickDirection();
    // The direction is compared before the release is handled, so a change made in the very last
    // frame still counts as the choice.
    if (direction != shoutChoice) {
        shoutChoice = direction;
        shoutPanel->shoutSelect(direction);
    }
    if (state != Util::TouchesController::FLICK_RELEASED) return;
    // Direction 0 is a release without a flick, and closes the panel with nothing sent.
    if (shoutChoice > 0) {
        shoutPanel->shoutDecideAndDispOff(shoutChoice);
        sendShout(shoutChoice);
    } else {
        shoutPanel->shoutDispOff();
    }
    shoutChoice = 0;
}

// The index is a slot number when it comes from the field and a unit id when it comes from a unit
// button. Zero and negative values are dropped.
void BattleSceneOnline::sendShout(int index) {
    if (index > 0 && hasExecutor()) getExecutor().sendReqCmdShout(CLDB::GetCurrentUserID(), index);
}

void BattleSceneOnline::sendReqContinuanceStatus(bool yes) {
    if (hasExecutor()) getExecutor().sendReqContinuanceStatus(CLDB::GetCurrentUserID(), yes);
}

void BattleSceneOnline::sendReqContinuanceEnd() {
    if (hasExecutor()) getExecutor().sendReqContinuanceEnd(CLDB::GetCurrentUserID());
}

void BattleSceneOnline::sendReqLeaderUnitID(int unitID) {
    if (hasExecutor()) getExecutor().sendReqSelectedLeaderUnitID(CLDB::GetCurrentUserID(), unitID);
}

int BattleSceneOnline::getUnitRemainCount(int unitID) const {
    // Without the unit bar the answer is 0, which a caller cannot tell apart from a unit that is
    // used up.
    return getUnitSelectLayer() ? getUnitSelectLayer()->getUnitRemainCount(unitID) : 0;
}

void BattleSceneOnline::recoverUnitSummonCount(int unitID) {
    if (BattleUnitSelectLayer* bar = getUnitSelectLayer()) bar->recoverUnitSummonCount(unitID);
}

UnitIcon* BattleSceneOnline::getUnitIconPtrWithUnitID(int unitID) const {
    return getUnitSelectLayer() ? getUnitSelectLayer()->getUnitIconPtrWithUnitID(unitID) : nullptr;
}

void BattleSceneOnline::updateFoxIcon(const DataBase::UnitInfo* unit, int foxUnitID) {
    if (BattleUnitSelectLayer* bar = getUnitSelectLayer()) bar->updateFoxIcon(unit, foxUnitID);
}

void BattleSceneOnline::dispStadiumAllCheerEffectForLSizeSummon() {
    if (BattleFieldLayer* layer = getFieldLayer()) layer->dispStadiumAllCheerEffect();
}
