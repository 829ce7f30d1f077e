/*
 * Gives the attacker its invincible time and think hold when the skill attack starts, and kills an
 * enemy unit on touch.
 */
#include "Battle/Simulation/Kinds/ChrParamDevil.h"

#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

void ChrParamDevil::nskillAttack(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return;
    setInvincibleFrame(skill->nskillPostInvFrame);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
}

// Objects that are not units are left alone.
bool ChrParamDevil::neoSkillProcAtDamageToEnemy(Object* enemy, const DataBase::UnitInfo*) {
    ChrParam* unit = enemy ? enemy->castChrParam() : nullptr;
    if (!unit) return false;
    unit->noticeCancelToDamageFloorOniBeans(true);
    unit->noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), kTouchedStep, 0, 0);
    // Death follows if the request to resurrect is refused.
    if (!unit->requestSkillResurrect()) unit->deadProc();
    return false;
}

}  // namespace BtlServer
