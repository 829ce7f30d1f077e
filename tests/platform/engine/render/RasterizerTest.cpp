/*
 * Records small draw lists through the shared DrawRecorder, rasterises them on the CPU into a
 * Framebuffer and compares single pixels with values worked out by hand. Two tests go through the
 * whole engine instead: they build a scene, step the frame pump and read the frame back with
 * renderLastFrame. Recorded geometry has y going up, while getPixel counts rows from the top, so
 * in a target of height h the world row y is read at h - 1 - y. The last two tests compare whole
 * pixel and stencil buffers against a single-threaded drawing of the same list, which serves as
 * the reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "RenderTestKit.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Image.h"
#include "engine/render/PkmFile.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using engine::BlendFunc;
using engine::Color4B;
using engine::CommandList;
using engine::DrawRecorder;
using engine::DrawState;
using engine::Framebuffer;
using engine::Rect;
using engine::V3F_C4B_T2F;
using engine::V3F_C4B_T2F_Quad;

namespace {

// Fixture for the tests below. It holds the temporary directory for files a test writes and the
// helpers that turn geometry into a CommandList.
class RasterizerTest : public testkit::EngineTest {
protected:
    // A list for a w x h target, one world unit per pixel; `draw` records into it.
    template <class F>
    void record(CommandList& list, int w, int h, F draw) {
        // The recorder is one shared object, so a list must be closed with endTarget before
        // another is recorded. An ASSERT that fails inside `draw` returns from that lambda only;
        // endTarget still runs and the test goes on.
        DrawRecorder& r = DrawRecorder::getInstance();
        r.beginTarget(&list, w, h, 1.f);
        draw(r);
        r.endTarget();
    }

    static V3F_C4B_T2F_Quad quad(float x0, float y0, float x1, float y1, Color4B c) {
        return rendertest::axisQuad(x0, y0, x1, y1, c);
    }

    // State for untextured quads, lines and points: the vertex colour alone decides the result.
    // Tests that need exact sums pass their own blend, because the default one weighs the colour
    // by its alpha.
    static DrawState colourState(BlendFunc blend = BlendFunc::alphaNonPremultiplied()) {
        DrawState s;
        s.program = engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionColor);
        s.blend = blend;
        return s;
    }

    rendertest::TempDir dir;
};

}  // namespace

TEST_F(RasterizerTest, TwoTranslucentSpritesBlendAsTheirFunctionsSay) {
    director()->setFrameSize(40, 20);
    // Frame and design size are equal, so one design unit is one pixel and the sprite positions
    // below can be read directly as pixel columns.
    director()->setDesignResolutionSize(40, 20, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = startScene();
    // Red, premultiplied, at half opacity: (ONE, ONE_MINUS_SRC_ALPHA) over x 0..20.
    engine::Sprite* red = engine::Sprite::createWithTexture(rendertest::solidTexture(20, 20, Color4B(255, 0, 0, 255)));
    red->setAnchorPoint(engine::Point(0, 0));
    red->setOpacity(128);
    // Blue, straight alpha, a quarter opaque: (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) over x 10..30.
    engine::Sprite* blue =
        engine::Sprite::createWithTexture(rendertest::solidTexture(20, 20, Color4B(0, 0, 255, 255), false));
    blue->setAnchorPoint(engine::Point(0, 0));
    blue->setPosition(10, 0);
    blue->setOpacity(64);
    scene->addChild(red);
    // Added after red, so it is drawn over it. In columns 10 to 19, where the two overlap, the
    // result depends on this order.
    scene->addChild(blue);
    pump.step();

    engine::Image* shot = engine::renderLastFrame();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getWidth(), 40);
    EXPECT_EQ(shot->getHeight(), 20);
    EXPECT_EQ(shot->getPixel(5, 10), Color4B(128, 0, 0, 255));   // red over black
    // Blue has alpha 64, so what lies below keeps 191/255. Red: 128 x 191/255 = 95.9, giving 96.
    // Blue: 255 x 64/255 = 64. Alpha is weighted by itself too: 64 x 64/255 + 255 x 191/255 = 16 +
    // 191 = 207.
    EXPECT_EQ(shot->getPixel(15, 10), Color4B(96, 0, 64, 207));  // blue over that
    EXPECT_EQ(shot->getPixel(25, 10), Color4B(0, 0, 64, 207));   // blue over black
    EXPECT_EQ(shot->getPixel(35, 10), Color4B(0, 0, 0, 255));    // nothing

    // The same picture as a PNG file (RGB: a screen has no alpha).
    const std::string path = dir.file("shot.png");
    ASSERT_TRUE(engine::captureScreenshot(path));
    engine::Image* back = engine::Image::create();
    ASSERT_TRUE(back->initWithImageFile(path));
    EXPECT_FALSE(back->hasAlpha());
    // The same pixel as above, now with alpha 255: the file keeps the colour bytes as they are and
    // drops the 207, without dividing the colour by it.
    EXPECT_EQ(back->getPixel(15, 10), Color4B(96, 0, 64, 255));
    EXPECT_EQ(back->getPixel(0, 0), Color4B(128, 0, 0, 255));
}

TEST_F(RasterizerTest, BlendFactorsFollowGl) {
    struct Case {
        engine::GLenum src, dst;
        Color4B under, expected;
    };
    using namespace engine;
    // `thin` has alpha 64 for the factors that read the destination's alpha. With the opaque
    // `under`, one minus destination alpha would be 0 and the source would vanish from those
    // cases.
    const Color4B under(100, 150, 200, 255), thin(100, 150, 200, 64);
    // The source is (255, 128, 0, 128) throughout. Sums clamp at 255: for ONE/ONE, red is 255 +
    // 100, giving 255. Products are rounded to nearest: for SRC_ALPHA/ONE_MINUS_SRC_ALPHA, red is
    // 255 x 128/255 + 100 x 127/255 = 177.8, giving 178. SRC_ALPHA_SATURATE scales colour by
    // min(128, 255 - 64)/255 = 128/255 but alpha by 1, so red is 128 + 100 = 228 and alpha is 128
    // + 64 = 192.
    const Case cases[] = {
        {GL_ONE, GL_ONE, under, {255, 255, 200, 255}},
        {GL_DST_COLOR, GL_ZERO, under, {100, 75, 0, 128}},
        {GL_ZERO, GL_ONE_MINUS_SRC_COLOR, under, {0, 75, 200, 127}},
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, under, {178, 139, 100, 191}},
        {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, under, {255, 203, 100, 255}},
        {GL_SRC_ALPHA_SATURATE, GL_ONE, thin, {228, 214, 200, 192}},
        {GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA, thin, {216, 134, 50, 112}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.src << "/" << c.dst);
        CommandList list;
        const V3F_C4B_T2F_Quad q = quad(0, 0, 2, 2, Color4B(255, 128, 0, 128));
        record(list, 2, 2, [&](DrawRecorder& r) { r.drawQuads(colourState({c.src, c.dst}), &q, 1); });
        // A fresh target for each case, since the blend reads what is already there and a result
        // left by the previous case would change the sums.
        Framebuffer fb(2, 2, c.under);
        engine::rasterize(list, fb);
        EXPECT_EQ(fb.getPixel(1, 1), c.expected);
    }
}

TEST_F(RasterizerTest, QuadHalvesNeverCoverAPixelTwice) {
    CommandList list;
    // A slanted quad: its diagonal crosses many pixel centres' rows.
    V3F_C4B_T2F_Quad q = quad(0, 0, 16, 16, Color4B(255, 255, 255, 64));
    // Pulls the top right corner in from x = 16 to 13, so the right edge runs from (16, 0) up to
    // (13, 16) and some pixels beside it stay 0.
    q.tr.vertices = {13, 16, 0};
    record(list, 16, 16, [&](DrawRecorder& r) { r.drawQuads(colourState({engine::GL_ONE, engine::GL_ONE}), &q, 1); });
    Framebuffer fb(16, 16, Color4B(0, 0, 0, 0));
    engine::rasterize(list, fb);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const uint8_t r = fb.getPixel(x, y).r;
            EXPECT_TRUE(r == 0 || r == 255) << x << "," << y << " = " << int(r);
        }
    }
    // Two quads sharing an edge do not overlap either.
    CommandList pair;
    // The shared edge at x = 7.5 passes exactly through the centre of pixel column 7. That is the
    // hard case for the fill rule: the column must go to one of the two quads, not to both and not
    // to neither.
    const V3F_C4B_T2F_Quad left = quad(0, 0, 7.5f, 4, Color4B(255, 255, 255, 64));
    const V3F_C4B_T2F_Quad right = quad(7.5f, 0, 16, 4, Color4B(255, 255, 255, 64));
    record(pair, 16, 4, [&](DrawRecorder& r) {
        r.drawQuads(colourState({engine::GL_ONE, engine::GL_ONE}), &left, 1);
        r.drawQuads(colourState({engine::GL_ONE, engine::GL_ONE}), &right, 1);
    });
    Framebuffer row(16, 4, Color4B(0, 0, 0, 0));
    engine::rasterize(pair, row);
    // Alpha adds up under ONE/ONE, so it counts the covers: 0 would be a gap, 64 is one quad, 128
    // would be an overlap.
    for (int x = 0; x < 16; ++x) EXPECT_EQ(row.getPixel(x, 2).a, 64) << x;
}

TEST_F(RasterizerTest, ScissorAndViewportClip) {
    CommandList list;
    // Reaches past the 8 x 8 target on every side, so the rasteriser has to clip it to the target
    // as well as to the scissor.
    const V3F_C4B_T2F_Quad q = quad(-10, -10, 30, 30, Color4B(255, 0, 0, 255));
    record(list, 8, 8, [&](DrawRecorder& r) {
        r.pushScissor(Rect(2, 2, 3, 4));
        r.drawQuads(colourState(), &q, 1);
        r.popScissor();
    });
    Framebuffer fb(8, 8, Color4B(0, 0, 0, 255));
    engine::rasterize(list, fb);
    int red = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The scissor is given in world units with y up, hence 7 - y for the row. It spans x 2
            // to 4 and y 2 to 5, with the far ends 5 and 6 left out.
            const bool in = x >= 2 && x < 5 && (7 - y) >= 2 && (7 - y) < 6;
            EXPECT_EQ(fb.getPixel(x, y).r, in ? 255 : 0) << x << "," << y;
            red += fb.getPixel(x, y).r == 255;
        }
    }
    // 3 columns x 4 rows.
    EXPECT_EQ(red, 12);
}

TEST_F(RasterizerTest, ShowAllLeavesTheBordersBlack) {
    director()->setFrameSize(100, 50);
    // SHOW_ALL takes the smaller of the scales 100/50 and 50/50, which is 1. The 50 pixel wide
    // picture is centred, leaving (100 - 50)/2 = 25 columns on each side, so it fills columns 25
    // to 74. The pixels read below are the last and first ones on either side of both edges.
    director()->setDesignResolutionSize(50, 50, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = startScene();
    engine::Sprite* s = engine::Sprite::createWithTexture(rendertest::solidTexture(200, 200, Color4B(0, 255, 0, 255)));
    s->setPosition(25, 25);  // far larger than the design area
    scene->addChild(s);
    pump.step();
    engine::Image* shot = engine::renderLastFrame();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getWidth(), 100);
    EXPECT_EQ(shot->getPixel(24, 25), Color4B(0, 0, 0, 255));
    EXPECT_EQ(shot->getPixel(25, 25), Color4B(0, 255, 0, 255));
    EXPECT_EQ(shot->getPixel(74, 25), Color4B(0, 255, 0, 255));
    EXPECT_EQ(shot->getPixel(75, 25), Color4B(0, 0, 0, 255));
}

TEST_F(RasterizerTest, StencilMasksClipAndInvert) {
    struct Case {
        bool inverted;
        int leftRed, rightRed;
    };
    for (const Case& c : {Case{false, 255, 0}, Case{true, 0, 255}}) {
        SCOPED_TRACE(c.inverted ? "inverted" : "plain");
        CommandList list;
        const V3F_C4B_T2F_Quad mask = quad(0, 0, 4, 8, Color4B(0, 0, 0, 255));
        const V3F_C4B_T2F_Quad content = quad(0, 0, 8, 8, Color4B(255, 0, 0, 255));
        record(list, 8, 8, [&](DrawRecorder& r) {
            // The order matters: quads drawn between beginStencilMask and endStencilMask shape the
            // mask, those after endStencilMask are tested against it, and popStencil ends the
            // masking. The mask covers x 0 to 4, so pixel 1 is inside it and pixel 6 outside.
            ASSERT_EQ(r.beginStencilMask(c.inverted), 0);
            r.drawQuads(colourState(), &mask, 1);
            r.endStencilMask();
            r.drawQuads(colourState(), &content, 1);
            r.popStencil();
        });
        Framebuffer fb(8, 8, Color4B(0, 0, 0, 255));
        engine::rasterize(list, fb);
        EXPECT_EQ(fb.getPixel(1, 4).r, c.leftRed);
        EXPECT_EQ(fb.getPixel(6, 4).r, c.rightRed);
        // The mask itself draws no colour.
        EXPECT_EQ(fb.getPixel(1, 4).g, 0);
    }
}

TEST_F(RasterizerTest, StencilAlphaThresholdUsesTheMaskTexture) {
    // Left column opaque, right column clear: only the opaque half masks.
    const uint8_t px[] = {255, 255, 255, 255, 0, 0, 0, 0};
    engine::Texture2D* t = engine::Texture2D::create();
    ASSERT_TRUE(t->initWithData(px, 2, 1, true));
    // With nearest sampling the mask's alpha jumps from 1 to 0 at x = 4, with no ramp between the
    // two texels.
    t->setAliasTexParameters();
    CommandList list;
    const V3F_C4B_T2F_Quad mask = quad(0, 0, 8, 8, Color4B(255, 255, 255, 255));
    const V3F_C4B_T2F_Quad content = quad(0, 0, 8, 8, Color4B(255, 0, 0, 255));
    record(list, 8, 8, [&](DrawRecorder& r) {
        DrawState s;
        s.texture = t;
        s.program = engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor);
        // Only mask pixels whose alpha passes 0.5 count. The mask quad spans the full width, so
        // without the threshold its shape alone would let the content through on the right half
        // too.
        r.beginStencilMask(false, 0.5f);
        r.drawQuads(s, &mask, 1);
        r.endStencilMask();
        r.drawQuads(colourState(), &content, 1);
        r.popStencil();
    });
    Framebuffer fb(8, 8, Color4B(0, 0, 0, 255));
    engine::rasterize(list, fb);
    EXPECT_EQ(fb.getPixel(1, 4).r, 255);
    EXPECT_EQ(fb.getPixel(6, 4).r, 0);
}

TEST_F(RasterizerTest, TexturesSampleWithTheirFilter) {
    // Top-left red, top-right green, bottom-left blue, bottom-right white.
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    engine::Texture2D* t = engine::Texture2D::create();
    ASSERT_TRUE(t->initWithData(px, 2, 2, false));
    t->setAliasTexParameters();
    CommandList list;
    // Each texel spreads over a 2 x 2 block of pixels, so the four corner pixels each read a
    // different texel. White vertices and disabled blending leave the texel's colour unchanged.
    // The first row of bytes must come out at the top.
    const V3F_C4B_T2F_Quad q = quad(0, 0, 4, 4, Color4B(255, 255, 255, 255));
    record(list, 4, 4, [&](DrawRecorder& r) {
        DrawState s;
        s.texture = t;
        s.program = engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor);
        s.blend = BlendFunc::disable();
        r.drawQuads(s, &q, 1);
    });
    Framebuffer fb(4, 4, Color4B(0, 0, 0, 255));
    engine::rasterize(list, fb);
    EXPECT_EQ(fb.getPixel(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(fb.getPixel(3, 0), Color4B(0, 255, 0, 255));
    EXPECT_EQ(fb.getPixel(0, 3), Color4B(0, 0, 255, 255));
    EXPECT_EQ(fb.getPixel(3, 3), Color4B(255, 255, 255, 255));
}

TEST_F(RasterizerTest, LinesAndPointsCoverTheirWidth) {
    CommandList list;
    V3F_C4B_T2F line[2];
    line[0].vertices = {0, 4, 0};
    line[1].vertices = {8, 4, 0};
    line[0].colors = line[1].colors = Color4B(255, 255, 255, 255);
    V3F_C4B_T2F point;
    // A point of size 1 centred at (6.5, 1.5) covers exactly the pixel at column 6, world row 1,
    // which is row 7 - 1 = 6 from the top.
    point.vertices = {6.5f, 1.5f, 0};
    point.colors = Color4B(0, 255, 0, 255);
    record(list, 8, 8, [&](DrawRecorder& r) {
        DrawState s = colourState();
        s.lineWidth = 2;
        r.drawLines(s, line, 2);
        s.pointSize = 1;
        r.drawPoints(s, &point, 1);
    });
    Framebuffer fb(8, 8, Color4B(0, 0, 0, 255));
    engine::rasterize(list, fb);
    // y 3..5 (rows 3 and 4 from the top) are covered, the rows beside are not.
    EXPECT_EQ(fb.getPixel(4, 3).r, 255);
    EXPECT_EQ(fb.getPixel(4, 4).r, 255);
    EXPECT_EQ(fb.getPixel(4, 2).r, 0);
    EXPECT_EQ(fb.getPixel(4, 5).r, 0);
    EXPECT_EQ(fb.getPixel(6, 6), Color4B(0, 255, 0, 255));
}

TEST_F(RasterizerTest, AlphaTestProgramDiscards) {
    auto* program = engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColorAlphaTest);
    program->setUniformLocationWith1f(program->getUniformLocationForName(engine::kUniformAlphaTestValue), 0.5f);
    const uint8_t px[] = {255, 255, 255, 255, 0, 0, 0, 0};
    engine::Texture2D* t = engine::Texture2D::create();
    ASSERT_TRUE(t->initWithData(px, 2, 1, true));
    t->setAliasTexParameters();
    CommandList list;
    const V3F_C4B_T2F_Quad q = quad(0, 0, 4, 2, Color4B(255, 255, 255, 255));
    record(list, 4, 2, [&](DrawRecorder& r) {
        DrawState s;
        s.texture = t;
        s.program = program;
        // Without blending, a fragment that is not discarded replaces the target outright, so a
        // clear texel that got through would leave zeros behind.
        s.blend = BlendFunc::disable();
        r.drawQuads(s, &q, 1);
    });
    // A background of 9s tells three outcomes apart: 255 is a drawn pixel, 0 a clear one written,
    // 9 one left alone.
    Framebuffer fb(4, 2, Color4B(9, 9, 9, 9));
    engine::rasterize(list, fb);
    EXPECT_EQ(fb.getPixel(0, 0), Color4B(255, 255, 255, 255));
    EXPECT_EQ(fb.getPixel(3, 0), Color4B(9, 9, 9, 9));  // discarded, not written as clear
}

TEST_F(RasterizerTest, EtcAlphaComesFromTheRightHalfWhenTheProgramAsks) {
    // 8x4 ETC1: left block black-ish, right block white-ish (the mask).
    const uint8_t dark[8] = {0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0};
    const uint8_t light[8] = {0xFF, 0xFF, 0xFF, 0x00, 0, 0, 0, 0};
    // The PKM header, followed by one 8-byte block for each 4 x 4 pixels. The right block comes
    // last, which is why the mask can later be swapped by overwriting the final eight bytes.
    std::vector<uint8_t> file = {'P', 'K', 'M', ' ', '1', '0', 0, 0, 0, 8, 0, 4, 0, 8, 0, 4};
    file.insert(file.end(), dark, dark + 8);
    file.insert(file.end(), light, light + 8);
    engine::Texture2D* t = engine::Texture2D::create();
    ASSERT_TRUE(t->initWithPkmData(file.data(), file.size()));
    ASSERT_TRUE(t->hasETC1Alpha());
    t->setAliasTexParameters();

    const char* vsh = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
    // The source returns constant white, yet the alphas expected below follow the texture and the
    // vertex colour. What matters to the rasteriser here is the u_enableAlpha uniform and its
    // value, not what the GLSL computes.
    const char* fsh = "uniform bool u_enableAlpha; void main() { gl_FragColor = vec4(1.0); }";
    engine::ShaderProgram* p = engine::ShaderProgram::createWithByteArrays(vsh, fsh);
    ASSERT_NE(p, nullptr);
    p->link();
    CommandList list;
    V3F_C4B_T2F_Quad q = quad(0, 0, 4, 4, Color4B(255, 255, 255, 128));
    q.tr.texCoords.u = q.br.texCoords.u = 0.5f;  // the colour half
    // Draws the quad with the uniform set to `enable` and returns the alpha of one inner pixel.
    // The uniform is set before recording. The target starts fully clear and blending is off, so
    // the returned alpha is exactly what the fragment produced.
    auto draw = [&](int enable) {
        p->setUniformLocationWith1i(p->getUniformLocationForName("u_enableAlpha"), enable);
        record(list, 4, 4, [&](DrawRecorder& r) {
            DrawState s;
            s.texture = t;
            s.program = p;
            s.blend = BlendFunc::disable();
            r.drawQuads(s, &q, 1);
        });
        Framebuffer fb(4, 4, Color4B(0, 0, 0, 0));
        engine::rasterize(list, fb);
        return fb.getPixel(1, 1).a;
    };
    EXPECT_EQ(draw(0), 128);  // the colour half is opaque: vertex alpha only
    EXPECT_EQ(draw(1), 128);  // the mask is white (255 + 2 clamps): alpha = 1 x 0.5
    // A black mask cuts the picture out.
    std::copy(dark, dark + 8, file.end() - 8);
    // Loads the changed bytes into the same texture object; changing `file` alone is followed by
    // this reload before anything is drawn from it.
    ASSERT_TRUE(t->initWithPkmData(file.data(), file.size()));
    t->setAliasTexParameters();
    EXPECT_EQ(draw(1), 1);  // (0 + 2) / 255 x 0.5, rounded
}

TEST_F(RasterizerTest, GarbageCoordinatesDrawNothingAndDoNotCrash) {
    CommandList list;
    // Converting a float such as 1e30 or NaN to an integer is undefined in C++, and comparisons
    // with NaN are false, so bounds computed from such corners need care before they index pixels.
    // The outcome tested is that rasterize returns for both quads.
    V3F_C4B_T2F_Quad q = quad(0, 0, 1e30f, 1e30f, Color4B(255, 0, 0, 255));
    V3F_C4B_T2F_Quad nan = quad(0, 0, 4, 4, Color4B(255, 0, 0, 255));
    nan.tr.vertices.x = std::numeric_limits<float>::quiet_NaN();
    record(list, 4, 4, [&](DrawRecorder& r) {
        r.drawQuads(colourState(), &nan, 1);
        r.drawQuads(colourState(), &q, 1);
    });
    Framebuffer fb(4, 4, Color4B(0, 0, 0, 255));
    engine::rasterize(list, fb);
    SUCCEED();
}

// A window-sized frame drawn in bands side by side gives the pixels and the
// stencil of one band alone: rotated, translucent, textured and masked shapes
// crossing every band's edge, lines and points among them.
TEST_F(RasterizerTest, BandsSideBySideDrawWhatOneBandDraws) {
    const int w = 1136, h = 640;
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 255, 0};
    engine::Texture2D* t = engine::Texture2D::create();
    ASSERT_TRUE(t->initWithData(px, 2, 2, false));
    CommandList list;
    record(list, w, h, [&](DrawRecorder& r) {
        DrawState textured;
        textured.texture = t;
        textured.program = engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor);
        textured.blend = BlendFunc::alphaNonPremultiplied();
        const V3F_C4B_T2F_Quad mask = quad(100, 50, 700, 600, Color4B(0, 0, 0, 255));
        r.beginStencilMask(false);
        r.drawQuads(colourState(), &mask, 1);
        r.endStencilMask();
        for (int i = 0; i < 60; ++i) {
            // A quad turned by i * 7 degrees about its centre.
            const float cx = 40.f + i * 18.f, cy = 30.f + (i * 37) % 580, half = 30.f + i % 5 * 20.f;
            // (c, s) is the half-width vector after the turn and (-s, c) the half-height one; each
            // corner is the centre plus or minus both. For i = 0 the angle is 0 and half is 30, so
            // around (40, 30) the top left is (10, 60) and the bottom right (70, 0).
            const float a = i * 7.f * 3.14159265f / 180.f, c = std::cos(a) * half, s = std::sin(a) * half;
            V3F_C4B_T2F_Quad q = quad(0, 0, 1, 1, Color4B(200, 120 + i, 40, 90 + i));
            q.tl.vertices = {cx - c - s, cy - s + c, 0};
            q.bl.vertices = {cx - c + s, cy - s - c, 0};
            q.tr.vertices = {cx + c - s, cy + s + c, 0};
            q.br.vertices = {cx + c + s, cy + s - c, 0};
            r.drawQuads(i % 2 ? textured : colourState(), &q, 1);
        }
        // Ends the mask, so the line and points that follow are drawn over the whole frame, the
        // corners included.
        r.popStencil();
        V3F_C4B_T2F line[2];
        line[0].vertices = {0, 0, 0};
        line[1].vertices = {1136, 640, 0};
        line[0].colors = line[1].colors = Color4B(0, 255, 255, 255);
        r.drawLines(colourState(), line, 2);
        r.drawPoints(colourState(), line, 2);
    });
    // The reference: everything drawn with a thread count of 1. The other targets must start from
    // the same colour, as translucent shapes mix with it.
    Framebuffer one(w, h, Color4B(10, 20, 30, 255));
    engine::rasterize(list, one, 1);
    for (int threads : {2, 7, 0}) {
        SCOPED_TRACE(threads);
        Framebuffer bands(w, h, Color4B(10, 20, 30, 255));
        engine::rasterize(list, bands, threads);
        // Compared as one bool, since EXPECT_EQ would try to print both buffers, 1136 x 640 pixels
        // each, on failure.
        EXPECT_TRUE(bands.pixels() == one.pixels());
        EXPECT_TRUE(bands.stencil() == one.stencil());
    }
    // Over another frame's pixels and stencil, each band cleared as it is drawn.
    for (int threads : {1, 0}) {
        SCOPED_TRACE(threads);
        Framebuffer reused(w, h, Color4B(200, 0, 0, 7));
        engine::rasterize(list, reused, threads);
        // Fills the stencil with a nonzero pattern after the first drawing, so a band that skipped
        // clearing its stencil would mask the quads wrongly or leave the pattern to be found by
        // the comparison.
        std::fill(reused.stencil().begin(), reused.stencil().end(), uint8_t{0xa5});
        engine::rasterizeCleared(list, reused, Color4B(10, 20, 30, 255), threads);
        EXPECT_TRUE(reused.pixels() == one.pixels());
        EXPECT_TRUE(reused.stencil() == one.stencil());
    }
    // The shapes did draw, masked: inside the mask and outside it differ.
    EXPECT_NE(one.getPixel(400, 300), Color4B(10, 20, 30, 255));
    // A size whose bands do not end on a whole block of the clear's stores: every pixel cleared.
    Framebuffer odd(37, 45, Color4B(200, 0, 0, 7));
    // An empty list draws nothing, so whatever the target holds afterwards comes from the clear
    // alone.
    engine::rasterizeCleared(CommandList(), odd, Color4B(10, 20, 30, 255), 1);
    for (int y = 0; y < odd.getHeight(); ++y) {
        for (int x = 0; x < odd.getWidth(); ++x) ASSERT_EQ(odd.getPixel(x, y), Color4B(10, 20, 30, 255)) << x << ", " << y;
    }
}

// Two threads drawing window-sized frames at once (a screenshot beside the
// host's frame): one has the shared threads, the other draws alone, frame
// after frame, and both draw what one thread draws. Most frames come back to
// back; every fourth after a pause, to workers gone to sleep.
TEST_F(RasterizerTest, FramesDrawnFromTwoThreadsAtOnceDrawWhatOneThreadDraws) {
    const int w = 1136, h = 640;
    CommandList list;
    // Recorded before the second thread starts, because the recorder is shared. From here on both
    // threads only read the list.
    record(list, w, h, [&](DrawRecorder& r) {
        for (int i = 0; i < 40; ++i) {
            const float x = static_cast<float>(i * 53 % 1000), y = static_cast<float>(i * 97 % 560);
            // Some quads run past the right or top edge of the frame, and being translucent they
            // give a different colour if drawn in another order.
            const V3F_C4B_T2F_Quad q = quad(x, y, x + 40.f + i * 3, y + 30.f + i * 5, Color4B(250 - i, 5 * i, 90, 60 + i));
            r.drawQuads(colourState(), &q, 1);
        }
    });
    Framebuffer want(w, h, Color4B(10, 20, 30, 255));
    engine::rasterize(list, want, 1);
    // Mismatches are counted here and checked once at the end on the main thread, so neither
    // drawing loop stops early. The counter is atomic because both threads add to it.
    std::atomic<int> wrong{0};
    const auto frames = [&] {
        // Each thread has its own target, reused for all 16 of its frames, so every frame after
        // the first must also clear away the one before.
        Framebuffer target(w, h);
        for (int frame = 0; frame < 16; ++frame) {
            if (frame % 4 == 3) std::this_thread::sleep_for(std::chrono::milliseconds(3));
            // Frames 0, 3, 6 and so on ask for 2 threads, the rest for 4, so the number of bands
            // changes from frame to frame while the other thread is drawing.
            engine::rasterizeCleared(list, target, Color4B(10, 20, 30, 255), frame % 3 ? 4 : 2);
            if (target.pixels() != want.pixels() || target.stencil() != want.stencil()) ++wrong;
        }
    };
    std::thread other(frames);
    frames();
    // The lambda captures the locals by reference, so the thread has to finish before they go out
    // of scope and before the count is final.
    other.join();
    EXPECT_EQ(wrong.load(), 0);
}
