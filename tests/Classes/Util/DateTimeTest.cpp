/*
 * Tests a time value that keeps local calendar fields side by side with 32-bit seconds since the
 * epoch and milliseconds: how text, years and clock readings get into it, and how it compares,
 * prints and words the time passed. The fixture fixes the zone to JST-9 unless a test switches it,
 * so expected seconds can be worked out from UTC without the code under test. Fields and seconds
 * are checked apart, because they can name different days. The last tests also load the text table
 * and the tuning values, which are global, and the fixture resets the engine state after each
 * test.
 */
#include "CastleTown/MasterData/MasterData.h"
#include "engine/base/ResetRegistry.h"
#include "Util/DateTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "Util/TextManager.h"
#include "engine/base/ResetRegistry.h"
#include "support/FakeClock.h"

using Util::DateTime;

namespace {

// In a zone string of this form the number is what has to be added to local time to get UTC, so
// JST-9 lies nine hours ahead of UTC.
constexpr const char* kJapan = "JST-9";
// One hour ahead of UTC, two in summer. M3.5.0 means the last Sunday of March and M10.5.0/3 the
// last Sunday of October at 3:00 local time.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// Runs each test in a fixed zone and puts the process zone back afterwards.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // An unset TZ and an empty one are different things to restore, so whether it was set is
        // remembered apart from its text.
        hadZone_ = tz != nullptr;
        // The text is copied because a later setenv may make the pointer from getenv stale.
        if (tz) savedZone_ = tz;
        useZone(kJapan);
    }
    void TearDown() override {
        if (hadZone_) {
            setenv("TZ", savedZone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        engine::resetAllState();
    }
    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        // Changing the variable is not enough by itself: tzset() makes the C library read it
        // again.
        tzset();
    }

private:
    bool hadZone_ = false;
    std::string savedZone_;
};

// Seconds since the epoch of a UTC calendar time (64-bit, any year).
int64_t utcSeconds(int year, int month, int day, int hour, int min, int sec) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, but days from 1.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = min;
    tm.tm_sec = sec;
    // timegm takes the fields as UTC whatever TZ says, so the expected values do not depend on the
    // zone under test.
    return static_cast<int64_t>(timegm(&tm));
}

// A local time of the JST-9 zone.
int32_t japanSeconds(int year, int month, int day, int hour, int min, int sec) {
    // Japan has one offset all year here, so taking off 9 * 3600 = 32400 seconds is enough:
    // 1970-01-01 09:00:00 gives 0. The cast does not check its range, so the time passed in has to
    // fit 32 bits.
    return static_cast<int32_t>(utcSeconds(year, month, day, hour, min, sec) - 9 * 3600);
}

struct Fields {
    int year, month, day, hour, min, sec;
};

// The value stores the year counted from 1900 but the month from 1, while Fields holds the full
// calendar year. The seconds since the epoch are not compared here.
void expectFields(const DateTime& d, const Fields& f) {
    EXPECT_EQ(d.mYear + 1900, f.year);
    EXPECT_EQ(d.mMonth, f.month);
    EXPECT_EQ(d.mDay, f.day);
    EXPECT_EQ(d.mHour, f.hour);
    EXPECT_EQ(d.mMin, f.min);
    EXPECT_EQ(d.mSec, f.sec);
}

}  // namespace

