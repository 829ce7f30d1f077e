// Location areas: made from the field record's slots, they place ruin
// blocks or candles frame by frame and announce each to the clients.

#include <gtest/gtest.h>

#include "FieldFixture.h"

namespace fieldtest {
namespace {

// Follows location areas from the slots of a field record to placed buildings and the "build"
// commands sent for them. The field helper must run first, because it stores record 7 and then
// replaces the world. appendLocArea or buildLocObj next turns matching slots into entries of
// world->locAreas, and each updateAllLocArea call advances those entries by one frame. Results are
// read from the world's buildings, from the area's own counters and from the commands recorded by
// the host.
class LocAreaTest : public FieldFixture {
protected:
    // locs is a comma-separated list of quoted JSON strings. param8 sets the interval of gated
    // areas in seconds, at 30 frames each: 4 becomes 120 frames. Passing false for withRoom leaves
    // the world without a facilitator.
    void useField(const std::string& locs, int param8 = 0, bool withRoom = true) {
        setFields("{\"id\":7,\"width\":16,\"param8\":" + std::to_string(param8) + ",\"loc\":[" + locs + "]}");
        world = makeWorld(field(kWidth, kDepth, 7), withRoom);
    }

    // Frames in which the area placed an object, over `frames` frames.
    std::vector<int> placementFrames(int frames, bool running) {
        std::vector<int> out;
        for (int f = 0; f < frames; ++f) {
            // A placement is noticed by the change in the number of buildings, so a try that finds
            // its cell taken does not show up. Frame numbers start at 0 for each call.
            const size_t before = buildings().size();
            world->updateAllLocArea(running);
            if (buildings().size() != before) out.push_back(f);
        }
        return out;
    }
};

TEST_F(LocAreaTest, AreasFromTheSlotsOfTheirType) {
    // Areas follow the order of the append calls and, within one kind, the slot order: the two
    // RNBLK_A slots become areas 0 and 1, RNBLK_B area 2. The CACTUS slot makes none.
    useField("\"RNBLK_A,3-5,1-2,0\",\"CACTUS,1,1\",\"RNBLK_A,7,3,4\",\"RNBLK_B,6-8,0-5,3\"", 4);
    EXPECT_TRUE(world->appendLocArea(DataBase::BUILDING_TYPE_RNBLK_A, BattleData::LOC_AREA_TYPE_RUIN_BLOCK));
    EXPECT_TRUE(world->appendLocArea(DataBase::BUILDING_TYPE_RNBLK_B, BattleData::LOC_AREA_TYPE_RUIN_BLOCK));
    // The record has no slot of this kind, so the call reports false and adds nothing to the list.
    EXPECT_FALSE(world->appendLocArea(DataBase::BUILDING_TYPE_DRCANAREA, BattleData::LOC_AREA_TYPE_CANDLE));

    ASSERT_EQ(world->locAreas.size(), 3u);
    const BattleData::LocArea& a = world->locAreas[0];
    EXPECT_EQ(a.rangeX, IRange(3, 5));
    EXPECT_EQ(a.rangeY, IRange(1, 2));
    EXPECT_EQ(a.remaining, -1) << "a count below 1 means without limit";
    // The record's param8 of 4 has no effect here: an ungated area gets an interval of 1 and tries
    // on every frame.
    EXPECT_EQ(a.interval, 1);
    EXPECT_EQ(a.countdown, 0);
    EXPECT_FALSE(a.gated);
    EXPECT_TRUE(a.positions.empty());
    EXPECT_EQ(world->locAreas[1].remaining, 4);
    const BattleData::LocArea& gated = world->locAreas[2];
    EXPECT_TRUE(gated.gated);
    // 4 seconds x 30 frames. Only the gated kind takes its interval from param8.
    EXPECT_EQ(gated.interval, 120);
    EXPECT_EQ(gated.remaining, 3);
}

TEST_F(LocAreaTest, NoRecordNoAreaAndUnknownKindsMakeNone) {
    world = makeWorld(field(kWidth, kDepth, 99));
    EXPECT_FALSE(world->appendLocArea(DataBase::BUILDING_TYPE_RNBLK_A, BattleData::LOC_AREA_TYPE_RUIN_BLOCK));
    // The two results mean different things. buildLocArea says whether the kind is one that makes
    // areas, so it is true for RNBLK_A although no record exists; appendLocArea says whether an
    // area was added.
    EXPECT_TRUE(world->buildLocArea(DataBase::BUILDING_TYPE_RNBLK_A));
    EXPECT_FALSE(world->buildLocArea(DataBase::BUILDING_TYPE_CACTUS));
    EXPECT_TRUE(world->locAreas.empty());
}

TEST_F(LocAreaTest, UnlimitedAreaPlacesOneBlockPerFrameAndAnnouncesIt) {
    useField("\"RNBLK_A,2-13,0-3,0\"");
    world->buildLocObj(DataBase::BUILDING_TYPE_RNBLK_A);
    // Clearing here leaves only the placement commands, so their number can be compared with the
    // number of buildings.
    host.clearSentServerCmds();
    // One try per frame (up to five cells drawn); a frame whose cells are all
    // taken places nothing, so only the start is fixed.
    const std::vector<int> frames = placementFrames(6, false);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), 0) << "an ungated area works in the count-down";
    EXPECT_EQ(world->locAreas[0].remaining, -1);

