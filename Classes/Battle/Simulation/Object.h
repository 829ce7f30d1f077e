#pragma once
// The common base of everything on the battle field of the simulation:
// units, units of no user, buildings and field mechanics, bullets and damage
// floors. An object holds its identity (owning user, character ID), its
// positions, its body size and its links to the world that owns it; the
// world, the collision grid, the deferred events and other objects address
// any object through its virtual operations without knowing its class.
// Objects refer to each other only by character ID and look each other up
// through the world on every use.
//
// Two frames of position: the own-side position `myIPos`, in which x always
// grows toward the enemy castle, and the battle position `battleIPos` on the
// field itself, in which x grows from team A's castle toward team B's. For a
// right-hand object the two are mirrored: x' = W - 1 - x.

#include <cstdint>
#include <string>

#include "Battle/Simulation/CollisionLevel.h"
#include "Battle/Simulation/GridVector.h"
#include "Battle/Simulation/ObjectCondition.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserRules.h"
#include "CastleTown/MasterData/MasterSkill.h"

class BattleData;
class BattleServerInstance;

namespace DataBase {
class AllUsers;
class MasterSkill;
}  // namespace DataBase

namespace Battle {

// The kind of a damage or recovery as the commands and the damage rules
// carry it; only the plain hit is named here, the damage rules name the rest.
enum DmgType : int {
    DMG_TYPE_NORMAL = 0,
};

}  // namespace Battle

namespace BattleChr {

// The events an object can subscribe to on a unit.
enum ObjectEventID : int {
    OBJECT_EVENT_DEAD = 0,
    OBJECT_EVENT_CANCEL_ALL_ACTION = 1,
    OBJECT_EVENT_WALK = 2,
};

// Four values handed to the subscriber; 0 unless given.
struct ObjectEventParam {
    int32_t param[4] = {0, 0, 0, 0};

    ObjectEventParam() = default;
    ObjectEventParam(int32_t p0, int32_t p1 = 0, int32_t p2 = 0, int32_t p3 = 0) : param{p0, p1, p2, p3} {}
};

}  // namespace BattleChr

namespace BtlServer {

class ChrParam;
class BuildingParam;
class BulletParam;
class DamageFloorParam;
class BattleServerFacilitator;
class EventBase;

class Object {
public:
    // The userID of an object that belongs to no user.
    static constexpr uint32_t kNoUserID = 0xFFFFFFFFu;
    // The x (and y) of `startMyIPos` until the object is first placed.
    static constexpr int32_t kNotPlacedPos = -99999;
    // Hit points are kept in these units: every hit does at least this much.
    static constexpr int kMinDamage = 1000;

    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Virtual operations, in the order the other classes rely on -----------

    virtual const unsigned& getUserID() const { return userID; }
    virtual void setUserID(const unsigned& id) { userID = id; }
    virtual const unsigned& getChrID() const { return chrID; }
    virtual void setChrID(const unsigned& id) { chrID = id; }
    virtual ~Object();
    virtual DataBase::CollisionLevel getCollisionLevel() const = 0;
    virtual bool isEnableWriteCollition() const { return true; }
    // Writes the body into the world's grid; nothing without a world or
    // while the object writes no collision.
    virtual void writeCollision();
    virtual IXYH getOriginalMyIPos() const { return IXYH(myIPos.x, myIPos.y, myIPos.h); }
    virtual float getCenterFPosY() const { return static_cast<float>(myIPos.y) + 0.5f; }
    virtual bool isEnableErase() const = 0;
    virtual std::string getLog() const { return "*** Object ***"; }
    virtual const ChrParam* castChrParam() const { return nullptr; }
    virtual const BuildingParam* castBuildingParam() const { return nullptr; }
    virtual const BulletParam* castBulletParam() const { return nullptr; }
    virtual const DamageFloorParam* castDamageFloorParam() const { return nullptr; }
    virtual ChrParam* castChrParam() { return nullptr; }
    virtual BuildingParam* castBuildingParam() { return nullptr; }
    virtual BulletParam* castBulletParam() { return nullptr; }
    virtual DamageFloorParam* castDamageFloorParam() { return nullptr; }
    virtual int getTeamIndexOfObj() const = 0;
    virtual bool isEnableToOccupyBuilding() const { return false; }
    virtual bool isEnableToAttackToBuilding() const { return false; }
    virtual int getMasterUnitID() const { return 0; }
    virtual DataBase::PowerParam getPowAtk() const { return DataBase::PowerParam(); }
    virtual bool isTargetOfAttack(int attackerChrID) const;
    virtual bool isTargetOfFairy() const { return false; }
    virtual bool isBuildingDamagedInAttackSkill() const { return false; }
    virtual bool isOnLand() const { return true; }
    virtual bool isSwitchSide() const { return false; }
    virtual int getAtkUnitID() const { return 0; }
    virtual bool damageToAttack(unsigned attackerChrID, int damage, const DataBase::PowerParam& atk,
                                Battle::DmgType type, bool knockBack, bool skill) = 0;
    virtual bool damageByBullet(unsigned bulletChrID, unsigned shooterChrID, int atkUnitID, int bulletType,
                                const DataBase::PowerParam& atk, bool ignoreDefence) = 0;
    virtual bool damage(int amount);
    virtual bool damageOfPoison(int amount);
    virtual bool recover(int amount, Battle::DmgType type);
    virtual void appendCondition(DataBase::ConditionIndex index);
    virtual void appendCondition(DataBase::ConditionIndex index, int frames);
    virtual void appendCondition(DataBase::ConditionIndex index, int frames, int percent);
    virtual void removeCondition(DataBase::ConditionIndex index);
    virtual void removeAllCondition() {}
    virtual bool setParent(unsigned parentChrID);
    virtual void removeAllChild() {}
    virtual void grabed(unsigned parentChrID, int connectIndex);
    virtual bool fallFromCastleWall() { return false; }
    virtual void setSkillBrowCell(int cells);
    virtual void setSkillBrowCell(int cells, const IXYH& dir);
    virtual void defDownByNeoSkillAction(DataBase::NeoSkillAction action, int percent, int frames, int param);
    virtual void speedUpByNeoSkillAction(DataBase::NeoSkillAction action, int percent, int frames);
    virtual void velocityChangeBySkillKumonosu(DataBase::NeoSkillAction action, int percent, int frames);
    virtual bool appendConditionByMstSkill(DataBase::ConditionIndex index, const DataBase::MasterSkill* skill);
    virtual bool isReferenceOriginalTeamToEnumMyTeamUnit() const { return false; }
    // True ends the subscription to that event.
    virtual bool OnObjectEvent(BattleChr::ObjectEventID id, const BattleChr::ObjectEventParam& param);

