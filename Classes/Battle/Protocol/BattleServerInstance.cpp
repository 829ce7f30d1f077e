/*
 * Hosts the client's side of a battle: it owns or borrows the layers that carry commands and turns
 * what arrives into command objects for the battle scene. Live messages enter through
 * callbackClient_ReceiveBattleCommand and replayed ones through replayFrameStep, and both end in
 * processCommand, which records, informs the observer and pushes to the scene. A battle runs
 * either through a command layer, with a local server layer beside it when offline, or from a
 * ReplayData. endOnlineBattle tears down both kinds, so starting a replay goes through it first.
 * frameProcess drives whichever of these is present once per update.
 */
#include "Battle/Protocol/BattleServerInstance.h"

#include <algorithm>

#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleCommandLayer.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Protocol/ReplayData.h"
#include "Battle/Scene/BattleClientSceneInterface.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Util/JsonValue.h"
#include "Util/net/JsonRPC.h"
#include "engine/base/ResetRegistry.h"

namespace {
// Not an owning pointer: the host's destructor clears it, and so does the state reset registered
// in setInstance.
BattleServerInstance* currentInstance = nullptr;

// Recorded texts end in a line feed, as the local server's record does.
std::string recordedText(const std::string& param) {
    // "abc" becomes "abc\n", "abc\n" stays as it is, and an empty text becomes a lone line feed.
    if (!param.empty() && param.back() == '\n') return param;
    return param + "\n";
}
}  // namespace

// --- Recorder

BattleServerInstance::RecordReplay::RecordReplay() = default;
BattleServerInstance::RecordReplay::~RecordReplay() = default;

// Arms the recorder without starting it. Having data is what makes processCommand look for the
// join and close-join commands; nothing is appended until setStartToRecord.
void BattleServerInstance::RecordReplay::ready() {
    clear();
    data = std::make_unique<Battle::ReplayData>();
}

void BattleServerInstance::RecordReplay::clear() {
    data.reset();
    joinText.clear();
    recording = false;
}

bool BattleServerInstance::RecordReplay::isEffective() const { return data != nullptr && data->isEffective(); }

// The order fixes the head of the recording: the join text if one was kept, then the text that
// started it. Does nothing unless ready() was called before.
void BattleServerInstance::RecordReplay::setStartToRecord(const std::string& text) {
    if (!data) return;
    data->setRecEnabled(true);
    // Without a user list first the recording could not be played.
    if (!joinText.empty()) data->appendTextProtocolToRec(joinText);
    data->appendTextProtocolToRec(text);
    recording = true;
}

void BattleServerInstance::RecordReplay::pushParamStr(const std::string& text) {
    if (isRecording()) data->appendTextProtocolToRec(text);
}

// --- Host

BattleServerInstance::BattleServerInstance() : serverUsers(std::make_unique<DataBase::AllUsers>()) {
    // Points at the host's own table until setAllUsers puts another in its place; that other table
    // is not owned here.
    allUsers = serverUsers.get();
    // A host made where an old one was must not answer with the old one's records.
    DataBase::UnitInfo::moveBindingEpoch();
}

// The epoch moves with the table, so that bindings made against the former users are not taken for
// current ones.
void BattleServerInstance::setAllUsers(DataBase::AllUsers* users) {
    allUsers = users;
    DataBase::UnitInfo::moveBindingEpoch();
}

// The battle ends first, while the members it uses are still alive; only then are the remaining
// children and the replay state dropped.
BattleServerInstance::~BattleServerInstance() {
    endOnlineBattle();
    removeAllChildren();
    pendingReplayCmd.reset();
    replayCommand.reset();
    recordReplay.clear();
    // A newer host may already have taken the place, and its pointer must survive the end of this
    // one.
    if (currentInstance == this) currentInstance = nullptr;
    DataBase::UnitInfo::moveBindingEpoch();
}

// The host is returned autoreleased: a caller that wants to keep it must retain it or give it a
// parent, as attachToScene does.
BattleServerInstance* BattleServerInstance::create() {
    auto* host = new BattleServerInstance();
    if (!host->init()) {
        delete host;
        return nullptr;
    }
    host->autorelease();
    return host;
}

bool BattleServerInstance::init() {
    if (!engine::Layer::init()) return false;
    // The host initialised last becomes the current one.
    setInstance(this);
    return true;
}

