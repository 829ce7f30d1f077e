#pragma once
// What the kinds that lay a floor in place of an attack share: the gate, the
// new floor, the columns every laid floor keeps to and its announcement.

#include <algorithm>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {
namespace kinds {

// The gate of a floor laid in place of an attack: the kind's skill, not on a
// switched side unless allowed, the attack moment.
inline const DataBase::MasterSkill* floorGate(ChrParam& unit, const DataBase::UnitInfo* info, int kind,
                                             bool sideMatters) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kind);
    if (!skill || !unit.getBattleData() || (sideMatters && unit.isSwitchSide())) return nullptr;
    return unit.isUsefulSkill(info, kinds::kWhenAttack) ? skill : nullptr;
}

inline DamageFloorParam* makeFloor(ChrParam& unit, int type) {
    return unit.getBattleData()->createDamageFloor(unit.getUserID(), &unit,
                                                   static_cast<DataBase::DamageFloorType>(type));
}

// Columns 3 .. W - 4 hold every laid floor.
inline int keepX(const ChrParam& unit, int x) { return std::max(3, std::min(x, unit.getBattleData()->getFieldWidth() - 4)); }

// Places the floor and announces it as laid by the unit.
inline void placeAndAnnounce(ChrParam& unit, DamageFloorParam& floor, int type, const IXYH& cell) {
    floor.setMyPosAndCollision(cell);
    BattleServerCmd::CmdCreateDamageFloor cmd(unit.getUserID(), floor.getChrID(), type, unit.getTeamIndexOfObj(),
                                              unit.getChrID(), -1, floor.getMyIPos(), unit.unitID);
    cmd.sendCmd(unit.getServerInstance());
}

}  // namespace kinds
}  // namespace BtlServer
