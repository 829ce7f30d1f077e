/*
 * Runs a charge that replaces the unit's attack. The think gate spends one skill use and loads a
 * cell counter, then neoSkillProc runs once per cell: it tests the cell ahead, strikes what
 * overlaps it and queues a walk there. Each step re-arms the skill wait for the next one, until
 * the counter runs out or the way is blocked and endCharge resets the state.
 */
#include "Battle/Simulation/Kinds/ChrParamTrooper.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

bool ChrParamTrooper::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    if (chargeCells > 0) {
        kinds::holdThink(*this, kBusyWaitFrame);
        return false;
    }
    // One more than the cells to run, as the last call only ends the charge: a parameter of 3
    // gives 4, so the calls that find 4, 3 and 2 move and the one that finds 1 stops.
    chargeCells = clampToInt32(static_cast<int64_t>(skill->nskillParam1) + 1);
    chargeStepFrames = skill->nskillParam2;
    chargeHitList.clear();
    decNeoSkillCount();
    skillAction = kKind;
    setNeoSkillWaitFrame(1);
    kinds::holdThink(*this, kStartWaitFrame);
    setCancelMoveAction(true);
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), kStepCharge, 0, 0);
    return true;
}

bool ChrParamTrooper::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    const int before = chargeCells;
    chargeCells = before - 1;
    if (before >= 2) {
        IXYH cell;
        if (checkMoveForwardOneCell(cell)) {
            damageToOverlapObject(cell, true, *skill);
            // The strike comes before the walk, so a unit that is due for removal after it queues
            // no further step.
            if (isEnableErase()) return true;
            pushBackEvent(Event_Walk::createWithSk01(serverInstance, userID, chrID, cell, chargeStepFrames));
            skillAction = kKind;
            setNeoSkillWaitFrame(chargeStepFrames);
            kinds::holdThink(*this, clampToInt32(static_cast<int64_t>(chargeStepFrames) + kStepWaitMargin));
            return true;
        }
        damageToOverlapObject(cell, false, *skill);
    }
    endCharge();
    return true;
}

// A blocked charge gets here with cells left over, so the counter is zeroed; otherwise the gate
// would go on treating the charge as running.
void ChrParamTrooper::endCharge() {
    kinds::holdThink(*this, kEndWaitFrame);
    chargeCells = 0;
    setCancelMoveAction(false);
    changeWaitFrameByConditionAfterSkillThink();
}

bool ChrParamTrooper::checkMoveForwardOneCell(IXYH& cell) const {
    const IXYH& at = getMyIPos();
    cell = IXYH(clampToInt32(static_cast<int64_t>(at.x) + 1), at.y, at.h);
    if (!battleData) return false;
    IXYH free;
    battleData->getCollision().getNoBuildingMyPos(free, cell, getTeamIndexOfObj(), chrSize);
    if (free.x < cell.x) return false;
    return !battleData->isOverlapEnemyUnitToStopChargingTrooper(cell, getTeamIndexOfObj(), chrSize);
}

void ChrParamTrooper::damageToOverlapObject(const IXYH& cell, bool shove, const DataBase::MasterSkill& skill) {
    if (!battleData || !getUnitInfo()) return;
    // One lane wider on either side than the unit's own body.
    const Battle::IChrSize body(chrSize.front, chrSize.back, chrSize.yLow + 1, chrSize.yHigh + 1);
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, cell, *this, body, true, nullptr);
    const DataBase::PowerParam power = kinds::scaledPower(*this, skill.nskillAtkScale);
    const int unitID = getMasterUnitID();
    int minY = 0;
    int maxY = 0;
    getPosYMinMax(minY, maxY);
    for (unsigned id : kinds::idsOf(found)) {
        // Joined before the checks below, so a unit passed over here is not tried again in this
        // charge.
        if (!kinds::joinHitList(chargeHitList, id)) continue;
        Object* target = battleData->getObject(id);
        if (!target) continue;
        ChrParam* unit = target->castChrParam();
        if (!unit) {
            target->damageToAttack(chrID, unitID, power, kinds::kDmgSkill, false, false);
            continue;
        }
        if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->isLSize() || !unit->isOnLand()) continue;
        if (shove) {
            int otherMin = 0;
            int otherMax = 0;
            // With own lanes 4 to 5 and the other at 5 to 6, the sums are 11 and 9, so it is
            // shoved 5 - 5 + 2 = 2 cells toward higher y. Equal sums go that way too.
            unit->getPosYMinMax(otherMin, otherMax);
            // Out of the lane on the side the unit stands more to.
            if (otherMin + otherMax < minY + maxY) {
                unit->setSkillBrowCell(otherMax - minY + kShoveMargin, IXYH(0, -1, 0));
            } else {
                unit->setSkillBrowCell(maxY - otherMin + kShoveMargin, IXYH(0, 1, 0));
            }
        }
        unit->damageToAttack(chrID, unitID, power, kinds::kDmgSkill, shove, false);
    }
}

}  // namespace BtlServer
