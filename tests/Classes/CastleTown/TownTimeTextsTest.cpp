// The town's time and date texts and the checked substitution that every
// downloaded format goes through.
#include <gtest/gtest.h>

#include <string>

#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUIBase.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "Util/DateTime.h"
#include "Util/TextManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "support/EngineTest.h"

namespace {

using CslTown::UIUtil;

// Text tables of the test's own wording, so that the cases read plainly.
class TownTimeTextsTest : public testkit::EngineTest {
protected:
    // The base SetUp has to run before the table is loaded. Every test then starts from the full
    // set, and the tests of missing texts load a smaller one themselves. "%2d" pads with a blank,
    // so most expected results open with one, while REMAIN_FMT_MIN uses "%d" and gives "1m"
    // without it. The blank in front of " day", " h" and " min" is the only separator, hence
    // joined results such as "1 h1 min".
    void SetUp() override {
        EngineTest::SetUp();
        useTexts(R"x({"tid": "REMAIN_FMT_MIN_SEC", "txtString": "%2dm%2ds"},
                    {"tid": "REMAIN_FMT_HOUR_MIN", "txtString": "%2dh%2dm"},
                    {"tid": "REMAIN_FMT_DAY_HOUR", "txtString": "%2dd%2dh"},
                    {"tid": "REMAIN_FMT_SEC", "txtString": "%2ds"},
                    {"tid": "REMAIN_FMT_MIN", "txtString": "%dm"},
                    {"tid": "REMAIN_FMT_DAY_HOUR_MIN", "txtString": "%2dd%2dh%2dm"},
                    {"tid": "TIME_DAY", "txtString": " day"},
                    {"tid": "TIME_HOUR", "txtString": " h"},
                    {"tid": "TIME_MINUTE", "txtString": " min"},
                    {"tid": "TIME_TIME_FORMAT", "txtString": "%02d:%02d"},
                    {"tid": "TIME_DATE_FORMAT", "txtString": "%2d/%2d (%s)"},
                    {"tid": "DAYS_SUNDAY", "txtString": "Sun"}, {"tid": "DAYS_MONDAY", "txtString": "Mon"},
                    {"tid": "DAYS_TUESDAY", "txtString": "Tue"}, {"tid": "DAYS_WEDNESDAY", "txtString": "Wed"},
                    {"tid": "DAYS_THURSDAY", "txtString": "Thu"}, {"tid": "DAYS_FRIDAY", "txtString": "Fri"},
                    {"tid": "DAYS_SATURDAY", "txtString": "Sat"})x");
    }
    // Replaces the text table as a whole: records left out of the new list count as missing
    // afterwards, which the later tests rely on. ASSERT_TRUE needs a void function and leaves only
    // this helper when it fails, so the calling test runs on.
    static void useTexts(const std::string& records) {
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText("{\"ParamArray\": [" + records + "]}"));
    }
    // The "stale" start value shows that the call overwrites `out`. Text that was merely appended,
    // or left untouched when a format is missing, would appear in the result.
    static std::string remain(long long msec) {
        std::string out = "stale";
        UIUtil::remainMsecToString(msec, out);
        return out;
    }
    static std::string remainMinute(long long msec) {
        std::string out = "stale";
        UIUtil::remainMsecToStringMinute(msec, out);
        return out;
    }
    static std::string remainSec(long long sec) {
        std::string out = "stale";
        UIUtil::remainSecToStringSec(sec, out);
        return out;
    }
};

