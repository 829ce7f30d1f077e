/*
 * Counts a charge up with saturating adds and reports its steps and its maximum.
 */
#include "Battle/Simulation/NKHCost.h"

#include "Battle/Simulation/SaturatingInt.h"

namespace Battle {

void NKHCost::initWithParams(int maximum, int perStep) {
    costMax = maximum;
    stepCost = perStep;
    resetCost();
}

void NKHCost::resetCost() {
    cost = 0;
    step = 0;
    reachedMax = false;
}

void NKHCost::addCost(int n) { cost = satAdd(cost, n); }

bool NKHCost::checkCostMax() {
    if (reachedMax || cost < costMax) return false;
    reachedMax = true;
    return true;
}

bool NKHCost::checkCostStepUp() {
    // With stepCost 100, a cost of 250 at step 0 gives true twice, for 100 and 200, then false
    // until 300.
    if (static_cast<int64_t>(cost) < static_cast<int64_t>(stepCost) * (static_cast<int64_t>(step) + 1)) return false;
    step = satAdd(step, 1);
    return true;
}

}  // namespace Battle
