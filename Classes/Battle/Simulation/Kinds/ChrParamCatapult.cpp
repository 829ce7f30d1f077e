/*
 * Makes the unit's normal and attack move frames those of its skill by storing the difference from
 * the frames in the unit data, then announces the effect.
 */
#include "Battle/Simulation/Kinds/ChrParamCatapult.h"

#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"

namespace BtlServer {

bool ChrParamCatapult::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    // A skill value of 20 against own frames of 30 stores -10.
    plsFrmMvN = Battle::satSub(skill->nskillParam1, info->getFrmMoveN());
    plsFrmMvA = Battle::satSub(skill->nskillParam2, info->getFrmMoveA());
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(skillAction), 0, 0, 0);
    return true;
}

}  // namespace BtlServer
