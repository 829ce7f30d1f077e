// The handlers of the commands that move the field's pictures: units,
// attacks, damage, bullets, buildings and floors. Their presentation comes
// with the field view; until then they take nothing, so the chain logs each
// such command as not taken and its number still advances.

#include "Battle/Client/Facilitator.h"

namespace BtlClient {

#define BTL_CLIENT_FIELD_HANDLER(name) \
    bool Facilitator::name(const CmdBase*, engine::Node*) { return false; }

BTL_CLIENT_FIELD_HANDLER(execCmdUnitWalk)
BTL_CLIENT_FIELD_HANDLER(execCmdUnitWalkArray)
BTL_CLIENT_FIELD_HANDLER(execCmdUnitSlide)
BTL_CLIENT_FIELD_HANDLER(execCmdStartAtk)
BTL_CLIENT_FIELD_HANDLER(execCmdStartAtkArray)
BTL_CLIENT_FIELD_HANDLER(execCmdDamage)
BTL_CLIENT_FIELD_HANDLER(execCmdRecover)
BTL_CLIENT_FIELD_HANDLER(execCmdOccupy)
BTL_CLIENT_FIELD_HANDLER(execCmdSummonUnit)
BTL_CLIENT_FIELD_HANDLER(execCmdShotBulletToCell)
BTL_CLIENT_FIELD_HANDLER(execCmdShotBulletToUnit)
BTL_CLIENT_FIELD_HANDLER(execCmdCreateDamageFloor)
BTL_CLIENT_FIELD_HANDLER(execCmdDamageFloorEffect)
BTL_CLIENT_FIELD_HANDLER(execCmdChangeCondition)
BTL_CLIENT_FIELD_HANDLER(execCmdSwitchSide)
BTL_CLIENT_FIELD_HANDLER(execCmdSkillGrab)
BTL_CLIENT_FIELD_HANDLER(execCmdSetParent)
BTL_CLIENT_FIELD_HANDLER(execCmdNeoSkillEffect)
BTL_CLIENT_FIELD_HANDLER(execCmdCreateUnit)
BTL_CLIENT_FIELD_HANDLER(execCmdCreateUnitSpecial)
BTL_CLIENT_FIELD_HANDLER(execCmdRelocateAllUnit)
BTL_CLIENT_FIELD_HANDLER(execCmdBuildBuilding)
BTL_CLIENT_FIELD_HANDLER(execCmdUnitEquipment)
BTL_CLIENT_FIELD_HANDLER(execCmdBuildingEvent)
BTL_CLIENT_FIELD_HANDLER(execCmdFortAction)

#undef BTL_CLIENT_FIELD_HANDLER

}  // namespace BtlClient