TEST_F(DateTimeTest, ParseClampsFieldsAndComputesLocalSeconds) {
    // Each field is clamped on its own and nothing is carried: month 13, day 40 and hour 25 become
    // 12, 31 and 23. The years come out as if 1900 were taken off before setYear's folding: 1899
    // gives -1 and is held at 1900, while 3915 gives 2015 and folds back to 2015.
    struct Row {
        const char* text;
        Fields fields;
        int32_t seconds;
    };
    const int32_t outOfRange = 0;  // seconds a 32-bit time value cannot hold read as 0
    // Japan's clock showed 09:00 at the epoch. 12:00 on the day before is therefore 21 hours
    // earlier, which makes -21 * 3600 = -75600.
    const Row rows[] = {
        {"2015-03-14 12:34:56", {2015, 3, 14, 12, 34, 56}, japanSeconds(2015, 3, 14, 12, 34, 56)},
        {"2015-13-40 25:61:61", {2015, 12, 31, 23, 59, 59}, japanSeconds(2015, 12, 31, 23, 59, 59)},
        // Day 31 is kept for every month; the seconds are those of 1 May.
        {"2015-04-31 10:00:00", {2015, 4, 31, 10, 0, 0}, japanSeconds(2015, 5, 1, 10, 0, 0)},
        {"2016-02-30 00:00:00", {2016, 2, 30, 0, 0, 0}, japanSeconds(2016, 3, 1, 0, 0, 0)},
        {"2015-03-14", {2015, 3, 14, 0, 0, 0}, japanSeconds(2015, 3, 14, 0, 0, 0)},
        {"2015", {2015, 1, 1, 0, 0, 0}, japanSeconds(2015, 1, 1, 0, 0, 0)},
        {"2015-", {2015, 1, 1, 0, 0, 0}, japanSeconds(2015, 1, 1, 0, 0, 0)},
        {"2015-00-00 -1:-1:-1", {2015, 1, 1, 0, 0, 0}, japanSeconds(2015, 1, 1, 0, 0, 0)},
        {"2015/03/14 12:34", {2015, 3, 14, 12, 34, 0}, japanSeconds(2015, 3, 14, 12, 34, 0)},
        {"2015-03-14T12:34:56.789Z", {2015, 3, 14, 12, 34, 56}, japanSeconds(2015, 3, 14, 12, 34, 56)},
        {"2015-3-4 1:2:3", {2015, 3, 4, 1, 2, 3}, japanSeconds(2015, 3, 4, 1, 2, 3)},
        {"+2015-+3-04 05:06:07", {2015, 3, 4, 5, 6, 7}, japanSeconds(2015, 3, 4, 5, 6, 7)},
        // A space before a number stops the reading; the rest counts as 0.
        {"2015-03-14  12:34:56", {2015, 3, 14, 0, 0, 0}, japanSeconds(2015, 3, 14, 0, 0, 0)},
        {"2015-03-14 12: 34:56", {2015, 3, 14, 12, 0, 0}, japanSeconds(2015, 3, 14, 12, 0, 0)},
        {"2015-03-xx 12:34:56", {2015, 3, 1, 0, 0, 0}, japanSeconds(2015, 3, 1, 0, 0, 0)},
        {" 2015-03-14", {1900, 1, 1, 0, 0, 0}, outOfRange},
        {"abc", {1900, 1, 1, 0, 0, 0}, outOfRange},
        {"-", {1900, 1, 1, 0, 0, 0}, outOfRange},
        {"99999999999-03-14", {1900, 1, 1, 0, 0, 0}, outOfRange},
        {"2015-99999999999-14", {2015, 1, 1, 0, 0, 0}, japanSeconds(2015, 1, 1, 0, 0, 0)},
        {"-2147483648-01-02", {1900, 1, 2, 0, 0, 0}, outOfRange},
        {"1899-06-01 00:00:00", {1900, 6, 1, 0, 0, 0}, outOfRange},
        {"0000-00-00", {1900, 1, 1, 0, 0, 0}, outOfRange},
        // The ends of the 32-bit seconds: 1901-12-13 20:45:52 UTC is the first.
        {"1901-12-14 05:45:51", {1901, 12, 14, 5, 45, 51}, outOfRange},
        {"1901-12-14 05:45:52", {1901, 12, 14, 5, 45, 52}, INT32_MIN},
        {"2035-12-31 23:59:59", {2035, 12, 31, 23, 59, 59}, japanSeconds(2035, 12, 31, 23, 59, 59)},
        {"2036-01-01 00:00:00", {2035, 1, 1, 0, 0, 0}, japanSeconds(2035, 1, 1, 0, 0, 0)},
        {"3915-06-01 00:00:00", {2015, 6, 1, 0, 0, 0}, japanSeconds(2015, 6, 1, 0, 0, 0)},
        {"1970-01-01 09:00:00", {1970, 1, 1, 9, 0, 0}, 0},
        {"1969-12-31 12:00:00", {1969, 12, 31, 12, 0, 0}, -75600},
    };
    // Seconds of 0 can mean the epoch itself or a time out of range, so the fields are compared as
    // well.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        DateTime d;
        d.setPastMsec(1234567);  // milliseconds that parsing must clear
        d.parse(r.text);
        expectFields(d, r.fields);
        EXPECT_EQ(d.mPassedSec, r.seconds);
        EXPECT_EQ(d.mMsec, 0);
    }
}

TEST_F(DateTimeTest, AValidServerTimePrintsBackTheSameText) {
    for (const char* text : {"2015-03-14 12:34:56", "2015-04-31 10:00:00", "2035-12-31 23:59:59", "1970-01-01 00:00:00",
                             "2024-02-29 00:00:01"}) {
        DateTime d;
        d.parse(text);
        // Printing uses the fields, not the seconds: 31 April comes back as 31 April although its
        // seconds are those of 1 May.
        EXPECT_EQ(d.toString(0), text);
        DateTime again;
        again.parse(d.toString(0).c_str());
        EXPECT_EQ(again.mPassedSec, d.mPassedSec) << text;
    }
}

