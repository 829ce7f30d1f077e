/*
 * Drives a small application through host::Host with scripted input and compares what the
 * application saw, what the host reported and how the run ended. TestApp launches a scene named
 * First whose RecordingLayer appends touches and the back key to the application's own log, so
 * lifecycle calls and input land in one ordered list. A script has to be given to the host before
 * run(), which plays it while the frames go by.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Host.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

// Records what the player did, as a game layer would see it.
class RecordingLayer : public engine::Layer {
public:
    static RecordingLayer* create(std::vector<std::string>* log) {
        auto* l = new RecordingLayer();
        // Set before init() and not owned: the vector must outlive the layer, since the input
        // callbacks write through this pointer.
        l->log_ = log;
        l->init();
        l->autorelease();
        return l;
    }
    bool init() override {
        if (!engine::Layer::init()) return false;
        setTouchMode(engine::TouchMode::ONE_BY_ONE);
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool ccTouchBegan(engine::Touch* t, engine::Event*) override {
        auto p = t->getLocation();
        log_->push_back("began " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
        // Claiming the touch here is what brings the matching ccTouchEnded to this layer in
        // one-by-one mode.
        return true;
    }
    void ccTouchEnded(engine::Touch*, engine::Event*) override { log_->push_back("ended"); }
    void keyBackClicked() override {
        log_->push_back("back");
        // The second scene, so the host logs a change.
        auto* next = engine::Scene::create();
        next->setName("Second");
        engine::Director::getInstance()->replaceScene(next);
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

class TestApp : public engine::Application {
public:
    std::vector<std::string> log;
    bool launch = true;
    bool applicationDidFinishLaunching() override {
        log.push_back("launched");
        if (!launch) return false;
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
        director->setAnimationInterval(1.0 / 30);
        auto* scene = engine::Scene::create();
        scene->setName("First");
        scene->addChild(RecordingLayer::create(&log));
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { log.push_back("background"); }
    void applicationWillEnterForeground() override { log.push_back("foreground"); }
};

class HostTest : public testkit::EngineTest {};

// A count of 0 sets no limit: the tests that pass it run on until a quit event or the director's
// end.
host::HostOptions options(long frames) {
    host::HostOptions o;
    o.frames = frames;
    return o;
}

TEST_F(HostTest, RunsTheScriptAndLogsSceneChanges) {
    TestApp app;
    std::vector<std::string> report;
    host::Host h(options(40), app, [&](const std::string& line) { report.push_back(line); });
    host::InputScript script;
    std::string error;
    ASSERT_TRUE(host::parseInputScript("2 tap 568 40\n5 background\n9 foreground\n12 back\n", script, error));
    h.setScript(script);
    // The director is shared and its counter may already stand above zero, so only the difference
    // is checked.
    const auto framesBefore = engine::Director::getInstance()->getTotalFrames();

    EXPECT_EQ(h.run(), 0);
    // The host counts all 40 frames, also those passed in the background. The director misses
    // frames 5 to 8, from the background event up to the foreground one at 9, which leaves 36. The
    // tap at y = 40 from the top is logged as 640 - 40 = 600.
    EXPECT_EQ(h.framesRun(), 40);
    // Touches arrive in GL coordinates: y measured from the bottom.
    EXPECT_EQ(app.log, (std::vector<std::string>{"launched", "began 568,600", "ended", "background", "foreground", "back"}));
    // Four frames in the background are not stepped.
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames() - framesBefore, 36u);
    auto has = [&](const std::string& needle) {
        for (auto& l : report)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("scene (none) -> First"));
    EXPECT_TRUE(has("scene First -> Second"));
    EXPECT_TRUE(has("[frame 5] background"));
}

TEST_F(HostTest, QuitStopsAndAFailedLaunchExitsNonZero) {
    TestApp app;
    host::Host h(options(0), app, [](const std::string&) {});
    host::InputScript script;
    std::string error;
    ASSERT_TRUE(host::parseInputScript("7 quit\n", script, error));
    h.setScript(script);
    EXPECT_EQ(h.run(), 0);
    EXPECT_EQ(h.framesRun(), 7);

    TestApp failing;
    failing.launch = false;
    host::Host f(options(10), failing, [](const std::string&) {});
    EXPECT_EQ(f.run(), 1);
}

TEST_F(HostTest, EndsWhenTheApplicationEnds) {
    TestApp app;
    host::Host h(options(0), app, [](const std::string&) {});
    host::InputScript script;
    std::string error;
    // The back key replaces the scene; popping the only scene then ends the director.
    ASSERT_TRUE(host::parseInputScript("3 back\n6 back\n", script, error));
    h.setScript(script);
    struct Popper : engine::Ref {
        void update(float) override {
            if (++frames == 8) engine::Director::getInstance()->popScene();
        }
        int frames = 0;
    } popper;
    // The popper lives on the stack, so it is taken off the scheduler again before the test
    // returns. It counts its own updates and pops at the eighth, after both back events.
    engine::Director::getInstance()->getScheduler()->scheduleUpdateForTarget(&popper, 0, false);
    EXPECT_EQ(h.run(), 0);
    engine::Director::getInstance()->getScheduler()->unscheduleUpdateForTarget(&popper);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    // replaceScene swaps the current scene instead of stacking a new one, so a single pop leaves
    // none. The bound only has to tell this early end from a run that goes on.
    EXPECT_LT(h.framesRun(), 20);
}

}  // namespace
