/*
 * Keeps a grid that records which body stands on which cell, and answers placement and target
 * questions from it. Each cell has one ID slot per collision level and a body count, while a side
 * table remembers the cells each body was written to, so erasing never recomputes a box. Positions
 * mostly arrive in a side's own coordinates and are mirrored for the right side before the grid is
 * read. init must size the grid first; an empty grid treats every cell as off-grid. The searches
 * walk offset lists around a searcher, preferring characters and falling back to buildings and the
 * castle.
 */
#include "Battle/Simulation/FieldCollision.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "Battle/Simulation/AreaOfs.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/FieldInfo.h"
#include "Battle/Simulation/FindChrInfo.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/UserRules.h"

namespace BtlServer {

namespace {

// Guards the slot array, which is indexed directly by level.
bool isValidLevel(DataBase::CollisionLevel level) {
    return level >= 0 && level < DataBase::COLLISION_LEVEL_COUNT;
}

bool isSkyLevel(DataBase::CollisionLevel level) {
    return level == DataBase::COLLISION_LEVEL_SKY_A || level == DataBase::COLLISION_LEVEL_SKY_B;
}

}  // namespace

CollisionBodyLookup::~CollisionBodyLookup() = default;

// Reduces a level to one of two check bits; whatever is not a land level counts as sky.
uint8_t FieldCollision::GetCollisionCheckBitForCollisionLevel(DataBase::CollisionLevel level) {
    return DataBase::IsLandCollisionLevel(level) ? COLLICHECKBIT_LAND : COLLICHECKBIT_SKY;
}

// ---------------------------------------------------------------------------
// One cell

void FieldCollision::_cellInfo::write(DataBase::CollisionLevel level, unsigned id, bool overwrite) {
    // An invalid level leaves the count alone as well, so the count never includes a body that has
    // no slot.
    if (!isValidLevel(level)) return;
    // Without overwrite the first body keeps the slot and the newcomer is only counted. If the
    // first one leaves, the slot becomes 0, and the newcomer shows up there only when it is
    // written again.
    if (overwrite || chrID[level] == 0) chrID[level] = id;
    ++count;
}

// Must run exactly once for each earlier write on this cell, because the count drops even when the
// ID lost its slot to another body. The stored cell list keeps the two in step.
void FieldCollision::_cellInfo::erase(unsigned id) {
    for (unsigned& slot : chrID) {
        if (slot == id) slot = 0;
    }
    --count;
}

unsigned FieldCollision::_cellInfo::getMyTeamChrID(DataBase::CollisionLevel level) const {
    // Buildings belong to neither side's unit slots, so their level answers 0 here and has its own
    // getter.
    if (!isValidLevel(level) || level == DataBase::COLLISION_LEVEL_BUILDING) return 0;
    return chrID[level];
}

// Swaps the A and B slots within land or within sky. Levels without an opposite, such as
// buildings, give 0.
unsigned FieldCollision::_cellInfo::getEnemyChrID(DataBase::CollisionLevel level) const {
    switch (level) {
        case DataBase::COLLISION_LEVEL_LAND_A:
            return chrID[DataBase::COLLISION_LEVEL_LAND_B];
        case DataBase::COLLISION_LEVEL_LAND_B:
            return chrID[DataBase::COLLISION_LEVEL_LAND_A];
        case DataBase::COLLISION_LEVEL_SKY_A:
            return chrID[DataBase::COLLISION_LEVEL_SKY_B];
        case DataBase::COLLISION_LEVEL_SKY_B:
            return chrID[DataBase::COLLISION_LEVEL_SKY_A];
        default:
            return 0;
    }
}

// Team 1 reads the A slots and team 2 the B slots; other team numbers find nothing.
unsigned FieldCollision::_cellInfo::getUnitChrID(int team, uint8_t checkBits) const {
    unsigned land;
    unsigned sky;
    if (team == 1) {
        land = chrID[DataBase::COLLISION_LEVEL_LAND_A];
        sky = chrID[DataBase::COLLISION_LEVEL_SKY_A];
    } else if (team == 2) {
        land = chrID[DataBase::COLLISION_LEVEL_LAND_B];
        sky = chrID[DataBase::COLLISION_LEVEL_SKY_B];
    } else {
        return 0;
    }
    // Bits outside land and sky are masked off. When both are asked for, land wins and the sky
    // unit on the same cell stays hidden, so a caller that wants both has to ask twice.
    switch (checkBits & COLLICHECKBIT_LAND_OR_SKY) {
        case COLLICHECKBIT_LAND_OR_SKY:
            return land != 0 ? land : sky;
        case COLLICHECKBIT_LAND:
            return land;
        case COLLICHECKBIT_SKY:
            return sky;
        default:
            return 0;
    }
}

// Both teams' buildings share one slot, so the owner must be looked up. Anything not owned by the
// given team counts as enemy; without a lookup, or with an unknown owner, the answer is 0.
unsigned FieldCollision::_cellInfo::getEnemyBuildingChrID(int team, const CollisionBodyLookup* lookup) const {
    const unsigned id = getBuildingChrID();
    if (id == 0 || !lookup) return 0;
    int owner = 0;
    if (!lookup->findObjectTeam(id, &owner)) return 0;
    return owner != team ? id : 0;
}

// Buildings count as land obstacles. Floors are not looked at, so a body standing on one is not
// blocked by it.
bool FieldCollision::_cellInfo::isExistOtherObj(unsigned id, uint8_t checkBits) const {
    auto other = [&](DataBase::CollisionLevel level) { return chrID[level] != 0 && chrID[level] != id; };
    if ((checkBits & COLLICHECKBIT_LAND) &&
        (other(DataBase::COLLISION_LEVEL_BUILDING) || other(DataBase::COLLISION_LEVEL_LAND_A) ||
         other(DataBase::COLLISION_LEVEL_LAND_B))) {
        return true;
    }
    return (checkBits & COLLICHECKBIT_SKY) &&
           (other(DataBase::COLLISION_LEVEL_SKY_A) || other(DataBase::COLLISION_LEVEL_SKY_B));
}

// ---------------------------------------------------------------------------
// Life

FieldCollision::FieldCollision(BattleData* world, const CollisionBodyLookup* lookup)
    : battleData(world), bodies(lookup) {}

// Takes the world and lookup pointers from the source; the assignment below copies only the grid.
FieldCollision::FieldCollision(const FieldCollision& other) : battleData(other.battleData), bodies(other.bodies) {
    *this = other;
}

// Keeps this object's own world and lookup pointers. Cells and the body table are copied together,
// since the table holds indices that fit only a grid of the same width.
FieldCollision& FieldCollision::operator=(const FieldCollision& other) {
    // Releasing first would otherwise wipe the source in a self-assignment.
    if (this == &other) return *this;
    release();
    if (!other.cells.empty() && other.width > 0 && other.height > 0) {
        width = other.width;
        height = other.height;
        cells = other.cells;
        written = other.written;
    }
    return *this;
}

FieldCollision::~FieldCollision() = default;

// Discards every written body, so bodies have to be written again afterwards. Sizes that are not
// positive or exceed kMaxCells leave the grid empty.
void FieldCollision::init(const Battle::t_FieldInfo& info) {
    release();
    // Widened before adding, so three large parts cannot wrap an int.
    const int64_t w = static_cast<int64_t>(info.iLTrr) + info.iRTrr + info.iGlac;
    const int64_t h = info.iDepth;
    if (w <= 0 || h <= 0 || w * h > kMaxCells) return;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    cells.assign(static_cast<size_t>(w * h), _cellInfo());
}

void FieldCollision::release() {
    cells.clear();
    // clear alone keeps the capacity; this asks for the memory back.
    cells.shrink_to_fit();
    // The stored indices would point into cells that no longer exist.
    written.clear();
    width = 0;
    height = 0;
}

// ---------------------------------------------------------------------------
// Coordinates

void FieldCollision::calcBattlePos(IXYH& out, const IXYH& pos, bool mirror) const {
    out = pos;
    // Mirrors x about the middle: in a grid 20 wide, 3 becomes 16, and 16 becomes 3 again, so the
    // same call converts both ways. The 64-bit arithmetic and clamp cover extreme positions.
    if (mirror) out.x = Battle::clampToInt(static_cast<int64_t>(width) - 1 - pos.x);
}

void FieldCollision::calcBattlePos(IXYH& out, const IXYH& pos, DataBase::CollisionLevel level) const {
    calcBattlePos(out, pos, DataBase::IsRightCollisionLevel(level));
}

// Gives the box a body covers in battle coordinates. The front reaches toward the other side, so
// it lies toward larger x for the left side and smaller x for the right. With width 20, x 3, front
// 2 and back 1, the left side covers 2 to 5 and the right side 14 to 17.
void FieldCollision::calcBattleMinMax(IXYH& min, IXYH& max, const IXYH& pos, const Battle::IChrSize& size,
                                      DataBase::CollisionLevel level) const {
    IXYH p;
    calcBattlePos(p, pos, level);
    bool towardSmallerX;
    if (level == DataBase::COLLISION_LEVEL_BUILDING || level == DataBase::COLLISION_LEVEL_FLOOR) {
        // Buildings and floors face by the half they stand in rather than by their level. With
        // width 20, x 10 still faces larger x and x 11 faces smaller x.
        towardSmallerX = p.x > (width >> 1);
    } else {
        towardSmallerX = DataBase::IsRightCollisionLevel(level);
    }
    if (towardSmallerX) {
        // Saturating arithmetic keeps an extreme position or size from wrapping round to the other
        // end of the grid.
        min.x = Battle::satSub(p.x, size.front);
        max.x = Battle::satAdd(p.x, size.back);
    } else {
        min.x = Battle::satSub(p.x, size.back);
        max.x = Battle::satAdd(p.x, size.front);
    }
    min.y = Battle::satSub(p.y, size.yLow);
    max.y = Battle::satAdd(p.y, size.yHigh);
    min.h = p.h;
    max.h = p.h;
}

// Only the side matters for the box, so a land level stands in for either team.
void FieldCollision::_CalcBattleMinMax(IXYH& min, IXYH& max, const IXYH& pos, const Battle::IChrSize& size,
                                       bool rightTeam) const {
    calcBattleMinMax(min, max, pos, size,
                     rightTeam ? DataBase::COLLISION_LEVEL_LAND_B : DataBase::COLLISION_LEVEL_LAND_A);
}

// Without a lookup everyone counts as left, so no position is mirrored on this answer.
bool FieldCollision::isRightTeam(unsigned userID) const {
    return bodies && bodies->getTeamIndexOfUser(userID) == 2;
}

// The one bounds check for single cells: null means off-grid or no grid. The pointer goes into the
// cell vector and is invalid after init, release or assignment.
FieldCollision::_cellInfo* FieldCollision::getBattleCellInfo(const IXYH& cell) {
    if (cells.empty() || cell.x < 0 || cell.x >= width || cell.y < 0 || cell.y >= height) return nullptr;
    return &cells[indexOf(cell.x, cell.y)];
}

const FieldCollision::_cellInfo* FieldCollision::getBattleCellInfo(const IXYH& cell) const {
    return const_cast<FieldCollision*>(this)->getBattleCellInfo(cell);
}

// ---------------------------------------------------------------------------
// Writing and erasing

bool FieldCollision::occupantGivesWay(const _cellInfo& cell, DataBase::CollisionLevel level, bool* isChr) const {
    *isChr = false;
    // At building level this is 0, so a building already in the slot never gives way to another.
    const unsigned occupant = cell.getMyTeamChrID(level);
    if (occupant == 0 || !bodies) return false;
    bool givesWay = false;
    *isChr = bodies->isCharacter(occupant, &givesWay);
    return *isChr && givesWay;
}

// Puts a body on the grid, replacing its earlier entry, and returns how crowded its cells are,
// itself included. 0 means it was not placed; the table then holds no entry for it.
int FieldCollision::write(DataBase::CollisionLevel level, unsigned chrID, const IXYH& pos,
                          const Battle::IChrSize& size) {
    if (chrID == 0 || !isValidLevel(level)) return 0;
    // A body rewrites itself every few frames: its entry and cell list are
    // reused, so a rewrite allocates nothing.
    auto it = written.find(chrID);
    if (it != written.end()) {
        // The old cells are cleared before any occupant is read, or the body would meet itself and
        // be counted twice on cells it keeps.
        for (size_t index : it->second.cells) cells[index].erase(chrID);
        it->second.cells.clear();
    }
    // The entry was kept for reuse, so every failing path has to remove it; otherwise isWritten
    // would report a body that has no cells.
    const auto drop = [&] {
        if (it != written.end()) written.erase(it);
        return 0;
    };
    if (cells.empty()) return drop();

    // A new body collects its cells in the shared scratch list and gets a table entry only once it
    // has at least one.
    std::vector<std::size_t>* bodyCells = it != written.end() ? &it->second.cells : &scratchCells;
    bodyCells->clear();
    int result = 0;
    if (size.isOneCell()) {
        IXYH p;
        calcBattlePos(p, pos, level);
        _cellInfo* c = getBattleCellInfo(p);
        if (!c) return drop();
        bool isChr = false;
        const bool overwrite = occupantGivesWay(*c, level, &isChr);
        c->write(level, chrID, overwrite);
        bodyCells->push_back(indexOf(p.x, p.y));
        // The count already includes this body, so standing alone gives 1.
        result = c->count;
    } else {
        IXYH lo;
        IXYH hi;
        calcBattleMinMax(lo, hi, pos, size, level);
        // Off-grid cells are skipped, so the walk is the box cut to the grid.
        const int x0 = std::max(lo.x, 0);
        // A box from x -2 to 1 is written on columns 0 and 1. A box wholly off the grid leaves the
        // lower bound above the upper one, and the loops do nothing.
        const int x1 = std::min(hi.x, width - 1);
        const int y0 = std::max(lo.y, 0);
        const int y1 = std::min(hi.y, height - 1);
        // Starts as not overwriting, so the first cell holding a character makes the first real
        // decision.
        bool overwrite = false;
        int64_t r = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                _cellInfo& c = cells[indexOf(x, y)];
                bool isChr = false;
                const bool givesWay = occupantGivesWay(c, level, &isChr);
                // A cell without a character keeps the previous cell's decision.
                if (isChr) overwrite = givesWay;
                c.write(level, chrID, overwrite);
                bodyCells->push_back(indexOf(x, y));
                // A running average rounded up, in which later cells weigh more. Counts 1 and 3
                // give 1, then (1 + 3 + 1) / 2 = 2; a body alone on its cells stays at 1.
                r = (r + c.count + 1) >> 1;
            }
        }
        result = Battle::clampToInt(r);
    }
    // Not one cell on the grid: treated like a failed write, so the table never holds an empty
    // body.
    if (bodyCells->empty()) return drop();
    if (it != written.end()) {
        it->second.level = level;
    } else {
        WrittenBody& body = written[chrID];
        body.level = level;
        // Swapping hands over the list without copying it; the scratch list takes the new entry's
        // empty vector.
        body.cells.swap(scratchCells);
    }
    return result;
}

