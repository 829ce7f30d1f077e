// Arbitrary server command lines into a stepping client executor: each line
// is read as a received command's JSON text, pushed, and the executor steps
// (the first byte picks the battle mode and whether steps are single). It
// must never crash, never run a number twice and keep its streams bounded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/PlayerInfo.h"
#include "engine/base/Log.h"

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

    auto executor = std::make_unique<BtlClient::Facilitator>();
    executor->init(3, 30);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    int lastRunNumber = 0;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        executor->pushServerCmd(BattleServerCmd::CmdBase::recvCmd(text.substr(at, end - at)));
        executor->update(nullptr, singleStep);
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
    for (int i = 0; i < 8; ++i) executor->update(nullptr, singleStep);
    BtlClient::DisplayLayerTask task;
    while (executor->popDisplayTask(task)) {
    }
    executor.reset();
    CLDB::ClearAllUser();
    engine::setLogSink(nullptr);
    return 0;
}
