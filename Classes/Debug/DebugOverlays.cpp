/*
 * Implements three separate layers for development scenes, each made through the shared helper
 * `made`. DebugInfoLayer refreshes its memory figures on a timer and keeps log lines, rebuilding
 * the joined text at each change. TestTouchLayer follows one finger from begin to end, while its
 * per-frame update counts the frames that decide whether the touch was a tap. DummyGame only shows
 * a caption in a scene of its own.
 */
#include "Debug/DebugOverlays.h"

#include <cstdio>
#include <cstdlib>

#include "Util/DeviceInfo.h"
#include "engine/input/Touch.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace {

// A float, so the division keeps its fraction: 1572864 bytes show as 1.50MB.
constexpr float kMegabyte = 1024.f * 1024.f;

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

// Runs init on a fresh object and hands it to the autorelease pool, or drops it and returns null.
// The caller does the `new`, because the constructors are protected.
template <class T>
T* made(T* layer) {
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

}  // namespace

// --- DebugInfoLayer

DebugInfoLayer* DebugInfoLayer::current = nullptr;

// The newest layer takes the place of an earlier one.
DebugInfoLayer::DebugInfoLayer() { current = this; }

DebugInfoLayer::~DebugInfoLayer() {
    // If a second layer was made meanwhile, `current` points to that one and must survive the end
    // of the first.
    if (current == this) current = nullptr;
}

DebugInfoLayer* DebugInfoLayer::create() {
    return made(new DebugInfoLayer());
}

bool DebugInfoLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = windowSize();
    mpInfoLabel = engine::LabelTTF::create("デバッグ情報", "Thonburi", 32.f, engine::Size(300.f, 80.f),
                                           engine::TextHAlignment::LEFT);
    if (!mpInfoLabel) return false;
    mpInfoLabel->setColor(engine::Color3B(166, 166, 166));
    mpInfoLabel->setPosition(engine::Point(0.f, 0.f));
    // The figures themselves are the button; pressing them toggles the log flag.
    engine::MenuItemLabel* item =
        engine::MenuItemLabel::create(mpInfoLabel, this, menu_selector(DebugInfoLayer::menuCallback));
    if (!item) return false;
    item->setPosition(engine::Point(win.width - 400.f, win.height - 80.f));
    engine::Menu* menu = engine::Menu::create(item);
    if (!menu) return false;
    menu->setPosition(engine::Point(0.f, 0.f));
    addChild(menu, 2);
    setUpdateInterval(kRefreshInterval);
    // The member starts as true, so the log flag is off only from here on.
    mbDisplayLog = false;
    addLog("debug log");
    return true;
}

void DebugInfoLayer::update(float) {
    if (!mpInfoLabel) return;
    const Util::DeviceInfo* device = Util::DeviceInfo::getInstance();
    char text[128];
    std::snprintf(text, sizeof text, "使用 %.2fMB\n残り %.2fMB\n最大 %.2fMB", device->getUseMemory() / kMegabyte,
                  device->getLeftHeapSize() / kMegabyte, device->getHeapSize() / kMegabyte);
    mpInfoLabel->setString(text);
}

void DebugInfoLayer::setUpdateInterval(float) {
    // Drops the running timer first, so that calling this again does not depend on how a double
    // schedule is treated.
    unschedule(schedule_selector(DebugInfoLayer::update));
    schedule(schedule_selector(DebugInfoLayer::update), kRefreshInterval);
}

void DebugInfoLayer::menuCallback(engine::Ref*) { mbDisplayLog = !mbDisplayLog; }

void DebugInfoLayer::addLog(const std::string& text) {
    mLogLines.push_front(text);
    while (mLogLines.size() > static_cast<size_t>(maxLine)) mLogLines.pop_back();
    updateLog();
}

void DebugInfoLayer::clearLog() {
    mLogLines.clear();
    updateLog();
}

// Joins the lines in stored order, newest first: adding "a" and then "b" gives "b", a line break,
// "a" and a final line break.
void DebugInfoLayer::updateLog() {
    mLogText.clear();
    for (const std::string& line : mLogLines) mLogText += line + "\n";
}

// --- TestTouchLayer

TestTouchLayer* TestTouchLayer::create() {
    return made(new TestTouchLayer());
}

