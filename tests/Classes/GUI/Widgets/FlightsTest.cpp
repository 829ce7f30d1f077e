// Fireworks and flying objects: the firework's life, the three paths, the
// scale actions, the sprite objects' jitter and delays, and the particle
// objects whose effects fly in the town's interface layer (also when that
// layer is missing or goes away mid-flight).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Animation/EffectWithParticle.h"
#include "CastleTown/MainController.h"
#include "GUI/Widgets/Firework.h"
#include "GUI/Widgets/FlyingNode.h"
#include "Util/Rand.h"
#include "WidgetsTestKit.h"

namespace {

using engine::Point;

const char* const kFrames[] = {"cst_mark", "cst_arrow", nullptr};

class FlightsTest : public widgetstest::IconsTest {
protected:
    void SetUp() override {
        widgetstest::IconsTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_cst.plist");
    }
    void TearDown() override {
        engine::safeRelease(town_);
        widgetstest::IconsTest::TearDown();
    }

    // The town controller with an interface layer in the scene.
    engine::Node* startTown() {
        engine::safeAssign(town_, CslTown::MainController::create());
        scene->addChild(town_);
        engine::Node* layer = engine::Node::create();
        scene->addChild(layer, 10);
        town_->setGUILayer(layer);
        return layer;
    }
    static FlyingObjInfo info(int kind, int count, float scale = 1.f, int action = FLYING_SCALE_CONSTANT) {
        FlyingObjInfo i;
        i.kind = kind;
        i.count = count;
        i.baseScale = scale;
        i.scaleAction = action;
        i.frameNames = kFrames;
        i.frameTime = 0.1f;
        i.modelOrEffectName = kind == 1 ? "UI_CST" : "MENU_eff_Lvupball01";
        i.anmName = "BT_noticeA";
        return i;
    }

    CslTown::MainController* town_ = nullptr;
};

TEST_F(FlightsTest, AFireworkGoesOffOnItsFirstFrameAndIsGoneThreeSecondsLater) {
    Firework* firework = Firework::create(Point(100, 120), 1.5f, 7);
    ASSERT_NE(firework, nullptr);
    scene->addChild(firework);
    EXPECT_EQ(firework->getChildrenCount(), 0u);
    pump.step();
    ASSERT_EQ(firework->getChildrenCount(), 1u);
    auto* effect = dynamic_cast<EffectWithParticle*>(firework->getChildren()[0]);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), Point(100, 120));
    EXPECT_FLOAT_EQ(effect->getScaleX(), 1.5f);
    EXPECT_EQ(effect->getLocalZOrder(), 7);
    firework->retain();
    pump.step(88);
    EXPECT_EQ(firework->getParent(), scene);
    pump.step(3);
    EXPECT_EQ(firework->getParent(), nullptr);
    firework->release();

    // Without its effect the firework is silent but leaves all the same.
    EffectWithParticleCache::sharedCache()->initByJsonText(R"({"EffectArray":[],"ParticleArray":[]})");
    Firework* quiet = Firework::create(Point(0, 0), 1.f, 0);
    scene->addChild(quiet);
    quiet->retain();
    pump.step();
    EXPECT_EQ(quiet->getChildrenCount(), 0u);
    pump.step(91);
    EXPECT_EQ(quiet->getParent(), nullptr);
    quiet->release();
}

