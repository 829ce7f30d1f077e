// Location objects of the field's theme: barriers across the whole depth,
// ice, floors, light groups, the castle field's back objects and plain
// objects with their placement records.

#include <gtest/gtest.h>

#include "FieldFixture.h"

namespace fieldtest {
namespace {

// Checks what the location builders of BattleData create from the slots of a field record or from
// the field's width. A test stores record 7 with a field type and slots, lets makeWorld attach a
// world to it, runs a builder, and compares the buildings in ascending ID, which shows the order
// in which they were made. Ice, plants, lights and ruin blocks become buildings, sandworm slots
// become damage floors, and area kinds only add entries to world->locAreas. Tests that need no
// record use a bare world of a chosen width instead.
class LocObjSetupTest : public FieldFixture {
protected:
    // A world on field 7 of that type whose slots are `locs` (JSON strings).
    void useField(const std::string& locs, int type = 0, int width = kWidth, int depth = kDepth) {
        setFields("{\"id\":7,\"width\":" + std::to_string(width) + ",\"type\":" + std::to_string(type) +
                  ",\"loc\":[" + locs + "]}");
        world = makeWorld(field(width, depth, 7));
    }

    // The comparison covers the kind, the variant and the cell. Expected lists give the kind as
    // its plain number, such as 2 for a cactus or 17 for a castle light.
    struct Placed {
        int type;
        int variant;
        IXYH cell;
    };

    // The order comes from buildings(), ascending by ID, so comparing whole lists also checks the
    // order of building.
    std::vector<Placed> placed() const {
        std::vector<Placed> out;
        for (const BtlServer::BuildingParam* b : buildings())
            out.push_back({b->getBuildingType(), b->variant, b->getMyIPos()});
        return out;
    }

    static void expectPlaced(const std::vector<Placed>& got, const std::vector<Placed>& want) {
        // A failed ASSERT leaves only this helper, not the test that called it, so a caller goes
        // on after a size mismatch.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, want[i].type) << i;
            EXPECT_EQ(got[i].variant, want[i].variant) << i;
            EXPECT_EQ(got[i].cell, want[i].cell) << i;
        }
    }
};

TEST_F(LocObjSetupTest, BarrierSideAndHalfDecideBodyAnchorAndVariant) {
    // W = 16 (half 8), D = 6 (half 3): the middle column and row count as left and upper.
    struct Case {
        int x;
        int y;
        Battle::IChrSize body;
        int anchorRow;
        int variant;
        int firstColumn;
        int lastColumn;
    };
    // Column 8 still counts as left and 9 as right; row 3 counts as upper and 4 as lower. The 3
    // moves from the first to the second body value between the sides, yet both bodies reach three
    // columns toward higher x: 8 to 11 and 9 to 12. A lower barrier is anchored at row 6, one past
    // the last row, with its depth in the third value and variant -1.
    const Case cases[] = {
        {8, 3, Battle::IChrSize(3, 0, 0, kDepth), 0, 1, 8, 11},
        {9, 3, Battle::IChrSize(0, 3, 0, kDepth), 0, 1, 9, 12},
        {8, 4, Battle::IChrSize(3, 0, kDepth, 0), kDepth, -1, 8, 11},
        {9, 4, Battle::IChrSize(0, 3, kDepth, 0), kDepth, -1, 9, 12},
    };
    for (const Case& c : cases) {
        const std::string loc = "\"QUICKSAND," + std::to_string(c.x) + "," + std::to_string(c.y) + ",1\"";
        useField(loc);
        world->buildLocObj(DataBase::BUILDING_TYPE_QUICKSAND);
        const auto all = buildings();
        ASSERT_EQ(all.size(), 1u) << loc;
        const BtlServer::BuildingParam* barrier = all[0];
        EXPECT_EQ(barrier->getBuildingType(), DataBase::BUILDING_TYPE_QUICKSAND);
        EXPECT_EQ(barrier->getChrSize(), c.body) << loc;
        EXPECT_EQ(barrier->getMyIPos(), IXYH(c.x, c.anchorRow, 0)) << loc;
        EXPECT_EQ(barrier->variant, c.variant) << loc;
        // Every row of its columns, on the floor level: nothing is blocked.
        const auto& grid = world->getCollision();
        for (int y = 0; y < kDepth; ++y) {
            EXPECT_EQ(grid.getFloorChrID(IXYH(c.firstColumn, y, 0)), barrier->getChrID()) << loc << " row " << y;
            EXPECT_EQ(grid.getFloorChrID(IXYH(c.lastColumn, y, 0)), barrier->getChrID()) << loc << " row " << y;
            // The next column must be empty, which fixes the width at exactly four columns.
            EXPECT_EQ(grid.getFloorChrID(IXYH(c.lastColumn + 1, y, 0)), 0u) << loc;
            EXPECT_EQ(grid.getBuildingChrID(IXYH(c.firstColumn, y, 0)), 0u) << loc;
        }
    }
}

TEST_F(LocObjSetupTest, IceBodyGrowsWithItsSlotParameters) {
    // The numbers after the cell are the count 1 and the parameters 2, 1 and 9. They give a body
    // of (6, 0, 0, 2), and the 9 can be read back as param3.
    useField("\"ICEBLOCK,5,2,1,2,1,9\"");
    world->buildLocObj(DataBase::BUILDING_TYPE_ICEBLOCK);
    const auto all = buildings();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->getBuildingType(), DataBase::BUILDING_TYPE_ICEBLOCK);
    EXPECT_EQ(all[0]->getChrSize(), Battle::IChrSize(6, 0, 0, 2));
    EXPECT_EQ(all[0]->getMyIPos(), IXYH(5, 2, 0));
    EXPECT_EQ(all[0]->locObjInfo.param3, 9);
}

