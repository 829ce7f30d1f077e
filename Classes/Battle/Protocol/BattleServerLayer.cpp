/*
 * Runs the battle in the client's own process. init hooks callback_ClientCmd onto the command
 * channel, so client requests flow from there into the room, and each host frame steps the room
 * against the world once or twice. Room events can refer to the world, so both places that delete
 * the world empty the room's events first.
 */
#include "Battle/Protocol/BattleServerLayer.h"

#include <sys/time.h>

#include <memory>

#include "Battle/Protocol/BattleCommandLayer.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/FieldInfo.h"
#include "CastleTown/MasterData/MasterData.h"

BattleServerLayer* BattleServerLayer::createWithBattleCommandLayer(BattleServerInstance* host,
                                                                   BattleCommandLayer* commandLayer) {
    auto* layer = new BattleServerLayer(host);
    if (!layer->init(commandLayer)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BattleServerLayer::BattleServerLayer() : BattleServerLayer(nullptr) {}

BattleServerLayer::BattleServerLayer(BattleServerInstance* serverHost) : host(serverHost), facilitator(serverHost) {}

BattleServerLayer::~BattleServerLayer() {
    // The channel may outlive this server, so its callback is unhooked first; a later request
    // would otherwise call into a deleted object.
    if (commandLayer) {
        commandLayer->setCommandCallback(Battle::COMMAND_CLIENTCMD, nullptr, nullptr);
        commandLayer->release();
        commandLayer = nullptr;
    }
    // The room's queued events may point into the world: drop them first.
    facilitator.releaseAllEvent();
    delete battleData;
    battleData = nullptr;
}

// battleData must be null on entry, because the pointer is overwritten without a delete; both
// callers check this.
void BattleServerLayer::makeWorld() {
    battleData = new BattleData();
    battleData->setServerInstance(host);
    battleData->setFacilitator(&facilitator);
}

bool BattleServerLayer::init(BattleCommandLayer* layer) {
    if (!engine::Layer::init()) return false;
    // A null layer keeps the channel already held, and passing the same one again neither retains
    // nor registers twice.
    if (layer && layer != commandLayer) {
        if (commandLayer) {
            commandLayer->setCommandCallback(Battle::COMMAND_CLIENTCMD, nullptr, nullptr);
            commandLayer->release();
        }
        commandLayer = layer;
        commandLayer->retain();
        commandLayer->setCommandCallback(Battle::COMMAND_CLIENTCMD, this,
                                         battlecommand_selector(BattleServerLayer::callback_ClientCmd));
    }
    if (!battleData) makeWorld();
    battleData->testInitFieldInfo(DataBase::MasterData::sharedMasterData());
    battleData->clearObjectArray();
    clearCmdNumber();
    setCurrentFrame(0);
    facilitator.setActive(true);
    return true;
}

void BattleServerLayer::update(float dt) { updateBattle(dt); }

int BattleServerLayer::updateBattle_old(float dt) {
    // Seconds by which the steps lag behind real time. After a stall of 1 s the cap gives 0.1:
    // this call takes two steps and leaves 0.067, the next on-time call takes two and leaves
    // 0.033, then single steps resume. The rest of the stall is dropped.
    timeAccumulator = timeAccumulator + dt - kStepSeconds;
    if (timeAccumulator < -kStepSeconds) {
        timeAccumulator = -kStepSeconds;
    } else if (timeAccumulator > kMaxAccumulator) {
        timeAccumulator = kMaxAccumulator;
    }
    int steps = 1;
    if (timeAccumulator > kCatchUpThreshold) {
        timeAccumulator -= kStepSeconds;
        steps = 2;
    }
    for (int i = 0; i < steps; ++i) {
        if (!battleData) break;
        facilitator.update(dt, *battleData);
        ++stepCount;
    }
    // Done after the loop because the room holds a reference to the world while it updates;
    // replacing the world mid-step would leave that reference dangling.
    if (continuanceReset) {
        continuanceReset = false;
        clearToContinuanceBattle();
    }
    return steps;
}

void BattleServerLayer::callback_ClientCmd(BattleCommand* message) {
    if (!message) return;
    // Bound to the user the channel delivered it for, never to the ID it names itself.
    facilitator.pushClientReqCmdFromChannel(*message);
}

void BattleServerLayer::clearToContinuanceBattle() {
    if (!battleData) {
        makeWorld();
        return;
    }
    const Battle::FieldInfo field = battleData->getFieldInfo();
    BattleServerInstance* keptHost = battleData->getServerInstance();
    const int frame = battleData->getCurrentFrame();
    facilitator.releaseAllEvent();
    delete battleData;
    battleData = new BattleData();
    battleData->setServerInstance(keptHost);
    battleData->setFacilitator(&facilitator);
    battleData->initFieldInfo(field);
    battleData->clearObjectArray();
    // Only tmC is carried over; the other counters keep the new world's values.
    Battle::FrameParam counters = battleData->getFrameParam();
    counters.tmC = frame;
    battleData->setFrameParam(counters);
}

void BattleServerLayer::reset() {
    nextCmdNumber = 1;
    currentFrame = 0;
}

void BattleServerLayer::appendJsonProtocolToRec(const Json::Value& json) {
    if (replayData.isRecEnabled()) replayData.appendJsonProtocolToRec(json);
}

uint32_t BattleServerLayer::timeGetTimer__() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // Computed in 64 bits and then cut to 32, so the value wraps about every 49.7 days; unsigned
    // subtraction still gives the right interval across one wrap.
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_usec) / 1000u);
}
