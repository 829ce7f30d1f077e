// The event calendar, event effects and the event display tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "MasterDataFixture.h"
#include "Util/DateTime.h"

namespace {

using namespace DataBase;
using mastertest::table;

// Checks which calendar events count at a given moment, and the lookups of event effects, board
// captions and display tables around them. The moment is passed into each calendar query, and most
// tests build their events as JSON text with event() and load them into a local array. Since dates
// are written as local times, SetUp pins the time zone to Tokyo before any are parsed, and
// TearDown puts the process's own zone back for later tests.
class MasterEventCalendarTest : public mastertest::MasterFixture {
protected:
    void SetUp() override {
        MasterFixture::SetUp();
        const char* tz = std::getenv("TZ");
        // The value is copied at once, because the pointer from getenv() may no longer be valid
        // after the setenv() below. hadTz is kept separately, since an empty TZ and an unset one
        // are different settings.
        savedTz = tz ? tz : "";
        hadTz = tz != nullptr;
        ::setenv("TZ", "Asia/Tokyo", 1);
        ::tzset();
    }
    void TearDown() override {
        if (hadTz)
            ::setenv("TZ", savedTz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        MasterFixture::TearDown();
    }
    // The result of parse() is not checked, so the text has to be a well-formed date like those
    // used here.
    static Util::DateTime at(const char* text) {
        Util::DateTime t;
        t.parse(text);
        return t;
    }
    // Builds one record by plain joining, without escaping. Text passed as more must begin with a
    // comma and hold complete key and value pairs, as in ", \"bldg\": 4".
    static std::string event(int id, int platform, int type, const char* start, const char* end,
                             const std::string& more = "") {
        return "{\"id\": " + std::to_string(id) + ", \"platform\": " + std::to_string(platform) +
               ", \"eventType\": " + std::to_string(type) + ", \"startDate\": \"" + start + "\", \"endDate\": \"" +
               end + "\"" + more + "}";
    }
    // Plays the part of the tuning values: an event whose valname is ON is switched on, and one
    // with another name is off.
    static int gate(const std::string& key) { return key == "ON" ? 1 : 0; }

    std::string savedTz;
    bool hadTz = false;
};

TEST_F(MasterEventCalendarTest, RunningEventOfATypeFromStartUpToEnd) {
    MasterEventArray events;
    ASSERT_TRUE(events.initWithJsonText(table(
        event(1, 1, 7, "2020-01-01 00:00:00", "2020-02-01 00:00:00") + "," +
        event(2, 2, 7, "2020-01-10 12:00:00", "2020-01-20 12:00:00") + "," +
        event(3, 2, 7, "2020-01-01 00:00:00", "2020-03-01 00:00:00") + "," +
        event(4, 2, 9, "2020-01-01 00:00:00", "2020-03-01 00:00:00"))));
    // Starts are inclusive and ends exclusive. At 11:59:59 on 10 January event 3 is found, and at
    // 12:00:00 event 2 starts and is preferred although 3 still runs. At 12:00:00 on 20 January
    // event 2 has ended and 3 is back. Event 1 covers the first five days too, but is never found,
    // being for platform 1.
    const struct {
        const char* now;
        int type;
        int id;  // 0: none
    } cases[] = {
        {"2020-01-05 00:00:00", 7, 3},  {"2020-01-10 11:59:59", 7, 3}, {"2020-01-10 12:00:00", 7, 2},
        {"2020-01-20 12:00:00", 7, 3},  {"2020-03-01 00:00:00", 7, 0}, {"2019-12-31 23:59:59", 7, 0},
        {"2020-02-15 00:00:00", 9, 4},  {"2020-02-15 00:00:00", 0, 0}, {"2020-02-15 00:00:00", 6, 0},
    };
    for (const auto& c : cases) {
        const MasterEvent* found = events.getRecordByEventTypeAndDate(c.type, at(c.now));
        EXPECT_EQ(found ? found->id : 0, c.id) << c.now << " type " << c.type;
    }
    // Event 4 ends at this moment. One millisecond earlier it must still be found, so times are
    // compared in milliseconds and not in whole seconds.
    Util::DateTime almost = at("2020-03-01 00:00:00");
    almost.setPastMsec(almost.getPastMsec() - 1);
    EXPECT_NE(events.getRecordByEventTypeAndDate(9, almost), nullptr) << "one millisecond before the end";
}

TEST_F(MasterEventCalendarTest, HarvestAndDecorationScans) {
    MasterEventArray events;
    ASSERT_TRUE(events.initWithJsonText(table(
        event(1, 2, 1, "2020-01-01 00:00:00", "2021-01-01 00:00:00", ", \"hvstType\": 3, \"effScale\": 150") + "," +
        event(2, 2, 1, "2020-01-01 00:00:00", "2021-01-01 00:00:00",
              ", \"hvstType\": 3, \"effScale\": 200, \"valname\": \"ON\", \"bldg\": 4") +
        "," +
        event(3, 2, 1, "2020-01-01 00:00:00", "2021-01-01 00:00:00",
              ", \"hvstType\": 3, \"effScale\": 300, \"valname\": \"OFF\", \"bldg\": 4") +
        "," + event(4, 1, 1, "2020-01-01 00:00:00", "2021-01-01 00:00:00", ", \"hvstType\": 100, \"effScale\": 500"))));
    const Util::DateTime now = at("2020-06-01 00:00:00");
    // Events 1 and 2 both count, and the later scale replaces the earlier one; they are not
    // multiplied. Event 3 would give 300, but its valname is OFF.
    EXPECT_EQ(events.getHarvestScale(3, now, &gate), 200) << "the last counting event";
    EXPECT_EQ(events.getHarvestScale(3, now, nullptr), 150) << "without tuning values gated events are off";
    EXPECT_EQ(events.getHarvestScale(MasterEvent::kVaultHarvest, now, &gate), 100) << "platform 1 never counts";
    // With no running event the scale is 100, the neutral answer.
    EXPECT_EQ(events.getHarvestScale(3, at("2022-01-01 00:00:00"), &gate), 100);
    std::vector<const MasterEvent*> decorations;
    events.getDecorations(4, now, &gate, decorations);
    // Events 2 and 3 both name building 4, and only 2 is switched on. Event 1 names no building.
    ASSERT_EQ(decorations.size(), 1u);
    EXPECT_EQ(decorations[0]->id, 2);
    EXPECT_TRUE(events.isNumberedWithoutGaps());
}

TEST_F(MasterEventCalendarTest, AGapIsReportedAndHidesNoLaterEvent) {
    MasterEventArray events;
    // The capture has to exist before the load, because the gap is reported while the records are
    // read.
    mastertest::LogCapture log;
    ASSERT_TRUE(events.initWithJsonText(table(
        event(1, 2, 1, "2020-01-01 00:00:00", "2021-01-01 00:00:00", ", \"hvstType\": 3, \"effScale\": 150") + "," +
        event(5, 2, 7, "2020-01-01 00:00:00", "2021-01-01 00:00:00", ", \"hvstType\": 3, \"effScale\": 250"))));
    EXPECT_FALSE(events.isNumberedWithoutGaps());
    // The jump from 1 to 5 leaves out three IDs but gives a single log line.
    EXPECT_EQ(log.lines().size(), 1u);
    const Util::DateTime now = at("2020-06-01 00:00:00");
    // Event 5 lies behind the gap and its 250 wins over the 150 of event 1. A scan that stopped at
    // the first missing ID would answer 150.
    EXPECT_EQ(events.getHarvestScale(3, now, &gate), 250);
    ASSERT_NE(events.getRecordByEventTypeAndDate(7, now), nullptr);

    MasterEventArray empty;
    // A table without events has no gap to report, even though its load failed. Type 0 is asked
    // for next because a default record would match it.
    EXPECT_FALSE(empty.initWithJsonText(std::string("{}")));
    EXPECT_TRUE(empty.isNumberedWithoutGaps());
    EXPECT_EQ(empty.getRecordByEventTypeAndDate(0, now), nullptr) << "never the default record";
    EXPECT_EQ(empty.getHarvestScale(0, now, &gate), 100);
}

TEST_F(MasterEventCalendarTest, EffectsByGroupAndCastleLevel) {
    MasterEventEffectArray effects;
    ASSERT_TRUE(effects.initWithJsonText(
        table("{\"id\": 1, \"effectGroupID\": 2, \"lvMin\": 1, \"lvMax\": 10},"
              "{\"id\": 2, \"effectGroupID\": 2, \"lvMin\": 11, \"lvMax\": 20},"
              "{\"id\": 3, \"effectGroupID\": 0, \"lvMin\": 0, \"lvMax\": 99}")));
    const struct {
        // Both level bounds are inclusive: in group 2, level 10 gives effect 1, level 11 gives 2
        // and level 21 gives none. Group 0 means no group, so effect 3 is never found, although
        // its levels 0 to 99 cover both group 0 queries.
        int group, level, id;
    } cases[] = {{2, 10, 1}, {2, 11, 2}, {2, 1, 1}, {2, 20, 2}, {2, 21, 0}, {2, 0, 0}, {0, 5, 0}, {0, 0, 0}, {3, 5, 0}};
    for (const auto& c : cases) {
        const MasterEventEffect* e = effects.getRecordByGroupIDAndCastleLevel(c.group, c.level);
        EXPECT_EQ(e ? e->id : 0, c.id) << c.group << "/" << c.level;
    }
}

TEST_F(MasterEventCalendarTest, BoardCaptions) {
    MasterBattleEventBoardArray boards;
    ASSERT_TRUE(boards.initWithJsonText(
        table("{\"id\": 1, \"loadType\": 1, \"param3\": \"CAP\"}, {\"id\": 2, \"loadType\": 2, \"param3\": \"CAP\"},"
              "{\"id\": 3, \"loadType\": 3, \"param3\": \"CAP\"}, {\"id\": 4, \"loadType\": 3}")));
    // A caption needs both a loadType of 2 or 3 and a param3: record 1 fails on the type, and
    // record 4 has no text.
    EXPECT_FALSE(boards.getRecord(1, false)->isCaptionDrawn());
    EXPECT_TRUE(boards.getRecord(2, false)->isCaptionDrawn());
    EXPECT_TRUE(boards.getRecord(3, false)->isCaptionDrawn());
    EXPECT_FALSE(boards.getRecord(4, false)->isCaptionDrawn());
}

TEST_F(MasterEventCalendarTest, SampleCalendarAndDisplayTables) {
    useSampleResources();
    MasterData* m = master();
    ASSERT_TRUE(m->initMasterData());
    // The sample events for the ruby types and the harvest must cover this date; moving their
    // dates can make the checks below fail.
    const Util::DateTime now = at("2024-05-01 10:00:00");
    const MasterEvent* discount =
        m->mMasterEventArray.getRecordByEventTypeAndDate(MasterEvent::EventType_BeginnerRubyDiscount, now);
    ASSERT_NE(discount, nullptr);
    // For this event type effScale is not a percentage but the group ID of the effects, from which
    // the castle level, here 1, picks one.
    const MasterEventEffect* effect = m->mMasterEventEffectArray.getRecordByGroupIDAndCastleLevel(discount->effScale, 1);
    ASSERT_NE(effect, nullptr);
    EXPECT_GE(effect->id, 1);
    EXPECT_NE(m->mMasterEventArray.getRecordByEventTypeAndDate(MasterEvent::EventType_RubyVolume, now), nullptr);
    EXPECT_TRUE(m->mMasterEventArray.isNumberedWithoutGaps());
    const int crop = m->mMasterFoodArray.getRecord(1, true)->cropSE;
    // The crop's cropSE serves as the harvest type. No gate is passed, so the sample event giving
    // 150 must not depend on a tuning value.
    EXPECT_EQ(m->mMasterEventArray.getHarvestScale(crop, now, nullptr), 150);
    EXPECT_EQ(m->mMasterEventArray.getHarvestScale(MasterEvent::kVaultHarvest, now, nullptr), 100);
    EXPECT_NE(m->mMasterCollaboEventArray.getRecord(1, false), nullptr);
    EXPECT_NE(m->mMasterFestivalEventResArray.getRecord(1, false), nullptr);
    EXPECT_NE(m->mMasterLoginBaseDialogArray.getRecord(1, false), nullptr);
    EXPECT_NE(m->mMasterLoginCampaignDialogArray.getRecord(1, false), nullptr);
    EXPECT_NE(m->mMasterTreasureHuntIconArray.getRecord(1, false), nullptr);
    EXPECT_EQ(m->mMasterDailyLeaderIconArray.getRecord(1, false)->modelName, "DAILY_ICON");
}

}  // namespace
