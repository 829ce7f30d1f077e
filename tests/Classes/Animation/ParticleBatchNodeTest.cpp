// Particles: weights, pool and budget sizing, emission rate, particle life
// in frames, emitter movement and the follow flags, reverse paths, blending
// and the 16-bit budget limit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Animation/ParticleBatchNode.h"
#include "Animation/QuadSet.h"
#include "CastleTown/HTTPDataMediator.h"
#include "ParticleTestKit.h"
#include "Util/Rand.h"
#include "engine/render/DrawRecorder.h"
#include "engine/scene/Scene.h"

using AEAnm::ParticleBatchNode;
using AEAnm::ParticleEmitterParam;

namespace {

// Nodes built by make() belong to the running scene, so pump.step() updates and draws them. An
// emitter that finishes leaves the scene by itself; a test that still reads it afterwards has to
// retain it before stepping and release it at the end.
class ParticleBatchNodeTest : public animtest::ParticleModelTest {
protected:
    // The base registers the "PTC" model and seeds the presentation source with 7, so random
    // choices repeat from run to run. Both have to be in place before a test creates a node.
    void SetUp() override {
        ParticleModelTest::SetUp();
        scene = startScene();
    }

    // A small area (the rate of 100 x 100: 1/30 a update, the first at once).
    static ParticleEmitterParam oneAtOnce(int life) {
        // Just the life is set, the rest keeps its defaults. The tests use three kinds of life:
        // negative emits for ever, 0 emits nothing, and 1 leaves time for a single particle, as
        // the first comes at the first update.
        ParticleEmitterParam p;
        p.life = life;
        return p;
    }
    ParticleBatchNode* make(const std::string& anms, const ParticleEmitterParam& p) {
        // A refused node comes back as null and is not added to the scene, so failure tests can
        // compare the result directly.
        ParticleBatchNode* node = ParticleBatchNode::create("PTC", anms, p);
        if (node) scene->addChild(node);
        return node;
    }
    std::vector<const engine::DrawCommand*> drawsOf(const engine::Node* node) const {
        // The commands are those of the last recorded frame, so callers ask again after each step.
        // An empty result means the node drew nothing in that frame.
        return engine::DrawRecorder::getInstance().getLastFrame().commandsFor(node);
    }

    engine::Scene* scene = nullptr;
};

TEST_F(ParticleBatchNodeTest, AnmNamesWeightsAndSizing) {
    struct Case {
        const char* names;
        std::vector<int> weights;
    };
    // A weight that is absent, empty, zero or negative counts as 1, so a listed anm cannot drop
    // out of the choice. A huge number is held at 1000000 instead of overflowing.
    const std::vector<Case> cases = {
        {"a10", {1}}, {"a10=3,b3=1", {3, 1}}, {"a10=0,b3=", {1, 1}}, {"a10=-4,c31=12", {1, 12}},
        {"a10=99999999999,b3", {1000000, 1}},
    };
    for (const Case& c : cases) {
        ParticleBatchNode* node = make(c.names, oneAtOnce(-1));
        ASSERT_NE(node, nullptr) << c.names;
        EXPECT_EQ(node->getAnmWeights(), c.weights) << c.names;
        EXPECT_EQ(node->getAnmCount(), static_cast<int>(c.weights.size()));
    }
    // 100 x 100 at density 1 and the longest anm of 31 frames: p = ceil(1/30 x 32) = 2;
    // two quads at most per particle (b3).
    ParticleBatchNode* node = make("a10,b3,c31", oneAtOnce(-1));
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->getSpawnRate(), 1.f / 30.f, 1e-6);
    EXPECT_EQ(node->getPoolSize(), 4);
    // Ten quads are room for five particles of two quads each, one particle more than the pool of
    // 4. The widest anm sets the size: counting by a10 or c31, with one quad each, would give half
    // of that.
    EXPECT_EQ(node->getQuadCapacity(), 2 * 5);
    EXPECT_EQ(node->getBlendFunc(), (engine::BlendFunc{engine::GL_SRC_ALPHA, engine::GL_ONE_MINUS_SRC_ALPHA}));

    // Three refusals: an empty anm list, a model that is not registered, and an anm the model does
    // not have. The log is read after the first two, so it shows that a refusal was reported, not
    // which one.
    EXPECT_EQ(make("", oneAtOnce(1)), nullptr);
    EXPECT_EQ(ParticleBatchNode::create("NOPE", "a10", oneAtOnce(1)), nullptr);
    EXPECT_TRUE(logHas("initParticle"));
    EXPECT_EQ(make("missing", oneAtOnce(1)), nullptr);
}

