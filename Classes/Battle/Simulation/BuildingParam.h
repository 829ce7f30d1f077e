#pragma once
// Everything on the battle field that is not a unit, a bullet or a damage
// floor: the two castles (their walls take the damage), the bases teams
// capture and the field's location objects. One class serves all kinds; the
// kind decides the defence, what may hit it and what happens when it falls.
// Every loss of hit points goes through damage(amount, attacker, extra),
// which also pays keen, scores castle damage and hands fallen buildings to
// their captor.

#include <cstdint>

#include "Battle/Simulation/BuildingType.h"
#include "Battle/Simulation/FieldInfo.h"
#include "Battle/Simulation/Object.h"

namespace DataBase {
class MasterData;
class MasterBtlField;
class MasterWall;
}  // namespace DataBase

namespace BtlServer {

class BuildingParamIce;
class BattleServerFacilitator;

class BuildingParam : public Object {
public:
    static constexpr int32_t kCastleHp = 1000000;
    static constexpr int32_t kBaseHp = 70000;
    static constexpr int32_t kLocObjHp = 100000;
    static constexpr int kTeamCount = 3;
    // Defence of a building without its own value, against melee and bullets.
    static constexpr int kDefaultDefAtk = 13000;
    static constexpr int kDefaultDefBlt = 10000;
    // The castle damage the losing side's units on their castle take.
    static constexpr int kCastleFallDamage = 99999;
    // The damage type the damage command carries for buildings.
    static constexpr int kDmgTypeBuilding = 2;
    // Bullet kinds that castles ignore and that hit ruin blocks by the field's percentage.
    static constexpr int kBulletKindExplosion = 2;
    static constexpr int kBulletKindBomb = 42;
    // Building event carrying the placement parameters.
    static constexpr int kEventLocObjParams = 7;
    // The field type whose bases wander as hermit crabs.
    static constexpr int kBeachFieldType = 8;

    // Per-kind records sharing one storage; all members int32.
    union Uni {
        struct Desert {
            int32_t amount, current, duration, interval, timer;
            void clear() {
                amount = current = 1;
                duration = 150;
                interval = 300;
                timer = 0;
            }
        } desert;
        struct Forest {
            int32_t power, defence, delay, fellTeam, fallTimer;
            void clear() { power = defence = delay = fellTeam = fallTimer = 0; }
        } forest;
        struct Ruin {
            // A block: action, defence, breakTeam, breakerID, breakerUserID, delay;
            // the clock tower reads the same slots as chosenUserID, countdown,
            // phase, kind, amount, elapsed.
            int32_t action, defence, breakTeam, breakerID, breakerUserID, delay;
            void clear() { action = defence = breakTeam = breakerID = breakerUserID = delay = 0; }
        } ruin;
        struct Dracula {
            int32_t reserved, defence;
            void clear() { reserved = defence = 0; }
        } dracula;
        struct BeachHermitCrab {
            int32_t countdown, interval, stepFrames, state, direction, targetY, stepCountdown, firstDelay;
            void clear() {
                countdown = interval = stepFrames = state = direction = stepCountdown = firstDelay = 0;
                targetY = -1;
            }
        } beachHermitCrab;
        struct BeachPalm {
            int32_t attack, defence, delay, fallTimer, fellTeam, targetA, targetB, regrowFrames, regrowCountdown;
            void clear() {
                attack = defence = delay = fallTimer = fellTeam = targetA = targetB = regrowFrames = regrowCountdown = 0;
            }
        } beachPalm;
        int32_t raw[9];
    };

    BuildingParam();
    ~BuildingParam() override;

    // A castle of that team: hit points 1000000, two columns wide and 22 rows
    // high from its anchor on the last row; incoming damage is scaled by
    // 1000 / sourceHp (1.0 for a simple castle or a source of 0 or less).
    // The world's wall hit points of the team become 1000000 / 1000000.
    // Null without a world.
    static BuildingParam* createCastle(BattleData* world, int team, int castleID, int centreWallID, int sideWallID,
                                       int sourceHp, bool simple);
    // A base of no team, 70000 hit points, a 3 x 3 body; on a beach field
    // it is set up as a hermit crab. Null without a world.
    static BuildingParam* createBase(BattleData* world);
    // A location object of that kind and body, 100000 hit points,
    // invulnerable; an ice block for type 20, an ice area for type 21; then
    // initLocObj with the field's master record. Null without a world.
    static BuildingParam* createLocObj(BattleData* world, DataBase::BuildingType type, const Battle::IChrSize& body,
                                       int arg, DataBase::MasterData* master);

