/*
 * Runs a beam that strikes a fresh area at each step. The think sets the length and clears the hit
 * list, and neoSkillProc then does one step per call until beamSteps reaches beamLength. A
 * beamLength above 0 marks a beam as running and keeps a second one from starting.
 */
#include "Battle/Simulation/Kinds/ChrParamCyclops.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

// Running frame totals, not waits. The gaps shrink from 4 frames to 1, and the last one is 0.
const int ChrParamCyclops::kBeamFrames[kBeamTableSize] = {18, 22, 26, 30, 34, 38, 42, 45, 48, 51, 54,
                                                          57, 59, 61, 62, 63, 64, 65, 66, 67, 68, 68};

// Length 1 or less gives 18, length 2 gives 22, and 22 or more gives 68.
int ChrParamCyclops::getBeamFrame(int length) {
    return kBeamFrames[std::min(std::max(length, 1), kBeamTableSize) - 1];
}

bool ChrParamCyclops::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    // A beam still running: the attack goes on as usual.
    if (beamLength > 0) return false;
    beamSteps = 0;
    beamLength = std::max(1, skill->nskillParam1);
    hitChrIDs.clear();
    decNeoSkillCount();
    skillAction = kKind;
    setNeoSkillWaitFrame(kFirstFrame);
    kinds::holdThink(*this, kHoldFrame);
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 0, getBeamFrame(beamLength), 0);
    return true;
}

bool ChrParamCyclops::neoSkillProc(const DataBase::UnitInfo* info) {
    if (!kinds::skillOfKind(info, kKind)) return false;
    const int done = beamSteps;
    // The count goes up first, so the first call strikes with offset 0 and 2 rows, the second with
    // offset 1 and 2 rows, and later ones with 1 row.
    beamSteps = done + 1;
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 1, done + 2, 0);
    const int rows = beamSteps <= 2 ? 2 : 1;
    damageOfBeam(info, IXYH(myIPos.x + 2, myIPos.y, myIPos.h), Battle::IChrSize(done, 2, rows, rows));
    if (beamSteps < beamLength) {
        skillAction = kKind;
        const int c = beamSteps;
        // After the first step the wait is 22 - 18 = 4. Past the table's end it is 1, and the 0
        // gap is raised to 1 below.
        const int wait = c < kBeamTableSize ? kBeamFrames[c] - kBeamFrames[c - 1] : 1;
        setNeoSkillWaitFrame(std::max(1, wait));
    } else {
        beamSteps = 0;
        beamLength = 0;
    }
    return true;
}

void ChrParamCyclops::damageOfBeam(const DataBase::UnitInfo* info, const IXYH& centre, const Battle::IChrSize& size) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData) return;
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, centre, *this, size, true, nullptr);
    const DataBase::PowerParam power = kinds::scaledPower(*this, skill->nskillAtkScale);
    const int subtract = info->getNeoSkillSubAntiPer();
    for (unsigned id : kinds::idsOf(found)) {
        Object* target = battleData->getObject(id);
        // The hit list lasts for the whole beam, so overlapping steps strike a target once. A unit
        // joins it before the avoid check, so one that avoids the skill is not tried again by
        // later steps.
        if (!target || !kinds::joinHitList(hitChrIDs, id)) continue;
        if (const ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
            if (unit->isAvoidSkill(static_cast<DataBase::NeoSkillAction>(kKind), subtract)) continue;
        }
        target->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
    }
}

}  // namespace BtlServer
