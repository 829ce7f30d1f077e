#pragma once
// The strip of walking units on the town's loading scene. So far only the
// memory of which units the last battle's deck held; the strip itself comes
// with the town's loading scene.

#include <cstdint>
#include <vector>

#include "engine/scene/Layer.h"

class UnitWalkingLayer : public engine::Layer {
public:
    static constexpr int kMaxWalkingUnits = 16;

    // Remembers the walkers for the next strip, in order, at most 16.
    static void SetWalkingUnit(const std::vector<int>& unitIDs);
    static void ClearWalkingUnit() { msiWalkingUnitsCount = 0; }
    // A 17th is dropped.
    static void AppendWalkingUnit(int unitID);

    static int32_t msWalkingUnits[kMaxWalkingUnits];
    static int32_t msiWalkingUnitsCount;
};
