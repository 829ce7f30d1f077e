/*
 * The immediate drawing functions are run inside a render target, and the commands they leave in
 * its list are compared with the expected primitive, vertices, program and state. The drawing
 * colour, sizes and blend function are global state that stays in force from call to call until it
 * is set again or engine::resetAllState() restores the defaults. Most tests go through the
 * fixture's record(), which gives a list free of any scene. The last test draws from a node
 * instead, to cover the transform, the owner and the final pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ResetRegistry.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

namespace dp = engine::DrawPrimitives;
using engine::Color4B;
using engine::Color4F;
using engine::CommandList;
using engine::DrawRecorder;
using engine::Point;
using engine::Primitive;

class DrawPrimitivesTest : public testkit::EngineTest {
protected:
    // Records `draw` into `list`, one world unit per pixel of a w x h target.
    void record(CommandList& list, const std::function<void()>& draw, int w = 64, int h = 64) {
        DrawRecorder& r = DrawRecorder::getInstance();
        // Beginning a target starts the list afresh, so the one member list can serve many
        // recordings in a test; the loop over the shapes relies on finding exactly one command
        // each time. The target must be ended before the list is read.
        r.beginTarget(&list, w, h, 1.f);
        draw();
        r.endTarget();
    }

    // Reduces a command to its x and y positions in drawing order, so a whole outline can be
    // compared with one expected list. Only valid while the list still holds the recording that c
    // belongs to.
    static std::vector<Point> positions(const CommandList& list, const engine::DrawCommand& c) {
        std::vector<Point> out;
        const engine::V3F_C4B_T2F* v = list.verticesOf(c);
        for (uint32_t i = 0; i < c.vertexCount; ++i) out.emplace_back(v[i].vertices.x, v[i].vertices.y);
        return out;
    }

    CommandList list;
};

// One table row: a drawing call and the single command it should leave behind.
struct ShapeCase {
    const char* label;
    std::function<void()> draw;
    Primitive primitive;
    uint32_t vertices;
};

TEST_F(DrawPrimitivesTest, EachShapeRecordsOneCommandOfItsPrimitive) {
    // The arrays are static so that the lambdas in the table can use them without capturing
    // anything.
    static const Point tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    static const Point pentagon[5] = {{0, 0}, {10, 0}, {12, 8}, {5, 14}, {-2, 8}};
    static const Point dots[3] = {{1, 1}, {2, 2}, {3, 3}};
    const ShapeCase cases[] = {
        {"point", [] { dp::drawPoint({3, 4}); }, Primitive::Points, 1},
        {"points", [] { dp::drawPoints(dots, 3); }, Primitive::Points, 3},
        {"line", [] { dp::drawLine({0, 0}, {10, 5}); }, Primitive::Lines, 2},
        {"rect outline: four edges", [] { dp::drawRect({0, 0}, {10, 5}); }, Primitive::Lines, 8},
        {"solid rect: two triangles", [] { dp::drawSolidRect({0, 0}, {10, 5}, Color4F(1, 0, 0, 1)); },
         Primitive::Triangles, 6},
        {"open poly: two edges", [] { dp::drawPoly(tri, 3, false); }, Primitive::Lines, 4},
        {"closed poly: three edges", [] { dp::drawPoly(tri, 3, true); }, Primitive::Lines, 6},
        {"solid pentagon: a fan of three", [] { dp::drawSolidPoly(pentagon, 5, Color4F(0, 1, 0, 1)); },
         Primitive::Triangles, 9},
        {"circle of 8", [] { dp::drawCircle({20, 20}, 5, 0, 8, false); }, Primitive::Lines, 16},
        {"circle with its radius", [] { dp::drawCircle({20, 20}, 5, 0, 8, true); }, Primitive::Lines, 18},
        {"solid circle of 8", [] { dp::drawSolidCircle({20, 20}, 5, 8, Color4F(1, 1, 1, 1)); },
         Primitive::Triangles, 18},
        {"quad bezier of 4", [] { dp::drawQuadBezier({0, 0}, {5, 10}, {10, 0}, 4); }, Primitive::Lines, 8},
        {"cubic bezier of 6", [] { dp::drawCubicBezier({0, 0}, {0, 10}, {10, 10}, {10, 0}, 6); }, Primitive::Lines,
         12},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.label);
        record(list, c.draw);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].primitive, c.primitive);
        EXPECT_EQ(list[0].vertexCount, c.vertices);
        EXPECT_EQ(list[0].program, engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionColor));
        EXPECT_EQ(list[0].blend, engine::BlendFunc::alphaNonPremultiplied());
    }
}

// The program a draw looks up once is kept only while the cache holds it.
TEST_F(DrawPrimitivesTest, ShapesRecordTheProgramTheCacheHoldsNowAfterItChanged) {
    static const Point tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    engine::ShaderCache* cache = engine::ShaderCache::getInstance();
    // Gives nullptr both when nothing was recorded and when a command was recorded without a
    // program, so the check after the removal accepts either outcome.
    const auto recorded = [&] {
        record(list, [] { dp::drawSolidPoly(tri, 3, Color4F(1, 0, 0, 1)); });
        return list.empty() ? nullptr : list[0].program;
    };
    // Puts a copy under the same key. The copy is a different object, so comparing pointers tells
    // whether a draw used the new program or one remembered from an earlier draw.
    const auto replaced = [&] {
        engine::ShaderProgram* copy = cache->programForKey(engine::kShaderPositionColor)->createCopy();
        cache->addProgram(copy, engine::kShaderPositionColor);
        return copy;
    };
    // This first draw is needed: it makes the drawing code look the program up, so that the steps
    // after it run against a remembered pointer.
    EXPECT_EQ(recorded(), cache->programForKey(engine::kShaderPositionColor));
    engine::ShaderProgram* copy = replaced();
    EXPECT_EQ(recorded(), copy);
    cache->removeProgramForKey(engine::kShaderPositionColor);
    EXPECT_EQ(recorded(), nullptr);
    // The reset brings the program back under its key. The draw after it must find it again, even
    // though the previous draw met an empty entry.
    engine::resetAllState();
    ASSERT_NE(cache->programForKey(engine::kShaderPositionColor), nullptr);
    EXPECT_EQ(recorded(), cache->programForKey(engine::kShaderPositionColor));
}

TEST_F(DrawPrimitivesTest, UnusableInputRecordsNothing) {
    const Point two[2] = {{0, 0}, {1, 1}};
    const Color4F colours[2];
    // Each call breaks one precondition: a missing point array, too few points for an edge or a
    // triangle, or zero segments. They share one recording because a single command from any of
    // them would make the list non-empty.
    record(list, [&] {
        dp::drawPoints(nullptr, 3);
        dp::drawPoly(two, 1, true);
        dp::drawSolidPoly(two, 2, Color4F());
        dp::drawCircle({0, 0}, 5, 0, 0, true);
        dp::drawQuadBezier({0, 0}, {1, 1}, {2, 0}, 0);
        dp::drawTriangleFan(two, colours, 2);
        dp::drawTriangleStrip(two, nullptr, 2);
    });
    EXPECT_TRUE(list.empty());
}

TEST_F(DrawPrimitivesTest, OutlinesJoinTheirCornersInOrder) {
    record(list, [] { dp::drawRect({1, 2}, {11, 7}); });
    // Each edge carries both of its end points, so a corner appears twice in a row: as the end of
    // one edge and the start of the next. The last edge returns to (1, 2).
    const std::vector<Point> expected = {{1, 2}, {11, 2}, {11, 2}, {11, 7}, {11, 7}, {1, 7}, {1, 7}, {1, 2}};
    EXPECT_EQ(positions(list, list[0]), expected);
}

TEST_F(DrawPrimitivesTest, BezierCurvesStartAndEndOnTheirEndPoints) {
    record(list, [] { dp::drawQuadBezier({0, 0}, {10, 20}, {20, 0}, 2); });
    // Two lines: to the curve's middle (t = 0.5: (10, 10)) and on to the end.
    const std::vector<Point> expected = {{0, 0}, {10, 10}, {10, 10}, {20, 0}};
    EXPECT_EQ(positions(list, list[0]), expected);

    record(list, [] { dp::drawCubicBezier({0, 0}, {0, 8}, {8, 8}, {8, 0}, 2); });
    // At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8. That gives x = 3/8 x 8 + 1/8 x 8 = 4
    // and y = 3/8 x 8 + 3/8 x 8 = 6.
    const std::vector<Point> cubic = {{0, 0}, {4, 6}, {4, 6}, {8, 0}};
    EXPECT_EQ(positions(list, list[0]), cubic);
}

TEST_F(DrawPrimitivesTest, DrawColourPointSizeLineWidthAndBlendAreRecorded) {
    // Set before the recording starts, so these checks also show that beginning a target does not
    // reset the drawing state.
    dp::setDrawColor4B(255, 0, 0, 128);
    dp::setPointSize(4);
    dp::setLineWidth(3);
    record(list, [] {
        dp::drawPoint({1, 1});
        dp::drawLine({0, 0}, {5, 5});
        dp::drawSolidRect({0, 0}, {2, 2}, Color4F(0, 0, 1, 1));
        dp::setBlendFunc(engine::BlendFunc::alphaPremultiplied());
        dp::drawSolidRect({0, 0}, {2, 2}, Color4F(0, 0, 1, 1));
    });
    ASSERT_EQ(list.size(), 4u);
    // The blend function is taken at each draw: the change made between the two rectangles reaches
    // the second and leaves the command already recorded as it was.
    EXPECT_EQ(list[2].blend, engine::BlendFunc::alphaNonPremultiplied());
    EXPECT_EQ(list[3].blend, engine::BlendFunc::alphaPremultiplied());
    EXPECT_EQ(list.verticesOf(list[0])[0].colors, Color4B(255, 0, 0, 128));
    EXPECT_EQ(list[0].pointSize, 4.f);
    EXPECT_EQ(list[1].lineWidth, 3.f);
    EXPECT_EQ(list.verticesOf(list[1])[1].colors, Color4B(255, 0, 0, 128));
    EXPECT_EQ(list.verticesOf(list[2])[0].colors, Color4B(0, 0, 255, 255)) << "solid shapes take their own colour";

    // Puts colour, sizes and blend function back to their defaults. Without a reset these globals
    // would carry over into whatever is drawn next.
    engine::resetAllState();
    EXPECT_EQ(dp::getDrawColor(), Color4F(1, 1, 1, 1));
    EXPECT_EQ(dp::getPointSize(), 1.f);
    EXPECT_EQ(dp::getLineWidth(), 1.f);
    EXPECT_EQ(dp::getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied());
}

TEST_F(DrawPrimitivesTest, StripsAndFansKeepAColourPerVertex) {
    const Point strip[4] = {{0, 0}, {0, 10}, {10, 0}, {10, 10}};
    const Color4F c[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    record(list, [&] { dp::drawTriangleStrip(strip, c, 4); });
    // Four strip vertices make two triangles, which are stored as separate triangles of three
    // vertices each, hence 6.
    ASSERT_EQ(list[0].vertexCount, 6u);
    const engine::V3F_C4B_T2F* v = list.verticesOf(list[0]);
    // (0, 1, 2), then (2, 1, 3): every triangle keeps the strip's winding.
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Point(v[i].vertices.x, v[i].vertices.y), strip[order[i]]);
        // The colour goes through bytes and back. The comparison can be exact because all channels
        // used here are 0 or 1, which survive the trip unchanged.
        EXPECT_EQ(Color4F(v[i].colors), c[order[i]]);
    }

    record(list, [&] { dp::drawTriangleFan(strip, c, 4); });
    ASSERT_EQ(list[0].vertexCount, 6u);
    v = list.verticesOf(list[0]);
    // Each triangle of a fan starts at vertex 0: (0, 1, 2), then (0, 2, 3).
    const int fan[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Color4F(v[i].colors), c[fan[i]]) << i;
}

// Draws a line and a solid square from its draw(), as game nodes do.
class PrimitiveNode : public engine::Node {
public:
    // The node is handed out autoreleased, so the caller has to add it to a parent or retain it to
    // keep it.
    static PrimitiveNode* create() {
        auto* n = new PrimitiveNode();
        n->init();
        n->autorelease();
        return n;
    }
    // The owner is what ties the recorded command to this node, so that firstFor(node) can find
    // it. It is cleared again afterwards, or later shapes drawn by other code would be credited to
    // this node.
    void draw() override {
        dp::setOwner(this);
        dp::drawSolidRect({0, 0}, {10, 10}, Color4F(1, 0, 0, 1));
        dp::setOwner(nullptr);
    }
};

TEST_F(DrawPrimitivesTest, ShapesDrawnFromANodeLandInWorldSpaceAndOnPixels) {
    director()->setFrameSize(64, 64);
    director()->setDesignResolutionSize(64, 64, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = startScene();
    PrimitiveNode* node = PrimitiveNode::create();
    node->setPosition(20, 10);
    node->setScale(2);
    scene->addChild(node);
    pump.step();

    const CommandList& frame = DrawRecorder::getInstance().getLastFrame();
    const engine::DrawCommand* c = frame.firstFor(node);
    ASSERT_NE(c, nullptr);
    const engine::V3F_C4B_T2F* v = frame.verticesOf(*c);
    // Scaled by 2 and moved to (20, 10), the 10 x 10 square spans x 20 to 40 and y 10 to 30.
    // Vertices 0 and 2 are its opposite corners.
    EXPECT_EQ(Point(v[0].vertices.x, v[0].vertices.y), Point(20, 10));
    EXPECT_EQ(Point(v[2].vertices.x, v[2].vertices.y), Point(40, 30));

    engine::Framebuffer fb(64, 64, Color4B(0, 0, 0, 255));
    engine::rasterize(frame, fb);
    // Rows count from the top: world y 20 is row 43.
    EXPECT_EQ(fb.getPixel(30, 43), Color4B(255, 0, 0, 255));
    EXPECT_EQ(fb.getPixel(19, 43), Color4B(0, 0, 0, 255));
    // Row 64 - 31 = 33 is world y = 63 - 33 = 30, the first row above the square's top edge. In
    // the same way, x = 19 above is the last column left of it.
    EXPECT_EQ(fb.getPixel(30, 64 - 31), Color4B(0, 0, 0, 255));
}

}  // namespace
