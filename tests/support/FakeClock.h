#pragma once
// A clock that tests move by hand. Installing it makes the engine read time
// only from here; it uninstalls itself when destroyed.

#include <cstdint>

#include "engine/base/Clock.h"

namespace testkit {

class FakeClock : public engine::Clock::Source {
public:
    // Starts at the given wall time (ms since the epoch) and steady time 1000 s.
    explicit FakeClock(int64_t wallMillis = 1767225600000LL);  // 2026-01-01 00:00:00 UTC
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void advanceSeconds(double seconds);
    void advanceMillis(int64_t ms) { advanceSeconds(ms / 1000.0); }
    void setWallMillis(int64_t ms) { wallMillis_ = ms; }

    double monotonicSeconds() override { return steadySeconds_; }
    int64_t wallMillis() override { return wallMillis_; }

private:
    double steadySeconds_ = 1000.0;
    int64_t wallMillis_;
    double fractionMillis_ = 0.0;
};

}  // namespace testkit
