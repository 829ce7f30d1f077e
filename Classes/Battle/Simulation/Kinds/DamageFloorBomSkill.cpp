/*
 * Drives a bomb through two phases, one step per update. While unexploded it counts frames, then
 * either moves to a new target or explodes when no target is left. After the blast a second
 * counter times an optional later pass and the erasure. The hit list keeps it from visiting a unit
 * twice, and the jump count both limits the jumps and strengthens the blast.
 */
#include "Battle/Simulation/Kinds/DamageFloorBomSkill.h"

#include "Battle/Simulation/Kinds/FloorKind.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr int kResistAction = 74;
constexpr int kJumpDamageType = 0;
constexpr int kFlyingBlastType = 2;
constexpr int kBlastType = 14;
}  // namespace

void DamageFloorBomSkill::initialize(const DataBase::UnitInfo*, unsigned targetChrID, IXYH cell) {
    const DataBase::MasterSkill& skill = floors::makerSkill(*this);
    maxJumps = skill.nskillParam1;
    searchRadiusX = static_cast<float>(skill.nskillParam2);
    searchRadiusY = static_cast<float>(skill.nskillParam3);
    blastRadiusX = static_cast<float>(skill.nskillParam4);
    blastRadiusY = static_cast<float>(skill.nskillParam5);
    jumpDamagePercent = static_cast<float>(skill.nskillParam6);
    blastScale = static_cast<float>(skill.nskillAtkScale);
    blastScalePerJump = static_cast<float>(skill.nskillParam7);
    blastMode = skill.nskillParam8;
    isExploded = false;
    jumps = jumpFrames = afterFrames = 0;
    hitList.clear();
    targetCell = cell;
    if (targetChrID != 0) {
        hitList.push_back(targetChrID);
        currentTargetChrID = targetChrID;
        // When the target can be found, its own cell replaces the one passed in.
        if (const ChrParam* unit = battleData ? battleData->getChrParam(targetChrID) : nullptr)
            targetCell = unit->getMyIPosOnEnemy();
    }
    setMyPosAndCollision(targetCell);
    noticeDamageFloorEffect(1, targetCell.x, targetCell.y, static_cast<int>(currentTargetChrID));
}

void DamageFloorBomSkill::update() {
    if (!battleData || isErase) return;
    if (!isExploded) {
        if (jumpFrames >= kBoundMoveFrame) {
            // The search already moves the bomb, but the current target is still the unit being
            // left. The jump damage must therefore come before the current target is overwritten,
            // or it would hit the new unit.
            const unsigned next = targetSearch();
            if (next != 0) {
                setBooundDamage();
                hitList.push_back(next);
                currentTargetChrID = next;
                noticeDamageFloorEffect(2, myIPos.x, myIPos.y, static_cast<int>(next));
                jumpFrames = 0;
                ++jumps;
            } else {
                // The unit the bomb last stood on gets no jump damage; it can only be hurt by the
                // blast.
                setExploadDamage(false);
                noticeDamageFloorEffect(5, static_cast<int>(blastRadiusX), static_cast<int>(blastRadiusY), blastMode);
                isExploded = true;
            }
        }
        // This also runs after the reset to 0, so the first jump comes on update 15 and the next
        // on update 29, 14 apart.
        ++jumpFrames;
        return;
    }
    if (afterFrames >= kAfterFrames) {
        isErase = true;
        noticeDamageFloorEffect(7, 0, 0, 0);
    } else if (afterFrames == kFlyingPassFrame && blastMode == 1) {
        // In mode 1 flying units are struck here, six frames into the aftermath; the first pass
        // took those that were not flying.
        setExploadDamage(true);
    }
    ++afterFrames;
}

unsigned DamageFloorBomSkill::targetSearch() {
    if (jumps >= maxJumps) return 0;
    std::vector<unsigned> candidates;
    // The radii are stored in hundredths of a cell, so 250 searches 2.5 cells.
    for (unsigned id : floors::enemiesInCircle(*this, myIPos, searchRadiusX / 100.0f, searchRadiusY / 100.0f)) {
        const ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->flying || floors::contains(hitList, id))
            continue;
        candidates.push_back(id);
    }
    if (candidates.empty()) return 0;
    const unsigned chosen = candidates[static_cast<size_t>(Util::Rand(static_cast<int>(candidates.size())))];
    // The bomb lands on the unit; its blast goes off where it last landed.
    targetCell = battleData->getChrParam(chosen)->getMyIPosOnEnemy();
    setMyPosAndCollision(targetCell);
    return chosen;
}

void DamageFloorBomSkill::setBooundDamage() {
    ChrParam* unit = battleData->getChrParam(currentTargetChrID);
    if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->flying ||
        floors::resists(*unit, kResistAction))
        return;
    DataBase::PowerParam power = powAtk;
    power.scaleFloat(jumpDamagePercent * 0.01f);
    unit->damageToAttack(chrID, makerUnitID, power, floors::dmg(kJumpDamageType), false, false);
    noticeDamageFloorEffect(4, 0, 0, 0);
}

void DamageFloorBomSkill::setExploadDamage(bool flyingPass) {
    DataBase::PowerParam power = powAtk;
    // Both scales are percentages: a base of 100 with 20 per jump gives 160 after three jumps, a
    // factor of 1.6.
    power.scaleFloat((blastScale + static_cast<float>(jumps) * blastScalePerJump) * 0.01f);
    for (unsigned id : floors::enemiesInCircle(*this, targetCell, blastRadiusX / 100.0f, blastRadiusY / 100.0f)) {
        Object* target = battleData->getObject(id);
        if (!target) continue;
        int type = kBlastType;
        if (const ChrParam* unit = target->castChrParam()) {
            if (blastMode != 0) {
                // With a mode other than 0, a pass takes only units whose flying state matches it.
                // Mode 0 makes one pass and leaves flying units out.
                if (unit->flying != flyingPass) continue;
                if (flyingPass) type = kFlyingBlastType;
            } else if (unit->flying) {
                continue;
            }
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || floors::resists(*unit, kResistAction)) continue;
        } else if (!target->castBuildingParam()) {
            continue;
        }
        target->damageToAttack(chrID, makerUnitID, power, floors::dmg(type), false, false);
    }
}

}  // namespace BtlServer
