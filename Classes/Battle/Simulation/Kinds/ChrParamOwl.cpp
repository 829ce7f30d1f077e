/*
 * Lets the base class start a shot, then replaces its timing when it is a skill shot.
 */
#include "Battle/Simulation/Kinds/ChrParamOwl.h"

#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"

namespace BtlServer {

bool ChrParamOwl::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool ok = ChrParam::initWithUnitInfo(info);
    const DataBase::MasterSkill* skill = info.getMasterSkill();
    postWaitFrame = skill ? skill->nskillPostWaitFrame : 0;
    return ok;
}

bool ChrParamOwl::requestShoot(const Object* target) {
    const bool started = ChrParam::requestShoot(target);
    if (shotFrame > 0 && attackSkill) {
        // Without a configured wait, the time after the shot is kept: think wait 60 and shot frame
        // 30 give 60 - 30 + 22 = 52. This needs the old shotFrame, so it is overwritten last.
        const int wait = postWaitFrame >= 1
                             ? postWaitFrame
                             : Battle::satAdd(Battle::satSub(thinkWaitFrame, shotFrame), kSkillShotFrame);
        kinds::holdThink(*this, wait);
        shotFrame = kSkillShotFrame;
    }
    return started;
}

}  // namespace BtlServer
