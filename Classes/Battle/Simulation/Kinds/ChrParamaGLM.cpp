/*
 * Runs a single quake centred on the unit: the think step starts the skill in place of the attack,
 * and the skill procedure strikes, notifies the clients of the radii and holds the unit's thinking
 * for the time after the strike.
 */
#include "Battle/Simulation/Kinds/ChrParamaGLM.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

bool ChrParamaGLM::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    return kinds::startSkillInPlaceOfAttack(*this, info, kKind, 1) != nullptr;
}

bool ChrParamaGLM::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    damageOfCircleQuake(info);
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 2, skill->nskillParam1, skill->nskillParam2);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

void ChrParamaGLM::damageOfCircleQuake(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return;
    kinds::strikeInEllipse(*this, myIPos, static_cast<float>(skill->nskillParam1),
                           static_cast<float>(skill->nskillParam2), kinds::scaledPower(*this, skill->nskillAtkScale),
                           kinds::kDmgSkill, [&](const Object& target) {
                               // Targets that are not units pass unchecked. A unit must be open to
                               // attack and, while the third value is 0, stand on land; any other
                               // third value lets the quake reach units off the ground as well.
                               const ChrParam* unit = target.castChrParam();
                               return !unit || (unit->isTargetOfAttack(static_cast<int>(chrID)) &&
                                                (skill->nskillParam3 != 0 || unit->isOnLand()));
                           });
}

}  // namespace BtlServer
