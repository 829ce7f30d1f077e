#pragma once
// The ice field's freezing area: a grid of slots (3 x 2 cells each) over its
// placement ranges that fills with groups of ice blocks as the battle goes
// on, filling up completely near the time limit.

#include <vector>

#include "Battle/Simulation/BuildingParam.h"

namespace BtlServer {

class BuildingParamIceArea : public BuildingParam {
public:
    struct Slot {
        // The ice block in the slot; 0 when empty.
        int32_t blockID = 0;
        int32_t priority = 0;
    };

    // variant = arg; group sizes, interval and thresholds from "param2" to
    // "param8" (all 0 without a record).
    void initLocObj(const DataBase::MasterBtlField* master, int arg) override;
    // Stores the placement, lays the slot grid out over its ranges (each
    // way at least one slot), raises the group sizes to the placement's
    // first two parameters and takes the third as the first countdown.
    void setLocObjInfo(const Battle::LocObjInfo& info) override;
    // The placement parameters, then event 13 with the grid size.
    void sendEventInitLocObj() override;
    void updateBuilding(BattleServerFacilitator& room) override;

    // Null outside the grid.
    const Slot* getSlot(int x, int y) const;
    // Recomputes every slot's priority: 0 for a filled slot, else the empty
    // slots of a smallest group laid from one column to its left.
    void calcAllPriority();
    // A group of blocks at the best place; false when there is none.
    bool spawnGroup();
    // A block in every empty slot, row by row.
    void fillAll();

    IRange rangeX;
    IRange rangeY;
    IRange groupW;
    IRange groupH;
    IRange interval;
    int32_t countdown = 0;
    int32_t slotsX = 1;
    int32_t slotsY = 1;
    int32_t upPer = 0;
    int32_t stopThreshold = 0;
    int32_t fillThreshold = 0;
    bool filled = false;
    bool stopped = false;
    std::vector<Slot> slots;

private:
    Slot* slotAt(int x, int y);
    // One block created for the slot; false when the world would not make it.
    bool placeBlock(int x, int y);
};

}  // namespace BtlServer