BattleServerInstance* BattleServerInstance::getInstanceQQ() { return currentInstance; }

void BattleServerInstance::setInstance(BattleServerInstance* host) {
    // The static initialiser runs once, so the reset is registered a single time however many
    // hosts are made.
    static const bool registered = [] {
        engine::registerStateReset("BattleServerInstance", [] { currentInstance = nullptr; });
        return true;
    }();
    (void)registered;
    currentInstance = host;
}

void BattleServerInstance::sendServerCmd(const Json::Value& json) {
    // The observer sees the command even when no channel is set and nothing is sent.
    if (sentServerCmdObserver) sentServerCmdObserver(json);
    if (commandChannel) commandChannel(Battle::COMMAND_SERVERCMD, json, Util::JsonValue::getUInt(json, "userID"));
}

void BattleServerInstance::sendServerCmd(const Json::Value& json, std::string_view text) {
    // The fallback returns at once, because the plain overload calls the observer itself and going
    // on would report the command twice.
    if (!commandTextChannel) {
        sendServerCmd(json);
        return;
    }
    if (sentServerCmdObserver) sentServerCmdObserver(json);
    commandTextChannel(Battle::COMMAND_SERVERCMD, json, text, Util::JsonValue::getUInt(json, "userID"));
}

void BattleServerInstance::sendClientCmd(const Json::Value& json, unsigned userID) {
    if (commandChannel) commandChannel(Battle::COMMAND_CLIENTCMD, json, userID);
}

// --- Battle set-up and end

void BattleServerInstance::preBattleInitForOnline(const char* host, int port, int battleID, int roomID,
                                                  unsigned userID) {
    initBattleCommandLayerForClientOnline(host, port, battleID, roomID, userID);
}

// The command layer has to exist before the server layer, which is built on it. A second call
// changes nothing, since both layers are made only when absent.
void BattleServerInstance::preBattleInitForOffline(unsigned userID) {
    initBattleCommandLayerForClientOffline(userID);
    if (commandLayer == nullptr || serverLayer != nullptr) return;
    BattleServerLayer* server = BattleServerLayer::createWithBattleCommandLayer(this, commandLayer);
    if (server == nullptr) return;
    // This reference belongs to the host, apart from the one addChild takes, and is given back in
    // releaseServerLayer.
    server->retain();
    serverLayer = server;
    ownsServerLayer = true;
    addChild(server);
}

void BattleServerInstance::initBattleCommandLayerForClientOnline(const char* host, int port, int battleID, int roomID,
                                                                 unsigned userID) {
    if (commandLayer != nullptr) return;
    // A null host name selects the offline layer; initBattleCommandLayerForClientOffline relies on
    // this.
    BattleCommandLayer* layer = host != nullptr
                                    ? BattleCommandLayer::createForClientOnline(host, port, battleID, roomID, userID)
                                    : BattleCommandLayer::createForClientOffline(userID);
    if (layer == nullptr) return;
    commandLayer = layer;
    addChild(layer);
    layer->setCommandCallback(Battle::COMMAND_SERVERCMD, this,
                              battlecommand_selector(BattleServerInstance::callbackClient_ReceiveBattleCommand));
    BattleCommandLayer::connectHost(this);
}

void BattleServerInstance::initBattleCommandLayerForClientOffline(unsigned userID) {
    initBattleCommandLayerForClientOnline(nullptr, 0, 0, 0, userID);
}

// Unlike the offline set-up, the layer gets no parent here; the host's own reference keeps it
// alive and frameProcess updates it.
void BattleServerInstance::initBattleServerLayer(BattleCommandLayer* layer) {
    if (serverLayer != nullptr) return;
    BattleServerLayer* server = BattleServerLayer::createWithBattleCommandLayer(this, layer);
    if (server == nullptr) return;
    server->retain();
    serverLayer = server;
    ownsServerLayer = true;
}

// The layer passed in is borrowed: releaseServerLayer leaves the ownership flag false, so it is
// never released here. Setting the layer already held returns early and keeps its ownership as it
// was.
void BattleServerInstance::setBattleServerLayer(BattleServerLayer* server) {
    if (server == serverLayer) return;
    releaseServerLayer();
    serverLayer = server;
}

