/*
 * Moves a bean floor from one unit to another through a two-way link of character IDs: the floor
 * names its carrier and the unit names its floor. releaseBeans may return null, which must be
 * ruled out before carryBeans, since that takes a reference.
 */
#include "Battle/Simulation/Kinds/UnitHandOver.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/DamageFloorOniBeans.h"

namespace BtlServer {
namespace kinds {

DamageFloorOniBeans* releaseBeans(ChrParam& from, bool end) {
    BattleData* world = from.getBattleData();
    DamageFloorParam* floor =
        world && from.oniBeansFloorChrID != 0 ? world->getDamageFloorParam(from.oniBeansFloorChrID) : nullptr;
    // The type is checked because the static cast would accept a floor of another kind.
    auto* beans = floor && floor->getDamageFloorType() == DamageFloorOniBeans::kType
                      ? static_cast<DamageFloorOniBeans*>(floor)
                      : nullptr;
    // Sent even when no bean floor was found.
    from.noticeCancelToDamageFloorOniBeans(end);
    return beans;
}

void carryBeans(ChrParam& to, DamageFloorOniBeans& floor, bool announce) {
    floor.carrierChrID = to.getChrID();
    to.oniBeansFloorChrID = floor.getChrID();
    if (announce)
        to.noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, kStepBeansCarried, 1,
                                static_cast<int>(floor.getChrID()));
}

void leaveWithoutDefeat(ChrParam& unit) {
    // Marked first: the death then stops short of counting the kill.
    unit.eraseFlag = true;
    unit.deadProc();
}

}  // namespace kinds
}  // namespace BtlServer
