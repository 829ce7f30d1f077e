// The mechanics as the battle room runs them: objects made by the world,
// broken through the buildings' damage road and stepped by the room's frame.

#include "MechanicsFixture.h"

namespace mechanicstest {
namespace {

// Runs the field mechanics through the battle room instead of stepping one object by hand. The
// world creates an object from the field record, damage or time sets it going, and
// updateBattleFrame moves the whole room on by one frame. Results are read from the commands the
// recording host has collected and from the state of the world. The field has to be set before the
// object is built, because the set-up reads it.
class MechanicsInTheRoomTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        // The base SetUp has already put the room in its battle state. With these two off, a run
        // of 900 frames is not ended by the time limit.
        room.setThinkEnabled(false);
        room.setFinishOnTimeLimit(false);
    }

    // Made and placed by the world. The kind's set-up is run here as well:
    // creation does not hand over to it yet, and running it twice changes nothing
    // these tests look at.
    BtlServer::BuildingParam* build(DataBase::BuildingType type, const IXYH& cell, int arg = 0) {
        BtlServer::BuildingParam* b = world->createBuilding(type, arg, cell, Battle::IChrSize());
        if (!b) return nullptr;
        // The set-up can change the body, as it does for a tree, so the cells are taken off with
        // the old size and written again with the new one.
        b->clearCollision();
        b->initLocObjOfKind(record(), arg);
        b->writeCollision();
        return b;
    }

    // Frames (from 1) on which commands of that name about that object went out.
    std::vector<int> framesOf(const std::string& name, unsigned chrID, int frames) {
        std::vector<int> out;
        const auto& all = host.getSentServerCmds();
        for (int frame = 1; frame <= frames; ++frame) {
            // Only commands past this mark belong to the current frame. The list grows during the
            // update, so it is walked by index, and two matches in one frame enter that frame
            // twice.
            const size_t before = all.size();
            room.updateBattleFrame(world.get());
            for (size_t i = before; i < all.size(); ++i)
                if (all[i].name == name && all[i].json["chrID"].asUInt() == chrID) out.push_back(frame);
        }
        return out;
    }
};

TEST_F(MechanicsInTheRoomTest, QuicksandMadeByTheWorldPushesOnItsFrames) {
    // Without a record: 300 frames of rest, 150 of push.
    BtlServer::BuildingParam* sand = build(DataBase::BUILDING_TYPE_QUICKSAND, IXYH(7, 0, 0), 2);
    ASSERT_NE(sand, nullptr);
    EXPECT_EQ(sand->getQuicksandPush(), 2);
    // Rest ends at 300, push at 300 + 150 = 450, and the second round adds another 450 to each.
    // The direction turns twice, so the push ends as it began.
    EXPECT_EQ(framesOf("slide", sand->getChrID(), 900), (std::vector<int>{300, 450, 750, 900}));
    EXPECT_EQ(sand->getQuicksandPush(), 2);
}

TEST_F(MechanicsInTheRoomTest, RuinBlockBrokenByAUnitRaisesSwordmenAndLeaves) {
    setField(4, ruinTable("\"AP0\":[1],\"HP\":[2000],\"DEF\":[0],\"Keys\":[\"K1\"],\"K1\":[0,0,0,0,0,0,0,100]"));
    BtlServer::BuildingParam* block = build(DataBase::BUILDING_TYPE_RNBLK, IXYH(6, 2, 0));
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->getHp(), 2000);
    ASSERT_FALSE(block->isInvulnerable());
    BtlServer::ChrParam* breaker = place(kUserA, IXYH(2, 0, 0));
    // The ID is kept because the world drops the block during the loop below, after which its
    // pointer must not be used.
    const unsigned blockID = block->getChrID();

    ASSERT_TRUE(block->damage(5000, breaker->getChrID(), 0));
    const auto occupy = sentFor("occupy", blockID);
    ASSERT_EQ(occupy.size(), 1u);
    EXPECT_EQ(occupy[0]["teamIdx"].asInt(), 1);
    EXPECT_EQ(occupy[0]["itmIdx"].asInt(), 8);

    std::vector<int> summons;
    int goneAt = 0;
    const auto& all = host.getSentServerCmds();
    for (int frame = 1; frame <= 30 && !goneAt; ++frame) {
        const size_t before = all.size();
        room.updateBattleFrame(world.get());
        for (size_t i = before; i < all.size(); ++i)
            if (all[i].name == "smnU") summons.push_back(frame);
        if (!world->getObject(blockID)) goneAt = frame;
    }
    // The three summons are six frames apart, and the block goes six frames after the last one.
    EXPECT_EQ(summons, (std::vector<int>{1, 7, 13}));
    EXPECT_EQ(goneAt, 19);
}

TEST_F(MechanicsInTheRoomTest, FelledTreeFallsOnTheEnemiesOfItsFeller) {
    // Delay 3; the tree has 1000 hit points and falls with power 6000.
    setField(3, "\"param1\":1000,\"param4\":6000,\"param6\":3");
    BtlServer::BuildingParam* tree = build(DataBase::BUILDING_TYPE_BTREE, IXYH(5, 2, 0));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->getHp(), 1000);
    // Team B counts columns from the other side: own column 9 is battle column 6, next to the tree
    // and outside its fall towards lower columns.
    BtlServer::ChrParam* feller = place(kUserB, IXYH(kWidth - 1 - 6, 2, 0));
    const unsigned victimID = place(kUserA, IXYH(2, 3, 0))->getChrID();
    // Looks the unit up afresh each time, so a unit that is gone counts as 0 hit points.
    const auto victimHp = [&] {
        const BtlServer::ChrParam* chr = world->getChrParam(victimID);
        return chr ? chr->hp : 0;
    };
    const int full = victimHp();
    ASSERT_TRUE(tree->damage(1000, feller->getChrID(), 0));
    EXPECT_EQ(tree->uni.forest.fellTeam, 2);
    room.updateBattleFrame(world.get());
    room.updateBattleFrame(world.get());
    EXPECT_EQ(victimHp(), full);
    room.updateBattleFrame(world.get());
    EXPECT_LT(victimHp(), full);
    EXPECT_GT(victimHp(), 0);
    EXPECT_EQ(feller->hp, full);
}

TEST_F(MechanicsInTheRoomTest, ClockTowerRunsOnlyInTheBattleState) {
    setField(4, ruinTable("\"ClockSec\":[2,20],\"ClockGhost\":[1,0],\"ClockCostP\":[3,5]"));
    BtlServer::BuildingParam* clock = build(DataBase::BUILDING_TYPE_RNCLOCK, IXYH(8, 0, 0));
    ASSERT_NE(clock, nullptr);
    // The run stops at frame 62, so the list shows one event on the last frame and none earlier.
    EXPECT_EQ(framesOf("bldEv", clock->getChrID(), 62), (std::vector<int>{62}));
}

TEST_F(MechanicsInTheRoomTest, BeachBaseIsSetUpAsAHermitCrabOnCreation) {
    setField(8, "\"param7\":12,\"param8\":4,\"param9\":6");
    BtlServer::BuildingParam* base = BtlServer::BuildingParam::createBase(world.get());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->uni.beachHermitCrab.interval, 12);
    EXPECT_EQ(base->uni.beachHermitCrab.firstDelay, 4);
    EXPECT_EQ(base->uni.beachHermitCrab.stepFrames, 6);
    EXPECT_EQ(base->uni.beachHermitCrab.countdown, 12);
    // This base was never handed to the world, so the test has to delete it.
    delete base;
}

}  // namespace
}  // namespace mechanicstest
