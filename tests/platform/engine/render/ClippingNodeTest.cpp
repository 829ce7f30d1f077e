/*
 * Clipping is checked by building a small scene, stepping one or more frames through the pump, and
 * reading the last recorded frame in two forms. The command list shows which stencil or scissor
 * state each node was drawn with, and the rasterized framebuffer shows which pixels that state let
 * through. The fixture makes window and design size equal, so the coordinates in the tests are
 * both world units and pixels. A frame has to be stepped after the scene changes and before
 * frame() or pixels() is read, because both look at what was recorded last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestKit.h"
#include "engine/actions/ActionMotion.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::ClippingNode;
using engine::Color4B;
using engine::Color4F;
using engine::CommandList;
using engine::DrawCommand;
using engine::DrawNode;
using engine::DrawRecorder;
using engine::Point;
using engine::Primitive;
using engine::Rect;

constexpr Color4B kBlack(0, 0, 0, 255);
constexpr Color4B kRed(255, 0, 0, 255);

class ClippingNodeTest : public testkit::EngineTest {
protected:
    // The frame and the design resolution are both 40 x 40, so the scale is 1 and a square from 10
    // to 30 covers pixels 10 to 29. Other sizes would move all the sampled points below.
    void SetUp() override {
        EngineTest::SetUp();
        director()->setFrameSize(kSide, kSide);
        director()->setDesignResolutionSize(kSide, kSide, engine::ResolutionPolicy::SHOW_ALL);
        scene = startScene();
    }

    // A filled axis-aligned square in its own space.
    static DrawNode* square(float x0, float y0, float x1, float y1, Color4F c = Color4F(1, 1, 1, 1)) {
        DrawNode* n = DrawNode::create();
        const Point v[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        // The border width of 0 means that the polygon adds its fill triangles and nothing else,
        // so the square ends exactly at the given corners.
        n->drawPolygon(v, 4, c, 0, Color4F());
        return n;
    }

    // Red over the whole window.
    static DrawNode* content() { return square(0, 0, kSide, kSide, Color4F(1, 0, 0, 1)); }

    const CommandList& frame() const { return DrawRecorder::getInstance().getLastFrame(); }

    engine::Framebuffer pixels() const {
        // The background is opaque black, so a red sample can only come from the content that
        // passed the clip, and a black one means that nothing red was drawn there.
        engine::Framebuffer fb(kSide, kSide, kBlack);
        engine::rasterize(frame(), fb);
        return fb;
    }
    // World units, y up.
    static Color4B at(const engine::Framebuffer& fb, int x, int y) { return fb.getPixel(x, kSide - 1 - y); }

    // Side of the square window. It also turns world y into a framebuffer row in at(): rows count
    // from the top, so y = 20 reads row 40 - 1 - 20 = 19.
    static constexpr int kSide = 40;
    engine::Scene* scene = nullptr;
};

TEST_F(ClippingNodeTest, AStencilIsDrawnIntoALayerThatTheChildrenTestAgainst) {
    DrawNode* stencil = square(10, 10, 30, 30);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.25f);
    DrawNode* child = content();
    clip->addChild(child);
    scene->addChild(clip);
    // A sibling drawn after the clipping node shows whether the stencil state is put back: it must
    // be recorded with a default state.
    DrawNode* after = square(0, 0, 5, 5);
    scene->addChild(after);
    pump.step();

    const CommandList& f = frame();
    // The order is clear, stencil, child, sibling. This has to be an ASSERT, since the lines below
    // index the list up to f[3].
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].primitive, Primitive::ClearStencil);
    EXPECT_EQ(f[0].stencil.writeMask, 1u);
    EXPECT_FALSE(f[0].stencil.writeValue) << "the layer starts cleared";
    EXPECT_EQ(f[1].node, stencil);
    EXPECT_EQ(f[1].stencil.writeMask, 1u);
    EXPECT_TRUE(f[1].stencil.writeValue);
    EXPECT_EQ(f[1].stencil.alphaThreshold, 0.25f);
    EXPECT_EQ(f[2].node, child);
    // The child writes no stencil bits and tests bit 0, the one its clip just wrote. If it also
    // wrote, content would change the mask for the siblings that follow it.
    EXPECT_EQ(f[2].stencil.writeMask, 0u);
    EXPECT_EQ(f[2].stencil.testMask, 1u);
    EXPECT_EQ(f[3].node, after);
    EXPECT_EQ(f[3].stencil, engine::StencilState()) << "the layer ends with the clipping node";

    const engine::Framebuffer fb = pixels();
    // The stencil covers 10 to 30 on both axes. (20, 20) and (11, 28) lie in it; (8, 20) misses it
    // on the left and (20, 32) above.
    EXPECT_EQ(at(fb, 20, 20), kRed);
    EXPECT_EQ(at(fb, 11, 28), kRed);
    EXPECT_EQ(at(fb, 8, 20), kBlack);
    EXPECT_EQ(at(fb, 20, 32), kBlack);
}

TEST_F(ClippingNodeTest, InvertedCutsTheStencilOut) {
    ClippingNode* clip = ClippingNode::create(square(10, 10, 30, 30));
    clip->setInverted(true);
    clip->addChild(content());
    scene->addChild(clip);
    pump.step();

    // Inverting swaps the two written values: the clear sets the bit everywhere and the stencil
    // shape resets it. Children can then still test for a set bit, and pass only outside the
    // shape.
    EXPECT_TRUE(frame()[0].stencil.writeValue) << "the layer starts set";
    EXPECT_FALSE(frame()[1].stencil.writeValue) << "the stencil clears it";
    const engine::Framebuffer fb = pixels();
    EXPECT_EQ(at(fb, 20, 20), kBlack);
    EXPECT_EQ(at(fb, 5, 5), kRed);
    EXPECT_EQ(at(fb, 35, 20), kRed);
}

TEST_F(ClippingNodeTest, TheStencilFollowsTheClippingNodesTransform) {
    ClippingNode* clip = ClippingNode::create(square(0, 0, 10, 10));
    clip->setPosition(20, 5);
    // The content is drawn in world space regardless: undo the clipping node's move.
    DrawNode* child = content();
    // With the parent at (20, 5) the red square starts at (20 - 20, 5 - 5) = (0, 0) and fills the
    // window again, so what is missing from the picture is the work of the clip alone.
    child->setPosition(-20, -5);
    clip->addChild(child);
    scene->addChild(clip);
    pump.step();
    const engine::Framebuffer fb = pixels();
    // The 10 x 10 stencil moved by (20, 5) covers x 20 to 30 and y 5 to 15. (5, 10) would be red
    // if the stencil had stayed at its untransformed place, and (25, 20) lies above the moved one.
    EXPECT_EQ(at(fb, 25, 10), kRed);
    EXPECT_EQ(at(fb, 5, 10), kBlack);
    EXPECT_EQ(at(fb, 25, 20), kBlack);
}

TEST_F(ClippingNodeTest, WithoutAClipNothingShowsUnlessInverted) {
    ClippingNode* clip = ClippingNode::create();
    DrawNode* child = content();
    clip->addChild(child);
    scene->addChild(clip);
    pump.step();
    // The child is left out of the frame altogether, rather than recorded with a test that fails
    // on each pixel.
    EXPECT_TRUE(frame().commandsFor(child).empty());

    clip->setInverted(true);
    pump.step();
    ASSERT_EQ(frame().commandsFor(child).size(), 1u);
    EXPECT_EQ(frame().firstFor(child)->stencil, engine::StencilState()) << "inverted with no clip: all of it";

    engine::Node* hidden = square(0, 0, 5, 5);
    hidden->setVisible(false);
    clip->setStencil(hidden);
    // Inversion is still on from the step before. Left on, an invisible stencil would be expected
    // to let everything through, as a missing one does, and the last check could not hold.
    clip->setInverted(false);
    pump.step();
    EXPECT_TRUE(frame().commandsFor(child).empty()) << "an invisible stencil clips like none";
}

TEST_F(ClippingNodeTest, AlphaThresholdLeavesTransparentStencilPixelsOut) {
    // Left half transparent, right half opaque.
    std::vector<uint8_t> px(20 * 20 * 4, 0);
    // Columns 10 to 19 get 255 in all four channels, the rest stay 0. A pixel starts at byte (y *
    // 20 + x) * 4, so the opaque half of the first row starts at byte 40.
    for (int y = 0; y < 20; ++y) {
        for (int x = 10; x < 20; ++x) {
            for (int c = 0; c < 4; ++c) px[(y * 20 + x) * 4 + c] = 255;
        }
    }
    auto* texture = engine::Texture2D::create();
    texture->initWithData(px.data(), 20, 20, true);
    texture->setAliasTexParameters();

    struct Case {
        float threshold;
        Color4B left, right;
    } cases[] = {
        {1.f, kRed, kRed},      // no alpha test: the whole quad marks
        {0.5f, kBlack, kRed},   // only the opaque half
        {0.f, kBlack, kRed},
    };
    // The sprite is 20 wide and centred on (20, 20), so it covers x 10 to 30. Sampling x = 14 hits
    // texture column 4 (transparent), x = 26 hits column 16 (opaque), and x = 35 lies beside the
    // quad. The case with threshold 0 also shows that a pixel whose alpha equals the threshold
    // does not mark.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        // Drops the clipping node of the previous case, whose red content would otherwise be drawn
        // into this case's picture as well.
        scene->removeAllChildren();
        engine::Sprite* stencil = engine::Sprite::createWithTexture(texture);
        stencil->setPosition(20, 20);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(c.threshold);
        clip->addChild(content());
        scene->addChild(clip);
        pump.step();
        const engine::Framebuffer fb = pixels();
        EXPECT_EQ(at(fb, 14, 20), c.left);
        EXPECT_EQ(at(fb, 26, 20), c.right);
        EXPECT_EQ(at(fb, 35, 20), kBlack);
    }
}

TEST_F(ClippingNodeTest, NestedClippingNodesIntersect) {
    ClippingNode* outer = ClippingNode::create(square(0, 0, 25, 25));
    ClippingNode* inner = ClippingNode::create(square(15, 15, 40, 40));
    DrawNode* child = content();
    inner->addChild(child);
    outer->addChild(inner);
    scene->addChild(outer);
    pump.step();

    ASSERT_NE(frame().firstFor(child), nullptr);
    // The outer node uses bit 1 and the inner one bit 2, and 1 | 2 = 3. The squares 0 to 25 and 15
    // to 40 overlap from 15 to 25, so of the three samples only (20, 20) has both bits set.
    EXPECT_EQ(frame().firstFor(child)->stencil.testMask, 3u) << "both layers must be set";
    const engine::Framebuffer fb = pixels();
    EXPECT_EQ(at(fb, 20, 20), kRed);
    EXPECT_EQ(at(fb, 10, 10), kBlack) << "outer only";
    EXPECT_EQ(at(fb, 30, 30), kBlack) << "inner only";
}

TEST_F(ClippingNodeTest, ARectangleClipsWithTheScissor) {
    ClippingNode* clip = ClippingNode::create();
    clip->setClippingRect(Rect(0, 0, 10, 5));
    clip->setPosition(5, 10);
    clip->setScale(2);
    // The child reaches far past the window on each side, so the edges seen in the picture are
    // those of the clip and not of the child.
    DrawNode* child = square(-100, -100, 100, 100, Color4F(1, 0, 0, 1));
    clip->addChild(child);
    scene->addChild(clip);
    pump.step();

    const DrawCommand* c = frame().firstFor(child);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->scissorEnabled);
    // Scaled by 2, the 10 x 5 rectangle becomes 20 x 10, and its origin lands on the node's
    // position (5, 10). It spans x 5 to 25 and y 10 to 20, which puts (26, 15) and (10, 21) just
    // outside.
    EXPECT_EQ(c->scissor, Rect(5, 10, 20, 10));
    // No stencil layer is spent on an upright rectangle, so it does not use up any of the eight.
    EXPECT_EQ(c->stencil.testMask, 0u);
    const engine::Framebuffer fb = pixels();
    EXPECT_EQ(at(fb, 10, 15), kRed);
    EXPECT_EQ(at(fb, 26, 15), kBlack);
    EXPECT_EQ(at(fb, 10, 21), kBlack);
}

TEST_F(ClippingNodeTest, TurnedOrInvertedRectanglesUseAStencilLayer) {
    struct Case {
        const char* label;
        float rotation;
        bool inverted;
        Color4B inside, outside;
    } cases[] = {
        {"inverted", 0.f, true, kBlack, kRed},
        {"turned a quarter", 90.f, false, kRed, kBlack},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        scene->removeAllChildren();
        ClippingNode* clip = ClippingNode::create();
        // Centred on (20, 20): the same square whatever the quarter turn.
        clip->setClippingRect(Rect(-5, -5, 10, 10));
        clip->setPosition(20, 20);
        clip->setRotation(k.rotation);
        clip->setInverted(k.inverted);
        DrawNode* child = square(-100, -100, 100, 100, Color4F(1, 0, 0, 1));
        clip->addChild(child);
        scene->addChild(clip);
        pump.step();
        // A scissor keeps the inside of an upright rectangle, so it cannot express the inverted
        // case. The quarter turn takes the stencil path too, although the turned square again
        // covers 15 to 25 on both axes.
        const DrawCommand* c = frame().firstFor(child);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->scissorEnabled);
        EXPECT_EQ(c->stencil.testMask, 1u);
        const engine::Framebuffer fb = pixels();
        EXPECT_EQ(at(fb, 20, 20), k.inside);
        EXPECT_EQ(at(fb, 5, 5), k.outside);
    }
}

TEST_F(ClippingNodeTest, TheStencilRunsItsActionsWhileTheClippingNodeRuns) {
    DrawNode* stencil = square(0, 0, 5, 5);
    stencil->runAction(engine::MoveBy::create(1.f, Point(30, 0)));
    ClippingNode* clip = ClippingNode::create(stencil);
    scene->addChild(clip);
    // The first frame is the action's time zero.
    pump.step(31);
    EXPECT_EQ(stencil->getPosition(), Point(30, 0));

    // A stencil set later enters at once and leaves with the clipping node.
    stencil->retain();
    DrawNode* second = square(0, 0, 5, 5);
    clip->setStencil(second);
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(stencil->isRunning()) << "the replaced stencil left";
    // Balances the retain taken before the stencil was replaced. That reference kept the old
    // stencil readable for the isRunning() check after the clipping node had let go of it.
    stencil->release();
    clip->removeFromParent();
    EXPECT_FALSE(second->isRunning());
}

TEST_F(ClippingNodeTest, BeyondTheLastStencilLayerContentIsDrawnUnclipped) {
    // The capture has to exist before the frame is stepped, as the message is logged while the
    // frame is recorded.
    rendertest::LogCapture logs;
    engine::Node* parent = scene;
    // Each clipping node becomes the parent of the next, so nine are open at once around the
    // child. The first eight take bits 0 to 7 and the ninth finds none left; it must neither hide
    // its children nor disturb the eight bits already under test.
    for (int i = 0; i < 9; ++i) {
        ClippingNode* clip = ClippingNode::create(square(0, 0, 40, 40));
        parent->addChild(clip);
        parent = clip;
    }
    DrawNode* child = content();
    parent->addChild(child);
    pump.step();
    ASSERT_NE(frame().firstFor(child), nullptr);
    EXPECT_EQ(frame().firstFor(child)->stencil.testMask, 0xffu) << "the eight layers there are";
    EXPECT_TRUE(logs.contains("stencil layers"));
    EXPECT_EQ(at(pixels(), 20, 20), kRed);
}

}  // namespace