TEST_F(ParticleBatchNodeTest, WeightsChooseAnmsInProportion) {
    ParticleBatchNode* node = make("a10=3,b3=1", oneAtOnce(-1));
    ASSERT_NE(node, nullptr);
    int first = 0;
    // With weights 3 and 1 the first anm is expected in 3/4 of 4000 draws, that is 3000. The
    // standard deviation is sqrt(4000 x 0.75 x 0.25), about 27, so a margin of 120 is more than
    // four deviations wide.
    for (int i = 0; i < 4000; ++i) first += node->getAnmIndexOfRandom() == 0;
    EXPECT_NEAR(first, 3000, 120);
    // One anm or no usable weights: always 0, without a draw.
    ParticleBatchNode* single = make("b3=9", oneAtOnce(-1));
    // Seeding twice with the same number shows whether a draw was used up: if getAnmIndexOfRandom
    // had taken one, the next PresentationRand would be the second value of the sequence and
    // differ from the expected first. The node is made before the seeding, so its creation cannot
    // disturb this.
    Util::InitPresentationRand(3);
    const int expected = Util::PresentationRand(1000);
    Util::InitPresentationRand(3);
    EXPECT_EQ(single->getAnmIndexOfRandom(), 0);
    EXPECT_EQ(Util::PresentationRand(1000), expected);
}

// Particles are only seen: drawing them must not move the game-wide source,
// or an offline battle's course would hang on what is shown.
TEST_F(ParticleBatchNodeTest, ParticlesNeverDrawFromTheGameWideSource) {
    Util::InitRand(5);
    const int expected = Util::Rand(1000);
    // The second seeding comes before the node is created, so creation, emission and the choice of
    // an anm are all covered by the one comparison at the end.
    Util::InitRand(5);
    // Width, spread and two weighted anms give the emitter positions, angles and indices to choose
    // at random. With a single anm, no index would be drawn at all.
    ParticleEmitterParam p = oneAtOnce(10);
    p.areaWidth = 40.f;
    p.spreadDegree = 30;
    ParticleBatchNode* node = make("a10=3,b3=1", p);
    ASSERT_NE(node, nullptr);
    for (int i = 0; i < 5; ++i) node->makeOneParticle();
    for (int i = 0; i < 4; ++i) node->getAnmIndexOfRandom();
    // Guards the test against passing for nothing: had no particle been made, the game-wide source
    // would be untouched anyway.
    EXPECT_FALSE(node->getLiveParticles().empty());
    EXPECT_EQ(Util::Rand(1000), expected);
}

TEST_F(ParticleBatchNodeTest, LifeZeroEmitsNothingAndLeavesAtTheFirstUpdate) {
    ParticleBatchNode* node = make("a10", oneAtOnce(0));
    ASSERT_NE(node, nullptr);
    // The emitter leaves its parent during the step, which can drop the last reference to it. The
    // extra reference keeps the two checks below valid.
    node->retain();
    pump.step();
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getLiveCount(), 0);
    node->release();
}

TEST_F(ParticleBatchNodeTest, SmallAreaEmitsAtTheRateOfTheSmallestArea) {
    // 50 x 50 is a quarter of the 100 x 100 base area, yet the rate stays at 1/30 and does not
    // fall to 1/120. Smaller areas share the rate of the smallest one.
    ParticleEmitterParam p = oneAtOnce(-1);
    p.areaWidth = 50.f;
    p.areaHeight = 50.f;
    // The 31-frame anm matters here: the first particle must still live when the second appears
    // after 29 more updates. An a10 particle is gone after eleven, so the count would not reach 2.
    ParticleBatchNode* node = make("c31", p);
    ASSERT_NE(node, nullptr);
    pump.step();
    EXPECT_EQ(node->getLiveCount(), 1);  // the first at the first update
    int second = 0;
    // The bound of 40 ends the loop when no second particle comes, so a broken rate fails the
    // checks below instead of hanging the run.
    while (node->getLiveCount() == 1 && second < 40) {
        pump.step();
        ++second;
    }
    EXPECT_EQ(node->getLiveCount(), 2);
    EXPECT_EQ(second, 29);  // 1/30 a update: the carry reaches 1 again at update 30
    EXPECT_EQ(node->getParent(), scene);  // a negative life never ends
}

