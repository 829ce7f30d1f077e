// The drawing utilities, rasterised on a 64 x 64 window and compared with
// their formulas.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Util/BoldLine.h"
#include "Util/DarknessFilter.h"
#include "Util/DrawPrimitive.h"
#include "Util/PatAnim.h"
#include "Util/ShadowedLabelTTF.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Point;
using engine::Rect;

// Window and design resolution are both 64 x 64, so one world unit is one pixel and the tests can
// turn distances straight into pixel positions. Drawing happens in pump.step(), which records a
// frame, and pixelAt() turns that record into colours. A change to a node therefore shows in
// pixelAt() after the next step, not before.
class DrawingUtilsTest : public testkit::EngineTest {
protected:
    static constexpr int kSide = 64;
    void SetUp() override {
        EngineTest::SetUp();
        director()->setFrameSize(kSide, kSide);
        director()->setDesignResolutionSize(kSide, kSide, engine::ResolutionPolicy::SHOW_ALL);
        scene = startScene();
    }
    // The last frame over opaque black; (x, y) in world units, y up; the pixel whose centre is (x + 0.5, y + 0.5).
    Color4B pixelAt(int x, int y) const {
        // A fresh buffer for each call, so what one call drew cannot show through in the next.
        // Repeated calls without a step between them rasterise the same recorded frame again.
        engine::Framebuffer fb(kSide, kSide, Color4B(0, 0, 0, 255));
        engine::rasterize(engine::DrawRecorder::getInstance().getLastFrame(), fb);
        // The framebuffer counts rows from the top, while y counts up from the bottom: y = 0 reads
        // row 63 and y = 63 reads row 0.
        return fb.getPixel(x, kSide - 1 - y);
    }
    engine::Scene* scene = nullptr;
};

