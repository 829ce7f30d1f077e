/*
 * Drives the full-screen wait overlay through its static on, off and delete calls and checks the
 * figures that circle on it. The first fixture follows the overlay's own state, from on through
 * fading to off, and its place in the running scene. The second adds the packaged sheet and
 * follows the figures frame by frame, the touches the overlay holds back and the low-definition
 * scaling. The singleton pointer is null once the overlay is gone, so tests start a wait before
 * using it. Time advances through pump.step, at 30 frames a second.
 */
#include "GUI/WaitingMark.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CastleTown/HTTPDataMediator.h"
#include "GUI/InputManager.h"
#include "GUI/GuiLayer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"

namespace {

class WaitingMarkTest : public testkit::EngineTest {};

TEST_F(WaitingMarkTest, OnTakesTouchesOnTheRunningSceneAndOffFadesOut) {
    engine::Scene* scene = startScene();
    EXPECT_FALSE(WaitingMark::waitOff());  // nothing to switch off yet
    WaitingMark::waitOn();
    WaitingMark* mark = Singleton<WaitingMark>::mpInstance;
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getParent(), scene);
    EXPECT_EQ(mark->getState(), WaitingMark::STATE_ON);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_TRUE(mark->isTakingTouches());
    EXPECT_TRUE(mark->ccTouchBegan(nullptr, nullptr));

    WaitingMark::waitOn();  // not counted: one off ends the wait
    EXPECT_EQ(Singleton<WaitingMark>::mpInstance, mark);
    EXPECT_TRUE(WaitingMark::waitOff());
    EXPECT_EQ(mark->getState(), WaitingMark::STATE_FADING);
    // The fade lasts about 0.6 s, or 18 frames. Six frames leave 0.4 s, so touches are still held;
    // four more leave about 0.27 s, below the 0.3 s limit; the last ten make 20 in total, past the
    // end.
    pump.step(6);  // 0.2 s into the fade
    EXPECT_TRUE(mark->isTakingTouches());
    pump.step(4);  // under 0.3 s left: touches pass
    EXPECT_FALSE(mark->isTakingTouches());
    EXPECT_TRUE(mark->isVisible());
    pump.step(10);
    EXPECT_EQ(mark->getState(), WaitingMark::STATE_OFF);
    EXPECT_FALSE(mark->isVisible());
}

TEST_F(WaitingMarkTest, OnDuringTheFadeTurnsItBackOnAndItFollowsTheRunningScene) {
    startScene();
    WaitingMark::waitOn();
    WaitingMark* mark = Singleton<WaitingMark>::mpInstance;
    WaitingMark::waitOff();
    pump.step(3);
    WaitingMark::waitOn();
    EXPECT_EQ(mark->getState(), WaitingMark::STATE_ON);
    // Thirty frames outlast a whole fade, so a fade that the second waitOn had not cancelled would
    // show up here as STATE_OFF.
    pump.step(30);
    EXPECT_EQ(mark->getState(), WaitingMark::STATE_ON);

    // The old scene holds the mark as a child, so replacing that scene could free it. The extra
    // reference keeps the pointer usable for the parent check, and the release at the end balances
    // it.
    mark->retain();
    engine::Scene* next = engine::Scene::create();
    director()->replaceScene(next);
    pump.step();
    WaitingMark::waitOff();
    pump.step(30);
    WaitingMark::waitOn();
    EXPECT_EQ(mark->getParent(), next);
    mark->release();
}

TEST_F(WaitingMarkTest, DeleteRemovesItAndTheNextWaitMakesANewOne) {
    startScene();
    WaitingMark::waitOn();
    WaitingMark::waitDelete();
    pump.step();  // the frame's pool lets the last reference go
    EXPECT_EQ(Singleton<WaitingMark>::mpInstance, nullptr);
    EXPECT_FALSE(WaitingMark::waitOff());
    WaitingMark::waitOn();
    ASSERT_NE(Singleton<WaitingMark>::mpInstance, nullptr);
    EXPECT_EQ(Singleton<WaitingMark>::mpInstance->getState(), WaitingMark::STATE_ON);
}

// With the packaged chick sheet on the search path.
class WaitingMarkFigureTest : public testkit::EngineTest {
protected:
    // The search path has to be in place before a test creates a mark or loads the sheet by name.
    void SetUp() override {
        testkit::EngineTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, true);
        scene = startScene();
    }
    void TearDown() override {
        // The flag is global and outlives the test; left true, it would double the figures in
        // later tests.
        g_isUseSDResource = false;
        testkit::EngineTest::TearDown();
    }
    // The dispatcher takes view coordinates, so the scene point is converted first. Begin and end
    // share touch id 0 and the same point, which makes a press and release on whatever lies there.
    void tap(const engine::Point& p) {
        const engine::Point v = director()->convertToUI(p);
        director()->getTouchDispatcher()->handleTouchBegin(0, v.x, v.y);
        director()->getTouchDispatcher()->handleTouchEnd(0, v.x, v.y);
    }
    engine::Scene* scene = nullptr;
};

