#include "support/FramePump.h"

#include <cmath>
#include <thread>

#include "engine/base/Workers.h"
#include "engine/scene/Director.h"
#include "support/FakeClock.h"

namespace testkit {

void FramePump::step() {
    // The clock moves first: what runs during the frame sees the frame's time.
    if (clock_) clock_->advanceSeconds(1.0 / 30.0);
    engine::Director::getInstance()->mainLoop(kFrameSeconds);
    ++frames_;
    // As the host does: what a frame handed to worker threads is done by the next.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine::workers::pending() > 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void FramePump::step(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void FramePump::runSeconds(float seconds) {
    step(static_cast<int>(std::lround(seconds * 30.0)));
}

bool FramePump::runUntil(const std::function<bool()>& predicate, int maxFrames) {
    if (predicate()) return true;
    for (int i = 0; i < maxFrames; ++i) {
        step();
        if (predicate()) return true;
    }
    return false;
}

bool FramePump::runUntilRealTime(const std::function<bool()>& predicate, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testkit