// Only the ID matters. The cells come from the table, so a body that has moved or changed size
// since its write is still removed from the right places.
void FieldCollision::erase(DataBase::CollisionLevel, unsigned chrID, const IXYH&, const Battle::IChrSize&) {
    erase(chrID);
}

void FieldCollision::erase(unsigned chrID) {
    auto it = written.find(chrID);
    // Erasing an unknown body does nothing, so a repeated erase cannot push a cell's count down
    // twice.
    if (it == written.end()) return;
    for (size_t index : it->second.cells) cells[index].erase(chrID);
    written.erase(it);
}

bool FieldCollision::isWritten(unsigned chrID) const { return written.count(chrID) != 0; }

// Counts the cells really written, so a body partly off the grid reports fewer than its full box.
int FieldCollision::getWrittenCellCount(unsigned chrID) const {
    auto it = written.find(chrID);
    return it == written.end() ? 0 : static_cast<int>(it->second.cells.size());
}

// ---------------------------------------------------------------------------
// Cell queries

unsigned FieldCollision::getBuildingChrID(const IXYH& cell) const {
    // Off-grid reads like an empty cell here, as in the three getters below.
    const _cellInfo* c = getBattleCellInfo(cell);
    return c ? c->getBuildingChrID() : 0;
}

unsigned FieldCollision::getFloorChrID(const IXYH& cell) const {
    const _cellInfo* c = getBattleCellInfo(cell);
    return c ? c->getFloorChrID() : 0;
}

