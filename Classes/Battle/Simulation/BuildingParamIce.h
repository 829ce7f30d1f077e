#pragma once
// An ice block of the ice field: placed into one slot of an ice area, it
// freezes over a number of frames of the running battle and, once frozen,
// speeds up the units that walk on it.

#include "Battle/Simulation/BuildingParam.h"

namespace Battle {
// Cells of one ice slot and the body of an ice block (front, back, yLow, yHigh).
constexpr int IceSpriteGridCountX = 3;
constexpr int IceSpriteGridCountY = 2;
constexpr int IceChrSizeFront = 1;
constexpr int IceChrSizeBack = 1;
constexpr int IceChrSizeNear = 0;
constexpr int IceChrSizeFar = 1;
}  // namespace Battle

namespace BtlServer {

class BuildingParamIce : public BuildingParam {
public:
    enum State : int { STATE_NEW = 0, STATE_FREEZING = 1, STATE_FROZEN = 2 };

    const BuildingParamIce* castBuildingParamIce() const override { return this; }
    // variant = arg (the ice area that made it); timer = "param8", 0 without a record.
    void initLocObj(const DataBase::MasterBtlField* master, int arg) override;
    // New: event 9 with the timer, then freezing; freezing counts the timer
    // down while the battle runs and sends event 10 when it is frozen.
    void updateBuilding(BattleServerFacilitator& room) override;

    // Stores the slot and the speed-up; state new; event 8 with the slot.
    void InitIce(int x, int y, int speedUpPer);
    // The speed-up percent while frozen, else 0.
    int getIceSpeedUpPer() const { return state == STATE_FROZEN ? upPer : 0; }

    int32_t state = STATE_NEW;
    int32_t timer = 0;
    int32_t slotX = 0;
    int32_t slotY = 0;
    int32_t upPer = 0;
};

}  // namespace BtlServer