    // Object ----------------------------------------------------------------
    // Quicksand and ice blocks lie on the floor level, everything else on the building level.
    DataBase::CollisionLevel getCollisionLevel() const override;
    bool isEnableErase() const override { return eraseFlag; }
    const BuildingParam* castBuildingParam() const override { return this; }
    BuildingParam* castBuildingParam() override { return this; }
    int getTeamIndexOfObj() const override { return teamIndex; }
    // A palm with a non-zero attack value attacks with it as both parts; every other building with (0, 0).
    DataBase::PowerParam getPowAtk() const override;
    // Castles and bases always; trees, ruin blocks, candles, palms and the
    // fake ice base while they stand.
    bool isTargetOfAttack(int attackerChrID) const override;
    bool isBuildingDamagedInAttackSkill() const override { return buildingType == DataBase::BUILDING_TYPE_RNBLK; }
    // A melee hit: defence by the attacker's row, then damage(); a castle
    // that took it lets its units near the attacker fall.
    bool damageToAttack(unsigned attackerChrID, int atkUnitID, const DataBase::PowerParam& atk, Battle::DmgType type,
                        bool knockBack, bool ignoreDefence) override;
    // A bullet hit. Castles ignore explosions, bombs, bullets whose record
    // bars castles and their own side's bullets; ruin blocks take explosions
    // and bombs by the field's "param7" percent.
    bool damageByBullet(unsigned bulletChrID, unsigned shooterChrID, int atkUnitID, int bulletKind,
                        const DataBase::PowerParam& atk, bool ignoreDefence) override;
    // damage(amount, 0, 0).
    bool damage(int amount) override;

    // Own virtual operations --------------------------------------------------
    virtual const BuildingParamIce* castBuildingParamIce() const { return nullptr; }
    virtual void setLocObjInfo(const Battle::LocObjInfo& info) { locObjInfo = info; }
    // Sends the placement parameters (sendEventLocObjParams).
    virtual void sendEventInitLocObj();
    // Per-kind set-up from the field's master record (null when missing).
    // The kinds' own set-up comes with the field mechanics; a plain location
    // object keeps what creation gave it.
    virtual void initLocObj(const DataBase::MasterBtlField* master, int arg);
    // Per-kind behaviour of one frame (the field mechanics).
    virtual void updateBuilding(BattleServerFacilitator& room);

    // Nothing without a world or once marked for erasing; else updateBuilding.
    void update(BattleServerFacilitator& room);

    // Kind properties ----------------------------------------------------------
    // The castle, and a ruin block while it stands.
    bool isEnableAttackAndShootByAllChr() const;
    // Every kind but candles.
    bool isInterfereToMove() const { return buildingType != DataBase::BUILDING_TYPE_DRCAN; }
    // Bases, trees, palms and the fake ice base take the attacker's source
    // attack value; all others its calculated one.
    bool isDamageToUseSourcePowAtk() const;

    // Defence ------------------------------------------------------------------
    int getPowDefWithAttackerChrID(unsigned attackerChrID) const;
    int getPowDefWithBulletChrID(unsigned bulletChrID) const;
    // The wall that faces a row: the centre wall strictly inside the band
    // "CASTLE_CENTER_Y_MIN" to "CASTLE_CENTER_Y_MAX", the side wall outside
    // it, the one with the lower "defAtk" on a band limit. Null when the
    // record it picks is missing.
    const DataBase::MasterWall* getMasterWallOfCastleWithFPosY(float y) const;

    // Damage and occupation -------------------------------------------------------
    // The one road by which a building loses hit points; see the .cpp.
    bool damage(int amount, unsigned attackerChrID, unsigned extraChrID);
    // Castle: occupyCastleWall; base: occupyBase; other kinds nothing.
    void occupy(int team);
    // The castle is taken: the battle ends.
    void occupyCastleWall(int team);
    // The base changes owner and regains full hit points.
    void occupyBase(int team);
    // That team's units on the castle near the attacker's row may fall.
    int dropUnitOnCastle(int team, unsigned attackerChrID);