TEST_F(DateTimeTest, NullOrEmptyTextLeavesTheValueAsItWas) {
    DateTime d;
    d.setPastMsec(1426304096789LL);
    const DateTime before = d;
    d.parse(nullptr);
    d.parse("");
    EXPECT_EQ(d, before);
    EXPECT_EQ(d.mMsec, 789);
    // Equality looks at seconds and milliseconds alone, so it takes the printed text to show that
    // the fields were left as they were too.
    EXPECT_EQ(d.toString(0), before.toString(0));
}

TEST_F(DateTimeTest, TheServersEmptyDateIsSecondsZeroAt1900) {
    for (const char* text : {"0000-00-00 00:00:00", "0000-00-00 00:00:00.000"}) {
        DateTime d;
        d.setPastMsec(1426304096789LL);
        d.parse(text);
        EXPECT_EQ(d.mPassedSec, 0);
        EXPECT_EQ(d.mMsec, 0);
        EXPECT_EQ(d.getPastMsec(), 0);
        expectFields(d, {1900, 1, 1, 0, 0, 0});
        EXPECT_EQ(d.toString(0), "1900-01-01 00:00:00");
        // Equal although the fields differ: parsing leaves month 1 and day 1, whereas zero() has 0
        // in both.
        EXPECT_EQ(d, DateTime::zero());
        EXPECT_FALSE(d < DateTime::zero());
    }
    // The empty date is earlier than every real server time.
    DateTime empty, real;
    empty.parse("0000-00-00 00:00:00");
    real.parse("2015-01-01 00:00:00");
    // This rests on the empty date counting as second 0, not as the year 1900 that its fields
    // show. A time before 1970 has negative seconds and would sort before it.
    EXPECT_LT(empty, real);
}

TEST_F(DateTimeTest, DefaultAndClearedValuesAreAllZero) {
    DateTime d;
    d.parse("2015-03-14 12:34:56");
    d.clear();
    for (const DateTime* v : {static_cast<const DateTime*>(&d), &DateTime::zero()}) {
        EXPECT_EQ(v->mPassedSec, 0);
        EXPECT_EQ(v->mMsec, 0);
        EXPECT_EQ(v->mSec + v->mMin + v->mHour + v->mDay + v->mMonth + v->mYear, 0);
    }
    // Printing clamps nothing, so month 0 and day 0 appear as they are, and the stored year 0
    // appears as 1900.
    EXPECT_EQ(DateTime().toString(0), "1900-00-00 00:00:00");
}

TEST_F(DateTimeTest, SetYearFoldsCalendarYearsAndClamps) {
    struct Row {
        int32_t year;
        int32_t stored;
    };
    // The results are the remainder by 1900, held to 0..135. 2015 and 3915 both leave 115; 2040
    // leaves 140 and becomes 135; 1899 is its own remainder and becomes 135 too; 5700 leaves 0.
    // Negative years give 0.
    const Row rows[] = {{2015, 115}, {115, 115}, {3915, 115}, {2040, 135}, {-5, 0}, {1899, 135}, {1900, 0},
                        {136, 135}, {0, 0},      {INT32_MAX, 135}, {INT32_MIN, 0}, {5699, 135}, {5700, 0}};
    for (const Row& r : rows) {
        DateTime d;
        d.parse("2015-06-01 00:00:00");
        const int32_t seconds = d.mPassedSec;
        d.setYear(r.year, false);
        EXPECT_EQ(d.mYear, r.stored) << r.year;
        EXPECT_EQ(d.mPassedSec, seconds) << "no update asked";
    }
    DateTime d;
    d.parse("2015-06-01 00:00:00");
    d.setYear(2016, true);
    // With the update asked for, the seconds are worked out again from the new year and the kept
    // month, day and time.
    EXPECT_EQ(d.mPassedSec, japanSeconds(2016, 6, 1, 0, 0, 0));
}

TEST_F(DateTimeTest, MaxIsTheLastSecondOf2035) {
    DateTime d;
    d.max();
    // 2035 is the stored year 135, the highest that setYear lets through. Its last second still
    // fits 32 bits, which run out in January 2038.
    expectFields(d, {2035, 12, 31, 23, 59, 59});
    EXPECT_EQ(d.mPassedSec, japanSeconds(2035, 12, 31, 23, 59, 59));
}

