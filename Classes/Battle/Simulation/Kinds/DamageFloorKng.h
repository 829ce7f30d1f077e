#pragma once
// The lift-and-throw floor: it holds up to three lifted enemies, throws them
// down further into the enemy's ranks (the landing hurts the enemies there)
// or puts them back down. A lift that holds nobody ends at once.

#include <vector>

#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/DamageFloorParam.h"

namespace BtlServer {

class DamageFloorKng : public DamageFloorParam {
public:
    static constexpr int kFlyingFrame = 30;
    static constexpr int kThrowWaitFrame = 3;
    static constexpr int kLastJumpFrame = 10;
    static constexpr int kLiftCancelMoveFrame = 10;
    enum KngState : int { kLifted = 3, kCancelled = 4, kThrown = 6, kLanded = 9, kEnded = 10 };

    // Lifts the candidates (IDs, in order) until full; false without a unit
    // record or when nobody could be lifted (the floor then ends).
    bool stepLift(const DataBase::UnitInfo* kngUnit, const std::vector<unsigned>& candidates, const IXYH& liftCell);
    // False (and the floor ends) when no lifted unit is left to throw.
    bool stepThrow(const DataBase::UnitInfo* kngUnit, IXYH& kngCell, IXYH& kngCellOnEnemy);
    // False (and the floor ends) when no lifted unit is left to put down.
    bool stepLiftCancel();
    void update() override;

    void liftCancelEnemy(int slot, IXYH& cell, int dy);
    void throwEnemy(int slot, IXYH& cell, int dy);
    void damageOfCircle();

    BattleChr::KngLiftInfo liftInfo;
    int32_t kngState = 0;
    int32_t stepCountdown = 0;
    IXYH liftCell;
    IXYH landingCentre;
    int32_t blastRadiusX = 0;
    int32_t blastRadiusY = 0;

private:
    // The percent of the packed three for n lifted units.
    static int damagePercent(int packed, int lifted);
    bool anyLiftedLeft() const;
    void end();
    // The cell pulled back into the valid field area for a one-cell body.
    IXYH clampToField(const IXYH& cell) const;
    template <class Each>
    void forEachSpread(Each each);
};

}  // namespace BtlServer
