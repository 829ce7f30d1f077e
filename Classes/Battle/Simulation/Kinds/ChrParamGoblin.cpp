/*
 * Each enemy the skill attack damages makes the team's keen steal run at the unit's skill level,
 * then the effect is announced with that enemy's id.
 */
#include "Battle/Simulation/Kinds/ChrParamGoblin.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterSkill.h"

namespace BtlServer {

bool ChrParamGoblin::neoSkillProcAtDamageToEnemy(Object* enemy, const DataBase::UnitInfo* info) {
    // Effect number used when no skill record is at hand.
    int effect = 1;
    if (battleData && info) {
        battleData->forKeenSteal(getTeamIndexOfObj(), info->getSkillLevel());
        if (const DataBase::MasterSkill* skill = info->getMasterSkill()) effect = skill->nskillKeenEffect;
    }
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), effect,
                         enemy ? static_cast<int>(enemy->getChrID()) : 0, 0);
    return true;
}

}  // namespace BtlServer
