#pragma once
// The screen tests' fixture: an engine test whose window is one of the
// game's design resolutions, the screen fixtures and the packaged resources
// on the search path, a running scene, and touches in design coordinates
// with a frame between press and release.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "support/EngineTest.h"

namespace screentest {

struct Window {
    float width;
    float height;
};

// The three windows the game is launched with.
constexpr Window kDesignWindows[] = {{960.f, 640.f}, {1136.f, 640.f}, {2048.f, 1536.f}};

inline std::string fixtureDir() { return std::string(TEST_SOURCE_DIR) + "/fixtures/gui/screen/"; }

class ScreenTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(fixtureDir(), true);
        engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, false);
        scene = startScene();
    }

    // The window (frame and design size) from now on; screens made after it
    // fit themselves to it.
    void useWindow(const Window& window) {
        director()->setFrameSize(window.width, window.height);
        director()->setDesignResolutionSize(window.width, window.height, engine::ResolutionPolicy::SHOW_ALL);
    }

    engine::TouchDispatcher* touches() const { return director()->getTouchDispatcher(); }
    void down(const engine::Point& p, int id = 0) {
        const engine::Point v = director()->convertToUI(p);
        touches()->handleTouchBegin(id, v.x, v.y);
    }
    void up(const engine::Point& p, int id = 0) {
        const engine::Point v = director()->convertToUI(p);
        touches()->handleTouchEnd(id, v.x, v.y);
    }
    // Press, one frame, release, one frame.
    void tap(const engine::Point& p, int id = 0) {
        down(p, id);
        pump.step();
        up(p, id);
        pump.step();
    }
    void tap(engine::ui::Widget* widget) { tap(widget->getWorldPosition()); }

    engine::Scene* scene = nullptr;
};

}  // namespace screentest