// Two kinds of unmatched specifier behave differently here. A %s that meets a number stays as
// written but uses the number up, so "%s %d" with 7 and -3 gives "%s -3". A foreign one such as %n
// uses nothing, so "%n%d" still prints the 7.
TEST_F(TownTimeTextsTest, FormatTextFillsNumbersAndTextsInOrderAndLeavesEveryMismatchAsWritten) {
    const struct {
        const char* format;
        std::string out;
    } cases[] = {
        {"%d/%d", "7/-3"},
        {"%2d|%2d", " 7|-3"},
        {"%02d:%03d", "07:-03"},    // zeros after the sign, as printf puts them
        {"%s %d", "%s -3"},         // a text specifier where a number goes stays, its value is used up
        {"%d %s", "7 %s"},          // and the other way round
        {"%d %d %d", "7 -3 %d"},    // beyond the values
        {"%n%d", "%n7"},            // foreign specifiers are text
        {"%x %ld %5.2f %-2d", "%x %ld %5.2f %-2d"},
        {"%123d", "%123d"},         // widths of up to two digits only
        {"100%% %d", "100% 7"},
        {"%", "%"},
        {"end %", "end %"},
        {"%2", "%2"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UIUtil::formatText(c.format, {7, -3}), c.out) << c.format;
    // 1LL << 40 does not fit 32 bits, so a value narrowed to int on its way through would show
    // here. "%3s" pads "ab" to three characters, as printf does.
    EXPECT_EQ(UIUtil::formatText("(%s)%3s|%d", {"Sun", "ab", 1LL << 40}), "(Sun) ab|1099511627776");
    EXPECT_EQ(UIUtil::formatText("%99d", {1}).size(), 99u) << "the widest width is bounded";
    // The cast gives the null pointer the type of a C string. A null format has to come back as
    // empty text without being read.
    EXPECT_EQ(UIUtil::formatText(static_cast<const char*>(nullptr), {1}), "");
}

// Milliseconds round up to seconds first, and the form is chosen from the rounded value. So 59999
// ms becomes 60 s and reads " 1m 0s", never "60s". Each form shows two units and drops the rest:
// 86399 s is 23 h 59 min 59 s and reads "23h59m". For the largest value, adding 999 before
// dividing by 1000 would overflow a signed 64-bit number.
TEST_F(TownTimeTextsTest, RemainingTimeRoundsUpToSecondsAndPicksItsForm) {
    const struct {
        long long msec;
        const char* text;
    } cases[] = {
        {-5, " 0m 0s"},            // negative counts as 0 seconds
        {0, " 0m 0s"},
        {1, " 0m 1s"},             // 1 ms is a second
        {1000, " 0m 1s"},
        {1001, " 0m 2s"},
        {59999, " 1m 0s"},         // 60 s: the hour-less form with 1 minute
        {3599000, "59m59s"},
        {3600000, " 1h 0m"},
        {86399000, "23h59m"},
        {86400000, " 1d 0h"},      // a day exactly: 1 day, 0 hours
        {90000000, " 1d 1h"},
        {9223372036854775807LL, "106751991167d 7h"},  // the top of the range does not overflow
    };
    for (const auto& c : cases) EXPECT_EQ(remain(c.msec), c.text) << c.msec;
}

// The same rounding up comes before the choice of form: 59000 ms stays "59s", while 59001 ms
// becomes 60 s and so "1m". From a minute on the seconds are cut, not rounded: 93784 s is 1 day, 2
// h, 3 min and 4 s, and the 4 s vanish.
TEST_F(TownTimeTextsTest, RemainingTimeToTheMinuteShowsDaysHoursMinutesOrSeconds) {
    const struct {
        long long msec;
        const char* text;
    } cases[] = {
        {-5, " 0s"}, {1, " 1s"}, {59000, "59s"}, {59001, "1m"}, {60000, "1m"}, {3599000, "59m"},
        {3600000, " 1h 0m"}, {86400000, " 1d 0h 0m"}, {93784000, " 1d 2h 3m"},
    };
    for (const auto& c : cases) EXPECT_EQ(remainMinute(c.msec), c.text) << c.msec;
}

// From 86400 s on, the days round up, but by whole hours: 86401 s is still 24 full hours and 1
// day, while 90000 s is 25 hours and 2 days. Below a day the minutes part never falls under 1, so
// 3600 s reads "1 h1 min" although no minute is left over.
TEST_F(TownTimeTextsTest, SecondsReadAsWholeDaysFromADayOnAndAtLeastOneMinute) {
    const struct {
        long long sec;
        const char* text;
    } cases[] = {
        {86400, "1 day"}, {86401, "1 day"},
        {90000, "2 day"},        // 25 hours are 2 days
        {172800, "2 day"}, {172801 + 3600, "3 day"},
        {30, "1 min"},           // seconds are dropped, one minute at least
        {0, "1 min"}, {-90, "1 min"},
        {150, "2 min"}, {3600, "1 h1 min"}, {3660, "1 h1 min"}, {7380, "2 h3 min"}, {86399, "23 h59 min"},
    };
    for (const auto& c : cases) EXPECT_EQ(remainSec(c.sec), c.text) << c.sec;
}

// Unlike the seconds form above, a duration leaves out each part that is zero: 60 minutes read "1
// h" and 1440 read "1 day". 1501 is 1440 + 60 + 1 and so shows all three parts. Zero and negative
// minutes give an empty text.
TEST_F(TownTimeTextsTest, DurationsClockTimesAndDatesUseTheirTexts) {
    const struct {
        int minutes;
        const char* text;
    } durations[] = {{0, ""}, {-5, ""}, {1, "1 min"}, {60, "1 h"}, {61, "1 h1 min"}, {1440, "1 day"},
                     {1501, "1 day1 h1 min"}};
    for (const auto& c : durations) EXPECT_EQ(UIUtil::minutesToDurationString(c.minutes), c.text) << c.minutes;

    Util::DateTime time;
    // The date is picked for its two-digit month and day, and the time for its one-digit hour, so
    // that zero padding in the clock and blank padding in the date both show. The clock text
    // leaves the 30 seconds out.
    time.parse("2026-12-27 09:05:30");  // a Sunday
    std::string out = "stale";
    UIUtil::setTimeFormatString(time, out);
    EXPECT_EQ(out, "09:05");
    UIUtil::setDateFormatString(time, out);
    EXPECT_EQ(out, "12/27 (Sun)");
    time.parse("2027-01-01 00:00:00");  // a Friday
    UIUtil::setDateFormatString(time, out);
    EXPECT_EQ(out, " 1/ 1 (Fri)");

    // Without its texts the date leaves `out` alone; the clock time is empty.
    useTexts(R"x({"tid": "TIME_DATE_FORMAT", "txtString": "%2d/%2d (%s)"})x");
    // `out` is set anew before each date call, because only known content can prove that the call
    // did not touch it.
    out = "kept";
    UIUtil::setDateFormatString(time, out);
    EXPECT_EQ(out, "kept") << "no weekday text";
    UIUtil::setTimeFormatString(time, out);
    EXPECT_EQ(out, "");
    // The reverse gap: the weekday of the date still held in `time`, a Friday, has its text now,
    // but the date format is gone. Both are needed before anything is written.
    useTexts(R"x({"tid": "DAYS_FRIDAY", "txtString": "Fri"})x");
    out = "kept";
    UIUtil::setDateFormatString(time, out);
    EXPECT_EQ(out, "kept") << "no format";
    EXPECT_STREQ(UIUtil::GetTimeIconName(), "ui_common_icon_time");
}

// Formats whose specifiers do not fit the values must come out as text. The reload also drops
// REMAIN_FMT_HOUR_MIN, which the last check, one hour, would need.
TEST_F(TownTimeTextsTest, DownloadedFormatsWithForeignSpecifiersRenderSafely) {
    useTexts(R"x({"tid": "REMAIN_FMT_MIN_SEC", "txtString": "%s%n%d"},
                {"tid": "REMAIN_FMT_MIN", "txtString": "%s left %d"},
                {"tid": "TIME_TIME_FORMAT", "txtString": "%s:%s:%d"})x");
    EXPECT_EQ(remain(61000), "%s%n1") << "the minutes' place is taken by %s, the seconds fill %d";
    // This form passes a single value, the 2 minutes. The %s uses it up, so nothing is left for
    // the %d and both stay as written.
    EXPECT_EQ(remainMinute(120000), "%s left %d");
    Util::DateTime time;
    time.parse("2026-12-27 09:05:30");
    std::string out;
    UIUtil::setTimeFormatString(time, out);
    // Hour and minute are used up by the two %s, and the third specifier lies beyond the values.
    EXPECT_EQ(out, "%s:%s:%d");
    EXPECT_EQ(remain(3600000), "") << "a missing text is empty";
}

TEST_F(TownTimeTextsTest, ATimeLabelStandsBesideThePanelsClockIcon) {
    auto* panel = engine::ui::Layout::create();
    auto* icon = engine::ui::ImageView::create();
    icon->setName("image_time");
    // The icon has to be exactly 30 x 40, since the expected font size and positions below are
    // worked out from it.
    icon->ignoreContentAdaptWithSize(false);
    icon->setSize(engine::Size(30.f, 40.f));
    icon->setPosition(engine::Point(200.f, 50.f));
    panel->addChild(icon);
    auto* named = engine::ui::Label::create();
    named->setName("text_time");
    named->setPosition(engine::Point(10.f, 10.f));
    panel->addChild(named);

    // Into a named label: the text, and nothing moves.
    UIUtil::setupTimeLabel(nullptr, panel, "image_time", 61, "text_time");
    EXPECT_EQ(named->getStringValue(), "1 h1 min");
    EXPECT_EQ(named->getPosition(), engine::Point(10.f, 10.f));
    EXPECT_EQ(icon->getPosition(), engine::Point(200.f, 50.f));

    // Without one: a new label of 0.8 x the icon's height right of it, the icon moved left.
    const size_t before = panel->getChildrenCount();
    UIUtil::setupTimeLabel(nullptr, panel, "image_time", 1440, nullptr);
    ASSERT_EQ(panel->getChildrenCount(), before + 1);
    // The new label is expected as the panel's last child. The cast gives null for another kind of
    // widget, which the assertion catches before the pointer is used.
    auto* made = dynamic_cast<engine::ui::Label*>(panel->getChildren().back());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getStringValue(), "1 day");
    EXPECT_FLOAT_EQ(made->getFontSize(), 32.f);
    // 230 is the icon's x before the move plus its width, 200 + 30. The icon then gives way by
    // half the width of the finished label, so that width is read from the label and not written
    // as a number.
    EXPECT_EQ(made->getPosition(), engine::Point(230.f, 50.f));
    EXPECT_FLOAT_EQ(icon->getPositionX(), 200.f - made->getSize().width * 0.5f);

    // Nothing to write into: nothing happens.
    UIUtil::setupTimeLabel(nullptr, nullptr, "image_time", 5, nullptr);
    // A label name that finds nothing is no request for a new label. Only a null name makes one,
    // so the child count stays.
    UIUtil::setupTimeLabel(nullptr, panel, "image_time", 5, "no_such_label");
    EXPECT_EQ(panel->getChildrenCount(), before + 1);

    // An icon a container down: the label goes beside it, in the icon's own container.
    auto* outer = engine::ui::Layout::create();
    auto* inner = engine::ui::Layout::create();
    // The container's offset must not show up in the label's position. The label shares the icon's
    // parent and so its coordinates: -6 + 24 gives x 18, and y stays -83.
    inner->setPosition(engine::Point(85.f, 170.f));
    outer->addChild(inner);
    auto* clock = engine::ui::ImageView::create();
    clock->setName("image_time");
    clock->ignoreContentAdaptWithSize(false);
    clock->setSize(engine::Size(24.f, 24.f));
    clock->setPosition(engine::Point(-6.f, -83.f));
    inner->addChild(clock);
    const size_t outerBefore = outer->getChildrenCount();
    const size_t innerBefore = inner->getChildrenCount();
    UIUtil::setupTimeLabel(nullptr, outer, "image_time", 30, nullptr);
    EXPECT_EQ(outer->getChildrenCount(), outerBefore);
    ASSERT_EQ(inner->getChildrenCount(), innerBefore + 1);
    auto* beside = dynamic_cast<engine::ui::Label*>(inner->getChildren().back());
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->getPosition(), engine::Point(18.f, -83.f));
}

TEST_F(TownTimeTextsTest, ANamedDecoratedTimeLabelGetsItsFontOnTheFirstWriteAndKeepsIt) {
    auto* panel = engine::ui::Layout::create();
    auto* named = engine::ui::Label::create();
    named->setName("image_time_label");
    panel->addChild(named);
    // Looks the child up afresh on each call, so comparing with `first` shows that the second
    // write reused the font node and did not replace it.
    auto font = [named] { return dynamic_cast<GUIStFont2Cache*>(named->getChildByName(GUIBase::kStFont2Name)); };
    UIUtil::setupTimeStFont2(nullptr, panel, "image_time", 60, "image_time_label");
    GUIStFont2Cache* first = font();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->getStringValue(), "1 h");
    UIUtil::setupTimeStFont2(nullptr, panel, "image_time", 1440, "image_time_label");
    EXPECT_EQ(font(), first);
    EXPECT_STREQ(first->getStringValue(), "1 day");
}

}  // namespace
