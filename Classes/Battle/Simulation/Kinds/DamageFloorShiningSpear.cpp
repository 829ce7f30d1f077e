/*
 * Strikes enemies around a fixed cell twice, at two frame numbers taken from the maker's skill,
 * then erases itself. The first update() runs initialize() for the radii, frames and power; after
 * that the frame counter alone decides when damageToObject() runs and when the floor ends.
 */
#include "Battle/Simulation/Kinds/DamageFloorShiningSpear.h"

#include "Battle/Simulation/Kinds/FloorKind.h"

namespace BtlServer {

namespace {
constexpr int kResistAction = 71;
constexpr int kDamageType = 14;
constexpr int kFramesAfterAirPass = 5;
}  // namespace

void DamageFloorShiningSpear::initialize() {
    const DataBase::MasterSkill& skill = floors::makerSkill(*this);
    groundRadiusX = skill.nskillParam1;
    groundRadiusY = skill.nskillParam2;
    airRadiusX = skill.nskillParam3;
    airRadiusY = skill.nskillParam4;
    groundHitFrame = skill.nskillParam5;
    airHitFrame = skill.nskillParam6;
    atkScale = skill.nskillAtkScale;
    // Scales the power in place, so it may run only once, which isInitialized ensures: 150 percent
    // applied twice would give 225.
    powAtk.scaleWithPercent(atkScale);
    endFrame = airHitFrame + kFramesAfterAirPass;
    setDamageAreaRange();
}

void DamageFloorShiningSpear::setDamageAreaRange() { damageCentre = IXYH(myIPos.x, myIPos.y, 0); }

void DamageFloorShiningSpear::update() {
    if (!battleData || isErase) return;
    if (!isInitialized) {
        isInitialized = true;
        initialize();
    }
    if (frame == groundHitFrame) damageToObject(groundRadiusX, groundRadiusY, true);
    if (frame == airHitFrame) damageToObject(airRadiusX, airRadiusY, false);
    // With an air pass at frame 20, endFrame is 25 and the floor goes in the update for frame 26;
    // a ground pass set later than that would not come.
    const bool over = frame > endFrame;
    ++frame;
    if (over) isErase = true;
}

void DamageFloorShiningSpear::damageToObject(int radiusX, int radiusY, bool groundPass) {
    for (unsigned id : floors::enemiesInCircle(*this, damageCentre, static_cast<float>(radiusX) / 100.0f,
                                               static_cast<float>(radiusY) / 100.0f)) {
        Object* target = battleData->getObject(id);
        if (!target) continue;
        if (const ChrParam* unit = target->castChrParam()) {
            // The equality skips flying units in the ground pass and ground units in the air pass.
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->flying == groundPass ||
                floors::resists(*unit, kResistAction))
                continue;
        } else if (!target->castBuildingParam()) {
            continue;
        }
        target->damageToAttack(chrID, makerUnitID, powAtk, floors::dmg(kDamageType), false, false);
    }
}

}  // namespace BtlServer
