#include "Battle/Simulation/DamageFloorParam.h"

#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Simulation/BattleData.h"

namespace BtlServer {

DamageFloorParam::DamageFloorParam() = default;

DamageFloorParam::~DamageFloorParam() = default;

DamageFloorParam* DamageFloorParam::create(BattleData* world, unsigned userID, const Object* owner,
                                           DataBase::DamageFloorType type) {
    if (!world || !DataBase::IsValidDamageFloorType(type)) return nullptr;
    auto* floor = new DamageFloorParam();
    floor->setBattleData(world);
    floor->setUserID(userID);
    floor->setChrID(world->GetNeoChrID());
    floor->floorType = type;
    if (owner) {
        floor->teamIndex = owner->getTeamIndexOfObj();
        floor->power = owner->getPowAtk();
        floor->ownerUnitID = owner->getMasterUnitID();
        floor->ownerChrID = owner->getChrID();
        // The owner's own-side cell; the floor's battle cell follows its team.
        floor->setBattleIPosByMyIPos(owner->getMyIPos());
    }
    floor->init();
    return floor;
}

void DamageFloorParam::noticeDamageFloorEffect(int step, int param1, int param2, int param3) {
    BattleServerCmd::CmdDamageFloorEffect cmd(userID, chrID, step, param1, param2, param3);
    cmd.sendCmd(serverInstance);
}

}  // namespace BtlServer
