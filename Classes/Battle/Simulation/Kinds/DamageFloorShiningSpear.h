#pragma once
// A spear of light on a shot's target cell: one pass over ground units and
// one over flying units at frames of the shooter's skill; buildings are hit
// by both.

#include "Battle/Simulation/DamageFloorParam.h"

namespace BtlServer {

class DamageFloorShiningSpear : public DamageFloorParam {
public:
    void update() override;
    void initialize();
    void setDamageAreaRange();
    // Radii in hundredths of a cell.
    void damageToObject(int radiusX, int radiusY, bool groundPass);

    int32_t frame = 0;
    int32_t groundHitFrame = 0;
    int32_t airHitFrame = 0;
    int32_t endFrame = 0;
    int32_t groundRadiusX = 0;
    int32_t groundRadiusY = 0;
    int32_t airRadiusX = 0;
    int32_t airRadiusY = 0;
    int32_t atkScale = 0;
    IXYH damageCentre;

private:
    bool isInitialized = false;
};

}  // namespace BtlServer
