#pragma once
// The kiss ball: it flies from the Succubus to its target once the kiss has
// landed; when it has arrived and been drunk, the Succubus (if it still
// lives) shows its meter and recovers; a while later the ball is gone.

#include <cstdint>

#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/UnitInfo.h"

namespace BtlServer {

class DamageFloorSuccubusBall : public DamageFloorParam {
public:
    static constexpr int kType = 6;
    static constexpr int kStateCreated = 0;
    static constexpr int kStateFlying = 1;
    static constexpr int kStateDone = 2;
    static constexpr int kStateErased = 3;
    // Frames of the Succubus's presentation.
    static constexpr int kFrameAnmMeter = 26;
    static constexpr int kFrameWaitKiss = 5;
    static constexpr int kFrameAnmKiss = 28;
    static constexpr int kFrameMoveBall = 20;
    static constexpr int kFrameAnmDrink = 15;
    // The ball's whole life on the client.
    static constexpr int kLifeFrames = kFrameAnmMeter + kFrameWaitKiss + kFrameAnmKiss + kFrameMoveBall + kFrameAnmDrink;
    static constexpr Battle::DmgType kRecoverType = static_cast<Battle::DmgType>(5);

    void InitSuccubusBall(unsigned succubus, unsigned target, const DataBase::UnitInfo* info);
    void StartSuccubusBall();
    void CancelSuccubusBall(bool whileFlying);
    void update() override;

    uint32_t succubusChrID = 0;
    uint32_t targetChrID = 0;
    int32_t recoverHp = 0;
    int32_t ballCountdown = 0;
    int32_t ballState = kStateCreated;
};

}  // namespace BtlServer
