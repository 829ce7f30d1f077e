/*
 * Checks how a sprite turns a texture, a rectangle or a frame into four vertices with position,
 * texture coordinates and colour. Tests read getQuad right after a setter, so the quad has to be
 * current without a frame being drawn; the test of written quads goes on to a scene, a pump step
 * and the draw recorder. Positions grow upwards from the bottom left, while texture v grows
 * downwards from the top row.
 */
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using engine::Color4B;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Tex2F;

namespace {

class SpriteTest : public testkit::EngineTest {
protected:
    // The flag decides how colour and opacity reach the vertices and which blend function the
    // sprite takes.
    engine::Texture2D* texture(int w, int h, bool premultiplied = true) {
        return rendertest::solidTexture(w, h, Color4B(255, 255, 255, 255), premultiplied);
    }
    rendertest::TempDir dir;
};

void expectCorner(const engine::V3F_C4B_T2F& v, float x, float y, float u, float vv) {
    EXPECT_FLOAT_EQ(v.vertices.x, x);
    EXPECT_FLOAT_EQ(v.vertices.y, y);
    EXPECT_FLOAT_EQ(v.texCoords.u, u);
    EXPECT_FLOAT_EQ(v.texCoords.v, vv);
}

}  // namespace

TEST_F(SpriteTest, TextureRectSetsSizeCornersAndUv) {
    Sprite* s = Sprite::createWithTexture(texture(64, 32), Rect(16, 8, 16, 8));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(16, 8));
    EXPECT_EQ(s->getAnchorPoint(), Point(0.5f, 0.5f));
    const auto& q = s->getQuad();
    // u runs from 16/64 = 0.25 to 32/64 = 0.5, and v from 8/32 = 0.25 to 16/32 = 0.5. The bottom
    // corners take the larger v because texture rows start at the top.
    expectCorner(q.bl, 0, 0, 0.25f, 0.5f);
    expectCorner(q.br, 16, 0, 0.5f, 0.5f);
    expectCorner(q.tl, 0, 8, 0.25f, 0.25f);
    expectCorner(q.tr, 16, 8, 0.5f, 0.25f);
}

TEST_F(SpriteTest, FlipsSwapTextureCoordinates) {
    struct Case {
        bool flipX, flipY;
        Tex2F bl, tr;
    };
    // The rectangle covers u 0 to 0.5 and v 0.5 to 1. flipX exchanges the u of left and right
    // corners, flipY the v of bottom and top ones.
    const Case cases[] = {
        {false, false, {0.f, 1.f}, {0.5f, 0.5f}},
        {true, false, {0.5f, 1.f}, {0.f, 0.5f}},
        {false, true, {0.f, 0.5f}, {0.5f, 1.f}},
        {true, true, {0.5f, 0.5f}, {0.f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        Sprite* s = Sprite::createWithTexture(texture(8, 8), Rect(0, 4, 4, 4));
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        EXPECT_EQ(s->isFlipX(), c.flipX);
        EXPECT_EQ(s->getQuad().bl.texCoords, c.bl);
        EXPECT_EQ(s->getQuad().tr.texCoords, c.tr);
        // Positions stay put: a flip mirrors the picture, not the quad.
        EXPECT_FLOAT_EQ(s->getQuad().tr.vertices.x, 4.f);
    }
}

TEST_F(SpriteTest, RotatedFramesReadTheAtlasTurned) {
    // Shown 8 wide and 4 high; the atlas holds it 4 wide and 8 high at (10, 20).
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture(64, 64), Rect(10, 20, 8, 4), true, Point(),
                                                        Size(8, 4));
    Sprite* s = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isTextureRectRotated());
    EXPECT_EQ(s->getContentSize(), Size(8, 4));
    // Right is 10 + 4 and bottom is 20 + 8, the turned size. The sprite's bottom edge, bl to br,
    // runs down the region's left side: u stays while v goes from top to bottom.
    const float left = 10 / 64.f, right = 14 / 64.f, top = 20 / 64.f, bottom = 28 / 64.f;
    const auto& q = s->getQuad();
    expectCorner(q.bl, 0, 0, left, top);
    expectCorner(q.br, 8, 0, left, bottom);
    expectCorner(q.tl, 0, 4, right, top);
    expectCorner(q.tr, 8, 4, right, bottom);
}

TEST_F(SpriteTest, TrimmedFramesSitAtTheirOffset) {
    // A 10x10 trim of a 20x20 picture whose centre sits (2, -3) from the picture's centre.
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(texture(32, 32), Rect(0, 0, 10, 10), false, Point(2, -3), Size(20, 20));
    Sprite* s = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    // A centred trim would leave (20 - 10) / 2 = 5 on each side. The offset makes that 5 + 2 = 7
    // and 5 - 3 = 2, and the far corner lies 10 further at (17, 12).
    EXPECT_EQ(s->getOffsetPosition(), Point(7, 2));
    EXPECT_FLOAT_EQ(s->getQuad().tr.vertices.x, 17.f);
    EXPECT_FLOAT_EQ(s->getQuad().tr.vertices.y, 12.f);
    s->setFlipX(true);
    // Mirroring negates the x offset, 5 - 2 = 3. The frame still counts as the one displayed.
    EXPECT_EQ(s->getOffsetPosition(), Point(3, 2));
    EXPECT_TRUE(s->isFrameDisplayed(frame));
    SpriteFrame* shown = s->displayFrame();
    EXPECT_EQ(shown->getRect(), Rect(0, 0, 10, 10));
    EXPECT_EQ(shown->getOriginalSize(), Size(20, 20));
}

