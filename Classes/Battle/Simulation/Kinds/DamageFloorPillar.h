#pragma once
// The water pillars of the dragon: they wander forward in a zig-zag between
// two rows and hit what they pass. The arrival pillar (type 13) may hit an
// object again; the skill pillar (type 14) hits each object once.

#include <vector>

#include "Battle/Simulation/DamageFloorParam.h"

namespace BtlServer {

// The zig-zag both pillars walk.
struct PillarWalk {
    int32_t movesLeft = 0;
    int32_t stepY = 0;
    int32_t rangeY = 0;
    int32_t directionY = 0;
    int32_t limitX = 0;
    int32_t maxY = 0;
    int32_t minY = 0;
    // The rows the pillar stays between and the column it stops at.
    void setBounds(const DamageFloorParam& floor, int rows);
    // One step forward; true when the pillar is done.
    bool step(DamageFloorParam& floor);
};

class DamageFloorBlueDragonStartPillar : public DamageFloorParam {
public:
    void setParameters(int hitRadiusX, int hitRadiusY, int hitInterval, int power, int moveInterval, int moves,
                       int stepY, int rangeY);
    void update() override;
    void finishPillar();

    int32_t hitRadiusX = 0;
    int32_t hitRadiusY = 0;
    int32_t hitInterval = 0;
    int32_t hitCountdown = 0;
    int32_t moveInterval = 0;
    int32_t moveCountdown = 0;
    int32_t frameCount = 0;
    PillarWalk walk;
};

class DamageFloorBlueDragonSkillPillar : public DamageFloorParam {
public:
    void setParameters(int hitRadiusX, int hitRadiusY, int interval, int moves, int stepY, int rangeY, int power,
                       int directionY, int firstHitOffsetX, float firstHitRadius);
    void initialize(const DataBase::UnitInfo*, unsigned, IXYH) {}
    void update() override;
    void procDamageByPillar();
    void finishPillar();

    int32_t hitRadiusX = 0;
    int32_t hitRadiusY = 0;
    int32_t interval = 0;
    int32_t hitCountdown = 0;
    int32_t firstHitOffsetX = 0;
    float firstHitRadius = 0.0f;
    bool isFirstHitDone = false;
    int32_t moveCountdown = 0;
    PillarWalk walk;
    std::vector<unsigned> hitList;

private:
    void hitAround(const IXYH& centre, float rx, float ry);
};

}  // namespace BtlServer
