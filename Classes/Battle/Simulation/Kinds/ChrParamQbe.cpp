/*
 * Lays a sweeping floor in place of an attack and tells the client about it. The gate in KindSkill
 * style helpers supplies the skill or refuses; once a floor object exists the use is counted, the
 * floor is placed and started, and thinking is held.
 */
#include "Battle/Simulation/Kinds/ChrParamQbe.h"

#include "Battle/Simulation/Kinds/DamageFloorQbe.h"
#include "Battle/Simulation/Kinds/LaidFloor.h"

namespace BtlServer {

bool ChrParamQbe::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::floorGate(*this, info, kKind, true);
    if (!skill) return false;
    DamageFloorParam* floor = kinds::makeFloor(*this, kFloorType);
    if (!floor) return false;
    // The use is spent after the floor exists, so a failed creation costs nothing.
    decNeoSkillCount();
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 1, 0, 0);
    // The row is -4, that is kMoveLengthNear cells above row 0, while the column is nskillParam1
    // ahead of the unit, passed through keepX.
    kinds::placeAndAnnounce(*this, *floor, kFloorType,
                     IXYH(kinds::keepX(*this, myIPos.x + skill->nskillParam1), -kMoveLengthNear, myIPos.h));
    IXYH at = myIPos;
    // The cast relies on this type check; start gets the unit's own cell, not the floor's.
    if (floor->getDamageFloorType() == kFloorType) static_cast<DamageFloorQbe*>(floor)->start(info, at);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

void ChrParamQbe::cancelAllAction(CancelType type) {
    ChrParam::cancelAllAction(type);
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 6, static_cast<int>(type), 0);
}

}  // namespace BtlServer
