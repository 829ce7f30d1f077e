/*
 * Replaces an attack by laying a floor, along one path shared by three kinds. A gate picks the
 * skill record, the floor is created, and only then is a skill use spent, so a floor that cannot
 * be made costs nothing. The floor is then placed, announced and started, and the unit's next
 * think is held for the record's post wait. Returning false means that no floor was laid.
 */
#include "Battle/Simulation/Kinds/ChrParamFloorLayers.h"

#include <algorithm>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/DamageFloorNbb.h"
#include "Battle/Simulation/Kinds/DamageFloorQbe.h"
#include "Battle/Simulation/Kinds/DamageFloorStn.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {

// The gate of a floor laid in place of an attack: the kind's skill, not on a
// switched side unless allowed, the attack moment.
const DataBase::MasterSkill* floorGate(ChrParam& unit, const DataBase::UnitInfo* info, int kind, bool sideMatters) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kind);
    // The battle data check here is what lets makeFloor and keepX use the pointer unchecked, so
    // the gate has to come first. Only the Stn passes false for sideMatters and may lay its floor
    // on a switched side.
    if (!skill || !unit.getBattleData() || (sideMatters && unit.isSwitchSide())) return nullptr;
    return unit.isUsefulSkill(info, kinds::kWhenAttack) ? skill : nullptr;
}

DamageFloorParam* makeFloor(ChrParam& unit, int type) {
    return unit.getBattleData()->createDamageFloor(unit.getUserID(), &unit, static_cast<DataBase::DamageFloorType>(type));
}

// Columns 3 .. W - 4 hold every laid floor.
int keepX(const ChrParam& unit, int x) { return std::max(3, std::min(x, unit.getBattleData()->getFieldWidth() - 4)); }

// Places the floor and announces it as laid by the unit.
void placeAndAnnounce(ChrParam& unit, DamageFloorParam& floor, int type, const IXYH& cell) {
    // The position is set before the command is built, because the command reads the floor's cell
    // back through getMyIPos.
    floor.setMyPosAndCollision(cell);
    BattleServerCmd::CmdCreateDamageFloor cmd(unit.getUserID(), floor.getChrID(), type, unit.getTeamIndexOfObj(),
                                              unit.getChrID(), -1, floor.getMyIPos(), unit.unitID);
    cmd.sendCmd(unit.getServerInstance());
}

}  // namespace

bool ChrParamStn::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = floorGate(*this, info, kKind, false);
    if (!skill) return false;
    DamageFloorParam* floor = makeFloor(*this, kFloorType);
    if (!floor) return false;
    decNeoSkillCount();
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 1, 0, 0);
    const int depth = battleData->getFieldInfo().iDepth;
    // The distance is stored in ten-thousandths of a cell and truncated: 45000 lays the well 4
    // cells ahead. The row is held within 0 .. depth - 1.
    const IXYH cell(keepX(*this, myIPos.x + skill->nskillParam1 / 10000), std::max(0, std::min(myIPos.y, depth - 1)),
                    myIPos.h);
    placeAndAnnounce(*this, *floor, kFloorType, cell);
    // The floor comes back as its base type, so its type number is checked before the downcast.
    if (floor->getDamageFloorType() == kFloorType) static_cast<DamageFloorStn*>(floor)->start(info);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

bool ChrParamQbe::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = floorGate(*this, info, kKind, true);
    if (!skill) return false;
    DamageFloorParam* floor = makeFloor(*this, kFloorType);
    if (!floor) return false;
    decNeoSkillCount();
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 1, 0, 0);
    // The floor starts at row -4, outside the field, so that it can enter over the edge. Unlike
    // the Stn's, this distance is in whole cells.
    placeAndAnnounce(*this, *floor, kFloorType,
                     IXYH(keepX(*this, myIPos.x + skill->nskillParam1), -kMoveLengthNear, myIPos.h));
    // The floor is started with a copy of the unit's own cell, not with the cell the floor was
    // placed on.
    IXYH at = myIPos;
    if (floor->getDamageFloorType() == kFloorType) static_cast<DamageFloorQbe*>(floor)->start(info, at);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

// The base class cancels first; the notice then carries the cancel type as its argument.
void ChrParamQbe::cancelAllAction(CancelType type) {
    ChrParam::cancelAllAction(type);
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 6, static_cast<int>(type), 0);
}

bool ChrParamNbb::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = floorGate(*this, info, kKind, true);
    if (!skill) return false;
    DamageFloorParam* floor = makeFloor(*this, kFloorType);
    if (!floor) return false;
    auto* box = floor->getDamageFloorType() == kFloorType ? static_cast<DamageFloorNbb*>(floor) : nullptr;
    // The collision level has to be known before placeAndAnnounce sets the floor's position and
    // collision.
    if (box) box->InitNbbCollisionLevel(getCollisionLevel());
    decNeoSkillCount();
    // The type is drawn once and kept, so the effect notice and the started box agree on it.
    const int type = decideNbbBoxType(info);
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 1, type, 0);
    const IXYH cell(keepX(*this, myIPos.x), myIPos.y, myIPos.h);
    placeAndAnnounce(*this, *floor, kFloorType, cell);
    if (box) box->start(info, type, myIPos);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

int ChrParamNbb::decideNbbBoxType(const DataBase::UnitInfo* info) const {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (!skill) return 1;
    // The chance is stored in thousandths of a percent: 30000 becomes 30, and a draw of 30 or less
    // gives type 2. Without a skill record the type is 1.
    return Util::Rand(100) <= skill->nskillParam1 / 1000 ? 2 : 1;
}

}  // namespace BtlServer
