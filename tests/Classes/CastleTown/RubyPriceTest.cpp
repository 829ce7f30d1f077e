/*
 * Checks how resources, build time and medals convert into rubies, and how the player's decrease
 * calls buy a missing amount with them. The fixture loads kCurves into the shared master data
 * before each test, so the expected prices follow from those ratios. Some tests call the price
 * functions directly; others set the player's counts and read what a decrease left. A discount
 * needs a town, a running event, its effect record and a castle level in range, which openDiscount
 * sets up together.
 */
#include "CastleTown/RubyPrice.h"

#include <gtest/gtest.h>

#include <climits>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "support/EngineTest.h"

namespace {

using namespace CslTown;

// One-point curves: money 1 ruby per 10, food 1 per 5, time 3 per minute,
// castle points 1 per 2, dragon medals 2 per medal.
const char* kCurves = R"({"ParamArray":[
  {"id":1,"type":1,"resourceValue":10,"rubyValue":1},
  {"id":2,"type":2,"resourceValue":5,"rubyValue":1},
  {"id":3,"type":3,"resourceValue":1,"rubyValue":3},
  {"id":4,"type":4,"resourceValue":2,"rubyValue":1},
  {"id":5,"type":5,"resourceValue":1,"rubyValue":2}]})";

// The virtual server time runs on from the last server time.
void setServerTime(const char* text) {
    // Both stamps belong together: the local one marks the moment at which the server time held,
    // and the local time passed since then is added to it.
    HTTPDataMediator::msLastServerTime.parse(text);
    HTTPDataMediator::msLastLocalTime.setPastMsec(Util::DateTime::millisecNow());
}

class RubyPriceTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        m = DataBase::MasterData::sharedMasterData();
        ASSERT_TRUE(m->mMasterRubyArray.initWithJsonText(std::string(kCurves)));
        p = GetCurrentPlayerInfo();
    }
    void TearDown() override {
        if (controller) controller->release();
        testkit::EngineTest::TearDown();
    }
    // An ASSERT in a helper leaves only the helper, so the calling test runs on after a failed
    // load.
    void setTuning(const std::string& records) {
        ASSERT_TRUE(m->mMasterValueArray.initWithJsonText("{\"ParamArray\":[" + records + "]}"));
    }
    // A town with a rookie discount of `scale` per mille running now.
    void openDiscount(int scale) {
        // The event's effScale 7 selects the effect record with effectGroupID 7, whose levels 1 to
        // 10 include the castle level 2 set below.
        ASSERT_TRUE(m->mMasterEventArray.initWithJsonText(std::string(
            R"({"ParamArray":[{"id":1,"platform":2,"eventType":9,"effScale":7,)"
            R"("startDate":"2024-01-01 00:00:00","endDate":"2024-02-01 00:00:00"}]})")));
        ASSERT_TRUE(m->mMasterEventEffectArray.initWithJsonText(
            R"({"ParamArray":[{"id":3,"effectGroupID":7,"lvMin":1,"lvMax":10,"effectScale":)" +
            std::to_string(scale) + "}]}"));
        setServerTime("2024-01-15 12:00:00");
        controller = MainController::create();
        controller->retain();
        p->setCastleLevel(2);
    }

    DataBase::MasterData* m = nullptr;
    PlayerInfo* p = nullptr;
    MainController* controller = nullptr;
};

// Seconds are cut to whole minutes before pricing: 119 s is 1 minute, so 3 rubies. A negative time
// costs nothing.
TEST_F(RubyPriceTest, FinishNowPricesWholeMinutes) {
    struct Case {
        int seconds;
        int rubies;
    } cases[] = {{0, 0}, {59, 0}, {60, 3}, {119, 3}, {120, 6}, {3599, 59 * 3}, {3600, 60 * 3}, {-61, 0}};
    for (const Case& c : cases) EXPECT_EQ(getNeedRubyForEndImm(c.seconds), c.rubies) << c.seconds;
}

// The value works per mille and 0 leaves the price unscaled: 60 s costs 3, and 3 * 1500 / 1000 =
// 4.5 becomes 5.
TEST_F(RubyPriceTest, TreasurePriceScalesByTuningValueAndRoundsUp) {
    setTuning(R"({"id":577,"key":"T577","value":0})");
    EXPECT_EQ(getNeedRubyForEndImmTreasure(60), 3);
    setTuning(R"({"id":577,"key":"T577","value":1500})");
    EXPECT_EQ(getNeedRubyForEndImmTreasure(60), 5) << "4.5 rounded up";
    EXPECT_EQ(getNeedRubyForEndImmTreasure(30), 0);
}

