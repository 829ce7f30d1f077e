/*
 * Gives an attack bonus from the skill and remembers whether the unit has left its first column.
 * The three think overrides feed startPos and leftStart, which the riding test reads.
 */
#include "Battle/Simulation/Kinds/ChrParamSwordman.h"

#include "Battle/Simulation/Kinds/KindBonus.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

// The bonus is assigned, not added, so a second run does not stack: attack 200 with parameter 150
// gives 30.
bool ChrParamSwordman::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    // In tenths of a percent of the calculated attack.
    plsAtk = kinds::ceilRatio(info->getPowAtk().calculated, skill->nskillParam1, 1000);
    // The step field carries the attack with the bonus, not a step number.
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(skillAction), getPowAtk().calculated, 0, 0);
    return true;
}

bool ChrParamSwordman::think_First(const DataBase::UnitInfo*) {
    if (startPos.x == 0 && startPos.y == 0 && startPos.h == 0) startPos.set(myIPos.x, myIPos.y, myIPos.h);
    return false;
}

bool ChrParamSwordman::think_MoveToEnemy(const DataBase::UnitInfo* info) {
    const bool moved = ChrParam::think_MoveToEnemy(info);
    // Has to follow the base move, as it compares the position reached with startPos.
    noteLeftStart();
    return moved;
}

bool ChrParamSwordman::think_MoveNormal(const DataBase::UnitInfo* info) {
    const bool moved = ChrParam::think_MoveNormal(info);
    noteLeftStart();
    return moved;
}

void ChrParamSwordman::cancelAllAction(CancelType type) {
    leftStart = false;
    ChrParam::cancelAllAction(type);
}

}  // namespace BtlServer