unsigned FieldCollision::getMyTeamChrID(const IXYH& cell, DataBase::CollisionLevel level) const {
    const _cellInfo* c = getBattleCellInfo(cell);
    return c ? c->getMyTeamChrID(level) : 0;
}

unsigned FieldCollision::getEnemyChrID(const IXYH& cell, DataBase::CollisionLevel level) const {
    const _cellInfo* c = getBattleCellInfo(cell);
    return c ? c->getEnemyChrID(level) : 0;
}

// Returns the lowest building ID on the listed cells, not the first one met: IDs 12 and 7 give 7.
// This makes the result independent of list order.
unsigned FieldCollision::getBuildingChrIDWithBattlePosArray(const std::vector<IXYH>& list,
                                                            DataBase::CollisionLevel level) const {
    const bool seesBuildings = !isSkyLevel(level);
    unsigned best = 0;
    for (const IXYH& cell : list) {
        const _cellInfo* c = getBattleCellInfo(cell);
        // One off-grid cell decides the whole answer, even after a building was found and even for
        // sky levels, which is why this test precedes the level test.
        if (!c) return kOutOfGridChrID;
        if (!seesBuildings) continue;
        const unsigned id = c->getBuildingChrID();
        if (id != 0 && (best == 0 || id < best)) best = id;
    }
    return best;
}