TEST_F(LocObjSetupTest, PlainObjectsGetTheirPlacementRecordInSlotOrder) {
    // A slot's count gives that many objects: one from the first slot and two from the last. The
    // STREE slot is skipped, and parameters that a slot leaves out read as 0.
    useField("\"CACTUS,3,2,1,4,5,6\",\"STREE,9,1\",\"CACTUS,11-11,4-4,2\"");
    world->buildLocObj(DataBase::BUILDING_TYPE_CACTUS);
    const auto all = buildings();
    ASSERT_EQ(all.size(), 3u);
    expectPlaced(placed(), {{2, 0, IXYH(3, 2, 0)}, {2, 0, IXYH(11, 4, 0)}, {2, 0, IXYH(11, 4, 0)}});
    EXPECT_EQ(all[0]->locObjInfo.param1, 4);
    EXPECT_EQ(all[0]->locObjInfo.param2, 5);
    EXPECT_EQ(all[0]->locObjInfo.param3, 6);
    EXPECT_EQ(all[1]->locObjInfo.rangeX, IRange(11, 11));
    EXPECT_EQ(all[1]->locObjInfo.rangeY, IRange(4, 4));
    EXPECT_EQ(all[1]->locObjInfo.param1, 0);
}

TEST_F(LocObjSetupTest, SandwormCellsGetLocationFloorsOfNoUser) {
    useField("\"SANDWORM,4,1,1\",\"SANDWORM,12,3,1\"");
    world->buildLocObj(DataBase::BUILDING_TYPE_SANDWORM);
    std::vector<BtlServer::DamageFloorParam*> floors;
    // Sandworm slots make damage floors and no buildings, so they have to be looked up by floor
    // type. They belong to no user, team or maker.
    ASSERT_EQ(world->getDamageFloorOnBattleField(DataBase::DAMAGE_FLOOR_TYPE_LOCATION, floors), 2);
    EXPECT_TRUE(buildings().empty());
    EXPECT_EQ(floors[0]->getMyIPos(), IXYH(4, 1, 0));
    EXPECT_EQ(floors[1]->getMyIPos(), IXYH(12, 3, 0));
    for (const auto* f : floors) {
        EXPECT_EQ(f->getUserID(), BtlServer::Object::kNoUserID);
        EXPECT_EQ(f->getTeamIndexOfObj(), 0);
        EXPECT_EQ(f->getMakerChrID(), 0u);
    }
    EXPECT_EQ(world->getCollision().getFloorChrID(IXYH(12, 3, 0)), 0u) << "a floor writes no cells";
}

