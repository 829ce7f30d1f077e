#include "Battle/Scene/BattleSceneBase.h"

#include <algorithm>

#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Protocol/ReplayData.h"
#include "engine/base/Log.h"

namespace {
// An accepted tournament entry answered with this code was a re-entry.
constexpr int kReEntryCode = 1;
}  // namespace

BattleSceneBase* BattleSceneBase::create(unsigned userID, Battle::BattleMode mode) {
    auto* scene = new BattleSceneBase();
    scene->setUserID(userID);
    scene->setBattleMode(mode);
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

BattleSceneBase::BattleSceneBase() : executor(std::make_unique<BtlClient::Facilitator>()) {}

BattleSceneBase::~BattleSceneBase() {
    // The host must never hand a command to a scene that has gone.
    clearClientSceneFromServerInstance();
}

bool BattleSceneBase::init() {
    if (!engine::Layer::init()) return false;
    // The engine steps the scene, and with it the executor, every frame it is shown.
    scheduleUpdate();
    return true;
}

// --- The battle host

void BattleSceneBase::setClientSceneToServerInstance() {
    if (BattleServerInstance* host = BattleServerInstance::getInstanceQQ()) host->setClientScene(this);
}

void BattleSceneBase::clearClientSceneFromServerInstance() {
    BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    // Another scene may have registered since; leave its registration alone.
    if (host != nullptr && host->getClientScene() == this) host->setClientScene(nullptr);
}

bool BattleSceneBase::isRegisteredToServerInstance() const {
    const BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    return host != nullptr && host->getClientScene() == this;
}

// --- Requests

void BattleSceneBase::sendReqCmdNop() {
    BattleClientReqCmd::ReqCmdSystem req;
    req.userID = userID;
    req.cmdIdx = kSystemKeepAlive;
    req.prm0 = 0;
    req.sendCmd();
}

void BattleSceneBase::sendReqCmdDebug(uint32_t code, int32_t p0, int32_t p1, int32_t p2) {
    BattleClientReqCmd::ReqCmdDebug req;
    req.userID = userID;
    req.cmdIdx = code;
    req.p0 = p0;
    req.p1 = p1;
    req.p2 = p2;
    req.sendCmd();
}

// --- Command intake

void BattleSceneBase::pushServerCmd(std::unique_ptr<BattleServerCmd::CmdBase> cmd) {
    if (!cmd) return;
    if (cmd->isEffectiveCmdNumberAndExecFrame()) {
        const int number = cmd->getCmdNumber();
        maxPushedCmdNumber = std::max(maxPushedCmdNumber, number);
        executor->pushServerCmd(std::move(cmd));
        return;
    }
    if (cmd->classCmdNoOperation() != nullptr) {
        silenceCount = 0;
    } else if (const auto* fop = cmd->classCmdForcedOperation()) {
        if (fop->isDisconnectFor(userID)) disconnected = true;
    } else if (const auto* answer = cmd->classCmdAcceptJoin()) {
        if (answer->getUserID() == userID) takeAcceptJoin(answer->getAccept(), answer->getErrorCode());
    }
    // Unnumbered commands end here.
}

void BattleSceneBase::takeAcceptJoin(bool accepted, int errorCode) {
    if (accepted) {
        ++entryStep;
        if (errorCode == kReEntryCode && Battle::IsModeGroupChatTournament(battleMode)) reEntryAccepted = true;
        return;
    }
    joinErrorCode = errorCode;
    errorDialogTextID = BattleServerCmd::CmdAcceptJoin::getRejectTextID(errorCode);
    engine::log("BattleSceneBase : join refused, errCode=%d (%s)", errorCode, errorDialogTextID.c_str());
    leftBattle = true;
    disconnect();
}

int BattleSceneBase::getPushedServerCmdCount() const { return executor->getPendingCmdCount(); }

const BattleServerCmd::CmdBase* BattleSceneBase::peekPushedServerCmd() const { return executor->peekPendingCmd(); }

std::unique_ptr<BattleServerCmd::CmdBase> BattleSceneBase::popPushedServerCmd() { return executor->popPendingCmd(); }

void BattleSceneBase::update(float) {
    ++silenceCount;
    executor->update(BattleFieldLayer::mpInstance, false);
    takeDisplayTask();
}

bool BattleSceneBase::takeDisplayTask() {
    BtlClient::DisplayLayerTask task;
    if (!executor->popDisplayTask(task)) return false;
    ++takenDisplayTasks;
    // The field is ready: the executor now knows its width for mirroring cells.
    if (task.task == BtlClient::DisplayLayerTask::ReadyField)
        executor->init(kExecutorStartDelay, executor->fieldInfo.getFieldWidth());
    return true;
}

void BattleSceneBase::flashSummonKorArea(const IRange&, bool) { ++flashedSummonKorAreas; }

// --- Leaving the battle

bool BattleSceneBase::isModeKeepingLocalReplay(Battle::BattleMode mode) {
    return Battle::IsOffline(mode) &&
           (Battle::IsModeSiege(mode) || Battle::IsModeSubdue(mode) || Battle::IsModeStruggle(mode));
}

void BattleSceneBase::disconnect() {
    clearClientSceneFromServerInstance();
    BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    if (host == nullptr) return;
    // Ending the channel lets the local server go, and its recording with it.
    if (isModeKeepingLocalReplay(battleMode)) {
        if (BattleServerLayer* server = host->getBattleServerLayer()) keepReplayBinData(server->getReplayData());
    }
    host->endOnlineBattle();
}

void BattleSceneBase::keepReplayBinData(Battle::ReplayData& recording) {
    const uint32_t sourceSize = recording.getSourceSaveDataSize();
    recording.compressAppendedData();
    const uint32_t saveSize = recording.getSaveDataSize();
    engine::log("BattleSceneBase::disconnect : iSourceReplayDataSize=%u miReplayBinDataSize=%u", sourceSize,
                saveSize);
    replayBinData.assign(saveSize, 0);
    if (!recording.getSaveData(replayBinData.data(), replayBinData.size())) {
        std::vector<uint8_t>().swap(replayBinData);
    }
    recording.clearData();
}

std::vector<uint8_t> BattleSceneBase::takeReplayBinData() {
    std::vector<uint8_t> bytes;
    bytes.swap(replayBinData);
    return bytes;
}
