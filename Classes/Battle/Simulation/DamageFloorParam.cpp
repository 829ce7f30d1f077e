/*
 * Builds damage floors and fills them from whatever made them. create() hands over to
 * createCommon(), which gets the object from the factory, links it to the world, copies team,
 * power, IDs, cell and skill values from the maker, and calls init() last so that a kind's set-up
 * finds them in place. The maker is remembered by ID and looked up in the world again when its
 * unit is wanted.
 */
#include "Battle/Simulation/DamageFloorParam.h"

#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BulletParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/Kinds/DamageFloorFactory.h"
#include "Battle/Simulation/UnitInfo.h"

namespace BtlServer {

DamageFloorParam::DamageFloorParam() = default;

DamageFloorParam::~DamageFloorParam() = default;

DamageFloorParam* DamageFloorParam::create(BattleData* world, unsigned userID, const Object* maker,
                                           DataBase::DamageFloorType type) {
    return createCommon(world, userID, maker, type);
}

DamageFloorParam* DamageFloorParam::createCommon(BattleData* world, unsigned userID, const Object* maker,
                                                 DataBase::DamageFloorType type) {
    if (!world) return nullptr;
    DamageFloorParam* floor = DamageFloorFactory::create(type);
    if (!floor) return nullptr;
    floor->setBattleData(world);
    floor->setUserID(userID);
    floor->setChrID(world->GetNeoChrID());
    floor->damageFloorType = type;
    floor->setBattleIPosByMyIPos();
    if (maker) {
        floor->teamIndex = maker->getTeamIndexOfObj();
        floor->powAtk = maker->getPowAtk();
        floor->makerUnitID = maker->getMasterUnitID();
        floor->makerChrID = maker->getChrID();
        IXYH cell = maker->getMyIPos();
        const DataBase::UnitInfo* record = nullptr;
        if (const ChrParam* unit = maker->castChrParam()) {
            record = unit->getUnitInfo();
        } else if (const BulletParam* bullet = maker->castBulletParam()) {
            // A bullet stands in for its shooter: the bullet's own IDs set above are replaced, and
            // the floor lies at the cell aimed at, not at the bullet's present one.
            floor->makerUnitID = bullet->shooterUnitID;
            floor->makerChrID = bullet->getShooterChrID();
            cell = bullet->targetMyIPos;
            record = bullet->getUnitInfo();
        }
        floor->myIPos.set(cell.x, cell.y, cell.h);
        floor->startMyIPos.set(cell.x, cell.y, cell.h);
        // The field position set earlier came from the default cell, so it is worked out again now
        // that the maker's cell is in place.
        floor->setBattleIPosByMyIPos();
        if (record) {
            const DataBase::MasterSkill* skill = record->getMasterSkill();
            floor->makerNeoSkillAction =
                skill ? static_cast<DataBase::NeoSkillAction>(skill->nskillAction) : DataBase::NEO_SKILL_ACTION_NONE;
            floor->makerNeoSkillLevel = record->getSkillLevel();
        }
    }
    floor->init();
    return floor;
}

void DamageFloorParam::noticeDamageFloorEffect(int step, int param1, int param2, int param3) {
    BattleServerCmd::CmdDamageFloorEffect cmd(userID, chrID, step, param1, param2, param3);
    cmd.sendCmd(serverInstance);
}

ChrParam* DamageFloorParam::getShooterChrParam() const {
    // Looked up on each call and not kept, because the unit can leave the world while its floor
    // remains.
    return battleData ? battleData->getChrParam(makerChrID) : nullptr;
}

}  // namespace BtlServer
