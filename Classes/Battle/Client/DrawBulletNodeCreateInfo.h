#pragma once
// What the executor tells the registry about a shot so that a bullet can be
// drawn for it: who shoots at what, the bullet's type and level, its flight
// time, where the target cell lies, its scale and per-type parameters.

#include <cstdint>

#include "Battle/Simulation/GridVector.h"

namespace BtlClient {

struct DrawBulletNodeCreateInfo {
    uint32_t shooterID = 0;
    // 0 for a shot at a cell.
    uint32_t targetID = 0;
    int32_t teamIndex = 0;
    int32_t bulletType = 0;
    // For the castle cannon the cannon level.
    int32_t bulletLevel = 0;
    float flightSec = 0.f;
    FXYH targetPos;
    float scale = 1.f;
    int32_t params[4] = {0, 0, 0, 0};
};

}  // namespace BtlClient
