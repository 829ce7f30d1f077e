/*
 * Checks how a login bonus answer becomes a list of entries, when a new bonus day is due, and how
 * the league item list is read. The day checks rest on three shared inputs: the two master values
 * written by setTuning, the server clock moved by townAt, and save record 21, where the saved
 * login day is kept between calls. That record is cleared around each test so that no day leaks
 * from one into the next.
 */
#include "CastleTown/LogInBonusInfo.h"

#include <gtest/gtest.h>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"

namespace {

using namespace CslTown;

constexpr auto parse = testkit::parseJson;

class LogInBonusInfoTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        Util::SaveData::get(21);
        Util::SaveData::remove(21);
    }
    void TearDown() override {
        Util::SaveData::remove(21);
        // town stays null in a test that never calls townAt; otherwise this gives back the
        // reference retained there.
        if (town) town->release();
        testkit::EngineTest::TearDown();
    }
    void setTuning(int offsetHours, int mode) {
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
            "{\"ParamArray\":[{\"id\":546,\"key\":\"A\",\"value\":" + std::to_string(offsetHours) +
            "},{\"id\":551,\"key\":\"B\",\"value\":" + std::to_string(mode) + "}]}"));
    }
    void townAt(const char* text) {
        HTTPDataMediator::msLastServerTime.parse(text);
        HTTPDataMediator::msLastLocalTime.setPastMsec(Util::DateTime::millisecNow());
        if (!town) {
            town = MainController::create();
            town->retain();
        }
    }
    MainController* town = nullptr;
};

TEST_F(LogInBonusInfoTest, EntriesOfBaseAndCampaign) {
    setTuning(0, 1);
    townAt("2024-06-10 12:00:00");
    LogInBonusInfo info;
    EXPECT_EQ(info.initWithJson(parse(R"({"other":1})")), 1);
    EXPECT_EQ(info.initWithJson(parse(R"({"bonusPresent":{}})")), 0);
    // The second present of the day gives no value2, so it keeps the 100 of the first. Base fills
    // nextPresents with item 9 for tomorrow and item 10 as key; campaign has no tomorrow, so its
    // key count 7 becomes nextCount and keyCount stays 0.
    ASSERT_EQ(info.initWithJson(parse(R"({"bonusPresent":{
      "base":[{"eventID":1,"countDay":3,"todayPresent":{"count":2,"itemID1":7,"kind1":1,"value1":100,"itemID2":8},
               "tomorrowPresent":{"count":3,"itemID1":9},"keyPresent":{"count":7,"itemID1":10}}],
      "campaign":[{"eventID":2,"keyPresent":{"count":7,"itemID1":11}}]}})")),
              1);
    ASSERT_EQ(info.mBonuses.size(), 2u);
    const auto& base = info.mBonuses[0];
    ASSERT_EQ(base.todayPresents.size(), 2u);
    EXPECT_EQ(base.todayPresents[0].itemID, 7);
    EXPECT_EQ(base.todayPresents[1].itemID, 8);
    EXPECT_EQ(base.todayPresents[1].value, 100) << "kept from the previous present";
    EXPECT_EQ(base.nextCount, 3);
    EXPECT_EQ(base.keyCount, 7);
    ASSERT_EQ(base.nextPresents.size(), 2u);
    EXPECT_EQ(base.nextPresents[1].itemID, 10);
    const auto& campaign = info.mBonuses[1];
    EXPECT_EQ(campaign.campaign, 1);
    EXPECT_EQ(campaign.nextCount, 7);
    EXPECT_EQ(campaign.keyCount, 0);
    EXPECT_EQ(Util::SaveData::getString(21, "LOGIN_CAMPAIGN_BONUS_TIME", ""), "2024-06-10 00:00:00");
}

TEST_F(LogInBonusInfoTest, BonusDayIsShiftedByTheOffset) {
    setTuning(4, 1);
    townAt("2024-06-10 03:00:00");
    LogInBonusInfo info;
    info.saveLoginTime();
    // 03:00 less 4 hours is 23:00 on the 9th, and only that day's midnight is kept. At 03:59:59
    // the shifted time is 86399 s past it; one second later a new day starts.
    EXPECT_EQ(info.mLoginTime.toString(), "2024-06-09 00:00:00");
    EXPECT_FALSE(info.isCheckLoginBonus());
    townAt("2024-06-10 03:59:59");
    EXPECT_FALSE(info.isCheckLoginBonus()) << "still within 86399 s of the shifted day";
    townAt("2024-06-10 04:00:00");
    EXPECT_TRUE(info.isCheckLoginBonus());
}

TEST_F(LogInBonusInfoTest, SwitchValuesAndNoSavedDay) {
    townAt("2024-06-10 12:00:00");
    LogInBonusInfo info;
    setTuning(0, 1);
    EXPECT_TRUE(info.isCheckLoginBonus()) << "nothing saved yet";
    info.saveLoginTime();
    EXPECT_FALSE(info.isCheckLoginBonus());
    // One object answers each call by the tuning set just before: 1 compares days, 2 reports a
    // bonus even on the saved day, and 0 reports none even with no day saved.
    setTuning(0, 2);
    EXPECT_TRUE(info.isCheckLoginBonus());
    setTuning(0, 0);
    Util::SaveData::remove(21);
    EXPECT_FALSE(info.isCheckLoginBonus());
}

TEST_F(LogInBonusInfoTest, LeagueItemsSkipItemZero) {
    LeagueUseItem items;
    // Item 0 is dropped, and so is the entry whose ID is the string "32", leaving only item 31.
    items.initWithJson(parse(R"({"showChallengeItem":1,"useLeagueItemList":[{"itemID":0,"itemNum":2},)"
                             R"({"itemID":31,"itemNum":4},{"itemID":"32"}]})"));
    EXPECT_EQ(items.mShowChallengeItem, 1);
    ASSERT_EQ(items.mItems.size(), 1u);
    ASSERT_NE(items.getUseItem(31), nullptr);
    EXPECT_EQ(items.getUseItem(31)->itemCount, 4);
    EXPECT_EQ(items.getUseItem(5), nullptr);
    items.initWithJson(parse(R"({"showChallengeItem":0})"));
    EXPECT_EQ(items.mItems.size(), 1u) << "no list: kept";
}

}  // namespace
