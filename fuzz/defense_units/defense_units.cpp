// Feeds arbitrary text as a target's defence placement to its reader and to
// the node drawn from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "BattleEntry/AuiLobbyRecords.h"
#include "CastleTown/DeployUnit.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int leader = 0;
    std::vector<DeployUnit::Placement> placements;
    DeployUnit::parseDefenseUnits(text, leader, placements);
    if (static_cast<int>(placements.size()) > DeployUnit::kMaxUnits) __builtin_trap();
    CslTown::AuiGhostInfo ghost;
    ghost.mDefenseUnits = text;
    // The reset at the end gives every later input a clean start; one at
    // every start as well only doubled the cost.
    static bool first = true;
    if (first) engine::resetAllState();
    first = false;
    {
        // The node is auto-released: each input drains its own pool.
        engine::AutoreleasePool pool;
        if (engine::Node* node = DeployUnit::createEnemyDefenseNode(6, ghost)) {
            node->retain();
            node->release();
        }
    }
    engine::resetAllState();
    return 0;
}
