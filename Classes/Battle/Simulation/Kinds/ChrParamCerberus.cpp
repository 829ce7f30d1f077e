/*
 * Replaces an attack with three timed bites, run as a small state machine. The attack hook picks a
 * target, spends one skill use and arms the first wait; neoSkillProc then lands one bite per call
 * and arms the wait for the next. biteStep and targetChrID carry the state between those calls. A
 * bite whose held target can no longer be hit looks for another enemy in reach before it gives up.
 */
#include "Battle/Simulation/Kinds/ChrParamCerberus.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

bool ChrParamCerberus::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info,
                                                      const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenAttack) || !battleData) return false;
    unsigned chosen = 0;
    // List order decides, and 0 stands for nobody found. The search comes before decNeoSkillCount,
    // so no use is spent without a target.
    for (unsigned id : targets) {
        const ChrParam* unit = battleData->getChrParam(id);
        if (unit && unit->isTargetOfAttack(static_cast<int>(chrID)) && unit->isOnLand()) {
            chosen = id;
            break;
        }
    }
    if (chosen == 0) return false;
    targetChrID = chosen;
    decNeoSkillCount();
    skillAction = kKind;
    biteStep = 1;
    // Left undisturbed, the waits of 22, 8 and 7 frames put the third bite about 37 frames in,
    // within the 65-frame think hold.
    setNeoSkillWaitFrame(kFirstFrame);
    kinds::holdThink(*this, kHoldFrame);
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 1, 0, 0);
    return true;
}

bool ChrParamCerberus::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    skillAction = kKind;
    if (biteStep == 1) {
        attackToEnemy(info, skill->nskillParam1);
        biteStep = 2;
        setNeoSkillWaitFrame(kSecondBiteFrame);
    } else if (biteStep == 2) {
        attackToEnemy(info, skill->nskillParam2);
        biteStep = 3;
        setNeoSkillWaitFrame(kThirdBiteFrame);
    } else if (biteStep == 3) {
        attackToEnemy(info, skill->nskillParam3);
        // The last bite arms no further wait and drops the target, so the next use starts from a
        // clean state.
        biteStep = 0;
        targetChrID = 0;
    }
    return true;
}

void ChrParamCerberus::attackToEnemy(const DataBase::UnitInfo* info, int percent) {
    // The held target is bitten without an avoid check; the search below runs when that bite
    // fails.
    if (damageToEnemy(percent) || !battleData) return;
    targetChrID = 0;
    Battle::FindChrInfoArray found;
    enumerateEnemyToAttack(found, FieldCollision::COLLICHECKBIT_LAND);
    const int subtract = info ? info->getNeoSkillSubAntiPer() : 0;
    std::vector<unsigned> ids;
    for (const Battle::FindChrInfo& entry : found.getInfos()) ids.push_back(entry.chrID);
    for (unsigned id : ids) {
        const ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || !unit->isOnLand()) continue;
        // A ghost is taken without asking isAvoidSkill; other units are passed over when they
        // avoid the skill.
        if (kinds::isGhostInLastingState(*unit) ||
            !unit->isAvoidSkill(static_cast<DataBase::NeoSkillAction>(kKind), subtract)) {
            targetChrID = id;
            break;
        }
    }
    // With nobody found the bite is lost, but the caller still advances biteStep and the next bite
    // searches again.
    if (targetChrID != 0) damageToEnemy(percent);
}

bool ChrParamCerberus::damageToEnemy(int percent) {
    ChrParam* unit = battleData ? battleData->getChrParam(targetChrID) : nullptr;
    if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || !unit->isOnLand() || !isInReach(targetChrID))
        return false;
    // Conditions are stripped before the damage call, so the hit lands on a unit already without
    // them.
    unit->removeAllCondition();
    unit->removeConditionSkill(kinds::kOwnLastingState);
    unit->damageToAttack(chrID, getMasterUnitID(), kinds::scaledPower(*this, percent), kinds::kDmgSkill, false, false);
    return true;
}

bool ChrParamCerberus::isInReach(unsigned id) const {
    Battle::FindChrInfoArray found;
    enumerateEnemyToAttack(found, FieldCollision::COLLICHECKBIT_LAND);
    for (const Battle::FindChrInfo& entry : found.getInfos()) {
        if (entry.chrID == id) return true;
    }
    return false;
}

}  // namespace BtlServer
