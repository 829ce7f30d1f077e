#include "UnitWalkingLayer.h"

#include "engine/base/ResetRegistry.h"

int32_t UnitWalkingLayer::msWalkingUnits[UnitWalkingLayer::kMaxWalkingUnits] = {};
int32_t UnitWalkingLayer::msiWalkingUnitsCount = 0;

namespace {
const bool kResetRegistered =
    (engine::registerStateReset("UnitWalkingLayer", [] { UnitWalkingLayer::ClearWalkingUnit(); }), true);
}  // namespace

void UnitWalkingLayer::SetWalkingUnit(const std::vector<int>& unitIDs) {
    (void)kResetRegistered;
    ClearWalkingUnit();
    for (int id : unitIDs) AppendWalkingUnit(id);
}

void UnitWalkingLayer::AppendWalkingUnit(int unitID) {
    if (msiWalkingUnitsCount >= kMaxWalkingUnits) return;
    msWalkingUnits[msiWalkingUnitsCount++] = unitID;
}