TEST_F(SpriteTest, ColourAndOpacityReachTheQuad) {
    struct Case {
        bool premultiplied;
        Color4B expected;
        engine::BlendFunc blend;
    };
    // For a premultiplied texture the colour is scaled by the opacity, 200 * 128 / 255 giving 100.
    // A straight one keeps 200 and leaves the scaling to its blend function.
    const Case cases[] = {
        {true, Color4B(100, 50, 25, 128), engine::BlendFunc::alphaPremultiplied()},
        {false, Color4B(200, 100, 50, 128), engine::BlendFunc::alphaNonPremultiplied()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.premultiplied ? "premultiplied" : "straight");
        Sprite* s = Sprite::createWithTexture(texture(4, 4, c.premultiplied));
        s->setColor(engine::Color3B(200, 100, 50));
        s->setOpacity(128);
        EXPECT_EQ(s->isOpacityModifyRGB(), c.premultiplied);
        EXPECT_EQ(s->getBlendFunc(), c.blend);
        for (const auto* v : {&s->getQuad().tl, &s->getQuad().bl, &s->getQuad().tr, &s->getQuad().br}) {
            EXPECT_EQ(v->colors, c.expected);
        }
    }
}

TEST_F(SpriteTest, CascadedOpacityAndColourShowInTheQuad) {
    engine::Node* parent = engine::Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    Sprite* s = Sprite::createWithTexture(texture(4, 4, false));
    parent->addChild(s);
    parent->setOpacity(128);
    parent->setColor(engine::Color3B(255, 0, 255));
    // The child has its default colour and opacity, so the parent's values arrive whole. They were
    // set after addChild and have to reach a quad that already exists.
    EXPECT_EQ(s->getQuad().bl.colors, Color4B(255, 0, 255, 128));
}

TEST_F(SpriteTest, WrittenQuadsAreDrawnAsWritten) {
    engine::Scene* scene = startScene();
    Sprite* s = Sprite::createWithTexture(texture(4, 4));
    s->setPosition(100, 100);
    scene->addChild(s);
    auto q = s->getQuad();
    q.tr.vertices = {9, 7, 0};
    q.bl.colors = Color4B(1, 2, 3, 4);
    s->setQuad(q);
    EXPECT_EQ(s->getQuad(), q);
    // The step draws the frame that getLastFrame then returns; the sprite is the single draw in
    // it.
    pump.step();
    const auto& frame = engine::DrawRecorder::getInstance().getLastFrame();
    ASSERT_EQ(frame.size(), 1u);
    const auto drawn = frame.quadOf(frame[0]);
    // Anchor (2, 2) is at (100, 100): local (9, 7) lands at (107, 105).
    EXPECT_FLOAT_EQ(drawn.tr.vertices.x, 107.f);
    EXPECT_FLOAT_EQ(drawn.tr.vertices.y, 105.f);
    EXPECT_EQ(drawn.bl.colors, Color4B(1, 2, 3, 4));
}

TEST_F(SpriteTest, CreatesFromFilesAndFrameNames) {
    const std::string path = rendertest::writeSolidPng(dir, "hero.png", 6, 4, Color4B(255, 0, 0, 255));
    Sprite* fromFile = Sprite::create(path);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(6, 4));
    EXPECT_EQ(fromFile->getTexture(), engine::TextureCache::getInstance()->textureForKey(path));

    Sprite* part = Sprite::create(path, Rect(1, 1, 2, 2));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getTextureRect(), Rect(1, 1, 2, 2));

    // A frame added by hand is found by the same lookup as one from a sheet. It was made from the
    // same path, so it shares the file sprite's texture.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create(path, Rect(0, 0, 3, 4)), "hero_left");
    Sprite* fromFrame = Sprite::createWithSpriteFrameName("hero_left");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getContentSize(), Size(3, 4));
    EXPECT_EQ(fromFrame->getTexture(), fromFile->getTexture());

    rendertest::LogCapture logs;
    // A factory that fails returns null, not an empty sprite, so callers have to test the result.
    EXPECT_EQ(Sprite::create(dir.file("nothing.png")), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_TRUE(logs.contains("no_such_frame"));
}

TEST_F(SpriteTest, DisplayFrameSwitchesTextureAndRect) {
    engine::Texture2D* a = texture(8, 8);
    engine::Texture2D* b = texture(16, 16, false);
    Sprite* s = Sprite::createWithTexture(a);
    SpriteFrame* frame = SpriteFrame::createWithTexture(b, Rect(8, 8, 8, 8));
    // The new texture is straight and the old one premultiplied, so the blend function has to
    // change along with texture, size and coordinates.
    s->setDisplayFrame(frame);
    EXPECT_EQ(s->getTexture(), b);
    EXPECT_EQ(s->getContentSize(), Size(8, 8));
    EXPECT_EQ(s->getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied());
    // The rectangle is the lower right quarter of 16x16, so bl lies at 8/16 and 16/16.
    EXPECT_EQ(s->getQuad().bl.texCoords, (Tex2F{0.5f, 1.f}));
    EXPECT_TRUE(s->isFrameDisplayed(frame));
    // Same texture and size at another place: the rectangle's origin is part of the comparison.
    EXPECT_FALSE(s->isFrameDisplayed(SpriteFrame::createWithTexture(b, Rect(0, 0, 8, 8))));
}
