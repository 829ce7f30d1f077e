// The ice field: ice blocks that freeze over the running battle and ice
// areas that fill their slot grid with groups of blocks.

#include "Battle/Simulation/BuildingParamIce.h"
#include "Battle/Simulation/BuildingParamIceArea.h"
#include "MechanicsFixture.h"

namespace mechanicstest {
namespace {

// The tests call update() on single blocks and on areas, and check both the objects left in the
// world and the events sent. A block counts down and gives its speed-up only once frozen. An area
// divides its range into slots and places groups of blocks at intervals, until it is filled or the
// time left gets too short. That time comes from the world's frame parameters, so SetUp puts the
// limit far away and a test that needs it near calls setLeft before the first update.
class IceTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        Battle::FrameParam frames;
        frames.tmC = 0;
        frames.tmF = 10000;
        world->setFrameParam(frames);
    }

    // Moves only the limit, so the current frame stays and exactly `left` frames remain.
    void setLeft(int left) {
        Battle::FrameParam frames = world->getFrameParam();
        frames.tmF = frames.tmC + left;
        world->setFrameParam(frames);
    }

    // Follows the steps a location object needs: create it, add it to the world, position it, then
    // hand over the ranges from which the slot grid is made.
    BtlServer::BuildingParamIceArea* area(const Battle::LocObjInfo& info) {
        BtlServer::BuildingParam* b = BtlServer::BuildingParam::createLocObj(
            world.get(), DataBase::BUILDING_TYPE_ICEAREA, Battle::IChrSize(), 0, master());
        world->pushBackObject(b);
        b->setMyPosAndCollision(IXYH(info.rangeX.min, info.rangeY.min, 0));
        b->setLocObjInfo(info);
        return static_cast<BtlServer::BuildingParamIceArea*>(b);
    }

    // A slot is 3 columns by 2 rows. Columns 4 to 10 make 6 / 3 = 2 slots, and rows 0 to 4 make 4
    // / 2 = 2.
    static Battle::LocObjInfo slots2x2() {
        Battle::LocObjInfo info;
        info.rangeX = IRange(4, 10);
        info.rangeY = IRange(0, 4);
        info.param3 = 1;
        return info;
    }

    // Finds the blocks by walking all objects of the world, since an area creates them itself and
    // returns nothing. Objects that are no ice blocks drop out through the casts.
    std::vector<BtlServer::BuildingParamIce*> iceBlocks() const {
        std::vector<BtlServer::BuildingParamIce*> out;
        for (const auto& entry : world->objectMap) {
            const BtlServer::BuildingParam* b = entry.second->object->castBuildingParam();
            if (b && b->castBuildingParamIce())
                out.push_back(const_cast<BtlServer::BuildingParamIce*>(b->castBuildingParamIce()));
        }
        return out;
    }
};

TEST_F(IceTest, BlockSpeedsUnitsUpOnlyOnceFrozen) {
    setField(9, "\"param8\":3");
    BtlServer::BuildingParam* b = BtlServer::BuildingParam::createLocObj(
        world.get(), DataBase::BUILDING_TYPE_ICEBLOCK, Battle::IChrSize(1, 1, 0, 1), 77, master());
    world->pushBackObject(b);
    b->setMyPosAndCollision(IXYH(5, 2, 0));
    auto* ice = const_cast<BtlServer::BuildingParamIce*>(b->castBuildingParamIce());
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->variant, 77);
    ice->InitIce(1, 0, 25);

    std::vector<int> speedUps;
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(ice->getIceSpeedUpPer(), 0);
        b->update(room);
        speedUps.push_back(ice->getIceSpeedUpPer());
    }
    // The speed-up comes in full with the fourth update; there is no gradual rise while the block
    // freezes.
    EXPECT_EQ(speedUps, (std::vector<int>{0, 0, 0, 25}));
    const auto events = sentFor("bldEv", b->getChrID());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["evIdx"].asInt(), 8);
    EXPECT_EQ(events[0]["p0"].asInt(), 1);
    EXPECT_EQ(events[1]["evIdx"].asInt(), 9);
    // The second event carries the freezing time from param8.
    EXPECT_EQ(events[1]["p0"].asInt(), 3);
    EXPECT_EQ(events[2]["evIdx"].asInt(), 10);
}

