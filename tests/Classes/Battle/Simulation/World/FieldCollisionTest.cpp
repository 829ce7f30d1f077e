/*
 * Checks the occupancy bookkeeping of the battle grid: a write puts an ID into a cell's slot for
 * one collision level and raises the cell's count, and an erase has to take back exactly what that
 * body wrote. Writes through the grid take a position in the owner's own coordinates, mirrored for
 * team B's levels, while cell queries use battle coordinates. The fixture joins a small grid to a
 * map-backed lookup, so a test changes the maps to change what the grid learns about characters
 * and teams. The later tests cover box and area arithmetic, then compare the search for a
 * building-free position with a plain walk that serves as its reference. The last one covers
 * copying, rebuilding and releasing a grid.
 */
#include "Battle/Simulation/FieldCollision.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Battle/Simulation/FieldInfo.h"

using Battle::IChrSize;
using BtlServer::FieldCollision;
using DataBase::CollisionLevel;

namespace {

constexpr CollisionLevel kBuilding = DataBase::COLLISION_LEVEL_BUILDING;
constexpr CollisionLevel kLandA = DataBase::COLLISION_LEVEL_LAND_A;
constexpr CollisionLevel kLandB = DataBase::COLLISION_LEVEL_LAND_B;
constexpr CollisionLevel kSkyA = DataBase::COLLISION_LEVEL_SKY_A;
constexpr CollisionLevel kSkyB = DataBase::COLLISION_LEVEL_SKY_B;
constexpr CollisionLevel kFloor = DataBase::COLLISION_LEVEL_FLOOR;

// The world's registry as the grid sees it.
class Bodies : public BtlServer::CollisionBodyLookup {
public:
    // The defaults describe a character of team 1 that holds its ground. Tests fill the fields by
    // position, so {false, false, 2} is a non-character of team 2; reordering the fields would
    // silently change those cases.
    struct Body {
        bool character = true;
        bool givesWay = false;
        int team = 1;
    };

    // An unknown ID and a registered non-character both answer false and leave
    // *eraseCollisionToEnemy as the caller had it. The flag is written only for a character, which
    // matters to a caller that carries it from one cell to the next.
    bool isCharacter(unsigned chrID, bool* eraseCollisionToEnemy) const override {
        auto it = bodies.find(chrID);
        if (it == bodies.end() || !it->second.character) return false;
        if (eraseCollisionToEnemy) *eraseCollisionToEnemy = it->second.givesWay;
        return true;
    }
    // Unlike isCharacter, this finds every registered body, character or not, so a building's team
    // can be looked up too.
    bool findObjectTeam(unsigned chrID, int* team) const override {
        auto it = bodies.find(chrID);
        if (it == bodies.end()) return false;
        if (team) *team = it->second.team;
        return true;
    }
    // A user missing from the map belongs to team 0, which is neither of the two teams, so it does
    // not count as the right-hand side.
    int getTeamIndexOfUser(unsigned userID) const override {
        auto it = users.find(userID);
        return it == users.end() ? 0 : it->second;
    }

    std::map<unsigned, Body> bodies;
    std::map<unsigned, int> users;
};

// A field 10 cells wide (x 0-9) and 5 rows deep.
Battle::FieldInfo smallField() {
    // The width is the sum of three parts, iLTrr + iGlac + iRTrr = 2 + 6 + 2 = 10. Many expected
    // values below depend on it: team B's own x is mirrored to battle x 9 - x.
    Battle::FieldInfo f;
    f.iLTrr = 2;
    f.iRTrr = 2;
    f.iGlac = 6;
    f.iDepth = 5;
    return f;
}

class FieldCollisionTest : public ::testing::Test {
protected:
    FieldCollisionTest() : grid(nullptr, &bodies) { grid.init(smallField()); }

    // This and at() take battle coordinates and dereference the cell without a check, so the
    // position must lie on the grid (x 0-9, y 0-4); off it the pointer is null.
    int count(int x, int y) const { return grid.getBattleCellInfo(IXYH(x, y, 0))->count; }
    unsigned at(int x, int y, CollisionLevel level) const {
        return grid.getBattleCellInfo(IXYH(x, y, 0))->chrID[level];
    }
    // Total of every cell's count: what drifts when writing and erasing disagree.
    int totalCount() const {
        int total = 0;
        for (int y = 0; y < grid.getHeight(); ++y) {
            for (int x = 0; x < grid.getWidth(); ++x) total += count(x, y);
        }
        return total;
    }
    // Puts the building straight into one cell, in battle coordinates, instead of going through
    // the grid's own write with its position, size and level mirroring. The position must be on
    // the grid.
    void building(int x, int y, unsigned id) {
        grid.getBattleCellInfo(IXYH(x, y, 0))->write(kBuilding, id, false);
    }

    // Declared before the grid, which keeps a pointer to it: members are destroyed in reverse
    // order, so the lookup outlives its user.
    Bodies bodies;
    FieldCollision grid;
};

}  // namespace

