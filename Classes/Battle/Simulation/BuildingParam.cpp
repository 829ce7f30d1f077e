#include "Battle/Simulation/BuildingParam.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/SaturatingInt.h"

namespace BtlServer {

BuildingParam::BuildingParam() { userID = 0; }

BuildingParam::~BuildingParam() = default;

BuildingParam* BuildingParam::createCastle(BattleData* world, int team, int castleID, int centreWallID,
                                           int sideWallID, int sourceHp, bool simple) {
    if (!world) return nullptr;
    auto* castle = new BuildingParam();
    castle->setBattleData(world);
    castle->setChrID(world->GetNeoChrID());
    castle->buildingType = DataBase::BUILDING_TYPE_CASTLE;
    castle->teamIndex = team;
    castle->castleID = castleID;
    castle->centreWallID = centreWallID;
    castle->sideWallID = sideWallID;
    castle->simpleCastle = simple;
    castle->hp = castle->maxHp = kCastleHp;
    castle->chrSize = Battle::IChrSize(1, 0, 21, 0);
    // A source of 0 or less would divide by zero; such a castle takes damage unscaled.
    castle->damageScale = (simple || sourceHp <= 0) ? 1.0f : 1000.0f / static_cast<float>(sourceHp);
    world->setCastleWallHp(team, kCastleHp, kCastleHp);
    return castle;
}

BuildingParam* BuildingParam::createBase(BattleData* world) {
    if (!world) return nullptr;
    auto* base = new BuildingParam();
    base->setBattleData(world);
    base->setChrID(world->GetNeoChrID());
    base->buildingType = DataBase::BUILDING_TYPE_BASE;
    base->hp = base->maxHp = kBaseHp;
    base->chrSize = Battle::IChrSize(1, 1, 1, 1);
    return base;
}

BuildingParam* BuildingParam::createLocObj(BattleData* world, DataBase::BuildingType type,
                                           const Battle::IChrSize& body, int arg, DataBase::MasterData*) {
    if (!world) return nullptr;
    auto* obj = new BuildingParam();
    obj->setBattleData(world);
    obj->setChrID(world->GetNeoChrID());
    obj->buildingType = type;
    obj->variant = arg;
    obj->hp = obj->maxHp = kLocObjHp;
    obj->chrSize = body;
    obj->invulnerable = true;
    return obj;
}

DataBase::CollisionLevel BuildingParam::getCollisionLevel() const {
    if (buildingType == DataBase::BUILDING_TYPE_QUICKSAND || buildingType == DataBase::BUILDING_TYPE_ICEBLOCK)
        return DataBase::COLLISION_LEVEL_FLOOR;
    return DataBase::COLLISION_LEVEL_BUILDING;
}

bool BuildingParam::isTargetOfAttack(int) const {
    switch (buildingType) {
        case DataBase::BUILDING_TYPE_CASTLE:
        case DataBase::BUILDING_TYPE_BASE:
            return true;
        case DataBase::BUILDING_TYPE_BTREE:
        case DataBase::BUILDING_TYPE_STREE:
        case DataBase::BUILDING_TYPE_RNBLK:
        case DataBase::BUILDING_TYPE_DRCAN:
        case DataBase::BUILDING_TYPE_BEACHPALM:
        case DataBase::BUILDING_TYPE_ICEFAKEBASE:
            return hp > 0;
        default:
            return false;
    }
}

bool BuildingParam::damageToAttack(unsigned, int, const DataBase::PowerParam&, Battle::DmgType, bool, bool) {
    return false;
}

bool BuildingParam::damageByBullet(unsigned, unsigned, int, int, const DataBase::PowerParam&, bool) { return false; }

void BuildingParam::reCalcBaseHP(int value) {
    if (!isBase() || value <= 0) return;
    hp = maxHp = static_cast<int32_t>(Battle::satMul(value, 1000));
}

int BuildingParam::getOccupyCount(int team) const {
    return (team >= 0 && team < kTeamCount) ? occupyCount[team] : 0;
}

void BuildingParam::setOccupyCount(int team, int count) {
    if (team >= 0 && team < kTeamCount) occupyCount[team] = count;
}

}  // namespace BtlServer
