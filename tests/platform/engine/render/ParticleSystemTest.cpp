/*
 * Runs particle systems inside a started scene, one fixed frame of 1/30 s at a time, and compares
 * counts, particle state, quads and recorded draw commands with values worked out by hand. A test
 * configures a system, usually through still(), adds it to the scene and then pumps frames;
 * nothing is born until a frame runs. Expected numbers follow from that frame length: a life of 1
 * s is 30 frames, and a particle born in frame n is gone in frame n + 30. Drawing is checked
 * through DrawRecorder's last frame, which has to be fetched after the pump that produced it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderTestKit.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RandomSource.h"
#include "engine/render/ShaderCache.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::ParticleSystemQuad;
using engine::Point;

class ParticleSystemTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = startScene();
    }

    // `total` particles of life `life`, emitted at `rate` a second, standing still.
    ParticleSystemQuad* still(unsigned int total, float rate, float life, float duration = -1.f) {
        // The result is used without a null check, so total must lie in the accepted range, from 1
        // to kMaxParticles.
        ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(total);
        p->setEmissionRate(rate);
        p->setLife(life);
        p->setDuration(duration);
        p->setStartSize(4);
        // The system joins the scene here, but births wait for the next pump.step(), so callers
        // can still change its settings after this returns.
        scene->addChild(p);
        return p;
    }

    static Point centreOf(const engine::V3F_C4B_T2F_Quad& q) {
        // The midpoint of two opposite corners is the centre even when the quad is rotated.
        return Point((q.bl.vertices.x + q.tr.vertices.x) / 2, (q.bl.vertices.y + q.tr.vertices.y) / 2);
    }

    engine::Scene* scene = nullptr;
};

// The limit under test is 10 x 1 = 10 living particles, far below the capacity of 100. The tenth
// birth comes in frame 30. In frame 33 the first particle, born in frame 3, dies just as the
// eleventh is born, so the count stays at 10 from then on.
TEST_F(ParticleSystemTest, TheEmissionRateFillsTheSystemUpToRateTimesLife) {
    ParticleSystemQuad* p = still(100, 10, 1);
    // One birth every 0.1 s: frames 3, 6, 9, ...; each lives 30 frames.
    const struct {
        int frame;
        unsigned int count;
    } samples[] = {{2, 0}, {3, 1}, {5, 1}, {6, 2}, {15, 5}, {30, 10}, {32, 10}, {33, 10}, {61, 10}, {90, 10}};
    int frame = 0;
    for (const auto& s : samples) {
        // Sample frames are absolute, while step() takes a number of frames to advance: from frame
        // 15 to frame 30 it runs 15.
        pump.step(s.frame - frame);
        frame = s.frame;
        EXPECT_EQ(p->getParticleCount(), s.count) << "frame " << s.frame;
    }
    EXPECT_TRUE(p->isActive()) << "a duration of -1 emits for ever";
}

TEST_F(ParticleSystemTest, ABurstFillsAtOnceAndAutoRemovesWhenItsLastParticleDies) {
    int deaths = 0;
    // Counts destructor calls, which shows that the system was really freed and not merely
    // detached from its parent.
    struct Counted : ParticleSystemQuad {
        int* deaths = nullptr;
        ~Counted() override { ++*deaths; }
    };
    // The static create functions build a plain ParticleSystemQuad, so the subclass is made by
    // hand: construct, initialise, autorelease. The deaths pointer is set before anything can
    // release the object, because the destructor writes through it.
    auto* p = new Counted();
    p->deaths = &deaths;
    ASSERT_TRUE(p->initWithTotalParticles(20));
    p->autorelease();
    p->setEmissionRate(1000);
    p->setLife(0.5f);
    p->setDuration(0.1f);
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p);

    // 1000 births a second is about 33 a frame, more than the 20 places, so one frame fills the
    // system.
    pump.step();
    EXPECT_EQ(p->getParticleCount(), 20u);
    EXPECT_TRUE(p->isFull());
    pump.step(2);
    EXPECT_FALSE(p->isActive()) << "0.1 s of emission";
    pump.step(12);
    // Fatal on purpose: if the system had already been freed, the reads through p below would
    // touch a dead object.
    ASSERT_EQ(deaths, 0);
    EXPECT_EQ(p->getParticleCount(), 20u) << "15 frames of life";
    EXPECT_EQ(p->getParent(), scene);
    // Frame 16. The particles born in frame 1 have lived their 15 frames, and the system goes with
    // them. From here p must not be used; the test reads just the counter and the scene.
    pump.step();
    EXPECT_EQ(deaths, 1) << "removed and released";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveAFinishedSystemStaysAndCanRestart) {
    ParticleSystemQuad* p = still(5, 1000, 0.1f, 0.05f);
    // Emission lasts 0.05 s and life 0.1 s, or three frames, so ten frames are enough for both to
    // run out.
    pump.step(10);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), scene);
    p->resetSystem();
    pump.step();
    EXPECT_EQ(p->getParticleCount(), 5u);
    p->stopSystem();
    // Five frames outlast the three-frame life of the particles born before the stop, and no new
    // ones may replace them.
    pump.step(5);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_FALSE(p->isActive());
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto make = [this](uint64_t seed) {
        ParticleSystemQuad* p = still(50, 30, 2);
        // The seed is set before the first frame, so the first birth already draws from it.
        p->setRandomSeed(seed);
        p->setSpeed(40);
        p->setSpeedVar(20);
        p->setAngleVar(180);
        p->setPosVar(Point(10, 5));
        p->setLifeVar(0.5f);
        p->setStartSizeVar(2);
        return p;
    };
    ParticleSystemQuad* a = make(42);
    ParticleSystemQuad* b = make(42);
    ParticleSystemQuad* c = make(43);
    // 30 births a second for 20 frames is about 20 particles. Life is 2 s with a variance of 0.5
    // s, so none should die within 0.67 s, and index i stands for the same birth in all three
    // systems.
    pump.step(20);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    ASSERT_GT(a->getParticleCount(), 5u);
    bool anyDiffers = false;
    for (unsigned int i = 0; i < a->getParticleCount(); ++i) {
        EXPECT_EQ(a->getParticles()[i].pos, b->getParticles()[i].pos) << i;
        EXPECT_EQ(a->getParticles()[i].timeToLive, b->getParticles()[i].timeToLive) << i;
        EXPECT_EQ(a->getQuads()[i], b->getQuads()[i]) << i;
        // One differing position is enough; once it is found, the short circuit skips further
        // comparisons with c.
        anyDiffers = anyDiffers || a->getParticles()[i].pos != c->getParticles()[i].pos;
    }
    EXPECT_TRUE(anyDiffers) << "another seed, other particles";

    // Systems seeded from the engine's source repeat after a reset.
    auto firstPosition = [this] {
        ParticleSystemQuad* p = still(5, 1000, 1);
        p->setPosVar(Point(50, 50));
        pump.step();
        // The lambda returns a copy of the position, so the value can still be compared after the
        // reset has ended the system it came from.
        return p->getParticles()[0].pos;
    };
    engine::resetAllState();
    scene = startScene();
    const Point first = firstPosition();
    engine::resetAllState();
    // still() adds to the scene member, so it must point to a new scene after every reset, before
    // firstPosition() runs again.
    scene = startScene();
    EXPECT_EQ(firstPosition(), first);
}

TEST_F(ParticleSystemTest, ParticlesFallAndChangeOverTheirLife) {
    ParticleSystemQuad* p = still(1, 1000, 1);
    p->setGravity(Point(0, -30));
    p->setStartSize(10);
    p->setEndSize(20);
    p->setStartColor(Color4F(1, 0, 0, 1));
    p->setEndColor(Color4F(0, 0, 1, 1));
    p->setStartSpin(0);
    p->setEndSpin(90);
    pump.step();
    const engine::Particle& born = p->getParticles()[0];
    EXPECT_EQ(born.pos, Point(0, 0)) << "drawn where it is born in its first frame";
    // A size of 10 centred on the origin spans -5 to 5. The quad is read before the next step
    // because both it and the particle change with age.
    EXPECT_EQ(p->getQuads()[0].bl.vertices, (engine::Vertex3F{-5, -5, 0}));
    EXPECT_EQ(p->getQuads()[0].tr.vertices, (engine::Vertex3F{5, 5, 0}));

    // 15 of the 30 frames of life, so values that run from start to end stand halfway: size 10 to
    // 20 gives 15, spin 0 to 90 gives 45.
    pump.step(15);
    const engine::Particle& half = p->getParticles()[0];
    // Velocity gains g dt each frame and the position gains velocity dt:
    // after k frames y = -30 dt^2 k (k + 1) / 2.
    const float dt = 1.f / 30.f;
    // With k = 15 this is -30 / 900 x 120 = -4. Adding gravity to the velocity after moving would
    // give 15 x 14 / 2 = 105 steps instead, or -3.5.
    EXPECT_NEAR(half.pos.y, -30.f * dt * dt * 15 * 16 / 2, 1e-4);
    EXPECT_NEAR(half.size, 15.f, 1e-3);
    EXPECT_NEAR(half.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(half.color.b, 0.5f, 1e-3);
    EXPECT_NEAR(half.rotation, 45.f, 1e-2);
    // A square of 15 turned 45 degrees clockwise: the bottom-left corner points straight left.
    const engine::V3F_C4B_T2F_Quad& q = p->getQuads()[0];
    // Half the side is 7.5, so the corner lies 7.5 x sqrt(2), about 10.6, from the centre.
    EXPECT_NEAR(q.bl.vertices.x, half.pos.x - 7.5f * std::sqrt(2.f), 1e-3);
    EXPECT_NEAR(q.bl.vertices.y, half.pos.y, 1e-3);
    // Half of 255 is 127.5; the tolerance of 1 allows for either rounding.
    EXPECT_NEAR(q.bl.colors.r, 128, 1);
    EXPECT_EQ(q.bl.colors.g, 0);
    EXPECT_NEAR(q.bl.colors.b, 128, 1);
    EXPECT_EQ(q.bl.colors.a, 255);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesTheSource) {
    ParticleSystemQuad* p = still(1, 1000, 10);
    p->setEmitterMode(engine::ParticleEmitterMode::Radius);
    p->setStartRadius(20);
    p->setRotatePerSecond(90);
    p->setAngle(0);
    // One frame for the birth and 30 more for a full second of turning. The life of 10 s keeps the
    // particle alive throughout.
    pump.step(31);
    // A second at 90 degrees a second from angle 0: position (-cos, -sin) x r.
    EXPECT_NEAR(p->getParticles()[0].pos.x, 0.f, 1e-3);
    EXPECT_NEAR(p->getParticles()[0].pos.y, -20.f, 1e-3);
}

TEST_F(ParticleSystemTest, FreeParticlesStayInTheWorldGroupedOnesMoveWithTheEmitter) {
    struct Case {
        engine::ParticlePositionType type;
        Point worldAfterMove;
    } cases[] = {
        {engine::ParticlePositionType::Free, Point(100, 100)},
        {engine::ParticlePositionType::Grouped, Point(150, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Clears the system of the previous case, so that a single emitter is in the scene.
        scene->removeAllChildren();
        ParticleSystemQuad* p = still(1, 1000, 10);
        p->setPositionType(c.type);
        p->setPosition(100, 100);
        // The particle is born while the emitter stands at (100, 100). The emitter then moves 50
        // to the right, and the second frame shows whether the particle followed. Capacity 1 and a
        // life of 10 s make sure it is the same particle.
        pump.step();
        p->setPosition(150, 100);
        pump.step();
        const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
        const engine::DrawCommand* draw = frame.firstFor(p);
        ASSERT_NE(draw, nullptr);
        // The recorded quad is compared in world coordinates; the particle's own position would
        // not show the emitter's movement in the same way.
        const Point world = centreOf(frame.quadOf(*draw));
        EXPECT_NEAR(world.x, c.worldAfterMove.x, 1e-3);
        EXPECT_NEAR(world.y, c.worldAfterMove.y, 1e-3);
    }
}

// 90 births a second is 3 a frame, so the system is still filling while it is drawn. The draw
// command must cover the living particles and not the capacity of 10.
TEST_F(ParticleSystemTest, DrawsOneTexturedQuadPerLivingParticle) {
    ParticleSystemQuad* p = still(10, 90, 1);
    pump.step(2);
    EXPECT_FALSE(engine::DrawRecorder::getInstance().getLastFrame().commandsFor(p).empty()) << "untextured too";
    engine::Texture2D* texture = rendertest::solidTexture(8, 8, Color4B(255, 255, 255, 255), false);
    p->setTexture(texture);
    // No blend function was set; it follows from the texture, whose last argument, false, marks it
    // as not premultiplied.
    EXPECT_EQ(p->getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied()) << "a straight texture";
    pump.step();
    const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
    const engine::DrawCommand* draw = frame.firstFor(p);
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->primitive, engine::Primitive::Quads);
    EXPECT_EQ(draw->primitiveCount(), p->getParticleCount());
    EXPECT_EQ(draw->texture, texture);
    EXPECT_EQ(draw->program, engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor));
    EXPECT_EQ(frame.quadOf(*draw).tl.texCoords, (engine::Tex2F{0, 0}));
    EXPECT_EQ(frame.quadOf(*draw).br.texCoords, (engine::Tex2F{1, 1}));

    // Additive blending is chosen before the texture is set again with a rectangle, so the check
    // below also shows that the second call keeps it.
    p->setBlendAdditive(true);
    EXPECT_TRUE(p->isBlendAdditive());
    p->setTextureWithRect(texture, engine::Rect(2, 4, 4, 4));
    pump.step();
    const engine::DrawCommand* again = engine::DrawRecorder::getInstance().getLastFrame().firstFor(p);
    EXPECT_EQ(again->blend, engine::BlendFunc::additive());
    // The rectangle's right edge is (2 + 4) / 8 = 0.75 and its lower edge (4 + 4) / 8 = 1.
    EXPECT_EQ(engine::DrawRecorder::getInstance().getLastFrame().quadOf(*again).br.texCoords,
              (engine::Tex2F{0.75f, 1.f}));
}

TEST_F(ParticleSystemTest, PremultipliedTexturesColourTheQuadsPremultiplied) {
    ParticleSystemQuad* p = still(1, 1000, 1);
    p->setTexture(rendertest::solidTexture(4, 4, Color4B(255, 255, 255, 255), true));
    // Start and end colours are equal, so the result does not depend on age. Alpha 0.5 scales
    // white to 255 x 0.5 = 127.5, rounded to 128 in all four channels.
    p->setStartColor(Color4F(1, 1, 1, 0.5f));
    p->setEndColor(Color4F(1, 1, 1, 0.5f));
    pump.step();
    EXPECT_EQ(p->getBlendFunc(), engine::BlendFunc::alphaPremultiplied());
    EXPECT_EQ(p->getQuads()[0].tl.colors, Color4B(128, 128, 128, 128));
}

TEST_F(ParticleSystemTest, SizesOutsideTheRangeMakeNoSystem) {
    rendertest::LogCapture logs;
    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(0), nullptr);
    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(engine::ParticleConfig::kMaxParticles + 1), nullptr);
    EXPECT_TRUE(logs.contains("not a size"));
    ParticleSystemQuad* p = ParticleSystemQuad::create();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 150u);
    // The default capacity of 150 is replaced before the first frame. About 33 births are due in
    // that frame, so a count of 3 shows the new limit at work.
    p->setTotalParticles(3);
    p->setEmissionRate(1000);
    p->setLife(1);
    scene->addChild(p);
    pump.step();
    EXPECT_EQ(p->getParticleCount(), 3u);
}

TEST_F(ParticleSystemTest, TheRandomSourceRepeatsFromASeed) {
    engine::RandomSource a(5), b(5), c(6);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.nextU32();
        EXPECT_EQ(x, b.nextU32());
        // Once a difference is found, the short circuit stops drawing from c.
        differs = differs || x != c.nextU32();
        const float f = a.nextFloat();
        // The result is dropped, but the call keeps b in step with a; without it the next
        // nextU32() comparison would read different places in the sequence.
        b.nextFloat();
        EXPECT_GE(f, 0.f);
        EXPECT_LT(f, 1.f);
        EXPECT_LT(a.nextBelow(7), 7u);
        b.nextBelow(7);
    }
    EXPECT_TRUE(differs);
    // An empty range has no valid result below it, so 0 is the agreed answer.
    EXPECT_EQ(a.nextBelow(0), 0u);
}

}  // namespace
