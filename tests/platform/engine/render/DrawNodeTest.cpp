/*
 * Shapes are added to one DrawNode and checked at two stages: the vertices the node stores at
 * once, and the command and pixels it yields after a frame is stepped. Stored vertices are in the
 * node's own space, while recorded ones have its position applied. The fixture puts the node into
 * the scene beforehand, so a test only draws shapes and steps the pump. pixelAt() rasterizes the
 * last recorded frame anew for each sample, which means that a shape drawn after the last step
 * does not show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestKit.h"
#include "engine/render/DrawNode.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/ShaderCache.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::DrawRecorder;
using engine::Point;

class DrawNodeTest : public testkit::EngineTest {
protected:
    // Frame and design size are equal, so one world unit is one pixel and radii can be checked
    // directly against pixel distances.
    void SetUp() override {
        EngineTest::SetUp();
        director()->setFrameSize(kSide, kSide);
        director()->setDesignResolutionSize(kSide, kSide, engine::ResolutionPolicy::SHOW_ALL);
        scene = startScene();
        node = DrawNode::create();
        scene->addChild(node);
    }

    // The last frame over opaque black; (x, y) in world units, y up.
    Color4B pixelAt(float x, float y) {
        engine::Framebuffer fb(kSide, kSide, Color4B(0, 0, 0, 255));
        engine::rasterize(DrawRecorder::getInstance().getLastFrame(), fb);
        // Coordinates are truncated to whole pixels and y is flipped, since rows count from the
        // top: y = 20 reads row 64 - 1 - 20 = 43.
        return fb.getPixel(static_cast<int>(x), kSide - 1 - static_cast<int>(y));
    }

    static constexpr int kSide = 64;
    engine::Scene* scene = nullptr;
    DrawNode* node = nullptr;
};

TEST_F(DrawNodeTest, ShapesAddTrianglesThatOneCommandDraws) {
    const Point square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    node->drawDot({5, 5}, 2, Color4F(1, 0, 0, 1));
    // A dot is a square of two triangles. Its round shape comes from the texture coordinates at
    // drawing time, not from more vertices.
    EXPECT_EQ(node->getVertices().size(), 6u);
    node->drawSegment({0, 0}, {10, 0}, 1, Color4F(0, 1, 0, 1));
    EXPECT_EQ(node->getVertices().size(), 6u + 18u) << "two caps and a body, two triangles each";
    node->drawPolygon(square, 4, Color4F(0, 0, 1, 1), 0, Color4F(1, 1, 1, 1));
    EXPECT_EQ(node->getVertices().size(), 24u + 6u) << "no border of width 0";
    node->drawPolygon(square, 4, Color4F(0, 0, 1, 1), 1, Color4F(1, 1, 1, 0));
    EXPECT_EQ(node->getVertices().size(), 30u + 6u) << "no border in an invisible colour";
    node->drawPolygon(square, 4, Color4F(0, 0, 1, 1), 1, Color4F(1, 1, 1, 1));
    // The fill takes 6 vertices and the four edges 4 x 18 = 72, so this one call brings the total
    // from 36 to 114.
    EXPECT_EQ(node->getVertices().size(), 36u + 6u + 4u * 18u) << "fill and a segment per edge";

    node->setPosition(3, 4);
    pump.step();
    const engine::CommandList& frame = DrawRecorder::getInstance().getLastFrame();
    const auto commands = frame.commandsFor(node);
    // Five drawing calls still end in a single command, which holds all the vertices gathered so
    // far.
    ASSERT_EQ(commands.size(), 1u);
    const engine::DrawCommand& c = *commands[0];
    EXPECT_EQ(c.primitive, engine::Primitive::Triangles);
    EXPECT_EQ(c.vertexCount, node->getVertices().size());
    EXPECT_EQ(c.program, engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionLengthTextureColor));
    EXPECT_EQ(c.blend, engine::BlendFunc::alphaPremultiplied());
    // The dot's first corner, moved by the node's position.
    EXPECT_EQ(frame.verticesOf(c)[0].vertices.x, 3.f + 3.f);
    // The dot at (5, 5) with radius 2 has its first corner at (3, 3). With the node at (3, 4),
    // that corner is recorded at (6, 7).
    EXPECT_EQ(frame.verticesOf(c)[0].vertices.y, 4.f + 3.f);

    node->clear();
    pump.step();
    // A node without vertices records no command at all, not one with a count of zero.
    EXPECT_TRUE(DrawRecorder::getInstance().getLastFrame().commandsFor(node).empty());
}

TEST_F(DrawNodeTest, ColoursAndRoundingUvAreStoredPerVertex) {
    node->drawDot({10, 10}, 4, Color4F(1, 0.5f, 0, 1));
    for (const auto& v : node->getVertices()) {
        // Half intensity is 127.5 of 255 and is stored as 128, so the conversion rounds rather
        // than truncates.
        EXPECT_EQ(v.colors, Color4B(255, 128, 0, 255));
        EXPECT_EQ(std::fabs(v.texCoords.u), 1.f) << "the dot's corners lie one radius out in u";
        EXPECT_EQ(std::fabs(v.texCoords.v), 1.f);
        EXPECT_EQ(std::fabs(v.vertices.x - 10.f), 4.f);
    }
    // Without this the loop below would also meet the dot's vertices, whose colour and texture
    // coordinates differ.
    node->clear();
    const Point tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    node->drawPolygon(tri, 3, Color4F(0, 0, 1, 0.5f), 0, Color4F());
    for (const auto& v : node->getVertices()) {
        // The blue stays at 255 beside an alpha of 128: colours are stored unmultiplied.
        EXPECT_EQ(v.colors, Color4B(0, 0, 255, 128));
        EXPECT_EQ(v.texCoords, (engine::Tex2F{0, 0})) << "fills are inside everywhere";
    }
}

TEST_F(DrawNodeTest, DotsAreRoundOnPixels) {
    node->drawDot({20, 20}, 10, Color4F(1, 0, 0, 1));
    pump.step();
    EXPECT_EQ(pixelAt(20, 20), Color4B(255, 0, 0, 255));
    // (28, 20) is 8 from the centre and within the radius of 10. (28, 28) is about 11.3 away,
    // although the quad from 10 to 30 covers it, so it shows that the corners are cut off.
    EXPECT_EQ(pixelAt(28, 20), Color4B(255, 0, 0, 255)) << "inside the radius";
    EXPECT_EQ(pixelAt(28, 28), Color4B(0, 0, 0, 255)) << "a corner of the quad, outside the disc";
    EXPECT_EQ(pixelAt(31, 20), Color4B(0, 0, 0, 255));
}

TEST_F(DrawNodeTest, SegmentsHaveRoundEndsOfTheirRadius) {
    node->drawSegment({20, 30}, {40, 30}, 5, Color4F(0, 1, 0, 1));
    pump.step();
    EXPECT_EQ(pixelAt(30, 30), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(30, 34), Color4B(0, 255, 0, 255)) << "within the radius of the line";
    EXPECT_EQ(pixelAt(30, 36), Color4B(0, 0, 0, 255));
    // (43, 30) is 3 past the end at x = 40 and still in the cap of radius 5. (44, 34) is 4 away on
    // both axes, about 5.7 in all, and falls outside it; a square cap would have covered it.
    EXPECT_EQ(pixelAt(43, 30), Color4B(0, 255, 0, 255)) << "the cap goes one radius beyond the end";
    EXPECT_EQ(pixelAt(44, 34), Color4B(0, 0, 0, 255)) << "and is round";
    EXPECT_EQ(pixelAt(16, 30), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(14, 30), Color4B(0, 0, 0, 255));
}

TEST_F(DrawNodeTest, TranslucentFillsBlendOverWhatIsBelow) {
    const Point square[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
    // An alpha of 0.5 is stored as 128. The result stays opaque because the fill's 128 is added to
    // the 255 x 127/255 = 127 that remains of the background's alpha.
    node->drawPolygon(square, 4, Color4F(1, 1, 1, 0.5f), 0, Color4F());
    pump.step();
    // The program premultiplies: 255 x 128/255 over black.
    EXPECT_EQ(pixelAt(10, 10), Color4B(128, 128, 128, 255));
}

TEST_F(DrawNodeTest, APolygonNeedsThreeVertices) {
    rendertest::LogCapture logs;
    const Point two[2] = {{0, 0}, {1, 1}};
    node->drawPolygon(two, 2, Color4F(), 1, Color4F());
    // A null array is refused even though its count of 5 would pass the check for three vertices.
    node->drawPolygon(nullptr, 5, Color4F(), 1, Color4F());
    EXPECT_TRUE(node->getVertices().empty());
    EXPECT_TRUE(logs.contains("three vertices"));
}

}  // namespace