// With no cells at all, each query still has to return. Writes of both a one-cell and a large body
// give 0 and leave no record, so the later erase has nothing to take back.
TEST(FieldCollisionEmptyTest, AGridBeforeInitAnswersEveryCellAsOffTheGrid) {
    FieldCollision grid;
    const IXYH origin(0, 0, 0);
    EXPECT_EQ(grid.getBattleCellInfo(origin), nullptr);
    EXPECT_EQ(grid.getBuildingChrID(origin), 0u);
    EXPECT_EQ(grid.getFloorChrID(origin), 0u);
    EXPECT_EQ(grid.getMyTeamChrID(origin, kLandA), 0u);
    EXPECT_EQ(grid.getEnemyChrID(origin, kLandA), 0u);
    EXPECT_EQ(grid.write(kLandA, 5, origin, IChrSize()), 0);
    EXPECT_EQ(grid.write(kLandA, 6, origin, IChrSize(1, 1, 1, 1)), 0);
    EXPECT_FALSE(grid.isWritten(5));
    EXPECT_FALSE(grid.isWritten(6));
    grid.erase(5);
    EXPECT_EQ(grid.getBuildingChrIDWithBattlePosArray({origin}, kLandA), FieldCollision::kOutOfGridChrID);
    EXPECT_TRUE(grid.isExistBuildingOrOut(kLandA, origin, IChrSize()));
    EXPECT_TRUE(grid.isExistBuildingOrOut(kLandA, origin, IChrSize(1, 0, 0, 0)));
    // The sky level ignores buildings and the grid's edge alike, so the same position that is
    // blocked on the land level is free here.
    EXPECT_FALSE(grid.isExistBuildingOrOut(kSkyA, origin, IChrSize()));
    EXPECT_FALSE(grid.isRightTeam(1));
    // No result is expected from these two searches; what counts is that they end on a field of
    // width and depth 0. The two sizes take the large-body and the one-cell path.
    IXYH out;
    grid.getNoBuildingMyPos(out, IXYH(3, 3, 0), 1, IChrSize(1, 1, 1, 1));
    grid.getNoBuildingMyPos(out, IXYH(3, 3, 0), 1, IChrSize());
}

TEST_F(FieldCollisionTest, TwoLandUnitsInOneCellBothCountButTheFirstKeepsTheSlot) {
    EXPECT_EQ(grid.write(kLandA, 11, IXYH(4, 2, 0), IChrSize()), 1);
    EXPECT_EQ(grid.write(kLandA, 12, IXYH(4, 2, 0), IChrSize()), 2);
    EXPECT_EQ(at(4, 2, kLandA), 11u);
    EXPECT_EQ(count(4, 2), 2);

    // A slot holds one ID while the count covers every body in the cell. Erasing 11 empties the
    // slot and lowers the count from 2 to 1, but the slot is not handed on to 12, which stands
    // there without one.
    grid.erase(kLandA, 11, IXYH(4, 2, 0), IChrSize());
    EXPECT_EQ(at(4, 2, kLandA), 0u);
    EXPECT_EQ(count(4, 2), 1);
    // The second body still erases exactly what it wrote.
    grid.erase(12);
    EXPECT_EQ(count(4, 2), 0);
    EXPECT_EQ(totalCount(), 0);
}

TEST_F(FieldCollisionTest, CountsNeverDriftWhateverOrderBodiesWriteAndEraseIn) {
    struct Step {
        const char* what;
        bool write;
        unsigned id;
        IXYH pos;
        IChrSize size;
        int expectedTotal;
    };
    const IChrSize one;
    const IChrSize wide(1, 1, 0, 0);  // three cells in a row
    // The steps run in order on one grid, and each starts from what the step before left. As only
    // one body is written at a time, the expected total is the number of on-grid cells it covers:
    // the wide body at x 9 spans x 8 to 10, and x 10 is off the grid, which leaves 2.
    const std::vector<Step> steps = {
        {"erasing a body that never wrote", false, 7, IXYH(1, 1, 0), one, 0},
        {"first write", true, 7, IXYH(1, 1, 0), one, 1},
        {"the same write again", true, 7, IXYH(1, 1, 0), one, 1},
        {"a move without an erase", true, 7, IXYH(2, 1, 0), one, 1},
        {"growing into a wide body", true, 7, IXYH(5, 3, 0), wide, 3},
        {"the wide body again", true, 7, IXYH(5, 3, 0), wide, 3},
        {"an erase at a stale position", false, 7, IXYH(0, 0, 0), one, 0},
        {"a second erase", false, 7, IXYH(5, 3, 0), wide, 0},
        {"a wide body half off the grid", true, 8, IXYH(9, 0, 0), wide, 2},
        {"off the grid entirely", true, 8, IXYH(50, 0, 0), one, 0},
        {"erasing after leaving the grid", false, 8, IXYH(50, 0, 0), one, 0},
    };
    for (const Step& s : steps) {
        if (s.write) {
            grid.write(kLandA, s.id, s.pos, s.size);
        } else {
            // The position and size passed here may be out of date, because what the body wrote
            // decides which cells are cleared. The stale erase names one cell at (0, 0) and still
            // has to free the three cells x 4 to 6 of row 3.
            grid.erase(kLandA, s.id, s.pos, s.size);
        }
        EXPECT_EQ(totalCount(), s.expectedTotal) << s.what;
    }
    // The total alone could hide a count left in one cell and missing in another, so two cells
    // that body 7 moved away from are checked directly.
    EXPECT_EQ(count(1, 1), 0);
    EXPECT_EQ(at(2, 1, kLandA), 0u);
}

