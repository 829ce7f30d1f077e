#pragma once
// A shot in flight. A bullet belongs to its shooter's user and team, carries
// the shooter's attack power from the moment it was fired and follows its
// target (an object, or a cell) for a number of flight frames. On arrival it
// hits its target, or every object in a hit area around the target cell, or
// heals friends, lays a damage floor or hatches a spider child; the elf's
// rain of arrows stays over its cell a few frames more and hits each size of
// unit on that size's frame. Then it is erased. It writes no collision.

#include <cstdint>
#include <memory>
#include <vector>

#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/Object.h"

namespace DataBase {
class MasterData;
class UnitInfo;
}  // namespace DataBase

namespace BtlServer {

class BulletParam : public Object {
public:
    // The lingering hit area of a rain of arrows.
    struct SkillBall {
        int32_t radiusX = 0;
        int32_t radiusY = 0;
        int32_t flyFrame = 0;
        int32_t largeFrame = 0;
        int32_t mediumFrame = 0;
        int32_t smallFrame = 0;
        int32_t lastFrame = 0;
        bool flyDamage = false;
        IXYH pos{-1, -1, -1};
        Battle::IChrSize size;
        std::vector<unsigned> hitChrIDs;
    };

    // Types with their own rules at creation.
    static constexpr int kBulletTypeBlow = 15;
    static constexpr int kBulletTypeRainOfArrows = 28;
    static constexpr int kBulletTypeShortFlight = 24;
    static constexpr int kShortFlightMinFrames = 16;

    BulletParam();
    ~BulletParam() override;

    // A new bullet of the shooter's user and team, power and position; null
    // when world or shooter is missing or bulletType < 0.
    static BulletParam* createCommon(BattleData* world, unsigned userID, const Object* shooter, int bulletType,
                                     int flightFrames, const DataBase::MasterData* master);
    // A shot at a cell (the bullet team's own-side coordinates).
    static BulletParam* create(BattleData* world, unsigned userID, const Object* shooter, int bulletType,
                               int flightFrames, const IXYH& cell, const DataBase::MasterData* master);
    // A shot at an object.
    static BulletParam* create(BattleData* world, unsigned userID, const Object* shooter, int bulletType,
                               int flightFrames, unsigned targetChrID, const DataBase::MasterData* master);
    // The resume form: user 0, a new ID, the record's values; `shooterChrID`
    // is the object the world found under the record's object number.
    static BulletParam* createForRestartWithBulletLocationInfo(BattleData* world, unsigned shooterChrID,
                                                               const Battle::BulletLocationInfo& record,
                                                               const DataBase::MasterData* master);

    // Object ----------------------------------------------------------------
    DataBase::CollisionLevel getCollisionLevel() const override { return DataBase::COLLISION_LEVEL_BUILDING; }
    bool isEnableWriteCollition() const override { return false; }
    float getCenterFPosY() const override { return static_cast<float>(startMyIPos.y) + 0.5f; }
    bool isEnableErase() const final { return eraseFlag; }
    const BulletParam* castBulletParam() const override { return this; }
    BulletParam* castBulletParam() override { return this; }
    int getTeamIndexOfObj() const override { return team; }
    DataBase::PowerParam getPowAtk() const override { return power; }
    int getAtkUnitID() const override { return atkUnitID != 0 ? atkUnitID : shooterUnitID; }
    // Bullets take no damage.
    bool damageToAttack(unsigned, int, const DataBase::PowerParam&, Battle::DmgType, bool, bool) override {
        return false;
    }
    bool damageByBullet(unsigned, unsigned, int, int, const DataBase::PowerParam&, bool) override { return false; }
    bool isReferenceOriginalTeamToEnumMyTeamUnit() const override { return bulletType == 9 || bulletType == 23; }

    // Own operations ----------------------------------------------------------
    int getOriginalTeamIndex() const { return originalTeam; }
    unsigned getShooterChrID() const { return shooterChrID; }
    unsigned getTargetChrID() const { return targetChrID; }
    // Follows the target object: its cell in the bullet team's coordinates.
    void setMyTargetPosToTargetObject();
    void setElfSkillBallRadius(int rx, int ry);
    // The resume record's values of this bullet; the shooter's object number
    // is the caller's to fill.
    void setToBulletLocationInfo(Battle::BulletLocationInfo& record) const;
    void setEraseFlag(bool erase) { eraseFlag = erase; }
    // The shooter's unit record, by the bullet's user and the shooter's unit ID.
    const DataBase::UnitInfo* getUnitInfo() const;

    // Once a frame in the world's object pass: the flight, then the arrival.
    void update(const DataBase::MasterData* master);
    // What the bullet does to one object on arrival: damage, or its heal or skill.
    void hitToObject(unsigned chrID, const DataBase::MasterData* master);
    void createDamageFloor(const DataBase::MasterData* master);
    void createSpiderChild();
    // The lingering area's hits at `frame` frames after arrival; false once
    // its last frame has passed (or without area).
    bool updateSkillBallHit(int frame, const DataBase::MasterData* master, int kind);
    bool updateElfSkillBallHit(int frame, const DataBase::MasterData* master);

    // Members, in this order -------------------------------------------------
    bool eraseFlag = false;
    int32_t impact = 1;
    int32_t team = 0;
    int32_t originalTeam = 0;
    int32_t bulletType = 0;
    int32_t flightFramesLeft = 0;
    int32_t flightFramesTotal = 0;
    DataBase::PowerParam power;
    int32_t shooterUnitID = 0;
    int32_t atkUnitID = 0;
    unsigned targetChrID = 0;
    IXYH targetMyIPos;
    IXYH targetBattlePos;
    bool targetFlying = false;
    int32_t blowCells = 0;
    int32_t skillAction = 0;
    int32_t skillLevel = 0;
    float healRatio = 1.0f;
    unsigned shooterChrID = 0;
    std::unique_ptr<SkillBall> skillBall;
};

}  // namespace BtlServer
