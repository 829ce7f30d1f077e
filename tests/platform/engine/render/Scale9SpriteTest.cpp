/*
 * Checks how a picture cut into nine slices is laid out, drawn, tinted and copied. A test builds a
 * sprite from a frame and cap insets, resizes it, then reads the slices back through getSlice or
 * looks at the recorded draw commands after a step. Two directions of y meet here: slices are
 * placed upwards from the sprite's bottom-left corner, while cap insets and texture rectangles
 * count downwards from the picture's top. Checks on the last frame need a started scene and a step
 * first; the layout checks need neither.
 */
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;

namespace {

class Scale9SpriteTest : public testkit::EngineTest {
protected:
    engine::Texture2D* texture() { return rendertest::solidTexture(64, 64, engine::Color4B()); }
    // Slice corners in the Scale9Sprite's own space.
    static Rect placed(engine::Sprite* s) {
        // A slice can be stretched through its scale, so the shown size is content size times
        // scale. The position is taken as the slice's bottom-left corner, which is what the
        // expected rectangles are written for.
        const Size size = s->getContentSize();
        return Rect(s->getPositionX(), s->getPositionY(), size.width * s->getScaleX(), size.height * s->getScaleY());
    }
};

}  // namespace

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileTheMiddleStretches) {
    // A 30x20 picture with a 10-wide left border, 5 right, 4 top, 6 bottom.
    auto* frame = engine::SpriteFrame::createWithTexture(texture(), Rect(0, 0, 30, 20));
    // The insets are the middle rectangle, not four border widths: the right border is 30 - 10 -
    // 15 = 5 and the bottom one 20 - 4 - 10 = 6.
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(frame, Rect(10, 4, 15, 10));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getOriginalSize(), Size(30, 20));
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    EXPECT_FLOAT_EQ(s->getInsetRight(), 5.f);
    EXPECT_FLOAT_EQ(s->getInsetBottom(), 6.f);
    s->setPreferredSize(Size(100, 50));
    struct Expect {
        Scale9Sprite::Slice slice;
        Rect rect;
    };
    // Borders keep their size and the middle takes the rest: 100 - 10 - 5 = 85 wide and 50 - 4 - 6
    // = 40 high. The right column so starts at 10 + 85 = 95 and the top row at 6 + 40 = 46.
    const Expect expected[] = {
        {Scale9Sprite::kBottomLeft, Rect(0, 0, 10, 6)},  {Scale9Sprite::kBottom, Rect(10, 0, 85, 6)},
        {Scale9Sprite::kBottomRight, Rect(95, 0, 5, 6)}, {Scale9Sprite::kCentre, Rect(10, 6, 85, 40)},
        {Scale9Sprite::kTopLeft, Rect(0, 46, 10, 4)},    {Scale9Sprite::kTopRight, Rect(95, 46, 5, 4)},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.slice);
        const Rect r = placed(s->getSlice(e.slice));
        EXPECT_NEAR(r.origin.x, e.rect.origin.x, 1e-4);
        EXPECT_NEAR(r.origin.y, e.rect.origin.y, 1e-4);
        EXPECT_NEAR(r.size.width, e.rect.size.width, 1e-4);
        EXPECT_NEAR(r.size.height, e.rect.size.height, 1e-4);
    }
    // The top-left slice shows the picture's top-left corner.
    EXPECT_EQ(s->getSlice(Scale9Sprite::kTopLeft)->getTextureRect(), Rect(0, 0, 10, 4));
    // In the picture y runs down, so the bottom-right part starts after the left border and
    // middle, 10 + 15 = 25, and after the top border and middle, 4 + 10 = 14.
    EXPECT_EQ(s->getSlice(Scale9Sprite::kBottomRight)->getTextureRect(), Rect(25, 14, 5, 6));
}