    // Links ----------------------------------------------------------------

    // Stores the world and takes the host and the room from it.
    void setBattleData(BattleData* world);
    BattleData* getBattleData() const { return battleData; }
    BattleServerInstance* getServerInstance() const { return serverInstance; }
    BattleServerFacilitator* getFacilitator() const { return facilitator; }
    // The battle's user table through the host; null without one.
    DataBase::AllUsers* SVDB();
    const DataBase::AllUsers* SVDB() const;

    // Hands a deferred event to the room, which owns it from then on;
    // without a room the event is deleted and false returned.
    bool pushBackEvent(EventBase* event);

    // Collision and position -----------------------------------------------

    // Takes the body's cells off the world's grid; nothing without a world.
    void clearCollision();
    // The one way an object moves: the grid follows when the cell changes,
    // the first placement is kept, the battle position is recomputed.
    void setMyPosAndCollision(const IXYH& pos);
    // To the ground of the same cell.
    void fallDown();
    // battleIPos from myIPos (mirrored for team 2); the grid is not touched.
    void setBattleIPosByMyIPos();
    void setBattleIPosByMyIPos(const IXYH& pos);
    IXYH getMyIPosOnEnemy() const;
    const IXYH& getMyIPos() const { return myIPos; }
    const IXYH& getBattleIPos() const { return battleIPos; }
    const IXYH& getStartMyIPos() const { return startMyIPos; }
    // A unit put down somewhere else by another (a lift) starts over from there.
    void setStartMyIPos(const IXYH& cell) { startMyIPos = cell; }
    bool isPlaced() const { return startMyIPos.x != kNotPlacedPos; }
    const Battle::IChrSize& getChrSize() const { return chrSize; }
    void setChrSize(const Battle::IChrSize& size) { chrSize = size; }
    int getLastCollisionWrite() const { return lastCollisionWrite; }
    int getObjNum() const { return objNum; }
    void setObjNum(int number) { objNum = number; }

    // The field width W (0 without a world).
    int getFieldWidth() const;
    // The smallest and largest battle cells of the body.
    void getBattlePosMinMax(IXYH& min, IXYH& max) const;
    // Inclusive box overlap of the two bodies (one-cell bodies: same cell).
    bool isOverlapCollision(const Object* other) const;
    // Whether the body reaches beyond the field; `push`, added to the
    // own-side position, brings it back. False without a world, push untouched.
    bool isOutOfField(IXYH& push) const;
    bool isOutOfField(IXYH& push, const IXYH& pos, const Battle::IChrSize& size, DataBase::CollisionLevel level,
                      DataBase::TeamIndex team) const;

    // Teams ----------------------------------------------------------------

    int getEnemyTeamIndexOfObj() const;
    bool isLeftTeam() const { return getTeamIndexOfObj() == DataBase::TEAM_INDEX_A; }
    bool isRightTeam() const { return getTeamIndexOfObj() == DataBase::TEAM_INDEX_B; }
    // Tells the world that this object stands on its own castle or left it.
    void setOnMyCastle(bool on);

    // Damage and frames ----------------------------------------------------

    // ceil(atk / 2) - ceil(def / 8), at least kMinDamage.
    int calcDamage(float atk, float def) const;
    int calcDamage(float atk, float def, bool ignoreDefence) const;
    static int getClientUpdateCount();
    static int getServerUpdateCount();
    static int getClientFrame_from_ServerSpeed(int frames);
    static int getServerFrame_from_ClientSpeed(int frames);

    // A 64-bit result held inside the int32 range: positions come from outside
    // records, so the mirror and push arithmetic must not overflow.
    static int32_t clampToInt32(int64_t value) {
        return value > INT32_MAX ? INT32_MAX : (value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value));
    }
    // W - 1 - x.
    int32_t mirrorX(int32_t x) const { return clampToInt32(static_cast<int64_t>(getFieldWidth()) - 1 - x); }

    // Members, in this order ---------------------------------------------

    unsigned userID = kNoUserID;
    unsigned chrID = 0;
    BattleData* battleData = nullptr;
    BattleServerInstance* serverInstance = nullptr;
    BattleServerFacilitator* facilitator = nullptr;
    IXYH myIPos;
    Battle::IChrSize chrSize;
    IXYH battleIPos;
    IXYH startMyIPos{kNotPlacedPos, kNotPlacedPos, 0};
    int32_t lastCollisionWrite = 0;
    int32_t objNum = 0;
};

}  // namespace BtlServer
