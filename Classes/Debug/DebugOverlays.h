#pragma once
// Overlays a development scene can add: the memory figures with a bounded
// log (DebugInfoLayer), a touch tester drawing cross-hairs and naming each
// phase (TestTouchLayer), and a placeholder game screen (DummyGame).

#include <deque>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Scene;
}  // namespace engine

class DebugInfoLayer : public engine::Layer {
public:
    static constexpr int maxLine = 100;
    static constexpr float kRefreshInterval = 2.0f;
    // The live one, null when none.
    static DebugInfoLayer* current;

    static DebugInfoLayer* create();
    ~DebugInfoLayer() override;
    bool init() override;

    // Rewrites the memory figures (every refresh interval).
    void update(float dt) override;
    // Schedules the refresh again, always at the refresh interval.
    void setUpdateInterval(float interval);
    void menuCallback(engine::Ref* sender);
    void setDisplayLog(bool on) { mbDisplayLog = on; }
    bool isDisplayLog() const { return mbDisplayLog; }
    // Newest first; the oldest goes past maxLine lines.
    void addLog(const std::string& text);
    void clearLog();
    const std::deque<std::string>& getLogLines() const { return mLogLines; }
    const std::string& getLogText() const { return mLogText; }
    engine::LabelTTF* getInfoLabel() const { return mpInfoLabel; }

protected:
    DebugInfoLayer();

private:
    void updateLog();

    engine::LabelTTF* mpInfoLabel = nullptr;  // inside the menu item
    bool mbDisplayLog = true;
    std::deque<std::string> mLogLines;
    std::string mLogText;
};

class TestTouchLayer : public engine::Layer {
public:
    // A tap moves less than this in x and in y...
    static constexpr float kTapSlack = 4.f;
    // ...and ends within this many frames of its start.
    static constexpr int kTapFrames = 9;

    static TestTouchLayer* create();
    bool init() override;

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void update(float dt) override;
    void draw() override;

    void setCrossLines(const engine::Point& point);
    void updateConstLabel(const std::string& text);
    void updateConstLabelWithPoint(const char* format, const engine::Point& point);
    engine::LabelTTF* getStatusLabel() const { return mpStatusLabel; }
    bool isTappedThisFrame() const { return mbTapped; }
    const std::vector<engine::Point>& getCrossLinePoints() const { return mLinePoints; }

protected:
    TestTouchLayer() = default;

private:
    engine::Size mWinSize;
    engine::Point mStartPoint;
    bool mbTapCandidate = false;
    bool mbTapped = false;
    int mFrames = 0;
    engine::LabelTTF* mpStatusLabel = nullptr;  // a child
    std::vector<engine::Point> mLinePoints;
    engine::Color4F mLineColor{1.f, 1.f, 1.f, 1.f};
};

class DummyGame : public engine::Layer {
public:
    static engine::Scene* scene();
    static DummyGame* create();
    bool init() override;

protected:
    DummyGame() = default;
};
