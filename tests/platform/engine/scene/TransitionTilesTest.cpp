/*
 * Steps tile transitions frame by frame and checks the grid, the draw order, the tile positions
 * and the frame in which the next scene takes over. The first test runs five engine transitions
 * through one loop, with the grid on the out scene. The second uses a transition defined here:
 * GrowInTransition runs GrowInTiles on the in scene and keeps that scene out of the first drawing.
 * The frame counts rest on steps of 1/30 s, with an action's first step at time 0. Scenes report
 * their life cycle to the fixture's log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TransitionTestKit.h"
#include "engine/actions/ActionGrid.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Grid.h"
#include "engine/scene/TransitionTiles.h"

namespace {

using engine::GridBase;
using engine::Point;
using engine::Quad3;
using engine::Size;
using transitiontest::LogScene;

class TransitionTilesTest : public transitiontest::TransitionTest {};

// Pairs a trace label with a factory. The lambdas capture nothing and spell out their return type,
// because conversion to this function pointer needs exactly that type.
struct TileCase {
    const char* label;
    engine::TransitionTiles* (*make)(float, engine::Scene*);
};

TEST_F(TransitionTilesTest, TheOutSceneComesApartInTilesOverTheInScene) {
    const TileCase cases[] = {
        {"turn off tiles", [](float d, engine::Scene* s) -> engine::TransitionTiles* {
             return engine::TransitionTurnOffTiles::create(d, s);
         }},
        {"fade towards the top right", [](float d, engine::Scene* s) -> engine::TransitionTiles* {
             return engine::TransitionFadeTR::create(d, s);
         }},
        {"fade towards the bottom left", [](float d, engine::Scene* s) -> engine::TransitionTiles* {
             return engine::TransitionFadeBL::create(d, s);
         }},
        {"fade upwards", [](float d, engine::Scene* s) -> engine::TransitionTiles* {
             return engine::TransitionFadeUp::create(d, s);
         }},
        {"fade downwards", [](float d, engine::Scene* s) -> engine::TransitionTiles* {
             return engine::TransitionFadeDown::create(d, s);
         }},
    };
    // Each round puts a new out scene in place of the in scene left running by the round before,
    // so no case inherits a grid.
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.label);
        LogScene* out = scene("out");
        director()->replaceScene(out);
        pump.step();
        LogScene* in = scene("in");
        engine::TransitionTiles* t = c.make(0.5f, in);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->isInSceneOnTop());
        EXPECT_EQ(engine::TransitionTiles::defaultGridSize(), Size(18, 12)) << "12 rows, 12 x 1.5 columns";
        director()->replaceScene(t);
        // These are frames 1 and 2 of the transition; the 15 further steps counted below end on
        // frame 17.
        pump.step(2);

        GridBase* grid = GridBase::gridOf(out);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->getGridSize(), Size(18, 12));
        const engine::CommandList& f = engine::DrawRecorder::getInstance().getLastFrame();
        const engine::DrawCommand* tiles = f.firstFor(out);
        const engine::DrawCommand* inMarker = f.firstFor(in->marker());
        ASSERT_TRUE(tiles && inMarker);
        // Both pointers lead into the same command list, so the lower address is the command drawn
        // earlier.
        EXPECT_LT(inMarker, tiles) << "the in scene lies below";
        EXPECT_EQ(tiles->primitiveCount(), 18u * 12u);
        EXPECT_FALSE(out->drawnInLastFrame()) << "the out scene's own drawing went into the grid";
        EXPECT_EQ(grid->getCapturedCommands().size(), 1u);

        // 0.5 s: frames 1 to 16, the in scene from frame 17.
        EXPECT_EQ(framesUntilRunning(in), 15);
        EXPECT_EQ(GridBase::attachedGridCount(), 0u) << "StopGrid took the grid off";
        EXPECT_TRUE(in->drawnInLastFrame());
    }
}

// A tile action like a game's own: tiles grow from a line to their full
// height, appearing from the bottom-left corner outwards.
class GrowInTiles : public engine::TiledGrid3DAction {
public:
    static GrowInTiles* create(float duration, const Size& gridSize) {
        auto* a = new GrowInTiles();
        a->initWithDuration(duration, gridSize);
        a->autorelease();
        return a;
    }
    engine::Action* copyWithZone(void*) const override { return create(getDuration(), getGridSize()); }

    // A front runs out from the bottom-left corner. Tiles well behind it get their original quad,
    // tiles near it are squeezed, and tiles at or beyond it stay hidden.
    void update(float p) override {
        for (int i = 0; i < static_cast<int>(gridSize_.width); ++i) {
            for (int j = 0; j < static_cast<int>(gridSize_.height); ++j) {
                // The factor 1.25 carries the front past the far corner before the end: on 48 x 16
                // tiles n reaches 80 at p = 1, while the largest index sum is 47 + 15 = 62.
                const float d = testFunc(Size(i, j), p * 1.25f);
                const Point cell(i, j);
                if (d <= 0.05f) {
                    setTile(cell, originalTile(cell));
                } else if (d < 1.f) {
                    transformTile(cell, d);
                } else {
                    // All corners of a default quad coincide, so the tile covers no area.
                    setTile(cell, Quad3());
                }
            }
        }
    }
    // Returns how far a tile is from being open, 0 for fully open and 1 or more for hidden. The
    // eighth power keeps the squeezed band narrow: at 0.7 of the way to the front d is already
    // down to about 0.06. At t = 0 the guard avoids a division by zero and reports every tile as
    // open, which is why the transition must not show the in scene in that frame.
    float testFunc(const Size& pos, float t) const {
        const float n = (gridSize_.width + gridSize_.height) * t;
        if (n == 0.f) return 0.f;
        return std::pow((pos.width + pos.height) / n, 8.f);
    }
    // Moves the bottom and top edges towards the middle by d times half a tile. At d = 1 they
    // would meet in a line; x never changes.
    void transformTile(const Point& pos, float d) {
        Quad3 q = originalTile(pos);
        const float h = getTargetGrid()->getStep().y / 2.f;
        q.bl.y += d * h;
        q.br.y += d * h;
        q.tl.y -= d * h;
        q.tr.y -= d * h;
        setTile(pos, q);
    }

protected:
    GrowInTiles() = default;
};

// A transition that first shows only the out scene, then the in scene on
// top, growing in through its tiles.
class GrowInTransition : public engine::TransitionScene, public engine::TransitionEaseScene {
public:
    static GrowInTransition* create(float duration, engine::Scene* scene) {
        auto* t = new GrowInTransition();
        if (t->initWithDuration(duration, scene)) {
            t->autorelease();
            return t;
        }
        // A failed init leaves the object outside the autorelease pool, so the reference from new
        // has to be given back here.
        t->release();
        return nullptr;
    }
    void onEnter() override {
        engine::TransitionScene::onEnter();
        const Size win = engine::Director::getInstance()->getWinSize();
        // Sixteen rows, and columns in proportion to the window: 120 / 80 * 32 = 48, which makes
        // each tile 2.5 wide and 5 high.
        const Size grid(std::floor(win.width / win.height * 32.f), 16.f);
        // Running the sequence on the in scene puts the grid there. StopGrid comes last, so the
        // scene goes on without a grid once the transition is over.
        inScene_->runAction(engine::Sequence::create(
            engine::CallFunc::create(this, callfunc_selector(GrowInTransition::setVisibleInScene)),
            easeActionWithAction(GrowInTiles::create(duration_, grid)),
            engine::CallFunc::create(this, callfunc_selector(engine::TransitionScene::finish)),
            engine::StopGrid::create(), nullptr));
    }
    // Until stage 2 the base class drawing is bypassed and only the out scene is visited. The
    // callback runs before the first drawing, so that drawing moves stage 1 on to 2 and the next
    // one shows both scenes.
    void draw() override {
        if (stage_ == 2) {
            engine::TransitionScene::draw();
            return;
        }
        engine::Scene::draw();
        outScene_->visit();
        if (stage_ == 1) stage_ = 2;
    }
    // No easing, so the progress passed to the tiles is the plain share of the duration.
    engine::ActionInterval* easeActionWithAction(engine::ActionInterval* action) override { return action; }
    void setVisibleInScene() {
        if (stage_ == 0) stage_ = 1;
    }

protected:
    GrowInTransition() = default;
    void sceneOrder() override { inSceneOnTop_ = true; }

private:
    // Goes only upwards: 0 before the callback, 1 until the next drawing, 2 once both scenes are
    // drawn.
    int stage_ = 0;
};

TEST_F(TransitionTilesTest, ACustomTileTransitionGrowsTheInSceneInOverTheOutScene) {
    LogScene* out = scene("out");
    startScene(out);
    LogScene* in = scene("in");
    director()->replaceScene(GrowInTransition::create(0.6f, in));

    pump.step();
    // Kept as a reference and read again after the next step, so the checks below need the
    // recorder to refill the same list.
    const engine::CommandList& f = engine::DrawRecorder::getInstance().getLastFrame();
    EXPECT_TRUE(out->drawnInLastFrame());
    EXPECT_TRUE(f.commandsFor(in).empty()) << "the first frame shows only the out scene";

    pump.step();
    GridBase* grid = GridBase::gridOf(in);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getGridSize(), Size(48, 16));
    const engine::DrawCommand* tiles = f.firstFor(in);
    ASSERT_NE(tiles, nullptr);
    EXPECT_LT(f.firstFor(out->marker()), tiles) << "the in scene on top";
    auto* tiled = dynamic_cast<engine::TiledGrid3D*>(grid);
    ASSERT_NE(tiled, nullptr);
    EXPECT_EQ(tiled->tile(Point(0, 0)), tiled->originalTile(Point(0, 0))) << "the corner tile shows first";
    EXPECT_EQ(tiled->tile(Point(47, 15)), Quad3()) << "the far corner is still hidden";

    // Frame 10: p = 9/30 s / 0.6 s = 0.5, so t = 0.625 and n = 40.
    pump.step(8);
    // Column 30 plus row 5 gives 35, and 0.875 to the eighth is about 0.34, so each edge has about
    // 0.86 units left to travel.
    const float d = std::pow(35.f / 40.f, 8.f);
    const Quad3 q = tiled->tile(Point(30, 5));
    const Quad3 r = tiled->originalTile(Point(30, 5));
    EXPECT_FLOAT_EQ(q.bl.y, r.bl.y + d * 2.5f) << "half a step of 5 units";
    EXPECT_FLOAT_EQ(q.tr.y, r.tr.y - d * 2.5f);
    EXPECT_EQ(q.bl.x, r.bl.x);
    // Quads are stored column by column: column times 16 rows plus row, here index 485.
    EXPECT_EQ(tiled->getQuads()[30 * 16 + 5].bl.vertices.y, q.bl.y) << "and that is what was drawn";

    // 0.6 s: frames 1 to 19.
    EXPECT_EQ(framesUntilRunning(in), 10);
    EXPECT_EQ(GridBase::gridOf(in), nullptr);
    EXPECT_TRUE(in->drawnInLastFrame());
    // The destructor writes this entry, so the out scene has been freed by now and its pointer
    // must not be used any more.
    EXPECT_EQ(std::count(log.begin(), log.end(), "out dies"), 1);
}

}  // namespace
