// Arbitrary server command lines into a stepping client executor: each line
// is read as a received command's JSON text, pushed, and the executor steps
// (the first byte picks the battle mode and whether steps are single) over
// a headless field node, so the field commands make their draw nodes. It
// must never crash, never run a number twice and keep its streams bounded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/PlayerInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace {

void quiet(const char*) {}

const Battle::BattleMode kModes[] = {Battle::BattleMode::Versus, Battle::BattleMode::Replay,
                                     Battle::BattleMode::GroupChatTournament, Battle::BattleMode::Offline};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    engine::setLogSink(quiet);
    CLDB::ClearAllUser();
    CslTown::SetCurrentUserID(101);
    gBattleClientInfo.clear(101);
    gBattleClientInfo.setMode(kModes[data[0] % 4], Battle::SubMode::Tournament4);
    const bool singleStep = (data[0] & 4) != 0;

    engine::AutoreleasePool pool;
    engine::Node* field = engine::Node::create();
    field->retain();
    BtlClient::DrawNodeManager* registry = BtlClient::DrawNodeManager::sharedManager();
    registry->clear();
    BtlClient::FieldCoordInfo coords;
    coords.set(Battle::FieldInfo());
    registry->setFieldCoordInfo(coords);
    registry->setDrawNodeParent(field);

    auto executor = std::make_unique<BtlClient::Facilitator>();
    executor->init(3, 30);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    int lastRunNumber = 0;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        executor->pushServerCmd(BattleServerCmd::CmdBase::recvCmd(text.substr(at, end - at)));
        executor->update(field, singleStep);
        // The field's nodes step as the scheduler would step them.
        const std::vector<engine::Node*> nodes(field->getChildren().begin(), field->getChildren().end());
        for (engine::Node* child : nodes) {
            child->retain();
            child->update(1.f / 30.f);
        }
        for (engine::Node* child : nodes) child->release();
        pool.clear();
        // Numbers only move forward once running.
        if (executor->nextCmdNumber > 0) {
            if (executor->nextCmdNumber < lastRunNumber) __builtin_trap();
            lastRunNumber = executor->nextCmdNumber;
        }
        for (unsigned index : {0u, 1u, 4u, 5u, 9u, 99u}) {
            const std::vector<uint8_t>* stream = executor->getStreamPtr(index);
            if (stream && stream->size() > BtlClient::Facilitator::kMaxStreamBytes) __builtin_trap();
        }
        at = end + 1;
    }
    // Whatever is left steps out or waits; nothing throws.
    for (int i = 0; i < 8; ++i) executor->update(field, singleStep);
    BtlClient::DisplayLayerTask task;
    while (executor->popDisplayTask(task)) {
    }
    field->removeAllChildren();
    field->release();
    registry->setDrawNodeParent(nullptr);
    registry->clear();
    pool.clear();
    executor.reset();
    CLDB::ClearAllUser();
    // A tick lets the scheduler forget the nodes gone; without one its list
    // kept every draw node of every input.
    engine::Director::getInstance()->getScheduler()->update(0.f);
    engine::setLogSink(nullptr);
    return 0;
}
