/*
 * Checks how the event records read their JSON and how they answer questions about time windows,
 * saved values and pass lists. The tests build records on the stack, hand parsed text to
 * initWithJson and then read getters or public members. Collaboration events and festival entries
 * take the current time from the running town, so the fixture keeps one retained MainController
 * and steers its clock through two static times of HTTPDataMediator; with no town, both answer as
 * closed. The stadium schedule is handed the time as an argument and needs no town.
 */
#include "CastleTown/EventInfo.h"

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

Util::DateTime at(const char* text) {
    Util::DateTime t;
    t.parse(text);
    return t;
}

class EventInfoTest : public testkit::EngineTest {
protected:
    void TearDown() override {
        // Gives back the retain taken in townAt before the base fixture tears down. A test that
        // never called townAt has no town to release.
        if (town) town->release();
        testkit::EngineTest::TearDown();
    }
    // A town whose virtual server time is `text` (it runs on by the milliseconds the test takes).
    void townAt(const char* text) {
        HTTPDataMediator::msLastServerTime.parse(text);
        // Taken together with the server time, so the elapsed local time added to it starts near
        // zero.
        HTTPDataMediator::msLastLocalTime.setPastMsec(Util::DateTime::millisecNow());
        if (!town) {
            town = MainController::create();
            town->retain();
        }
    }
    MainController* town = nullptr;
};

TEST_F(EventInfoTest, CollaborationEventWindowIncludesStartExcludesEnd) {
    CollaboEventInfo c;
    c.initWithJson(parse(R"({"id":7,"startDate":"2024-05-01 00:00:00","endDate":"2024-05-10 00:00:00"})"));
    EXPECT_EQ(c.getCollaboEventID(), 0) << "no town: the empty date";
    struct Case {
        const char* now;
        int id;
    } cases[] = {{"2024-04-30 23:59:59", 0}, {"2024-05-01 00:00:00", 7}, {"2024-05-09 23:59:59", 7},
                 {"2024-05-10 00:00:00", 0}};
    for (const Case& k : cases) {
        townAt(k.now);
        EXPECT_EQ(c.getCollaboEventID(), k.id) << k.now;
    }
    EXPECT_TRUE(c.isFirst());
    // The clock now stands at the end date, where the current ID is 0, yet save still writes 7: it
    // stores the event's own ID, not the open one.
    c.save();
    EXPECT_EQ(Util::SaveData::getInt(15, "COLLABO_EVENT_ID", 0), 7);
    // Clearing the member shows that load brings 7 back from the saved record and not from memory.
    c.mSeenID = 0;
    EXPECT_EQ(c.load(), 7);
    EXPECT_FALSE(c.isFirst());
    EXPECT_FALSE(c.isFesQualifyLeague());
}

TEST_F(EventInfoTest, SchemeTextsAreStoredOnce) {
    CollaboEventInfo c;
    EXPECT_EQ(c.loadScheme(), nullptr);
    c.saveScheme("app://a");
    c.saveScheme("app://b");
    const std::string before = Util::JsonValue::toCompactString(*c.loadScheme());
    EXPECT_EQ(before, R"(["app://a","app://b"])");
    c.mSchemeSaved = false;
    c.saveScheme("app://a");
    EXPECT_TRUE(c.mSchemeSaved);
    EXPECT_EQ(Util::JsonValue::toCompactString(*c.loadScheme()), before);
    c.removeScheme();
    EXPECT_EQ(c.loadScheme(), nullptr);
}

TEST_F(EventInfoTest, LeaguePeriodPrefersLeagueInfoAndDefaultsPayCounts) {
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
        std::string(R"({"ParamArray":[{"id":279,"key":"A","value":3},{"id":280,"key":"B","value":4}]})")));
    LeaguePeriodInfo l;
    // The pay counts and openSubLeagueType are read from the top level even beside a leagueInfo.
    // Only the S count is missing here, so it falls back to the master value 3 while the M count
    // stays at the 9 sent.
    l.initWithJson(parse(R"({"leagueInfo":{"class":3,"statusIcon":2},"class":5,"rank":1,"mLeaguePayCount":9,)"
                         R"("openSubLeagueType":2})"));
    EXPECT_EQ(l.mClass, 3);
    EXPECT_EQ(l.mRank, 99) << "the top-level rank is not read when leagueInfo is present";
    EXPECT_EQ(l.mStatusIcon, 2);
    EXPECT_EQ(l.mSLeaguePayCount, 3);
    EXPECT_EQ(l.mMLeaguePayCount, 9);
    EXPECT_TRUE(l.isOpenDefenseLeague());
    EXPECT_FALSE(l.isOpenGroupChatLeague());
    l.initWithJson(parse(R"({"class":5})"));
    EXPECT_EQ(l.mClass, 5);
    EXPECT_EQ(l.mStatusIcon, 0) << "reset before each read";
    EXPECT_EQ(l.mMLeaguePayCount, 4);
}

