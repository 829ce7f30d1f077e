/*
 * Exercises the scene helpers and the tile fade against a running director whose frames are
 * stepped by hand through pump. A test usually starts a scene, calls one helper and then checks
 * parents, cached textures, positions or drawn pixels. The nodes that outlive a scene are held by
 * the fixture or the tutorial singleton, so a test may replace scenes freely and TearDown drops
 * the references. The transition is checked twice, first on its tile geometry and then on the
 * rasterised frame, and both rest on the same halfway point at frame 10.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "SceneUtil.h"
#include "TileFadeTransition.h"
#include "Tutorial/TutorialManager.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/ActionTiledGrid.h"
#include "engine/render/DrawRecorder.h"
#include "Animation/QuadSet.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Layer.h"
#include "platform/engine/scene/TransitionTestKit.h"

namespace {

using engine::GridBase;
using engine::Point;
using engine::Quad3;
using engine::Size;
using transitiontest::LogScene;

// Owns one reference to each system node a test makes. A test that makes none leaves both pointers
// null, and TearDown then has nothing to release for them.
class SceneUtilTest : public transitiontest::TransitionTest {
protected:
    // Lets go of the system nodes before the base class tears down. The tutorial manager is found
    // through its singleton pointer rather than a member, so a test that creates one with new
    // needs no cleanup of its own.
    void TearDown() override {
        // The test holds the manager's first reference; the scenes held others.
        if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance) {
            tutorial->removeFromParent();
            tutorial->release();
        }
        if (sound) sound->release();
        if (host) host->release();
        TransitionTest::TearDown();
    }
    // The launch's process-wide nodes, each held as the launch holds them.
    void makeSystemNodes() {
        // The extra retain is paired with the release in TearDown. It keeps the node alive while
        // it has no parent, as the host has none until a battle scene comes.
        sound = Sound::SoundManager::create();
        sound->retain();
        host = BattleServerInstance::create();
        host->retain();
    }
    Sound::SoundManager* sound = nullptr;
    BattleServerInstance* host = nullptr;
};

// The column count is 32 times width over height, rounded down: 1136 / 640 * 32 = 56.8 gives 56,
// and 2048 / 1536 * 32 = 42.67 gives 42. With 16 rows a tile is about half as wide as it is high.
TEST(TileGrid, ColumnsFollowTheWindowRatioOverSixteenRows) {
    EXPECT_EQ(::Test::TileFadeTransition::gridSizeForWindow(Size(960, 640)), Size(48, 16));
    EXPECT_EQ(::Test::TileFadeTransition::gridSizeForWindow(Size(1136, 640)), Size(56, 16));
    EXPECT_EQ(::Test::TileFadeTransition::gridSizeForWindow(Size(2048, 1536)), Size(42, 16));
}

TEST_F(SceneUtilTest, SystemNodesMoveIntoEachNewSceneAndTheHostOnlyIntoBattleScenes) {
    makeSystemNodes();
    auto* tutorial = new TutorialManager();
    engine::Scene* first = startScene();
    AddChildSystemLayer(first);
    EXPECT_EQ(sound->getParent(), first);
    EXPECT_EQ(host->getParent(), nullptr);
    EXPECT_EQ(tutorial->getParent(), first);

    // The host moves when the battle layer is the scene's first child. The middle case holds a
    // battle layer too, but behind a plain layer, and the host must stay out.
    struct Case {
        const char* what;
        bool battleLayerFirst;
        bool battleLayerSecond;
        bool hostMoves;
    } cases[] = {
        {"plain scene", false, false, false},
        {"battle layer second", false, true, false},
        {"battle scene", true, false, true},
    };
    for (const auto& c : cases) {
        engine::Scene* next = engine::Scene::create();
        if (c.battleLayerFirst) next->addChild(BattleSceneBase::create(1, Battle::BattleMode::Offline));
        next->addChild(engine::Layer::create());
        if (c.battleLayerSecond) next->addChild(BattleSceneBase::create(1, Battle::BattleMode::Offline));
        director()->replaceScene(next);
        // Called while the old scene is still the running one, so the nodes have to leave their
        // present parent to join the next scene. The replacement takes effect in the step below.
        AddChildSystemLayer(next);
        EXPECT_EQ(sound->getParent(), next) << c.what;
        EXPECT_EQ(host->getParent() == next, c.hostMoves) << c.what;
        EXPECT_EQ(tutorial->getParent(), next) << c.what;
        pump.step();
        EXPECT_EQ(director()->getRunningScene(), next) << c.what;
    }
    pump.step(3);
    EXPECT_EQ(sound->getParent(), director()->getRunningScene()) << "still there, still updated";
}

// With no singleton there is nothing to move, and a null scene must simply return.
TEST_F(SceneUtilTest, WithoutSystemNodesNothingMoves) {
    ASSERT_EQ(Singleton<TutorialManager>::mpInstance, nullptr);
    ASSERT_EQ(Singleton<Sound::SoundManager>::mpInstance, nullptr);
    engine::Scene* scene = startScene();
    AddChildSystemLayer(scene);
    AddChildSystemLayer(nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SceneUtilTest, UnusedTexturesGoAndUsedOnesStay) {
    engine::Scene* scene = startScene();
    const uint8_t pixel[] = {255, 255, 255, 255};
    engine::Image* unused = engine::Image::create();
    engine::Image* used = engine::Image::create();
    ASSERT_TRUE(unused->initWithRawData(pixel, 1, 1, true, false));
    ASSERT_TRUE(used->initWithRawData(pixel, 1, 1, true, false));
    auto* cache = engine::TextureCache::getInstance();
    cache->addUIImage(unused, "unused");
    // The sprite in the scene is what keeps this texture in use. The other texture is referenced
    // by no sprite, so the purge may drop it.
    scene->addChild(engine::Sprite::createWithTexture(cache->addUIImage(used, "used")));
    pump.step();
    RemoveUnusedResourceCache();
    EXPECT_EQ(cache->textureForKey("unused"), nullptr);
    EXPECT_NE(cache->textureForKey("used"), nullptr);
    EXPECT_EQ(AEAnm::QuadSetCache::sharedCache()->getQuadSetCount(), 0);
}

TEST_F(SceneUtilTest, TheWindowPanelLoadsItsSheetAgainAfterTheCacheDroppedIt) {
    startScene();
    engine::FileUtils::getInstance()->addSearchPath(std::string(PROJECT_RESOURCES_DIR) + "/", true);
    // The first round loads the sheet and the purge then drops it. The second round fails if the
    // panel relies on frames left over from the first load.
    for (int round = 0; round < 2; ++round) {
        engine::Sprite* panel = CreateBackGroundPanel(CREATE_BG_PANEL_WINDOW);
        ASSERT_NE(panel, nullptr) << "round " << round;
        // As a re-entry does between the town and the loading scene.
        RemoveUnusedResourceCache();
    }
}

TEST_F(SceneUtilTest, TheStadiumsPictureIsPackagedAndCoversTheWindowFromItsCentre) {
    startScene();
    engine::FileUtils::getInstance()->addSearchPath(std::string(PROJECT_RESOURCES_DIR) + "/", true);
    engine::Sprite* panel = CreateBackGroundPanel(CREATE_BG_PANEL_STADIUM);
    ASSERT_NE(panel, nullptr);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(panel->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(panel->getPosition(), Point(win.width * 0.5f, win.height * 0.5f));
    const engine::Size size = panel->getContentSize();
    ASSERT_GT(size.width, 0.f);
    // Centre anchor and centre position make any excess spill evenly on both sides, so size times
    // scale reaching the window's size is enough for full cover. The 0.01 absorbs float rounding.
    EXPECT_GE(size.width * panel->getScaleX(), win.width - 0.01f);
    EXPECT_GE(size.height * panel->getScaleY(), win.height - 0.01f);
}

TEST_F(SceneUtilTest, ScreenPosWalksScalesAndPositionsUpToTheTopLayer) {
    engine::Scene* scene = startScene();
    engine::Layer* top = engine::Layer::create();
    scene->addChild(top);
    engine::Node* a = engine::Node::create();
    a->setPosition(Point(10, 20));
    a->setScale(2.f);
    top->addChild(a);
    engine::Node* b = engine::Node::create();
    b->setPosition(Point(3, 4));
    b->setScale(0.5f);
    a->addChild(b);
    Point out;
    // The same walk for y: (6 * 0.5 + 4) * 2 = 14, then + 20 gives 34.
    GetScreenPos(out, b, Point(8, 6));
    // (8*0.5 + 3) * 2 = 14, then + 10 at the top layer's scale 1.
    EXPECT_EQ(out, Point(24, 34)) << out.x << "," << out.y;
    // Without a node the output is reset to zero, not left at the previous (24, 34).
    GetScreenPos(out, nullptr, Point(8, 6));
    EXPECT_EQ(out, Point(0, 0));

    // Deeper than 200 levels: 200 steps, each adding 1.
    engine::Node* parent = top;
    engine::Node* leaf = nullptr;
    // The chain is 250 nodes deep, each 1 to the right of its parent. A full walk would give 250;
    // the cap gives 200.
    for (int i = 0; i < 250; ++i) {
        leaf = engine::Node::create();
        leaf->setPosition(Point(1, 0));
        parent->addChild(leaf);
        parent = leaf;
    }
    GetScreenPos(out, leaf, Point(0, 0));
    EXPECT_EQ(out.x, 200.f);
}

TEST_F(SceneUtilTest, TileTransitionShowsOnlyTheOutSceneFirstThenGrowsTilesFromTheBottomLeft) {
    // 120 x 80 window: 48 x 16 tiles of 2.5 x 5 units.
    LogScene* out = scene("out");
    startScene(out);
    LogScene* in = scene("in");
    auto* transition = dynamic_cast<::Test::TileFadeTransition*>(CreateTransition(in));
    ASSERT_NE(transition, nullptr);
    EXPECT_FLOAT_EQ(transition->getDuration(), 0.6f);
    EXPECT_TRUE(transition->isInSceneOnTop());
    director()->replaceScene(transition);

    pump.step();
    EXPECT_TRUE(out->drawnInLastFrame());
    EXPECT_FALSE(in->drawnInLastFrame()) << "stage 1: the incoming scene is kept from this frame";
    EXPECT_EQ(transition->getDrawStage(), ::Test::TileFadeTransition::kStageTransition);

    pump.step();
    auto* tiled = dynamic_cast<engine::TiledGrid3D*>(GridBase::gridOf(in));
    ASSERT_NE(tiled, nullptr);
    EXPECT_EQ(tiled->getGridSize(), Size(48, 16));
    // The front runs along x + y. Tile (0, 0) has sum 0 and is whole from the start, while (47,
    // 15) has sum 62, lies far ahead of the front and is still an empty quad.
    EXPECT_EQ(tiled->tile(Point(0, 0)), tiled->originalTile(Point(0, 0)));
    EXPECT_EQ(tiled->tile(Point(47, 15)), Quad3());

    // Frame 10: p = 0.5, t = 0.625, n = 40.
    pump.step(8);
    // n is 0.625 * (48 + 16) = 40 and the tile's sum is 30 + 5 = 35, so d = 0.875^8, about 0.34.
    // The 2.5 below is half the tile's height of 5: top and bottom edges each move inward by about
    // 0.86 and leave a strip about 3.3 high.
    const float d = std::pow(35.f / 40.f, 8.f);
    const Quad3 q = tiled->tile(Point(30, 5));
    const Quad3 r = tiled->originalTile(Point(30, 5));
    EXPECT_FLOAT_EQ(q.bl.y, r.bl.y + d * 2.5f);
    EXPECT_FLOAT_EQ(q.br.y, r.br.y + d * 2.5f);
    EXPECT_FLOAT_EQ(q.tl.y, r.tl.y - d * 2.5f);
    EXPECT_FLOAT_EQ(q.tr.y, r.tr.y - d * 2.5f);
    // Tiles shrink in height alone, so the x coordinates keep their original values.
    EXPECT_EQ(q.bl.x, r.bl.x);
    EXPECT_EQ(framesUntilRunning(in), 10);
    // The grid must be off the incoming scene once it runs by itself, or it would go on being
    // drawn through tiles.
    EXPECT_EQ(GridBase::gridOf(in), nullptr);
    EXPECT_TRUE(in->drawnInLastFrame());
}

TEST_F(SceneUtilTest, RasterisedMidTransitionFrameShowsTheIncomingSceneAtTheBottomLeftOnly) {
    engine::Scene* out = engine::Scene::create();
    out->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), transitiontest::kWidth,
                                             transitiontest::kHeight));
    startScene(out);
    engine::Scene* in = engine::Scene::create();
    in->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), transitiontest::kWidth,
                                            transitiontest::kHeight));
    director()->replaceScene(CreateTransition(in));
    pump.step(10);  // halfway

    engine::Image* frame = engine::renderLastFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->getWidth(), static_cast<int>(transitiontest::kWidth));
    const int h = frame->getHeight();
    // Image rows count from the top, so h - 2 is close to the bottom edge. At halfway the front
    // stands at x + y = 40: the bottom-left tile is behind it, the top-right one with sum 62 is
    // ahead.
    EXPECT_EQ(frame->getPixel(1, h - 2), engine::Color4B(0, 0, 255, 255)) << "bottom-left: incoming";
    EXPECT_EQ(frame->getPixel(frame->getWidth() - 2, 1), engine::Color4B(255, 0, 0, 255)) << "top-right: outgoing";
    // Along the bottom row the front has passed the first tiles and not the last.
    int blue = 0;
    // Row h - 3 runs through the middle of the lowest tile row, toward which the tiles shrink.
    // Tiles with x below 40 of the 48 show some blue, the rest stay red.
    for (int x = 0; x < frame->getWidth(); ++x) {
        if (frame->getPixel(x, h - 3) == engine::Color4B(0, 0, 255, 255)) ++blue;
    }
    EXPECT_GT(blue, 0);
    EXPECT_LT(blue, frame->getWidth());
}

}  // namespace
