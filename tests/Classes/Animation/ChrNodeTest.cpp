/*
 * Exercises the character node: its depth order from the height on screen, named points under
 * rotation and facing, remembered model and equipment, and the mirrored drawing. Most checks read
 * the node directly after a setter or a single step. The sibling order and the mirroring need a
 * running scene, because they show only after the pump has stepped a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnmNodeTestKit.h"
#include "Animation/ChrNode.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"

using AEAnm::ChrNode;
using animtest::AnmNodeTest;

namespace {

class ChrNodeTest : public AnmNodeTest {
protected:
    ChrNode* makeChr() {
        ChrNode* node = ChrNode::createUnit("M");
        EXPECT_NE(node, nullptr);
        return node;
    }
};

}  // namespace

TEST_F(ChrNodeTest, DepthOrderFollowsTheHeightOnScreen) {
    struct Case {
        float y;
        int z;
    };
    // The values fit 1000 minus y cut toward zero, held at 0 from below. 999.9 counts as 999 and
    // gives 1, -5.5 counts as -5 and gives 1005, and 1200 would give -200 but stays at 0.
    const std::vector<Case> cases = {{250.f, 750}, {1200.f, 0}, {999.9f, 1}, {1000.f, 0}, {0.f, 1000}, {-5.5f, 1005}};
    ChrNode* node = makeChr();
    for (const Case& c : cases) {
        node->setPositionY(c.y);
        EXPECT_EQ(node->calcZOrder(), c.z) << "y " << c.y;
    }

    node->setPositionY(250.f);
    step(node);
    EXPECT_EQ(node->getLocalZOrder(), 0) << "off by default";
    node->setChangeZOrderByPositionYEnabled(true);
    step(node);
    EXPECT_EQ(node->getLocalZOrder(), 750);
    // updateZOrder applies the new height at once, without a step: 1000 - 400 = 600.
    node->setPositionY(400.f);
    node->updateZOrder();
    EXPECT_EQ(node->getLocalZOrder(), 600);
}

TEST_F(ChrNodeTest, DepthOrderSortsSiblingsLowestInFront) {
    engine::Scene* scene = startScene();
    ChrNode* high = makeChr();
    ChrNode* low = makeChr();
    // low is added first, so insertion order alone would leave high at the end of the child list.
    // Only the depth orders, 700 for high and 900 for low, can put low last.
    for (ChrNode* n : {low, high}) {
        n->setChangeZOrderByPositionYEnabled(true);
        scene->addChild(n);
    }
    high->setPositionY(300.f);
    low->setPositionY(100.f);
    pump.step();
    ASSERT_EQ(scene->getChildren().size(), 2u);
    EXPECT_EQ(scene->getChildren().back(), low) << "lower on the screen is drawn last";
}

TEST_F(ChrNodeTest, NodePointsTurnWithTheNodeAndMirrorWhenFacingLeft) {
    struct Case {
        int dir;
        float rotation;
        engine::Point expected;
    };
    // The point lies 10 units along the x axis. Facing right, a turn of 90 degrees is clockwise
    // and takes (10, 0) to (0, -10).
    const std::vector<Case> cases = {
        {-1, 90.f, {0.f, 10.f}},  // rotated, then mirrored
        {1, 90.f, {0.f, -10.f}},
        {-1, 0.f, {-10.f, 0.f}},
        {1, 0.f, {10.f, 0.f}},
        {1, 180.f, {-10.f, 0.f}},
    };
    ChrNode* node = makeChr();
    for (const Case& c : cases) {
        node->setDir(c.dir);
        node->setRotation(c.rotation);
        engine::Point p;
        ASSERT_TRUE(node->getNodePoint(p, "side", false));
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.dir << " " << c.rotation;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.dir << " " << c.rotation;
    }
    node->setDirLeft();
    // The point starts at (3, 3) to prove that a failed lookup resets the output to (0, 0) rather
    // than leaving it as it was.
    engine::Point p(3, 3);
    EXPECT_FALSE(node->getNodePoint(p, "nope", false));
    EXPECT_EQ(p, engine::Point(0, 0));
}

TEST_F(ChrNodeTest, ModelNameAndEquipmentAreRemembered) {
    ChrNode* byName = ChrNode::createUnit("M", "a");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getModelName(), "M");
    EXPECT_TRUE(byName->isCurrentAnm("a"));
    // Without a request the unit wears index 1. With a request only the listed places count, so
    // the Body left out below reads 0.
    EXPECT_EQ(byName->getEquipIndexMain(), 1);
    EXPECT_EQ(byName->getEquipIndexHead(), 1);

    AEAnm::CreateInfo request;
    request.setModelName("M");
    request.addEquipItem("Main", 3);
    request.addEquipItem("Head", 2);
    ChrNode* byRequest = ChrNode::createUnit(request);
    ASSERT_NE(byRequest, nullptr);
    EXPECT_EQ(byRequest->getModelName(), "M");
    EXPECT_EQ(byRequest->getEquipIndexMain(), 3);
    EXPECT_EQ(byRequest->getEquipIndexBody(), 0);
    EXPECT_EQ(byRequest->getEquipIndexHead(), 2);

    EXPECT_EQ(ChrNode::createUnit("X"), nullptr);
    request.setModelName("X");
    // Holds back whatever the failing call prints. GetCapturedStdout must follow, since it ends
    // the capture and gives stdout back.
    testing::internal::CaptureStdout();
    EXPECT_EQ(ChrNode::createUnit(request, {"a"}), nullptr);
    testing::internal::GetCapturedStdout();
}

// The white body (20 x 10 from the anchor at the bottom-left) drawn at x = 50:
// to the right when facing right, mirrored to the left when facing left.
TEST_F(ChrNodeTest, FacingLeftMirrorsTheDrawingOnly) {
    // Frame and design size are equal, so one design unit is one pixel and the sample positions
    // below need no conversion.
    director()->setFrameSize(100, 20);
    director()->setDesignResolutionSize(100, 20, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = startScene();
    ChrNode* node = ChrNode::createUnit("M", "one");
    ASSERT_NE(node, nullptr);
    node->setPosition(50.f, 5.f);
    node->setScale(1.f);
    scene->addChild(node);
    // The body covers x 50 to 70 facing right and 30 to 50 facing left, at y 5 to 15. Samples at x
    // 60 and 40 hit the middle of each half, away from the edges.
    struct Case {
        int dir;
        int litX;
        int darkX;
    };
    for (const Case& c : {Case{1, 60, 40}, Case{-1, 40, 60}}) {
        node->setDir(c.dir);
        pump.step();
        engine::Image* shot = engine::renderLastFrame();
        ASSERT_NE(shot, nullptr);
        // Image rows run top-down: design y = 10 is row 9.
        EXPECT_EQ(shot->getPixel(c.litX, 9).r, 255) << "dir " << c.dir;
        EXPECT_EQ(shot->getPixel(c.darkX, 9).r, 0) << "dir " << c.dir;
        // Facing must not leak into the node's own scale, or code that reads or sets the scale
        // would turn the character round.
        EXPECT_EQ(node->getScaleX(), 1.f);
        EXPECT_EQ(node->getPositionY(), 5.f);
    }
}