TEST_F(IceTest, BlockFreezesOnlyWhileTheBattleRuns) {
    setField(9, "\"param8\":2");
    BtlServer::BuildingParam* b = BtlServer::BuildingParam::createLocObj(
        world.get(), DataBase::BUILDING_TYPE_ICEBLOCK, Battle::IChrSize(1, 1, 0, 1), 0, master());
    world->pushBackObject(b);
    const auto* ice = b->castBuildingParamIce();
    room.setStepState(11);
    for (int i = 0; i < 50; ++i) b->update(room);
    EXPECT_EQ(ice->getIceSpeedUpPer(), 0);
    // Fifty updates outside the battle have not touched the timer, so the full 2 frames are still
    // to come.
    EXPECT_EQ(ice->timer, 2);
    room.setStepState(BtlServer::BattleServerFacilitator::kStepStateBattle);
    b->update(room);
    b->update(room);
    EXPECT_EQ(ice->state, BtlServer::BuildingParamIce::STATE_FROZEN);
}

TEST_F(IceTest, AreaWithoutAGroupWidthBecomesFilledOnItsFirstSpawn) {
    // Group width 0, groups every 5 to 9 frames.
    setField(9, "\"param2\":20,\"param3\":0,\"param4\":1,\"param5\":5,\"param6\":9");
    BtlServer::BuildingParamIceArea* a = area(slots2x2());
    EXPECT_EQ(a->slotsX, 2);
    EXPECT_EQ(a->slotsY, 2);
    a->update(room);
    // A group without width could never be placed, so the area gives up at once and doesn't try
    // again at each interval.
    EXPECT_TRUE(a->filled);
    EXPECT_TRUE(iceBlocks().empty());
}

TEST_F(IceTest, AreaSpawnsOneSlotGroupsWhereverTheyHaveRoom) {
    // 1 x 1 groups every 3 frames; speed-up 20 %.
    setField(9, "\"param2\":20,\"param3\":1,\"param4\":1,\"param5\":3,\"param6\":3");
    BtlServer::BuildingParamIceArea* a = area(slots2x2());
    a->update(room);
    ASSERT_EQ(iceBlocks().size(), 1u);
    const BtlServer::BuildingParamIce* first = iceBlocks()[0];
    EXPECT_EQ(first->upPer, 20);
    // The area passes its own ID to its blocks as their variant.
    EXPECT_EQ(first->variant, static_cast<int>(a->getChrID()));
    // The block stands at the slot's first cell, and the clients heard of it.
    EXPECT_EQ(first->getMyIPos(), IXYH(4 + 3 * first->slotX, 0 + 2 * first->slotY, 0));
    EXPECT_EQ(a->getSlot(first->slotX, first->slotY)->blockID, static_cast<int>(first->getChrID()));
    EXPECT_EQ(sentFor("build", first->getChrID()).size(), 1u);

    // A slot's priority counts the empty slots from one column to its left,
    // so the first column, whose left lies off the grid, never gets a group.
    EXPECT_EQ(first->slotX, 1);
    // Three frames later the next group.
    a->update(room);
    a->update(room);
    EXPECT_EQ(iceBlocks().size(), 1u);
    a->update(room);
    ASSERT_EQ(iceBlocks().size(), 2u);
    EXPECT_FALSE(a->filled);
    // The third attempt finds no slot that can take a group, so the area counts as filled with two
    // of its four slots still empty.
    for (int i = 0; i < 3; ++i) a->update(room);
    EXPECT_TRUE(a->filled);
    EXPECT_EQ(iceBlocks().size(), 2u);
    EXPECT_EQ(a->getSlot(0, 0)->blockID, 0);
    EXPECT_EQ(a->getSlot(0, 1)->blockID, 0);
}

TEST_F(IceTest, AreaFillsEverySlotNearTheTimeLimit) {
    // Fill threshold 100 frames; groups of 1 slot every 50 frames.
    setField(9, "\"param3\":1,\"param4\":1,\"param5\":50,\"param6\":50,\"param7\":100");
    BtlServer::BuildingParamIceArea* a = area(slots2x2());
    // Exactly at the threshold, which already counts as near the limit.
    setLeft(100);
    a->update(room);
    EXPECT_TRUE(a->filled);
    // All four slots are filled in one update, without waiting for the interval of 50. That
    // includes the first column, which the normal spawning leaves empty.
    EXPECT_EQ(iceBlocks().size(), 4u);
}

TEST_F(IceTest, AreaStopsSpawningInsideTheStopThreshold) {
    // Stop threshold 100 + 10 + 60 frames before the limit.
    setField(9, "\"param3\":1,\"param4\":1,\"param5\":2,\"param6\":2,\"param7\":100,\"param8\":10");
    BtlServer::BuildingParamIceArea* a = area(slots2x2());
    // 100 + 10 + 60 = 170, so the area stops on the threshold itself. It is still above the 100
    // frames at which it would fill every slot, which is why filled stays false.
    setLeft(170);
    a->update(room);
    EXPECT_TRUE(a->stopped);
    EXPECT_FALSE(a->filled);
    EXPECT_TRUE(iceBlocks().empty());
}

}  // namespace
}  // namespace mechanicstest