TEST_F(FieldCollisionTest, WritingAgainReplacesTheBodysOwnCellsAndKeepsItsSlot) {
    grid.write(kLandA, 7, IXYH(3, 3, 0), IChrSize());
    grid.write(kLandA, 8, IXYH(3, 3, 0), IChrSize());
    // 7 writes again in place: it takes its slot back before 8 could, so nothing moves.
    EXPECT_EQ(grid.write(kLandA, 7, IXYH(3, 3, 0), IChrSize()), 2);
    // The rewrite takes back 7's earlier count before adding the new one; without that the cell
    // would now hold 3.
    EXPECT_EQ(count(3, 3), 2);
    // Changing level (a unit changing sides) takes back the old level's cells.
    grid.write(kLandB, 7, IXYH(5, 3, 0), IChrSize());
    // Body 7 has gone and 8 remains, so the count is 1. The land A slot is still empty, since 8
    // never held it.
    EXPECT_EQ(count(3, 3), 1);
    EXPECT_EQ(at(3, 3, kLandA), 0u);
    // Own x 5 on a team B level is battle x 9 - 5 = 4.
    EXPECT_EQ(at(4, 3, kLandB), 7u);
    EXPECT_EQ(grid.getWrittenCellCount(7), 1);
    // ID 0 is no body.
    EXPECT_EQ(grid.write(kLandA, 0, IXYH(1, 1, 0), IChrSize()), 0);
    EXPECT_EQ(count(1, 1), 0);
}

TEST_F(FieldCollisionTest, AFirstPlacementAtTheOriginWritesItsCell) {
    // Whether a body is written cannot be read from its position: (0, 0, 0) is a real cell, so a
    // first write there must not be mistaken for a body that has not moved.
    EXPECT_FALSE(grid.isWritten(3));
    EXPECT_EQ(grid.write(kLandA, 3, IXYH(0, 0, 0), IChrSize()), 1);
    EXPECT_TRUE(grid.isWritten(3));
    EXPECT_EQ(at(0, 0, kLandA), 3u);
    // Team B's origin is the far end of the field.
    grid.write(kLandB, 4, IXYH(0, 0, 0), IChrSize());
    EXPECT_EQ(at(9, 0, kLandB), 4u);
    EXPECT_EQ(grid.getMyTeamChrID(IXYH(9, 0, 0), kLandB), 4u);
}

TEST_F(FieldCollisionTest, OnlyACharacterThatGaveUpItsCollisionIsOverwritten) {
    bodies.bodies[20] = {true, true, 1};    // gives way
    bodies.bodies[21] = {true, false, 1};   // holds its ground
    bodies.bodies[22] = {false, false, 1};  // not a character
    struct Case {
        unsigned occupant;
        CollisionLevel level;
        unsigned expected;
    };
    // Giving way works on the land and sky levels shown but not on the building level, where even
    // occupant 20 keeps its slot. Each case has its own column, so no case sees the cells of
    // another.
    const Case cases[] = {
        {20, kLandA, 99}, {21, kLandA, 21}, {22, kLandA, 22}, {20, kSkyA, 99}, {20, kBuilding, 20},
    };
    int x = 0;
    for (const Case& c : cases) {
        grid.write(c.level, c.occupant, IXYH(x, 0, 0), IChrSize());
        grid.write(c.level, 99, IXYH(x, 0, 0), IChrSize());
        EXPECT_EQ(at(x, 0, c.level), c.expected) << "occupant " << c.occupant << " level " << c.level;
        // Both bodies are counted whichever of them holds the slot.
        EXPECT_EQ(count(x, 0), 2);
        // The overwritten body erases without touching the new occupant's slot.
        grid.erase(c.occupant);
        // If the occupant kept the slot, its erase leaves the slot empty, because 99 does not
        // inherit it. If 99 had taken the slot, the occupant's erase must leave 99 there and lower
        // only the count.
        EXPECT_EQ(at(x, 0, c.level), c.expected == c.occupant ? 0u : 99u);
        grid.erase(99);
        EXPECT_EQ(count(x, 0), 0);
        ++x;
    }
}

TEST_F(FieldCollisionTest, ALargeBodyCarriesTheOverwriteDecisionAcrossCellsWithoutCharacters) {
    bodies.bodies[30] = {true, true, 1};
    bodies.bodies[31] = {false, false, 1};
    bodies.bodies[32] = {true, false, 1};
    // Row 2, x 2..6: giving way, no character, empty, holding, no character.
    grid.write(kLandA, 30, IXYH(2, 2, 0), IChrSize());
    grid.write(kLandA, 31, IXYH(3, 2, 0), IChrSize());
    grid.write(kLandA, 32, IXYH(5, 2, 0), IChrSize());
    // ID 33 is not in the lookup, so it is answered like the non-character 31. The two cells
    // differ only in the decision carried into them, which is true at x 3 and false at x 6.
    grid.getBattleCellInfo(IXYH(6, 2, 0))->write(kLandA, 33, false);
    // Five cells wide, facing larger x: back 0, front 4.
    const int r = grid.write(kLandA, 40, IXYH(2, 2, 0), IChrSize(4, 0, 0, 0));
    EXPECT_EQ(at(2, 2, kLandA), 40u);
    EXPECT_EQ(at(3, 2, kLandA), 40u);  // the previous cell's decision
    EXPECT_EQ(at(4, 2, kLandA), 40u);  // empty
    EXPECT_EQ(at(5, 2, kLandA), 32u);
    EXPECT_EQ(at(6, 2, kLandA), 33u);  // the decision became false at x 5
    // Counts 2, 2, 1, 2, 2: r = (0+3)/2 = 1, (1+3)/2 = 2, (2+2)/2 = 2, (2+3)/2 = 2, 2.
    EXPECT_EQ(r, 2);
    // All five cells count as written, although 40 holds the slot in only three of them. The
    // record has to include the other two, or a later erase would leave their counts too high.
    EXPECT_EQ(grid.getWrittenCellCount(40), 5);
}

