#pragma once
// The engine's only source of time. Tests replace it with a clock they move
// by hand (tests/support/FakeClock.h), so nothing depends on the real time.

#include <cstdint>

namespace engine {

class Clock {
public:
    // Seconds on a steady clock; only differences mean anything.
    static double monotonicSeconds();
    // Milliseconds since the Unix epoch (wall clock).
    static int64_t wallMillis();

    struct Source {
        virtual ~Source() = default;
        virtual double monotonicSeconds() = 0;
        virtual int64_t wallMillis() = 0;
    };
    // Pass nullptr to return to the system clocks. The source is not owned.
    static void setSource(Source* source);
};

}  // namespace engine
