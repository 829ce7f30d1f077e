#pragma once
// Shared pieces of the action tests: a fixture with a running scene, a node
// that counts its deaths, and an interval action that records what it is told.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace actiontest {

constexpr float kFrame = 1.f / 30.f;

// Frames from runAction until the action is done: the first frame is time
// zero, then one frame per 1/30 s, rounded up.
inline int framesToFinish(float duration) {
    if (duration <= 0.f) return 1;
    return 1 + static_cast<int>(std::ceil(static_cast<double>(duration) * 30.0 - 1e-4));
}

class ProbeNode : public engine::Node {
public:
    static ProbeNode* create(int* deaths = nullptr) {
        auto* n = new ProbeNode();
        n->deaths_ = deaths;
        n->init();
        n->autorelease();
        return n;
    }
    ~ProbeNode() override {
        if (deaths_) ++*deaths_;
    }

private:
    ProbeNode() = default;
    int* deaths_ = nullptr;
};

// Logs "name start", "name t=<value>", "name stop", "name dies".
class RecordingAction : public engine::ActionInterval {
public:
    static RecordingAction* create(float duration, std::string name, std::vector<std::string>* log) {
        auto* a = new RecordingAction();
        a->initWithDuration(duration);
        a->name_ = std::move(name);
        a->log_ = log;
        a->autorelease();
        return a;
    }
    ~RecordingAction() override { write("dies"); }

    RecordingAction* clone() const override { return create(duration_, name_, log_); }
    RecordingAction* reverse() const override { return create(duration_, name_ + "~", log_); }
    void startWithTarget(engine::Node* target) override {
        ActionInterval::startWithTarget(target);
        write("start");
    }
    void update(float t) override {
        times.push_back(t);
        write("t=" + format(t));
    }
    void stop() override {
        write("stop");
        ActionInterval::stop();
    }

    std::vector<float> times;

    static std::string format(float t) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4g", static_cast<double>(t));
        return buf;
    }

private:
    RecordingAction() = default;
    void write(const std::string& what) {
        if (log_) log_->push_back(name_ + " " + what);
    }
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

// A running scene with one node in it, frames at 1/30 s.
class ActionTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = startScene();
        node = ProbeNode::create(&nodeDeaths);
        scene->addChild(node);
    }

    engine::Node* addNode() {
        auto* n = ProbeNode::create(&nodeDeaths);
        scene->addChild(n);
        return n;
    }

    void frames(int count) { pump.step(count); }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
    int nodeDeaths = 0;
    // Outlives the test body: actions may log until TearDown releases them.
    std::vector<std::string> events;
};

}  // namespace actiontest