bool TestTouchLayer::init() {
    if (!engine::Layer::init()) return false;
    mWinSize = windowSize();
    // Touches come once the owner enables touch on the layer.
    setTouchMode(engine::TouchMode::ONE_BY_ONE);
    mpStatusLabel = engine::LabelTTF::create("TestTouchLayer", "Helvetica-Bold", 30.f);
    if (!mpStatusLabel) return false;
    mpStatusLabel->setAnchorPoint(engine::Point(0.f, 1.f));
    mpStatusLabel->setPosition(engine::Point(10.f, mWinSize.height - 10.f));
    mpStatusLabel->setColor(engine::Color3B(255, 255, 255));
    addChild(mpStatusLabel, 5);
    scheduleUpdate();
    return true;
}

bool TestTouchLayer::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    // Follows the touch with id 0 alone. Returning false declines the touch, so its later phases
    // are not delivered here.
    if (!touch || touch->getID() != 0) return false;
    const engine::Point point = convertToNodeSpace(touch->getLocation());
    updateConstLabelWithPoint("Begin %.3f %.3f", point);
    // The cross-hairs stay where the touch began; moving does not shift them.
    setCrossLines(point);
    mStartPoint = point;
    mFrames = 0;
    mbTapCandidate = true;
    return true;
}

void TestTouchLayer::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!touch || touch->getID() != 0) return;
    const engine::Point point = convertToNodeSpace(touch->getLocation());
    updateConstLabelWithPoint("Moved %.3f %.3f", point);
    // Either axis is enough: 4 points sideways ends the tap, 3.9 does not. Coming back to the
    // start does not restore it.
    if (std::abs(point.x - mStartPoint.x) >= kTapSlack || std::abs(point.y - mStartPoint.y) >= kTapSlack)
        mbTapCandidate = false;
}

void TestTouchLayer::ccTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!touch || touch->getID() != 0) return;
    if (mbTapCandidate && mFrames <= kTapFrames) {
        // Reports where the touch began, not where it was lifted.
        updateConstLabelWithPoint("Tap %.3f %.3f", mStartPoint);
        mbTapped = true;
    } else {
        updateConstLabel("Ended");
    }
    mbTapCandidate = false;
}

void TestTouchLayer::update(float) {
    ++mFrames;
    // A tap is therefore visible through isTappedThisFrame only until the next update.
    mbTapped = false;
}

void TestTouchLayer::setCrossLines(const engine::Point& p) {
    // The order matters to draw: points 0 and 1 are the vertical line, 2 and 3 the horizontal one.
    mLinePoints = {engine::Point(p.x, 0.f), engine::Point(p.x, mWinSize.height), engine::Point(0.f, p.y),
                   engine::Point(mWinSize.width, p.y)};
}

void TestTouchLayer::draw() {
    // Before the first touch there are no points, so nothing is drawn.
    if (!isTouchEnabled() || mLinePoints.size() < 4) return;
    engine::DrawPrimitives::setOwner(this);
    engine::DrawPrimitives::setDrawColor4F(mLineColor.r, mLineColor.g, mLineColor.b, mLineColor.a);
    engine::DrawPrimitives::drawLine(mLinePoints[0], mLinePoints[1]);
    engine::DrawPrimitives::drawLine(mLinePoints[2], mLinePoints[3]);
}

void TestTouchLayer::updateConstLabel(const std::string& text) {
    if (mpStatusLabel) mpStatusLabel->setString(text);
}

// `format` must hold exactly two floating-point conversions, x first; the compiler cannot check it
// here.
void TestTouchLayer::updateConstLabelWithPoint(const char* format, const engine::Point& point) {
    char text[128];
    std::snprintf(text, sizeof text, format, point.x, point.y);
    updateConstLabel(text);
}

// --- DummyGame

engine::Scene* DummyGame::scene() {
    engine::Scene* scene = engine::Scene::create();
    DummyGame* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

DummyGame* DummyGame::create() {
    return made(new DummyGame());
}

bool DummyGame::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = windowSize();
    engine::LabelTTF* caption = engine::LabelTTF::create("ゲーム画面（仮）", "Thonburi", 40.f, engine::Size(640.f, 60.f),
                                                         engine::TextHAlignment::CENTER);
    if (!caption) return false;
    // In a 960 x 640 window the caption is centred at (480, 380).
    caption->setPosition(engine::Point(win.width / 2.f, win.height / 2.f + 60.f));
    addChild(caption, 2);
    return true;
}
