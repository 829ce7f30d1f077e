/*
 * Decides which targets may get a skill shot and changes the timing once the base class has
 * started one.
 */
#include "Battle/Simulation/Kinds/ChrParamElf.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

bool ChrParamElf::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool done = ChrParam::initWithUnitInfo(info);
    const DataBase::MasterSkill* skill = info.getMasterSkill();
    // Kept in a field because requestShoot is given no UnitInfo.
    postSkillWaitFrame = skill ? skill->nskillPostWaitFrame : 0;
    return done;
}

bool ChrParamElf::isUsefulSkillAtShootWithTargetObject(const DataBase::UnitInfo* info, const Object* target) {
    if (target && target->castBuildingParam()) return false;
    const ChrParam* unit = target ? target->castChrParam() : nullptr;
    // Flyers are refused if the master value is 0; the default of 1 allows them.
    if (unit && unit->flying &&
        Battle::GetMasterBattleValueGetInt(BattleData::MDPtr(), "BTLCHR_ELF_SKILL_FLYENEMY_TARGET", 1) == 0)
        return false;
    return ChrParam::isUsefulSkillAtShoot(info);
}

bool ChrParamElf::requestShoot(const Object* target) {
    const bool started = ChrParam::requestShoot(target);
    // attackSkill and shotFrame are read after the base call. With no post wait, a think wait of
    // 60 and a shot frame of 20 become 60 - 20 + 53 = 93, keeping the same time after the shot.
    if (attackSkill && shotFrame > 0) {
        const int before = shotFrame;
        shotFrame = kSkillShotFrames;
        kinds::holdThink(*this, postSkillWaitFrame >= 1 ? postSkillWaitFrame
                                                       : thinkWaitFrame - before + kSkillShotFrames);
    }
    return started;
}

bool ChrParamElf::attackToMyselfByConfuse() {
    if (attackSkill) return false;
    return ChrParam::attackToMyselfByConfuse();
}

}  // namespace BtlServer
