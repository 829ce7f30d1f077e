/*
 * Plays back a recorded battle on top of the stand-alone scene and steers it from a replay panel.
 * Each update lets the online scene do its work, serves the video requests and then polls the
 * panel: its speed goes to the battle server instance, its exit choice decides where the town
 * opens, and its share button ends the recording. The recording flag in gBattleClientInfo is
 * shared state: the end view, the share button and the way out all depend on it.
 */
#include "Battle/Scene/BattleSceneReplay.h"

#include <vector>

#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleResultLayer.h"
#include "Battle/Scene/BattleUnitSelectLayer.h"
#include "Battle/Scene/ReadyLayer.h"
#include "Battle/Scene/UIReplay.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/ActCmdBattleScene.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/VideoShareCtrl.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
#include "engine/scene/Scene.h"

namespace {

int masterValue(int id) { return DataBase::MasterData::valueOf(id); }

// Cast to int so that it compares directly with the kSubMode constants of the class.
int subMode() { return static_cast<int>(gBattleClientInfo.subMode); }

}  // namespace

engine::Scene* BattleSceneReplay::scene(std::unique_ptr<BtlClient::Facilitator> executor, bool videoShare) {
    return sceneWithLayer(create(std::move(executor), videoShare), "BattleSceneReplay");
}

