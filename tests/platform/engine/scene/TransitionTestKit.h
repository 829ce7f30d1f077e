#pragma once
// Shared pieces of the transition tests: a scene that logs its life cycle
// and draws a marker, and a small window so grids stay cheap.

#include <string>
#include <vector>

#include "engine/render/DrawNode.h"
#include "engine/render/DrawRecorder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace transitiontest {

constexpr float kWidth = 120.f, kHeight = 80.f;

// Logs "<name> enter", "<name> entered" (onEnterTransitionDidFinish),
// "<name> leaving" (onExitTransitionDidStart), "<name> exit",
// "<name> cleanup" and "<name> dies"; counts its update ticks.
class LogScene : public engine::Scene {
public:
    static LogScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* s = new LogScene();
        s->name_ = name;
        s->log_ = log;
        s->init();
        // Something to draw, so the frame shows whether the scene was drawn.
        s->marker_ = engine::DrawNode::create();
        s->marker_->drawDot(engine::Point(10, 10), 2, engine::Color4F(1, 1, 1, 1));
        s->addChild(s->marker_);
        s->autorelease();
        return s;
    }
    ~LogScene() override { add("dies"); }

    void onEnter() override {
        engine::Scene::onEnter();
        add("enter");
    }
    void onEnterTransitionDidFinish() override {
        engine::Scene::onEnterTransitionDidFinish();
        add("entered");
    }
    void onExitTransitionDidStart() override {
        engine::Scene::onExitTransitionDidStart();
        add("leaving");
    }
    void onExit() override {
        engine::Scene::onExit();
        add("exit");
    }
    void cleanup() override {
        engine::Scene::cleanup();
        add("cleanup");
    }
    void tick(float) { ++ticks; }

    engine::DrawNode* marker() const { return marker_; }
    bool drawnInLastFrame() const {
        return !engine::DrawRecorder::getInstance().getLastFrame().commandsFor(marker_).empty();
    }

    int ticks = 0;

private:
    void add(const char* what) {
        if (log_) log_->push_back(name_ + " " + what);
    }
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
    engine::DrawNode* marker_ = nullptr;
};

class TransitionTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director()->setFrameSize(kWidth, kHeight);
        director()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::SHOW_ALL);
    }

    LogScene* scene(const std::string& name) { return LogScene::create(name, &log); }

    // Steps until `scene` runs; the number of steps, or -1 after maxFrames.
    int framesUntilRunning(engine::Scene* target, int maxFrames = 200) {
        for (int i = 1; i <= maxFrames; ++i) {
            pump.step();
            if (director()->getRunningScene() == target) return i;
        }
        return -1;
    }

    // Outlives TearDown, where the running scene dies.
    std::vector<std::string> log;
};

}  // namespace transitiontest
