/*
 * Drives a small state machine from update, one step per call, that carries a failed battle back
 * to the castle town. kStepChoose goes either through sending and awaiting a report or straight to
 * the dialog, and leaveToTown ends the run. The report and the dialog meet in two members:
 * reportInFlight holds the wait step until callbackPhpReport clears it, and dialogTextID carries
 * the text that the answer picked. A missing request manager or a dialog that cannot be made
 * shortens the path rather than stopping it.
 */
#include "Battle/Scene/BattleSceneError.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "CastleTown/ActCmdBattleScene.h"
#include "CastleTown/ActCmdMgr.h"
#include "BattleEntry/AuiActCmdCtrl.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/ErrorDialog.h"
#include "SceneUtil.h"
#include "Util/JsonValue.h"
#include "Util/TextManager.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace {

enum Step {
    kStepChoose = 0,
    kStepSendReport = 1,
    kStepWaitReport = 2,
    kStepDialog = 3,
    kStepWaitDialog = 4,
    kStepLeave = 5,
    kStepLeft = 6,
};

int masterValue(const char* key) { return DataBase::MasterData::valueOf(key); }

// The answer's "err" as an int: only an integral number counts.
bool integralCode(const Json::Value& err, int& code) {
    if (err.isInt()) {
        code = err.asInt();
        return true;
    }
    if (!err.isDouble()) return false;
    const double value = err.asDouble();
    // An infinite value equals its own floor, so it needs the isfinite test. 7.0 passes and
    // becomes 7; 7.5 is refused.
    if (!std::isfinite(value) || std::floor(value) != value) return false;
    // Checked before the cast, because converting a double outside the int range is undefined
    // behaviour.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    code = static_cast<int>(value);
    return true;
}

}  // namespace

engine::Scene* BattleSceneError::scene(bool report) {
    return BattleSceneBase::sceneWithLayer(create(report), "BattleSceneError");
}

BattleSceneError* BattleSceneError::create(bool report) {
    auto* layer = new BattleSceneError();
    if (!layer->init(report)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool BattleSceneError::init(bool report) {
    if (!engine::Layer::init()) return false;
    reportWanted = report;
    startDelay = kStartDelay;
    step = kStepChoose;
    dialogTextID = kDefaultTextID;
    if (engine::Sprite* panel = CreateBackGroundPanel(CREATE_BG_PANEL_WINDOW)) addChild(panel, 0);
    scheduleUpdate();
    engine::log("BattleSceneError: the battle channel failed (report %d)", report ? 1 : 0);
    return true;
}

CslTown::ActCmdMgr* BattleSceneError::createActCmdMgr() {
    if (requestManager == nullptr) {
        requestManager = CslTown::ActCmdMgr::create();
        if (requestManager) addChild(requestManager);
    }
    return requestManager;
}

void BattleSceneError::update(float) {
    // With kStartDelay at 10, the first ten calls only count down and the eleventh runs
    // kStepChoose.
    if (startDelay >= 1) {
        --startDelay;
        return;
    }
    switch (step) {
    case kStepChoose: step = reportWanted ? kStepSendReport : kStepDialog; break;
    case kStepSendReport:
        sendPhpReport();
        step = kStepWaitReport;
        reportFrames = 0;
        break;
    case kStepWaitReport:
        if (reportInFlight) ++reportFrames;
        // When sendPhpReport returned early, reportInFlight is still false and the wait ends on
        // its first pass. Otherwise the count must exceed kReportFrames, so an answer that never
        // comes cannot hold the scene.
        if (!reportInFlight || reportFrames > kReportFrames) step = kStepDialog;
        break;
    case kStepDialog:
        if (dialogTextID.empty()) break;
        step = ErrorDialog::create(dialogTextID.c_str(), this, nullptr, nullptr) ? kStepWaitDialog : kStepLeave;
        break;
    case kStepWaitDialog:
        // The dialog got null for its callback arguments, so its answer is polled from this
        // static.
        if (ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE) step = kStepLeave;
        break;
    case kStepLeave: leaveToTown(); break;
    default: break;
    }
}

void BattleSceneError::leaveToTown() {
    // Set first: kStepLeft has no case of its own in update, so the scene change is asked for
    // once.
    step = kStepLeft;
    if (engine::Scene* town = CastleTownEntry::scene(false)) BattleSceneBase::replaceSceneThroughTransition(town);
    CastleTownMain::msbReplaceFromBattle = true;
    if (CslTown::AuiActCmdCtrl* entry = Singleton<CslTown::AuiActCmdCtrl>::mpInstance)
        entry->setLeaderUnitID(gBattleClientInfo.leaderUnitID);
}

void BattleSceneError::sendPhpReport() {
    if (masterValue(kMasterValueSendReport) == 0) return;
    CslTown::ActCmdMgr* queue = createActCmdMgr();
    if (queue == nullptr) return;
    const BattleClientInfo& info = gBattleClientInfo;
    CslTown::ActCmdBattleReport cmd;
    cmd.battleID = info.battleID;
    cmd.roomID = info.roomID;
    cmd.mode = Battle::GetWebBattleModeValue(info.battleMode, info.subMode, info.memberCountA);
    cmd.audience = info.audience;
    cmd.setCallback(this, actcmd_selector(BattleSceneError::callbackPhpReport));
    // A zero from add leaves reportInFlight false, so the wait step does not wait for an answer.
    if (queue->add(cmd) == 0) return;
    queue->sendImmediately();
    reportInFlight = true;
}

void BattleSceneError::callbackPhpReport(const Json::Value& answer) {
    reportInFlight = false;
    const Json::Value& err = Util::JsonValue::member(answer, "err");
    if (err.isNull()) return;
    int code = 0;
    // A code that is not a whole number names no text: the default stays.
    if (!integralCode(err, code)) return;
    errorCode = code;
    char formed[65];
    // Pads to two digits: 7 ends in _07, 123 in _123. The longest int, sign included, still fits
    // the 65 bytes.
    std::snprintf(formed, sizeof(formed), "DLT_BTLERR_DISCONNECTED_%02d", code);
    Util::TextManager* texts = Util::TextManager::getInstance();
    const bool usable = texts && texts->isExist(formed) && std::strlen(texts->getText(formed)) >= kMinTextBytes;
    dialogTextID = usable ? formed : kFallbackTextID;
}