TEST_F(ParticleBatchNodeTest, ATenFrameParticleIsDrawnForElevenUpdatesThenTheEmitterLeaves) {
    ParticleBatchNode* node = make("a10", oneAtOnce(1));
    ASSERT_NE(node, nullptr);
    node->retain();
    std::vector<int> frames;
    int drawn = 0;
    // Fourteen updates run past the expected end on purpose. The particle shows frames 0 to 10,
    // eleven in all, and a draw in updates 12 to 14 would raise the count. A second particle would
    // add its own numbers to the list of frames.
    for (int i = 0; i < 14; ++i) {
        pump.step();
        if (!drawsOf(node).empty()) ++drawn;
        for (const ParticleBatchNode::OneParticle* particle : node->getLiveParticles()) frames.push_back(particle->frame);
    }
    EXPECT_EQ(drawn, 11);
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(node->getParent(), nullptr);
    node->release();
}

TEST_F(ParticleBatchNodeTest, QuadsArePositionPlusScaledCornersInTheParticleColour) {
    ParticleEmitterParam p = oneAtOnce(1);
    // A range with equal ends and a table of one colour take the chance out of scale and colour,
    // so exact values can be compared. The position inside the area stays random and is read from
    // the particle.
    p.particleScale = Util::Rangef(2.f, 2.f);
    p.colorTable = {engine::Color3B{9, 8, 7}};
    ParticleBatchNode* node = make("b3", p);
    ASSERT_NE(node, nullptr);
    node->setPosition(engine::Point(200, 100));
    pump.step();
    ASSERT_EQ(node->getLiveParticles().size(), 1u);
    const ParticleBatchNode::OneParticle* particle = node->getLiveParticles()[0];
    std::vector<const engine::DrawCommand*> draws = drawsOf(node);
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0]->primitiveCount(), 2u);  // b3 has two quads
    // The recorded corners already include the node's position. The centre of the square is
    // therefore the node's (200, 100) plus the particle's own offset, which is stored relative to
    // the emitter.
    const engine::V3F_C4B_T2F_Quad q = engine::DrawRecorder::getInstance().getLastFrame().quadOf(*draws[0]);
    // A 4 x 4 square about the origin, scaled by 2, at the particle's position.
    EXPECT_NEAR(q.tr.vertices.x - q.bl.vertices.x, 8.f, 1e-4);
    EXPECT_NEAR((q.tr.vertices.x + q.bl.vertices.x) / 2, 200.f + particle->position.x, 1e-3);
    EXPECT_NEAR((q.tr.vertices.y + q.bl.vertices.y) / 2, 100.f + particle->position.y, 1e-3);
    EXPECT_EQ(q.tl.colors, (engine::Color4B{9, 8, 7, 255}));
    EXPECT_LE(std::abs(particle->position.x), 0.5f);  // inside the 1 x 1 area
}

TEST_F(ParticleBatchNodeTest, MovingTheEmitterLeavesParticlesBehindUnlessTheyFollow) {
    struct Case {
        const char* what;
        bool followParent;
        bool followGrandparent;
        bool moveParent;
        bool moveGrandparent;
        float drift;  // how far the drawn particle moves when its node is shifted by 10
    };
    // Drift is the movement that is not compensated. The emitter's own shift is taken back, so its
    // particles stay where they were. A shift of the parent or grandparent carries them along by
    // 10, unless the matching follow flag makes that shift count as emitter movement too.
    const std::vector<Case> cases = {
        {"emitter moves", false, false, false, false, 0.f},
        {"parent moves, no follow", false, false, true, false, 10.f},
        {"parent moves, follow parent", true, false, true, false, 0.f},
        {"grandparent moves, follow parent only", true, false, false, true, 10.f},
        {"grandparent moves, follow both", true, true, false, true, 0.f},
    };
    for (const Case& c : cases) {
        engine::Node* grand = engine::Node::create();
        engine::Node* parent = engine::Node::create();
        scene->addChild(grand);
        grand->addChild(parent);
        // One particle from a 31-frame anm: it survives both steps, and the single draw command is
        // sure to show the same particle before and after the move.
        ParticleBatchNode* node = ParticleBatchNode::create("PTC", "c31", oneAtOnce(1));
        ASSERT_NE(node, nullptr);
        parent->addChild(node);
        // The flags are set before the first step, so the particle is emitted under the same rule
        // by which it is drawn later. Changing them in between would mix two reference positions.
        node->setFollowParent(c.followParent);
        node->setFollowGrandparent(c.followGrandparent);
        pump.step();
        // The reference is used again after the second step, where it has to show the new frame.
        // That is why the first position is copied out as a plain number before the node is moved.
        const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
        ASSERT_EQ(drawsOf(node).size(), 1u) << c.what;
        const float before = frame.quadOf(*drawsOf(node)[0]).bl.vertices.x;
        // The grandparent's flag wins over the parent's; with neither set, the emitter itself is
        // moved.
        engine::Node* moved = c.moveGrandparent ? grand : c.moveParent ? parent : node;
        moved->setPosition(engine::Point(10, 0));
        pump.step();
        ASSERT_EQ(drawsOf(node).size(), 1u) << c.what;
        EXPECT_NEAR(frame.quadOf(*drawsOf(node)[0]).bl.vertices.x - before, c.drift, 1e-3) << c.what;
        // Removing the top node takes the parent and the emitter with it, so the next case starts
        // with an empty scene.
        grand->removeFromParentAndCleanup(true);
    }
}

