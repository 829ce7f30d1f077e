/*
 * Lowers an incoming hit before it is applied, then announces the guard and counts one skill use.
 */
#include "Battle/Simulation/Kinds/ChrParamOrc.h"

#include <algorithm>

#include "Battle/Simulation/Kinds/KindBonus.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

namespace {
constexpr int kDmgTypeUnguarded = 19;
}  // namespace

// With nskillParam1 at 300, a hit of 200 becomes 200 * 700 / 1000 = 140; the result is at least 1.
// Damage type 19 returns false with the damage unchanged.
bool ChrParamOrc::damagePreProc(const DataBase::UnitInfo* info, int& damage, Battle::DmgType type, bool, unsigned) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || static_cast<int>(type) == kDmgTypeUnguarded) return false;
    // The reduction is in tenths of a percent.
    damage = std::max(kinds::ceilRatio(damage, 1000 - skill->nskillParam1, 1000), 1);
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), kStepGuard, 0, 0);
    skillAction = kKind;
    setNeoSkillWaitFrame(skill->nskillStartFrame);
    decNeoSkillCount();
    return true;
}

}  // namespace BtlServer