TEST_F(DateTimeTest, NowComesFromTheEngineClockInWholeSeconds) {
    // The extra 987 ms make the difference visible: millisecNow() keeps them, while now() drops
    // them.
    testkit::FakeClock clock(utcSeconds(2026, 1, 1, 0, 0, 0) * 1000 + 987);
    EXPECT_EQ(DateTime::millisecNow(), utcSeconds(2026, 1, 1, 0, 0, 0) * 1000 + 987);

    DateTime& now = DateTime::now();
    EXPECT_EQ(now.getPastMsec(), utcSeconds(2026, 1, 1, 0, 0, 0) * 1000);
    // Midnight UTC is 9 in the morning in Japan.
    expectFields(now, {2026, 1, 1, 9, 0, 0});

    // The shared value is overwritten at every call.
    clock.advanceSeconds(61.5);
    DateTime& later = DateTime::now();
    EXPECT_EQ(&later, &now);
    expectFields(now, {2026, 1, 1, 9, 1, 2});
    EXPECT_EQ(now.getPastMsec() % 1000, 0);

    // now() returns a reference to one shared object, so a reading meant to last has to be copied
    // or taken with setNow() on a value of its own.
    DateTime own;
    own.setNow();
    EXPECT_EQ(own, now);
}

TEST_F(DateTimeTest, NowBeyondThe32BitSecondsStaysInRange) {
    // A time past the 32-bit range, the largest possible clock value, and a time far before the
    // range starts.
    for (int64_t ms : {int64_t(4102444800000LL), int64_t(INT64_MAX), int64_t(-4102444800000LL)}) {
        testkit::FakeClock clock(ms);
        DateTime d;
        d.setNow();
        EXPECT_GE(d.mYear, 0);
        EXPECT_LE(d.mYear, 135);
        EXPECT_GE(d.mMonth, 1);
        EXPECT_EQ(d.mMsec, 0);
    }
    testkit::FakeClock clock(4102444800000LL);  // 2100-01-01: the last 32-bit second, year clamped
    DateTime d;
    d.setNow();
    // The clock is capped at the last 32-bit second, 2038-01-19 03:14:07 UTC, which is 12:14:07 in
    // Japan. The year is then held to 2035, while month, day and time stay.
    expectFields(d, {2035, 1, 19, 12, 14, 7});
    // The seconds follow the clamped fields, so they are no longer the capped clock value.
    EXPECT_EQ(d.mPassedSec, japanSeconds(2035, 1, 19, 12, 14, 7));
}

TEST_F(DateTimeTest, PastSecondsMinutesAndMilliseconds) {
    DateTime d;
    d.setPastSec(0);
    expectFields(d, {1970, 1, 1, 9, 0, 0});
    EXPECT_EQ(d.mPassedSec, 0);

    d.setPastMinute(60);
    EXPECT_EQ(d.mPassedSec, 3600);
    expectFields(d, {1970, 1, 1, 10, 0, 0});

    d.setPastMsec(1234567);
    EXPECT_EQ(d.mPassedSec, 1234);
    EXPECT_EQ(d.mMsec, 567);
    EXPECT_EQ(d.getPastMsec(), 1234567);
    // 1234 seconds are 20 minutes and 34 seconds, counted from 09:00 local time.
    expectFields(d, {1970, 1, 1, 9, 20, 34});

    // Before the epoch the milliseconds stay 0..999 and the fields are those of
    // the second that holds the instant.
    d.setPastMsec(-1500);
    // The division rounds down, not towards zero: -1500 ms is -2 s plus 500 ms. Rounding towards
    // zero would give -1 s and a negative rest.
    EXPECT_EQ(d.mPassedSec, -2);
    EXPECT_EQ(d.mMsec, 500);
    EXPECT_EQ(d.getPastMsec(), -1500);
    expectFields(d, {1970, 1, 1, 8, 59, 58});

    // Instants outside the range stop at its ends: the last second with 999 ms at the top, the
    // first with 0 ms at the bottom.
    d.setPastMsec(INT64_MAX);
    EXPECT_EQ(d.mPassedSec, INT32_MAX);
    EXPECT_EQ(d.mMsec, 999);
    d.setPastMsec(INT64_MIN);
    EXPECT_EQ(d.mPassedSec, INT32_MIN);
    EXPECT_EQ(d.mMsec, 0);
    expectFields(d, {1901, 12, 14, 5, 45, 52});
}

