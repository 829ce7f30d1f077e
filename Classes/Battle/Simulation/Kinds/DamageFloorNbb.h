#pragma once
// Floor type 19: the Nbb's healing box. It lands, hurts the enemies under
// it, then sends healing balls one a frame to its thrower and, in its
// second variant, to friends around it.

#include <vector>

#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/UnitInfo.h"

namespace BtlServer {

class DamageFloorNbb : public DamageFloorParam {
public:
    static constexpr int kType = 19;
    static constexpr int kThrowerBall = 46;
    static constexpr int kFriendBall = 47;

    DataBase::CollisionLevel getCollisionLevel() const override { return collisionLevel; }
    void InitNbbCollisionLevel(DataBase::CollisionLevel level) { collisionLevel = level; }
    void start(const DataBase::UnitInfo* nbb, int type, const IXYH& cell);
    void update() override;
    void damageByBox();
    void pickupHealBallTarget(int team, int type);
    // True when no ball is left to send.
    bool makeHealBall(int team, int type);

    DataBase::CollisionLevel collisionLevel = DataBase::COLLISION_LEVEL_BUILDING;
    IXYH boxCell;
    int32_t boxType = 0;
    int32_t boxState = 0;
    int32_t stateFrames = 0;
    int32_t stepCountdown = 0;
    int32_t damagePercent = 0;
    int32_t damageRadiusX = 0;
    int32_t damageRadiusY = 0;
    int32_t damageOffsetX = 0;
    int32_t ballCount = 0;
    int32_t healRadiusX = 0;
    int32_t healRadiusY = 0;
    int32_t healOffsetX = 0;
    std::vector<unsigned> hitList;
    std::vector<unsigned> pickedList;
    std::vector<unsigned> ballTargets;
};

}  // namespace BtlServer