TEST_F(LocObjSetupTest, LightGroupStepsTowardTheMiddle) {
    // W = 16: a cell left of column 8 steps right, column 8 and beyond step left.
    struct Case {
        int x;
        int step;
    };
    // The first two cases lie on either side of the middle: from column 7 the lights go to 9, 11
    // and 13, from column 8 to 6, 4 and 2.
    for (const Case& c : {Case{7, 2}, Case{8, -2}, Case{1, 2}, Case{14, -2}}) {
        world = makeWorld(smallField());
        world->buildDraculaCastleLihght(DataBase::BUILDING_TYPE_DRCSLLIGHT, IXYH(c.x, 1, 0));
        // Each column gets a pair, row 1 first and then row -2. Variants 1 and 2 mark the starting
        // column, and variant 3 all three steps after it.
        std::vector<Placed> want = {{17, 1, IXYH(c.x, 1, 0)}, {17, 2, IXYH(c.x, -2, 0)}};
        for (int i = 1; i <= 3; ++i) {
            want.push_back({17, 3, IXYH(c.x + i * c.step, 1, 0)});
            want.push_back({17, 3, IXYH(c.x + i * c.step, -2, 0)});
        }
        expectPlaced(placed(), want);
    }
}

TEST_F(LocObjSetupTest, BackObjectSetByWidthWithPolesFromTwoDrawsEach) {
    struct Case {
        int width;
        int stickLeft;
        int stickRight;
        int polePairs;
    };
    // Half 33 and narrow; half 34 and wide; half 40, wide, with two pole pairs.
    const Case cases[] = {{67, 28, 37, 1}, {68, 30, 37, 1}, {80, 36, 43, 2}};
    for (const Case& c : cases) {
        world = makeWorld(field(c.width, 22));
        // The same seed is set before the build and again before the replay below. The poles match
        // only if they use the first draws, left before right, so an extra draw ahead of them in
        // the builder would shift every expected cell.
        Util::InitRand(41u);
        world->buildDraculaBackObjectSet();
        Util::InitRand(41u);
        std::vector<IXYH> poles;
        int l = c.width / 2 - 16;
        int r = c.width / 2 + 15;
        // Width 80 starts at l = 24, goes on with 11 and stops at -2, which makes two pairs. Width
        // 67 starts at 17 and stops at 4 after one.
        while (l > 9) {
            // The two draws stand in separate statements to fix their order; within one expression
            // the compiler could evaluate either first.
            const int left = l + Util::Rand(7);
            const int right = r - Util::Rand(7);
            poles.push_back(IXYH(left, 22, 0));
            poles.push_back(IXYH(right, 22, 0));
            l -= 13;
            r += 13;
        }
        ASSERT_EQ(poles.size(), static_cast<size_t>(2 * c.polePairs)) << c.width;

        const auto got = placed();
        // Two light groups of 8 come first, then two candle sticks, then the poles. The fixed
        // indexes below rely on this: 0 and 8 start the groups, 16 and 17 are the sticks, and
        // poles begin at 18.
        ASSERT_EQ(got.size(), 16u + 2u + poles.size()) << c.width;
        EXPECT_EQ(got[0].cell, IXYH(1, 22, 0));
        EXPECT_EQ(got[8].cell, IXYH(c.width - 2, 22, 0));
        EXPECT_EQ(got[9].cell, IXYH(c.width - 2, -2, 0));
        EXPECT_EQ(got[10].cell, IXYH(c.width - 4, 22, 0)) << "the right group steps left";
        EXPECT_EQ(got[16].type, DataBase::BUILDING_TYPE_DRCANSTICK);
        // The sticks stand 5 left and 4 right of the half on the narrow field (33 gives 28 and
        // 37), but 4 left and 3 right on the wide ones (40 gives 36 and 43).
        EXPECT_EQ(got[16].cell, IXYH(c.stickLeft, 29, 0)) << c.width;
        EXPECT_EQ(got[17].cell, IXYH(c.stickRight, 29, 0)) << c.width;
        for (size_t i = 0; i < poles.size(); ++i) {
            EXPECT_EQ(got[18 + i].type, DataBase::BUILDING_TYPE_DRPOLE);
            EXPECT_EQ(got[18 + i].cell, poles[i]) << c.width << " pole " << i;
        }
    }
}

