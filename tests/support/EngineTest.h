#pragma once
// The fixture for tests that run the engine: every test starts from a reset
// engine with a 1136x640 frame showing a 1136x640 design (show-all), a
// 1/30 s frame interval, a fake clock and a frame pump that moves it, and a
// writable folder of its own (removed afterwards), so stored data never
// reaches the user's folders or the next test.
//
// TearDown resets the engine again, which exits and releases the running
// scene: anything a node touches in onExit or its destructor must outlive
// the test body (keep it in the fixture, not in a local).

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Director.h"
#include "support/FakeClock.h"
#include "support/FramePump.h"

namespace engine {
class Scene;
}

namespace testkit {

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrameWidth = 1136.f;
    static constexpr float kFrameHeight = 640.f;

    void SetUp() override;
    void TearDown() override;

    engine::Director* director() const { return engine::Director::getInstance(); }
    // Runs `scene` (a new empty one when null) and steps one frame so that it
    // is the running scene; returns it. That frame clears the autorelease
    // pool: create nodes after it, or they die before you add them.
    engine::Scene* startScene(engine::Scene* scene = nullptr);

    // The test's writable folder, ending in "/".
    const std::string& writableFolder() const { return writableFolder_; }

    FakeClock clock;
    FramePump pump{&clock};

private:
    std::string writableFolder_;
};

}  // namespace testkit