// The fields of a second are remembered with the zone they were read in:
// the same instants asked again, across zone changes and back, and the next
// second, each read as in its own zone.
TEST_F(DateTimeTest, TheSameSecondsInTurnsOfZonesKeepEachZonesFields) {
    // This is 23:59:59.250 on New Year's Eve in Japan. Adding 750 ms reaches the next full second,
    // where day, month and year all change there, but only the hour does in the other zones.
    const int64_t instant = utcSeconds(2026, 12, 31, 14, 59, 59) * 1000 + 250;
    struct Step {
        const char* zone;
        int64_t msec;
        Fields fields;
    };
    const Step steps[] = {
        {kJapan, instant, {2026, 12, 31, 23, 59, 59}},
        {kJapan, instant + 750, {2027, 1, 1, 0, 0, 0}},
        {kCentralEurope, instant, {2026, 12, 31, 15, 59, 59}},
        {kJapan, instant, {2026, 12, 31, 23, 59, 59}},
        {"UTC0", instant + 750, {2026, 12, 31, 15, 0, 0}},
        {"UTC0", instant, {2026, 12, 31, 14, 59, 59}},
        {kCentralEurope, instant + 750, {2026, 12, 31, 16, 0, 0}},
        {kJapan, instant + 750, {2027, 1, 1, 0, 0, 0}},
    };
    for (const Step& step : steps) {
        useZone(step.zone);
        // The second pass asks for the same second again with the zone unchanged, where a
        // remembered reading can be used; the first pass may follow a change of zone.
        for (int again = 0; again < 2; ++again) {
            DateTime d;
            d.setPastMsec(step.msec);
            SCOPED_TRACE(std::string(step.zone) + " " + std::to_string(step.msec));
            expectFields(d, step.fields);
        }
    }
}

TEST_F(DateTimeTest, SummerTimeIsTheZonesOwnAndTheRepeatedHourKeepsItsInstant) {
    useZone(kCentralEurope);
    DateTime d;
    d.parse("2015-07-01 12:00:00");
    // Noon in summer is two hours ahead of UTC, hence 10:00; noon in January, below, is one hour
    // ahead, hence 11:00.
    EXPECT_EQ(d.mPassedSec, utcSeconds(2015, 7, 1, 10, 0, 0));
    d.parse("2015-01-01 12:00:00");
    EXPECT_EQ(d.mPassedSec, utcSeconds(2015, 1, 1, 11, 0, 0));

    // 02:30 happens twice on 2015-10-25: once in summer time, once after.
    for (int64_t utc : {utcSeconds(2015, 10, 25, 0, 30, 0), utcSeconds(2015, 10, 25, 1, 30, 0)}) {
        d.setPastSec(static_cast<int32_t>(utc));
        EXPECT_EQ(d.mPassedSec, utc);
        expectFields(d, {2015, 10, 25, 2, 30, 0});
    }
}

// Server times read minute by minute through the days a zone's offset
// changes (an hour forward and back, half an hour on Lord Howe Island), the
// zone switched between reads: every reading is mktime's own for the fields.
TEST_F(DateTimeTest, ServerTimesAroundOffsetChangesReadAsMktimeDoes) {
    struct Day {
        const char* zone;
        int year, month, day;
    };
    const Day days[] = {
        {kCentralEurope, 2015, 3, 29}, {kCentralEurope, 2015, 10, 25},
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", 2015, 10, 4},
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", 2015, 4, 5}, {kJapan, 2015, 2, 30},
    };
    for (const Day& day : days) {
        // Steps of 7 minutes give 206 readings a day and, as 7 and 60 share no factor, pass
        // through all the minute values of an hour.
        for (int minute = 0; minute < 24 * 60; minute += 7) {
            // With UTC0 in between, both readings in the day's own zone follow one in another zone
            // where the two differ. An offset remembered for the wrong zone would show up as a
            // wrong result.
            for (const char* zone : {day.zone, "UTC0", day.zone}) {
                useZone(zone);
                std::tm tm{};
                tm.tm_year = day.year - 1900;
                tm.tm_mon = day.month - 1;
                tm.tm_mday = day.day;
                tm.tm_hour = minute / 60;
                tm.tm_min = minute % 60;
                // The remainder by 53 merely varies the seconds, between 0 and 52.
                tm.tm_sec = minute % 53;
                // -1 leaves it to mktime to find out whether summer time applies, as the text to
                // be parsed does not say either.
                tm.tm_isdst = -1;
                // mktime rewrites its argument into a normal date, 30 February 2015 into 2 March.
                // The text below is therefore built from day and minute, not from tm.
                const std::time_t expected = std::mktime(&tm);
                char text[32];
                std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", day.year, day.month, day.day,
                              minute / 60, minute % 60, minute % 53);
                DateTime d;
                d.parse(text);
                SCOPED_TRACE(std::string(zone) + " " + text);
                EXPECT_EQ(d.mPassedSec, static_cast<int32_t>(expected));
            }
        }
    }
}

