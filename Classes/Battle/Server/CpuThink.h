#pragma once
// The room's play for a user it controls (a CPU user, a forced CPU, a human
// who has gone silent): the think record that picks the next unit and cell,
// and a queued summon the room asks some CPU user to make.

#include <cstdint>

#include "Battle/Simulation/GridVector.h"

namespace BtlServer {

class CpuThink {
public:
    // A cell of (-100, -100) means none chosen: one is drawn at summon time.
    static constexpr int32_t kNoCell = -100;
    static constexpr int32_t kWaitAtCreation = 20;
    static constexpr int32_t kWaitAfterSummon = 5;

    CpuThink() = default;
    CpuThink(const CpuThink&) = default;
    CpuThink& operator=(const CpuThink&) = default;
    virtual ~CpuThink() = default;

    static IXYH noCell() { return IXYH(kNoCell, kNoCell, 0); }
    bool hasSummonCell() const { return !(summonCell.x == kNoCell && summonCell.y == kNoCell); }
    // Forgets the chosen unit and cell.
    void clearChoice() {
        nextUnitID = 0;
        summonCell = noCell();
        boss = false;
    }
    // After a summon request went out.
    void summon() {
        clearChoice();
        summonCount += 1;
        waitFrames = kWaitAfterSummon;
    }

    // 0 = none chosen.
    int32_t nextUnitID = 0;
    IXYH summonCell = noCell();
    bool boss = false;
    int32_t summonCount = 0;
    int32_t waitFrames = kWaitAtCreation;
    // The next prepared-plan entry whose unit, and whose cell, is used during the count-down.
    int32_t planUnitIndex = 0;
    int32_t planCellIndex = 0;
};

class CpuSummonInfo {
public:
    explicit CpuSummonInfo(int32_t unit) : unitID(unit) {}
    CpuSummonInfo(int32_t unit, const IXYH& at) : unitID(unit), cell(at) {}
    CpuSummonInfo(int32_t unit, const IXYH& at, bool isBoss) : unitID(unit), cell(at), boss(isBoss) {}

    int32_t unitID = 0;
    IXYH cell = CpuThink::noCell();
    bool boss = false;
};

}  // namespace BtlServer