    const auto all = buildings();
    const auto sent = host.getSentServerCmds("build");
    ASSERT_EQ(sent.size(), all.size());
    // buildings() lists by ascending ID and the host records in sending order. Pairing them by
    // index works because later blocks get higher IDs.
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->getBuildingType(), DataBase::BUILDING_TYPE_RNBLK);
        // The block's own set-up draws its table index and takes that body.
        EXPECT_GE(all[i]->variant, 1);
        EXPECT_EQ(all[i]->getChrSize(),
                  Battle::FieldInfo::GetChrSizeWithBuidingType(DataBase::BUILDING_TYPE_RNBLK, all[i]->variant));
        EXPECT_EQ(sent[i]["chrID"].asUInt(), all[i]->getChrID());
        EXPECT_EQ(sent[i]["userID"].asUInt(), 0u);
        EXPECT_EQ(sent[i]["idx"].asInt(), DataBase::BUILDING_TYPE_RNBLK);
        EXPECT_EQ(sent[i]["teamIdx"].asInt(), 0);
        EXPECT_EQ(sent[i]["maxHp"].asInt(), all[i]->getMaxHp());
        EXPECT_EQ(sent[i]["bx"].asInt(), all[i]->getMyIPos().x);
        EXPECT_EQ(sent[i]["by"].asInt(), all[i]->getMyIPos().y);
        EXPECT_EQ(sent[i]["bh"].asInt(), 0);
        EXPECT_GE(all[i]->getMyIPos().x, 2);
        EXPECT_LE(all[i]->getMyIPos().x, 13);
    }
}

TEST_F(LocAreaTest, GatedAreaWorksOnlyWhileTheBattleRunsEveryIntervalFrames) {
    useField("\"RNBLK_B,2-13,0-3,0\"", 4);
    world->buildLocObj(DataBase::BUILDING_TYPE_RNBLK_B);
    ASSERT_EQ(world->locAreas.size(), 1u);
    // The 300 idle frames must not use up the countdown either: the next call still places on its
    // very first frame.
    EXPECT_TRUE(placementFrames(300, false).empty()) << "nothing during the count-down";
    // 361 frames are numbered 0 to 360, just enough to include the fourth placement at 3 x 120.
    EXPECT_EQ(placementFrames(361, true), (std::vector<int>{0, 120, 240, 360}));
    for (const auto* b : buildings()) EXPECT_EQ(b->variant, 1) << "a gated area's blocks";
}

