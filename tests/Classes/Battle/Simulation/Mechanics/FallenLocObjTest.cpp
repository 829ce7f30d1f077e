// What a location object does when a unit brings its hit points to 0
// through the buildings' damage road.

#include "MechanicsFixture.h"

namespace mechanicstest {
namespace {

struct FallenCase {
    const char* name;
    int fieldType;
    DataBase::BuildingType type;
    int ownerAfter;     // owner once fallen
    int hpAfter;        // hit points once fallen
    bool leavesGrid;
    int buildingEvent;  // building event sent, 0 none
};

class FallenLocObjTable : public MechanicsFixture, public ::testing::WithParamInterface<FallenCase> {};

TEST_P(FallenLocObjTable, OwnerHitPointsGridAndCommands) {
    const FallenCase& c = GetParam();
    // 20000 hit points for every kind (param1 and param2); a palm grows at once.
    setField(c.fieldType, "\"param1\":20000,\"param2\":20000,\"param4\":1");
    BtlServer::BuildingParam* b = placeObj(c.type, IXYH(6, 2, 0));
    if (c.type == DataBase::BUILDING_TYPE_BEACHPALM) {
        // A palm stands off the grid until it has grown.
        b->clearCollision();
        step(b);
    }
    ASSERT_FALSE(b->isInvulnerable());
    ASSERT_EQ(b->getHp(), 20000);
    const auto* cell = world->getCollision().getBattleCellInfo(IXYH(6, 2, 0));
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->count, 1);
    BtlServer::ChrParam* attacker = place(kUserB, IXYH(kWidth - 1 - 3, 2, 0));
    host.clearSentServerCmds();

    ASSERT_TRUE(b->damage(20000, attacker->getChrID(), 0));
    EXPECT_EQ(b->getTeamIndexOfObj(), c.ownerAfter);
    EXPECT_EQ(b->getHp(), c.hpAfter);
    EXPECT_EQ(cell->count, c.leavesGrid ? 0 : 1);
    const auto occupy = sentFor("occupy", b->getChrID());
    ASSERT_EQ(occupy.size(), 1u);
    EXPECT_EQ(occupy[0]["teamIdx"].asInt(), 2);
    const auto events = sentFor("bldEv", b->getChrID());
    if (c.buildingEvent == 0) {
        EXPECT_TRUE(events.empty());
    } else {
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["evIdx"].asInt(), c.buildingEvent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FallenLocObjTable,
    ::testing::Values(
        // A tree keeps its owner and its cells until it has fallen.
        FallenCase{"BigTree", 3, DataBase::BUILDING_TYPE_BTREE, 0, 0, false, 0},
        FallenCase{"SmallTree", 3, DataBase::BUILDING_TYPE_STREE, 0, 0, false, 0},
        // A candle changes sides with full hit points.
        FallenCase{"Candle", 7, DataBase::BUILDING_TYPE_DRCAN, 2, 20000, false, 0},
        FallenCase{"Palm", 8, DataBase::BUILDING_TYPE_BEACHPALM, 2, 0, true, 4},
        FallenCase{"FakeIceBase", 9, DataBase::BUILDING_TYPE_ICEFAKEBASE, 2, 0, true, 0}),
    [](const ::testing::TestParamInfo<FallenCase>& info) { return std::string(info.param.name); });

TEST_F(MechanicsFixture, FelledTreesAndPalmsStartTheirFallTimers) {
    setField(8, "\"param1\":20000,\"param4\":1");
    BtlServer::BuildingParam* palm = placeObj(DataBase::BUILDING_TYPE_BEACHPALM, IXYH(6, 2, 0));
    step(palm);
    BtlServer::ChrParam* attacker = place(kUserA, IXYH(3, 2, 0));
    ASSERT_TRUE(palm->damage(20000, attacker->getChrID(), 0));
    EXPECT_EQ(palm->uni.beachPalm.fellTeam, 1);
    EXPECT_EQ(palm->uni.beachPalm.fallTimer, 1);

    setField(3, "\"param1\":20000");
    BtlServer::BuildingParam* tree = placeObj(DataBase::BUILDING_TYPE_BTREE, IXYH(10, 2, 0));
    ASSERT_TRUE(tree->damage(20000, attacker->getChrID(), 0));
    EXPECT_EQ(tree->uni.forest.fellTeam, 1);
    EXPECT_EQ(tree->uni.forest.fallTimer, 1);
    // A fallen tree is no longer a target.
    EXPECT_FALSE(tree->isTargetOfAttack(static_cast<int>(attacker->getChrID())));
}

}  // namespace
}  // namespace mechanicstest
