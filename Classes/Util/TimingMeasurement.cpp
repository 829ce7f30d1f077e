/*
 * Measures processor time from construction to stop() and prints it. mTicks holds the start
 * reading while the watch runs and the elapsed ticks once mStopped is set, so its meaning depends
 * on that flag.
 */
#include "Util/TimingMeasurement.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace Util {

TimingMeasurement::TimingMeasurement() { start(); }

TimingMeasurement::TimingMeasurement(const char* format, ...) {
    if (format) {
        char buffer[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        mName = buffer;
    }
    // Started last, so that formatting the name is not timed.
    start();
}

TimingMeasurement::~TimingMeasurement() {
    if (!mStopped) {
        stop();
        dispLog();
    }
}

void TimingMeasurement::start() { mTicks = std::clock(); }

void TimingMeasurement::stop() {
    // Subtracting again would take the elapsed ticks for a start reading.
    if (mStopped) return;
    mTicks = std::clock() - mTicks;
    mStopped = true;
}

void TimingMeasurement::printTimes(std::clock_t ticks) {
    // Computed as double to keep parts of a millisecond: 2500 ticks at 1000000 per second give
    // 2.5.
    const double ms = static_cast<double>(ticks) * 1000.0 / CLOCKS_PER_SEC;
    std::printf("%f(msec) %f(frame)\n", ms, ms * 0.033333335);
}

void TimingMeasurement::stopAndLog(const char* label) {
    stop();
    std::printf("%s ", label ? label : "");
    printTimes(mTicks);
}

void TimingMeasurement::dispLog() {
    if (mName.empty()) {
        std::printf("TimingMeasurement ");
    } else {
        std::printf("TimingMeasurement [%s] ", mName.c_str());
    }
    printTimes(elapsedTicks());
}

}  // namespace Util
