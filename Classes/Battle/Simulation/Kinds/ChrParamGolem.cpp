/*
 * Replaces an attack with a quake in front of the unit that grows over several steps.
 * think_UseSkillWithAttackCancel fixes the radii, the powers and the growth per step; neoSkillProc
 * then runs once per step, starting with a close blow and re-arming itself until progress reaches
 * 1. The blow and the circles share hitChrIDs, which is cleared at the start of a use and keeps a
 * target from being struck twice.
 */
#include "Battle/Simulation/Kinds/ChrParamGolem.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

namespace {
// The quake's edge beyond its whole radius.
constexpr float kRadiusMargin = 0.75f;
// Slightly above 1 so that rounding in the repeated additions does not leave the last step just
// short of full.
constexpr float kFullProgress = 1.01f;
constexpr int kEndWaitFrame = 30;
// The think wait beyond the next step.
constexpr int kStepHoldFrame = 10;
}  // namespace

bool ChrParamGolem::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    quakeStep = 0;
    radius1 = std::max(1, skill->nskillParam2);
    radius2 = std::max(1, skill->nskillParam1);
    progress = 0.f;
    // The larger radius sets the number of steps: radii 4 and 2 give 0.2525 a step, so the fourth
    // reaches 1.01. The minimum of 1 for both radii keeps this from dividing by zero.
    increment = kFullProgress / static_cast<float>(std::max(radius1, radius2));
    quakePower = kinds::scaledPower(*this, skill->nskillAtkScale);
    nearPower = kinds::scaledPower(*this, skill->nskillParam4);
    hitChrIDs.clear();
    decNeoSkillCount();
    skillAction = kKind;
    setNeoSkillWaitFrame(kFirstFrame);
    kinds::holdThink(*this, kFirstFrame + kStepHoldFrame);
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 0, 0, 0);
    return true;
}

bool ChrParamGolem::neoSkillProc(const DataBase::UnitInfo* info) {
    if (!kinds::skillOfKind(info, kKind)) return false;
    if (quakeStep == 0) {
        noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 1, radius1, radius2);
        // The close blow comes before the first circle, so what it struck is left out of the
        // quake.
        damageOfNearHit(info);
    }
    ++quakeStep;
    progress += increment;
    const IXYH centre(myIPos.x + kFrontCell, myIPos.y, myIPos.h);
    const float full1 = static_cast<float>(radius1) + kRadiusMargin;
    const float full2 = static_cast<float>(radius2) + kRadiusMargin;
    // Circles scale with progress, but the last is held to the full radius instead of 1.01 times
    // it.
    if (progress < 1.f) {
        damageOfCircleQuake(info, centre, full1 * progress, full2 * progress);
    } else {
        damageOfCircleQuake(info, centre, full1, full2);
    }
    if (progress >= 1.f) {
        kinds::holdThink(*this, kEndWaitFrame);
        changeWaitFrameByConditionAfterSkillThink();
    } else {
        skillAction = kKind;
        setNeoSkillWaitFrame(kIntervalFrame);
        kinds::holdThink(*this, kIntervalFrame + kStepHoldFrame);
    }
    return true;
}

void ChrParamGolem::damageOfCircleQuake(const DataBase::UnitInfo* info, const IXYH& centre, float r1, float r2) {
    if (!battleData) return;
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapCircle(found, centre, *this, r1, r2, true, nullptr);
    const int subtract = info ? info->getNeoSkillSubAntiPer() : 0;
    for (unsigned id : kinds::idsOf(found)) {
        Object* target = battleData->getObject(id);
        // The id joins before the checks below, so a unit that avoids one circle is not tried
        // again by the next.
        if (!target || !kinds::joinHitList(hitChrIDs, id)) continue;
        if (const ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || !unit->isOnLand()) continue;
            if (unit->isAvoidSkill(static_cast<DataBase::NeoSkillAction>(kKind), subtract)) continue;
        }
        target->damageToAttack(chrID, getMasterUnitID(), quakePower, kinds::kDmgSkillArea, false, false);
    }
}

void ChrParamGolem::damageOfNearHit(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    // A zero nskillParam3 turns the close blow off.
    if (!skill || skill->nskillParam3 == 0 || !battleData) return;
    Battle::FindChrInfoArray found;
    enumerateEnemyToAttack(found, FieldCollision::COLLICHECKBIT_LAND);
    if (found.getChrCount() < 1) return;
    std::vector<unsigned> ids;
    for (const Battle::FindChrInfo& entry : found.getInfos()) ids.push_back(entry.chrID);
    for (unsigned id : ids) {
        if (std::find(hitChrIDs.begin(), hitChrIDs.end(), id) != hitChrIDs.end()) continue;
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || !unit->isOnLand()) continue;
        // Its cell in this unit's coordinates: at most one cell behind.
        const IXYH seen = unit->getTeamIndexOfObj() == getTeamIndexOfObj() ? unit->getMyIPos() : unit->getMyIPosOnEnemy();
        // With this unit at x 10, a target at x 9 is struck and one at x 8 is not.
        if (seen.x < myIPos.x - 1) continue;
        // Joined only after the checks, so a unit passed over here can still be struck by a
        // circle.
        hitChrIDs.push_back(id);
        unit->damageToAttack(chrID, getMasterUnitID(), unit->isFloating() ? nearPower : quakePower,
                             kinds::kDmgSkillArea, false, false);
    }
}

}  // namespace BtlServer