void BattleServerInstance::releaseServerLayer() {
    BattleServerLayer* server = serverLayer;
    const bool owned = ownsServerLayer;
    // The members are cleared before the layer is let go, so anything its removal calls finds no
    // server layer instead of a dying one.
    serverLayer = nullptr;
    ownsServerLayer = false;
    if (server == nullptr || !owned) return;
    if (server->getParent() != nullptr) server->removeFromParent();
    server->release();
}

// Can be called repeatedly and with no battle running. The recorder is left untouched, so the last
// battle's recording can still be fetched afterwards.
void BattleServerInstance::endOnlineBattle() {
    if (commandLayer != nullptr) {
        // The layer may outlive this call in an autorelease pool; it must
        // not call back into the host.
        commandLayer->setCommandCallback(Battle::COMMAND_SERVERCMD, nullptr, nullptr);
        BattleCommandLayer* layer = commandLayer;
        // The host holds no reference of its own to the command layer, so removing it from its
        // parent may destroy it. The member is cleared first and that removal is the layer's last
        // use.
        commandLayer = nullptr;
        commandChannel = nullptr;
        commandTextChannel = nullptr;
        Util::JsonRPC::clearRPC();
        Util::JsonRPC::end(layer);
        if (layer->getParent() != nullptr) layer->removeFromParent();
    }
    releaseServerLayer();
    replaySource = nullptr;
    pendingReplayCmd.reset();
}

// --- The local room

void BattleServerInstance::setPause(bool pause) {
    if (BtlServer::BattleServerFacilitator* room = getBattleServerFacilitatorPtr()) room->setPause(pause);
}

bool BattleServerInstance::isPaused() const {
    const BtlServer::BattleServerFacilitator* room = getBattleServerFacilitatorPtr();
    return room != nullptr && room->isPaused();
}

// With no local room there is nothing to wait for, so closing is allowed.
bool BattleServerInstance::isEnableClose() const {
    const BtlServer::BattleServerFacilitator* room = getBattleServerFacilitatorPtr();
    return room == nullptr || room->getState() == BtlServer::BattleServerFacilitator::kStateClosed;
}

BtlServer::BattleServerFacilitator* BattleServerInstance::getBattleServerFacilitatorPtr() const {
    return serverLayer != nullptr ? &serverLayer->getFacilitator() : nullptr;
}

BattleData* BattleServerInstance::getBattleDataPtr() const {
    return serverLayer != nullptr ? serverLayer->getBattleData() : nullptr;
}

// --- Receiving

void BattleServerInstance::callbackClient_ReceiveBattleCommand(BattleCommand* message) {
    if (message == nullptr) return;
    std::unique_ptr<BattleServerCmd::CmdBase> cmd = BattleServerCmd::CmdBase::recvCmd(*message);
    if (!cmd) return;
    processCommand(std::move(cmd), *message);
}

void BattleServerInstance::processCommand(std::unique_ptr<BattleServerCmd::CmdBase> cmd, const BattleCommand& message) {
    if (!cmd) return;
    // Without a scene the command is dropped before the recorder and the observer, so neither sees
    // a command the scene never got.
    if (clientScene == nullptr) return;
    if (recordReplay.getData() != nullptr) {
        const std::string text = recordedText(message.param);
        if (recordReplay.isRecording()) {
            recordReplay.pushParamStr(text);
        } else {
            // Before the start, only the join command's text is kept. The close-join command
            // starts the recording and setStartToRecord writes its text, so it is not pushed
            // again; later commands take the branch above.
            if (cmd->classCmdJoinClientBasicInfo() != nullptr) recordReplay.setJoinText(text);
            if (cmd->classCmdCloseJoin() != nullptr) recordReplay.setStartToRecord(text);
        }
    }
    // Must come before the push, which gives the command away.
    if (receivedServerCmdObserver) receivedServerCmdObserver(*cmd);
    clientScene->pushServerCmd(std::move(cmd));
}

// --- The recording of the last battle

unsigned BattleServerInstance::getRecordedReplayDataSize() const {
    if (!recordReplay.isRecording()) return 0;
    return recordReplay.getData()->getSaveDataSize();
}

bool BattleServerInstance::getRecordedReplayData(void* buffer, size_t size) const {
    if (!recordReplay.isRecording()) return false;
    return recordReplay.getData()->getSaveData(buffer, size);
}

// --- Replay playback

