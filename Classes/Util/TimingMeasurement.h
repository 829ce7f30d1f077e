#pragma once
// A stopwatch on the processor clock that prints its timings on standard
// output: milliseconds and 30 fps frames. It starts when made and, unless it
// was stopped, stops and prints when destroyed.
//
//     { Util::TimingMeasurement t("load %s", name); ... }   // prints on scope exit

#include <ctime>
#include <string>

namespace Util {

class TimingMeasurement {
public:
    TimingMeasurement();
    // The name is formatted printf-style (at most 511 characters kept).
    explicit TimingMeasurement(const char* format, ...) __attribute__((format(printf, 2, 3)));
    TimingMeasurement(const TimingMeasurement&) = delete;
    TimingMeasurement& operator=(const TimingMeasurement&) = delete;
    virtual ~TimingMeasurement();

    // Restarts the clock; the stopped flag stays as it is.
    void start();
    // Keeps the elapsed ticks; a second stop does nothing.
    void stop();
    // stop(), then "<label> <ms>(msec) <frames>(frame)".
    void stopAndLog(const char* label);
    // "TimingMeasurement [<name>] <ms>(msec) <frames>(frame)"; the name part
    // only when there is a name. A running stopwatch shows the time so far.
    void dispLog();

    const std::string& getName() const { return mName; }
    bool isStopped() const { return mStopped; }
    // Elapsed ticks once stopped; the start value while running.
    std::clock_t getTicks() const { return mTicks; }

private:
    std::clock_t elapsedTicks() const { return mStopped ? mTicks : std::clock() - mTicks; }
    static void printTimes(std::clock_t ticks);

    std::string mName;
    std::clock_t mTicks = 0;
    bool mStopped = false;
};

}  // namespace Util
