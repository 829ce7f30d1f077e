#pragma once
// The little guard the UncleHouse sends out: it walks cell by cell to its
// target, side-steps buildings, and strikes with one of its variants when it
// touches an enemy or reaches the target; it goes home when its life runs
// out, its target is gone or it stays blocked.

#include <vector>

#include "Battle/Simulation/DamageFloorParam.h"

namespace BattleChr {
// The guard's variants: plain, heavy area, five conditions, and the rare area blow.
enum UncleType : int {
    UNCLE_TYPE_NORMAL = 0,
    UNCLE_TYPE_RED = 1,
    UNCLE_TYPE_CHARM = 2,
    UNCLE_TYPE_PARALY = 3,
    UNCLE_TYPE_POISON = 4,
    UNCLE_TYPE_SLEEP = 5,
    UNCLE_TYPE_SEAL = 6,
    UNCLE_TYPE_RARE = 7,
    UNCLE_TYPE_COUNT = 8,
};
}  // namespace BattleChr

namespace BtlServer {

class DamageFloorUncle : public DamageFloorParam {
public:
    enum UncleState : int { kReady = 1, kWalking = 2, kStriking = 3, kGoingHome = 5, kDone = 6 };
    struct AttackInfo {
        unsigned chrID = 0;
        int effect = 0;
    };

    DamageFloorUncle() { attackList.reserve(24); }
    DataBase::CollisionLevel getCollisionLevel() const override { return collisionLevel; }
    void InitUncleCollisionLevel(DataBase::CollisionLevel level) { collisionLevel = level; }
    void InitUncle(BattleChr::UncleType type, unsigned targetChrID, const DataBase::UnitInfo* makerUnit);
    void update() override;

    void updateReady();
    void updateMove();
    void updateAttack();
    // 1 touching an enemy, 2 the target is near, 0 neither.
    int updateHit();
    bool isBuilding(const IXYH& cell) const;
    void enumerateAttackHit(const IXYH& centre);
    void addAttackInfo(Object* object);
    void goAttack();
    void attackToEnemy(AttackInfo& entry);
    void goHome();
    void clearHitCount();
    void addHitCount(BattleChr::UncleType type);
    bool appendConditionPoison(ChrParam& unit);
    bool appendConditionSleep(ChrParam& unit);
    bool appendConditionSealSkill(ChrParam& unit);
    bool appendConditionParaly(ChrParam& unit);
    bool appendConditionCharm(ChrParam& unit);
    void sendInit();
    void sendMove(const IXYH& cell, int frames);
    void sendAttack(bool touching);
    void sendReturn();
    // Digit i counts the objects given effect i, at most 9 each.
    int hitDigits() const;

    BattleChr::UncleType uncleType = BattleChr::UNCLE_TYPE_NORMAL;
    int32_t uncleState = 0;
    unsigned targetChrID = 0;
    unsigned hitChrID = 0;
    int32_t normalMoveFrame = 0;
    int32_t returnMoveFrame = 0;
    int32_t avoidMoveFrame = 0;
    int32_t stepCountdown = 0;
    int32_t normalAtkScale = 100;
    int32_t heavyAtkScale = 200;
    int32_t statusAtkScale = 100;
    int32_t lifeFrames = 100;
    bool isSingleTarget = true;
    bool isHitFlying = false;
    bool isAttackFlying = false;
    int32_t attackRadius = 0;
    int32_t hitCount[BattleChr::UNCLE_TYPE_COUNT] = {};
    DataBase::CollisionLevel collisionLevel = DataBase::COLLISION_LEVEL_BUILDING;
    int32_t blockedCount = 0;
    std::vector<AttackInfo> attackList;

private:
    bool tryCondition(ChrParam& unit, int action, DataBase::ConditionIndex condition);
    bool isStrikable(const Object& object) const;
};

}  // namespace BtlServer