void BattleServerInstance::startReplayData(Battle::ReplayData* replay) {
    // Has to run before the assignment below, because it clears replaySource. The replay is not
    // owned and must outlive the playback.
    endOnlineBattle();
    replaySource = replay;
    replayPosition = 0;
    replayFrame = 0;
    pendingReplayCmd.reset();
    replaySpeed = 1;
}

void BattleServerInstance::readNextReplayEntry() {
    if (!replayCommand) replayCommand = std::make_unique<BattleCommand>();
    replayCommand->userID = 0;
    replayCommand->name = Battle::COMMAND_SERVERCMD;
    replayCommand->param = replaySource->getProtocolString(static_cast<size_t>(replayPosition));
    replayCommand->timeKey = static_cast<uint32_t>(replayPosition) + 100u;
    pendingReplayCmd = BattleServerCmd::CmdBase::recvCmd(*replayCommand);
    // The first entry sets the clock: with an execution frame of 500, playback starts at 500 -
    // kReplayLeadFrames, not at 0.
    if (replayPosition == 0 && pendingReplayCmd) replayFrame = pendingReplayCmd->getExecFrame() - kReplayLeadFrames;
    ++replayPosition;
}

// Plays one frame: hands over each pending command that is due, then advances the clock. At most
// one command is read ahead, and it stays pending until its frame comes. Returns false only when
// the playback has ended underneath it.
bool BattleServerInstance::replayFrameStep() {
    for (;;) {
        if (!replaySource) return false;  // a pushed command ended the playback
        if (!pendingReplayCmd && static_cast<size_t>(replayPosition) < replaySource->getProtocolCount()) {
            readNextReplayEntry();
        }
        // Reached at the end of the recording and after an entry that yielded no command; the
        // frame is still counted and the next step tries again.
        if (!pendingReplayCmd) break;
        if (const auto* fop = pendingReplayCmd->classCmdForcedOperation()) {
            // Leave only after the scene has run what came before.
            if (fop->getCmdIndex() == BattleServerCmd::CmdForcedOperation::kDisconnect && clientScene != nullptr &&
                clientScene->getPushedServerCmdCount() > 0) {
                break;
            }
        }
        // Acts as soon as the notice is pending, before it is due. The clock only jumps forward:
        // at frame 100, a target of 180 moves it to 180 and a target of 90 leaves it.
        if (const auto* notice = pendingReplayCmd->classCmdSystemNotice()) {
            if (notice->getEvent() == BattleServerCmd::CmdSystemNotice::DelayClientExecFrame) {
                replayFrame = std::max(replayFrame, notice->getParam0() - kFrameSyncLag);
            }
        }
        // Dropped without waiting for its frame or reaching the scene.
        if (pendingReplayCmd->classCmdNoOperation() != nullptr) {
            pendingReplayCmd.reset();
            continue;
        }
        // A command for frame 120 stays pending at 119 and runs in the next step, together with
        // those after it that are due by 120.
        if (replayFrame < pendingReplayCmd->getExecFrame()) break;
        // The move empties pendingReplayCmd, so the loop reads the next entry. replayCommand is
        // not reset by endOnlineBattle, so the message stays valid even if this command ends the
        // playback.
        processCommand(std::move(pendingReplayCmd), *replayCommand);
    }
    ++replayFrame;
    return true;
}

void BattleServerInstance::updateReplay() {
    // A speed of 3 plays three recorded frames per update. The source is tested before each step
    // because a command may have cleared it.
    for (int step = 0; step < replaySpeed && replaySource != nullptr; ++step) {
        if (!replayFrameStep()) break;
    }
}

// --- Per frame

void BattleServerInstance::attachToScene(engine::Node* scene) {
    if (scene == nullptr) return;
    if (getParent() != scene) {
        // Holds the host across the change of parent, since the old parent's reference may be the
        // last one.
        retain();
        // Keep the channel's own schedule: only the parent changes.
        if (getParent() != nullptr) removeFromParentAndCleanup(false);
        scene->addChild(this);
        release();
    }
    scheduleUpdate();
}

void BattleServerInstance::update(float dt) { frameProcess(dt); }

void BattleServerInstance::frameProcess(float dt) {
    // Each member is tested just before its use, because a command handled in an earlier step may
    // have ended the battle.
    if (commandLayer != nullptr) commandLayer->frameProcess(dt);
    if (serverLayer != nullptr) serverLayer->update(dt);
    if (replaySource != nullptr) updateReplay();
}