TEST_F(DrawingUtilsTest, BoldLineFadesFromItsCentreToTheOuterAlpha) {
    struct Case {
        float outer;
    } cases[] = {{0.f}, {0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outer);
        Util::BoldLine* line = Util::BoldLine::create(Point(16, 32), Point(48, 32));
        ASSERT_NE(line, nullptr);
        line->setWidth(8.f);
        line->setOuterColorAlpha(c.outer);
        scene->addChild(line);
        pump.step();
        // Three draws for one line: the two round caps and the body.
        ASSERT_EQ(engine::DrawRecorder::getInstance().getLastFrame().commandsFor(line).size(), 3u);
        // Across the body: alpha 1 - (1 - outer) * d / w at distance d from the centre line.
        for (int k = 0; k < 10; ++k) {
            // Pixel centres lie half a unit off the centre line at y = 32, so d runs 0.5, 1.5 and
            // so on. With outer 0 the first pixel has alpha 1 - 0.5 / 8 = 0.9375, a red of about
            // 239; with outer 0.5 it is 0.96875, about 247. From k = 8 on, d = 8.5 is past the
            // width and the background must be black.
            const float d = k + 0.5f;
            const float alpha = d < 8.f ? 1.f - (1.f - c.outer) * d / 8.f : 0.f;
            EXPECT_NEAR(pixelAt(30, 32 + k).r, 255.f * alpha, 2.f) << "above, " << d;
            // Row 31 has its centre at 31.5, as far below the line as row 32 is above it, so both
            // halves are held to the same alpha.
            EXPECT_NEAR(pixelAt(30, 31 - k).r, 255.f * alpha, 2.f) << "below, " << d;
        }
        // The round ends: solid at each end point, nothing beyond the radius.
        EXPECT_NEAR(pixelAt(15, 32).r, 255.f * (1.f - (1.f - c.outer) * std::sqrt(0.5f) / 8.f), 3.f);
        // Pixel 7 has its centre at 7.5, which is 8.5 left of the end point at 16 and so just
        // outside the radius of 8.
        EXPECT_EQ(pixelAt(16 - 9, 32).r, 0);
        EXPECT_EQ(pixelAt(48 + 9, 32).r, 0);
        // The centre (52.5, 32.5) is about 4.53 from the end point, so with outer 0 the red is
        // near 255 * (1 - 4.53 / 8), about 110. The bound of 100 leaves room for the cap being
        // made of flat triangles.
        EXPECT_GT(pixelAt(48 + 4, 32).r, 100);
        // The next case has to draw over plain black; a line left in the scene would add its own
        // colour to the sums.
        line->removeFromParent();
    }

    // The geometry follows the offset's angle; colours and vertices rebuild only when dirty.
    Util::BoldLine* line = Util::BoldLine::testCreate();
    EXPECT_EQ(line->getPosition(), Point(100, 100));
    EXPECT_EQ(line->getOffset(), Point(200, 0));
    EXPECT_FLOAT_EQ(line->getWidth(), 30.f);
    line->setOffsetToPoint1(Point(0, 10));
    // The width is still 30 here, so with the offset pointing straight up the sides of the body
    // lie at x = -30 and x = 30.
    const Point* body = line->getBodyVertices();
    EXPECT_NEAR(body[5].x, -30.f, 1e-4);  // p0 = w at angle 90 + 90 degrees
    EXPECT_NEAR(body[5].y, 0.f, 1e-4);
    EXPECT_NEAR(body[3].y, 10.f, 1e-4);
    const Point* cap = line->getCapVertices(1);
    EXPECT_NEAR(cap[8].x, 0.f - 30.f, 1e-4);  // offset - p7 = offset + p0
    EXPECT_NEAR(cap[8].y, 10.f, 1e-4);
    line->setColor(engine::Color3B(255, 0, 0));
    // 51 / 255 = 0.2 is the alpha expected at the centre of the cap, while the outer vertex of the
    // body keeps its own alpha of 0.
    line->setOpacity(51);
    EXPECT_FLOAT_EQ(line->getCapColors(0)[0].a, 0.2f);
    EXPECT_FLOAT_EQ(line->getCapColors(0)[0].g, 0.f);
    EXPECT_FLOAT_EQ(line->getBodyColors()[1].a, 0.f);
    // Its colour does not cascade: displayed = own.
    engine::Node* parent = engine::Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->addChild(line);
    parent->setOpacity(10);
    // If the parent's opacity were multiplied in, this would be 51 * 10 / 255 = 2.
    EXPECT_EQ(line->getDisplayedOpacity(), 51);
}

// The triangles of one frame are kept for the next: a colour or an offset
// changed between frames (and rebuilt by a getter before the draw) is drawn.
TEST_F(DrawingUtilsTest, BoldLineDrawsItsLatestColourAndOffset) {
    Util::BoldLine* line = Util::BoldLine::create(Point(16, 32), Point(48, 32));
    ASSERT_NE(line, nullptr);
    line->setWidth(8.f);
    scene->addChild(line);
    // The body's centre vertex (its fan's first) and the far end point (the second triangle's last).
    const auto body = [&](int vertex) {
        const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
        const std::vector<const engine::DrawCommand*> draws = frame.commandsFor(line);
        // EXPECT rather than ASSERT, because ASSERT can be used only in functions that return
        // void. The default vertex returned on a wrong count keeps draws[2] from being read out of
        // bounds.
        EXPECT_EQ(draws.size(), 3u);
        return draws.size() == 3u ? frame.verticesOf(*draws[2])[vertex] : engine::V3F_C4B_T2F();
    };
    pump.step();
    EXPECT_EQ(body(0).colors, Color4B(255, 255, 255, 255));
    // A second step with nothing changed: the kept triangles must give the same colour as the
    // first time.
    pump.step();
    EXPECT_EQ(body(0).colors, Color4B(255, 255, 255, 255));
    line->setColor(engine::Color3B(255, 0, 0));
    line->setOpacity(51);
    // Reading the colours here rebuilds them before the draw. The step below must still send the
    // new ones, although the line may no longer count as dirty.
    EXPECT_FLOAT_EQ(line->getBodyColors()[0].a, 0.2f);
    pump.step();
    EXPECT_EQ(body(0).colors, Color4B(255, 0, 0, 51));
    EXPECT_FLOAT_EQ(body(5).vertices.x, 48.f);
    // The offset is relative to the first point, so the far end moves from (16 + 32, 32) = (48,
    // 32) to (16, 32 + 20) = (16, 52). The colour set earlier must survive this change of
    // geometry.
    line->setOffsetToPoint1(Point(0, 20));
    pump.step();
    EXPECT_FLOAT_EQ(body(5).vertices.x, 16.f);
    EXPECT_FLOAT_EQ(body(5).vertices.y, 52.f);
    EXPECT_EQ(body(0).colors, Color4B(255, 0, 0, 51));
}