TEST_F(RubyPriceTest, RookieDiscountAppliesOnlyToMoneyWhenAskedAndOpen) {
    EXPECT_EQ(calcRubyForKeen(70, true), 7) << "no town: no discount";
    openDiscount(500);
    ASSERT_NE(p->checkRookieRubyDiscount(), nullptr);
    EXPECT_EQ(calcRubyForKeen(70, true), 4) << "3.5 rounded up";
    EXPECT_EQ(calcRubyForKeen(70, false), 7);
    // Starting at 9 proves that the call writes the 0.
    int out = 9;
    EXPECT_EQ(calcRubyForFood(10, &out), 2);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(calcRubyForFood(10, nullptr), 2);

    p->setCastleLevel(11);
    EXPECT_EQ(p->checkRookieRubyDiscount(), nullptr) << "outside the effect's levels";
    p->setCastleLevel(2);
    // The end date itself is already outside the event. The level went back to 2 first, so time is
    // the only reason left.
    setServerTime("2024-02-01 00:00:00");
    EXPECT_EQ(p->checkRookieRubyDiscount(), nullptr) << "the event has ended";
    EXPECT_EQ(calcRubyForKeen(70, true), 7);
}

TEST_F(RubyPriceTest, NoCurveGivesTheLargestPriceNotUndefinedBehaviour) {
    ASSERT_TRUE(m->mMasterRubyArray.initWithJsonText(std::string(R"({"ParamArray":[]})")));
    EXPECT_EQ(calcRubyForCastlePt(5), INT_MAX);
    EXPECT_EQ(getNeedRubyForEndImm(600), INT_MAX);
    setTuning(R"({"id":577,"key":"T577","value":1500})");
    // Scaling INT_MAX by 1.5 has to stay at INT_MAX instead of overflowing.
    EXPECT_EQ(getNeedRubyForEndImmTreasure(600), INT_MAX);
}

TEST_F(RubyPriceTest, TakingACostBuysOnlyTheShortfallAndOnlyWhenCovered) {
    p->mKeenCount = 60;
    p->mRubyCount = 10;
    EXPECT_FALSE(p->decreaseKeen(100, false));
    EXPECT_EQ(p->mKeenCount, 60);
    EXPECT_EQ(p->mRubyCount, 10);

    EXPECT_TRUE(p->decreaseKeen(100, true));
    EXPECT_EQ(p->mKeenCount, 0);
    EXPECT_EQ(p->mRubyCount, 6) << "40 money cost 4 rubies";

    EXPECT_TRUE(p->decreaseKeen(0, true));
    p->mKeenCount = 50;
    EXPECT_TRUE(p->decreaseKeen(20, true));
    EXPECT_EQ(p->mKeenCount, 30);
    EXPECT_EQ(p->mRubyCount, 6) << "no shortfall, no rubies";

    // 100 food short costs 20 rubies, more than held: nothing changes.
    p->mFoodCount = 0;
    EXPECT_FALSE(p->decreaseFood(100, true, 0));
    EXPECT_EQ(p->mRubyCount, 6);
    EXPECT_EQ(p->mFoodCount, 0);

    // 4 points are missing at 2 per ruby, so 2 of the 6 rubies go.
    p->mCastlePt = 1;
    EXPECT_TRUE(p->decreaseCastlePt(5, true));
    EXPECT_EQ(p->mCastlePt, 0);
    EXPECT_EQ(p->mRubyCount, 4);
}

TEST_F(RubyPriceTest, DragonMedalsAreBoughtOnlyWhenTheTuningValueAllows) {
    p->mDragonMedalCount = 4;
    p->mRubyCount = 100;
    setTuning(R"({"id":576,"key":"T576","value":0})");
    EXPECT_FALSE(p->decreaseDragonMedal(10, true));
    EXPECT_EQ(p->mRubyCount, 100);
    EXPECT_EQ(p->mDragonMedalCount, 4);
    setTuning(R"({"id":576,"key":"T576","value":1})");
    // 6 medals are missing at 2 rubies each: 100 - 12 = 88.
    EXPECT_TRUE(p->decreaseDragonMedal(10, true));
    EXPECT_EQ(p->mDragonMedalCount, 0);
    EXPECT_EQ(p->mRubyCount, 88);
}

}  // namespace
