#pragma once
// The lantern a player sets on a dark field: it only marks a lit point for
// the clients and goes out after the field's lantern time.

#include "Battle/Simulation/DamageFloorParam.h"

namespace BtlServer {

class DamageFloorLantern : public DamageFloorParam {
public:
    static constexpr int kType = 8;
    static constexpr int kDefaultLifeFrames = 30;

    void update() override;
    void sendOut();

    int32_t frameCount = 0;
    // -1 until the first update reads it from the field's record.
    int32_t lifeFrames = -1;
};

}  // namespace BtlServer