TEST_F(DateTimeTest, ComparisonsLookAtSecondsThenMillisecondsOnly) {
    struct Row {
        int64_t a, b;  // milliseconds
        bool less, equal;
    };
    // Seconds decide before milliseconds: 1999 is less than 2000 although its 999 ms part is
    // greater than 0. Below zero, -1 is second -1 with 999 ms and still sorts before 0.
    const Row rows[] = {{1000, 1000, false, true}, {1000, 1001, true, false}, {1999, 2000, true, false},
                        {2000, 1999, false, false}, {-1, 0, true, false},      {-1000, -999, true, false}};
    for (const Row& r : rows) {
        DateTime a, b;
        a.setPastMsec(r.a);
        b.setPastMsec(r.b);
        SCOPED_TRACE(std::to_string(r.a) + " vs " + std::to_string(r.b));
        EXPECT_EQ(a < b, r.less);
        EXPECT_EQ(a <= b, r.less || r.equal);
        // Less, equal and greater exclude one another, so two flags in a row are enough to predict
        // all six operators.
        EXPECT_EQ(a > b, !r.less && !r.equal);
        EXPECT_EQ(a >= b, !r.less);
        EXPECT_EQ(a == b, r.equal);
        EXPECT_EQ(a != b, !r.equal);
    }
    // Equal instants with different fields are equal.
    DateTime a, b;
    a.setPastSec(5000);
    b = a;
    b.mDay = 3;
    b.mHour = 17;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    // isSameDate() looks at the fields, so the changed day separates two values that == takes as
    // equal.
    EXPECT_FALSE(a.isSameDate(b));
}

TEST_F(DateTimeTest, SameDateIsTheLocalCalendarDay) {
    DateTime a, b, c;
    a.parse("2015-03-14 00:00:00");
    b.parse("2015-03-14 23:59:59");
    c.parse("2015-03-15 00:00:00");
    EXPECT_TRUE(a.isSameDate(b));
    EXPECT_FALSE(b.isSameDate(c));
    // 2015-03-14 15:00 UTC is already the 15th in Japan.
    DateTime utcAfternoon;
    // 15:00 UTC plus nine hours is exactly 00:00 on the 15th.
    utcAfternoon.setPastSec(static_cast<int32_t>(utcSeconds(2015, 3, 14, 15, 0, 0)));
    EXPECT_TRUE(utcAfternoon.isSameDate(c));
}

TEST_F(DateTimeTest, DayOfWeekMatchesTheCalendarForEveryDayOf1900To2035) {
    DateTime d;
    d.parse("2000-01-01 00:00:00");
    // A known day as an anchor: 1 January 2000 was a Saturday, which is 6 when Sunday is 0.
    EXPECT_EQ(d.GetDayOfWeek(), 6);
    // UTC has no summer time, so each step of 86400 seconds is one calendar day. The loop runs
    // through the 49673 days of the years the value can store.
    for (int64_t t = utcSeconds(1900, 1, 1, 12, 0, 0); t < utcSeconds(2036, 1, 1, 0, 0, 0); t += 86400) {
        const std::time_t tt = static_cast<std::time_t>(t);
        std::tm tm{};
        gmtime_r(&tt, &tm);
        // Only year, month and day are set and the seconds stay 0, so the weekday has to come from
        // the fields.
        DateTime v;
        v.mYear = tm.tm_year;
        v.mMonth = tm.tm_mon + 1;
        v.mDay = tm.tm_mday;
        // ASSERT and not EXPECT: a wrong rule stops at the first bad day instead of reporting
        // thousands.
        ASSERT_EQ(v.GetDayOfWeek(), tm.tm_wday) << tm.tm_year + 1900 << "-" << tm.tm_mon + 1 << "-" << tm.tm_mday;
        // The call must leave the month as it was, even if its calculation counts January and
        // February with the year before.
        ASSERT_EQ(v.mMonth, tm.tm_mon + 1);
    }
}

TEST_F(DateTimeTest, PrintsTheThreeLayoutsAndTheDate) {
    DateTime d;
    d.parse("2015-03-04 05:06:07");
    std::string out;
    // A kind outside 0 to 2, here 7, prints like kind 0.
    const struct {
        int kind;
        const char* text;
    } kinds[] = {{0, "2015-03-04 05:06:07"}, {1, "2015/03/04 05:06"}, {2, "2015/03/04"}, {7, "2015-03-04 05:06:07"}};
    for (const auto& k : kinds) {
        // out still holds the text of the round before, so the call has to replace it and not
        // append to it.
        d.toString(out, k.kind);
        EXPECT_EQ(out, k.text);
    }
    d.toDateString(out, 1);
    EXPECT_EQ(out, "2015/03/04");
    d.toDateString(out, 0);
    EXPECT_EQ(out, "2015-03-04");
}