TEST_F(WaitingMarkFigureTest, SevenFiguresWaitOnTheEllipseWithTheirFrames) {
    WaitingMark* mark = WaitingMark::create();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(WaitingMark::create(), mark);  // the live one
    EXPECT_EQ(mark->getContentSize(), engine::Size(1136, 640));
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(mark->getDisplayedOpacity(), 0);
    // Angles are in radians: a gap of 0.5, four of 0.44, then 0.6 before the seventh, smaller
    // figure.
    const float startAngles[] = {0.f, 0.5f, 0.94f, 1.38f, 1.82f, 2.26f, 2.86f};
    const float scales[] = {1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 0.7f};
    ASSERT_EQ(mark->getMarks().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        WTMark* figure = mark->getMarks()[static_cast<std::size_t>(i)];
        EXPECT_EQ(figure->getParent(), mark);
        EXPECT_EQ(figure->getLocalZOrder(), WaitingMark::kMarkZOrder);
        EXPECT_FLOAT_EQ(figure->getAngle(), startAngles[i]);
        EXPECT_FLOAT_EQ(figure->getMarkScale(), scales[i]);
        EXPECT_FLOAT_EQ(figure->getRadius(), 100.f);
        EXPECT_EQ(figure->getState(), WTMark::STATE_IDLE);
        EXPECT_EQ(figure->getAlpha(), 0.f);
        ASSERT_EQ(figure->getImages().size(), 4u);
        for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(figure->getImages()[k]->isVisible(), k == 0);
        // Until the first update the image sits at the centre of the 1136 by 640 overlay, whatever
        // the start angle.
        EXPECT_EQ(figure->getImages()[0]->getPosition(), engine::Point(568, 320));
    }
}

TEST_F(WaitingMarkFigureTest, FiguresFadeInSpeedUpRunAndFadeOut) {
    WaitingMark::waitOn();
    WaitingMark* mark = Singleton<WaitingMark>::mpInstance;
    ASSERT_NE(mark, nullptr);
    WTMark* first = mark->getMarks()[0];
    WTMark* last = mark->getMarks()[6];
    EXPECT_EQ(first->getState(), WTMark::STATE_SHOWING);
    EXPECT_FLOAT_EQ(first->getTargetSpeed(), 0.5f);

    // Alpha gains 0.4 a frame and is held at 1, so the third frame gives 1 and not 1.2.
    const float alphas[] = {0.4f, 0.8f, 1.f, 1.f};
    float angle = 0.f;
    float speed = 0.01f;
    float previousX = 0.f;
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        pump.step();
        speed += 0.01f;
        const float x = 568.f + std::cos(angle) * 120.f;
        const float y = 320.f + std::sin(angle) * 100.f;
        // The position uses the angle from before this step: the first frame draws at angle 0, x =
        // 568 + 120 = 688, and only then does the angle become -0.02. Subtracting earlier would
        // put the expected place one frame ahead.
        angle -= speed;
        EXPECT_FLOAT_EQ(first->getAlpha(), alphas[frame]);
        EXPECT_NEAR(first->getSpeed(), speed, 1e-6f);
        EXPECT_NEAR(first->getAngle(), angle, 1e-5f);
        engine::Sprite* image = first->getImages()[static_cast<std::size_t>(first->getCurrentImage())];
        EXPECT_TRUE(image->isVisible());
        EXPECT_EQ(image->getOpacity(), static_cast<uint8_t>(alphas[frame] * 255.f));
        EXPECT_NEAR(image->getPositionX(), x, 1e-3f);
        EXPECT_NEAR(image->getPositionY(), y, 1e-3f);
        // Running clockwise from the right end it heads left: mirrored once it moves.
        EXPECT_FLOAT_EQ(image->getScaleX(), frame > 0 && x < previousX ? -1.f : 1.f);
        EXPECT_FLOAT_EQ(image->getScaleY(), 1.f);
        // The tilt is a full turn less the speed: 0.02 on the first frame gives about 358.85
        // degrees.
        EXPECT_NEAR(image->getRotation(), (6.28318530718f - speed) * 180.f / 3.14159265359f, 1e-3f);
        previousX = x;
    }
    EXPECT_EQ(first->getCurrentImage(), 1);  // three frames per image
    // On the left end, running clockwise means heading right: not mirrored.
    engine::Sprite* lastImage = last->getImages()[static_cast<std::size_t>(last->getCurrentImage())];
    EXPECT_FLOAT_EQ(lastImage->getScaleX(), 0.7f);

    // Four frames brought the speed to 0.05. At 0.01 a frame it needs 45 more to reach 0.5, so 60
    // also show that it stays there.
    pump.step(60);
    EXPECT_FLOAT_EQ(first->getSpeed(), 0.5f);  // ramped up and held

    WaitingMark::waitOff();
    EXPECT_EQ(first->getState(), WTMark::STATE_HIDING);
    EXPECT_FLOAT_EQ(first->getTargetSpeed(), 0.05f);
    pump.step();
    EXPECT_FLOAT_EQ(first->getAlpha(), 0.9f);
    EXPECT_NEAR(first->getSpeed(), 0.49f, 1e-6f);
    // Hiding takes 0.1 of alpha a frame, so the figures are gone after ten frames, while the
    // overlay itself needs the further ten to reach STATE_OFF.
    pump.step(9);
    EXPECT_NEAR(first->getAlpha(), 0.f, 1e-6f);
    pump.step(10);
    EXPECT_EQ(mark->getState(), WaitingMark::STATE_OFF);
    const float stopped = first->getAngle();
    pump.step(5);
    EXPECT_EQ(first->getAngle(), stopped);  // the figures' updates stopped with the overlay
}