TEST_F(Scale9SpriteTest, DrawsAsOneBatchOfNineQuads) {
    engine::Scene* scene = startScene();
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture(), Rect(0, 0, 30, 30)));
    ASSERT_NE(s, nullptr);
    // The size is set before the scene draws, so the nine quads of the first frame must already
    // cover 90x60.
    s->setContentSize(Size(90, 60));
    s->setPosition(200, 100);
    scene->addChild(s);
    pump.step();
    const auto& frame = engine::DrawRecorder::getInstance().getLastFrame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].primitiveCount(), 9u);
    // Anchored at its centre: the bottom-left corner of the whole is at (155, 70).
    float minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    // The outer bounds are gathered over all corners of the nine quads, so the check does not
    // depend on the order in which slices are drawn. Half of 90x60 around (200, 100) gives x from
    // 155 to 245 and y from 70 to 130.
    for (std::size_t i = 0; i < 9; ++i) {
        const auto q = frame.quadOf(frame[0], i);
        for (const auto* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
            minX = std::min(minX, v->vertices.x);
            minY = std::min(minY, v->vertices.y);
            maxX = std::max(maxX, v->vertices.x);
            maxY = std::max(maxY, v->vertices.y);
        }
    }
    EXPECT_NEAR(minX, 155.f, 1e-3);
    EXPECT_NEAR(minY, 70.f, 1e-3);
    EXPECT_NEAR(maxX, 245.f, 1e-3);
    EXPECT_NEAR(maxY, 130.f, 1e-3);
}

TEST_F(Scale9SpriteTest, SlicesAreMadeOnTheFirstDrawUnderWhatWasAddedBefore) {
    engine::Scene* scene = startScene();
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture(), Rect(0, 0, 30, 30)), Rect(5, 5, 20, 20));
    ASSERT_NE(s, nullptr);
    // The batch is reached as the first child and its children are counted directly. getSlice
    // would be no use here, as it hands out slices without any frame having been drawn.
    engine::Node* batch = s->getChildren().front();
    // A picture never drawn (a hidden one, a dialog closed at once) makes none.
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    // These insets differ from the ones given at creation, so the 4x4 corner checked after the
    // draw shows that the later values were used, not the 5x5 ones.
    s->setCapInsets(Rect(4, 4, 22, 22));
    // The badge has a texture of its own, so it needs a second draw command. It is added before
    // the slices exist, yet must still come after them in the frame.
    engine::Sprite* badge = engine::Sprite::createWithTexture(rendertest::solidTexture(4, 4, engine::Color4B()));
    s->addChild(badge);
    s->setColor(engine::Color3B(1, 2, 3));
    s->setContentSize(Size(90, 60));
    scene->addChild(s);
    pump.step();
    EXPECT_EQ(s->getBatchNode()->getChildrenCount(), 9u);
    const auto& frame = engine::DrawRecorder::getInstance().getLastFrame();
    // Both commands are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(frame.size(), 2u);
    // The insets and colour set before the draw, and the badge on top.
    EXPECT_EQ(frame[0].primitiveCount(), 9u);
    EXPECT_EQ(frame.quadOf(frame[0], 0).tl.colors, engine::Color4B(1, 2, 3, 255));
    EXPECT_EQ(s->getSlice(Scale9Sprite::kTopLeft)->getTextureRect(), Rect(0, 0, 4, 4));
    EXPECT_EQ(frame[1].primitiveCount(), 1u);
}

TEST_F(Scale9SpriteTest, ZeroInsetsAreTheMiddleThirdAndSmallSizesShrinkBorders) {
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture(), Rect(0, 0, 30, 30)));
    ASSERT_NE(s, nullptr);
    // With no insets given, a 30x30 picture is cut at 10 and 20 on both axes.
    EXPECT_EQ(s->getCapInsets(), Rect(10, 10, 10, 10));
    // The borders want 10 + 10 = 20 but only 10 is there, so each shrinks to 5, the centre gets no
    // width and the right column starts at 5. Height is worked out on its own: 40 - 20 leaves 20
    // for the centre.
    s->setContentSize(Size(10, 40));  // narrower than both borders (20)
    EXPECT_NEAR(placed(s->getSlice(Scale9Sprite::kLeft)).size.width, 5.f, 1e-4);
    EXPECT_NEAR(placed(s->getSlice(Scale9Sprite::kCentre)).size.width, 0.f, 1e-4);
    EXPECT_NEAR(placed(s->getSlice(Scale9Sprite::kRight)).origin.x, 5.f, 1e-4);
    EXPECT_NEAR(placed(s->getSlice(Scale9Sprite::kCentre)).size.height, 20.f, 1e-4);
    // Moving one inset leaves the other borders alone: the middle still ends at 20, so starting at
    // 2 makes it 20 - 2 = 18 wide.
    s->setInsetLeft(2);
    EXPECT_EQ(s->getCapInsets(), Rect(2, 10, 18, 10));
}