TEST_F(FieldCollisionTest, ALargeBodyReturnsTheRunningHalfSumOfItsCellsAndSkipsOffGridCells) {
    struct Case {
        const char* what;
        IXYH pos;
        IChrSize size;
        int crowd;  // bodies already in the cells written
        int expected;
        int cellsWritten;
    };
    const Case cases[] = {
        // Empty cells: r = (0+2)/2 = 1 and stays 1.
        {"two empty cells", IXYH(1, 1, 0), IChrSize(1, 0, 0, 0), 0, 1, 2},
        {"nine empty cells", IXYH(5, 2, 0), IChrSize(1, 1, 1, 1), 0, 1, 9},
        // Counts 3: (0+4)/2 = 2, (2+4)/2 = 3.
        {"two cells holding two bodies each", IXYH(1, 1, 0), IChrSize(1, 0, 0, 0), 2, 3, 2},
        {"half off the left end", IXYH(0, 0, 0), IChrSize(0, 2, 0, 0), 0, 1, 1},
        {"entirely off the grid", IXYH(20, 0, 0), IChrSize(1, 1, 0, 0), 0, 0, 0},
    };
    // A new grid for each case keeps the crowd of one case from raising the counts of the next.
    for (const Case& c : cases) {
        FieldCollision g(nullptr, &bodies);
        g.init(smallField());
        IXYH lo;
        IXYH hi;
        // The box is not clipped to the grid: back 2 at x 0 gives x -2 to 0. That is why the loops
        // below check each cell pointer before use.
        g.calcBattleMinMax(lo, hi, c.pos, c.size, kLandA);
        for (int k = 0; k < c.crowd; ++k) {
            for (int y = lo.y; y <= hi.y; ++y) {
                for (int x = lo.x; x <= hi.x; ++x) {
                    // The same ID goes in every time, and each write into a cell still raises its
                    // count. A crowd of 2 gives count 2, and body 9 then makes it 3.
                    if (auto* cell = g.getBattleCellInfo(IXYH(x, y, 0))) cell->write(kLandA, 500, false);
                }
            }
        }
        // An off-grid cell is left out of the running value and does not enter it as an empty
        // cell. Half off the left end only x 0 is written, so r = (0+2)/2 = 1; with no cell on the
        // grid r stays 0.
        EXPECT_EQ(g.write(kLandA, 9, c.pos, c.size), c.expected) << c.what;
        EXPECT_EQ(g.getWrittenCellCount(9), c.cellsWritten) << c.what;
        EXPECT_EQ(g.isWritten(9), c.cellsWritten > 0) << c.what;
    }
}

TEST_F(FieldCollisionTest, AHugeBodyWritesOnlyTheGridsCells) {
    // Extents this large make front + back + 1 overflow a 32-bit int, and walking the whole box
    // would not finish in practice. The work has to be limited to the grid's 10 * 5 = 50 cells.
    const IChrSize huge(1 << 30, 1 << 30, 1 << 30, 1 << 30);
    grid.write(kLandA, 9, IXYH(4, 2, 0), huge);
    EXPECT_EQ(grid.getWrittenCellCount(9), 50);
    EXPECT_EQ(totalCount(), 50);
    // Clipping applies to writing only. The same box still reaches beyond the field, so this query
    // reports it as out.
    EXPECT_TRUE(grid.isExistBuildingOrOut(kLandA, IXYH(4, 2, 0), huge));
    grid.erase(9);
    EXPECT_EQ(totalCount(), 0);
}