TEST_F(DrawingUtilsTest, MoveOffsetToGoesFromTheStartOffsetAndEndsOnTheEnd) {
    Util::BoldLine* line = Util::BoldLine::create(Point(0, 0), Point(60, 0));
    scene->addChild(line);
    auto* move = Util::BoldLine::MoveOffsetTo::create(0.5f, Point(0, 90));
    // The test uses the action after it has finished, for clone() and reverse(), so it holds its
    // own reference until the release at the end.
    move->retain();
    line->runAction(move);
    pump.step();  // time 0
    EXPECT_EQ(line->getOffset(), Point(60, 0));
    Point last = line->getOffset();
    // A step is 1/30 s, so the 0.5 s take 15 steps after the one at time 0. These 14 stay short of
    // the end, and the step after the loop lands on it.
    for (int i = 0; i < 14; ++i) {
        pump.step();
        const Point now = line->getOffset();
        EXPECT_LT(now.x, last.x);
        EXPECT_GT(now.y, last.y);
        // The way from (60, 0) to (0, 90) satisfies x + y * 60 / 90 = 60. Halfway, at (30, 45),
        // that is 30 + 30.
        EXPECT_NEAR(now.x + now.y * 60.f / 90.f, 60.f, 1e-3) << "on the straight way";
        last = now;
    }
    pump.step();
    // Compared exactly, not with a tolerance: the last update has to set the end value itself,
    // without rounding left over from the interpolation.
    EXPECT_EQ(line->getOffset(), Point(0, 90));
    EXPECT_EQ(line->getNumberOfRunningActions(), 0u);
    auto* copy = dynamic_cast<Util::BoldLine::MoveOffsetTo*>(move->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    auto* back = move->reverse();
    ASSERT_NE(back, nullptr);
    line->runAction(back);
    // 20 steps are more than the 15 the action needs, so it has finished when the offset is read.
    pump.step(20);
    EXPECT_EQ(line->getOffset(), Point(0, 90)) << "the reverse has the same end";
    move->release();
}

// Lights a square of 8 x 8 texture points at (4, 4).
class LitSquare : public Util::DarknessFilter {
public:
    static LitSquare* create() {
        auto* filter = new LitSquare();
        filter->init();
        filter->autorelease();
        return filter;
    }
    // Called while the mask is being rendered, so the visit draws into the mask texture rather
    // than the window. The square is built on the first call and used again afterwards.
    void visitAllMaskObject() override {
        if (!square) {
            square = Util::DrawPrimitiveNode::createSolidCuboid(Rect(4, 4, 8, 8), Color4F(1, 1, 1, 1));
            // The square is never added to a parent, so this reference is what keeps it alive
            // between calls. The destructor gives it back.
            square->retain();
        }
        square->visit();
    }
    ~LitSquare() override {
        if (square) square->release();
    }
    Util::DrawPrimitiveNode* square = nullptr;
};

TEST_F(DrawingUtilsTest, DarknessFilterMultipliesTheSceneByItsMask) {
    scene->addChild(engine::LayerColor::create(Color4B(255, 255, 255, 255)));
    LitSquare* filter = LitSquare::create();
    scene->addChild(filter);
    EXPECT_EQ(filter->getTextureSize(), engine::Size(8, 8));
    ASSERT_TRUE(filter->initTexture(0.5f, 0.25f));
    EXPECT_FLOAT_EQ(filter->getDownScale(), 1.f) << "raised to 1";
    ASSERT_TRUE(filter->initTexture(2.f, 0.25f));
    EXPECT_EQ(filter->getChildrenOfType<engine::RenderTexture>().size(), 1u) << "the first texture is gone";
    // 64 / 2 = 32 on each side. Scaled by 2 and centred at (32, 32), the texture covers the whole
    // window again.
    EXPECT_EQ(filter->getTextureSize(), engine::Size(32, 32));
    EXPECT_FLOAT_EQ(filter->getInvDownScale(), 0.5f);
    engine::RenderTexture* texture = filter->getRenderTexture();
    EXPECT_EQ(texture->getPosition(), Point(32, 32));
    EXPECT_FLOAT_EQ(texture->getScale(), 2.f);
    // With these factors the result is the colour already on screen times the mask's alpha: alpha
    // 1 leaves the scene as it is and 0.25 leaves a quarter of it. The filter must therefore be
    // drawn after what it darkens, which is why it is added after the white layer.
    EXPECT_EQ(texture->getSprite()->getBlendFunc(), (engine::BlendFunc{engine::GL_ZERO, engine::GL_SRC_ALPHA}));
    EXPECT_EQ(texture->getSprite()->getTexture()->getFilter(), engine::GL_LINEAR);

    pump.step();
    // 255 * 0.25 = 63.75. No mask has been rendered yet, so this value comes from initTexture()
    // alone.
    EXPECT_NEAR(pixelAt(40, 40).r, 255 * 0.25f, 2) << "cleared to the darkness at once";
    filter->renderMask();
    pump.step();
    // Window point = 2 x texture point: the lit square covers (8..24).
    EXPECT_NEAR(pixelAt(16, 16).r, 255, 2);
    EXPECT_NEAR(pixelAt(40, 40).r, 255 * 0.25f, 2);
    EXPECT_NEAR(pixelAt(2, 60).r, 255 * 0.25f, 2);
}

TEST_F(DrawingUtilsTest, PrimitivesDrawTheirPoints) {
    std::unique_ptr<Util::DrawPrimitive> cuboid(
        Util::DrawPrimitive::createSolidCuboid(Rect(1, 2, 10, 20), Color4F(1, 0, 0, 1)));
    ASSERT_EQ(cuboid->getPointCount(), 4);
    // Rect(1, 2, 10, 20) spans x 1 to 11 and y 2 to 22. The order is top left, bottom left, bottom
    // right, top right, so the points run round the outline without crossing.
    const Point corners[4] = {{1, 22}, {1, 2}, {11, 2}, {11, 22}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cuboid->getPoints()[i], corners[i]) << i;
    const Point more[5] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    cuboid->setPoints(more, 5);
    EXPECT_EQ(cuboid->getPoints()[0], corners[0]) << "more points than it holds: nothing";
    // Fewer points than it holds overwrite the first ones and leave the rest, so the third is
    // still the old corner.
    cuboid->setPoints(more, 2);
    EXPECT_EQ(cuboid->getPoints()[1], Point(0, 0));
    EXPECT_EQ(cuboid->getPoints()[2], corners[2]);
    // 51 / 255 = 0.2 and 102 / 255 = 0.4. Setting the opacity afterwards must leave red, green and
    // blue alone.
    cuboid->setColor3B(engine::Color3B(0, 51, 255));
    cuboid->setOpacity(102);
    EXPECT_EQ(cuboid->getColor(), Color4F(0, 0.2f, 1, 0.4f));
    // The copy must not depend on its source: it still has its four points after releaseAll() has
    // emptied the original.
    Util::DrawPrimitive copy = *cuboid;
    cuboid->releaseAll();
    EXPECT_EQ(cuboid->getPointCount(), 0);
    EXPECT_EQ(copy.getPointCount(), 4);

    // Lines: each two points a segment.
    const Point zigzag[4] = {{2, 2}, {20, 2}, {2, 10}, {20, 10}};
    Util::DrawPrimitiveNode* lines = Util::DrawPrimitiveNode::createSolidPolygon(zigzag, 4, Color4F(0, 1, 0, 1));
    // Turns an object made as a four-point polygon into a line. Both the kind and the count have
    // to change, or the draw would still be a filled shape.
    lines->getPrimitive().initLine(zigzag[0], zigzag[1], Color4F(0, 1, 0, 1));
    Util::DrawPrimitiveNode* polygon =
        Util::DrawPrimitiveNode::createSolidCuboid(Rect(30, 30, 20, 20), Color4F(0, 0, 1, 1));
    scene->addChild(lines);
    scene->addChild(polygon);
    pump.step();
    const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
    ASSERT_EQ(frame.commandsFor(lines).size(), 1u);
    EXPECT_EQ(frame.commandsFor(lines)[0]->primitive, engine::Primitive::Lines);
    ASSERT_EQ(frame.commandsFor(polygon).size(), 1u);
    EXPECT_EQ(pixelAt(40, 40), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixelAt(10, 2).g, 255);
    std::unique_ptr<Util::DrawPrimitive> two(Util::DrawPrimitive::createSolidPolygon(zigzag, 4, Color4F()));
    two->initLine(zigzag[0], zigzag[3], Color4F());
    EXPECT_EQ(two->getKind(), Util::DrawPrimitive::kLines);
    EXPECT_EQ(two->getPointCount(), 2);
}

TEST_F(DrawingUtilsTest, PatAnimLoopsItsFramesAndShadowedLabelsCentreTheirText) {
    engine::FileUtils::getInstance()->addSearchPath(std::string(PROJECT_RESOURCES_DIR) + "/", true);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("nc_cmn.plist");
    const char* names[] = {"FNT03_\xEF\xBC\x91", "FNT03_\xEF\xBC\x92", "FNT03_\xEF\xBC\x93", nullptr};
    // A count of zero or less means all names up to the closing nullptr. A larger count also stops
    // there: 9 gives 3 frames.
    struct Case {
        int count;
        int frames;
    } cases[] = {{0, 3}, {-2, 3}, {2, 2}, {9, 3}};
    for (const Case& c : cases) {
        Util::PatAnim* anim = Util::PatAnim::create(names, c.count, 0.1f);
        ASSERT_NE(anim, nullptr) << c.count;
        EXPECT_EQ(anim->getFrameCount(), c.frames) << c.count;
    }
    Util::PatAnim* anim = Util::PatAnim::create(names, 0, 0.1f);
    scene->addChild(anim);
    auto* cache = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(anim->isFrameDisplayed(cache->spriteFrameByName(names[0])));
    pump.step(4);  // 0.1 s after its first update
    EXPECT_TRUE(anim->isFrameDisplayed(cache->spriteFrameByName(names[1])));
    // Six more steps are 0.2 s, making 0.3 s in all: three frames of 0.1 s, so the first one is
    // showing again.
    pump.step(6);
    EXPECT_TRUE(anim->isFrameDisplayed(cache->spriteFrameByName(names[0]))) << "round again";
    const char* missing[] = {"no_such_frame", nullptr};
    EXPECT_EQ(Util::PatAnim::create(missing, 0, 0.1f), nullptr);

    Util::ShadowedLabelTTF* label = Util::ShadowedLabelTTF::create("Go", "Helvetica", 20.f, 3);
    ASSERT_NE(label, nullptr);
    const engine::FontDefinition def = label->getTextDefinition();
    EXPECT_EQ(def.alignment, engine::TextHAlignment::CENTER);
    EXPECT_EQ(def.vertAlignment, engine::TextVAlignment::TOP);
    EXPECT_EQ(def.dimensions, engine::Size());
    EXPECT_TRUE(def.shadow.shadowEnabled);
    // A distance of 3 becomes (3, -3), to the right and down, since y points up.
    EXPECT_EQ(def.shadow.shadowOffset, engine::Size(3, -3));
    EXPECT_FLOAT_EQ(def.shadow.shadowOpacity, 1.f);
    EXPECT_FLOAT_EQ(def.shadow.shadowBlur, 0.f);
}

}  // namespace