TEST_F(ParticleBatchNodeTest, FollowedPositionsAreDividedByTheScales) {
    engine::Node* grand = engine::Node::create();
    engine::Node* parent = engine::Node::create();
    scene->addChild(grand);
    grand->addChild(parent);
    ParticleBatchNode* node = ParticleBatchNode::create("PTC", "a10", oneAtOnce(-1));
    parent->addChild(node);
    node->setPosition(engine::Point(1, 1));
    parent->setPosition(engine::Point(10, 20));
    parent->setScaleX(2.f);
    parent->setScaleY(0.f);  // a zero scale leaves its component undivided
    grand->setPosition(engine::Point(30, 40));
    grand->setScale(5.f);
    // The same variable serves all three calls. Each call overwrites it, so the earlier results do
    // not add up.
    engine::Point at;
    node->getNodePosition(at);
    EXPECT_EQ(at, engine::Point(1, 1));
    node->setFollowParent(true);
    node->getNodePosition(at);
    EXPECT_EQ(at, engine::Point(1 + 10 / 2.f, 1 + 20));
    node->setFollowGrandparent(true);
    node->getNodePosition(at);
    // The grandparent's position is divided by its own scale, added to the parent's, and the sum
    // is divided by the parent's scale. For x: 30 / 5 = 6, 10 + 6 = 16, 16 / 2 = 8, plus the
    // node's 1 gives 9. For y the parent's zero scale is passed over: 1 + 20 + 8 = 29.
    EXPECT_EQ(at, engine::Point(1 + (10 + 30 / 5.f) / 2.f, 1 + 20 + 40 / 5.f));
}

TEST_F(ParticleBatchNodeTest, ReverseRunsThePathBackwardsAndNeedsSpeed) {
    struct Result {
        engine::Point position, velocity;
    };
    // Makes one particle and returns copies of its values, as the particle belongs to the node
    // that is removed before the return. Reseeding with 11 on each call gives all four runs the
    // same random position, so they differ just in reverse and speed.
    auto first = [this](bool reverse, float speed) {
        ParticleEmitterParam p = oneAtOnce(1);
        p.areaWidth = 40.f;
        p.spreadDegree = 30;
        p.speed = Util::Rangef(speed, speed);
        p.reverse = reverse;
        Util::InitPresentationRand(11);
        ParticleBatchNode* node = make("a10", p);
        node->makeOneParticle();
        const ParticleBatchNode::OneParticle* particle = node->getLiveParticles()[0];
        Result r{particle->position, particle->velocity};
        node->removeFromParentAndCleanup(true);
        return r;
    };
    // Without speed there is no path to run back along, so reverse changes nothing: the start is
    // the same and the velocity stays zero.
    const Result still = first(false, 0.f);
    const Result stillReversed = first(true, 0.f);
    EXPECT_EQ(still.position, stillReversed.position);
    EXPECT_EQ(stillReversed.velocity, engine::Point());

    // The position lies within 20 of the centre and the spread is 30 degrees, so a particle at x =
    // 20 flies at 60 degrees, one at x = 0 straight up at 90, and one at x = -20 at 120.
    const Result forward = first(false, 2.f);
    const Result backward = first(true, 2.f);
    EXPECT_NEAR(forward.velocity.length(), 2.f, 1e-4);
    // Spread: the angle leans away from 90 degrees by x / half width of the spread.
    EXPECT_NEAR(std::atan2(forward.velocity.y, forward.velocity.x),
                1.570796f - 30 * 0.017453289f * (forward.position.x / 20.f), 1e-4);
    EXPECT_NEAR(backward.velocity.x, -forward.velocity.x, 1e-5);
    // A reversed particle starts where the forward one would be after the 10 frames of a10, and
    // its velocity is negated, so it arrives at the forward start.
    EXPECT_NEAR(backward.position.x, forward.position.x + forward.velocity.x * 10, 1e-4);
    EXPECT_NEAR(backward.position.y, forward.position.y + forward.velocity.y * 10, 1e-4);
}