    // Commands --------------------------------------------------------------------
    // Event 7 with the three placement parameters, when any is non-zero.
    void sendEventLocObjParams();
    void sendBuildingEvent(int eventIdx, int p0, int p1, int p2);
    void sendOccupy(int team, int regainedCost = 0, int itemIdx = 0);

    // Plain values -------------------------------------------------------------
    DataBase::BuildingType getBuildingType() const { return buildingType; }
    bool isCastle() const { return buildingType == DataBase::BUILDING_TYPE_CASTLE; }
    bool isBase() const { return buildingType == DataBase::BUILDING_TYPE_BASE; }
    int getHp() const { return hp; }
    int getMaxHp() const { return maxHp; }
    void setHp(int value) { hp = value; }
    bool isInvulnerable() const { return invulnerable; }
    void setInvulnerable(bool on) { invulnerable = on; }
    float getDamageScale() const { return damageScale; }
    // For a base and a value above 0: hp = maxHp = value x 1000.
    void reCalcBaseHP(int value);
    void setTeamIndexToInitForRestart(int team) { teamIndex = team; }
    // Team 0 to 2; 0 for any other index.
    int getOccupyCount(int team) const;
    void setOccupyCount(int team, int count);
    void setEraseFlag(bool erase) { eraseFlag = erase; }
    // Aims a palm's coconut for that team (1 or 2); a 0 ID leaves the aim.
    void setBeachPalmTarget(int team, unsigned targetChrID);

    // Field mechanics (BuildingParamMechanics.cpp) -----------------------------
    // The kinds' own set-up from the field's record (null: the values
    // without one); initLocObj hands over to it.
    void initLocObjOfKind(const DataBase::MasterBtlField* master, int arg);
    // One frame of the kind's behaviour; updateBuilding hands over to it.
    void updateBuildingOfKind(BattleServerFacilitator& room);
    void updateDesert();
    void updateForest();
    // The fallen tree hits every unit in its fall area but the felling team's.
    void noticeToDamegeByDeadTree(int team);
    // A 1-based weighted draw from the named ruin table; 1 without one.
    static int selectRuinBlkIdxWithTableKey(const DataBase::MasterBtlField* master, const char* key);
    // The action of a broken block from the table its variant names; 0 for none.
    int selectActionIdxToBreakRuinBlk() const;
    // A broken block: its action drawn, the occupy command sent, off the grid
    // (extraChrID: the shooter when a bullet broke it, else 0).
    void breakRuinBlock(int team, unsigned breakerChrID, unsigned extraChrID);
    void updateRuinBlock(BattleServerFacilitator& room);
    void makeRuinHealBall(int value);
    void makeRuinExplosion(int power, float rx, float ry);
    void makeRuinSleepGas(float wakeRatio, float rx, float ry);
    // The new unit's ID, 0 when none could be summoned.
    unsigned makeRuinSwordman(unsigned userID);
    void updateClockTower(BattleServerFacilitator& room);
    void initBeachHermitCrab(const DataBase::MasterBtlField* master);
    void updateBeachHermitCrab();
    bool isExistEnemyNearBeachHermitCrab() const;
    void resetBeachHermitCrabState();
    void updateBeachPalm();
    void noticeToDamegeByDeadBeachPalm(int team);
    // The cell a ruin block's actions start from: its cell moved to the middle of its body.
    void getRuinActionCenterPos(IXYH& out) const;
    // Rows a quicksand pushes the units on it now (+amount, 0 or -amount).
    int getQuicksandPush() const { return uni.desert.current; }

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
    Uni uni;
    // Set when the building is to leave the field with the frame's removal.
    bool eraseFlag = false;

protected:
    // The kind's reaction once a location object's hit points reach 0:
    // `team` destroyed it, attackerChrID hit it (a bullet: extraChrID shot it).
    void onLocObjDestroyed(int team, unsigned attackerChrID, unsigned extraChrID);
    // The field's battle-field master record; null when missing.
    const DataBase::MasterBtlField* getMasterBtlField() const;
};

}  // namespace BtlServer