// Returns the first floor in list order and skips off-grid cells, so the order of the list matters
// here.
unsigned FieldCollision::getFloorChrIDWithBattlePosArray(const std::vector<IXYH>& list) const {
    for (const IXYH& cell : list) {
        const unsigned id = getFloorChrID(cell);
        if (id != 0) return id;
    }
    return 0;
}

unsigned FieldCollision::getMyTeamChrIDWithBattlePosArray(const std::vector<IXYH>& list,
                                                          DataBase::CollisionLevel level) const {
    // Each cell would answer 0 for this level anyway; leaving early saves the walk.
    if (level == DataBase::COLLISION_LEVEL_BUILDING) return 0;
    for (const IXYH& cell : list) {
        const unsigned id = getMyTeamChrID(cell, level);
        if (id != 0) return id;
    }
    return 0;
}

unsigned FieldCollision::getEnemyChrIDWithBattlePosArray(const std::vector<IXYH>& list,
                                                         DataBase::CollisionLevel level) const {
    if (level == DataBase::COLLISION_LEVEL_BUILDING) return 0;
    for (const IXYH& cell : list) {
        const unsigned id = getEnemyChrID(cell, level);
        if (id != 0) return id;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Area checks

bool FieldCollision::isValidBattleFieldArea(const IXYH& pos, const Battle::IChrSize& size, int margin) const {
    const int64_t x = pos.x;
    const int64_t y = pos.y;
    return x - size.back >= static_cast<int64_t>(margin) + 2 &&
           x + size.front <= static_cast<int64_t>(width) - 3 - margin && y + size.yHigh < height &&
           y - size.yLow >= 0;
}

// Same limits as above, but also moves the position to the nearest fitting one. With width 20,
// margin 0, back 1 and front 2, x 1 becomes 3 and x 19 becomes 15. The height is left as it was.
bool FieldCollision::isValidBattleFieldArea(const IXYH& pos, IXYH& clamped, const Battle::IChrSize& size,
                                            int margin) const {
    clamped = pos;
    bool inside = true;
    const int64_t x = pos.x;
    const int64_t y = pos.y;
    const int64_t right = static_cast<int64_t>(width) - 3 - margin;
    if (x - size.back < static_cast<int64_t>(margin) + 2) {
        clamped.x = Battle::clampToInt(static_cast<int64_t>(size.back) + margin + 2);
        // Only one end per axis is corrected, the lower x first. A box wider than the allowed span
        // may therefore still stick out at the other end.
        inside = false;
    } else if (x + size.front > right) {
        clamped.x = Battle::clampToInt(right - size.front);
        inside = false;
    }
    if (y + size.yHigh > static_cast<int64_t>(height) - 1) {
        clamped.y = Battle::clampToInt(static_cast<int64_t>(height) - 1 - size.yHigh);
        inside = false;
    } else if (y - size.yLow < 0) {
        clamped.y = size.yLow;
        inside = false;
    }
    return inside;
}

bool FieldCollision::findBlockingCell(const IXYH& min, const IXYH& max, unsigned* buildingID) const {
    // Row by row, x ascending; the first off-grid cell ends the walk, so it
    // never runs past the grid whatever the box.
    for (int64_t y = min.y; y <= max.y; ++y) {
        // The counters are 64-bit because a saturated box can end at the largest int, where an int
        // counter would overflow before leaving the loop.
        for (int64_t x = min.x; x <= max.x; ++x) {
            // Off-grid blocks like a building but reports ID 0, so callers must look at the result
            // and not only at the ID. An empty box blocks nothing.
            if (cells.empty() || x < 0 || x >= width || y < 0 || y >= height) {
                *buildingID = 0;
                return true;
            }
            const _cellInfo& c = cells[indexOf(static_cast<int>(x), static_cast<int>(y))];
            if (c.isExistBuilding()) {
                *buildingID = c.getBuildingChrID();
                return true;
            }
        }
    }
    return false;
}

bool FieldCollision::isExistBuildingOrOut(DataBase::CollisionLevel level, const IXYH& pos,
                                          const Battle::IChrSize& size) const {
    // Flying bodies are never stopped here, not even outside the grid.
    if (isSkyLevel(level)) return false;
    if (size.isOneCell()) {
        IXYH p;
        calcBattlePos(p, pos, level);
        const _cellInfo* c = getBattleCellInfo(p);
        // No cell means off-grid, which counts as blocked.
        return !c || c->isExistBuilding();
    }
    IXYH lo;
    IXYH hi;
    calcBattleMinMax(lo, hi, pos, size, level);
    unsigned id = 0;
    return findBlockingCell(lo, hi, &id);
}

// Moves a body back toward x 0 of its own side, one column at a time, until no building covers it.
// For a body larger than one cell it returns the last blocker met, or 0 if that was an off-grid
// cell. Reaching column 0 ends the walk without testing it.
unsigned FieldCollision::stepBackFromBuildings(IXYH& out, const IXYH& pos, int team,
                                               const Battle::IChrSize& size) const {
    const int64_t depth = height;
    const int64_t w = width;
    int64_t py = pos.y;
    // Rows are fitted before the walk, since only x changes during it. If the body is taller than
    // the field, the second correction has the last word.
    if (py - size.yLow < 0) py = size.yLow;
    if (py + size.yHigh >= depth) py = depth - 1 - size.yHigh;
    int64_t px = pos.x;
    // The level only selects the side here, so that mirroring and facing come out right for the
    // team.
    const DataBase::CollisionLevel level = team == 1 ? DataBase::COLLISION_LEVEL_LAND_A
                                                     : DataBase::COLLISION_LEVEL_LAND_B;
    auto at = [&](int64_t x) { return IXYH(Battle::clampToInt(x), Battle::clampToInt(py), pos.h); };

    unsigned lastBlocker = 0;
    if (size.isOneCell()) {
        while (px > 0) {
            IXYH p;
            calcBattlePos(p, at(px), level);
            // Unlike the larger bodies, a one-cell body stops at an off-grid cell; the clamp at
            // the end brings it back in.
            const _cellInfo* c = getBattleCellInfo(p);
            if (!c || !c->isExistBuilding()) break;
            --px;
        }
    } else {
        // Every step back beyond the point where the body's front leaves the
        // far end of the field is blocked by off-grid cells, and so is every
        // position when the rows cannot hold the body: skip to the last of
        // those steps, whose blocker is the one reported.
        const bool boxNotEmpty = static_cast<int64_t>(size.front) + size.back >= 0 &&
                                 static_cast<int64_t>(size.yLow) + size.yHigh >= 0;
        // An empty box is never blocked and must stay where it is, so the shortcut must not move
        // it.
        if (boxNotEmpty) {
            int64_t skipTo = px;
            if (cells.empty() || py - size.yLow < 0 || py + size.yHigh >= depth) {
                // Every position is blocked, so the walk would end at 0 in any case; starting at 1
                // runs the one step that still matters.
                skipTo = 1;
            } else {
                // With w 20 and front 2 this is 18, where the front cell is column 20, just past
                // the end. A start at a million would otherwise cost a million steps.
                skipTo = std::max<int64_t>(w - 1 - size.front + 1, 1);
            }
            if (px > skipTo) px = skipTo;
        }
        while (px > 0) {
            IXYH lo;
            IXYH hi;
            calcBattleMinMax(lo, hi, at(px), size, level);
            unsigned id = 0;
            if (!findBlockingCell(lo, hi, &id)) break;
            lastBlocker = id;
            --px;
        }
    }
    // The whole box is fitted into the columns after the walk. The front is corrected last and
    // wins if the body is wider than the field.
    if (px - size.back < 0) px = size.back;
    if (px + size.front >= w) px = w - 1 - size.front;
    out = at(px);
    return lastBlocker;
}

// For callers that need only the position; the blocker is dropped.
void FieldCollision::getNoBuildingMyPos(IXYH& out, const IXYH& pos, int team, const Battle::IChrSize& size) const {
    stepBackFromBuildings(out, pos, team, size);
}

unsigned FieldCollision::getNoBuildingMyPos_ReturnBuildingChrID(IXYH& out, const IXYH& pos, int team,
                                                                const Battle::IChrSize& size) const {
    return stepBackFromBuildings(out, pos, team, size);
}

}  // namespace BtlServer

// ---------------------------------------------------------------------------
// Target searches

namespace BtlServer {

namespace {

// Whether a body at height `h` stands in the height relation that an attack
// offset's value asks for, seen from a searcher at `searcherH`: 0 any
// height, negative below, positive above.
bool passesHeightRelation(int value, int h, int searcherH) {
    // Heights are compared strictly, so a body level with the searcher fails both the upward and
    // the downward offsets.
    if (value < 0) return h < searcherH;
    if (value > 0) return h > searcherH;
    return true;
}

// IDs already taken by one search; searches are short, so a sorted list,
// held in place while it is short (most searches find a few bodies, and a
// crowded field runs many searches a frame).
class TakenIDs {
public:
    // True when id was not taken yet; it is taken from now on.
    bool take(unsigned id) {
        // Once the list has moved to the vector, the vector alone is used; its being non-empty is
        // the sign for that.
        if (!more.empty()) return takeInto(more, id);
        unsigned* const end = few + count;
        unsigned* const at = std::lower_bound(few, end, id);
        if (at != end && *at == id) return false;
        // The 17th distinct ID moves all sixteen over. The array is not read after that.
        if (count == kFew) {
            more.assign(few, end);
            return takeInto(more, id);
        }
        // Shifts the tail up by one to keep the order that the binary search needs. There is room,
        // because a full array has already left through the branch above.
        std::copy_backward(at, end, end + 1);
        *at = id;
        ++count;
        return true;
    }

private:
    static constexpr std::size_t kFew = 16;
    unsigned few[kFew] = {};
    std::size_t count = 0;
    std::vector<unsigned> more;

    static bool takeInto(std::vector<unsigned>& ids, unsigned id) {
        auto it = std::lower_bound(ids.begin(), ids.end(), id);
        if (it != ids.end() && *it == id) return false;
        ids.insert(it, id);
        return true;
    }
};

void prepare(Battle::FindChrInfoArray& out, size_t offsets) {
    // Capped, so a long offset list does not reserve space for hits it will rarely produce.
    out.reserve(std::min(offsets, FieldCollision::kSearchReserve));
}

}  // namespace

// Takes the position in the searcher's own coordinates, with larger x toward the enemy, and
// mirrors it for team B. Offset lists can therefore be the same for both sides.
const FieldCollision::_cellInfo* FieldCollision::searchCell(const IXYH& pos, int team) const {
    IXYH p;
    calcBattlePos(p, pos, team == DataBase::TEAM_INDEX_B);
    return getBattleCellInfo(p);
}

const ChrParam* FieldCollision::findChr(unsigned chrID) const {
    // Without a world every lookup is null, so the searches find nothing.
    return battleData ? battleData->getChrParam(chrID) : nullptr;
}

const BuildingParam* FieldCollision::findBuilding(unsigned chrID) const {
    return battleData ? battleData->getBuildingParam(chrID) : nullptr;
}

// Last resort when offsets find nothing: looks at one cell for an enemy castle that can be
// targeted, still has hit points and is not barred for this kind of shot. Returns its ID or 0.
unsigned FieldCollision::probeEnemyCastle(const Object& self, const IXYH& probe, int shootKind) const {
    const int team = self.getTeamIndexOfObj();
    const _cellInfo* cell = searchCell(probe, team);
    if (!cell) return 0;
    const unsigned id = cell->getEnemyBuildingChrID(team, bodies);
    const BuildingParam* building = findBuilding(id);
    if (!building || !building->isCastle()) return 0;
    if (!building->isTargetOfAttack(static_cast<int>(self.getChrID()))) return 0;
    if (building->getHp() <= 0) return 0;
    if (DataBase::isNoAttackBuildingCastleWall(static_cast<uint32_t>(shootKind))) return 0;
    return id;
}

// Fills the list with what an attack or shot from pos would hit, and returns its size. Characters
// come first; buildings are used only if no character was found, and the castle probe only if
// there was no building either. With addBuildingsToo, a second pass adds damageable buildings next
// to the characters.
int FieldCollision::enumerateEnemy(Battle::FindChrInfoArray& out, const Object& self, const IXYH& pos,
                                   const DataBase::AttackOfsArray& ofs, uint8_t checkBits, bool melee,
                                   bool addBuildingsToo, int shootKind) const {
    // Cleared before the early return, so an empty offset list cannot leave hits from an earlier
    // search.
    out.clear();
    if (ofs.empty()) return 0;
    prepare(out, ofs.size());

    const int team = self.getTeamIndexOfObj();
    const int selfID = static_cast<int>(self.getChrID());
    // These answers depend on the searcher and not on the cell, so they are fetched once before
    // the loop.
    const bool canOccupy = self.isEnableToOccupyBuilding();
    const bool canAttackBuildings = self.isEnableToAttackToBuilding();
    const bool onLand = self.isOnLand();
    const bool onGround = onLand && pos.h == 0;
    const ChrParam* selfChr = self.castChrParam();
    // From its castle wall a unit reaches down to the land and up to the sky.
    if (selfChr && selfChr->isOnCastleWall()) checkBits = COLLICHECKBIT_BOTH_LAND_AND_SKY;
    bool noWall = false;
    bool noBase = false;
    // The world's bans on attacking the castle wall and the base apply only to a searcher that has
    // switched sides.
    if (self.isSwitchSide() && battleData) {
        noWall = battleData->switchSideNoAttackToCastleWall;
        noBase = battleData->switchSideNoAttackToBase;
    }
    // In this mode land and sky are asked for separately, so one cell can yield two characters,
    // and the height tests are skipped.
    const bool bothLevels = (checkBits & COLLICHECKBIT_BOTH_BIT) != 0;
    const bool landBit = (checkBits & COLLICHECKBIT_LAND) != 0;

    // Tracks the farthest column forward, off-grid ones included, for the castle probe. If every
    // offset is skipped it stays at -10, and the probe at -9 or -12 then falls off the grid for
    // either side.
    int maxX = -10;
    // Level-0 offsets and buildings share one set; offsets above or below another.
    TakenIDs takenLevel;
    // With two sets, a body may be listed once through a level-0 offset and once through an offset
    // above or below.
    TakenIDs takenOther;
    std::vector<Battle::FindChrInfo> buildingCandidates;

    for (const DataBase::AttackOfs& o : ofs) {
        // Nothing stands below ground level, so a searcher there ignores downward offsets.
        if (onGround && o.level < 0) continue;
        // A searcher in the air ignores offsets pointing further up.
        if (!onLand && o.level > 0) continue;
        const IXYH c = pos + o;
        maxX = std::max(maxX, c.x);
        const _cellInfo* cell = searchCell(c, team);
        if (!cell) continue;

        unsigned candidates[2] = {0, 0};
        if (bothLevels) {
            candidates[0] = cell->getEnemyUnitChrID(team, COLLICHECKBIT_LAND);
            candidates[1] = cell->getEnemyUnitChrID(team, COLLICHECKBIT_SKY);
        } else {
            candidates[0] = cell->getEnemyUnitChrID(team, checkBits);
        }
        for (unsigned id : candidates) {
            const ChrParam* chr = findChr(id);
            // Tested before the ID is taken, so only bodies that can be hit fill the sets.
            if (!chr || !chr->isTargetOfAttack(selfID) || chr->getEraseCollisionToEnemy()) continue;
            const int h = chr->getBattleIPos().h;
            if (o.level == 0) {
                // The ID is taken before the height test. At level 0 that loses nothing, because
                // the body's height is the same from whichever cell it is met.
                if (!takenLevel.take(id)) continue;
                if (!bothLevels && h != pos.h) continue;
            } else {
                // Taken before the height test here too: a body turned down through an upward
                // offset is not tried again through a later downward one.
                if (!takenOther.take(id)) continue;
                if (!bothLevels && !passesHeightRelation(o.level, h, pos.h)) continue;
            }
            out.appendChr(Battle::FindChrInfo(id, c, 0));
        }

        // Buildings count only while no character is in reach, and only at
        // the searcher's own level.
        const bool atOwnLevel = onLand ? o.level == 0 : o.level < 0;
        // Buildings collected before the first character stay in their own list and are dropped
        // after the loop if a character turns up.
        if (!out.empty() || !landBit || !atOwnLevel) continue;
        const unsigned bid = cell->getEnemyBuildingChrID(team, bodies);
        const BuildingParam* building = findBuilding(bid);
        // A building covers many cells; taking its ID tests it once, and the tests below depend on
        // the building, not the cell.
        if (!building || !takenLevel.take(bid)) continue;
        if (!building->isTargetOfAttack(selfID)) continue;
        if (noWall && building->isCastle()) continue;
        if (noBase && building->isBase()) continue;
        if (building->isCastle() && DataBase::isNoAttackBuildingCastleWall(static_cast<uint32_t>(shootKind))) continue;
        // A searcher that cannot attack buildings may still hit those open to all characters.
        if (!canAttackBuildings && !building->isEnableAttackAndShootByAllChr()) continue;
        // A building with no hit points left is of use only to a searcher that can occupy it.
        if (!canOccupy && building->getHp() <= 0) continue;
        buildingCandidates.emplace_back(bid, c, 0);
    }

    if (out.getChrCount() == 0) {
        if (!buildingCandidates.empty()) {
            for (const Battle::FindChrInfo& info : buildingCandidates) out.appendBuilding(info);
        } else if (!noWall) {
            // Melee looks one column past its farthest cell, a shot two columns short of it: with
            // 15 as the farthest, 16 and 13. The row and height are the searcher's own.
            const IXYH probe(melee ? Battle::satAdd(maxX, 1) : Battle::satSub(maxX, 2), pos.y, pos.h);
            const unsigned castle = probeEnemyCastle(self, probe, shootKind);
            if (castle != 0) out.appendBuilding(Battle::FindChrInfo(castle, probe, 0));
        }
    } else if (addBuildingsToo && landBit) {
        // Needs its own walk because the main loop stops collecting buildings at the first
        // character. No set is kept here, so a building is passed to appendBuilding for each
        // offset cell it covers.
        for (const DataBase::AttackOfs& o : ofs) {
            const IXYH c = pos + o;
            const _cellInfo* cell = searchCell(c, team);
            if (!cell) continue;
            const unsigned bid = cell->getEnemyBuildingChrID(team, bodies);
            const BuildingParam* building = findBuilding(bid);
            if (!building || !building->isBuildingDamagedInAttackSkill() || !building->isTargetOfAttack(selfID)) {
                continue;
            }
            out.appendBuilding(Battle::FindChrInfo(bid, c, 0));
        }
    }
    return out.size();
}

// Melee: the castle probe reaches one column forward, and buildings never join characters in the
// list.
int FieldCollision::enumerateEnemyToAttack(Battle::FindChrInfoArray& out, const Object& self, const IXYH& pos,
                                           const DataBase::AttackOfsArray& ofs, uint8_t checkBits) const {
    return enumerateEnemy(out, self, pos, ofs, checkBits, true, false, 0);
}

// Probes like melee, but also takes in damageable buildings standing among the characters hit.
int FieldCollision::enumerateEnemyToAttackBullet(Battle::FindChrInfoArray& out, const Object& self,
                                                 const IXYH& pos, const DataBase::AttackOfsArray& ofs,
                                                 uint8_t checkBits) const {
    return enumerateEnemy(out, self, pos, ofs, checkBits, true, true, 0);
}

// Uses the shorter castle probe, and shootKind can rule the castle out.
int FieldCollision::enumerateEnemyToShoot(Battle::FindChrInfoArray& out, const Object& self, const IXYH& pos,
                                          const DataBase::AttackOfsArray& ofs, uint8_t checkBits,
                                          int shootKind) const {
    return enumerateEnemy(out, self, pos, ofs, checkBits, false, false, shootKind);
}

// Finds enemies to move toward or engage, each hit carrying the direction of its offset. It is
// simpler than the attack search: one unit per cell, land before sky if both bits are set, and no
// height test.
int FieldCollision::enumerateSearchEnemy(Battle::FindChrInfoArray& out, const Object& self, const IXYH& pos,
                                         const DataBase::SearchOfsArray& ofs, uint8_t checkBits) const {
    out.clear();
    if (ofs.empty()) return 0;
    prepare(out, ofs.size());

    const int team = self.getTeamIndexOfObj();
    const int selfID = static_cast<int>(self.getChrID());
    const bool canOccupy = self.isEnableToOccupyBuilding();
    const bool canAttackBuildings = self.isEnableToAttackToBuilding();
    const bool landBit = (checkBits & COLLICHECKBIT_LAND) != 0;
    TakenIDs taken;
    std::vector<Battle::FindChrInfo> buildingCandidates;

    for (const DataBase::SearchOfs& o : ofs) {
        const IXYH c = pos + o;
        const _cellInfo* cell = searchCell(c, team);
        if (!cell) continue;
        const unsigned id = cell->getEnemyUnitChrID(team, checkBits);
        const ChrParam* chr = findChr(id);
        // The ID is taken last, so a rejected unit never enters the set.
        if (chr && chr->isTargetOfAttack(selfID) && !chr->getEraseCollisionToEnemy() && taken.take(id)) {
            out.appendChr(Battle::FindChrInfo(id, c, o.dir));
        }
        // As in the attack search, buildings are collected only until the first character is
        // found.
        if (!canAttackBuildings || !out.empty() || !landBit) continue;
        const unsigned bid = cell->getEnemyBuildingChrID(team, bodies);
        const BuildingParam* building = findBuilding(bid);
        if (!building || !building->isTargetOfAttack(selfID)) continue;
        if (!canOccupy && building->getHp() <= 0) continue;
        // Characters and buildings share one set, since their IDs are looked up in the same world.
        if (taken.take(bid)) buildingCandidates.emplace_back(bid, c, o.dir);
    }

    if (out.empty()) {
        if (!buildingCandidates.empty()) {
            // Candidates keep offset order, so nearer entries of the list stay ahead of later
            // ones.
            for (const Battle::FindChrInfo& info : buildingCandidates) out.appendBuilding(info);
        } else if (ofs.eCellReach > 0 && landBit &&
                   static_cast<int64_t>(width) - 3 - pos.x <= static_cast<int64_t>(ofs.eCellReach)) {
            // The enemy castle has come within reach of the list's far cells.
            for (const DataBase::SearchOfs& o : ofs) {
                // Only offsets with the castle direction take part, and the first castle cell
                // found ends the walk. This fallback checks neither the searcher's ability to
                // attack buildings nor the castle's hit points.
                if (o.dir != kCastleSearchDir) continue;
                const IXYH c = pos + o;
                const _cellInfo* cell = searchCell(c, team);
                if (!cell) continue;
                const unsigned bid = cell->getEnemyBuildingChrID(team, bodies);
                const BuildingParam* building = findBuilding(bid);
                if (!building || !building->isCastle()) continue;
                out.appendBuilding(Battle::FindChrInfo(bid, c, kCastleSearchDir));
                break;
            }
        }
    }
    return out.size();
}

// Finds units of the searcher's team, including those that now stand on the other side.
int FieldCollision::enumerateSearchFriend(Battle::FindChrInfoArray& out, const Object& self, const IXYH& pos,
                                          const DataBase::SearchOfsArray& ofs, uint8_t checkBits,
                                          int searcherUnitID) const {
    out.clear();
    if (ofs.empty()) return 0;
    prepare(out, ofs.size());

    const int team = self.getTeamIndexOfObj();
    const int selfID = static_cast<int>(self.getChrID());
    // The fairy accepts only units marked as its targets; other searchers skip that test.
    const bool fairy = searcherUnitID == kFairyUnitID;
    TakenIDs taken;
    auto accept = [&](const ChrParam* chr) {
        return chr && chr->isTargetOfAttack(selfID) && (!fairy || chr->isTargetOfFairy());
    };

    for (const DataBase::SearchOfs& o : ofs) {
        const IXYH c = pos + o;
        const _cellInfo* cell = searchCell(c, team);
        if (!cell) continue;
        const unsigned id = cell->getFriendUnitChrID(team, checkBits);
        // Acceptance comes before take, so a rejected unit is never recorded as found.
        if (accept(findChr(id)) && taken.take(id)) out.appendChr(Battle::FindChrInfo(id, c, o.dir));
        // A friend that switched sides stands in the enemy slots.
        const unsigned other = cell->getEnemyUnitChrID(team, checkBits);
        const ChrParam* chr = findChr(other);
        // The original team tells such a friend from a real enemy, and the collision flag hides it
        // here just as in the enemy searches.
        if (accept(chr) && chr->getOriginalTeamIndex() == team && !chr->getEraseCollisionToEnemy() &&
            taken.take(other)) {
            out.appendChr(Battle::FindChrInfo(other, c, o.dir));
        }
    }
    return out.size();
}

int FieldCollision::enumerateSearchFriendGiantRobot(Battle::FindChrInfoArray& out, const Object& self,
                                                    const IXYH& pos, const DataBase::SearchOfsArray& ofs,
                                                    uint8_t checkBits, int) const {
    out.clear();
    if (ofs.empty()) return 0;
    prepare(out, ofs.size());

    const int team = self.getTeamIndexOfObj();
    TakenIDs taken;
    for (const DataBase::SearchOfs& o : ofs) {
        const IXYH c = pos + o;
        const _cellInfo* cell = searchCell(c, team);
        if (!cell) continue;
        const unsigned id = cell->getFriendUnitChrID(team, checkBits);
        const ChrParam* chr = findChr(id);
        // Here the collision flag must be set, the reverse of the other searches, so only robots
        // hidden from the enemy are found. isTargetOfAttack is not asked.
        if (!chr || chr->kindNumber != kGiantRobotKind || !chr->getEraseCollisionToEnemy()) continue;
        if (taken.take(id)) out.appendChr(Battle::FindChrInfo(id, c, o.dir));
    }
    return out.size();
}

// Finds units of the own team that an attack or bullet may affect, optionally only injured ones.
int FieldCollision::enumerateEnableAttackMyTeamUnit(Battle::FindChrInfoArray& out, const Object& self,
                                                    const IXYH& pos, const DataBase::AttackOfsArray& ofs,
                                                    uint8_t checkBits, bool injuredOnly, int bulletType) const {
    out.clear();
    if (ofs.empty()) return 0;
    prepare(out, ofs.size());

    const int team = self.getTeamIndexOfObj();
    const int selfID = static_cast<int>(self.getChrID());
    // When set, membership goes by original team: units that joined from the enemy are refused,
    // and own units standing in the enemy slots are looked for as well.
    const bool refOriginal = self.isReferenceOriginalTeamToEnumMyTeamUnit();
    const bool fairyBullet = bulletType == kFairyBulletTypeA || bulletType == kFairyBulletTypeB;
    TakenIDs taken;
    auto accept = [&](const ChrParam* chr, int value) {
        if (!chr || !chr->isTargetOfAttack(selfID)) return false;
        if (refOriginal && chr->getOriginalTeamIndex() != team) return false;
        if (injuredOnly && chr->isFine()) return false;
        if (fairyBullet && !chr->isTargetOfFairy()) return false;
        // A level-0 offset accepts any height here, whereas the enemy search wants the same height
        // for it.
        return passesHeightRelation(value, chr->getBattleIPos().h, pos.h);
    };

    for (const DataBase::AttackOfs& o : ofs) {
        const IXYH c = pos + o;
        const _cellInfo* cell = searchCell(c, team);
        if (!cell) continue;
        const unsigned id = cell->getFriendUnitChrID(team, checkBits);
        if (accept(findChr(id), o.level) && taken.take(id)) out.appendChr(Battle::FindChrInfo(id, c, 0));
        // Without the original-team rule the enemy slots are not read at all, so a unit that
        // switched away is not found.
        if (!refOriginal) continue;
        const unsigned other = cell->getEnemyUnitChrID(team, checkBits);
        const ChrParam* chr = findChr(other);
        // accept has already confirmed the original team, so a real enemy in this slot cannot get
        // through.
        if (accept(chr, o.level) && !chr->getEraseCollisionToEnemy() && taken.take(other)) {
            out.appendChr(Battle::FindChrInfo(other, c, 0));
        }
    }
    return out.size();
}

}  // namespace BtlServer
