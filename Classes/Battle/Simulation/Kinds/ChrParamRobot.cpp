/*
 * Repairs the unit after a hit and filters the healing it accepts. The health changes at once in
 * damagePostProc; neoSkillProc merely reports the stored result after the start frames.
 */
#include "Battle/Simulation/Kinds/ChrParamRobot.h"

#include <algorithm>

#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"

namespace BtlServer {

namespace {
// Damage of this type starts no repair.
constexpr int kDmgTypeNoRepair = 19;
// Healing of these types does not reach a machine.
constexpr int kUnhealedTypes[] = {16, 20, 21};
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamRobot::kKind); }
}  // namespace

bool ChrParamRobot::damagePostProc(const DataBase::UnitInfo* info, int&, Battle::DmgType type, bool, unsigned) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || static_cast<int>(type) == kDmgTypeNoRepair) return false;
    healAmount = skill->nskillParam1;
    // Health is written directly, so the filter in recover does not apply. With 950 of 1000 and a
    // repair of 100 it stops at 1000.
    hp = std::min(Battle::satAdd(hp, healAmount), getMaxHp());
    // Kept apart from hp because further damage may change hp before the report is sent.
    hpAfterHeal = hp;
    noticeNeoSkillEffect(action(), kStepRepairStart, 0, 0);
    skillAction = kKind;
    setNeoSkillWaitFrame(skill->nskillStartFrame);
    decNeoSkillCount();
    setInvincibleFrame(skill->nskillPostInvFrame);
    return true;
}

bool ChrParamRobot::neoSkillProc(const DataBase::UnitInfo*) {
    noticeNeoSkillEffect(action(), kStepRepairShown, healAmount, hpAfterHeal);
    return true;
}

// Returns false for the listed types without touching health; others go to the base class.
bool ChrParamRobot::recover(int amount, Battle::DmgType type) {
    for (int unhealed : kUnhealedTypes) {
        if (static_cast<int>(type) == unhealed) return false;
    }
    return ChrParam::recover(amount, type);
}

}  // namespace BtlServer
