/*
 * Strikes an area in two timed passes, one that reaches flying units and a later one for units on
 * the ground. start works out the hit frames, radii, powers and centre from the maker's skill;
 * update counts frame up, calls damageOfCircle on each hit frame and erases the floor with the
 * second. start has to come first, as update relies on these values.
 */
#include "Battle/Simulation/Kinds/DamageFloorKor.h"

#include "Battle/Simulation/Kinds/FloorKind.h"

namespace BtlServer {

namespace {
constexpr int kAirAfterStart = 22;
constexpr int kGroundAfterStart = 30;
constexpr float kRadiusMargin = 0.25f;
constexpr int kStartStepBase = 3000;
constexpr int kDamageType = 2;
}  // namespace

void DamageFloorKor::start(const DataBase::UnitInfo*) {
    const DataBase::MasterSkill& skill = floors::makerSkill(*this);
    frame = 0;
    airHitFrame = skill.nskillStartFrame + kAirAfterStart;
    // With a start frame of 10, the air pass falls on frame 32 and the ground pass on 40.
    groundHitFrame = skill.nskillStartFrame + kGroundAfterStart;
    radiusX = static_cast<float>(skill.nskillParam1) + kRadiusMargin;
    radiusY = static_cast<float>(skill.nskillParam2) + kRadiusMargin;
    airPercent = skill.nskillParam5;
    // Taken before powAtk is scaled in place below; after that, the air power would carry both
    // percents.
    airPower = floors::scaled(powAtk, airPercent);
    powAtk.scaleWithPercent(skill.nskillAtkScale);
    // The two radii share one number: 3 and 2 are sent as 302.
    noticeDamageFloorEffect(3, skill.nskillParam1 * 100 + skill.nskillParam2, skill.nskillStartFrame + kStartStepBase,
                            skill.nskillParam7);
    centre = IXYH(myIPos.x + skill.nskillParam7, myIPos.y, myIPos.h);
}

void DamageFloorKor::update() {
    if (!battleData || isErase || frame < 0) return;
    if (frame >= groundHitFrame) {
        if (frame == groundHitFrame) damageOfCircle(frame == airHitFrame, true);
        // Nothing is left to strike: the circle goes with its ground pass.
        isErase = true;
    } else if (frame == airHitFrame) {
        damageOfCircle(true, false);
    }
    ++frame;
}

void DamageFloorKor::damageOfCircle(bool air, bool ground) {
    for (unsigned id : floors::enemiesInCircle(*this, centre, radiusX, radiusY)) {
        Object* target = battleData->getObject(id);
        if (!target) continue;
        const DataBase::PowerParam* power = &powAtk;
        if (const ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || floors::resists(*unit, makerNeoSkillAction))
                continue;
            if (unit->flying) {
                // An air percent below 1 leaves flying units unharmed.
                if (!air || airPercent < 1) continue;
                power = &airPower;
            } else if (!ground) {
                continue;
            }
        } else if (!target->castBuildingParam()) {
            continue;
        }
        target->damageToAttack(chrID, makerUnitID, *power, floors::dmg(kDamageType), false, false);
    }
}

}  // namespace BtlServer
