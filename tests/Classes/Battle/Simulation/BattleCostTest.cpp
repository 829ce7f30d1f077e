/*
 * Checks a cost gauge made of whole points (have) and a fractional remainder (dec) that recovery
 * steps fill. Each step adds to the remainder and turns a full 1 into points, while add, sub and
 * the setters change the points directly under differing limits. The tests therefore fix which
 * calls cap at max, which clear the remainder and which leave values as given. The last test sends
 * the state through JSON text and back.
 */
#include "Battle/Simulation/BattleCost.h"

#include <gtest/gtest.h>

#include <climits>

#include "Util/JsonValue.h"

TEST(BattleCostTest, TheDefaultGaugeStartsFullAndRefillsAPointEverySixSeconds) {
    BattleCost cost;
    EXPECT_EQ(cost.max, 30);
    EXPECT_EQ(cost.getHaveCost(), 30);
    EXPECT_EQ(cost.dec, 0.f);
    // At 30 steps a second, 1/180 per step makes one point in 180 steps, which is the 6 seconds
    // held in oneSec.
    EXPECT_FLOAT_EQ(cost.addDec, 1.f / 180.f);
    EXPECT_FLOAT_EQ(cost.oneSec, 6.f);
    EXPECT_EQ(cost.prevSendHaveCost, -1);
    EXPECT_EQ(cost.plusToHaveCost, 0);

    cost.sub(30);
    EXPECT_EQ(cost.getHaveCost(), 0);
    // Single-precision sums of 1/180: the 180th step gains the first point.
    for (int frame = 1; frame < 180; ++frame) {
        ASSERT_FALSE(cost.recover()) << frame;
        ASSERT_EQ(cost.getHaveCost(), 0);
    }
    EXPECT_TRUE(cost.recover());
    EXPECT_EQ(cost.getHaveCost(), 1);
    EXPECT_GT(cost.dec, 0.f);
    EXPECT_LT(cost.dec, 1.f / 180.f);

    const BattleCost sized(12);
    EXPECT_EQ(sized.max, 12);
    EXPECT_EQ(sized.have, 12);
    EXPECT_FLOAT_EQ(sized.oneSec, 6.f);
}

TEST(BattleCostTest, LargeStepsCarryTheirRemainder) {
    BattleCost cost;
    // A rate of 0 leaves the step's argument as the only source of gain, so the remainders can be
    // followed exactly.
    cost.init(10, 0.f);
    cost.setHaveCost(0);
    // A step pays out at most one point: 2.5 gives 1 and leaves 1.5. The next step adds nothing,
    // yet gains a point from what was left.
    EXPECT_TRUE(cost.recover(2.5f));
    EXPECT_EQ(cost.have, 1);
    EXPECT_FLOAT_EQ(cost.dec, 1.5f);
    EXPECT_TRUE(cost.recover(0.f));
    EXPECT_EQ(cost.have, 2);
    EXPECT_FLOAT_EQ(cost.dec, 0.5f);
    EXPECT_FALSE(cost.recover(0.f));
    EXPECT_EQ(cost.have, 2);
}

TEST(BattleCostTest, ACountStepMayOverfillUntilTheNextStep) {
    BattleCost cost;
    cost.init(10, 0.f);
    cost.setHaveCost(9);
    // The remainder reaches 1, and the count of 3 is paid for it without a cap: 9 + 3 = 12 with a
    // maximum of 10.
    EXPECT_TRUE(cost.recoverWithCount(3, 1.f));
    EXPECT_EQ(cost.have, 12);
    EXPECT_EQ(cost.dec, 0.f);
    cost.dec = 0.75f;
    // Since 12 is above the maximum, this step only settles the gauge to 10, drops the 0.75 and
    // reports no gain.
    EXPECT_FALSE(cost.recoverWithCount(1));
    EXPECT_EQ(cost.have, 10);
    EXPECT_EQ(cost.dec, 0.f);
    // A full gauge never gains.
    EXPECT_FALSE(cost.recover(5.f));
    EXPECT_EQ(cost.have, 10);
    EXPECT_EQ(cost.dec, 0.f);
}