TEST_F(FieldCollisionTest, CellQueriesByLevelAndTeam) {
    auto* c = grid.getBattleCellInfo(IXYH(1, 1, 0));
    // Each level gets the ID 100 plus its own number, so an answer shows which slot it was read
    // from.
    const unsigned ids[] = {100, 101, 102, 103, 104, 105};
    for (int level = 0; level < DataBase::COLLISION_LEVEL_COUNT; ++level) c->chrID[level] = ids[level];

    struct LevelCase {
        CollisionLevel level;
        unsigned mine;
        unsigned enemy;
    };
    const LevelCase levels[] = {
        {kBuilding, 0, 0}, {kLandA, 101, 102}, {kLandB, 102, 101}, {kSkyA, 103, 104}, {kSkyB, 104, 103}, {kFloor, 105, 0},
    };
    // Building slots belong to neither side, so both answers are 0. A floor is returned as the own
    // side's ID and has no enemy counterpart.
    for (const LevelCase& l : levels) {
        EXPECT_EQ(grid.getMyTeamChrID(IXYH(1, 1, 0), l.level), l.mine) << l.level;
        EXPECT_EQ(grid.getEnemyChrID(IXYH(1, 1, 0), l.level), l.enemy) << l.level;
    }
    // The value 6 lies just past the last level and has to give 0 instead of reading beyond the
    // slot array.
    EXPECT_EQ(c->getMyTeamChrID(static_cast<CollisionLevel>(6)), 0u);
    EXPECT_EQ(grid.getBuildingChrID(IXYH(1, 1, 0)), 100u);
    EXPECT_EQ(grid.getFloorChrID(IXYH(1, 1, 0)), 105u);

    // Bit 1 asks for the land unit and bit 2 for the sky unit. Other bits are ignored, so 128
    // finds nothing and 131 = 128 + 3 acts as 3. Teams 0 and 3 have no units.
    struct UnitCase {
        int team;
        uint8_t bits;
        unsigned expected;
    };
    const UnitCase units[] = {
        {1, 3, 101}, {1, 1, 101}, {1, 2, 103}, {1, 0, 0}, {1, 128, 0}, {1, 131, 101}, {2, 3, 102},
        {2, 2, 104}, {0, 3, 0},   {3, 3, 0},
    };
    for (const UnitCase& u : units) {
        EXPECT_EQ(c->getUnitChrID(u.team, u.bits), u.expected) << u.team << "/" << int(u.bits);
        EXPECT_EQ(c->getFriendUnitChrID(u.team, u.bits), u.expected);
    }
    // Team 1 is given team B's unit and team 2 team A's. Team 0, which has no units of its own, is
    // still given team A's sky unit here.
    EXPECT_EQ(c->getEnemyUnitChrID(1, 1), 102u);
    EXPECT_EQ(c->getEnemyUnitChrID(2, 1), 101u);
    EXPECT_EQ(c->getEnemyUnitChrID(0, 2), 103u);
    // Both bits: the land unit, or the sky unit when no land unit stands there.
    c->chrID[kLandA] = 0;
    EXPECT_EQ(c->getUnitChrID(1, 3), 103u);
}

TEST_F(FieldCollisionTest, OtherObjectsAndEnemyBuildings) {
    // A cell that belongs to no grid is enough, since these questions depend only on its slots and
    // on the lookup handed in.
    FieldCollision::_cellInfo c;
    EXPECT_FALSE(c.isExistOtherObj(5, 3));
    c.chrID[kFloor] = 9;
    EXPECT_FALSE(c.isExistOtherObj(5, 3));  // floors never count
    c.chrID[kLandB] = 5;
    EXPECT_FALSE(c.isExistOtherObj(5, 3));  // itself
    c.chrID[kSkyA] = 6;
    // Bit 1 covers the land and building slots, so sky unit 6 stays unseen until bit 2 is asked
    // for. Once building 7 is in the cell, bit 1 finds another object as well.
    EXPECT_FALSE(c.isExistOtherObj(5, 1));
    EXPECT_TRUE(c.isExistOtherObj(5, 2));
    c.chrID[kBuilding] = 7;
    EXPECT_TRUE(c.isExistOtherObj(5, 1));
    EXPECT_FALSE(c.isExistOtherObj(5, 128));

    bodies.bodies[7] = {false, false, 2};
    // The cell stores an ID without a team, so the owner comes from the lookup. With no lookup, or
    // with an ID it does not know, the answer is 0 and the building is not taken for an enemy's.
    EXPECT_EQ(c.getEnemyBuildingChrID(1, &bodies), 7u);
    EXPECT_EQ(c.getEnemyBuildingChrID(2, &bodies), 0u);
    EXPECT_EQ(c.getEnemyBuildingChrID(1, nullptr), 0u);
    c.chrID[kBuilding] = 8;  // unknown to the world
    EXPECT_EQ(c.getEnemyBuildingChrID(1, &bodies), 0u);
}