// Fields set by hand outside their ranges still print as the formatter
// prints them: more digits, a sign, no padding cut.
TEST_F(DateTimeTest, PrintsFieldsOutsideTheirRangesInFull) {
    // The printed year is the stored one plus 1900. 8100 gives 10000 with five digits; -1901 gives
    // -1, and as the sign counts towards the width of four it prints as -001. Layout 1 has no
    // seconds and layout 2 no time at all, so 100 and 123 vanish there.
    const struct {
        int32_t year, month, day, hour, min, sec;
        int kind;
        const char* text;
    } rows[] = {
        {8100, 1, 2, 3, 4, 5, 0, "10000-01-02 03:04:05"},
        {115, -1, 2, 3, 4, 5, 0, "2015--1-02 03:04:05"},
        {115, 1, 2, 3, 4, 100, 0, "2015-01-02 03:04:100"},
        {115, 1, 2, 3, 4, 100, 1, "2015/01/02 03:04"},
        {115, 1, 2, 123, 4, 5, 2, "2015/01/02"},
        {-1901, 1, 2, 3, 4, 5, 0, "-001-01-02 03:04:05"},
        {8099, 12, 31, 23, 59, 59, 0, "9999-12-31 23:59:59"},
    };
    for (const auto& r : rows) {
        DateTime d;
        d.mYear = r.year;
        d.mMonth = r.month;
        d.mDay = r.day;
        d.mHour = r.hour;
        d.mMin = r.min;
        d.mSec = r.sec;
        std::string out;
        d.toString(out, r.kind);
        EXPECT_EQ(out, r.text) << r.year << " " << r.kind;
    }
}

TEST_F(DateTimeTest, PassedTimeTextIdsAndTheirThresholds) {
    // Text and number change at 60, 3600 and 86400 seconds, and the number is a whole division:
    // 3599 / 60 = 59. Zero and negative times count as 1. With longAgo set, more than 99 days (99
    // * 86400 = 8553600) gives the text without a number, marked by -1. The within text comes
    // before that one and needs a time strictly below withinSec: 3599 qualifies for a limit of
    // 3600, but 3600 does not.
    struct Row {
        int64_t seconds;
        bool longAgo, within;
        int withinSec;
        const char* id;
        int number;
    };
    const Row rows[] = {
        {-86400, false, false, 0, "TIME_PAST_TIME1", 1},
        {0, false, false, 0, "TIME_PAST_TIME1", 1},
        {1, false, false, 0, "TIME_PAST_TIME1", 1},
        {59, false, false, 0, "TIME_PAST_TIME1", 59},
        {60, false, false, 0, "TIME_PAST_TIME2", 1},
        {3599, false, false, 0, "TIME_PAST_TIME2", 59},
        {3600, false, false, 0, "TIME_PAST_TIME3", 1},
        {86399, false, false, 0, "TIME_PAST_TIME3", 23},
        {86400, false, false, 0, "TIME_PAST_TIME4", 1},
        {8553600, true, false, 0, "TIME_PAST_TIME4", 99},
        {8553601, true, false, 0, "TIME_PAST_TIME5", -1},
        {8553601, false, false, 0, "TIME_PAST_TIME4", 99},
        {8640000, false, false, 0, "TIME_PAST_TIME4", 100},
        {int64_t(UINT32_MAX), false, false, 0, "TIME_PAST_TIME4", 49710},
        // Below the "within" limit the within text replaces any other.
        {3599, false, true, 3600, "TIME_HOUR_WITHIN", -1},
        {-5, false, true, 3600, "TIME_HOUR_WITHIN", -1},
        {3600, false, true, 3600, "TIME_PAST_TIME3", 1},
        {3599, false, false, 3600, "TIME_PAST_TIME2", 59},
        {10, false, true, 0, "TIME_PAST_TIME1", 10},
        {9000000, true, true, 10000000, "TIME_HOUR_WITHIN", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.seconds);
        // No row expects -7, so a call that left the number unwritten would be noticed.
        int number = -7;
        EXPECT_STREQ(DateTime::getLastLoginTextId(r.seconds, r.longAgo, r.within, r.withinSec, &number), r.id);
        EXPECT_EQ(number, r.number);
    }
}