TEST_F(LocObjSetupTest, PalmsAimAtTheNearestBaseOnEachSideAndLeaveTheGrid) {
    struct Case {
        std::vector<int> baseColumns;
        int palmColumn;
        int toward1;  // index into baseColumns of the base at or beyond the palm, -1 none
        int toward2;  // of the base at or behind it
    };
    const Case cases[] = {
        {{3, 10}, 6, 1, 0},
        {{3, 10}, 12, -1, 1},   // no base to its right
        {{3, 10}, 2, 0, -1},
        {{3, 10}, 10, 1, 1},    // a base at its own column is both
        {{8, 8, 4}, 6, 0, 2},   // equal gaps keep the base found first
        {{}, 6, -1, -1},
    };
    for (const Case& c : cases) {
        world = makeWorld(smallField());
        std::vector<BtlServer::BuildingParam*> bases;
        // Bases are created in the order of baseColumns, so an index in the case table also finds
        // the base here. Their 3 x 3 bodies on row 4 cover rows 3 to 5 and stay clear of the
        // palm's row 1, which is probed at the end.
        for (int x : c.baseColumns) bases.push_back(placeBuilding(DataBase::BUILDING_TYPE_BASE, 0, IXYH(x, 4, 0)));
        BtlServer::BuildingParam* palm = placeBuilding(DataBase::BUILDING_TYPE_BEACHPALM, 0, IXYH(c.palmColumn, 1, 0),
                                                       Battle::IChrSize(1, 1, 1, 1));
        // The palm must be in the grid first; otherwise the empty cells checked after
        // setBeachPalmTarget would prove nothing.
        ASSERT_EQ(world->getCollision().getBuildingChrID(IXYH(c.palmColumn, 1, 0)), palm->getChrID());
        world->setBeachPalmTarget();
        // A side without a base is stored as ID 0. For bases at 3 and 10 with the palm at 6,
        // targetA is the one at 10 and targetB the one at 3.
        const int want1 = c.toward1 < 0 ? 0 : static_cast<int>(bases[c.toward1]->getChrID());
        const int want2 = c.toward2 < 0 ? 0 : static_cast<int>(bases[c.toward2]->getChrID());
        EXPECT_EQ(palm->uni.beachPalm.targetA, want1) << "palm at " << c.palmColumn;
        EXPECT_EQ(palm->uni.beachPalm.targetB, want2) << "palm at " << c.palmColumn;
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_EQ(world->getCollision().getBuildingChrID(IXYH(c.palmColumn + dx, 1, 0)), 0u) << c.palmColumn;
    }
}

TEST_F(LocObjSetupTest, BeachFieldBuildsPalmsAndAimsThem) {
    useField("\"BEACHPALM,8,2,1\"", 8);
    // The bases come before the location objects because palms are aimed during that build, and a
    // palm that finds no base gets 0. The right-hand base is listed first, so bases[0] is the one
    // beyond the palm at column 8.
    world->buildBase({IXYH(12, 3, 0), IXYH(3, 3, 0)});
    world->buildLocObjOfFieldType();
    BtlServer::BuildingParam* palm = nullptr;
    for (auto* b : buildings()) {
        if (b->getBuildingType() == DataBase::BUILDING_TYPE_BEACHPALM) palm = b;
    }
    ASSERT_NE(palm, nullptr);
    std::vector<BtlServer::BuildingParam*> bases;
    ASSERT_EQ(world->enumerateBase(bases), 2);
    EXPECT_EQ(palm->uni.beachPalm.targetA, static_cast<int>(bases[0]->getChrID()));
    EXPECT_EQ(palm->uni.beachPalm.targetB, static_cast<int>(bases[1]->getChrID()));
    EXPECT_EQ(world->getCollision().getBuildingChrID(IXYH(8, 2, 0)), 0u);
}

