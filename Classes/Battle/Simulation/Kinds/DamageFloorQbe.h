#pragma once
// The sweep: a landing that hits ground units and, a few frames later,
// flying ones, then a strike that sweeps across the depth of the field two
// rows a frame. Every unit hit is given the sweep's condition as well.

#include <vector>

#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/GridVector.h"
#include "Battle/Simulation/UnitInfo.h"

namespace BtlServer {

class DamageFloorQbe : public DamageFloorParam {
public:
    static constexpr int kType = 18;
    static constexpr int kKind = 96;
    static constexpr int kStateLanded = 1;
    static constexpr int kStateSweeping = 4;
    static constexpr int kStateEnded = 5;
    // Client-speed frames of the landing passes and of the wait before the sweep.
    static constexpr int kLandDamageFrame = 45;
    static constexpr int kSkyDamageFrame = 48;
    static constexpr int kMoveDamageWaitFrame = 60;
    static constexpr float kMoveDamageDist = 2.0f;
    static constexpr int kMoveLengthFar = 4;
    static constexpr int kMoveDamageInterval = 1;

    // The sweep's set-up from the maker's skill record (the maker's own
    // record at its level when `qbe` is null), landing at `cell`.
    void start(const DataBase::UnitInfo* qbe, IXYH& cell);
    void update() override;
    void damageOfRect(IXYH& cell, Battle::IChrSize& area, DataBase::PowerParam& power,
                      DataBase::PowerParam& powerAgain, bool landingPass, bool hitGround, bool hitAir);

    int32_t qbeState = 0;
    int32_t stateFrames = 0;
    int32_t stepCountdown = 0;
    int32_t landCountdown = 0;
    int32_t skyCountdown = 0;
    int32_t skillLevel = 0;
    uint8_t isConditionOnce = 0;
    IXYH centre;
    Battle::IChrSize landArea;
    Battle::IChrSize sweepArea;
    DataBase::PowerParam landPower;
    DataBase::PowerParam sweepPower;
    DataBase::PowerParam sweepPowerAgain;
    std::vector<unsigned> landHitList;
    std::vector<unsigned> sweepHitList;
};

}  // namespace BtlServer