TEST_F(FieldCollisionTest, QueriesOverListsOfCells) {
    building(2, 0, 40);
    building(3, 0, 30);
    grid.getBattleCellInfo(IXYH(3, 0, 0))->chrID[kFloor] = 61;
    grid.getBattleCellInfo(IXYH(4, 0, 0))->chrID[kFloor] = 62;
    grid.write(kLandA, 71, IXYH(4, 0, 0), IChrSize());
    grid.write(kLandB, 72, IXYH(4, 0, 0), IChrSize());  // battle x 5
    grid.write(kLandB, 73, IXYH(5, 0, 0), IChrSize());  // battle x 4

    const IXYH off(-1, 0, 0);
    const std::vector<IXYH> row = {IXYH(1, 0, 0), IXYH(2, 0, 0), IXYH(3, 0, 0), IXYH(4, 0, 0), IXYH(5, 0, 0)};
    // The row meets building 40 at x 2 and then 30 at x 3, and the answer is the later one. The
    // floor level meets buildings as land does, while the sky level passes over them.
    EXPECT_EQ(grid.getBuildingChrIDWithBattlePosArray(row, kLandA), 30u);
    EXPECT_EQ(grid.getBuildingChrIDWithBattlePosArray(row, kFloor), 30u);
    EXPECT_EQ(grid.getBuildingChrIDWithBattlePosArray(row, kSkyA), 0u);
    // A cell off the grid outweighs the building found before it, so a caller must compare the
    // result with kOutOfGridChrID before using it as an ID.
    EXPECT_EQ(grid.getBuildingChrIDWithBattlePosArray({IXYH(2, 0, 0), off}, kLandA), FieldCollision::kOutOfGridChrID);
    EXPECT_EQ(grid.getBuildingChrIDWithBattlePosArray({}, kLandA), 0u);

    // Here off-grid cells are skipped, and the floor that comes first in the list is returned: x 4
    // is listed before x 3, so 62 and not 61.
    EXPECT_EQ(grid.getFloorChrIDWithBattlePosArray({off, IXYH(1, 0, 0), IXYH(4, 0, 0), IXYH(3, 0, 0)}), 62u);
    EXPECT_EQ(grid.getFloorChrIDWithBattlePosArray({off}), 0u);

    // List order decides between two units. With x 5 listed before x 4 the answer is 72; the enemy
    // query below walks the row upward, meets x 4 first and gives 73.
    EXPECT_EQ(grid.getMyTeamChrIDWithBattlePosArray({off, IXYH(5, 0, 0), IXYH(4, 0, 0)}, kLandB), 72u);
    EXPECT_EQ(grid.getMyTeamChrIDWithBattlePosArray(row, kLandA), 71u);
    EXPECT_EQ(grid.getMyTeamChrIDWithBattlePosArray(row, kBuilding), 0u);
    EXPECT_EQ(grid.getEnemyChrIDWithBattlePosArray(row, kLandA), 73u);
    EXPECT_EQ(grid.getEnemyChrIDWithBattlePosArray(row, kLandB), 71u);
    EXPECT_EQ(grid.getEnemyChrIDWithBattlePosArray(row, kBuilding), 0u);
}