TEST_F(ParticleBatchNodeTest, EllipseAreaKeepsParticlesInsideAndMovesThemOutward) {
    ParticleEmitterParam p = oneAtOnce(-1);
    // Type 1 takes width and height as the full axes of an ellipse, so 40 x 20 keeps x within 20
    // and y within 10 of the centre. The default type used by the other tests is a rectangle.
    p.areaType = 1;
    p.areaWidth = 40.f;
    p.areaHeight = 20.f;
    p.speed = Util::Rangef(1.f, 3.f);
    ParticleBatchNode* node = make("a10", p);
    for (int i = 0; i < 3; ++i) {
        node->makeOneParticle();
        const ParticleBatchNode::OneParticle* particle = node->getLiveParticles()[0];
        EXPECT_LE(std::abs(particle->position.x), 20.f);
        EXPECT_LE(std::abs(particle->position.y), 10.f);
        const float speed = particle->velocity.length();
        EXPECT_GE(speed, 1.f - 1e-5f);  // the length of a unit direction times 1 rounds
        EXPECT_LT(speed, 3.f);
        // Along the same angle as the position.
        EXPECT_GE(particle->position.x * particle->velocity.x, -1e-4f);
        EXPECT_GE(particle->position.y * particle->velocity.y, -1e-4f);
    }
}

TEST_F(ParticleBatchNodeTest, FullPoolSkipsParticles) {
    ParticleBatchNode* node = make("c31", oneAtOnce(-1));
    ASSERT_NE(node, nullptr);
    // Three calls more than the pool holds. The surplus ones return without a particle: the live
    // count stops at the pool size, and no living particle is taken over for a new one.
    for (int i = 0; i < node->getPoolSize() + 3; ++i) node->makeOneParticle();
    EXPECT_EQ(node->getLiveCount(), node->getPoolSize());
    EXPECT_EQ(node->getUnusedOneParticle(), nullptr);
    EXPECT_LE(node->getQuadsInUse(), node->getQuadCapacity());
}

TEST_F(ParticleBatchNodeTest, NormalAndAdditiveDrawsTwice) {
    ParticleEmitterParam p = oneAtOnce(1);
    p.normalAndAdditive = true;
    ParticleBatchNode* node = make("a10", p);
    pump.step();
    std::vector<const engine::DrawCommand*> draws = drawsOf(node);
    // The one particle is drawn in two commands, and their order is fixed: the normal blend first,
    // the additive pass over it.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->blend, (engine::BlendFunc{engine::GL_SRC_ALPHA, engine::GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(draws[1]->blend, (engine::BlendFunc{engine::GL_SRC_ALPHA, engine::GL_ONE}));
}

TEST_F(ParticleBatchNodeTest, RefusesABudgetPastSixteenBitIndices) {
    ParticleEmitterParam p = oneAtOnce(-1);
    p.areaWidth = 20000.f;
    // The area is 40000 times the base, so the rate is 40000 / 30 = 1333 and the pool would need
    // some 42600 particles. A 16-bit index reaches 65536 vertices, which is 16384 quads of four.
    p.areaHeight = 20000.f;  // 1333 a update over 32 frames: far more than 16384 quads
    EXPECT_EQ(make("c31", p), nullptr);
    EXPECT_TRUE(logHas("16-bit"));
    p.density = 0.f;  // no emission at all still sizes a small pool
    ParticleBatchNode* idle = make("c31", p);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->getPoolSize(), 2);
}