TEST_F(WaitingMarkFigureTest, TouchesAreSwallowedUntilLateInTheFade) {
    InputManager* input = InputManager::getInstance();
    engine::ui::Button* button = engine::ui::Button::create();
    button->setName("btn");
    button->setSize(engine::Size(200, 100));
    button->setPosition(engine::Point(568, 320));
    GuiLayer* screen = GuiLayer::create();
    screen->setTouchPriority(10);
    screen->addWidget(button);
    input->setupTouchEvent(static_cast<engine::ui::Widget*>(button), "Scr");
    scene->addChild(screen);
    pump.step();
    tap(engine::Point(568, 320));
    // A name read here does not come back at the next read, so a null below means that the tap
    // never reached the button.
    ASSERT_STREQ(input->getLastReleasedName(true), "Scr.btn");

    WaitingMark::waitOn();
    pump.step();
    tap(engine::Point(568, 320));
    EXPECT_EQ(input->getLastReleasedName(true), nullptr);
    WaitingMark::waitOff();
    pump.step(8);  // a third of a second left
    tap(engine::Point(568, 320));
    EXPECT_EQ(input->getLastReleasedName(true), nullptr);
    pump.step(2);  // under 0.3 s left: touches pass while the figures fade
    EXPECT_EQ(Singleton<WaitingMark>::mpInstance->getState(), WaitingMark::STATE_FADING);
    tap(engine::Point(568, 320));
    EXPECT_STREQ(input->getLastReleasedName(true), "Scr.btn");
}

TEST_F(WaitingMarkFigureTest, AFigureWithoutFramesStillMoves) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(WaitingMark::kSheetFile);
    // With a count of 2 neither entry gives an image. With 3, the null in the middle is skipped
    // and does not end the list, so the third name is still found.
    const char* const frames[] = {"no_such_frame", nullptr, "CKN_grow02_std01"};
    WTMark* figure = WTMark::create(1.f, frames, 2, 3, 150.f, 1.f);
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->getImages().empty());
    figure->setState(WTMark::STATE_SHOWING);
    figure->setTargetSpeed(0.5f);
    figure->update(1.f / 30);
    EXPECT_FLOAT_EQ(figure->getAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(figure->getSpeed(), 0.02f);
    EXPECT_FLOAT_EQ(figure->getAngle(), 0.98f);

    WTMark* partial = WTMark::create(0.f, frames, 3, 3, 150.f, 1.f);
    ASSERT_EQ(partial->getImages().size(), 1u);  // only the frame the cache holds
}

TEST_F(WaitingMarkFigureTest, LowDefinitionResourcesDoubleTheFigures) {
    g_isUseSDResource = true;
    WaitingMark::waitOn();
    WTMark* figure = Singleton<WaitingMark>::mpInstance->getMarks()[6];
    // Before the first update the image has the factor 2 alone; the figure's own 0.7 joins at the
    // step, giving 1.4.
    EXPECT_FLOAT_EQ(figure->getImages()[0]->getScaleX(), 2.f);
    pump.step();
    EXPECT_FLOAT_EQ(figure->getImages()[0]->getScaleY(), 2.f * 0.7f);
}

}  // namespace
