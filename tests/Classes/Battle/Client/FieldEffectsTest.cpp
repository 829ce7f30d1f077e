// Summon rings frame by frame, the field's emitters (spreading rings, the
// uncle's kinds, frog smokes, the arrow volley), the ruin's wanderers, and
// the cell grid with its bold line and cell flashes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Battle/Client/BattleFieldEffects.h"
#include "Battle/Client/BattleFieldGrid.h"
#include "Battle/Client/DrawNodeRecallRing.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "ExecutorFixture.h"
#include "Util/BoldLine.h"
#include "Util/Rand.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"

namespace executortest {
namespace {

using BattleFieldLayerComponent::FieldQuadPolygon;
using BattleFieldLayerComponent::Grid;
using BtlClient::BattleEffectNode;
using BtlClient::DrawNodeManager;
using BtlClient::DrawNodeRecallRing;
using BtlClient::FieldCoordInfo;

// Shared base for the effect tests: SetUp prepares a draw field with its registry, then seeds the
// presentation random numbers. The tests drive time by stepping the pump, about 30 updates to the
// second, and read the field's children in between, so the frame counts below are half-second sums
// such as 15 updates = 0.5 s.
class FieldEffectsTest : public ExecutorFixture {
protected:
    void SetUp() override {
        ExecutorFixture::SetUp();
        setUpDrawField();
        // The fixed seed makes random targets and walks repeat from run to run. The volley test
        // depends on it: it asserts that some targets fall off the front, which another seed need
        // not give.
        Util::InitPresentationRand(11);
    }
    // Looks at direct children only and matches by dynamic_cast, so subclasses of T are found too.
    // The result is a separate list in child order: callers may remove children while looping over
    // it, but its pointers hold no reference.
    template <class T>
    std::vector<T*> fieldChildren() const {
        std::vector<T*> found;
        for (engine::Node* child : field->getChildren()) {
            if (auto* node = dynamic_cast<T*>(child)) found.push_back(node);
        }
        return found;
    }
    // The last argument of set, the width in pixels at the top, is 0 here. Territories are passed
    // left, right, then middle, which is not their order on the field.
    static FieldCoordInfo coords(int depth, int left, int right, int middle) {
        FieldCoordInfo c;
        c.set(depth, left, right, middle, 0.f);
        return c;
    }
};

// --- summon rings

TEST_F(FieldEffectsTest, ARingOpensLoopsAndClosesOnlyAfterHalfASecondOfItsLoop) {
    // The last argument is the size; 1 selects the recallS names checked below.
    DrawNodeRecallRing* ring = registry()->appendRecallRing(true, FXYH(4.f, 4.f, 0.f), 1);
    ASSERT_NE(nullptr, ring);
    EXPECT_EQ(0u, ring->getObjectID());
    EXPECT_FLOAT_EQ(DrawNodeRecallRing::kScaleX, ring->getScaleX());
    EXPECT_FLOAT_EQ(DrawNodeRecallRing::kScaleY, ring->getScaleY());
    EXPECT_TRUE(ring->getModel()->isCurrentAnm("recallS01A"));
    EXPECT_TRUE(ring->getGlow()->isCurrentAnm("recallS01A_kasan"));
    // The ring takes itself off the field when it finishes. Without this reference the later reads
    // of its parent and state would touch a freed node.
    ring->retain();

    // Asked to go while it still opens (A lasts 20 frames, longer than the half second).
    pump.step();
    ring->disappearAndRemove();
    EXPECT_EQ(DrawNodeRecallRing::kCloseRequested, ring->getState());
    EXPECT_FLOAT_EQ(DrawNodeRecallRing::kCloseDelaySec, ring->getTimer());
    pump.step(3);
    const float timer = ring->getTimer();
    ring->disappearAndRemove();  // does not restart the wait
    EXPECT_FLOAT_EQ(timer, ring->getTimer());

    // Four updates have already run, one before the request and three after it. The first entry
    // pushed to states therefore belongs to frame 5, which is the 5 added to the index when
    // closedAt is worked out.
    int frames = 4;
    std::vector<int> states;
    // The limit of 60 ends the loop if the ring stays on the field; the check for a null parent
    // below then fails instead of the test hanging.
    while (ring->getParent() && frames < 60) {
        pump.step();
        ++frames;
        states.push_back(ring->getState());
        if (ring->getState() == DrawNodeRecallRing::kCloseRequested) {
            EXPECT_FALSE(ring->getModel()->isCurrentAnm("recallS01C")) << frames;
        }
    }
    // The half second ran out at frame 16, but the loop started only at frame 21.
    const auto closing = std::find(states.begin(), states.end(), DrawNodeRecallRing::kClosing);
    // Must stop here if closing was not seen, since the index below would otherwise be computed
    // from the end of the list.
    ASSERT_NE(states.end(), closing);
    const int closedAt = 5 + static_cast<int>(closing - states.begin());
    EXPECT_GE(closedAt, 20);
    EXPECT_LE(closedAt, 22);
    // C plays once (10 frames), and the ring is gone the update it ends.
    EXPECT_EQ(nullptr, ring->getParent());
    // The last state is pushed in the same pass in which the parent became null, so finishing and
    // leaving have to happen in one update.
    EXPECT_EQ(DrawNodeRecallRing::kFinished, states.back());
    EXPECT_GE(frames - closedAt, 9);
    EXPECT_LE(frames - closedAt, 12);
    ring->release();
}

TEST_F(FieldEffectsTest, ScreenshotOfTheRingWhereTheOtherSideSummons) {
    joinUsers();
    // The deck entry carries the same unit ID, 10000, that noticeSummonUnit is given below.
    ASSERT_NE(nullptr, CLDB::GetUserInfo(kOther)->deck.appendUnitWithUnitID(10000, master()));
    // The computer player's summon arrives unannounced: a ring flashes on its (mirrored) cell.
    DrawNodeRecallRing* ring = registry()->noticeSummonUnit(kOther, 10000, IXYH(3, 6, 0));
    ASSERT_NE(nullptr, ring);
    // Mirroring gives total width - 1 - column, and the summon is on column 3, hence total width -
    // 4.
    const float column = static_cast<float>(registry()->getFieldCoordInfo().getTotalWidth() - 4);
    EXPECT_EQ(column, ring->getBattleFieldPos().x);
    field->setScale(2.f);
    // With the field scaled by 2, shifting it by minus twice the ring's position brings the ring
    // to (240, 160) in the picture.
    field->setPosition(engine::Point(240.f, 160.f) - ring->getPosition() * 2.f);
    // Eight updates land inside the 20-frame opening animation, so the ring is still on show when
    // the frame is rendered.
    pump.step(8);
    engine::Image* shot = engine::renderLastFrame();
    ASSERT_NE(nullptr, shot);
    ASSERT_TRUE(engine::captureScreenshot(engine::FileUtils::getInstance()->getWritablePath() + "summon_ring.png"));
    // World points count y from the bottom and image rows count from the top, so y is flipped. In
    // an image 320 high, y = 160 reads row 159.
    auto pixel = [shot](const engine::Point& p) {
        return shot->getPixel(static_cast<int>(p.x), shot->getHeight() - 1 - static_cast<int>(p.y));
    };
    // Lit on its band, dark in its middle: a flattened ring on the ground.
    const engine::Color4B band = pixel(ring->convertToWorldSpace(engine::Point(52.f, 0.f)));
    // Both probes are given in the ring's own coordinates and converted, so they follow its
    // flattening scale and the doubled field.
    const engine::Color4B middle = pixel(ring->convertToWorldSpace(engine::Point(0.f, 0.f)));
    EXPECT_GT(band.r + band.g + band.b, 200);
    // An exact zero also needs whatever lies behind the ring's middle to render black, so a
    // backdrop drawn there would break this check.
    EXPECT_EQ(0, middle.r + middle.g + middle.b);
}

// The size picks S, M or L, the index 1 to 3 picks A, B or C, and glow appends _kasan: size 3,
// index 1 with glow gives recallL01A_kasan. A size or index outside 1 to 3 gives an empty name.
TEST_F(FieldEffectsTest, RingNamesFollowTheSizeAndAnOddSizeIsSmall) {
    struct Case {
        int size, index;
        bool glow;
        const char* name;
    } cases[] = {{1, 1, false, "recallS01A"}, {1, 3, true, "recallS01C_kasan"}, {2, 2, false, "recallM01B"},
                 {3, 1, true, "recallL01A_kasan"}, {3, 3, false, "recallL01C"}, {0, 1, false, ""},
                 {2, 4, false, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.name, DrawNodeRecallRing::getAnmName(c.size, c.index, c.glow)) << c.size << c.index;
    }
    // Unlike getAnmName, create replaces a size outside 1 to 3 with 1, so a ring made with 0 or 4
    // still has an animation to show.
    for (int size : {0, 4}) {
        DrawNodeRecallRing* ring = DrawNodeRecallRing::create(false, size);
        ASSERT_NE(nullptr, ring);
        EXPECT_EQ(1, ring->getSize());
        EXPECT_FALSE(ring->isSameTeam());
        EXPECT_TRUE(ring->getModel()->isCurrentAnm("recallS01A"));
    }
    DrawNodeRecallRing* large = registry()->appendRecallRing(true, FXYH(6.f, 6.f, 0.f), 3);
    ASSERT_NE(nullptr, large);
    EXPECT_TRUE(large->getModel()->isCurrentAnm("recallL01A"));
    // The glow adds light.
    pump.step();
    // The draw commands are those of the last frame, so an update has to run before they are read.
    const std::vector<const engine::DrawCommand*> glow = drawnBy(large->getGlow());
    ASSERT_FALSE(glow.empty());
    EXPECT_EQ(engine::BlendFunc::additive(), glow[0]->blend);
}

// --- spreading rings

TEST_F(FieldEffectsTest, ASpreadingRingFillsItsEllipseFromTheCentreOutwards) {
    // A step count of 0, or a width or depth that is not positive, gives no emitter. Nothing may
    // be left on the field by these calls, because the counts below expect exactly one effect
    // after the first step.
    EXPECT_EQ(nullptr, registry()->createSpreadEffect(FXYH(), 2.f, 2.f, 0, "explos02"));
    EXPECT_EQ(nullptr, registry()->createSpreadEffect(FXYH(), 0.f, 2.f, 3, "explos02"));
    EXPECT_EQ(nullptr, registry()->createSpreadEffect(FXYH(), 2.f, -1.f, 3, "explos02"));
    EXPECT_EQ(nullptr, registry()->createSpreadBalloonEffect(FXYH(), 2.f, 2.f, 0));
    EXPECT_EQ(nullptr, registry()->createSpreadUncleEffect(FXYH(), 2.f, 0.f, 3, 1, 0));

    // A tiny ring: radius 0.05, no step, one effect a step at that distance.
    const FXYH centre(10.f, 8.f, 0.5f);
    // The first radius is 0.1 on a larger ring, but here the whole ring is only 0.05 wide. The
    // radius is held to that width and the step becomes 0 rather than negative.
    BattleSpreadEffectEmitter* tiny = registry()->createSpreadEffect(centre, 0.05f, 0.05f, 3, "explos02");
    ASSERT_NE(nullptr, tiny);
    EXPECT_FLOAT_EQ(0.05f, tiny->getRadius());
    EXPECT_FLOAT_EQ(0.f, tiny->getRadiusStep());
    for (int step = 1; step <= 3; ++step) {
        pump.step();
        const std::vector<BattleEffectNode*> effects = fieldChildren<BattleEffectNode>();
        ASSERT_EQ(static_cast<size_t>(step), effects.size());
        // The newest effect is the last child. The size check above also requires the earlier
        // effects to live through all three steps.
        const FXYH d = effects.back()->getBattleFieldPos() - centre;
        EXPECT_NEAR(0.05f, std::sqrt(d.x * d.x + d.y * d.y), 1e-5f);
        EXPECT_EQ(0.f, d.h);
    }
    EXPECT_TRUE(fieldChildren<BattleSpreadEffectEmitter>().empty()) << "gone after its steps";

    // Width 3 in 3 steps: radii 0.1, 1.07, 2.03; max(1, 2r) effects each.
    for (engine::Node* n : fieldChildren<BattleEffectNode>()) n->removeFromParent();
    // The step is (3 - 0.1) / 3 = 0.967, which gives the radii above. Twice each radius, cut to a
    // whole number and at least 1, makes 1, 2 and 4 effects.
    BattleSpreadEffectEmitter* wide = registry()->createSpreadSmokeEffect(centre, 3.f, 1.5f, 3);
    ASSERT_NE(nullptr, wide);
    std::vector<size_t> counts;
    for (int i = 0; i < 3; ++i) {
        pump.step();
        counts.push_back(fieldChildren<BattleEffectNode>().size());
    }
    // These are running totals, since earlier effects are still on the field: 1, then 1 + 2, then
    // 3 + 4.
    EXPECT_EQ((std::vector<size_t>{1, 3, 7}), counts);
    for (BattleEffectNode* e : fieldChildren<BattleEffectNode>()) {
        const FXYH d = e->getBattleFieldPos() - centre;
        // Inside the ellipse of half-axes 3 and 1.5 (the last ring reaches out to w).
        EXPECT_LE(d.x * d.x / 9.f + d.y * d.y / 2.25f, 1.0001f);
    }

    // The balloon ring: half the step, twice the steps, 0.8 r effects.
    for (engine::Node* n : fieldChildren<BattleEffectNode>()) n->removeFromParent();
    // One step asked for becomes two of (6 - 0.1) / 2 = 2.95. At radius 0.1 the minimum of one
    // effect applies; at 3.05, 0.8 x 3.05 = 2.44 gives two, so three in all.
    BattleSpreadBalloonEffectEmitter* balloon = registry()->createSpreadBalloonEffect(centre, 6.f, 6.f, 1);
    ASSERT_NE(nullptr, balloon);
    EXPECT_EQ(2, balloon->getStepsTotal());
    EXPECT_FLOAT_EQ(2.95f, balloon->getRadiusStep());
    pump.step(2);
    EXPECT_EQ(3u, fieldChildren<BattleEffectNode>().size());
    EXPECT_TRUE(fieldChildren<BattleSpreadBalloonEffectEmitter>().empty());
}

// The place of a digit in the kinds number, not its value, selects the kind, and zero switches it
// off. Tens is explos02, hundreds explos_charm, thousands explos_paral, and so on up to
// explos_skill. The search moves on before it looks, starting after the tens: 3020 skips the empty
// hundreds, finds thousands, then wraps round to tens. With type 1 the digits are ignored.
TEST_F(FieldEffectsTest, TheUncleRingCyclesThroughItsKindsAndEndsWithNoKindSet) {
    struct Case {
        const char* what;
        int type;
        int kinds;
        std::vector<std::string> names;
    } cases[] = {
        {"type 1: plain", 1, 6543210, {"explos02", "explos02", "explos02"}},
        {"one kind", 2, 200, {"explos_charm", "explos_charm", "explos_charm"}},
        {"kinds 1 and 3 from kind 1", 2, 3020, {"explos_paral", "explos02", "explos_paral"}},
        {"all six", 2, 6543210, {"explos_charm", "explos_paral", "explos_poison", "explos_sleep", "explos_skill",
                                 "explos02", "explos_charm"}},
        // No digit set: the search gives up after one turn.
        {"no kind", 2, 0, {"explos02", "explos02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleSpreadUncleEffectEmitter* uncle =
            BattleSpreadUncleEffectEmitter::create(engine::Point(2.f, 2.f), 2, c.type, c.kinds);
        ASSERT_NE(nullptr, uncle);
        std::vector<std::string> names;
        // Names are drawn straight from the emitter without any update, so the cycle can be
        // followed past its two steps and round to the first kind again.
        for (size_t i = 0; i < c.names.size(); ++i) names.push_back(uncle->nextEffectName());
        EXPECT_EQ(c.names, names);
    }
    // Placed on the field it spawns and leaves like the balloon ring.
    ASSERT_NE(nullptr, registry()->createSpreadUncleEffect(FXYH(5.f, 5.f, 0.f), 2.f, 2.f, 2, 2, 0));
    // Two steps become four, with radii 0.1, 0.575, 1.05 and 1.525. Since 0.8 times the largest is
    // 1.22, each step adds a single effect, four in all.
    pump.step(4);
    EXPECT_EQ(4u, fieldChildren<BattleEffectNode>().size());
    EXPECT_TRUE(fieldChildren<BattleSpreadUncleEffectEmitter>().empty());
}

// From centre (1, 1) with reach 2 by 1.5, a leftward run would end at column -1 and a forward run
// at row -0.5. The goals are held at column 1 and row 0 instead. The eight smokes exist as soon as
// the emitter is created, before any update.
TEST_F(FieldEffectsTest, FrogSmokesRunOutInEightDirectionsInsideTheField) {
    const int depth = registry()->getFieldCoordInfo().depth;
    BattleSpreadFrogEffectEmitter* frog = registry()->createSpreadFrogEffect(FXYH(1.f, 1.f, 0.f), 2.f, 1.5f);
    ASSERT_NE(nullptr, frog);
    EXPECT_EQ(4, frog->getUpdatesTotal());
    std::vector<BattleEffectNode*> smokes = fieldChildren<BattleEffectNode>();
    ASSERT_EQ(8u, smokes.size());
    EXPECT_EQ(0.f, smokes[0]->getScaleX()) << "they grow in";
    pump.step(5);  // the sideways runs take 2w / 30 s: 4 frames
    bool flipped = false;
    for (BattleEffectNode* s : smokes) {
        // A negative horizontal scale means the smoke is drawn mirrored; at least one of the eight
        // has to be.
        flipped = flipped || s->getScaleX() < 0.f;
        EXPECT_GE(s->getBattleFieldPos().x, 1.f);
        EXPECT_GE(s->getBattleFieldPos().y, 0.f);
        EXPECT_LE(s->getBattleFieldPos().y, static_cast<float>(depth));
    }
    EXPECT_TRUE(flipped);
    EXPECT_FLOAT_EQ(3.f, smokes[0]->getBattleFieldPos().x) << "the first runs (w, 0)";
    pump.step(6);
    // Eleven updates have run by now, one short of the emitter's life, so this and the next step
    // pin the end to exactly the twelfth.
    EXPECT_FALSE(fieldChildren<BattleSpreadFrogEffectEmitter>().empty());
    pump.step(1);  // 3 x 4 updates
    EXPECT_TRUE(fieldChildren<BattleSpreadFrogEffectEmitter>().empty());

    // An emitter of no size still leaves.
    ASSERT_NE(nullptr, registry()->createSpreadFrogEffect(FXYH(4.f, 4.f, 0.f), 0.f, 0.f));
    pump.step();
    EXPECT_TRUE(fieldChildren<BattleSpreadFrogEffectEmitter>().empty());
}

// --- the arrow volley

TEST_F(FieldEffectsTest, AVolleyAimsAcrossItsSpreadAndLeavesWithinItsInterval) {
    EXPECT_EQ(nullptr, registry()->createArrowRainEffect(FXYH(), "ETC", "sight03R", "sight03B", 3.f, 3.f, 0, 0, 15));

    // The interval is 0.035 s as long as all arrows fit into 0.45 s. Twelve need 0.42 s and keep
    // it; thirteen would need 0.455 s, so the interval becomes 0.45 / (13 + 1) = 0.0321 s.
    struct Case {
        int arrows;
        float spread;
        float interval;
    } cases[] = {{1, 3.f, 0.035f}, {5, 2.f, 0.035f}, {12, 2.f, 0.035f}, {13, 2.f, 0.45f / 14.f}, {20, 4.f, 0.45f / 21.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrows);
        BattleArrowRainEffectEmitter* volley =
            BattleArrowRainEffectEmitter::create("ETC", "sight03R", "sight03B", c.spread, 3.f, 0, c.arrows, 15);
        ASSERT_NE(nullptr, volley);
        EXPECT_FLOAT_EQ(c.interval, volley->getInterval());
        const std::vector<FXYH>& targets = volley->getTargets();
        ASSERT_EQ(static_cast<size_t>(c.arrows), targets.size());
        // Each arrow has its own slot across the spread and lands at random within half a step of
        // the slot's centre. Five arrows at spread 2 have step 4 / 4 = 1 and centres -2, -1, 0, 1,
        // 2. A single arrow would divide by zero, so it uses the spread as its step around 0,
        // giving -1.5 to 1.5 at spread 3.
        const float step = c.arrows >= 2 ? 2.f * c.spread / static_cast<float>(c.arrows - 1) : c.spread;
        const float first = c.arrows >= 2 ? -c.spread : 0.f;
        for (int i = 0; i < c.arrows; ++i) {
            const FXYH& t = targets[static_cast<size_t>(i)];
            EXPECT_GE(t.x, first + i * step - step / 2.f - 1e-5f) << i;
            EXPECT_LT(t.x, first + i * step + step / 2.f + 1e-5f) << i;
            EXPECT_GE(t.y, -3.f);
            EXPECT_LT(t.y, 3.f);
            EXPECT_EQ(0.f, t.h);
        }
    }

    // On the field: the delay, then arrows at the interval; none lands beyond 2 rows off the field.
    const FXYH from(10.f, 0.f, 0.f);
    BattleArrowRainEffectEmitter* volley =
        registry()->createArrowRainEffect(from, "ETC", "sight03R", "sight03B", 3.f, 8.f, 3, 8, 30);
    ASSERT_NE(nullptr, volley);
    bool below = false;
    // Targets are offsets from the firing point. That point is on row 0 here, so an offset below
    // -2 is also a row more than 2 off the field.
    for (const FXYH& t : volley->getTargets()) below = below || t.y < -2.f;
    ASSERT_TRUE(below) << "the seed sends some targets off the front";
    pump.step(3);
    EXPECT_TRUE(fieldChildren<BattleOneArrowRain>().empty());
    EXPECT_EQ(8, volley->getArrowsLeft());
    pump.step();
    const size_t first = fieldChildren<BattleOneArrowRain>().size();
    EXPECT_GE(first, 0u);
    // With the step before it this makes nine updates, 0.3 s, enough for eight intervals of 0.035
    // s = 0.28 s.
    pump.step(8);
    std::vector<BattleOneArrowRain*> arrows = fieldChildren<BattleOneArrowRain>();
    // All eight must be there, so a target too far off the front is moved to an allowed row, not
    // dropped. The arrows fired first also have to be in flight still.
    ASSERT_EQ(8u, arrows.size());
    for (BattleOneArrowRain* a : arrows) {
        EXPECT_GT(a->getGoal().y, -2.f);
        EXPECT_LE(a->getGoal().y, 8.f);
    }
    pump.step();
    EXPECT_TRUE(fieldChildren<BattleArrowRainEffectEmitter>().empty());
}

TEST_F(FieldEffectsTest, AnArrowEasesToItsGoalAndLandsExactly) {
    const FXYH start(2.f, 2.f, 3.f);
    const FXYH goal(8.f, 5.f, 0.f);
    BattleOneArrowRain* arrow = BattleOneArrowRain::create("ETC", "sight03R", "sight03B", start, goal, 1.f);
    ASSERT_NE(nullptr, arrow);
    field->addChild(arrow);
    EXPECT_EQ(0.f, arrow->getScale());
    EXPECT_TRUE(arrow->getModel()->isCurrentAnm("fly"));
    // The arrow removes itself after landing, and its parent is read once more after that.
    arrow->retain();
    pump.step(15);  // t = 0.5: s = 0.25
    // Across the ground the path covers 2s - s² of the way: 0.4375 here, so x = 2 + 6 x 0.4375 =
    // 4.625. Height falls by s² + 0.2 s(1 - s) = 0.1 of the drop, to 2.7. The arrow thus moves
    // forward quickly at first and comes down late.
    const float across = 2.f * 0.25f - 0.0625f;
    EXPECT_NEAR(start.x + 6.f * across, arrow->getBattleFieldPos().x, 1e-3f);
    EXPECT_NEAR(start.y + 3.f * across, arrow->getBattleFieldPos().y, 1e-3f);
    EXPECT_NEAR(start.h - 3.f * (0.0625f + 0.2f * 0.25f * 0.75f), arrow->getBattleFieldPos().h, 1e-3f);
    EXPECT_NEAR(0.3f, arrow->getScaleX(), 1e-3f);
    EXPECT_NE(0.f, arrow->getRotation());
    pump.step(15);
    EXPECT_TRUE(arrow->isLanded());
    // Compared exactly, not within a tolerance: on landing the arrow takes the goal itself as its
    // position, and its scale and rotation are set to 1 and 0.
    EXPECT_EQ(goal, arrow->getBattleFieldPos());
    EXPECT_EQ(1.f, arrow->getScale());
    EXPECT_EQ(0.f, arrow->getRotation());
    EXPECT_TRUE(arrow->getModel()->isCurrentAnm("land"));
    pump.step(12);
    EXPECT_EQ(nullptr, arrow->getParent()) << "gone once its landing has played";
    arrow->release();
}

// --- ruin wanderers

TEST_F(FieldEffectsTest, RuinWanderersStayBetweenTheFourthColumnsFromEitherEdge) {
    // The field info has to be set before initEffectOnField, which takes the walking range from
    // it. The field is 4 + 4 + 4 = 12 columns wide, so the range runs from column 4 to 12 - 4 = 8,
    // over rows 0 to 6.
    registry()->setFieldCoordInfo(coords(6, 4, 4, 4));
    registry()->initEffectOnField(1);
    EXPECT_TRUE(fieldChildren<RuinUrouroObjectInField>().empty()) << "not a ruin";
    registry()->initEffectOnField(DrawNodeManager::kFieldTypeRuin);
    std::vector<RuinUrouroObjectInField*> wanderers = fieldChildren<RuinUrouroObjectInField>();
    ASSERT_EQ(6u, wanderers.size());
    for (RuinUrouroObjectInField* w : wanderers) {
        EXPECT_EQ(4.f, w->getRangeStart().x);
        EXPECT_EQ(8.f, w->getRangeEnd().x);
        EXPECT_EQ(0.f, w->getRangeStart().y);
        EXPECT_EQ(6.f, w->getRangeEnd().y);
        EXPECT_FALSE(w->isVisible());
    }
    // Each walk starts inside the range and goes 3 to 6 columns along its row, facing that way.
    std::vector<FXYH> goals(wanderers.size());
    int walks = 0;
    for (int frame = 0; frame < 400; ++frame) {
        for (size_t i = 0; i < wanderers.size(); ++i) {
            RuinUrouroObjectInField* w = wanderers[i];
            // A changed goal marks the start of a new walk. It is checked before every update, so
            // the position read next is where that walk begins. Only the start must lie in the
            // range; a walk of up to 6 columns may end outside it.
            if (w->getMoveGoal() == goals[i]) continue;
            goals[i] = w->getMoveGoal();
            ++walks;
            const FXYH at = w->getBattleFieldPos();
            ASSERT_GE(at.x, 4.f);
            ASSERT_LT(at.x, 8.f);
            ASSERT_GE(at.y, 0.f);
            ASSERT_LT(at.y, 6.f);
            const float d = goals[i].x - at.x;
            ASSERT_GE(std::fabs(d), 3.f - 1e-4f);
            ASSERT_LT(std::fabs(d), 6.f + 1e-4f);
            ASSERT_EQ(at.y, goals[i].y);
            ASSERT_EQ(d > 0.f ? 1.f : -1.f, w->getScaleX());
        }
        pump.step();
    }
    // Six wanderers with two walks each would make 12, so more than that needs at least one to
    // have set out a third time.
    EXPECT_GT(walks, 12) << "each walks again and again";
    EXPECT_EQ(nullptr, RuinUrouroObjectInField::create("NOPE", "gst01", 1.f, IRange(4, 8), IRange(0, 6)));
}

// --- the grid

TEST_F(FieldEffectsTest, GridLinesComeInTheirOrderAndCount) {
    // Each line takes two points. A territory has width + 1 column lines and depth + 1 row lines:
    // 2 x (9 + 6) = 30 for the left. The middle adds its inner column lines, 3 for four columns,
    // and 6 row lines, even with no middle columns. The last case comes to 30 + 26 + 6 + 12 = 74.
    struct Case {
        const char* what;
        int depth, left, right, middle;
        int points;
    } cases[] = {
        {"left only", 5, 8, 0, 0, 2 * (8 + 5 + 2)},
        {"no middle", 5, 8, 6, 0, 2 * (8 + 5 + 2) + 2 * (6 + 5 + 2) + 2 * 6},
        {"one middle column", 5, 8, 6, 1, 2 * (8 + 5 + 2) + 2 * (6 + 5 + 2) + 2 * 6},
        {"four middle columns", 5, 8, 6, 4, 2 * (8 + 5 + 2) + 2 * (6 + 5 + 2) + 2 * 3 + 2 * 6},
    };
    Grid* grid = Grid::create();
    field->addChild(grid);
    EXPECT_FALSE(grid->isGridOn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FieldCoordInfo info = coords(c.depth, c.left, c.right, c.middle);
        // The same grid is switched on again for each case without being switched off. The exact
        // count below therefore also shows that the old lines are replaced, not added to.
        grid->setGridOn(info);
        ASSERT_TRUE(grid->isGridOn());
        ASSERT_EQ(c.points, grid->getLineVertexCount());
        const engine::Point* v = grid->getLineVertices();
        engine::Point L;
        engine::Point R;
        info.getGridBasePointL(L);
        info.getGridBasePointR(R);
        const float cw = FieldCoordInfo::getOneCellPixelWidth();
        const float cd = FieldCoordInfo::getOneCellPixelDepth();
        // The left territory's first column line runs back from L.
        EXPECT_EQ(L, v[0]);
        // Going back one row shifts a point by the same amount to the right and up, which gives
        // the territory its slant.
        EXPECT_EQ(L + engine::Point(cd * c.depth, cd * c.depth), v[1]);
        // Its first row line runs along the front.
        const int rows = 2 * (c.left + 1);
        EXPECT_EQ(L, v[rows]);
        EXPECT_EQ(L + engine::Point(cw * c.left, 0.f), v[rows + 1]);
        // A left-only field ends after the left territory's lines, so there is no joining row to
        // look up.
        if (c.right == 0) continue;
        // The middle's row lines close the list and join the territories.
        const engine::Point M = L + engine::Point(cw * c.left, 0.f);
        EXPECT_EQ(M, v[c.points - 2 * (c.depth + 1)]);
        EXPECT_EQ(R, v[c.points - 2 * (c.depth + 1) + 1]);
    }
    // Drawn as separate segments in the grid's colour.
    grid->setLineColour(engine::Color4F(0.f, 0.f, 0.f, 0.5f));
    pump.step();
    const std::vector<const engine::DrawCommand*> lines = drawnBy(grid);
    // Each pair of points becomes its own command: 74 points make 37 lines.
    ASSERT_EQ(static_cast<size_t>(cases[3].points / 2), lines.size());
    EXPECT_EQ(engine::Primitive::Lines, lines[0]->primitive);
    EXPECT_EQ(engine::Color4B(0, 0, 0, 128), colourOf(lines[0]));
    grid->setGridOff();
    EXPECT_FALSE(grid->isGridOn());
    pump.step();
    EXPECT_TRUE(drawnBy(grid).empty());
}

TEST_F(FieldEffectsTest, TheBoldLinePulsesAndGlidesToANewPlaceInTenFrames) {
    Grid* grid = Grid::create();
    field->addChild(grid);
    const FieldCoordInfo& info = registry()->getFieldCoordInfo();
    // The first end is given at height 3 on purpose of the check below: the line is laid on the
    // ground, so heights passed in have no effect.
    grid->setLine(info, FXYH(2.f, 0.f, 3.f), FXYH(2.f, 8.f, 0.f), engine::Color3B(255, 0, 0), 6.f);
    Util::BoldLine* line = grid->getBoldLine();
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(Grid::kBoldLineZOrder, line->getLocalZOrder());
    engine::Point a;
    engine::Point b;
    info.getLayerPos(a, FXYH(2.f, 0.f, 0.f), false);
    info.getLayerPos(b, FXYH(2.f, 8.f, 0.f), false);
    EXPECT_EQ(a, line->getPosition()) << "at height 0";
    EXPECT_EQ(b - a, line->getOffset());
    EXPECT_EQ(0, line->getOpacity());
    EXPECT_EQ(6.f, line->getWidth());
    pump.step(16);
    EXPECT_NEAR(240, line->getOpacity(), 10);

    // A second line glides there; the pulse goes on.
    engine::Point c;
    engine::Point d;
    info.getLayerPos(c, FXYH(6.f, 0.f, 0.f), false);
    info.getLayerPos(d, FXYH(6.f, 8.f, 0.f), false);
    grid->setLine(info, FXYH(6.f, 0.f, 0.f), FXYH(6.f, 8.f, 0.f), engine::Color3B(0, 0, 255), 4.f);
    EXPECT_EQ(line, grid->getBoldLine());
    // The existing line is reused. Its colour changes at once, while its place is reached over the
    // glide's steps.
    EXPECT_EQ(Grid::kGlideFrames, grid->getGlideSteps());
    EXPECT_EQ(engine::Color3B(0, 0, 255), line->getColor());
    pump.step(9);
    EXPECT_NE(c, line->getPosition());
    // After nine of ten frames a steady glide has a tenth of the way left; the limit allows a
    // fifth.
    EXPECT_NEAR(c.x, line->getPosition().x, std::fabs(c.x - a.x) / 5.f);
    pump.step();
    EXPECT_EQ(c, line->getPosition());
    EXPECT_EQ(d, line->getPosition() + line->getOffset());
    EXPECT_EQ(0, grid->getGlideSteps());
    // Only the pulse is left running: the second setLine must not add another pulse on top of it.
    EXPECT_EQ(1, line->getNumberOfRunningActions());
    grid->setLineOff();
    EXPECT_EQ(nullptr, grid->getBoldLine());
    // Switching the line off when there is none has to be harmless. The old line pointer must not
    // be used from here on, as no reference was taken.
    grid->setLineOff();
}

TEST_F(FieldEffectsTest, FlashesFadeOnTheirTimesAndKeepTheirOwnColour) {
    Grid* grid = Grid::create();
    field->addChild(grid);
    const FieldCoordInfo& info = registry()->getFieldCoordInfo();
    const FXYH from(3.f, 2.f, 0.f);
    const FXYH to(5.f, 4.f, 0.f);

    // Hold 0: at once at its alpha, fading after the delay.
    FieldQuadPolygon* now = grid->flashSquare(info, from, to, engine::Color3B(0, 255, 0), 200, 0.2f, 0.f);
    ASSERT_NE(nullptr, now);
    // A flash leaves the grid by itself when its fade ends, so its parent can be checked
    // afterwards only with a reference held.
    now->retain();
    EXPECT_EQ(200, now->getOpacity());
    pump.step(6);
    EXPECT_EQ(200, now->getOpacity());
    pump.step(8);
    // Fourteen updates are 0.467 s, so 0.267 s of the 0.5 s fade has passed. That leaves about 200
    // x 0.467 = 93.
    EXPECT_GT(now->getOpacity(), 70);
    EXPECT_LT(now->getOpacity(), 115);
    pump.step(9);
    EXPECT_EQ(nullptr, now->getParent());
    now->release();

    // Hold 1: in over 0.2 s after the delay, hold 1 s, out over 0.5 s.
    FieldQuadPolygon* held = grid->flashSquare(info, from, to, engine::Color3B(255, 0, 0), 120, 0.1f, 1.f);
    held->retain();
    EXPECT_EQ(0, held->getOpacity());
    pump.step(3);
    EXPECT_EQ(0, held->getOpacity());
    pump.step(8);
    // The delay takes 3 updates and the fade-in 6, so full alpha is reached at 9 and this looks at
    // 11. The hold lasts until 39 and the fade-out until 54; the checks at 36 and 58 fall on
    // either side.
    EXPECT_EQ(120, held->getOpacity());
    pump.step(25);
    EXPECT_EQ(120, held->getOpacity());
    pump.step(22);
    EXPECT_EQ(nullptr, held->getParent());
    held->release();

    // A loop repeats until taken away.
    FieldQuadPolygon* loop = grid->flashSquareLoop(info, from, to, engine::Color3B(0, 0, 255), 90, 0.f, 0.5f);
    int peaks = 0;
    for (int i = 0; i < 120; ++i) {
        pump.step();
        peaks += loop->getOpacity() == 90;
    }
    EXPECT_GT(peaks, 6);
    // After 120 updates, about four seconds, the loop is still on the grid. It does not leave by
    // itself, so whoever starts one has to remove it.
    EXPECT_EQ(grid, loop->getParent());
    loop->removeFromParent();

    // Its colour and opacity are its own: a tinted, faded parent changes nothing.
    engine::Node* tinted = engine::Node::create();
    tinted->setCascadeColorEnabled(true);
    tinted->setCascadeOpacityEnabled(true);
    tinted->setColor(engine::Color3B(10, 10, 10));
    tinted->setOpacity(20);
    field->addChild(tinted);
    FieldQuadPolygon* own = FieldQuadPolygon::create(info, from, to);
    ASSERT_NE(nullptr, own);
    own->setCascadeColorEnabled(true);
    own->setCascadeOpacityEnabled(true);
    EXPECT_FALSE(own->isCascadeColorEnabled());
    EXPECT_FALSE(own->isCascadeOpacityEnabled());
    tinted->addChild(own);
    own->setColor(engine::Color3B(255, 128, 0));
    own->setOpacity(200);
    // The parent is changed once more after the quad was added, so both ways a parent's colour
    // could be passed down are covered: on joining and on a later change.
    tinted->setColor(engine::Color3B(5, 5, 5));
    EXPECT_EQ(engine::Color3B(255, 128, 0), own->getDisplayedColor());
    EXPECT_EQ(200, own->getDisplayedOpacity());
    pump.step();
    ASSERT_EQ(1u, drawnBy(own).size());
    EXPECT_EQ(engine::Color4B(255, 128, 0, 200), colourOf(drawnBy(own)[0]));
    EXPECT_EQ(engine::BlendFunc::alphaNonPremultiplied(), drawnBy(own)[0]->blend);
    // A new colour shows at the next draw.
    own->setColor(engine::Color3B(0, 0, 255));
    pump.step();
    EXPECT_EQ(engine::Color4B(0, 0, 255, 200), colourOf(drawnBy(own)[0]));
    // The quad covers the cells' corners.
    engine::Point corner;
    info.getLayerPos(corner, FXYH(5.f, 4.f, 0.f), false);
    // The third point is the corner at the second position given. Positions are taken as corners,
    // so (3, 2) to (5, 4) covers two columns and two rows, and column 5 and row 4 are not part of
    // it.
    EXPECT_EQ(corner, own->getPrimitive()->getPoints()[2]);
}

}  // namespace
}  // namespace executortest