TEST_F(LocAreaTest, TurnResultsCountdownAndRemaining) {
    useField("\"RNBLK_B,2-13,0-3,2\"", 0);
    world->buildLocObj(DataBase::BUILDING_TYPE_RNBLK_B);
    // A reference is needed, as the checks below follow the counters that the updates change in
    // the world's own entry.
    BattleData::LocArea& area = world->locAreas[0];
    EXPECT_EQ(area.interval, 1) << "an interval of 0 seconds still means one frame";
    // The area is gated, so a call outside the running battle returns false and leaves the 2
    // placements untouched; the next call brings them to 1.
    EXPECT_FALSE(world->updateOneLocArea(area, false));
    EXPECT_TRUE(world->updateOneLocArea(area, true));
    EXPECT_EQ(area.remaining, 1);
    EXPECT_TRUE(world->updateOneLocArea(area, true));
    EXPECT_EQ(area.remaining, 0);
    EXPECT_FALSE(world->updateOneLocArea(area, true)) << "an area at 0 has stopped";
    EXPECT_EQ(buildings().size(), 2u);
}

TEST_F(LocAreaTest, WithoutARoomNothingSpawns) {
    useField("\"RNBLK_A,2-13,0-3,0\"", 0, false);
    world->buildLocObj(DataBase::BUILDING_TYPE_RNBLK_A);
    ASSERT_EQ(world->locAreas.size(), 1u);
    EXPECT_FALSE(world->updateOneLocArea(world->locAreas[0], true));
    // The result is 1 although nothing is placed, so it must not be read as a number of
    // placements.
    EXPECT_EQ(world->updateAllLocArea(true), 1);
    EXPECT_TRUE(buildings().empty());
}

TEST_F(LocAreaTest, ABlockedCellStillUsesUpAPlacement) {
    // The slot names a single cell and a count of 3. With a cactus on that cell, every draw hits a
    // blocked one.
    useField("\"RNBLK_A,6,2,3\"");
    world->buildLocObj(DataBase::BUILDING_TYPE_RNBLK_A);
    placeBuilding(DataBase::BUILDING_TYPE_CACTUS, 0, IXYH(6, 2, 0));
    const int before = world->getObjectCount();
    host.clearSentServerCmds();
    // True here means that a placement was used up, not that a block stands: the count drops from
    // 3 to 2 while the object count stays the same and no command goes out.
    EXPECT_TRUE(world->updateOneLocArea(world->locAreas[0], true));
    EXPECT_EQ(world->locAreas[0].remaining, 2);
    EXPECT_EQ(world->getObjectCount(), before) << "the unplaced block is dropped";
    EXPECT_TRUE(host.getSentServerCmds("build").empty());
}

TEST_F(LocAreaTest, ACellOffTheFieldIsNeverTaken) {
    // Every drawn cell lies beyond the last column.
    useField("\"RNBLK_A,16-20,2,0\"");
    world->buildLocObj(DataBase::BUILDING_TYPE_RNBLK_A);
    EXPECT_TRUE(placementFrames(5, true).empty());
}

TEST_F(LocAreaTest, CandleAreaSpreadsItsCountOverPreparedCells) {
    useField("\"DRCANAREA,2-11,0-5,4\"");
    world->buildLocObj(DataBase::BUILDING_TYPE_DRCANAREA);
    ASSERT_EQ(world->locAreas.size(), 1u);
    // This is a copy on purpose. The updates below empty the world's list of prepared cells, and
    // the test still needs the original ones.
    BattleData::LocArea area = world->locAreas[0];
    EXPECT_EQ(area.type, BattleData::LOC_AREA_TYPE_CANDLE);
    ASSERT_EQ(area.positions.size(), 4u);
    for (const IXYH& cell : area.positions) {
        EXPECT_GE(cell.x, 2);
        // A prepared cell may lie one past the slot's range: 12 for 2-11, and 6 for 0-5. Row 6 is
        // already off the 6-row field.
        EXPECT_LE(cell.x, 12);
        EXPECT_GE(cell.y, 0);
        EXPECT_LE(cell.y, 6);
        EXPECT_EQ(cell.h, 0);
    }
    // The prepared cells are used front first.
    const std::vector<IXYH> prepared = area.positions;
    // Four frames are enough for four cells, since an ungated area takes one per frame. A cell off
    // the field uses its turn too, so the list and the count both end empty.
    placementFrames(4, true);
    std::vector<IXYH> used;
    for (const auto* b : buildings()) {
        EXPECT_EQ(b->getBuildingType(), DataBase::BUILDING_TYPE_DRCAN);
        used.push_back(b->getMyIPos());
    }
    std::vector<IXYH> expected;
    for (const IXYH& cell : prepared) {
        // Only the row can fail here, as prepared columns stop at 12 on a field 16 wide.
        if (cell.x < kWidth && cell.y < kDepth) expected.push_back(cell);
    }
    EXPECT_EQ(used.size(), expected.size());
    for (size_t i = 0; i < used.size() && i < expected.size(); ++i) EXPECT_EQ(used[i], expected[i]) << i;
    EXPECT_TRUE(world->locAreas[0].positions.empty());
    EXPECT_EQ(world->locAreas[0].remaining, 0);
}

