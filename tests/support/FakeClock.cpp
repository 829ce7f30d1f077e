#include "support/FakeClock.h"

#include <cmath>

namespace testkit {

FakeClock::FakeClock(int64_t wallMillis) : wallMillis_(wallMillis) { engine::Clock::setSource(this); }

FakeClock::~FakeClock() { engine::Clock::setSource(nullptr); }

void FakeClock::advanceSeconds(double seconds) {
    steadySeconds_ += seconds;
    // Keep sub-millisecond remainders so 30 steps of 1/30 s move exactly 1000 ms.
    fractionMillis_ += seconds * 1000.0;
    double whole = std::floor(fractionMillis_ + 1e-9);
    wallMillis_ += static_cast<int64_t>(whole);
    fractionMillis_ -= whole;
}

}  // namespace testkit
