#pragma once
// The thrown bomb: it jumps from enemy to enemy (one jump per 14 frames at
// most, hurting the unit it leaves), then explodes where it stands, harder
// for each jump made, and is gone 20 frames later.

#include <vector>

#include "Battle/Simulation/DamageFloorParam.h"

namespace BtlServer {

class DamageFloorBomSkill : public DamageFloorParam {
public:
    static constexpr int kBoundMoveFrame = 14;
    static constexpr int kAfterFrames = 20;
    static constexpr int kFlyingPassFrame = 6;

    void initialize(const DataBase::UnitInfo* bomber, unsigned targetChrID, IXYH cell);
    void update() override;
    // The next unit to jump on; 0 for none (the bomb then explodes).
    unsigned targetSearch();
    void setBooundDamage();
    void setExploadDamage(bool flyingPass);

    IXYH targetCell;
    std::vector<unsigned> hitList;
    bool isExploded = false;
    int32_t afterFrames = 0;
    int32_t jumpFrames = 0;
    int32_t jumps = 0;
    unsigned currentTargetChrID = 0;
    int32_t maxJumps = 0;
    int32_t blastMode = 0;
    float searchRadiusX = 0.0f;
    float searchRadiusY = 0.0f;
    float blastRadiusX = 0.0f;
    float blastRadiusY = 0.0f;
    float jumpDamagePercent = 0.0f;
    float blastScale = 0.0f;
    float blastScalePerJump = 0.0f;
};

}  // namespace BtlServer
