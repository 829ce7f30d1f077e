/*
 * Drops a box floor in place of an attack: the gate is checked, the floor made, its type rolled,
 * and then it is placed and started.
 */
#include "Battle/Simulation/Kinds/ChrParamNbb.h"

#include "Battle/Simulation/Kinds/DamageFloorNbb.h"
#include "Battle/Simulation/Kinds/LaidFloor.h"
#include "Util/Rand.h"

namespace BtlServer {

bool ChrParamNbb::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::floorGate(*this, info, kKind, true);
    if (!skill) return false;
    DamageFloorParam* floor = kinds::makeFloor(*this, kFloorType);
    // Nothing has been spent yet, so a failed floor costs no skill use.
    if (!floor) return false;
    // The cast is made only when the type matches; another floor is still placed, but without the
    // box set-up.
    auto* box = floor->getDamageFloorType() == kFloorType ? static_cast<DamageFloorNbb*>(floor) : nullptr;
    if (box) box->InitNbbCollisionLevel(getCollisionLevel());
    decNeoSkillCount();
    const int type = decideNbbBoxType(info);
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 1, type, 0);
    const IXYH cell(kinds::keepX(*this, myIPos.x), myIPos.y, myIPos.h);
    kinds::placeAndAnnounce(*this, *floor, kFloorType, cell);
    if (box) box->start(info, type, myIPos);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

int ChrParamNbb::decideNbbBoxType(const DataBase::UnitInfo* info) const {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (!skill) return 1;
    // An nskillParam1 of 30000 becomes 30, and a roll up to that gives type 2.
    return Util::Rand(100) <= skill->nskillParam1 / 1000 ? 2 : 1;
}

}  // namespace BtlServer