TEST_F(EventInfoTest, StadiumScheduleNeedsEveryLimitAndBothDates) {
    StadiumSchedule s;
    const char* full = R"({"startDate":"2024-01-01 00:00:00","endDate":"2024-01-08 00:00:00","castleLv":5,)"
                       R"("passWinMax":3,"passLoseMax":2,"viewPass":{"single":[11,12],"multi":[21]}})";
    ASSERT_EQ(s.initWithJson(parse(full)), 1);
    EXPECT_TRUE(s.isEnable());
    EXPECT_TRUE(s.isOpen(at("2024-01-01 00:00:00")));
    EXPECT_FALSE(s.isOpen(at("2024-01-08 00:00:00")));
    EXPECT_EQ(s.getValidPassItemIDListSingle(), (std::vector<int>{11, 12}));
    s.initWithJson(parse(full));
    EXPECT_EQ(s.getValidPassItemIDListMulti(), (std::vector<int>{21})) << "reading twice gives the same list";
    EXPECT_EQ(s.getValidPassItemIDListSingle(), (std::vector<int>{11, 12}));
    s.initWithJson(parse(R"({"viewPass":{"multi":[22,23]}})"));
    EXPECT_EQ(s.getValidPassItemIDListMulti(), (std::vector<int>{22, 23})) << "a list sent replaces the one held";
    EXPECT_EQ(s.getValidPassItemIDListSingle(), (std::vector<int>{11, 12})) << "a list not sent stays";

    EXPECT_EQ(s.initWithJson(parse("[1]")), 0);
    EXPECT_EQ(s.mCastleLv, 5);
    // Only this limit changes; the dates and the other limits stay from before. One zero limit is
    // enough to shut the schedule, even on a day inside its window.
    s.initWithJson(parse(R"({"passLoseMax":0})"));
    EXPECT_FALSE(s.isEnable());
    EXPECT_FALSE(s.isOpen(at("2024-01-02 00:00:00")));

    StadiumInfo info;
    // "multi" is an array where an object is expected, so its ticketID stays 0.
    info.initWithJson(parse(R"({"single":{"ticketID":4,"winCount":2},"multi":[1]})"));
    EXPECT_EQ(info.mSingle.ticketID, 4);
    EXPECT_EQ(info.mMulti.ticketID, 0);
}

TEST_F(EventInfoTest, DailyLeaderBattlesRepeatMissingMembers) {
    DailyLeaderBattle d;
    // A missing member is copied from the entry before, so [5] travels through two entries to the
    // third. An empty list counts as sent, which is why the third entry's open is empty and not
    // [1,2].
    d.initWithJson(parse(R"({"eventSchedule":[{"eid":1,"open":[1,2],"targetUnitList":[5]},{"eid":2},{"open":[]}]})"));
    ASSERT_EQ(d.mBattles.size(), 3u);
    EXPECT_EQ(d.mBattles[1].eid, 2);
    EXPECT_EQ(d.mBattles[1].open, (std::vector<int>{1, 2}));
    EXPECT_EQ(d.mBattles[2].targetUnitList, (std::vector<int>{5}));
    EXPECT_TRUE(d.mBattles[2].open.empty());
    d.initWithJson(parse(R"({"other":1})"));
    EXPECT_EQ(d.mBattles.size(), 3u) << "no schedule: kept";
}

TEST_F(EventInfoTest, FestivalEntryWindow) {
    FestivalInfoCastle f;
    f.initWithJson(parse(R"({"eventID":3,"entryStartDate":"2024-02-01 00:00:00","entryEndDate":"2024-02-02 00:00:00"})"));
    EXPECT_FALSE(f.isEntryTime()) << "no town";
    townAt("2024-02-01 12:00:00");
    EXPECT_TRUE(f.isEntryTime());
    townAt("2024-02-02 00:00:00");
    EXPECT_FALSE(f.isEntryTime());
}

}  // namespace
