// Castles with their cannons, and bases with their hit points.

#include <gtest/gtest.h>

#include "FieldFixture.h"

namespace fieldtest {
namespace {

using CastleSetupTest = FieldFixture;

// Covers what buildCastle and buildBase leave behind in a BattleData world. Each test prepares
// master, room or field values, runs one builder on the fixture's world or a replacement, then
// reads the result back through object IDs, the collision grid and the per-team lists. A helper
// bundles an owner, a castle ID and two wall IDs into the record that buildCastle takes once per
// side. Master values and room hit points have to be in place before the builder runs, because
// they decide the damage scale and the hit points.
BattleData::CastleWallInfo wall(int user, int castleID, int centre = 1, int side = 1) {
    BattleData::CastleWallInfo info;
    info.userID = user;
    info.castleID = castleID;
    info.centerWallID = centre;
    info.sideWallID = side;
    return info;
}

// Only castle 3 gets a master record, so user B's castle 9 takes the path for a missing record in
// the same run.
TEST_F(CastleSetupTest, CastlesStandOnTheLastRowAtBothEndsWithTheirRecords) {
    ASSERT_TRUE(master()->mMasterCastleArray.initWithJsonText(R"({"ParamArray":[{"lv":3,"baseHp":4000}]})"));
    // Argument order decides the side: the first wall becomes team 1 at column 0, the second team
    // 2 at the far end. The final false lets the master hit points scale damage.
    world->buildCastle(wall(kUserA, 3, 5, 6), wall(kUserB, 9), false);

    ASSERT_EQ(world->getBuildingChrIDs().size(), 2u);
    const BtlServer::BuildingParam* a = world->getBuildingParam(world->getBuildingChrIDs()[0]);
    const BtlServer::BuildingParam* b = world->getBuildingParam(world->getBuildingChrIDs()[1]);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getTeamIndexOfObj(), 1);
    EXPECT_EQ(b->getTeamIndexOfObj(), 2);
    // Both cells are field coordinates, (0, 5) and (15, 5) on the 16 x 6 field; a castle of team 2
    // is not mirrored the way its cannons are.
    EXPECT_EQ(a->getMyIPos(), IXYH(0, kDepth - 1, 0));
    EXPECT_EQ(b->getMyIPos(), IXYH(kWidth - 1, kDepth - 1, 0));
    EXPECT_EQ(a->centreWallID, 5);
    EXPECT_EQ(a->sideWallID, 6);
    // Source hit points 4000 scale damage by 1000 / 4000; a missing castle record counts 1000.
    EXPECT_FLOAT_EQ(a->damageScale, 0.25f);
    EXPECT_FLOAT_EQ(b->damageScale, 1.0f);
    // The wall records are kept by team index, 1 and 2, not by position in a list starting at 0.
    EXPECT_EQ(world->castleWallInfo[1].castleID, 3);
    EXPECT_EQ(world->castleWallInfo[2].castleID, 9);
    EXPECT_EQ(world->getCastleChrID(1), a->getChrID());
    EXPECT_EQ(world->getCastleChrID(2), b->getChrID());
    // Each castle covers its two end columns over every row.
    for (int y = 0; y < kDepth; ++y) {
        // Columns 1 and 14 are the inner ones of each pair, so a castle only one column wide would
        // fail here.
        EXPECT_EQ(world->getCollision().getBuildingChrID(IXYH(1, y, 0)), a->getChrID()) << y;
        EXPECT_EQ(world->getCollision().getBuildingChrID(IXYH(kWidth - 2, y, 0)), b->getChrID()) << y;
    }
}

TEST_F(CastleSetupTest, FixedRatioKeepsDamageUnscaled) {
    ASSERT_TRUE(master()->mMasterCastleArray.initWithJsonText(R"({"ParamArray":[{"lv":3,"baseHp":4000}]})"));
    // Both sides use the castle with the 4000 record, which would give 0.25 without the flag. A
    // scale of 1 therefore comes from the final true and not from a missing record.
    world->buildCastle(wall(kUserA, 3), wall(kUserB, 3), true);
    for (unsigned id : world->getBuildingChrIDs()) EXPECT_FLOAT_EQ(world->getBuildingParam(id)->damageScale, 1.0f);
}

// Castles depend on neither owner, while cannons need one: a user ID of -1 leaves that side with a
// castle but without cannons.
TEST_F(CastleSetupTest, EachOwnedSideGetsFourCannonsOnItsCastle) {
    struct Case {
        int userA;
        int userB;
        size_t cannonsA;
        size_t cannonsB;
    };
    const Case cases[] = {{static_cast<int>(kUserA), static_cast<int>(kUserB), 4, 4},
                          {-1, static_cast<int>(kUserB), 0, 4},
                          {static_cast<int>(kUserA), -1, 4, 0},
                          {-1, -1, 0, 0}};
    for (const Case& c : cases) {
        // Each case needs an empty world, or castles and cannons would add up. The depth is 22
        // because the cannon cells reach row 20, beyond the fixture's usual 6 rows.
        world = makeWorld(field(kWidth, 22));
        world->buildCastle(wall(c.userA, 1), wall(c.userB, 1), false);
        EXPECT_EQ(world->getBuildingChrIDs().size(), 2u) << "both castles stand whatever their owner";
        std::vector<unsigned> cannonsA;
        std::vector<unsigned> cannonsB;
        world->enumerateCannonChrIDWithTeamIndex(cannonsA, 1);
        world->enumerateCannonChrIDWithTeamIndex(cannonsB, 2);
        // The counts are asserted first because the loops below use the same index for the cannon
        // list and for kCannonCells.
        ASSERT_EQ(cannonsA.size(), c.cannonsA) << c.userA;
        ASSERT_EQ(cannonsB.size(), c.cannonsB) << c.userB;
        EXPECT_EQ(world->getOnCastleChrIDs(1), cannonsA);
        EXPECT_EQ(world->getOnCastleChrIDs(2), cannonsB);
        for (size_t i = 0; i < cannonsA.size(); ++i)
            EXPECT_EQ(world->getChrParam(cannonsA[i])->getMyIPos(), BattleData::kCannonCells[i]) << i;
        for (size_t i = 0; i < cannonsB.size(); ++i) {
            const BtlServer::ChrParam* cannon = world->getChrParam(cannonsB[i]);
            // Own coordinates as team A's, mirrored onto the far end of the field.
            EXPECT_EQ(cannon->getMyIPos(), BattleData::kCannonCells[i]) << i;
            // An own column of 0 becomes 16 - 1 - 0 = 15 on the field, which is why the two
            // position getters differ for team 2.
            EXPECT_EQ(cannon->getBattleIPos().x, kWidth - 1) << i;
        }
    }
}

// The order is part of the contract, since the cannon test compares the n-th cannon of a side with
// the n-th cell.
TEST_F(CastleSetupTest, CannonCellsInPlacementOrder) {
    const IXYH expected[] = {IXYH(0, 20, 4), IXYH(0, 13, 5), IXYH(0, 9, 5), IXYH(0, 1, 4)};
    for (int i = 0; i < BattleData::kCannonCellCount; ++i) EXPECT_EQ(BattleData::kCannonCells[i], expected[i]) << i;
}

using BaseSetupTest = FieldFixture;

// A ratio counts 1000 hit points per point, so 50 gives 50000. It replaces the base's own 70000,
// and a room value above 0 then replaces either.
TEST_F(BaseSetupTest, BaseHitPointsFromTheMasterRatioThenTheRoom) {
    struct Case {
        bool ratioPresent;
        int ratio;
        int roomHp;
        int expectedHp;
    };
    const Case cases[] = {
        {false, 0, 0, 70000},  // neither: the base's own
        {true, 50, 0, 50000},  // only the master value
        {true, 50, 90, 90000}, // the room's value comes last
        {false, 0, 90, 90000},
        {true, 0, 0, 70000},   // a ratio of 0 changes nothing
        {true, 50, -3, 50000}, // a room value not above 0 is not used
    };
    for (const Case& c : cases) {
        // A case without a ratio passes an empty set, which keeps "not present" apart from
        // "present but 0".
        if (c.ratioPresent)
            setBattleValues({{"BTL_TORIDE_HP_RATIO", c.ratio}});
        else
            setBattleValues({});
        // The same room object is attached to each new world, so its value is set in every case,
        // even to 0, to clear the previous one.
        room.setBaseHp(c.roomHp);
        world = makeWorld(smallField());
        world->buildBase({IXYH(6, 2, 0)});
        std::vector<BtlServer::BuildingParam*> bases;
        ASSERT_EQ(world->enumerateBase(bases), 1);
        EXPECT_EQ(bases[0]->getHp(), c.expectedHp) << c.ratio << " " << c.roomHp;
        EXPECT_EQ(bases[0]->getMaxHp(), c.expectedHp);
    }
}

TEST_F(BaseSetupTest, TheRatioIsAlsoReadFromTheTuningValues) {
    // The world already exists from SetUp, so this passes only if the ratio is read when buildBase
    // runs: 40 x 1000 = 40000.
    setValues({{"BTL_TORIDE_HP_RATIO", 40}});
    world->buildBase({IXYH(6, 2, 0)});
    std::vector<BtlServer::BuildingParam*> bases;
    ASSERT_EQ(world->enumerateBase(bases), 1);
    EXPECT_EQ(bases[0]->getHp(), 40000);
}

TEST_F(BaseSetupTest, BasesArePlacedInCellOrderAndCounted) {
    EXPECT_FALSE(world->isExistBase());
    EXPECT_EQ(world->getMaxFortCount(), 0);
    // The columns run from high to low, so a builder that sorted its cells would be caught.
    const std::vector<IXYH> cells = {IXYH(9, 3, 0), IXYH(5, 1, 0)};
    world->buildBase(cells);

    std::vector<BtlServer::BuildingParam*> bases;
    ASSERT_EQ(world->enumerateBase(bases), 2);
    EXPECT_EQ(bases[0]->getMyIPos(), cells[0]);
    EXPECT_EQ(bases[1]->getMyIPos(), cells[1]);
    EXPECT_EQ(world->basePositions, cells);
    EXPECT_TRUE(world->isExistBase());
    EXPECT_EQ(world->getMaxFortCount(), 2);
    // A 3 x 3 body around its cell.
    EXPECT_EQ(world->getCollision().getBuildingChrID(IXYH(10, 4, 0)), bases[0]->getChrID());
    // Opposite corners are probed: (9, 3) plus one each way is (10, 4), and (5, 1) minus one each
    // way is (4, 0).
    EXPECT_EQ(world->getCollision().getBuildingChrID(IXYH(4, 0, 0)), bases[1]->getChrID());

    // Removal takes two steps. removeBase only marks the bases, which is why their pointers can
    // still be read below; removeEnableEraseObject then takes them out and returns how many went.
    world->removeBase();
    EXPECT_TRUE(bases[0]->isEnableErase());
    EXPECT_TRUE(bases[1]->isEnableErase());
    EXPECT_EQ(world->removeEnableEraseObject(), 2);
    EXPECT_FALSE(world->isExistBase());
}

TEST_F(BaseSetupTest, WithoutAFieldRecordThreeBasesOnInnerRows) {
    world = makeWorld(field(52, 22));
    world->buildBase();
    std::vector<BtlServer::BuildingParam*> bases;
    ASSERT_EQ(world->enumerateBase(bases), 3);
    // The columns are fixed and run from right to left. Rows are checked only as a range, 1 to 20
    // of 22, which leaves out the first and last row.
    const int xs[] = {36, 26, 15};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bases[i]->getMyIPos().x, xs[i]);
        EXPECT_GE(bases[i]->getMyIPos().y, 1);
        EXPECT_LE(bases[i]->getMyIPos().y, 20);
        EXPECT_EQ(world->basePositions[i], bases[i]->getMyIPos());
    }
}

TEST_F(BaseSetupTest, BasesComeFromTheFieldRecordsBaseSlots) {
    // The last number of a slot is its count, so the second BASE slot yields the cell (10, 4)
    // twice. The range 6-6,2-2 holds a single cell, which keeps the result fixed, and the CACTUS
    // slot is passed over.
    setFields(R"({"id":7,"width":16,"loc":["BASE,6-6,2-2,1","CACTUS,3,3,1","BASE,10,4,2"]})");
    world = makeWorld(field(kWidth, kDepth, 7));
    world->buildBase();
    EXPECT_EQ(world->basePositions, (std::vector<IXYH>{IXYH(6, 2, 0), IXYH(10, 4, 0), IXYH(10, 4, 0)}));
    EXPECT_EQ(world->getMaxFortCount(), 3);
}

}  // namespace
}  // namespace fieldtest