TEST_F(FlightsTest, PathsAndScaleActionsFollowTheirFormulas) {
    struct Case {
        int path;
        float t;
        Point at;
    } cases[] = {{2, 0.5f, Point(25, 50)}, {1, 0.5f, Point(25, 25)}, {0, 0.5f, Point(50, 50)},
                 {7, 0.25f, Point(25, 25)}, {2, 1.f, Point(100, 100)}, {2, 0.f, Point(0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Point p = FlyingObjMotion::pathPoint(c.path, Point(0, 0), Point(100, 100), c.t);
        EXPECT_NEAR(p.x, c.at.x, 1e-4);
        EXPECT_NEAR(p.y, c.at.y, 1e-4);
    }

    // A model flies the curve in 30 frames, swelling from 0 to its full scale at t = sqrt(0.5).
    FlyingNode* node = FlyingNode::create(info(1, 1, 2.f, FLYING_SCALE_SWELL));
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    node->setMoveAction(Point(0, 0), Point(100, 100), FLYING_ORBIT_CURVE, 1.f);
    FlyingObjMotion* obj = node->getObjects().at(0);
    engine::Node* shown = obj->getNode();
    EXPECT_FALSE(shown->isVisible());
    for (int frame = 1; frame < 30; ++frame) {
        pump.step();
        SCOPED_TRACE(frame);
        const float t = obj->getElapsed();
        EXPECT_TRUE(shown->isVisible());
        EXPECT_NEAR(shown->getPositionX(), 100.f * t * t, 1e-3);
        EXPECT_NEAR(shown->getPositionY(), 100.f * t, 1e-3);
        EXPECT_NEAR(shown->getScaleX(), 2.f * std::sin(3.14159265f * t * t), 1e-4);
    }
    EXPECT_NEAR(2.f * std::sin(3.14159265f * 0.5f), 2.f, 1e-6);  // the peak at t = sqrt(0.5)
    pump.step(2);
    // Arrived: at the end, hidden and paused, still a child of its flying node.
    EXPECT_EQ(shown->getPosition(), Point(100, 100));
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(obj->isMoving());
    EXPECT_EQ(shown->getParent(), node);
    EXPECT_EQ(node->getParent(), scene);
}

TEST_F(FlightsTest, SpriteObjectsStartNearTheStartPointAfterTheirOwnDelays) {
    Util::InitPresentationRand(1234);
    FlyingNode* node = FlyingNode::create(info(0, 12));
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    node->setMoveAction(Point(200, 100), Point(600, 400), FLYING_ORBIT_LINE, 1.f);
    const std::vector<FlyingObjMotion*> objects = node->getObjects();
    ASSERT_EQ(objects.size(), 12u);
    bool differ = false;
    for (FlyingObjMotion* obj : objects) {
        const Point start = obj->getStartPoint();
        EXPECT_GE(start.x, 185.f);
        EXPECT_LT(start.x, 215.f);
        EXPECT_GE(start.y, 100.f);
        EXPECT_LT(start.y, 130.f);
        EXPECT_GE(obj->getDelay(), 0.f);
        EXPECT_LT(obj->getDelay(), 0.5f);
        EXPECT_EQ(obj->getNode()->getPosition(), Point(200, 100));
        differ = differ || obj->getDelay() != objects[0]->getDelay();
    }
    EXPECT_TRUE(differ);
    // Each shows only once its delay has run out.
    for (int frame = 1; frame <= 16; ++frame) {
        pump.step();
        for (FlyingObjMotion* obj : objects) {
            EXPECT_EQ(obj->getNode()->isVisible(), obj->getDelay() <= 0.f) << frame;
        }
    }

    // A duration of 0 only places the objects, which stay hidden.
    FlyingNode* still = FlyingNode::create(info(0, 3));
    scene->addChild(still);
    still->setMoveAction(Point(0, 0), Point(50, 60), FLYING_ORBIT_CURVE, 0.f);
    pump.step(5);
    for (FlyingObjMotion* obj : still->getObjects()) {
        EXPECT_EQ(obj->getNode()->getPosition(), Point(50, 60));
        EXPECT_FALSE(obj->getNode()->isVisible());
        EXPECT_FALSE(obj->isMoving());
    }
    EXPECT_EQ(FlyingNode::create(info(0, 0)), nullptr);
    FlyingObjInfo missing = info(1, 2);
    missing.modelOrEffectName = "NO_SUCH_MODEL";
    EXPECT_EQ(FlyingNode::create(missing), nullptr);
}

TEST_F(FlightsTest, AParticleFliesInTheInterfaceLayerFadesAndTakesItsNodeAlong) {
    engine::Node* layer = startTown();
    FlyingNode* node = FlyingNode::create(info(2, 1, 1.f, FLYING_SCALE_POP));
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    node->retain();
    auto* particle = static_cast<FlyingObjParticle*>(node->getObjects().at(0));
    EffectWithParticle* effect = particle->getEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getParent(), layer);
    node->setZOrder(4);
    EXPECT_EQ(effect->getLocalZOrder(), 4);
    EXPECT_EQ(node->getLocalZOrder(), 0);

    node->setMoveAction(Point(10, 20), Point(500, 300), FLYING_ORBIT_CURVE, 2.f);
    // Pop at full scale: it stays until t = 0.8, then shrinks by 0.1 a frame down to 0.
    float expected = 1.f;
    for (int frame = 1; frame < 60; ++frame) {
        pump.step();
        const float t = particle->getElapsed() / 2.f;
        const Point at = FlyingObjMotion::pathPoint(2, Point(10, 20), Point(500, 300), t);
        ASSERT_NEAR(effect->getPositionX(), at.x, 1e-3) << frame;
        ASSERT_NEAR(effect->getPositionY(), at.y, 1e-3) << frame;
        if (t >= 0.8f) expected = std::max(0.f, expected - 0.1f);
        ASSERT_NEAR(effect->getScaleX(), expected, 1e-4) << frame;
    }
    EXPECT_FLOAT_EQ(effect->getScaleX(), 0.f);
    // Arrival after the duration: the 60th frame or, as float steps fall, the 61st.
    pump.step();
    if (!particle->isEnding()) pump.step();
    EXPECT_TRUE(particle->isEnding());
    EXPECT_EQ(effect->getPosition(), Point(500, 300));
    pump.step(29);
    EXPECT_EQ(node->getParent(), scene);
    pump.step(2);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_TRUE(node->getObjects().empty());
    // The particle that removed itself is never touched again.
    node->setZOrder(3);
    node->setMoveAction(Point(0, 0), Point(1, 1), FLYING_ORBIT_LINE, 1.f);
    node->release();
    pump.step(90);  // the effect finishes fading on its own
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(FlightsTest, ParticlesOutliveAMissingOrVanishingInterfaceLayer) {
    // No town: the effect belongs to nobody but the particle.
    FlyingNode* lonely = FlyingNode::create(info(2, 2));
    ASSERT_NE(lonely, nullptr);
    scene->addChild(lonely);
    lonely->setMoveAction(Point(0, 0), Point(100, 0), FLYING_ORBIT_LINE, 0.5f);
    lonely->retain();
    pump.step(60);
    EXPECT_EQ(lonely->getParent(), nullptr);
    lonely->release();

    // The layer goes away mid-flight.
    engine::Node* layer = startTown();
    FlyingNode* node = FlyingNode::create(info(2, 1));
    scene->addChild(node);
    node->retain();
    node->setMoveAction(Point(0, 0), Point(100, 0), FLYING_ORBIT_LINE, 1.f);
    pump.step(10);
    town_->setGUILayer(nullptr);
    layer->removeFromParent();
    pump.step(70);
    EXPECT_EQ(node->getParent(), nullptr);
    node->release();

    // The flying node leaves early: its looping effect goes with it.
    engine::Node* second = startTown();
    FlyingNode* early = FlyingNode::create(info(2, 1));
    scene->addChild(early);
    early->setMoveAction(Point(0, 0), Point(100, 0), FLYING_ORBIT_LINE, 5.f);
    pump.step(5);
    EXPECT_EQ(second->getChildrenCount(), 1u);
    early->removeFromParent();
    pump.step();
    EXPECT_EQ(second->getChildrenCount(), 0u);
}

TEST_F(FlightsTest, TownFieldPointsMapToTheScreenOnlyInTheTown) {
    EXPECT_EQ(FlyingNode::convertToScreenPosition(Point(12, 34)), Point(12, 34));
    CslTown::MainController* controller = CslTown::MainController::create();
    ASSERT_NE(controller, nullptr);
    engine::Node* plain = engine::Node::create();
    controller->addNodeToGUILayer(plain);  // no layer: nothing
    EXPECT_EQ(plain->getParent(), nullptr);
}

}  // namespace
