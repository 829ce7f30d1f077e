/*
 * Runs tile-based grid effects over a 120 x 80 window cut into 4 x 2 tiles and compares the tiles,
 * draw commands and pixels with values worked out by hand. The fixture fills the window with one
 * red polygon, so red on screen means a visible tile and black means a hole. Some tests run
 * actions through scene frames; others start an action by hand and set its time, which gives exact
 * fractions. Tiles are numbered column by column, so index 5 is column 2, row 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/actions/ActionGrid.h"
#include "engine/actions/ActionTiledGrid.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/DrawNode.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Grid.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::GridBase;
using engine::Point;
using engine::Quad3;
using engine::Size;
using engine::TiledGrid3D;

// The literals 30, 40, 15 and 20 in the tests are the tile size and its halves for this window and
// grid, so they have to change together with these values.
constexpr float kWidth = 120.f, kHeight = 80.f;
// 4 x 2 tiles of 30 x 40.
const Size kGrid(4, 2);

// Column i and row j count from the bottom left: tile (1, 1) covers x 30 to 60 and y 40 to 80.
// These small whole numbers are exact in a float, so tests can compare quads with ==.
Quad3 restingTile(int i, int j) {
    const float x1 = 30.f * i, y1 = 40.f * j;
    Quad3 q;
    q.bl = {x1, y1, 0};
    q.br = {x1 + 30, y1, 0};
    q.tl = {x1, y1 + 40, 0};
    q.tr = {x1 + 30, y1 + 40, 0};
    return q;
}

// Where a tile's bottom-left corner rests, in cells.
std::pair<int, int> cellOf(const Quad3& q) {
    // Rounding to the nearest cell keeps a small float error from changing the answer: 59.999 / 30
    // gives 2, where a plain cast would give 1.
    return {static_cast<int>(std::lround(q.bl.x / 30.f)), static_cast<int>(std::lround(q.bl.y / 40.f))};
}

// The log sink's lambda captures nothing, so it writes to this static instead of a fixture member.
// The lines outlive a test, which is why SetUp clears them.
std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

class TiledGridTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Frame and design size are equal, so one design unit is one pixel and pixel checks can
        // use tile coordinates unscaled.
        director()->setFrameSize(kWidth, kHeight);
        director()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::SHOW_ALL);
        scene = startScene();
        node = engine::DrawNode::create();
        const Point window[4] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}};
        node->drawPolygon(window, 4, Color4F(1, 0, 0, 1), 0, Color4F());
        scene->addChild(node);
        logLines().clear();
        engine::setLogSink([](const char* line) { logLines().push_back(line); });
    }
    void TearDown() override {
        // The sink goes first, so nothing logged during the base tear-down is added to the list.
        engine::setLogSink(nullptr);
        EngineTest::TearDown();
    }

    // Null means either no grid or a grid of another type, so tests assert on the result before
    // using it.
    TiledGrid3D* grid() const { return dynamic_cast<TiledGrid3D*>(GridBase::gridOf(node)); }

    // Draws the last recorded frame into a fresh black framebuffer, so a frame must have been
    // stepped first. y counts up from the bottom like tile coordinates and is flipped for the
    // framebuffer: y = 70 reads row 9.
    Color4B pixelAt(int x, int y) const {
        // Grids rasterise their captures only when asked.
        GridBase::flushPendingCaptures();
        engine::Framebuffer fb(static_cast<int>(kWidth), static_cast<int>(kHeight), Color4B(0, 0, 0, 255));
        engine::rasterize(engine::DrawRecorder::getInstance().getLastFrame(), fb);
        return fb.getPixel(x, static_cast<int>(kHeight) - 1 - y);
    }

    // Starts `action` on the node by hand and puts it at time t.
    template <class A>
    A* startAt(A* action, float t) {
        // The action is never handed to runAction, so stepping frames does not advance it; its
        // time changes only through update.
        action->startWithTarget(node);
        action->update(t);
        return action;
    }

    engine::Scene* scene = nullptr;
    engine::DrawNode* node = nullptr;
};

TEST_F(TiledGridTest, TilesRestSideBySideOverTheWindow) {
    TiledGrid3D* g = TiledGrid3D::create(kGrid);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getStep(), Point(30, 40));
    EXPECT_EQ(g->getGridSize(), kGrid);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(g->tile(Point(i, j)), restingTile(i, j)) << i << "," << j;
            EXPECT_EQ(g->originalTile(Point(i, j)), restingTile(i, j));
        }
    }
    // This quad differs from every resting tile, so the check on tile (2, 1) cannot pass by
    // finding old data.
    Quad3 moved = restingTile(0, 0);
    moved.tr = {99, 99, 0};
    g->setTile(Point(2, 1), moved);
    EXPECT_EQ(g->tile(Point(2, 1)), moved);
    EXPECT_EQ(g->originalTile(Point(2, 1)), restingTile(2, 1)) << "the resting tile stays";

    // Columns run from 0 to 3 and rows from 0 to 1, so these positions are just outside. Writing
    // there must do no harm, and reading gives a default quad.
    g->setTile(Point(4, 0), moved);
    g->setTile(Point(-1, 0), moved);
    EXPECT_EQ(g->tile(Point(4, 0)), Quad3()) << "outside the grid";
    EXPECT_EQ(g->tile(Point(0, 2)), Quad3());
}

TEST_F(TiledGridTest, UnusableGridSizesMakeNoGrid) {
    // Grid sizes are floats, so zero, fractions below one, NaN, negative and oversized counts can
    // all be passed in.
    const Size sizes[] = {{0, 2}, {4, 0.5f}, {257, 1}, {1, 1e9f}, {std::nanf(""), 2}, {-3, 2}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        EXPECT_EQ(TiledGrid3D::create(s), nullptr);
        // The action runs harmlessly without one.
        node->runAction(engine::FadeOutTRTiles::create(0.1f, s));
        node->runAction(engine::ShuffleTiles::create(0.1f, s, 3));
        node->runAction(engine::TurnOffTiles::create(0.1f, s, 3));
        // Five frames reach 4/30 s, past the 0.1 s duration, so the three actions end before the
        // next size is tried.
        pump.step(5);
        EXPECT_EQ(GridBase::gridOf(node), nullptr);
    }
    EXPECT_FALSE(logLines().empty());
}

TEST_F(TiledGridTest, AGridActionShowsTheNodeThroughTilesUntilStopGrid) {
    node->runAction(engine::Sequence::create(engine::TiledGrid3DAction::create(0.1f, kGrid),
                                             engine::DelayTime::create(0.1f), engine::StopGrid::create(), nullptr));
    // The first frame is time zero: it starts the grid action and draws once through the grid.
    pump.step();
    TiledGrid3D* g = grid();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isActive());
    EXPECT_TRUE(g->hasPendingCapture()) << "not rasterised until someone looks";

    const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
    const auto commands = frame.commandsFor(node);
    ASSERT_EQ(commands.size(), 1u) << "the tiles instead of the node's own triangles";
    EXPECT_EQ(commands[0]->primitive, engine::Primitive::Quads);
    EXPECT_EQ(commands[0]->primitiveCount(), 8u);
    EXPECT_EQ(commands[0]->texture, g->getTexture());
    // With two rows to a column, quad 3 is 1 * 2 + 1. Its top-left corner rests at (30, 80), which
    // maps to u = 30 / 120 = 0.25 and v = 0, so v is zero at the top edge.
    EXPECT_EQ(frame.quadOf(*commands[0], 3).bl.vertices, restingTile(1, 1).bl) << "column-major: tile (1, 1)";
    EXPECT_EQ(frame.quadOf(*commands[0], 3).tl.texCoords, (engine::Tex2F{0.25f, 0.f}));
    ASSERT_EQ(g->getCapturedCommands().size(), 1u);
    EXPECT_EQ(g->getCapturedCommands()[0].node, node) << "what the node drew went into the grid";
    EXPECT_EQ(g->getTexture()->getPixel(10, 10), Color4B(255, 0, 0, 255));
    // The texture has been read by now, so the capture that was pending after the first frame must
    // be done. Moving this check above the pixel read would change what it proves.
    EXPECT_FALSE(g->hasPendingCapture());
    EXPECT_EQ(pixelAt(100, 70), Color4B(255, 0, 0, 255)) << "and comes back through the tiles";

    // Eight frames in all reach 7/30 s, past the 0.2 s of the grid action and the delay, so
    // StopGrid has run and the node draws its own triangles again.
    pump.step(7);
    EXPECT_EQ(GridBase::gridOf(node), nullptr);
    EXPECT_EQ(GridBase::attachedGridCount(), 0u);
    ASSERT_EQ(engine::DrawRecorder::getInstance().getLastFrame().commandsFor(node).size(), 1u);
    EXPECT_EQ(engine::DrawRecorder::getInstance().getLastFrame().firstFor(node)->primitive,
              engine::Primitive::Triangles);
}

TEST_F(TiledGridTest, FadeOutTRTilesShrinksTilesAlongTheFront) {
    auto* action = startAt(engine::FadeOutTRTiles::create(1.f, kGrid), 0.5f);
    // At t = 0.5 the front is at (i + j) = 3: d = ((i + j) / 3)^6.
    struct Case {
        int i, j;
        // Picks the branch below: any text other than "off" and "whole" is checked as a shrunk
        // tile.
        const char* state;
    } cases[] = {{0, 0, "off"}, {1, 0, "shrunk"}, {2, 0, "shrunk"}, {1, 1, "shrunk"},
                 {2, 1, "whole"}, {3, 0, "whole"}, {3, 1, "whole"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.i << "," << c.j << " " << c.state);
        const Quad3 q = action->tile(Point(c.i, c.j));
        const std::string state = c.state;
        if (state == "off") {
            EXPECT_EQ(q, Quad3());
        } else if (state == "whole") {
            EXPECT_EQ(q, restingTile(c.i, c.j));
        } else {
            // d is the share of the tile that is left. For (2, 0) it is (2/3)^6, about 0.088, so
            // each corner moves towards the centre by about 13.7 of the half width 15 and 18.2 of
            // the half height 20.
            const float d = std::pow((c.i + c.j) / 3.f, 6.f);
            const float hx = 15.f * (1.f - d), hy = 20.f * (1.f - d);
            const Quad3 r = restingTile(c.i, c.j);
            EXPECT_FLOAT_EQ(q.bl.x, r.bl.x + hx);
            EXPECT_FLOAT_EQ(q.bl.y, r.bl.y + hy);
            EXPECT_FLOAT_EQ(q.tr.x, r.tr.x - hx);
            EXPECT_FLOAT_EQ(q.tr.y, r.tr.y - hy);
            EXPECT_FLOAT_EQ(q.br.x, r.br.x - hx);
            EXPECT_FLOAT_EQ(q.tl.y, r.tl.y - hy);
        }
    }
}

// testFunc is called on actions that were never started, so it may depend only on grid size,
// position and time. Its result is not capped at 1: for the upward fade at t = 0.25 the front is
// at 2 * 0.25 = 0.5 rows, and (1 / 0.5)^6 = 64. Where such a quotient would have a zero divisor,
// as for the origin tile of BL or for TR at t = 0, the expected share is 1.
TEST_F(TiledGridTest, TileFrontsOfTheOtherCornersAndEdges) {
    struct Case {
        const char* label;
        engine::FadeOutTRTiles* action;
        Size position;
        float time;
        float expected;
    } cases[] = {
        {"BL: top-right tile at t = 0.5", engine::FadeOutBLTiles::create(1, kGrid), Size(3, 1), 0.5f,
         std::pow(3.f / 4.f, 6.f)},
        {"BL: the origin tile stays", engine::FadeOutBLTiles::create(1, kGrid), Size(0, 0), 0.9f, 1.f},
        {"up: the top row at t = 0.25", engine::FadeOutUpTiles::create(1, kGrid), Size(0, 1), 0.25f, 64.f},
        {"up: the bottom row goes first", engine::FadeOutUpTiles::create(1, kGrid), Size(2, 0), 0.25f, 0.f},
        {"down: the top row at t = 0.5", engine::FadeOutDownTiles::create(1, kGrid), Size(1, 1), 0.5f, 1.f},
        {"down: the bottom row stays", engine::FadeOutDownTiles::create(1, kGrid), Size(1, 0), 0.5f, 1.f},
        {"TR: at t = 0 everything shows", engine::FadeOutTRTiles::create(1, kGrid), Size(0, 0), 0.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FLOAT_EQ(c.action->testFunc(c.position, c.time), c.expected);
    }

    // Up and down tiles flatten vertically only.
    auto* up = startAt(engine::FadeOutUpTiles::create(1.f, kGrid), 0.f);
    // Sets the share directly, without testFunc. Half of the half height 20 is 10, so the tile
    // shrinks from y 40 to 80 down to y 50 to 70 and keeps its width.
    up->transformTile(Point(1, 1), 0.5f);
    const Quad3 q = up->tile(Point(1, 1));
    const Quad3 r = restingTile(1, 1);
    EXPECT_EQ(q.bl.x, r.bl.x);
    EXPECT_EQ(q.br.x, r.br.x);
    EXPECT_FLOAT_EQ(q.bl.y, r.bl.y + 10.f);
    EXPECT_FLOAT_EQ(q.tl.y, r.tl.y - 10.f);
}

TEST_F(TiledGridTest, TurnOffTilesSwitchesOffAShareOfASeededOrder) {
    auto* a = startAt(engine::TurnOffTiles::create(1.f, kGrid, 7), 0.5f);
    std::vector<unsigned int> sorted = a->getOrder();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<unsigned int>{0, 1, 2, 3, 4, 5, 6, 7})) << "every tile once";
    // At t = 0.5 half of the 8 tiles are off, and they must be the first four entries of the
    // order, not the first four indices.
    for (std::size_t k = 0; k < 8; ++k) {
        const unsigned int index = a->getOrder()[k];
        const Point cell(static_cast<float>(index / 2), static_cast<float>(index % 2));
        const bool off = a->tile(cell) == Quad3();
        EXPECT_EQ(off, k < 4) << "tile " << index << " is number " << k << " of the order";
    }
    // The same seed gives the same order; another seed another one.
    const std::vector<unsigned int> first = a->getOrder();
    EXPECT_EQ(startAt(engine::TurnOffTiles::create(1.f, kGrid, 7), 0.f)->getOrder(), first);
    // Two seeds could share one of the 8! orders, so this holds for the pair 7 and 8 and may need
    // another seed if the generator changes.
    EXPECT_NE(startAt(engine::TurnOffTiles::create(1.f, kGrid, 8), 0.f)->getOrder(), first);

    auto* done = startAt(engine::TurnOffTiles::create(1.f, kGrid, 7), 1.f);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 2; ++j) EXPECT_EQ(done->tile(Point(i, j)), Quad3());
    }
}

TEST_F(TiledGridTest, ShuffleTilesEndsInAPermutationOfTheRestingPlaces) {
    auto* a = startAt(engine::ShuffleTiles::create(1.f, kGrid, 11), 0.f);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 2; ++j) EXPECT_EQ(a->tile(Point(i, j)), restingTile(i, j));
    }
    // Deltas are in cells: a tile at (0, 1) with delta (2, -1) ends exactly on the resting place
    // of (2, 0).
    a->update(1.f);
    std::set<std::pair<int, int>> places;
    bool anyMoved = false;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 2; ++j) {
            const Quad3 q = a->tile(Point(i, j));
            const auto cell = cellOf(q);
            const Point d = a->getDelta(Size(i, j));
            EXPECT_EQ(cell, std::make_pair(i + static_cast<int>(d.x), j + static_cast<int>(d.y)));
            EXPECT_EQ(q, restingTile(cell.first, cell.second)) << "whole tiles, not stretched";
            places.insert(cell);
            anyMoved = anyMoved || cell != std::make_pair(i, j);
        }
    }
    EXPECT_EQ(places.size(), 8u) << "no two tiles on one place";
    // Without this, a shuffle that leaves every tile at home would pass all the checks above.
    EXPECT_TRUE(anyMoved);

    // Half way every tile is half way.
    a->update(0.5f);
    const Point d = a->getDelta(Size(0, 0));
    // Tile (0, 0) rests at the origin, so its corner equals its offset: a delta of (2, 1) gives
    // (30, 20). Time went back from 1 to 0.5, so positions must come from the resting tile and not
    // build up between updates.
    EXPECT_FLOAT_EQ(a->tile(Point(0, 0)).bl.x, d.x * 15.f);
    EXPECT_FLOAT_EQ(a->tile(Point(0, 0)).bl.y, d.y * 20.f);
}

TEST_F(TiledGridTest, ReuseGridLetsTheNextActionStartFromTheCurrentMesh) {
    node->runAction(engine::Sequence::create(engine::ShuffleTiles::create(0.1f, kGrid, 5),
                                             engine::ReuseGrid::create(1),
                                             engine::TiledGrid3DAction::create(0.1f, kGrid), nullptr));
    // Five frames reach 4/30 s: the 0.1 s shuffle is over, ReuseGrid has run and the second action
    // has taken over the grid.
    pump.step(5);
    TiledGrid3D* g = grid();
    ASSERT_NE(g, nullptr);
    pump.step(5);
    EXPECT_EQ(grid(), g) << "the same grid";
    // The single reuse that was asked for has been used up.
    EXPECT_EQ(g->getReuseGrid(), 0);
    bool anyMoved = false;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(g->originalTile(Point(i, j)), g->tile(Point(i, j))) << "the shuffled mesh is the resting one";
            anyMoved = anyMoved || g->originalTile(Point(i, j)) != restingTile(i, j);
        }
    }
    // Shows that the adopted resting mesh really is a shuffled one; otherwise a fresh grid would
    // satisfy the comparison too.
    EXPECT_TRUE(anyMoved);
}

TEST_F(TiledGridTest, SwitchedOffTilesLeaveHolesOnScreen) {
    // Every tile but the last of the order is off from t = 7/8.
    auto* action = engine::TurnOffTiles::create(1.f, kGrid, 3);
    // The one-second action is still running after 28 frames, so its order can be read afterwards.
    node->runAction(action);
    pump.step(28);  // t = 27/30, so 7 tiles are off
    const unsigned int last = action->getOrder()[7];
    const int column = static_cast<int>(last / 2), row = static_cast<int>(last % 2);
    // Samples the centre of the tile, away from its edges: index 5 is column 2, row 1, so pixel
    // (75, 60).
    EXPECT_EQ(pixelAt(column * 30 + 15, row * 40 + 20), Color4B(255, 0, 0, 255));
    const unsigned int first = action->getOrder()[0];
    EXPECT_EQ(pixelAt(static_cast<int>(first / 2) * 30 + 15, static_cast<int>(first % 2) * 40 + 20),
              Color4B(0, 0, 0, 255));
}

TEST_F(TiledGridTest, ANodesGridGoesWithTheNode) {
    node->runAction(engine::FadeOutTRTiles::create(1.f, kGrid));
    pump.step();
    EXPECT_EQ(GridBase::attachedGridCount(), 1u);
    // The fade has barely begun and no StopGrid follows, so only the node's removal can bring the
    // count to zero. The fixture keeps no reference of its own, so node must not be used after
    // this.
    node->removeFromParent();
    pump.step();
    EXPECT_EQ(GridBase::attachedGridCount(), 0u);
}

TEST_F(TiledGridTest, CustomTileActionsCopyThroughCopyWithZoneOnly) {
    // Inherits clone unchanged. create would build the base type, so the object is made by hand,
    // and autorelease gives up the reference from new.
    struct Plain : engine::TiledGrid3DAction {};
    auto* custom = new Plain();
    custom->initWithDuration(1.f, kGrid);
    custom->autorelease();
    EXPECT_EQ(custom->clone(), nullptr) << "not silently a plain tile action";
    auto* copy = engine::TiledGrid3DAction::create(2.f, kGrid)->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDuration(), 2.f);
    EXPECT_EQ(copy->getGridSize(), kGrid);
    // The fade has no reverse, so callers must expect null here.
    EXPECT_EQ(engine::FadeOutTRTiles::create(1.f, kGrid)->reverse(), nullptr);
}

}  // namespace
