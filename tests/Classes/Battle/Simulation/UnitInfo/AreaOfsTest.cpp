// Area strings turned into sorted cell offsets with step directions, the
// unit's whole area tables, and ellipse areas.

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "UnitInfoFixture.h"

namespace battletest {
namespace {

using DataBase::AttackOfs;
using DataBase::AttackOfsArray;
using DataBase::SearchOfs;
using DataBase::UnitInfo;

// {x, y, level or dir}
using Cells = std::vector<std::tuple<int, int, int>>;

Cells cellsOf(const AttackOfsArray& a) {
    Cells out;
    for (const AttackOfs& o : a) out.emplace_back(o.x, o.y, o.level);
    return out;
}
Cells cellsOf(const DataBase::SearchOfsArray& a) {
    Cells out;
    for (const SearchOfs& o : a) out.emplace_back(o.x, o.y, o.dir);
    return out;
}

template <class Array>
bool nearFirst(const Array& a) {
    for (size_t i = 1; i < a.size(); ++i) {
        const int l0 = a[i - 1].getCellLength(), l1 = a[i].getCellLength();
        if (l0 > l1 || (l0 == l1 && std::abs(a[i - 1].x) > std::abs(a[i].x))) return false;
    }
    return true;
}

TEST(AreaOfsTable, BodyCentreReachAndSearchDirection) {
    UnitInfo info;
    info.setOfsArrayWithStr(0, "..*.|.+c.|....", 1, 0);
    // Centre (1, 0); the attack offset lies in the body box and is skipped, so
    // the shot offset is the nearest and the unit steps along +x.
    EXPECT_EQ(cellsOf(info.atkOfs), (Cells{{1, 0, 0}}));
    EXPECT_EQ(cellsOf(info.shotOfs), (Cells{{0, 1, 0}}));
    EXPECT_EQ(info.shotReach, 0);
    EXPECT_EQ(cellsOf(info.searchOfs), (Cells{{1, 1, 3}}));

    UnitInfo flying;  // move type 3 does not step along x: direction 0, not stored
    flying.setOfsArrayWithStr(0, "..*.|.+c.|....", 3, 0);
    EXPECT_TRUE(flying.searchOfs.empty());

    UnitInfo reach;  // a 'c' on an attack offset of an earlier table is already in reach
    reach.setOfsArrayWithStr(0, "*A", 1, 0);
    reach.setOfsArrayWithStr(0, "*c|..c", 1, 0);
    EXPECT_EQ(cellsOf(reach.searchOfs), (Cells{{2, 1, 2}}));
}

TEST(AreaOfsTable, StepDirectionsAroundOneAttackCell) {
    // Body at the centre, one attack cell in front at (1, 0): each 'c' steps by
    // the signs of (cell - (1, 0)).
    const std::string table = ".c.c.c|......|.c*A.c|......|.c.c.c";
    UnitInfo walker;
    walker.setOfsArrayWithStr(0, table, 1, 0);
    UnitInfo flyer;
    flyer.setOfsArrayWithStr(0, table, 3, 0);
    struct Case {
        int x, y, dir, flyingDir;
    };
    const Case cases[] = {{1, 2, 1, 1},  {3, 2, 2, 1},   {3, 0, 3, 0},  {3, -2, 4, 5},
                          {1, -2, 5, 5}, {-1, -2, 6, 5}, {-1, 0, 7, 0}, {-1, 2, 8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const IXYH cell(c.x, c.y, 0), none(0, 0, 0);
        EXPECT_EQ(walker.getDirIndexToClose(cell, 0.f, 0.f, 1, none, none), c.dir);
        EXPECT_EQ(flyer.getDirIndexToClose(cell, 0.f, 0.f, 3, none, none), c.flyingDir);
        const bool stored = std::count(walker.searchOfs.begin(), walker.searchOfs.end(), cell) == 1;
        EXPECT_TRUE(stored);
        EXPECT_EQ(std::count(flyer.searchOfs.begin(), flyer.searchOfs.end(), cell), c.flyingDir ? 1 : 0);
    }
    EXPECT_EQ(walker.searchOfs.size(), 8u);
    EXPECT_TRUE(nearFirst(walker.searchOfs));
}

TEST(AreaOfsTable, NearestCandidateWinsAndTheFirstKeepsExactTies) {
    UnitInfo info;
    info.setOfsArrayWithStr(0, ".A|*.|.A", 1, 0);  // attack cells (1, -1) and (1, 1)
    const IXYH none(0, 0, 0);
    // (3, 0) is two cells from both, with equal tie measures: the first in the array wins.
    ASSERT_EQ(cellsOf(info.atkOfs).size(), 3u);
    const AttackOfs& first =
        *std::find_if(info.atkOfs.begin(), info.atkOfs.end(), [](const AttackOfs& o) { return o.x == 1; });
    EXPECT_EQ(info.getDirIndexToClose(IXYH(3, 0, 0), 0.f, 0.f, 1, none, none), first.y < 0 ? 2 : 4);
    // A body centre at y 0.5 prefers the cell at y 1.
    EXPECT_EQ(info.getDirIndexToClose(IXYH(3, 0, 0), 0.f, 0.5f, 1, none, none), 4);
    // Nearer by Chebyshev distance beats the tie measure.
    EXPECT_EQ(info.getDirIndexToClose(IXYH(2, 2, 0), 0.f, -5.f, 1, none, none), 2);
    // No candidate at all.
    EXPECT_EQ(UnitInfo().getDirIndexToClose(IXYH(3, 0, 0), 0.f, 0.f, 1, none, none), 0);

    float dist = 0.f;
    EXPECT_EQ(AttackOfs(1, -1, 0).getSquareDistForSearchDir(dist, IXYH(3, 0, 0), 0.f, 0.f), 2);
    EXPECT_FLOAT_EQ(dist, 1.f + 0.99f * 0.99f + 5.f / 10000.f);
}

TEST(AreaOfsTable, AttackCellsOnlyAtTheLevelsTheUnitHits) {
    struct Case {
        int level, atkLevelType;
        bool taken;
    };
    const Case cases[] = {{0, 0, true},   {1, 0, false}, {1, 1, true},  {1, 2, false}, {1, 3, true},
                          {-1, 1, false}, {-1, 2, true}, {-1, 3, true}, {2, 3, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.atkLevelType);
        UnitInfo info;
        info.setOfsArrayWithStr(c.level, "*A+S", 1, c.atkLevelType);
        EXPECT_EQ(info.atkOfs.size(), c.taken ? 2u : 0u);
        ASSERT_EQ(info.shotOfs.size(), 2u);  // shot cells always count
        EXPECT_EQ(info.shotOfs[0].level, c.level);
        EXPECT_EQ(info.shotReach, 2);
    }
}

TEST(AreaOfsTable, TablesWithoutABodyOrTextAddNothing) {
    for (const char* table : {"", "AAc|e..", "|||", "....SS"}) {
        UnitInfo info;
        info.setOfsArrayWithStr(0, table, 1, 3);
        info.setOfsArrayWithStrForAbility(0, table, 1, 3);
        EXPECT_TRUE(info.atkOfs.empty() && info.shotOfs.empty() && info.searchOfs.empty()) << table;
        EXPECT_TRUE(info.abilityAtkOfs.empty() && info.abilitySearchOfs.empty()) << table;
        EXPECT_EQ(info.shotReach, 0);
    }
}

TEST(AreaOfsTable, FarCellsAndSortOrder) {
    UnitInfo info;
    // Rows of unequal length; 'e' marks a far search cell stepping along -x.
    // Centre (0, 1): the body is '*' and '+' of the middle row.
    info.setOfsArrayWithStr(0, "e..AA|*+A.e..S|...A", 1, 0);
    EXPECT_EQ(info.searchOfs.eCellReach, 4);
    EXPECT_EQ(info.shotReach, 7);
    EXPECT_EQ(cellsOf(info.searchOfs), (Cells{{0, -1, 7}, {4, 0, 7}}));
    EXPECT_EQ(cellsOf(info.shotOfs), (Cells{{1, 0, 0}, {7, 0, 0}}));
    // By |x| + |y|, then |x|; the equal keys (3, -1) and (3, 1) keep their order of reading.
    EXPECT_EQ(cellsOf(info.atkOfs), (Cells{{0, 0, 0}, {2, 0, 0}, {3, -1, 0}, {3, 1, 0}, {4, -1, 0}}));
    // The ability tables are separate but share the one shot reach.
    info.setOfsArrayWithStrForAbility(0, "e.*+.......S", 1, 0);
    EXPECT_EQ(info.shotReach, 9);
    EXPECT_EQ(info.shotOfs.size(), 2u);
    EXPECT_EQ(cellsOf(info.abilityShotOfs), (Cells{{1, 0, 0}, {9, 0, 0}}));
    EXPECT_EQ(cellsOf(info.abilitySearchOfs), (Cells{{-2, 0, 7}}));
    EXPECT_EQ(info.abilitySearchOfs.eCellReach, 0);  // only larger x raise it
    EXPECT_EQ(info.searchOfs.eCellReach, 4);
}

class UnitAreaTables : public UnitInfoFixture {};

TEST_F(UnitAreaTables, RebuildingGivesTheSameTables) {
    setUnits({unit(1, "\"mvTypeLand\":2,\"atkLevelType\":1,\"searchRect\":[" + area(0, "*A.c") + "," +
                          area(1, "*.A|c.") + "," + area(2, "*A") + "," + area(4, "+.S") + "," + area(100, "*..c|+") +
                          "," + area(104, "*....S") + "]"),
              unit(2, "\"mvTypeSky\":3,\"searchRect\":[" + area(0, "*A.c|...c") + "," + area(4, "*....S") + "]")});
    UnitInfo info;
    ASSERT_TRUE(info.setMasterData(1, 1, 1, master()));
    info.initSearchAreaTable();
    const Cells atk = cellsOf(info.atkOfs), shot = cellsOf(info.shotOfs), search = cellsOf(info.searchOfs);
    const Cells aAtk = cellsOf(info.abilityAtkOfs), aShot = cellsOf(info.abilityShotOfs);
    const Cells aSearch = cellsOf(info.abilitySearchOfs);
    // Level 0 and 1 attack cells (type 1 hits upward), not level -1; the low area 4 for move type 2.
    EXPECT_EQ(atk, (Cells{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {2, 0, 1}}));
    EXPECT_EQ(shot, (Cells{{0, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(search, (Cells{{0, 1, 8}, {3, 0, 3}}));
    EXPECT_EQ(info.shotReach, 5);  // from the ability's area 4
    EXPECT_EQ(aShot, (Cells{{0, 1, 0}, {5, 0, 0}}));
    EXPECT_EQ(aSearch, (Cells{{3, 0, 4}}));  // toward the shot cell below the body
    for (int i = 0; i < 3; ++i) {
        info.clearEquipBugu();
        EXPECT_EQ(cellsOf(info.atkOfs), atk);
        EXPECT_EQ(cellsOf(info.shotOfs), shot);
        EXPECT_EQ(cellsOf(info.searchOfs), search);
        EXPECT_EQ(cellsOf(info.abilityAtkOfs), aAtk);
        EXPECT_EQ(cellsOf(info.abilityShotOfs), aShot);
        EXPECT_EQ(cellsOf(info.abilitySearchOfs), aSearch);
        EXPECT_EQ(info.shotReach, 5);
    }

    // A flyer (land 0, sky 3) never steps along x; area 4 is not used.
    UnitInfo flyer;
    ASSERT_TRUE(flyer.setMasterData(2, 1, 1, master()));
    flyer.initSearchAreaTable();
    EXPECT_EQ(cellsOf(flyer.searchOfs), (Cells{{3, 1, 1}}));
    EXPECT_TRUE(flyer.shotOfs.empty());

    UnitInfo unbound;  // without a master record nothing happens
    unbound.shotReach = 9;
    unbound.initSearchAreaTable();
    EXPECT_EQ(unbound.shotReach, 9);
}

TEST_F(UnitAreaTables, DebugPicturesOfTheAreas) {
    setUnits({unit(1, "\"mcode\":\"ARC\"")});
    UnitInfo info;
    ASSERT_TRUE(info.setMasterData(1, 1, 1, master()));
    info.setOfsArrayWithStr(0, "*A+|.ce", 1, 0);
    testing::internal::CaptureStdout();
    info.debugCheckAreaTable_logArray();
    info.debugCheckAreaTable_logTable();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "SearchOfsArray (ARC)\n Ofs(0 1) Dir=8\n Ofs(1 1) Dir=7\n"
              "debugCheckAreaTable(ARC) min(-1 0) max(1 1)\n' 87'\n'AAS'\n");
    info.setOfsArrayWithStr(0, "e*", 1, 0);  // marks that meet show '*'
    testing::internal::CaptureStdout();
    info.debugCheckAreaTable_logTable();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "debugCheckAreaTable(ARC) min(-1 0) max(1 1)\n' 87'\n'**S'\n");
}

TEST(AreaOfsEllipse, CellsInRowOrder) {
    AttackOfsArray a;
    a.initEllipse(1.0f, 1.0f);
    EXPECT_EQ(cellsOf(a), (Cells{{0, -1, 0}, {-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    a.initEllipse(2.0f, 1.0f);  // replaces the earlier cells
    EXPECT_EQ(cellsOf(a), (Cells{{0, -1, 0}, {-2, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}}));
    a.initEllipse(0.5f, 0.5f);
    EXPECT_EQ(cellsOf(a), (Cells{{0, 0, 0}}));
}

TEST(AreaOfsEllipse, ZeroRadiusGivesTheCentreRowOrColumn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float rx, ry;
        Cells cells;
    };
    const Case cases[] = {
        {0.f, 2.f, {{0, -2, 0}, {0, -1, 0}, {0, 0, 0}, {0, 1, 0}, {0, 2, 0}}},
        {1.5f, 0.f, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}},
        {0.f, 0.f, {{0, 0, 0}}},
        {-3.f, 0.f, {{0, 0, 0}}},
        {nan, 1.f, {{0, -1, 0}, {0, 0, 0}, {0, 1, 0}}},
        {1e-30f, 1e-20f, {{0, 0, 0}}},  // 1 / r^2 would overflow
    };
    for (const Case& c : cases) {
        AttackOfsArray a;
        a.initEllipse(c.rx, c.ry);
        EXPECT_EQ(cellsOf(a), c.cells) << c.rx << " " << c.ry;
    }
}

TEST(AreaOfsEllipse, HugeRadiiAreBounded) {
    AttackOfsArray a;
    a.initEllipse(std::numeric_limits<float>::infinity(), 0.f);
    const int r = static_cast<int>(AttackOfsArray::kMaxEllipseRadius);
    EXPECT_EQ(a.size(), static_cast<size_t>(2 * r + 1));
    EXPECT_EQ(cellsOf(a).front(), std::make_tuple(-r, 0, 0));
    EXPECT_EQ(cellsOf(a).back(), std::make_tuple(r, 0, 0));
}

}  // namespace
}  // namespace battletest
