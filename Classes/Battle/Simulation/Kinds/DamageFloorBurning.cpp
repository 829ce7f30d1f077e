/*
 * Damages enemies around a patch at a fixed interval until its life ends. One class reads its
 * values from the maker's skill on its first update and strikes everybody it may hit alike. The
 * other stays idle until Start supplies its values, then rolls for each target whether it is hit
 * and set on fire, and lingers without striking for some frames before it is erased.
 */
#include "Battle/Simulation/Kinds/DamageFloorBurning.h"

#include <algorithm>
#include <utility>

#include "Battle/Simulation/Kinds/FloorKind.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr int kBurnRadius = 2;
constexpr int kBurnDamageType = 2;
constexpr int kDragonResistAction = 60;
constexpr int kDragonDamageType = 24;
constexpr int kChanceStep = 20;
}  // namespace

void DamageFloorParamBurning::initialize() {
    const DataBase::MasterSkill& skill = floors::makerSkill(*this);
    lifeFrames = skill.nskillFrame;
    firePower = skill.nskillParam1;
    damageInterval = skill.nskillParam2;
    isIgnoreDefence = skill.nskillParam3 != 0;
    powAtk = floors::fixedPower(firePower);
    setDamageAreaRange();
}

void DamageFloorParamBurning::setDamageAreaRange() {
    damageCentre = IXYH(myIPos.x, myIPos.y, 0);
    damageRadiusX = kBurnRadius;
    damageRadiusY = kBurnRadius;
}

void DamageFloorParamBurning::update() {
    if (!battleData || isErase) return;
    if (!isInitialized) {
        isInitialized = true;
        initialize();
    }
    const bool over = frame > lifeFrames;
    // Frames 0 and the last one both strike: a life of 30 with an interval of 10 strikes at 0, 10,
    // 20 and 30, and frame 31 erases the patch. The interval test also prevents a division by
    // zero.
    if (!over && damageInterval > 0 && frame % damageInterval == 0) damageToObject();
    ++frame;
    if (over) isErase = true;
}

void DamageFloorParamBurning::damageToObject() {
    // Without credit to the maker, the damage carries unit id 0.
    const int attackerUnitID = creditsMaker ? makerUnitID : 0;
    for (unsigned id : floors::enemiesInCircle(*this, damageCentre, static_cast<float>(damageRadiusX),
                                               static_cast<float>(damageRadiusY))) {
        Object* target = battleData->getObject(id);
        if (!target) continue;
        if (const ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->flying ||
                floors::resists(*unit, resistAction))
                continue;
        } else if (!target->castBuildingParam()) {
            continue;
        }
        target->damageToAttack(chrID, attackerUnitID, powAtk, floors::dmg(kBurnDamageType), false, isIgnoreDefence);
    }
}

void DamageFloorBurning2::Start(int dx, int dy, int radiusX, int radiusY, int startStep, int power, int interval,
                                int life, int afterFrames) {
    damageRadiusX = radiusX;
    damageRadiusY = radiusY;
    startStepFrame = startStep;
    damageInterval = interval;
    lifeFrames = life;
    isActive = true;
    frame = 0;
    firePower = power;
    powAtk = floors::fixedPower(power);
    // The offset is added to the current cell, so the patch must be placed before Start, and a
    // second call would shift it again.
    setMyPosAndCollision(IXYH(myIPos.x + dx, myIPos.y + dy, myIPos.h));
    endFrame = lifeFrames + afterFrames;
    fireMax = floors::battleValue("BTLCHR_DRR_FIRE_MAX", 15);
    fireVal = floors::battleValue("BTLCHR_DRR_FIRE_VAL", 5);
    fireHitVal = floors::battleValue("BTLCHR_DRR_FIRE_HIT_VAL", 8);
}

void DamageFloorBurning2::update() {
    if (!battleData || isErase || !isActive) return;
    // The start step only times this notice; strikes run from frame 0.
    if (frame == startStepFrame) noticeDamageFloorEffect(0, damageRadiusX, damageRadiusY, fireMax);
    if (frame <= lifeFrames) {
        if (damageInterval > 0 && frame % damageInterval == 0) damageToObject();
        if (frame == lifeFrames) noticeDamageFloorEffect(1, 0, 0, 0);
    }
    const bool over = frame > endFrame;
    ++frame;
    if (over) isErase = true;
}

void DamageFloorBurning2::damageToObject() {
    std::vector<unsigned> ids = floors::enemiesInCircle(*this, myIPos, static_cast<float>(damageRadiusX),
                                                        static_cast<float>(damageRadiusY));
    // Shuffles the ids, because the odds below fall along the list and a fixed order would favour
    // the same targets.
    for (size_t i = ids.size(); i-- > 1;) {
        const size_t j = static_cast<size_t>(Util::Rand(static_cast<int>(i) + 1));
        std::swap(ids[i], ids[j]);
    }
    int fireChance = 100;
    int hitChance = 100;
    int fires = 0;
    int hits = 0;
    for (unsigned id : ids) {
        Object* target = battleData->getObject(id);
        if (!target) continue;
        bool onFire = false;
        if (const ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || floors::resists(*unit, kDragonResistAction))
                continue;
            // With a limit of 5 the first six units are lit for certain. The seventh has a chance
            // of 80, and each later unit 20 less, whether or not the one before it caught fire.
            if (fires > fireVal) fireChance = std::max(0, fireChance - kChanceStep);
            onFire = Util::Rand(100) < fireChance;
            if (onFire) ++fires;
        }
        if (hits > fireHitVal) hitChance = std::max(0, hitChance - kChanceStep);
        const bool hit = Util::Rand(100) < hitChance;
        if (hit) ++hits;
        // The type encodes both rolls: 24 is hit and lit, 25 lit only, 26 hit only, 27 neither.
        // The damage call is made in all four cases.
        const int type = kDragonDamageType + (hit ? 0 : 1) + (onFire ? 0 : 2);
        target->damageToAttack(chrID, 0, powAtk, floors::dmg(type), false, false);
    }
}

}  // namespace BtlServer
