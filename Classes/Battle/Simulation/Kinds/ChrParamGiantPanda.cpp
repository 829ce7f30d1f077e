/*
 * Replaces an attack with a single area press. think_UseSkillWithAttackCancel starts the skill,
 * and neoSkillProc later sends the effect, calls pressAttack and holds the unit's thinking for the
 * wait after it.
 */
#include "Battle/Simulation/Kinds/ChrParamGiantPanda.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

bool ChrParamGiantPanda::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info,
                                                        const std::vector<unsigned>&) {
    return kinds::startSkillInPlaceOfAttack(*this, info, kKind, 1) != nullptr;
}

bool ChrParamGiantPanda::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 2, 0, 0);
    pressAttack(info);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

void ChrParamGiantPanda::pressAttack(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData) return;
    // The sum is made in 64 bits and clamped, so a large offset cannot overflow the x coordinate.
    const IXYH centre(clampToInt32(static_cast<int64_t>(myIPos.x) + skill->nskillParam3), myIPos.y, myIPos.h);
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapCircle(found, centre, *this, static_cast<float>(skill->nskillParam1),
                                                 static_cast<float>(skill->nskillParam2), true, nullptr);
    const DataBase::PowerParam power = kinds::scaledPower(*this, skill->nskillAtkScale);
    const int subtract = info->getNeoSkillSubAntiPer();
    // Each target is looked up again by id, because an earlier hit in this loop may have removed
    // it.
    for (unsigned id : kinds::idsOf(found)) {
        Object* target = battleData->getObject(id);
        if (!target) continue;
        if (ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || !unit->isOnLand()) continue;
            // A unit that is already pressed keeps its running condition without renewal, but
            // still takes the damage below.
            if (!unit->condition.isEffective(DataBase::CONDITION_PRESS)) {
                const bool avoided = unit->isAvoidSkill(static_cast<DataBase::NeoSkillAction>(kKind), subtract);
                // A unit in the ghost state is pressed even if it avoids the skill; its lasting
                // state is removed first.
                if (!avoided || kinds::isGhostInLastingState(*unit)) {
                    unit->removeConditionSkill(kinds::kOwnLastingState);
                    unit->appendCondition(DataBase::CONDITION_PRESS, skill->nskillFrame, skill->nskillEffectivePercent);
                } else {
                    unit->noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, 0, 0, 0);
                }
            }
        }
        // Buildings and units that avoided the press are damaged as well; avoiding only spares
        // them the condition.
        target->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
    }
}

}  // namespace BtlServer
