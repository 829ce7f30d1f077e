#pragma once
// Drives the director one frame at a time at the game's fixed 1/30 s, and
// moves a fake clock along when given one, so that time read from the clock
// and time seen by the scheduler agree.

#include <chrono>
#include <functional>

namespace testkit {

class FakeClock;

class FramePump {
public:
    static constexpr float kFrameSeconds = 1.f / 30.f;

    explicit FramePump(FakeClock* clock = nullptr) : clock_(clock) {}

    void setClock(FakeClock* clock) { clock_ = clock; }

    // One Director::mainLoop(1/30) step.
    void step();
    void step(int frames);
    // As many frames as fit in `seconds` (rounded to the nearest frame).
    void runSeconds(float seconds);
    // Steps until `predicate` holds, checking before the first step and after
    // each one; gives up after maxFrames steps. Returns whether it held.
    bool runUntil(const std::function<bool()>& predicate, int maxFrames);
    // Steps frames, pausing a millisecond between them, until `predicate`
    // holds or `limit` of real time has passed: for answers that come from
    // another thread or process. Returns whether it held.
    bool runUntilRealTime(const std::function<bool()>& predicate, std::chrono::milliseconds limit);

    // Frames this pump has stepped.
    long framesStepped() const { return frames_; }

private:
    FakeClock* clock_;
    long frames_ = 0;
};

}  // namespace testkit
