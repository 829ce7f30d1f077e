#pragma once
// The gravity well: it spreads, then pulls a few enemy units towards a point
// (each pulled unit walks there itself through its gravity link) while it
// wears down the ground units inside, and ends with a blast on everything
// inside.

#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/UnitInfo.h"

namespace BtlServer {

class DamageFloorStn : public DamageFloorParam {
public:
    static constexpr int kType = 16;
    static constexpr int kStateSpreading = 2;
    static constexpr int kStatePulling = 3;
    static constexpr int kStateBlasting = 5;
    static constexpr int kStateEnded = 6;
    static constexpr int kSpreadFrames = 30;
    static constexpr int kBlastFrames = 20;
    static constexpr int kEndAnimationFrames = 30;

    // The well's set-up from the maker's skill record (the maker's own
    // record at its level when `stn` is null).
    void start(const DataBase::UnitInfo* stn);
    void update() override;
    int getGravityState() const override { return stnState; }
    int getGravityPullFrames() const override { return gravityInterval; }

    void updateGravity();
    void clearGravity();
    void damageToObject(const DataBase::PowerParam& power, bool finalBlast);

    int32_t stnState = 0;
    int32_t stepCountdown = 0;
    int32_t frame = 0;
    int32_t endStepGap = 0;
    int32_t durationFrames = 0;
    int32_t gravityInterval = 0;
    int32_t maxPulled = 0;
    int32_t damageInterval = 0;
    int32_t radius = 0;
    int32_t gravityOffsetX = 0;
    int32_t gravityRadius = 0;
    DataBase::PowerParam pullPower;
};

}  // namespace BtlServer