TEST(BattleCostTest, AddSettlesAtTheMaximumAndSubHasNoFloor) {
    BattleCost full;
    full.add(5);
    EXPECT_EQ(full.have, 30);
    EXPECT_EQ(full.dec, 0.f);

    BattleCost minus;
    minus.dec = 0.25f;  // a full gauge's remainder is left as it is by a removal
    minus.add(-2);
    EXPECT_EQ(minus.have, 28);
    EXPECT_FLOAT_EQ(minus.dec, 0.25f);

    BattleCost low;
    low.sub(45);
    EXPECT_EQ(low.have, -15);
    // The sum of -15 and INT_MIN does not fit in an int, so the result stops at INT_MIN instead of
    // wrapping. Subtracting 1 more leaves it there.
    low.add(INT_MIN);
    EXPECT_EQ(low.have, INT_MIN);
    low.sub(1);
    EXPECT_EQ(low.have, INT_MIN);
}

TEST(BattleCostTest, RatesBoundsAndPendingPoints) {
    BattleCost cost;
    cost.setAddDecimalPerRecover(0.f);
    // oneSec is 1 / (rate * 30). Rates of 0 or below have no such value and get 10000 instead;
    // 1/300 gives 10.
    EXPECT_EQ(cost.oneSec, 10000.f);
    // A full gauge gains nothing at any rate, so one point is removed first to make the zero rate
    // the reason.
    cost.sub(1);
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(cost.recover());
    EXPECT_EQ(cost.have, 29);
    cost.setAddDecimalPerRecover(-1.f);
    EXPECT_EQ(cost.oneSec, 10000.f);
    cost.setAddDecimalPerRecover(1.f / 300.f);
    EXPECT_FLOAT_EQ(cost.oneSec, 10.f);

    // setHaveCost caps at max but has no lower limit. setHaveCostAndDecimal applies neither limit,
    // so 99 stands with a maximum of 30.
    cost.setHaveCost(99);
    EXPECT_EQ(cost.have, 30);
    cost.setHaveCost(-4);
    EXPECT_EQ(cost.have, -4);
    cost.setHaveCostAndDecimal(99, 0.5f);
    EXPECT_EQ(cost.have, 99);
    EXPECT_EQ(cost.dec, 0.5f);

    cost.setPrevSendHaveCost(17);
    EXPECT_EQ(cost.prevSendHaveCost, 17);
    cost.addToPlusToHaveCost(3);
    cost.addToPlusToHaveCost(-5);
    EXPECT_EQ(cost.plusToHaveCost, -2);
    cost.debugLog("nothing");
}

TEST(BattleCostTest, JsonFormCarriesFiveValuesAsTheyStand) {
    BattleCost cost;
    cost.init(20, 0.01f);
    cost.setHaveCostAndDecimal(7, 0.375f);
    cost.setPrevSendHaveCost(5);
    Json::Value json(Json::objectValue);
    cost.getToJsonValue(json);
    EXPECT_EQ(json.size(), 5u);
    EXPECT_EQ(json["max"].asInt(), 20);
    EXPECT_EQ(json["have"].asInt(), 7);
    // 0.375 is 3/8, which a float holds exactly, so it can be compared without a tolerance.
    EXPECT_EQ(json["dec"].asDouble(), 0.375);

    Json::Value text;
    ASSERT_TRUE(Util::JsonValue::parse(Util::JsonValue::toCompactString(json), text));
    BattleCost back;
    back.setByJson(text);
    EXPECT_EQ(back.max, 20);
    EXPECT_EQ(back.have, 7);
    EXPECT_EQ(back.dec, 0.375f);
    EXPECT_EQ(back.addDec, 0.01f);
    EXPECT_EQ(back.oneSec, cost.oneSec);

    // oneSec is taken, not recomputed; missing keys read 0.
    Json::Value sparse;
    ASSERT_TRUE(Util::JsonValue::parse(R"({"addDec":0.5,"have":"3"})", sparse));
    back.setByJson(sparse);
    EXPECT_EQ(back.max, 0);
    // The string "3" is not converted to a number; it reads as 0 and replaces the earlier 7.
    EXPECT_EQ(back.have, 0);
    EXPECT_EQ(back.addDec, 0.5f);
    EXPECT_EQ(back.oneSec, 0.f);
}
