// Quicksand's push cycle and falling trees.

#include "MechanicsFixture.h"

namespace mechanicstest {
namespace {

using Battle::IChrSize;

// The frames (counted from 1) on which the sand sent a slide, with its push.
struct Slide {
    int frame;
    int push;
};

TEST_F(MechanicsFixture, QuicksandPushesOneWayRestsThenTheOtherWay) {
    // Record without push values: 5 s of push, intervals of 10 to 14 s.
    setField(2, "\"param1\":1");
    BtlServer::BuildingParam* sand = placeObj(DataBase::BUILDING_TYPE_QUICKSAND, IXYH(7, 0, 0), 3);
    ASSERT_EQ(sand->uni.desert.duration, 150);
    const int i = sand->uni.desert.interval;
    ASSERT_GE(i, 300);
    ASSERT_LE(i, 420);

    std::vector<Slide> slides;
    std::vector<int> pushes;
    size_t seen = 0;
    for (int frame = 1; frame <= 2 * i + 300; ++frame) {
        step(sand);
        pushes.push_back(sand->getQuicksandPush());
        const std::vector<Json::Value> cmds = sentFor("slide", sand->getChrID());
        for (; seen < cmds.size(); ++seen) {
            slides.push_back({frame, cmds[seen]["frm"].asInt()});
            EXPECT_EQ(cmds[seen]["x"].asInt(), 7);
            EXPECT_EQ(cmds[seen]["y"].asInt(), 0);
            EXPECT_EQ(cmds[seen]["type"].asInt(), 0);
        }
    }
    ASSERT_EQ(slides.size(), 4u);
    EXPECT_EQ(slides[0].frame, i);
    EXPECT_EQ(slides[0].push, 0);
    EXPECT_EQ(slides[1].frame, i + 150);
    EXPECT_EQ(slides[1].push, -3);
    EXPECT_EQ(slides[2].frame, 2 * i + 150);
    EXPECT_EQ(slides[2].push, 0);
    EXPECT_EQ(slides[3].frame, 2 * i + 300);
    EXPECT_EQ(slides[3].push, 3);
    // Before the first change the sand keeps the push it was made with.
    EXPECT_EQ(pushes[static_cast<size_t>(i - 2)], 3);
    EXPECT_EQ(pushes[static_cast<size_t>(i + 149)], -3);
}

TEST_F(MechanicsFixture, QuicksandStartsAgainAfterTheCycleOfTheNewInterval) {
    // Without a record the interval stays 300 and the duration 150.
    BtlServer::BuildingParam* sand = placeObj(DataBase::BUILDING_TYPE_QUICKSAND, IXYH(7, 0, 0), 1);
    step(sand, 900);
    EXPECT_EQ(sand->uni.desert.timer, 900);
    EXPECT_EQ(sand->getQuicksandPush(), 1);
    step(sand);
    EXPECT_EQ(sand->uni.desert.timer, 0);
    step(sand, 300);
    EXPECT_EQ(sand->getQuicksandPush(), 0);
    EXPECT_EQ(sentFor("slide", sand->getChrID()).size(), 5u);
}

// Trees ---------------------------------------------------------------------------

struct FallCase {
    const char* name;
    DataBase::BuildingType type;
    int treeX;     // battle column of the tree (row 2)
    int fellTeam;  // the team that felled it
    int firstX;    // battle columns of the fall area
    int lastX;
    int firstY;
    int lastY;
};

class TreeFallTable : public MechanicsFixture, public ::testing::WithParamInterface<FallCase> {};

// A unit of the team that did not fell the tree on every cell of the field:
// exactly those inside the fall area are hit.
TEST_P(TreeFallTable, HitsTheUnitsInsideTheFallArea) {
    const FallCase& c = GetParam();
    setField(3, "\"param4\":40000");
    BtlServer::BuildingParam* tree = placeObj(c.type, IXYH(c.treeX, 2, 0));
    const int victimTeam = c.fellTeam == 1 ? 2 : 1;
    const unsigned victimUser = victimTeam == 1 ? kUserA : kUserB;
    struct Placed {
        BtlServer::ChrParam* chr;
        int x, y, hp;
    };
    std::vector<Placed> units;
    for (int y = 0; y < kDepth; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int ownX = victimTeam == 2 ? kWidth - 1 - x : x;
            BtlServer::ChrParam* chr = place(victimUser, IXYH(ownX, y, 0));
            ASSERT_NE(chr, nullptr);
            units.push_back({chr, x, y, chr->hp});
        }
    }
    tree->noticeToDamegeByDeadTree(c.fellTeam);
    for (const Placed& u : units) {
        const bool inside = u.x >= c.firstX && u.x <= c.lastX && u.y >= c.firstY && u.y <= c.lastY;
        EXPECT_EQ(u.chr->hp < u.hp, inside) << "unit at battle (" << u.x << ", " << u.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Areas, TreeFallTable,
    ::testing::Values(
        // A big tree: 13 columns away from the felling side, 3 rows either way.
        FallCase{"BigTreeByTeamA", DataBase::BUILDING_TYPE_BTREE, 2, 1, 2, 15, 0, 5},
        FallCase{"BigTreeByTeamB", DataBase::BUILDING_TYPE_BTREE, 14, 2, 1, 14, 0, 5},
        // A small tree (M = 8): six columns beyond its far edge, two rows up and three down.
        FallCase{"SmallTreeLeftByTeamA", DataBase::BUILDING_TYPE_STREE, 3, 1, 4, 10, 0, 5},
        FallCase{"SmallTreeRightByTeamA", DataBase::BUILDING_TYPE_STREE, 9, 1, 9, 15, 0, 5},
        FallCase{"SmallTreeOnTheMiddleByTeamA", DataBase::BUILDING_TYPE_STREE, 8, 1, 9, 15, 0, 5},
        FallCase{"SmallTreeLeftByTeamB", DataBase::BUILDING_TYPE_STREE, 7, 2, 1, 7, 0, 5},
        FallCase{"SmallTreeRightByTeamB", DataBase::BUILDING_TYPE_STREE, 12, 2, 5, 11, 0, 5}),
    [](const ::testing::TestParamInfo<FallCase>& info) { return std::string(info.param.name); });

TEST_F(MechanicsFixture, FallAreaRowsOfBothTreeSizes) {
    // Trees on row 3 of the 6 rows: a big tree reaches rows 0 to 5, a small one 1 to 5 (2 up, 3 down).
    setField(3, "\"param4\":40000,\"param5\":40000");
    BtlServer::BuildingParam* small = placeObj(DataBase::BUILDING_TYPE_STREE, IXYH(3, 3, 0));
    BtlServer::ChrParam* above = place(kUserB, IXYH(kWidth - 1 - 5, 0, 0));
    BtlServer::ChrParam* top = place(kUserB, IXYH(kWidth - 1 - 5, 1, 0));
    BtlServer::ChrParam* bottom = place(kUserB, IXYH(kWidth - 1 - 5, 5, 0));
    const int full = above->hp;
    small->noticeToDamegeByDeadTree(1);
    EXPECT_EQ(above->hp, full);
    EXPECT_LT(top->hp, full);
    EXPECT_LT(bottom->hp, full);
}

TEST_F(MechanicsFixture, TreeOfAnyOtherTeamFallsOnItsOwnCellOnly) {
    setField(3, "\"param4\":40000");
    BtlServer::BuildingParam* tree = placeObj(DataBase::BUILDING_TYPE_BTREE, IXYH(6, 2, 0));
    BtlServer::ChrParam* onCell = place(kUserA, IXYH(6, 2, 0));
    BtlServer::ChrParam* beside = place(kUserA, IXYH(7, 2, 0));
    BtlServer::ChrParam* enemyOnCell = place(kUserB, IXYH(kWidth - 1 - 6, 2, 0));
    const int full = onCell->hp;
    tree->noticeToDamegeByDeadTree(0);
    EXPECT_LT(onCell->hp, full);
    EXPECT_LT(enemyOnCell->hp, full);
    EXPECT_EQ(beside->hp, full);
}

TEST_F(MechanicsFixture, FelledTreeFallsAfterItsDelayAndLeavesTheGrid) {
    // Delay 6: the tree falls on the sixth frame after it was felled.
    setField(3, "\"param4\":40000,\"param6\":6");
    BtlServer::BuildingParam* tree = placeObj(DataBase::BUILDING_TYPE_BTREE, IXYH(4, 2, 0));
    BtlServer::ChrParam* victim = place(kUserA, IXYH(3, 2, 0));
    BtlServer::ChrParam* feller = place(kUserB, IXYH(kWidth - 1 - 6, 2, 0));
    const int full = victim->hp;
    const auto* cell = world->getCollision().getBattleCellInfo(IXYH(4, 2, 0));
    ASSERT_NE(cell, nullptr);
    const int withTree = cell->count;

    tree->uni.forest.fellTeam = 2;
    tree->uni.forest.fallTimer = 1;
    step(tree, 5);
    EXPECT_EQ(victim->hp, full);
    EXPECT_EQ(tree->uni.forest.fellTeam, 2);
    step(tree);
    EXPECT_LT(victim->hp, full);
    EXPECT_EQ(feller->hp, full);
    EXPECT_EQ(tree->uni.forest.fellTeam, 0);
    EXPECT_EQ(tree->uni.forest.fallTimer, 0);
    EXPECT_EQ(cell->count, withTree - 1);
    // It falls once.
    const int after = victim->hp;
    step(tree, 20);
    EXPECT_EQ(victim->hp, after);
}

TEST_F(MechanicsFixture, StandingTreeDoesNothing) {
    setField(3, "\"param4\":40000");
    BtlServer::BuildingParam* tree = placeObj(DataBase::BUILDING_TYPE_BTREE, IXYH(4, 2, 0));
    BtlServer::ChrParam* unit = place(kUserA, IXYH(3, 2, 0));
    const int full = unit->hp;
    step(tree, 100);
    // A felling team alone, without the timer, does not start the fall either.
    tree->uni.forest.fellTeam = 2;
    step(tree, 100);
    EXPECT_EQ(unit->hp, full);
}

// The room's frame keeps the field's record; without a memo, and after one
// ends, the world reads the master data as it is now.
TEST_F(MechanicsFixture, TheFieldRecordIsKeptOnlyWhileAMemoLives) {
    setField(2);
    EXPECT_EQ(world->getFieldType(master()), 2);
    {
        BattleData::FieldRecordMemo memo(*world);
        EXPECT_EQ(world->getFieldType(master()), 2);
        EXPECT_EQ(world->getMasterBtlField(master()), record());
        EXPECT_EQ(world->getFieldType(nullptr), 0);
    }
    setField(4);
    EXPECT_EQ(world->getFieldType(master()), 4);
    EXPECT_EQ(world->getMasterBtlField(master()), record());
}

// A unit's record is the one in its host's user table now, also after the
// host is given another table.
TEST_F(MechanicsFixture, AUnitsRecordFollowsItsHostsUserTable) {
    DataBase::AllUsers other;
    auto user = std::make_unique<DataBase::UserInfo>();
    user->userID = kUserA;
    user->teamIndex = 1;
    user->deck.appendUnitWithUnitID(kPlain, master());
    other.AppendUser(std::move(user));
    BtlServer::ChrParam* chr = place(kUserA, IXYH(2, 1, 0));
    ASSERT_NE(chr, nullptr);
    const DataBase::UnitInfo* first = chr->getUnitInfo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, users.GetUnitInfoWithUnitID(kUserA, kPlain));
    host.setAllUsers(&other);
    EXPECT_EQ(chr->getUnitInfo(), other.GetUnitInfoWithUnitID(kUserA, kPlain));
    EXPECT_NE(chr->getUnitInfo(), first);
    host.setAllUsers(nullptr);
    EXPECT_EQ(chr->getUnitInfo(), nullptr);
    host.setAllUsers(&users);
    EXPECT_EQ(chr->getUnitInfo(), first);
}

}  // namespace
}  // namespace mechanicstest
