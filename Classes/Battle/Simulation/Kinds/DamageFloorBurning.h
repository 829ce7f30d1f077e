#pragma once
// Burning patches. Types 2 and 9 burn a fixed number of the shooter's skill
// around their cell at an interval; type 7 (the dragon's fire) sets only
// some of those it burns on fire, fewer the more it has already lit.

#include "Battle/Simulation/DamageFloorParam.h"

namespace BtlServer {

class DamageFloorParamBurning : public DamageFloorParam {
public:
    DamageFloorParamBurning() = default;
    void update() override;
    // From the shooter's skill record on the first update.
    void initialize();
    void setDamageAreaRange();
    void damageToObject();

    int32_t frame = 0;
    int32_t lifeFrames = 0;
    int32_t firePower = 0;
    int32_t damageInterval = 0;
    bool isIgnoreDefence = false;
    IXYH damageCentre;
    int32_t damageRadiusX = 0;
    int32_t damageRadiusY = 0;

protected:
    // The skill a unit may resist the fire with, and whether the shooter is credited.
    DamageFloorParamBurning(int resistAction, bool creditsMaker) : resistAction(resistAction), creditsMaker(creditsMaker) {}

private:
    bool isInitialized = false;
    int resistAction = 50;
    bool creditsMaker = false;
};

class DamageFloorBurning3 : public DamageFloorParamBurning {
public:
    DamageFloorBurning3() : DamageFloorParamBurning(66, true) {}
};

class DamageFloorBurning2 : public DamageFloorParam {
public:
    void Start(int dx, int dy, int radiusX, int radiusY, int startStepFrame, int power, int interval, int lifeFrames,
               int afterFrames);
    void update() override;
    void damageToObject();

    int32_t endFrame = 0;
    int32_t lifeFrames = 0;
    int32_t frame = 0;
    int32_t startStepFrame = 0;
    int32_t firePower = 0;
    int32_t damageInterval = 0;
    int32_t damageRadiusX = 0;
    int32_t damageRadiusY = 0;
    bool isActive = false;
    int32_t fireMax = 0;
    int32_t fireVal = 0;
    int32_t fireHitVal = 0;
};

}  // namespace BtlServer
