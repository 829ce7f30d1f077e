#pragma once
// The sand worm of a field location: it rests, rises, may bite the units of
// either side above it and sinks again, for the whole battle, on a pattern
// drawn anew after each sinking. A bite hits once, in the frame it starts.

#include "Battle/Simulation/DamageFloorParam.h"

namespace BtlServer {

class DamageFloorParamSandworm : public DamageFloorParam {
public:
    static constexpr int kPower = 75000;
    static constexpr int kPatternCount = 4;
    static constexpr int kBiteFrames = 45;

    DamageFloorParamSandworm() { powAtk.source = powAtk.calculated = kPower; }

    // Its body and timings from the battle's field record, then its first pattern.
    void init() override;
    void setActChangePtn();
    void sendCmdDamageFloorEffect(int act);
    void damageToObject();
    void update() override;

    struct Act {
        int32_t frame = 0;
        int32_t act = 0;
    };
    Act pattern[kPatternCount];
    int32_t minWaitFrames = 300;
    int32_t maxWaitFrames = 900;
    int32_t biteWindowFrames = 900;
    int32_t biteTimer = 0;
    int32_t frameCounter = -1;
};

}  // namespace BtlServer
