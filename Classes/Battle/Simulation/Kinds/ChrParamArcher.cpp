/*
 * Raises the unit's defence by thousandths of the defence in its unit info, rounded up, and
 * announces the result.
 */
#include "Battle/Simulation/Kinds/ChrParamArcher.h"

#include <cmath>

#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

bool ChrParamArcher::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    // A defence of 250 with parameter 150 gives 37.5, so 38. The notice reads getPowDef() after
    // this.
    plsDef = static_cast<int32_t>(
        std::ceil(static_cast<float>(info->getPowDef()) * static_cast<float>(skill->nskillParam1) * 0.001f));
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(skillAction), getPowDef(), 0, 0);
    return true;
}

}  // namespace BtlServer
