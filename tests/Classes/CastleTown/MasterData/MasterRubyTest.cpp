// Ruby prices of money, food, time, castle points and dragon medals.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>

#include "MasterDataFixture.h"

namespace {

using namespace DataBase;
using mastertest::table;

// Checks how amounts of a resource turn into a ruby price. A load groups the points by type into
// curves, calcNeedRubyForRes100() reads a float price off one curve, and the calcRubyFor methods
// choose a curve and make the price an int. The tests work on the array inside master(), and each
// loads its own points first.
class MasterRubyTest : public mastertest::MasterFixture {
protected:
    MasterRubyArray& ruby() { return master()->mMasterRubyArray; }
    // Static, so that the source lambda, which captures nothing, can read it.
    static int medals;
};

int MasterRubyTest::medals = 0;

// Builds one point as a JSON object: the amount res costs rubyValue. The start of a tier, rangeSt,
// matters in the type 5 test and stays 0 elsewhere.
std::string point(int id, int type, int res, int rubyValue, int rangeSt = 0) {
    return "{\"id\":" + std::to_string(id) + ",\"type\":" + std::to_string(type) +
           ",\"resourceValue\":" + std::to_string(res) + ",\"rubyValue\":" + std::to_string(rubyValue) +
           ",\"rangeSt\":" + std::to_string(rangeSt) + "}";
}

TEST_F(MasterRubyTest, LineCurvesWithTheLastSegmentExtended) {
    // Type 1 rises from 1 ruby at 100 to 11 at 1100, so 600 costs 1 + 500 * 10 / 1000 = 6. Below
    // the first point the price stays at 1; past the last one the slope goes on, so 2100 costs 21.
    ASSERT_TRUE(ruby().initWithJsonText(table(point(2, 1, 1100, 11) + "," + point(1, 1, 100, 1) + "," +
                                              point(3, 2, 100, 5) + "," + point(4, 2, 200, 5))));
    const MasterRubyList& keen = ruby().getCurve(MasterRuby::TYPE_KEEN);
    ASSERT_EQ(keen.size(), 2u);
    EXPECT_EQ(keen[0]->id, 1) << "points in id order";
    EXPECT_FLOAT_EQ(ruby().calcNeedRubyForRes100(keen, 50), 1.f);
    EXPECT_FLOAT_EQ(ruby().calcNeedRubyForRes100(keen, 100), 1.f);
    EXPECT_FLOAT_EQ(ruby().calcNeedRubyForRes100(keen, 600), 6.f);
    EXPECT_FLOAT_EQ(ruby().calcNeedRubyForRes100(keen, 2100), 21.f);
    // The int price rounds up: 650 costs 6.5 and becomes 7, while an exact 6 stays 6.
    EXPECT_EQ(ruby().calcRubyForKeen(650), 7);
    EXPECT_EQ(ruby().calcRubyForKeen(600), 6);
    // The same ruby value at both ends: the segment's ruby value, not the amount.
    EXPECT_FLOAT_EQ(ruby().calcNeedRubyForRes100(ruby().getCurve(2), 150), 5.f);
    EXPECT_EQ(ruby().calcRubyForFood(150), 5);
    EXPECT_EQ(ruby().calcRubyForFood(300), 5) << "the flat segment extended";
}

TEST_F(MasterRubyTest, OnePointCurvesScaleAndTimeDropsTheFraction) {
    // A lone point prices in proportion: 90 / 60 * 1 = 1.5. Time cuts the fraction where keen
    // rounds up, so 119 still costs 1.
    ASSERT_TRUE(ruby().initWithJsonText(table(point(1, 3, 60, 1) + "," + point(2, 4, 0, 3))));
    EXPECT_FLOAT_EQ(ruby().calcNeedRubyForRes100(ruby().getCurve(3), 90), 1.5f);
    EXPECT_EQ(ruby().calcRubyForTime(90), 1);
    EXPECT_EQ(ruby().calcRubyForTime(119), 1);
    EXPECT_EQ(ruby().calcRubyForTime(120), 2);
    // A point without a resource value cannot price anything.
    mastertest::LogCapture log;
    // FLT_MAX stands for "no price". The int methods turn it into INT_MAX, as converting a float
    // beyond the int range is undefined.
    EXPECT_EQ(ruby().calcNeedRubyForRes100(ruby().getCurve(4), 10), FLT_MAX);
    EXPECT_EQ(ruby().calcRubyForCastlePt(10), INT_MAX);
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(MasterRubyTest, TierCurvesFollowTheDragonMedalsPerUnit) {
    // The source is asked at each calculation, so changing medals needs no new load.
    MasterRubyArray::setDragonMedalPerCharacterSource([] { return medals; });
    ASSERT_TRUE(ruby().initWithJsonText(
        table(point(1, 5, 1, 3, 0) + "," + point(2, 5, 1, 2, 10) + "," + point(3, 5, 1, 9, 99))));
    // The tier with the greatest start not above the medal count applies: 12 and 10 take the one
    // starting at 10, so 4 units cost 8. Below all starts, as with -4, the first tier applies.
    const struct { int medals, perUnit; } cases[] = {{12, 2}, {5, 3}, {10, 2}, {0, 3}, {-4, 3}, {99, 9}};
    for (const auto& c : cases) {
        medals = c.medals;
        EXPECT_FLOAT_EQ(ruby().calcNeedRubyForRes100(ruby().getCurve(5), 4), 4.f * c.perUnit) << c.medals;
        EXPECT_EQ(ruby().calcRubyForDragonMedal(4), 4 * c.perUnit) << c.medals;
    }
    // The source is static and would outlast this test, so it is removed here. Without one the
    // count is 0.
    MasterRubyArray::setDragonMedalPerCharacterSource(nullptr);
    EXPECT_EQ(MasterRubyArray::getDragonMedalPerCharacter(), 0);
}

TEST_F(MasterRubyTest, EmptyCurveIsAnErrorThatSaturates) {
    ASSERT_TRUE(ruby().initWithJsonText(table(point(1, 1, 100, 1) + "," + point(2, 9, 100, 1))));
    // Capturing starts after the load, so the single line counted below comes from the
    // calculation.
    mastertest::LogCapture log;
    EXPECT_EQ(ruby().calcNeedRubyForRes100(ruby().getCurve(2), 100), FLT_MAX);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(ruby().calcRubyForFood(100), INT_MAX);
    EXPECT_EQ(ruby().calcRubyForTime(5), INT_MAX);
    EXPECT_TRUE(ruby().getCurve(9).empty()) << "types beyond 5 join no curve";
    EXPECT_TRUE(ruby().getCurve(0).empty()) << "nor does the default record";
}

TEST_F(MasterRubyTest, ExtremeAmountsNeverOverflow) {
    ASSERT_TRUE(ruby().initWithJsonText(table(point(1, 1, 1, 1) + "," + point(2, 1, 2, 2147483647) + "," +
                                              // Two resource values that differ as ints but not as floats.
                                              point(3, 2, 16777216, 1) + "," + point(4, 2, 16777217, 2))));
    EXPECT_EQ(ruby().calcRubyForKeen(2147483647), INT_MAX);
    // Written as a subtraction because 2147483648 does not fit an int. An amount below the first
    // point costs that point's price, 1.
    EXPECT_EQ(ruby().calcRubyForKeen(-2147483647 - 1), 1);
    // As a float 16777217 rounds to 16777216, so the segment has no width and a slope would divide
    // by zero.
    EXPECT_EQ(ruby().calcRubyForFood(20000000), 2) << "no slope between them: the higher point's price, not the amount";
}

TEST_F(MasterRubyTest, PointsByType) {
    ASSERT_TRUE(ruby().initWithJsonText(
        table(point(1, 1, 100, 1) + "," + point(2, 1, 200, 2) + "," + point(3, 4, 10, 1) + "," + point(4, 3, 60, 1))));
    // The second argument is a position within the type, counted from 0 in id order. A position
    // outside the curve, negative ones included, gives the shared empty record.
    EXPECT_EQ(ruby().getRecordByType(1, 1)->id, 2);
    EXPECT_EQ(ruby().getRecordByType(3, 0)->id, 4);
    EXPECT_EQ(ruby().getRecordByType(1, 2), &MasterRuby::empty());
    EXPECT_EQ(ruby().getRecordByType(1, -1), &MasterRuby::empty());
    EXPECT_EQ(ruby().getRecordByType(4, 0), &MasterRuby::empty()) << "even though curve 4 has a point";
    EXPECT_EQ(ruby().getCurve(4).size(), 1u);
    EXPECT_EQ(ruby().getRecord(3, false)->resourceValue, 10);

    ASSERT_TRUE(ruby().initWithJsonText(table(point(9, 1, 5, 5))));
    EXPECT_EQ(ruby().getCurve(1).size(), 1u) << "curves are rebuilt by each load";
    EXPECT_TRUE(ruby().getCurve(4).empty());
}

}  // namespace
