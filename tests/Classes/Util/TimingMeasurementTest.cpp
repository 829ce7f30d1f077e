/*
 * Captures stdout to check the line a stopwatch prints, either when it is destroyed while running
 * or when stopAndLog is called, but not both. The figures differ from run to run, so only their
 * form is matched.
 */
#include "Util/TimingMeasurement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;
using ::testing::MatchesRegex;

namespace {
const char* const kTimes = "[0-9]+\\.[0-9]+\\(msec\\) [0-9]+\\.[0-9]+\\(frame\\)\n";
}

TEST(TimingMeasurementTest, DestructionStopsAndPrintsOnce) {
    CaptureStdout();
    { Util::TimingMeasurement t("load %s #%d", "units", 3); }
    // MatchesRegex has to match the whole output, so a second line would fail the test as well.
    EXPECT_THAT(GetCapturedStdout(), MatchesRegex(std::string("TimingMeasurement \\[load units #3\\] ") + kTimes));

    CaptureStdout();
    { Util::TimingMeasurement t; }
    EXPECT_THAT(GetCapturedStdout(), MatchesRegex(std::string("TimingMeasurement ") + kTimes));
}

TEST(TimingMeasurementTest, AStoppedWatchPrintsNothingWhenDestroyed) {
    CaptureStdout();
    {
        Util::TimingMeasurement t("step");
        t.stopAndLog("login");
        const std::clock_t elapsed = t.getTicks();
        t.stop();  // a second stop keeps the time
        EXPECT_EQ(t.getTicks(), elapsed);
        EXPECT_TRUE(t.isStopped());
    }
    EXPECT_THAT(GetCapturedStdout(), MatchesRegex(std::string("login ") + kTimes));
}

TEST(TimingMeasurementTest, LongNamesAreCutAt511Characters) {
    const std::string longName(600, 'n');
    Util::TimingMeasurement t("%s", longName.c_str());
    EXPECT_EQ(t.getName(), std::string(511, 'n'));
    // Stopped by hand so that the destructor adds no 511-character line to the test output.
    t.stop();
}