TEST_F(LocAreaTest, NarrowCandleAreaHasNoPreparedCells) {
    // One slot is a single column, the other a single row. Either is enough to leave the area
    // without prepared cells, yet it still places a candle on each of the three frames.
    for (const char* loc : {"\"DRCANAREA,5,0-5,3\"", "\"DRCANAREA,2-11,3,3\""}) {
        useField(loc);
        world->buildLocObj(DataBase::BUILDING_TYPE_DRCANAREA);
        ASSERT_EQ(world->locAreas.size(), 1u) << loc;
        EXPECT_TRUE(world->locAreas[0].positions.empty()) << loc;
        EXPECT_EQ(placementFrames(3, true).size(), 3u) << loc << ": random cells instead";
    }
}

TEST_F(LocAreaTest, UnlimitedCandleAreaPlacesAtRandomCells) {
    useField("\"DRCANAREA,2-11,0-5,0\"");
    world->buildLocObj(DataBase::BUILDING_TYPE_DRCANAREA);
    ASSERT_EQ(world->locAreas.size(), 1u);
    // Prepared cells come from dividing up a count, and a slot count of 0 means no limit, so there
    // is nothing to prepare.
    EXPECT_TRUE(world->locAreas[0].positions.empty());
    EXPECT_EQ(world->locAreas[0].remaining, -1);
}

TEST_F(LocAreaTest, TheBuildCommandCarriesKindTeamHitPointsVariantAndCell) {
    BtlServer::BuildingParam* base = placeBuilding(DataBase::BUILDING_TYPE_BASE, 2, IXYH(9, 3, 0));
    // The second argument is the light's variant and comes back as "sub". Row -2 lies outside the
    // grid, which does not stop the light from being built or announced.
    BtlServer::BuildingParam* light = world->buildBuilding(DataBase::BUILDING_TYPE_DRCSLLIGHT, 3, IXYH(4, -2, 0),
                                                           Battle::IChrSize());
    ASSERT_NE(light, nullptr);
    host.clearSentServerCmds();
    // A null building is accepted and sends nothing, so three calls give two commands.
    room.sendCmdBuildBuilding(nullptr);
    room.sendCmdBuildBuilding(base);
    room.sendCmdBuildBuilding(light);
    const auto sent = host.getSentServerCmds("build");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["chrID"].asUInt(), base->getChrID());
    EXPECT_EQ(sent[0]["teamIdx"].asInt(), 2);
    EXPECT_EQ(sent[0]["idx"].asInt(), 1);
    // No ratio or room value is set in this test, so the base announces its own 70000 hit points.
    EXPECT_EQ(sent[0]["maxHp"].asInt(), 70000);
    EXPECT_EQ(sent[0]["sub"].asInt(), 0);
    EXPECT_EQ(sent[0]["bx"].asInt(), 9);
    EXPECT_EQ(sent[0]["by"].asInt(), 3);
    EXPECT_EQ(sent[1]["idx"].asInt(), DataBase::BUILDING_TYPE_DRCSLLIGHT);
    EXPECT_EQ(sent[1]["sub"].asInt(), 3);
    EXPECT_EQ(sent[1]["by"].asInt(), -2);
}

}  // namespace
}  // namespace fieldtest