TEST_F(LocObjSetupTest, RuinBlocksAtEveryRuinCell) {
    // Counts of 2 and 1 give three blocks. The last one standing at (10, 4) shows that the slots
    // are taken in order.
    useField("\"RNBLK,3,2,2\",\"RNBLK,10,4,1\"");
    world->buildRuinBlk();
    const auto all = buildings();
    ASSERT_EQ(all.size(), 3u);
    for (const auto* b : all) EXPECT_EQ(b->getBuildingType(), DataBase::BUILDING_TYPE_RNBLK);
    EXPECT_EQ(all[2]->getMyIPos(), IXYH(10, 4, 0));
}

TEST_F(LocObjSetupTest, FieldTypeChoosesTheKindsAndTheirOrder) {
    // Every case shares these slots, so differences come from the field type alone. The sandworm
    // and barrier slots stand before the cactus on purpose: type 2 still builds the cactus first,
    // so its order does not follow the slots.
    const std::string locs =
        "\"SANDWORM,12,1,1\",\"QUICKSAND,2,1,1\",\"CACTUS,5,2,1\",\"BTREE,6,3,1\",\"RNCLOCK,7,3,1\"";
    struct Case {
        int fieldType;
        std::vector<int> buildingTypes;
        int floors;
    };
    const Case cases[] = {
        {2, {2, 3}, 1},  // cactus, then barrier, then the sandworm floor
        {3, {5}, 0},
        {4, {9}, 0},
        {0, {}, 0},
        {5, {}, 0},
    };
    for (const Case& c : cases) {
        useField(locs, c.fieldType);
        world->buildLocObjOfFieldType();
        std::vector<int> types;
        for (const auto* b : buildings()) types.push_back(b->getBuildingType());
        EXPECT_EQ(types, c.buildingTypes) << c.fieldType;
        std::vector<BtlServer::DamageFloorParam*> floors;
        EXPECT_EQ(world->getDamageFloorOnBattleField(DataBase::DAMAGE_FLOOR_TYPE_LOCATION, floors), c.floors);
        if (c.floors > 0) {
            // IDs rise with creation, so a floor ID above that of the last building shows the
            // floor was made after all of them.
            EXPECT_GT(floors[0]->getChrID(), buildings().back()->getChrID()) << "the floor comes last";
        }
    }
}

// buildLocObj accepts area kinds too, but only records an area for each. Nothing stands on the
// field until updateAllLocArea runs. Both ruin kinds share one area type.
TEST_F(LocObjSetupTest, AreaTypesMakeAreasInsteadOfObjects) {
    useField("\"RNBLK_A,3-5,1-2,0\",\"RNBLK_B,6,3,2\",\"DRCANAREA,9,4,1\"");
    world->buildLocObj(DataBase::BUILDING_TYPE_RNBLK_A);
    world->buildLocObj(DataBase::BUILDING_TYPE_RNBLK_B);
    world->buildLocObj(DataBase::BUILDING_TYPE_DRCANAREA);
    EXPECT_TRUE(buildings().empty());
    ASSERT_EQ(world->locAreas.size(), 3u);
    EXPECT_EQ(world->locAreas[0].type, BattleData::LOC_AREA_TYPE_RUIN_BLOCK);
    EXPECT_EQ(world->locAreas[1].type, BattleData::LOC_AREA_TYPE_RUIN_BLOCK);
    EXPECT_EQ(world->locAreas[2].type, BattleData::LOC_AREA_TYPE_CANDLE);
}

}  // namespace
}  // namespace fieldtest
