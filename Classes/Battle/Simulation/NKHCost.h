#pragma once
// A battle user's special charge gauge: it fills by one a frame on the
// fields that have it, reports each step and the maximum once, and a full
// gauge pays for a player-placed damage floor.

#include <cstdint>

namespace Battle {

struct NKHCost {
    void initWithParams(int maximum, int perStep);
    void resetCost();
    void addCost(int n);
    // True once, on the first call that finds the gauge full.
    bool checkCostMax();
    // True, one step at a time, when cost has reached the next step.
    bool checkCostStepUp();
    bool finalConfirmForNKHOnBattleServer() const { return cost >= costMax; }

    int32_t cost = 0;
    int32_t costMax = 0;
    int32_t step = 0;
    int32_t stepCost = 0;
    bool reachedMax = false;
};

}  // namespace Battle
