// Each kind's set-up from the battle-field record, with and without the
// record, and the ruin-block index draw.

#include <algorithm>

#include "MechanicsFixture.h"

namespace mechanicstest {
namespace {

using DataBase::BuildingType;
using Battle::IChrSize;

// Places location objects through the fixture and checks what their set-up wrote: hit points,
// body, vulnerability and the values of each kind. setField replaces battle-field record 1, then
// placeObj creates the object, runs initLocObjOfKind with that record and puts it on the grid, so
// the record has to be written before the object is placed. Two tables drive the parameterised
// tests, one for single kinds and one for ruin blocks. Random draws start from the seed the
// fixture sets in SetUp.
struct SetUpCase {
    const char* name;
    BuildingType type;
    bool withRecord;
    int hp;
    int maxHp;
    IChrSize body;
    bool invulnerable;
};

// Record values: param1 11000, param2 22000, param3 3300, param4 4400,
// param5 55, param6 6, param7 7.
const char* const kParams =
    "\"param1\":11000,\"param2\":22000,\"param3\":3300,\"param4\":4400,\"param5\":55,\"param6\":6,\"param7\":7";

class LocObjSetUpTable : public MechanicsFixture, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(LocObjSetUpTable, HitPointsBodyAndVulnerability) {
    const SetUpCase& c = GetParam();
    // The record has type 3 in every row that uses one, yet the candle also takes its hit points
    // from it. The other rows must get the defaults.
    if (c.withRecord) setField(3, kParams);
    // The body passed in is all zeros, so the sizes expected of trees and forest blocks can only
    // come from the set-up.
    BtlServer::BuildingParam* b = placeObj(c.type, IXYH(6, 2, 0), 0, IChrSize(0, 0, 0, 0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getHp(), c.hp);
    EXPECT_EQ(b->getMaxHp(), c.maxHp);
    EXPECT_EQ(b->getChrSize(), c.body);
    EXPECT_EQ(b->isInvulnerable(), c.invulnerable);
}

// With the record, the big tree and the fake ice base read param1, the small tree and the candle
// param2. Forest blocks, the cactus and the palm stay at 100000 and invulnerable whatever the
// record says. Row names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LocObjSetUpTable,
    ::testing::Values(
        SetUpCase{"BigTree", DataBase::BUILDING_TYPE_BTREE, true, 11000, 11000, IChrSize(1, 1, 1, 1), false},
        SetUpCase{"BigTreeNoRecord", DataBase::BUILDING_TYPE_BTREE, false, 500000, 500000, IChrSize(1, 1, 1, 1),
                  false},
        SetUpCase{"SmallTree", DataBase::BUILDING_TYPE_STREE, true, 22000, 22000, IChrSize(1, 0, 0, 1), false},
        SetUpCase{"SmallTreeNoRecord", DataBase::BUILDING_TYPE_STREE, false, 300000, 300000, IChrSize(1, 0, 0, 1),
                  false},
        SetUpCase{"ForestBlock1", DataBase::BUILDING_TYPE_FORBLK1, true, 100000, 100000, IChrSize(1, 0, 0, 1), true},
        SetUpCase{"ForestBlock2", DataBase::BUILDING_TYPE_FORBLK2, true, 100000, 100000, IChrSize(1, 0, 0, 3), true},
        SetUpCase{"Candle", DataBase::BUILDING_TYPE_DRCAN, true, 22000, 22000, IChrSize(), false},
        SetUpCase{"CandleNoRecord", DataBase::BUILDING_TYPE_DRCAN, false, 300000, 300000, IChrSize(), false},
        SetUpCase{"FakeIceBase", DataBase::BUILDING_TYPE_ICEFAKEBASE, true, 11000, 11000, IChrSize(), false},
        SetUpCase{"FakeIceBaseNoRecord", DataBase::BUILDING_TYPE_ICEFAKEBASE, false, 500000, 500000, IChrSize(),
                  false},
        SetUpCase{"Cactus", DataBase::BUILDING_TYPE_CACTUS, true, 100000, 100000, IChrSize(), true},
        // A palm off the beach is a plain object.
        SetUpCase{"PalmOffTheBeach", DataBase::BUILDING_TYPE_BEACHPALM, true, 100000, 100000, IChrSize(), true}),
    [](const ::testing::TestParamInfo<SetUpCase>& info) { return std::string(info.param.name); });

TEST_F(MechanicsFixture, TreesTakePowerDefenceAndDelayFromTheRecordOrTheirDefaults) {
    setField(3, kParams);
    // Both sizes read defence from param3, but the big tree takes power and delay from param4 and
    // param6, the small one from param5 and param7.
    const auto* big = placeObj(DataBase::BUILDING_TYPE_BTREE, IXYH(3, 2, 0));
    const auto* small = placeObj(DataBase::BUILDING_TYPE_STREE, IXYH(10, 2, 0));
    EXPECT_EQ(big->uni.forest.power, 4400);
    EXPECT_EQ(big->uni.forest.defence, 3300);
    EXPECT_EQ(big->uni.forest.delay, 6);
    EXPECT_EQ(small->uni.forest.power, 55);
    EXPECT_EQ(small->uni.forest.defence, 3300);
    EXPECT_EQ(small->uni.forest.delay, 7);

    // Only param1 is left, so power drops to 0 and the delay falls back to a default that differs
    // by size.
    setField(3, "\"param1\":1000");
    const auto* bigDefault = placeObj(DataBase::BUILDING_TYPE_BTREE, IXYH(3, 4, 0));
    const auto* smallDefault = placeObj(DataBase::BUILDING_TYPE_STREE, IXYH(10, 4, 0));
    EXPECT_EQ(bigDefault->uni.forest.delay, 42);
    EXPECT_EQ(smallDefault->uni.forest.delay, 25);
    EXPECT_EQ(bigDefault->uni.forest.power, 0);
}

TEST_F(MechanicsFixture, QuicksandDurationAndIntervalFromTheRecord) {
    // param6 6 s of push, intervals drawn from 7 to 11 s.
    setField(2, "\"param6\":6,\"param7\":7");
    // The interval is drawn anew for each object, so it takes many to see the range. At 30 frames
    // a second, 7 to 11 s is 210 to 330 frames.
    std::vector<int> intervals;
    for (int i = 0; i < 40; ++i) {
        const auto* sand = placeObj(DataBase::BUILDING_TYPE_QUICKSAND, IXYH(6, 0, 0), 2);
        EXPECT_EQ(sand->uni.desert.amount, 2);
        EXPECT_EQ(sand->getQuicksandPush(), 2);
        EXPECT_EQ(sand->uni.desert.duration, 180);
        intervals.push_back(sand->uni.desert.interval);
    }
    for (int v : intervals) {
        EXPECT_EQ(v % 30, 0);
        EXPECT_GE(v, 210);
        EXPECT_LE(v, 330);
    }
    // Both ends of the range have to turn up. With five equally likely values, forty draws would
    // miss a given end about once in 7500 runs.
    EXPECT_NE(std::find(intervals.begin(), intervals.end(), 210), intervals.end());
    EXPECT_NE(std::find(intervals.begin(), intervals.end(), 330), intervals.end());
}

TEST_F(MechanicsFixture, QuicksandWithoutARecordPushesFiveSecondsEveryTen) {
    const auto* sand = placeObj(DataBase::BUILDING_TYPE_QUICKSAND, IXYH(6, 0, 0), -1);
    EXPECT_EQ(sand->uni.desert.duration, 150);
    EXPECT_EQ(sand->uni.desert.interval, 300);
    EXPECT_EQ(sand->getQuicksandPush(), -1);
}

TEST_F(MechanicsFixture, PalmOnTheBeachStandsFelledUntilItGrows) {
    setField(8, "\"param1\":40000,\"param2\":7000,\"param3\":900,\"param4\":12,\"param5\":300,\"param6\":9");
    BtlServer::BuildingParam* palm = placeObj(DataBase::BUILDING_TYPE_BEACHPALM, IXYH(8, 3, 0));
    palm->clearCollision();
    EXPECT_EQ(palm->getChrSize(), IChrSize(1, 1, 1, 1));
    EXPECT_EQ(palm->getMaxHp(), 40000);
    // A felled palm already has its maximum, but no current hit points, and it belongs to team 0.
    EXPECT_EQ(palm->getHp(), 0);
    EXPECT_EQ(palm->getTeamIndexOfObj(), 0);
    EXPECT_TRUE(palm->isInvulnerable());
    const auto& p = palm->uni.beachPalm;
    EXPECT_EQ(p.attack, 7000);
    EXPECT_EQ(p.defence, 900);
    EXPECT_EQ(p.delay, 9);
    EXPECT_EQ(p.regrowFrames, 300);
    EXPECT_EQ(p.regrowCountdown, 12);

    // Without a first countdown and the other values it grows after 450 frames.
    setField(8, "\"param1\":40000");
    const auto* plain = placeObj(DataBase::BUILDING_TYPE_BEACHPALM, IXYH(8, 3, 0));
    EXPECT_EQ(plain->uni.beachPalm.delay, 42);
    EXPECT_EQ(plain->uni.beachPalm.regrowFrames, 450);
    EXPECT_EQ(plain->uni.beachPalm.regrowCountdown, 450);
}

TEST_F(MechanicsFixture, DraculaLightsKeepTheirArgumentAsVariant) {
    setField(7);
    for (BuildingType type : {DataBase::BUILDING_TYPE_DRCANSTICK, DataBase::BUILDING_TYPE_DRPOLE,
                              DataBase::BUILDING_TYPE_DRCSLLIGHT}) {
        const auto* light = placeObj(type, IXYH(3, 1, 0), 3);
        EXPECT_EQ(light->variant, 3) << type;
        EXPECT_EQ(light->uni.dracula.defence, 0);
        EXPECT_TRUE(light->isInvulnerable());
    }
}

// One index draw and what follows from it. The index counts from 1, so index 3 reads the third
// entry of HP and DEF.
struct RuinIndexCase {
    const char* name;
    std::string lists;  // the ruin tables
    int arg;
    int index;
    int hp;
    int defence;
};

class RuinBlockIndexTable : public MechanicsFixture, public ::testing::WithParamInterface<RuinIndexCase> {};

TEST_P(RuinBlockIndexTable, IndexHitPointsDefenceAndBody) {
    const RuinIndexCase& c = GetParam();
    // With empty lists a type 4 record is still written, only without its tbl member. The row
    // called NoRecord therefore tests a record that has no ruin table.
    setField(4, c.lists.empty() ? "" : ruinTable(c.lists));
    BtlServer::BuildingParam* block = placeObj(DataBase::BUILDING_TYPE_RNBLK, IXYH(7, 2, 0), c.arg);
    EXPECT_EQ(block->variant, c.index);
    EXPECT_EQ(block->getHp(), c.hp);
    EXPECT_EQ(block->getMaxHp(), c.hp);
    EXPECT_EQ(block->uni.ruin.defence, c.defence);
    EXPECT_FALSE(block->isInvulnerable());
    EXPECT_EQ(block->getChrSize(), Battle::FieldInfo::GetChrSizeWithBuidingType(DataBase::BUILDING_TYPE_RNBLK, c.index));
}

const char* const kHpDef = "\"HP\":[1000,2000,3000,4000],\"DEF\":[10,20,30,40]";

// The argument picks the weight list: 0 reads AP0, and 1 reads AP1, where [0,7] leaves only index
// 2. A missing list, a zero sum or a negative one (-4 + 3 = -1) gives index 1, which still reads
// its own hit points and defence.
INSTANTIATE_TEST_SUITE_P(
    Draws, RuinBlockIndexTable,
    ::testing::Values(
        RuinIndexCase{"OnlyThirdWeighted", std::string("\"AP0\":[0,0,5],") + kHpDef, 0, 3, 3000, 30},
        RuinIndexCase{"ArgumentReadsAP1", std::string("\"AP0\":[0,0,5],\"AP1\":[0,7],") + kHpDef, 1, 2, 2000, 20},
        RuinIndexCase{"NoRecord", "", 0, 1, 1, 0},
        RuinIndexCase{"MissingTable", std::string("\"AP1\":[0,7],") + kHpDef, 0, 1, 1000, 10},
        RuinIndexCase{"ZeroSum", std::string("\"AP0\":[0,0],") + kHpDef, 0, 1, 1000, 10},
        RuinIndexCase{"NegativeSum", std::string("\"AP0\":[-4,3],") + kHpDef, 0, 1, 1000, 10},
        // Index 4 lies past the short lists: hit points 1, defence 0.
        RuinIndexCase{"PastTheLists", "\"AP0\":[0,0,0,1],\"HP\":[5],\"DEF\":[6]", 0, 4, 1, 0}),
    [](const ::testing::TestParamInfo<RuinIndexCase>& info) { return std::string(info.param.name); });

TEST_F(MechanicsFixture, RuinIndexDrawFollowsTheWeights) {
    setField(4, ruinTable("\"AP0\":[1,0,3]"));
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 400; ++i) {
        const int index = BtlServer::BuildingParam::selectRuinBlkIdxWithTableKey(record(), "AP0");
        // Ends the test before an index outside 1 to 3 could reach past the end of counts.
        ASSERT_GE(index, 1);
        ASSERT_LE(index, 3);
        ++counts[index];
    }
    // Weights 1, 0 and 3 should split 400 draws into about 100, 0 and 300, so the limits leave
    // room for chance.
    EXPECT_EQ(counts[2], 0);
    EXPECT_GT(counts[1], 50);
    EXPECT_GT(counts[3], 2 * counts[1]);
}

TEST_F(MechanicsFixture, RuinActionCentreIsTheMiddleOfTheBodyRoundedDown) {
    struct Case {
        IChrSize body;
        IXYH centre;
    };
    // Columns run from 5 - back to 5 + front, rows from 3 - yLow to 3 + yHigh. Body (3, 0, 1, 0)
    // covers columns 5 to 8 and rows 2 to 3, with middles 6.5 and 2.5, hence (6, 2). Body (0, 1,
    // 0, 0) covers columns 4 to 5 and gives 4.
    const Case cases[] = {
        {IChrSize(), IXYH(5, 3, 0)},
        {IChrSize(1, 0, 0, 2), IXYH(5, 4, 0)},
        {IChrSize(0, 1, 0, 0), IXYH(4, 3, 0)},
        {IChrSize(3, 0, 1, 0), IXYH(6, 2, 0)},
        {IChrSize(2, 2, 1, 1), IXYH(5, 3, 0)},
    };
    for (const Case& c : cases) {
        // A cactus keeps the body it is given, whereas the set-up of a tree would replace it.
        BtlServer::BuildingParam* b = placeObj(DataBase::BUILDING_TYPE_CACTUS, IXYH(5, 3, 0), 0, c.body);
        IXYH centre;
        b->getRuinActionCenterPos(centre);
        EXPECT_EQ(centre, c.centre) << c.body.front << c.body.back << c.body.yLow << c.body.yHigh;
    }
}

}  // namespace
}  // namespace mechanicstest