BattleSceneReplay* BattleSceneReplay::create(std::unique_ptr<BtlClient::Facilitator> executor, bool videoShare) {
    auto* layer = new BattleSceneReplay();
    // A layer whose init failed has not been autoreleased yet, so it is deleted directly. On
    // success the autorelease pool holds it, and the caller must add it to a parent or retain it
    // to keep it.
    if (!layer->init(std::move(executor), videoShare)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool BattleSceneReplay::init(std::unique_ptr<BtlClient::Facilitator> executor, bool videoShare) {
    if (!BattleSceneOnline::init(std::move(executor))) return false;
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // The player's own option and the master value are separate: the option is just handed to the
    // panel, while the master value also sets the scene's visibility at once. Without a current
    // player the option counts as off.
    const bool shoutOption = player != nullptr && player->mOptionInfo.showShout != 0;
    const bool shoutsVisible = masterValue(kMasterValueShoutsVisible) != 0;
    setDecoratedShoutVisible(shoutsVisible);
    videoShareMode = videoShare;
    // Held: the panel can leave this scene (a newer panel, its own removal) and be freed.
    engine::safeAssign(replayPanel, BtlClient::UIReplay::create(shoutOption, shoutsVisible, videoShareMode));
    // A panel that could not be created does not fail the scene; the methods below test
    // replayPanel for null.
    if (replayPanel) addChild(replayPanel, kZOrderReplayPanel);
    return true;
}

BattleSceneReplay::~BattleSceneReplay() {
    // Gives back the reference taken by safeAssign in init; the scene tree's own reference to the
    // panel is separate.
    engine::safeRelease(replayPanel);
    CLDB::ClearDummyCurrentUserIDForCheckReplay();
}

// Without a panel the shouts run at normal speed, 1.
int BattleSceneReplay::getShoutSpeed() const { return replayPanel ? replayPanel->getSpeed() : 1; }

void BattleSceneReplay::dispReplayWidgetToPlay() {
    // Done before the panel test, so the record button is disabled even when there is no panel.
    if (BtlClient::ReadyLayer* ready = getReadyLayer()) ready->disableVideoShareRecordButton();
    if (!replayPanel) return;
    replayPanel->setDispMode(BtlClient::UIReplay::kDispPlaying);
    replayPanel->procPanelStart();
}

void BattleSceneReplay::dispReplayWidgetToFinish() {
    if (!replayPanel) return;
    // While a video is recorded the end view waits for the recording.
    replayPanel->setDispMode(gBattleClientInfo.videoRecording ? BtlClient::UIReplay::kDispOff
                                                              : BtlClient::UIReplay::kDispEnd);
    replayPanel->procPanelFinish();
}

void BattleSceneReplay::firstCountDown() {
    // Recording starts with the countdown, and just when the flag was set beforehand; a replay
    // watched normally passes through here without effect.
    if (!gBattleClientInfo.videoRecording) return;
    if (CslTown::VideoShareCtrl* video = CslTown::VideoShareCtrl::create()) video->startRecording();
}

void BattleSceneReplay::update(float dt) {
    if (!running) return;
    BattleSceneOnline::update(dt);
    updateVideoShare(dt);
    if (!replayPanel || !running) return;
    // Compares the parent instead of trusting the pointer: the reference held here keeps the
    // panel's memory valid after it has left the tree, so this test can still be made. From then
    // on the scene runs without a panel.
    if (replayPanel->getParent() != this) {
        // A newer panel took this one's place, or the panel removed itself.
        engine::safeRelease(replayPanel);
        return;
    }
    BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    // Sent on every update, so a change on the panel needs no callback. A panel set to speed 2
    // gives 2 while playing and 0 once it is stopped.
    if (host) host->setReplaySpeed(replayPanel->isPlaying() ? replayPanel->getSpeed() : 0);
    if (hasExecutor()) setDecoratedShoutVisible(replayPanel->isShoutSwitchOn());
    // The defense exit is tested first and gives arrival 2 whatever the sub-mode. A plain return
    // gives 3 for sub-mode 4, 0 with the chat ID cleared for sub-mode 7, and 1 otherwise.
    const int exit = replayPanel->getExitChoice();
    if (exit == BtlClient::UIReplay::kExitReturn || exit == BtlClient::UIReplay::kExitDefense) {
        if (exit == BtlClient::UIReplay::kExitDefense) {
            CastleTownMain::msEntryUISituation = kArrivalDefense;
        } else if (subMode() == kSubModeLastBattle) {
            CastleTownMain::msEntryUISituation = kArrivalLastBattle;
        } else if (subMode() == kSubModeVideoShare) {
            CastleTownMain::msEntryUISituation = kArrivalNone;
            CastleTownMain::msEntryChatID = 0;
        } else {
            CastleTownMain::msEntryUISituation = kArrivalReport;
        }
        replaceSceneToExit();
        // Stops the later updates at the first line, so the exit choice still set on the panel
        // does not replace the scene a second time.
        running = false;
        return;
    }
    if (replayPanel->isPressedVideoShare()) {
        // Cleared before the conditions are tested, so a press made while nothing is recorded is
        // dropped and not acted on later.
        replayPanel->clearPressedVideoShare();
        CslTown::VideoShareCtrl* video = CslTown::VideoShareCtrl::getInstance();
        if (isReplay() && gBattleClientInfo.videoRecording && video) {
            video->setUserName(CslTown::GetCurrentUserName().c_str());
            video->stopRecording();
            video->showShareUI();
        }
    }
    if (replayPanel->getDispMode() == BtlClient::UIReplay::kDispPlaying) {
        // Both taps are consumed before they are combined: a field tap and a tap on the locked bar
        // in the same frame toggle the panel once, and neither is left over for the next frame.
        const bool fieldTapped = takeFieldTapped();
        BattleUnitSelectLayer* bar = getUnitSelectLayer();
        const bool barTapped = bar != nullptr && bar->isTappedWhileLocked();
        if (barTapped) bar->clearTappedWhileLocked();
        if (fieldTapped || barTapped) replayPanel->requestPanelToggle();
    }
}

void BattleSceneReplay::updateVideoShare(float) {
    BattleResultLayer* result = getResultLayer();
    if (result && gBattleClientInfo.videoRecording) {
        // Request 1 ends the recording; request 2 brings up the end view that
        // dispReplayWidgetToFinish kept off during the recording.
        const int request = result->takeVideoShareRequest();
        CslTown::VideoShareCtrl* video = CslTown::VideoShareCtrl::getInstance();
        if (request == 1 && video) {
            video->stopRecording();
        } else if (request == 2 && replayPanel) {
            replayPanel->setDispMode(BtlClient::UIReplay::kDispEnd);
            replayPanel->procPanelFinish();
        }
    }
    CslTown::VideoShareCtrl* video = CslTown::VideoShareCtrl::getInstance();
    if (!video || uploadHistorySent || !video->isUploadStarted()) return;
    // The notice goes through the result layer's queue; it waits for the layer.
    CslTown::ActCmdMgr* queue = result ? result->createActCmdMgr() : nullptr;
    if (!queue) return;
    // Set after the queue was obtained: with no result layer or queue yet, the method returns
    // above and tries again on the next update. Once set, the notice is not queued again.
    uploadHistorySent = true;
    CslTown::ActCmdNewsSetUploadHistory cmd;
    cmd.setCallback(this, actcmd_selector(BattleSceneReplay::setUploadHistoryCallback));
    queue->add(cmd);
    queue->sendImmediately();
    WaitingMark::waitOn();
}

void BattleSceneReplay::setUploadHistoryCallback(const Json::Value&) {
    // The waiting mark goes before the error test, so it is also removed when the request failed.
    WaitingMark::waitOff();
    if (CslTown::ActCmdMgr::msLastErr != 0)
        ErrorDialog::createForCurScene("DLT_ERR_CONNECT", CslTown::ActCmdMgr::msLastErr, nullptr, nullptr);
}

void BattleSceneReplay::replaceSceneToExit() {
    CslTown::VideoShareCtrl* video = CslTown::VideoShareCtrl::getInstance();
    // The recording is stopped before purge, and the base class changes the scene last.
    if (isReplay() && gBattleClientInfo.videoRecording && video) video->stopRecording();
    CslTown::VideoShareCtrl::purge();
    BattleSceneStandAlone::replaceSceneToExit();
}
