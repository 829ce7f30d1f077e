/*
 * Checks a scene node that stands for the view of a touches controller. With control off, the node
 * follows the controller's scale and position; with it on, setting the node drives the controller
 * and scrolling by the user is held off. The tests change one side, run frames with pump.step
 * where an action has to advance, and read the other side.
 */
#include <gtest/gtest.h>

#include "Util/ScrollController.h"
#include "Util/TouchesController.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::Point;
using engine::Rect;
using Util::ScrollController;
using Util::TouchesController;

constexpr float kW = 1136.f;
constexpr float kH = 640.f;

class ScrollControllerTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = startScene();
        // The content is twice the view in each direction, so at scale 1 it overhangs by 1136 x
        // 640. The start position (-500, -300) therefore has room to move both ways. It is set
        // before the node is made, and the node is expected to show it.
        c.init(Rect(0.f, 0.f, 2 * kW, 2 * kH), Rect(0.f, 0.f, kW, kH));
        c.setScrollPos(Point(-500.f, -300.f));
        node = ScrollController::createWithTouchesController(&c);
        ASSERT_NE(node, nullptr);
        scene->addChild(node);
    }

    engine::Scene* scene = nullptr;
    TouchesController c;
    ScrollController* node = nullptr;
};

TEST_F(ScrollControllerTest, NeedsAController) {
    EXPECT_EQ(ScrollController::createWithTouchesController(nullptr), nullptr);
    // The plain init() fails even on a node already in use; a controller has to be given at
    // creation.
    EXPECT_FALSE(node->init());
}

TEST_F(ScrollControllerTest, MirrorsTheControllerUntilControlIsTaken) {
    EXPECT_EQ(node->getPosition(), Point(-500.f, -300.f));
    EXPECT_FLOAT_EQ(node->getScale(), 1.f);
    c.setScale(1.5f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f) << "reading the scale catches up with the controller";
    EXPECT_EQ(node->getPosition(), c.getScrollPos());

    // Without control, setting the node does not move the view.
    node->setPosition(Point(-100.f, -100.f));
    EXPECT_NE(c.getScrollPos(), Point(-100.f, -100.f));

    node->setControlEnabled(true);
    EXPECT_FALSE(c.isScrollAndZoomByUserEnabled());
    node->setScale(2.f);
    node->setPosition(-800.f, -400.f);
    EXPECT_FLOAT_EQ(c.getScale(), 2.f);
    EXPECT_EQ(c.getScrollPos(), Point(-800.f, -400.f));
    node->setPositionX(-900.f);
    EXPECT_EQ(c.getScrollPos(), Point(-900.f, -400.f));
    node->setScaleY(1.25f);
    EXPECT_FLOAT_EQ(c.getScale(), 2.f) << "the controller takes the x scale";
    node->setScaleX(1.25f);
    EXPECT_FLOAT_EQ(c.getScale(), 1.25f);
    node->setControlEnabled(false);
    EXPECT_TRUE(c.isScrollAndZoomByUserEnabled());
}

TEST_F(ScrollControllerTest, AnEasedMoveDrivesTheViewIntoItsLimitsAndLocksTouchesMeanwhile) {
    // Both targets lie beyond the limits: scale 3 ends at 2, and the point (400, 200) ends as
    // scroll position (0, 0).
    node->runAction_ScaleAndMoveTo(1.f, 3.f, Point(400.f, 200.f));
    EXPECT_FLOAT_EQ(c.getScale(), 1.f) << "nothing moves before the first frame";
    pump.step();
    EXPECT_TRUE(node->isControlOn());
    EXPECT_TRUE(c.isMoveLock());
    // The first frame starts the action; 15 more are half its second.
    pump.step(15);
    // Halfway through an in-out ease, halfway there (scale 1 -> 2, position -> (0, 0)).
    EXPECT_NEAR(c.getScale(), 1.5f, 1e-3);
    // Half of the way from -500 to 0.
    EXPECT_NEAR(c.getScrollPos().x, -250.f, 0.5f);
    // With the 15 before, 31 frames have followed the first, one more than the 30 in the action's
    // second, so control has been handed back by now.
    pump.step(16);
    EXPECT_FALSE(node->isControlOn());
    EXPECT_FALSE(c.isMoveLock());
    EXPECT_FLOAT_EQ(c.getScale(), 2.f) << "at most the maximum scale";
    EXPECT_NEAR(c.getScrollPos().x, 0.f, 1e-3);
    EXPECT_NEAR(c.getScrollPos().y, 0.f, 1e-3);
    EXPECT_NEAR(c.mScrRect.origin.x, 0.f, 1e-3);
    EXPECT_NEAR(c.mScrRect.origin.y, 0.f, 1e-3);
    EXPECT_FLOAT_EQ(node->getScale(), 2.f);
}

TEST_F(ScrollControllerTest, ControlOnAndOffLockAndSync) {
    node->controlOn();
    EXPECT_TRUE(c.isMoveLock());
    c.setScale(1.5f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.f) << "while on, the node does not follow";
    node->controlOff();
    EXPECT_FALSE(c.isMoveLock());
    // On release the controller's value wins: the node takes over 1.5 and does not push its own 1
    // back.
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
}

}  // namespace