TEST_F(ParticleBatchNodeTest, LowDefinitionResourcesPremultiply) {
    // The flag is global, so it is put back right after each use and before the next check. A
    // failing ASSERT returns from the test at once and would otherwise leave it switched on for
    // later tests.
    const bool saved = g_isUseSDResource;
    g_isUseSDResource = true;
    ParticleEmitterParam p = oneAtOnce(1);
    p.colorTable = {engine::Color3B{200, 100, 50}};
    ParticleBatchNode* node = make("a10", p);
    g_isUseSDResource = saved;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getBlendFunc(), (engine::BlendFunc{engine::GL_ONE, engine::GL_ONE_MINUS_SRC_ALPHA}));
    // The flag is on again for the drawing step, so creation, which picks the blend function, and
    // drawing, which writes the colours, both run under the same setting.
    g_isUseSDResource = true;
    pump.step();
    g_isUseSDResource = saved;
    ASSERT_EQ(drawsOf(node).size(), 1u);
    const engine::V3F_C4B_T2F_Quad q = engine::DrawRecorder::getInstance().getLastFrame().quadOf(*drawsOf(node)[0]);
    // Baked alpha 255: (255 x c) >> 8.
    EXPECT_EQ(q.br.colors, (engine::Color4B{199, 99, 49, 255}));
}

TEST_F(ParticleBatchNodeTest, ADroppedQuadSetStopsParticlesWithoutTouchingItsArrays) {
    ParticleBatchNode* forever = make("b3", oneAtOnce(-1));
    ParticleBatchNode* once = make("c31", oneAtOnce(5));
    ASSERT_NE(forever, nullptr);
    ASSERT_NE(once, nullptr);
    forever->lockOfCache(true);
    once->retain();
    pump.step(2);
    ASSERT_EQ(forever->getLiveCount(), 1);
    // Drops the quad sets while both emitters still run. The handle of the first is no longer
    // effective afterwards, although lockOfCache(true) was called on it, so the nodes must check
    // it before they read its arrays.
    AEAnm::QuadSetCache::sharedCache()->releaseAll();
    EXPECT_FALSE(forever->getHQuadSet().isEffective());
    pump.step(40);
    EXPECT_EQ(forever->getLiveCount(), 0);
    EXPECT_EQ(forever->getParent(), scene);  // emits for ever, so its owner ends it
    EXPECT_EQ(once->getParent(), nullptr);   // nothing can live: it leaves at the end of its life
    once->release();
}

TEST(ParticleEmitterParamTest, ScaleMaxRatio) {
    struct Case {
        float min, max, ratio, newMin, newMax;
    };
    // Just the maximum is multiplied. When it falls below the minimum, the two change places: 2 x
    // 0.25 = 0.5 is less than 1, so the range becomes 0.5 to 1 and stays in order.
    const std::vector<Case> cases = {
        {1.f, 2.f, 1.5f, 1.f, 3.f},
        {1.f, 2.f, 0.25f, 0.5f, 1.f},
        {1.f, 1.f, 1.f, 1.f, 1.f},
    };
    for (const Case& c : cases) {
        ParticleEmitterParam p;
        p.particleScale = Util::Rangef(c.min, c.max);
        p.setParticleScaleMaxRatio(c.ratio);
        EXPECT_FLOAT_EQ(p.particleScale.min, c.newMin);
        EXPECT_FLOAT_EQ(p.particleScale.max, c.newMax);
    }
}

TEST(ParticleRingTest, CutAndConnect) {
    ParticleBatchNode::PrevNext head;
    ParticleBatchNode::OneParticle a, b;
    // connect() inserts the particle directly behind the given element, so connecting to the head
    // puts the newest first. The ring is closed: the last element points back to the head.
    a.connect(&head);
    b.connect(&head);  // newest first: head, b, a
    EXPECT_EQ(head.next, &b);
    EXPECT_EQ(b.next, &a);
    EXPECT_EQ(a.next, &head);
    EXPECT_EQ(head.prev, &a);
    // b is still linked when it is connected again. connect() has to take it out of its old place
    // first, or head.next would go on pointing to b.
    b.connect(&a);  // head, a, b
    EXPECT_EQ(head.next, &a);
    EXPECT_EQ(a.next, &b);
    // After cut() the neighbours are joined and the element points to itself, so it keeps no link
    // into the ring it left.
    a.cut();
    EXPECT_EQ(head.next, &b);
    EXPECT_EQ(b.prev, &head);
    EXPECT_EQ(a.next, &a);
    // The head carries no particle and answers null, which tells it apart from the real entries on
    // a walk round the ring.
    EXPECT_EQ(head.getOneParticle(), nullptr);
    EXPECT_EQ(b.getOneParticle(), &b);
}

}  // namespace
