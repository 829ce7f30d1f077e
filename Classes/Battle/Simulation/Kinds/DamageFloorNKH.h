#pragma once
// The beam cannon a player places: it waits a moment, then fires a beam
// forward along its row that grows a cell a step on a slowing rhythm,
// knocking back each enemy unit it reaches once.

#include <vector>

#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/GridVector.h"

namespace BtlServer {

class DamageFloorNKH : public DamageFloorParam {
public:
    static constexpr int kType = 5;
    static constexpr int kStateWaiting = 0;
    static constexpr int kStateFiring = 1;
    static constexpr int kStateBeam = 2;
    static constexpr int kStateEnded = 3;
    // The updates of waiting before the beam fires.
    static constexpr int kWaitUpdates = 36;
    // What the beam counts as when it hits.
    static constexpr int kBeamUnitID = 50030;
    static constexpr int kDefaultBeamLength = 13;
    static constexpr int kDefaultKnockBackCells = 4;
    // Entry k: the frame of the beam's start at which beam step k falls.
    static constexpr int kBeamTableSize = 22;
    static const int kBeamFrames[kBeamTableSize];

    void update() override;
    void initBeam();
    // One beam step; true when it was the last.
    bool procBeamUpdate();
    void damageOfBeam(const IXYH& cell, const Battle::IChrSize& area);
    void sendCmdPlayAtk();
    void sendCmdBeamEffectOnGround(int cells);

    int32_t nkhState = kStateWaiting;
    int32_t waitFrames = 0;
    int32_t beamFrame = 0;
    // The beam frame that the next step must pass.
    int32_t beamWait = 0;
    int32_t beamLength = 0;
    int32_t beamStep = 0;
    int32_t knockBackCells = 0;
    DataBase::PowerParam beamPower;
    std::vector<unsigned> hitList;
};

}  // namespace BtlServer
