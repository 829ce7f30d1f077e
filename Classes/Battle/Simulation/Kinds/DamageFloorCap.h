#pragma once
// The flying cap: thrown along its maker's row, it flies out a cell every
// few frames hitting ground units, turns at its length, at the far edge or
// at a unit it cannot pass (telling its maker the cells it left unused), and
// flies back rising, hitting flying units; each unit at most once a leg.

#include <vector>

#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/GridVector.h"
#include "Battle/Simulation/UnitInfo.h"

namespace BtlServer {

class DamageFloorCap : public DamageFloorParam {
public:
    static constexpr int kType = 20;
    static constexpr int kStateFinished = 0;
    static constexpr int kStateActive = 1;
    static constexpr int kForwardFrames = 3;
    static constexpr int kReturnFrames = 2;
    // Moves made after the last hitting move back.
    static constexpr int kLastMoves = 3;

    // The throw from `unitCell` (the maker's cell), with the skill record of
    // `cap` (the maker's at its level when null).
    void start(const DataBase::UnitInfo* cap, IXYH& unitCell, bool whileWalking);
    void update() override;

    // Turns the cap when its time has come; only on the way out.
    void checkReturn();
    bool isReturnCastle() const;
    bool isReturnEnemy() const;
    // The next position, the floor moved to its whole cell, one more move counted.
    void updateMove(FXYH& out);
    void damageOfRect(IXYH& cell, Battle::IChrSize& size, bool flyingOnly);

    int32_t capState = kStateFinished;
    int32_t forwardFrames = 0;
    int32_t returnFrames = 0;
    int32_t length = 0;
    int32_t moves = 0;
    int32_t stepCountdown = 0;
    IXYH startCell;
    IXYH turnCell;
    Battle::IChrSize bodySize;
    DataBase::PowerParam capPower;
    std::vector<unsigned> hitList;
    uint8_t isReturning = 0;
    uint8_t isWalkingThrow = 0;

private:
    void sendStep(int step, const FXYH& at);
};

}  // namespace BtlServer