TEST_F(Scale9SpriteTest, RotatedFramesAreSlicedInTheTurnedAtlas) {
    // Shown 20 wide and 10 high; the atlas holds it 10 wide and 20 high at (4, 8).
    auto* frame = engine::SpriteFrame::createWithTexture(texture(), Rect(4, 8, 20, 10), true, engine::Point(),
                                                         Size(20, 10));
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(frame, Rect(5, 2, 10, 6));
    ASSERT_NE(s, nullptr);
    // Top-left slice: 5 wide, 2 high, shown; in the atlas at the region's right top.
    engine::Sprite* tl = s->getSlice(Scale9Sprite::kTopLeft);
    // In the turned atlas, shown x runs down and shown y runs from right to left. A slice at shown
    // (x, y) with height h therefore starts at atlas x = 4 + 10 - y - h and y = 8 + x. The
    // rectangle's size stays as shown, 5x2, and the rotated flag tells that the region is turned.
    EXPECT_TRUE(tl->isTextureRectRotated());
    EXPECT_EQ(tl->getTextureRect(), Rect(4 + 10 - 0 - 2, 8 + 0, 5, 2));
    // This slice is shown at x = 5 + 10 = 15 and y = 2 + 6 = 8, which puts it at atlas (4, 23).
    engine::Sprite* br = s->getSlice(Scale9Sprite::kBottomRight);
    EXPECT_EQ(br->getTextureRect(), Rect(4 + 10 - 8 - 2, 8 + 15, 5, 2));
}

TEST_F(Scale9SpriteTest, OpacityAndColourReachEverySlice) {
    // The last texture argument asks for straight alpha, so the vertex colour stays 10, 20, 30
    // beside an opacity of 100 instead of being scaled by it.
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(
        engine::SpriteFrame::createWithTexture(rendertest::solidTexture(8, 8, engine::Color4B(), false),
                                               Rect(0, 0, 8, 8)));
    ASSERT_NE(s, nullptr);
    s->setOpacity(100);
    s->setColor(engine::Color3B(10, 20, 30));
    for (int i = 0; i < Scale9Sprite::kSliceCount; ++i) {
        EXPECT_EQ(s->getSlice(static_cast<Scale9Sprite::Slice>(i))->getQuad().tl.colors,
                  engine::Color4B(10, 20, 30, 100));
    }
}

// An unknown frame name, an unreadable file and a null frame all end in a null result, so callers
// have to test what they get before using it.
TEST_F(Scale9SpriteTest, MissingPicturesGiveNull) {
    rendertest::LogCapture logs;
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("no_frame"), nullptr);
    EXPECT_EQ(Scale9Sprite::create("/no/such/file.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(Scale9SpriteTest, ResizableCopyKeepsPictureAndSize) {
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture(), Rect(0, 0, 30, 30)));
    s->setContentSize(Size(50, 50));
    // The copy takes the present size, 50x50, not the picture's 30x30, and uses the new insets in
    // place of the source's middle third. The texture is shared, not loaded again.
    Scale9Sprite* copy = s->resizableSpriteWithCapInsets(Rect(1, 1, 28, 28));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), Size(50, 50));
    EXPECT_EQ(copy->getCapInsets(), Rect(1, 1, 28, 28));
    EXPECT_EQ(copy->getBatchNode()->getTexture(), s->getBatchNode()->getTexture());
}
