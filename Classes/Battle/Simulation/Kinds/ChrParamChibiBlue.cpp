/*
 * Turns a shot into a rain cloud skill when at least one listed enemy may be hit. The target only
 * decides whether the skill starts: summonRainCloud takes it but does not read it, then spends a
 * use, notifies the effect and holds further thinking. The shot type is chosen separately, by
 * distance.
 */
#include "Battle/Simulation/Kinds/ChrParamChibiBlue.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"

namespace BtlServer {

bool ChrParamChibiBlue::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info,
                                                      const std::vector<unsigned>& targets) {
    if (!battleData) return false;
    // A ground unit first; a flying one only when no ground unit may be hit.
    const Object* target = kinds::firstGroundTarget(*this, targets, true);
    // Skipped when the ground search found someone; otherwise the first attackable flyer in list
    // order is enough.
    for (size_t i = 0; !target && i < targets.size(); ++i) {
        const ChrParam* unit = battleData->getChrParam(targets[i]);
        if (unit && unit->flying && unit->isTargetOfAttack(static_cast<int>(chrID))) target = unit;
    }
    return target && summonRainCloud(info, target);
}

bool ChrParamChibiBlue::summonRainCloud(const DataBase::UnitInfo* info, const Object*) {
    if (!battleData || isSwitchSide() || !condition.isEnableAttack()) return false;
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (!skill || skill->nskillAction != kindNumber || !isUsefulSkill(info, kinds::kWhenShoot)) return false;
    decNeoSkillCount();
    skillAction = kKind;
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 1, 0, 0);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

int ChrParamChibiBlue::getShootAtkType(const Object* target) const {
    if (!target) return ChrParam::getShootAtkType(target);
    // A target 4 cells ahead gives 2; one 3 cells ahead, or behind the unit, gives 1.
    return target->getMyIPosOnEnemy().x - myIPos.x > kNearCells ? 2 : 1;
}

}  // namespace BtlServer