TEST_F(FieldCollisionTest, FieldAreaChecksKeepTwoCellsFromTheLeftAndThreeFromTheRight) {
    struct Case {
        IXYH pos;
        IChrSize size;
        int margin;
        bool valid;
        IXYH clamped;
    };
    // The allowed x runs from 2 + margin + back to W - 3 - margin - front. With W = 10, back 2
    // gives a lowest x of 4, and front 2 gives a highest x of 5. Rows must keep yLow and yHigh
    // inside 0 to 4. The last case checks that the extreme int values clamp without overflowing.
    const Case cases[] = {
        {IXYH(1, 2, 0), IChrSize(), 0, false, IXYH(2, 2, 0)},
        {IXYH(2, 2, 0), IChrSize(), 0, true, IXYH(2, 2, 0)},
        {IXYH(7, 2, 0), IChrSize(), 0, true, IXYH(7, 2, 0)},  // W - 3
        {IXYH(8, 2, 0), IChrSize(), 0, false, IXYH(7, 2, 0)},
        {IXYH(3, 2, 0), IChrSize(), 1, true, IXYH(3, 2, 0)},
        {IXYH(2, 2, 0), IChrSize(), 1, false, IXYH(3, 2, 0)},
        {IXYH(6, 2, 0), IChrSize(), 1, true, IXYH(6, 2, 0)},
        {IXYH(7, 2, 0), IChrSize(), 1, false, IXYH(6, 2, 0)},
        {IXYH(3, 2, 0), IChrSize(0, 2, 0, 0), 0, false, IXYH(4, 2, 0)},
        {IXYH(6, 2, 0), IChrSize(2, 0, 0, 0), 0, false, IXYH(5, 2, 0)},
        {IXYH(4, 4, 0), IChrSize(0, 0, 0, 1), 0, false, IXYH(4, 3, 0)},
        {IXYH(4, 0, 0), IChrSize(0, 0, 1, 0), 0, false, IXYH(4, 1, 0)},
        {IXYH(4, -3, 0), IChrSize(), 0, false, IXYH(4, 0, 0)},
        {IXYH(0, 9, 0), IChrSize(), 0, false, IXYH(2, 4, 0)},
        {IXYH(INT32_MAX, INT32_MIN, 0), IChrSize(), 0, false, IXYH(7, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.isValidBattleFieldArea(c.pos, c.size, c.margin), c.valid) << c.pos.x << "," << c.pos.y;
        // The start values are ones no case expects, so a result that was left unwritten shows up.
        // The position is filled in for valid areas too, and its h comes from the input, not from
        // the 5 set here.
        IXYH clamped(-7, -7, 5);
        EXPECT_EQ(grid.isValidBattleFieldArea(c.pos, clamped, c.size, c.margin), c.valid);
        EXPECT_EQ(clamped, IXYH(c.clamped.x, c.clamped.y, c.pos.h)) << c.pos.x << "," << c.pos.y;
    }
}

TEST_F(FieldCollisionTest, BoxesOfFloorsFaceAwayFromTheNearerEndAndTeamsByTheirSide) {
    const IChrSize s(2, 1, 0, 0);
    IXYH lo;
    IXYH hi;
    grid.calcBattleMinMax(lo, hi, IXYH(5, 1, 3), s, kFloor);  // W/2: toward larger x
    EXPECT_EQ(lo, IXYH(4, 1, 3));
    EXPECT_EQ(hi, IXYH(7, 1, 3));
    // At x 6 the floor faces smaller x, so the box is 6 - 2 = 4 to 6 + 1 = 7. That equals the box
    // at x 5, which faces the other way: 5 - 1 = 4 to 5 + 2 = 7.
    grid.calcBattleMinMax(lo, hi, IXYH(6, 1, 3), s, kFloor);
    EXPECT_EQ(lo, IXYH(4, 1, 3));
    EXPECT_EQ(hi, IXYH(7, 1, 3));
    // With true, own x 1 is mirrored to battle x 8 and the front points to smaller x: 8 - 2 = 6 to
    // 8 + 1 = 9. With false nothing is mirrored: 1 - 1 = 0 to 1 + 2 = 3.
    grid._CalcBattleMinMax(lo, hi, IXYH(1, 1, 0), s, true);
    EXPECT_EQ(lo, IXYH(6, 1, 0));
    EXPECT_EQ(hi, IXYH(9, 1, 0));
    grid._CalcBattleMinMax(lo, hi, IXYH(1, 1, 0), s, false);
    EXPECT_EQ(lo, IXYH(0, 1, 0));
    EXPECT_EQ(hi, IXYH(3, 1, 0));
}

TEST_F(FieldCollisionTest, CheckBitsAndTeamSides) {
    // Buildings are checked together with land units, and floors share the sky bit.
    const std::pair<CollisionLevel, uint8_t> bits[] = {{kBuilding, 1}, {kLandA, 1}, {kLandB, 1},
                                                       {kSkyA, 2},     {kSkyB, 2},  {kFloor, 2}};
    for (const auto& b : bits) EXPECT_EQ(FieldCollision::GetCollisionCheckBitForCollisionLevel(b.first), b.second);
    bodies.users = {{1, 1}, {2, 2}};
    EXPECT_FALSE(grid.isRightTeam(1));
    EXPECT_TRUE(grid.isRightTeam(2));
    EXPECT_FALSE(grid.isRightTeam(3));
}

namespace {

// The search exactly as the rules state it, one step at a time, for
// positions small enough to walk.
unsigned referenceNoBuildingPos(const FieldCollision& g, IXYH& out, IXYH p, int team, const IChrSize& s) {
    const int w = g.getWidth();
    const int d = g.getHeight();
    while (p.y - s.yLow < 0) ++p.y;
    while (p.y + s.yHigh >= d) --p.y;
    // The rows are settled before the search and not touched again. For a body taller than the
    // field the second loop wins: yLow 3 and yHigh 3 end at y 1, so row -2 is off the grid and
    // each step is blocked until x is 0.
    const CollisionLevel level = team == 1 ? kLandA : kLandB;
    // Set only for larger bodies. The one-cell walk never touches it, so that path returns 0 even
    // after stepping past buildings.
    unsigned last = 0;
    if (s.isOneCell()) {
        while (p.x > 0) {
            IXYH b;
            g.calcBattlePos(b, p, level);
            const auto* c = g.getBattleCellInfo(b);
            // For one cell, leaving the grid ends the walk, and the clamp at the end brings the
            // position back. A larger body treats an off-grid cell as blocked and goes on
            // stepping.
            if (!c || !c->isExistBuilding()) break;
            --p.x;
        }
    } else {
        while (p.x > 0) {
            IXYH lo;
            IXYH hi;
            g.calcBattleMinMax(lo, hi, p, s, level);
            bool blocked = false;
            for (int y = lo.y; y <= hi.y && !blocked; ++y) {
                for (int x = lo.x; x <= hi.x && !blocked; ++x) {
                    const auto* c = g.getBattleCellInfo(IXYH(x, y, 0));
                    if (!c) {
                        // Reaching off the grid also forgets a building met on an earlier step, so
                        // the result describes the latest blocked step only.
                        last = 0;
                        blocked = true;
                    } else if (c->isExistBuilding()) {
                        last = c->getBuildingChrID();
                        blocked = true;
                    }
                }
            }
            // When the box is clear, last keeps the value of the step before: the building the
            // body has just backed away from, or 0 if it never had to move.
            if (!blocked) break;
            --p.x;
        }
    }
    while (p.x - s.back < 0) ++p.x;
    while (p.x + s.front >= w) --p.x;
    // The clamps look at the field's edges only. They can push a body back onto a building, and no
    // new search follows.
    out = p;
    return last;
}

}  // namespace

TEST_F(FieldCollisionTest, TheBuildingFreeSearchStepsBackTowardTheOwnCastle) {
    // Buildings on every cell of row 2 from x 0 to 6, one of ID 77 at (8, 0).
    for (int x = 0; x <= 6; ++x) building(x, 2, 50 + x);
    building(8, 0, 77);
    IXYH out;
    grid.getNoBuildingMyPos(out, IXYH(6, 2, 0), 1, IChrSize());
    // Each cell of the walk is built on, x 0 included. The search stops there anyway, because it
    // does not go below 0, so the result is not guaranteed to be free.
    EXPECT_EQ(out, IXYH(0, 2, 0));
    EXPECT_EQ(grid.getNoBuildingMyPos_ReturnBuildingChrID(out, IXYH(6, 2, 0), 1, IChrSize()), 0u);
    // Team B's own x 7 is battle x 2; stepping back moves toward battle x 9.
    grid.getNoBuildingMyPos(out, IXYH(7, 2, 0), 2, IChrSize());
    // Own x 7 down to 3 are battle x 2 to 6, all built on. Own x 2 is battle x 7, the first free
    // cell.
    EXPECT_EQ(out, IXYH(2, 2, 0));
    grid.getNoBuildingMyPos(out, IXYH(1, 0, 0), 2, IChrSize());
    EXPECT_EQ(out, IXYH(0, 0, 0));
    // A body over rows 1-2 and two columns: row 2 blocks it all the way to
    // x 0, where the last blocker is 50; then its back pushes it to x 1.
    EXPECT_EQ(grid.getNoBuildingMyPos_ReturnBuildingChrID(out, IXYH(6, 2, 0), 1, IChrSize(0, 1, 1, 0)), 50u);
    EXPECT_EQ(out, IXYH(1, 2, 0));
    // Clear of the buildings at once: no blocker.
    EXPECT_EQ(grid.getNoBuildingMyPos_ReturnBuildingChrID(out, IXYH(8, 2, 0), 1, IChrSize(0, 1, 1, 0)), 0u);
    EXPECT_EQ(out, IXYH(8, 2, 0));
}

TEST_F(FieldCollisionTest, TheBuildingFreeSearchAgreesWithTheStepByStepRule) {
    for (int x = 3; x <= 5; ++x) building(x, 1, 60 + x);
    building(8, 3, 90);
    building(1, 4, 91);
    const IChrSize sizes[] = {IChrSize(),           IChrSize(1, 0, 0, 0), IChrSize(0, 2, 0, 0), IChrSize(2, 1, 1, 1),
                              IChrSize(0, 0, 0, 4), IChrSize(0, 0, 3, 3), IChrSize(9, 0, 0, 0), IChrSize(3, 3, 0, 0),
                              IChrSize(-2, 0, 0, 0)};
    // Nine sizes, two teams, 44 columns and 10 rows give 7920 searches. The ranges go past each
    // edge of the field, so the clamping is compared along with the stepping.
    for (const IChrSize& s : sizes) {
        for (int team = 1; team <= 2; ++team) {
            for (int x = -3; x <= 40; ++x) {
                for (int y = -2; y <= 7; ++y) {
                    IXYH expected;
                    IXYH got;
                    const unsigned want = referenceNoBuildingPos(grid, expected, IXYH(x, y, 1), team, s);
                    EXPECT_EQ(grid.getNoBuildingMyPos_ReturnBuildingChrID(got, IXYH(x, y, 1), team, s), want)
                        << x << "," << y << " team " << team << " size " << s.front << s.back << s.yLow << s.yHigh;
                    EXPECT_EQ(got, expected)
                        << x << "," << y << " team " << team << " size " << s.front << s.back << s.yLow << s.yHigh;
                }
            }
        }
    }
}

TEST_F(FieldCollisionTest, TheBuildingFreeSearchFromFarOffTheFieldEnds) {
    IXYH out;
    // One step per cell from INT32_MAX would take about two billion steps, so the search must skip
    // the stretch beyond the field. The clamp then gives x + 1 <= 9, so 8 for this body and 9 for
    // a single cell.
    EXPECT_EQ(grid.getNoBuildingMyPos_ReturnBuildingChrID(out, IXYH(INT32_MAX, 2, 0), 1, IChrSize(1, 1, 0, 0)), 0u);
    EXPECT_EQ(out, IXYH(8, 2, 0));
    grid.getNoBuildingMyPos(out, IXYH(INT32_MAX, 2, 0), 2, IChrSize(1, 1, 0, 0));
    EXPECT_EQ(out, IXYH(8, 2, 0));
    grid.getNoBuildingMyPos(out, IXYH(INT32_MAX, 2, 0), 1, IChrSize());
    EXPECT_EQ(out, IXYH(9, 2, 0));
}

TEST_F(FieldCollisionTest, CopiesCarryTheirBodiesAndARebuiltGridForgetsThem) {
    grid.write(kLandA, 5, IXYH(2, 2, 0), IChrSize(1, 0, 0, 0));
    FieldCollision copy(grid);
    EXPECT_EQ(copy.getBodyLookup(), &bodies);
    // The copy owns its cells and its record of bodies. Erasing there must leave the original's
    // two cells counted.
    copy.erase(5);
    EXPECT_EQ(copy.getMyTeamChrID(IXYH(2, 2, 0), kLandA), 0u);
    EXPECT_EQ(grid.getMyTeamChrID(IXYH(2, 2, 0), kLandA), 5u);
    EXPECT_EQ(totalCount(), 2);

    FieldCollision assigned;
    assigned = grid;
    EXPECT_TRUE(assigned.isWritten(5));

    // A rebuild starts with empty cells, so the old record of body 5 has to go with them. If it
    // stayed, the erase below would push counts in the new cells under 0.
    grid.init(smallField());
    EXPECT_FALSE(grid.isWritten(5));
    grid.erase(5);
    EXPECT_EQ(totalCount(), 0);
    // After the release there are no cells, and a write at a position that was valid before
    // returns 0, as on a grid that was never set up.
    grid.release();
    EXPECT_FALSE(assigned.isWritten(6));
    EXPECT_EQ(grid.write(kLandA, 5, IXYH(2, 2, 0), IChrSize()), 0);
}
