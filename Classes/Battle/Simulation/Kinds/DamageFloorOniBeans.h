#pragma once
// Thrown beans: they fly, lie on their cell for a while and may be picked up
// by a unit of the thrower's side that steps on them. When the carrier dies
// they explode around where it fell; a cancelled carrier drops them.

#include <vector>

#include "Battle/Simulation/DamageFloorParam.h"

namespace BtlServer {

class DamageFloorOniBeans : public DamageFloorParam {
public:
    static constexpr int kType = 22;
    static constexpr int kFlightFrames = 30;
    enum BeanState : int {
        kFlying = 1,
        kLying = 2,
        kPickingUp = 3,
        kCarried = 4,
        kLyingLast = 5,
        kEnding = 6,
    };

    DataBase::CollisionLevel getCollisionLevel() const override { return collisionLevel; }
    void InitOniBeansCollisionLevel(DataBase::CollisionLevel level) { collisionLevel = level; }

    void start(const IXYH& landCell, int lifeFrames, int searchInterval, int searchPhase, int explosionRadius,
               int landValue);
    void update() override;
    // The carrier died at the cell (in its side's own coordinates).
    void notifyDeadFromUnit(IXYH& cell, bool switchedSide);
    void notifyOniBeansCancelFromUnit(bool end);
    void changeTeamIndexChangeForSwitchSide();
    void noticeTeamIndexChangeToClient();

    static bool isTargetOniBeans(const ChrParam* unit);
    bool findTargetUnit();
    void damageByExplosion();
    void procErase();

    DataBase::CollisionLevel collisionLevel = DataBase::COLLISION_LEVEL_BUILDING;
    IXYH landCell;
    IXYH explosionCell;
    int32_t lifeFrames = 0;
    int32_t lastPhaseFrames = 0;
    int32_t searchInterval = 0;
    int32_t searchPhase = 0;
    int32_t explosionRadius = 0;
    int32_t landValue = 100;
    int32_t beanState = 0;
    int32_t stateFrames = 0;
    int32_t stateCountdown = 0;
    bool isFound = false;
    unsigned carrierChrID = 0;
    std::vector<unsigned> explodedList;

private:
    void setState(int state, int countdown);
    bool isHeld() const { return beanState == kPickingUp || beanState == kCarried; }
};

}  // namespace BtlServer