TEST_F(DateTimeTest, PassedTimeTextsComeFromTheTextTable) {
    // The raw string needs a delimiter of its own because the text contains a closing bracket
    // followed by a quote, in "(%d)", which would end a plain one.
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(std::string(R"json({"ParamArray": [
        {"tid": "TIME_PAST_TIME1", "txtString": "%d秒前"},
        {"tid": "TIME_PAST_TIME2", "txtString": "%d分钟前"},
        {"tid": "TIME_PAST_TIME3", "txtString": "%d小时前"},
        {"tid": "TIME_PAST_TIME4", "txtString": "%d天前(%d)"},
        {"tid": "TIME_PAST_TIME5", "txtString": "很久以前%d"},
        {"tid": "FRI_LAST_LOGIN", "txtString": "最后登录:"},
        {"tid": "TIME_MM", "txtString": "月"},
        {"tid": "TIME_DAY", "txtString": "日"},
        {"tid": "TIME_COLON", "txtString": ":"}]})json")));
    DateTime past;
    past.parse("2015-03-14 12:05:00");
    struct Row {
        const char* current;
        bool label, longAgo, within;
        const char* text;
    };
    // From 12:05:00 to 12:07:30 is 150 seconds, 2 whole minutes. 14 March to 21 June is 17 + 30 +
    // 31 + 21 = 99 days, and one second more reaches the long-ago text. The year to March 2016 has
    // 366 days because it contains 29 February.
    const Row rows[] = {
        {"2015-03-14 12:04:00", true, true, true, "最后登录:1秒前"},  // a later value counts as 1 s
        {"2015-03-14 12:07:30", false, true, false, "2分钟前"},
        {"2015-03-15 11:05:00", false, false, false, "23小时前"},
        {"2015-06-21 12:05:00", false, false, false, "99天前(%d)"},  // only the first "%d"
        {"2015-06-21 12:05:01", false, true, false, "很久以前%d"},   // taken whole
        {"2016-03-14 12:05:00", true, false, false, "最后登录:366天前(%d)"},
    };
    for (const Row& r : rows) {
        DateTime current;
        current.parse(r.current);
        // The earlier text must be gone from the result, since the function replaces it and does
        // not append.
        std::string out = "old";
        past.getLastLoginFormatString(current, out, r.label, r.longAgo, r.within);
        EXPECT_EQ(out, r.text) << r.current;
    }

    std::string out;
    past.getResionString(out);
    // Month and day are printed without padding, but the minute keeps two digits.
    EXPECT_EQ(out, "3月14日12:05");

    // Ids the table lacks read as one space.
    Util::TextManager::getInstance()->releaseAll();
    past.getLastLoginFormatString(past, out, true, true, true);
    // One space stands for the label and one for the time text.
    EXPECT_EQ(out, "  ");
    past.getResionString(out);
    // The spaces are the absent month, day and colon texts; the numbers do not depend on the
    // table.
    EXPECT_EQ(out, "3 14 12 05");
}

TEST_F(DateTimeTest, TheWithinLimitComesFromTheTuningValues) {
    // The limit is read at the moment of use: none before the master data exists.
    DateTime past;
    past.parse("2015-03-14 12:05:00");
    DateTime current;
    current.parse("2015-03-14 12:35:00");
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
        std::string(R"({"ParamArray": [{"tid": "TIME_PAST_TIME2", "txtString": "%d分钟前"}]})")));
    std::string before;
    // 30 minutes have passed and the within text is asked for, but without a limit the ordinary
    // text is used. The table has no TIME_HOUR_WITHIN yet, so choosing it would have given a
    // space.
    past.getLastLoginFormatString(current, before, false, false, true);

    auto* master = DataBase::MasterData::sharedMasterData();
    // The limit is now 3600 seconds and the 1800 that have passed lie below it, so the same call
    // changes its answer.
    ASSERT_TRUE(master->mMasterValueArray.initWithJsonText(
        R"({"ParamArray": [{"id": 9007, "key": "LOGIN_SEC_WITHIN", "value": 3600}]})"));
    // The table is loaded again, this time with the within text, so that the second reading has
    // something to show.
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(std::string(
        R"({"ParamArray": [{"tid": "TIME_PAST_TIME2", "txtString": "%d分钟前"}, {"tid": "TIME_HOUR_WITHIN", "txtString": "within"}]})")));
    std::string after;
    past.getLastLoginFormatString(current, after, false, false, true);
    EXPECT_EQ(before, "30分钟前");
    EXPECT_EQ(after, "within");
    engine::resetAllState();
}
