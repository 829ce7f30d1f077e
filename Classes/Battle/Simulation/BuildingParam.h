#pragma once
// Everything on the battle field that is not a unit, a bullet or a damage
// floor: the two castles, the bases teams capture and the field's location
// objects. So far a building knows its kind, owner, hit points, body and
// placement data, is made by its factories and answers the world's and the
// grid's questions; its damage road, occupation and per-kind behaviour come
// with the buildings' own work.

#include <cstdint>

#include "Battle/Simulation/BuildingType.h"
#include "Battle/Simulation/FieldInfo.h"
#include "Battle/Simulation/Object.h"

namespace DataBase {
class MasterData;
class MasterBtlField;
}  // namespace DataBase

namespace BtlServer {

class BuildingParamIce;

class BuildingParam : public Object {
public:
    static constexpr int32_t kCastleHp = 1000000;
    static constexpr int32_t kBaseHp = 70000;
    static constexpr int32_t kLocObjHp = 100000;
    static constexpr int kTeamCount = 3;

    BuildingParam();
    ~BuildingParam() override;

    // A castle of that team: hit points 1000000, two columns wide and 22 rows
    // high from its anchor on the last row; incoming damage is scaled by
    // 1000 / sourceHp (1.0 for a simple castle or a source of 0 or less).
    // The world's wall hit points of the team become 1000000 / 1000000.
    // Null without a world.
    static BuildingParam* createCastle(BattleData* world, int team, int castleID, int centreWallID, int sideWallID,
                                       int sourceHp, bool simple);
    // A base of no team, 70000 hit points, a 3 x 3 body. Null without a world.
    static BuildingParam* createBase(BattleData* world);
    // A location object of that kind and body, 100000 hit points,
    // invulnerable. Null without a world.
    static BuildingParam* createLocObj(BattleData* world, DataBase::BuildingType type, const Battle::IChrSize& body,
                                       int arg, DataBase::MasterData* master);

    // Object ----------------------------------------------------------------
    // Quicksand and ice blocks lie on the floor level, everything else on the building level.
    DataBase::CollisionLevel getCollisionLevel() const override;
    bool isEnableErase() const override { return eraseFlag; }
    const BuildingParam* castBuildingParam() const override { return this; }
    BuildingParam* castBuildingParam() override { return this; }
    int getTeamIndexOfObj() const override { return teamIndex; }
    // Castles and bases always; trees, ruin blocks, candles, palms and the
    // fake ice base while they stand.
    bool isTargetOfAttack(int attackerChrID) const override;
    bool isBuildingDamagedInAttackSkill() const override { return buildingType == DataBase::BUILDING_TYPE_RNBLK; }
    // The damage road of buildings is not here yet: nothing happens.
    bool damageToAttack(unsigned attackerChrID, int damage, const DataBase::PowerParam& atk, Battle::DmgType type,
                        bool knockBack, bool skill) override;
    bool damageByBullet(unsigned bulletChrID, unsigned shooterChrID, int bulletType, int damage,
                        const DataBase::PowerParam& atk, bool skill) override;

    // Own operations ----------------------------------------------------------
    virtual const BuildingParamIce* castBuildingParamIce() const { return nullptr; }
    virtual void setLocObjInfo(const Battle::LocObjInfo& info) { locObjInfo = info; }

    DataBase::BuildingType getBuildingType() const { return buildingType; }
    bool isCastle() const { return buildingType == DataBase::BUILDING_TYPE_CASTLE; }
    bool isBase() const { return buildingType == DataBase::BUILDING_TYPE_BASE; }
    int getHp() const { return hp; }
    int getMaxHp() const { return maxHp; }
    void setHp(int value) { hp = value; }
    // For a base and a value above 0: hp = maxHp = value x 1000.
    void reCalcBaseHP(int value);
    void setTeamIndexToInitForRestart(int team) { teamIndex = team; }
    // Team 0 to 2; 0 for any other index.
    int getOccupyCount(int team) const;
    void setOccupyCount(int team, int count);
    void setEraseFlag(bool erase) { eraseFlag = erase; }

    // Members, in this order -------------------------------------------------
    DataBase::BuildingType buildingType = DataBase::BUILDING_TYPE_CASTLE;
    int32_t variant = 0;
    int32_t teamIndex = 0;
    int32_t hp = kCastleHp;
    int32_t maxHp = kCastleHp;
    float damageScale = 1.0f;
    int32_t castleID = 1;
    int32_t centreWallID = 1;
    int32_t sideWallID = 1;
    bool invulnerable = false;
    bool simpleCastle = false;
    int32_t occupyCount[kTeamCount] = {0, 0, 0};
    Battle::LocObjInfo locObjInfo;
    // Set when the building is to leave the field with the frame's removal.
    bool eraseFlag = false;
};

}  // namespace BtlServer
