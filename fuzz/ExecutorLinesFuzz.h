#pragma once
// The executor line targets: arbitrary server command lines into a stepping
// client executor. Each line is read as a received command's JSON text,
// pushed, and the executor steps (the first byte picks the battle mode and
// whether steps are single) over a headless field node, so the field
// commands make their draw nodes. It must never crash, never run a number
// twice and keep its streams bounded.
//
// The targets split by command family (executor_lines the session, order,
// stream and tournament lines, executor_field the buildings', executor_units
// the units'): libFuzzer weighs each input's features against all the rare
// ones it keeps, so one target over every family spent most of its time
// there. The master tables, sheets and singletons the executor loads on
// first use are loaded once before fuzzing, so their loading is no input's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/Rand.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace executorfuzz {

inline void quiet(const char*) {}

inline const Battle::BattleMode kModes[] = {Battle::BattleMode::Versus, Battle::BattleMode::Replay,
                                            Battle::BattleMode::GroupChatTournament, Battle::BattleMode::Offline};

inline int runLines(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    engine::setLogSink(quiet);
    // What the executor and its nodes draw at random is seeded alike for
    // every input: the same lines play the same, whatever ran before.
    Util::InitRand(1);
    Util::InitPresentationRand(1);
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
    // One line and one list of nodes, reused from line to line.
    std::string line;
    std::vector<engine::Node*> nodes;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        line.assign(text, at, end - at);
        executor->pushServerCmd(BattleServerCmd::CmdBase::recvCmd(line));
        executor->update(field, singleStep);
        // The field's nodes step as the scheduler would step them.
        nodes.assign(field->getChildren().begin(), field->getChildren().end());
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
    // The action list closes the holes the nodes gone left (it does so
    // itself only once they are half of it): the next input walks none of them.
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    if (actions->targetCount() == 0) actions->removeAllActions();
    engine::setLogSink(nullptr);
    return 0;
}

// One battle through the loads of first use: the session, both castles and
// a building, units summoned, and the end.
inline void loadOnce() {
    static const char kLines[] =
        "\0{\"cmd\":\"joinCBasic\",\"userID\":0,\"cn\":1,\"exf\":0,\"cnt\":2,\"users\":[{\"userID\":101,\"teamIdx\":1,"
        "\"name\":\"A\"},{\"userID\":202,\"teamIdx\":2,\"name\":\"B\"}]}\n"
        "{\"cmd\":\"closeJoin\",\"userID\":0,\"cn\":2,\"exf\":1}\n"
        "{\"cmd\":\"build\",\"userID\":0,\"chrID\":900,\"cn\":3,\"exf\":2,\"teamIdx\":1,\"idx\":0,\"maxHp\":1000,"
        "\"sub\":0,\"bx\":0,\"by\":21,\"bh\":0}\n"
        "{\"cmd\":\"build\",\"userID\":0,\"chrID\":901,\"cn\":4,\"exf\":2,\"teamIdx\":2,\"idx\":0,\"maxHp\":1000,"
        "\"sub\":0,\"bx\":29,\"by\":21,\"bh\":0}\n"
        "{\"cmd\":\"build\",\"userID\":0,\"chrID\":902,\"cn\":5,\"exf\":2,\"teamIdx\":0,\"idx\":1,\"maxHp\":300,"
        "\"sub\":0,\"bx\":10,\"by\":5,\"bh\":0}\n"
        "{\"cmd\":\"smnU\",\"userID\":101,\"chrID\":0,\"cn\":6,\"exf\":3,\"teamIdx\":1,\"id\":10000,\"x\":3,\"y\":4,"
        "\"h\":0}\n"
        "{\"cmd\":\"smnU\",\"userID\":101,\"chrID\":1001,\"cn\":7,\"exf\":3,\"teamIdx\":1,\"id\":50000,\"x\":0,\"y\":20,"
        "\"h\":4}\n"
        "{\"cmd\":\"finishBtl\",\"userID\":0,\"cn\":8,\"exf\":40,\"winTeamIdx\":1,\"remainSec\":0}";
    runLines(reinterpret_cast<const uint8_t*>(kLines), sizeof kLines - 1);
}

}  // namespace executorfuzz
