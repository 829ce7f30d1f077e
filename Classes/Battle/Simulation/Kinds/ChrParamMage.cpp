#include "Battle/Simulation/Kinds/ChrParamMage.h"

#include <algorithm>

#include "Battle/Simulation/Kinds/KindBonus.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"

namespace BtlServer {

bool ChrParamMage::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    // In tenths of a percent.
    plsMaxHp = kinds::ceilRatio(info->getMaxHp(), skill->nskillParam1, 1000);
    hp = std::min(Battle::satAdd(hp, plsMaxHp), getMaxHp());
    // The step field carries the new maximum, not a step number.
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(skillAction), getMaxHp(), hp, 0);
    return true;
}

}  // namespace BtlServer
