/*
 * Lays one floor ahead of the unit when the shared floor gate yields a skill, then starts that
 * floor and holds the unit's thinking.
 */
#include "Battle/Simulation/Kinds/ChrParamStn.h"

#include <algorithm>

#include "Battle/Simulation/Kinds/DamageFloorStn.h"
#include "Battle/Simulation/Kinds/LaidFloor.h"

namespace BtlServer {

bool ChrParamStn::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::floorGate(*this, info, kKind, false);
    if (!skill) return false;
    DamageFloorParam* floor = kinds::makeFloor(*this, kFloorType);
    if (!floor) return false;
    decNeoSkillCount();
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 1, 0, 0);
    const int depth = battleData->getFieldInfo().iDepth;
    // A parameter of 31205 adds 3 to the unit's x before keepX is applied; the row is held between
    // 0 and depth - 1.
    const IXYH cell(kinds::keepX(*this, myIPos.x + skill->nskillParam1 / 10000), std::max(0, std::min(myIPos.y, depth - 1)),
                    myIPos.h);
    kinds::placeAndAnnounce(*this, *floor, kFloorType, cell);
    if (floor->getDamageFloorType() == kFloorType) static_cast<DamageFloorStn*>(floor)->start(info);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

}  // namespace BtlServer
