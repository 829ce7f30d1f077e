// Field-placed nodes: depth order, registration, the HP gauge's showing,
// coins and money labels, effect holders, field-coordinate moves and the
// gauge's bar; the castle model's tint.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Battle/Client/CastleModel.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Client/HpGauge.h"
#include "ExecutorFixture.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "Util/LabelASFont.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteFrameCache.h"

namespace executortest {
namespace {

using BtlClient::ActParabola;
using BtlClient::BattleDelayEffectNode;
using BtlClient::BattleEffectNode;
using BtlClient::BattleFieldPosNode;
using BtlClient::DrawNodeBase;
using BtlClient::HpGauge;

// The least object picture: a draw node of its own class only.
class PlainDrawNode : public DrawNodeBase {
public:
    static PlainDrawNode* create(Facilitator* owner, uint32_t id) {
        auto* node = new PlainDrawNode(owner, id);
        node->init();
        node->autorelease();
        return node;
    }
    bool isSwitchSide() const override { return switched; }
    bool switched = false;

protected:
    PlainDrawNode(Facilitator* owner, uint32_t id) : DrawNodeBase(owner, id) {}
};

class DrawNodeBaseTest : public ExecutorFixture {
protected:
    void SetUp() override {
        ExecutorFixture::SetUp();
        setUpDrawField();
    }
    PlainDrawNode* placed(uint32_t id, const FXYH& pos) {
        PlainDrawNode* node = PlainDrawNode::create(executor.get(), id);
        node->setBattleFieldPos(pos);
        field->addChild(node);
        return node;
    }
    static bool near(const FXYH& a, const FXYH& b) {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.h - b.h) < 1e-4f;
    }
};

TEST_F(DrawNodeBaseTest, DepthOrderFollowsTheRowAndIsSetOnlyOnChange) {
    struct Case {
        float y;
        int order;
    } cases[] = {{0.f, 4000}, {0.25f, 3992}, {10.f, 3600}, {999.f, 10}};
    for (const Case& c : cases) {
        PlainDrawNode* node = placed(100, FXYH(3.f, c.y, 1.f));
        node->updateZOrder();
        EXPECT_EQ(c.order, node->getLocalZOrder()) << c.y;
        node->removeFromParent();
    }
    EXPECT_EQ(9, BattleFieldPosNode::GetZOrderOnFloor());

    // An unchanged order leaves the children where they are.
    PlainDrawNode* a = placed(1, FXYH(3.f, 2.f, 0.f));
    PlainDrawNode* b = placed(2, FXYH(4.f, 2.f, 0.f));
    a->updateZOrder();
    b->updateZOrder();
    const std::vector<engine::Node*> before = field->getChildren();
    a->updateZOrder();
    EXPECT_EQ(before, field->getChildren());

    // The node's point is the cell centre of its position.
    engine::Point point;
    registry()->getFieldCoordInfo().getLayerPos(point, FXYH(3.f, 2.f, 0.f), true);
    EXPECT_EQ(point, a->getPosition());
}

TEST_F(DrawNodeBaseTest, ANodeIsRegisteredWhileItLivesAndNeverUnregistersANewerOne) {
    PlainDrawNode* first = placed(7, FXYH());
    EXPECT_EQ(first, registry()->get(7));
    EXPECT_EQ(nullptr, registry()->getChr(7));
    EXPECT_EQ(nullptr, registry()->get(0));
    // A newer node under the same ID replaces the entry ...
    PlainDrawNode* second = placed(7, FXYH());
    EXPECT_EQ(second, registry()->get(7));
    // ... and the older one going away leaves it in place.
    first->removeFromParent();
    pump.step();
    EXPECT_EQ(second, registry()->get(7));
    EXPECT_EQ(1, registry()->getDrawNodeCount());
    second->removeFromParent();
    pump.step();
    EXPECT_EQ(nullptr, registry()->get(7));
    EXPECT_EQ(0, registry()->getDrawNodeCount());
    registry()->remove(99);  // unknown: nothing
}

TEST_F(DrawNodeBaseTest, GaugeShowsForItsTimeAndEachHitRestartsIt) {
    PlainDrawNode* node = placed(5, FXYH(5.f, 5.f, 0.f));
    node->cancelHpGauge();  // without a gauge: nothing
    node->setHpGauge(10, 20, 1);
    node->initHpGauge(engine::Point(0.f, 110.f), 50);
    HpGauge* gauge = node->getHpGauge();
    ASSERT_NE(nullptr, gauge);
    EXPECT_FALSE(gauge->isVisible());

    node->setHpGauge(50000, 100000, 1);
    pump.step();
    EXPECT_TRUE(gauge->isVisible());
    pump.step(59);  // 2 s
    node->setHpGauge(40000, 100000, 1);
    pump.step(60);  // 4 s: 2 s after the second hit
    EXPECT_TRUE(gauge->isVisible());
    pump.step(35);  // 5.17 s
    EXPECT_FALSE(gauge->isVisible());

    // Red for the viewer's team; a switched side colours team 1 as team 2.
    node->setHpGauge(50000, 100000, 1);
    pump.step();
    ASSERT_EQ(3u, piecesOf(gauge).size());
    EXPECT_EQ(engine::Color4B(255, 0, 0, 255), colourOf(&piecesOf(gauge)[2]));
    node->switched = true;
    node->setHpGauge(50000, 100000, 1);
    pump.step();
    ASSERT_EQ(3u, piecesOf(gauge).size());
    EXPECT_EQ(engine::Color4B(0, 128, 255, 255), colourOf(&piecesOf(gauge)[2]));
    node->cancelHpGauge();
    pump.step();
    EXPECT_FALSE(gauge->isVisible());
}

TEST_F(DrawNodeBaseTest, CoinsArcAndTheMoneyLabelFeedsTheTeamKeenButNotInAReplay) {
    PlainDrawNode* node = placed(5, FXYH(5.f, 5.f, 0.f));
    Util::InitRand(77);
    const int before = executor->dispTeamKeen;
    node->createCoinEffect(engine::Point(0.f, 40.f), 30, 12);
    // The coin's arc draws nothing from the simulation's source.
    std::vector<int> drawn;
    for (int i = 0; i < 4; ++i) drawn.push_back(Util::Rand(1000));
    Util::InitRand(77);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(drawn[static_cast<size_t>(i)], Util::Rand(1000));

    EXPECT_EQ(before + 12, executor->dispTeamKeen);
    ASSERT_EQ(2u, node->getChildren().size());
    engine::Node* coin = node->getChildren()[0];
    auto* label = dynamic_cast<Util::LabelASFont*>(node->getChildren()[1]);
    ASSERT_NE(nullptr, label);
    coin->retain();
    label->retain();
    EXPECT_EQ(30, coin->getLocalZOrder());
    // A sine arc of 1 s, 120 + 0..69 high: at 1/6 s it has risen half its height.
    pump.step(6);
    const float arc = 2.f * (coin->getPositionY() - 40.f);
    EXPECT_GE(arc, 119.9f);
    EXPECT_LT(arc, 190.f);
    pump.step(10);
    // The label rises 80 and leaves after 1 s.
    EXPECT_NEAR(40.f + 80.f, label->getPositionY(), 0.5f);
    pump.step(20);
    EXPECT_EQ(nullptr, label->getParent());
    coin->release();
    label->release();

    gBattleClientInfo.setMode(Battle::BattleMode::Replay, Battle::SubMode::OneVsOne);
    PlainDrawNode* other = placed(6, FXYH(6.f, 5.f, 0.f));
    other->createCoinEffect(engine::Point(), 30, 12);
    other->createLabelKeen(engine::Point(), 30, 12);
    EXPECT_TRUE(other->getChildren().empty());
    EXPECT_EQ(before + 12, executor->dispTeamKeen);
}

TEST_F(DrawNodeBaseTest, HoldersLeaveOnceEmptyAndADelayHolderShowsOnItsThirtiethUpdate) {
    BattleEffectNode* empty = BattleEffectNode::create();
    empty->retain();
    field->addChild(empty);
    pump.step();
    EXPECT_EQ(nullptr, empty->getParent());
    empty->release();

    BattleDelayEffectNode* delayed =
        registry()->createDelayEffect("EFF_spark_hit", FXYH(4.f, 4.f, 0.f), engine::Point(), 3, 30);
    ASSERT_NE(nullptr, delayed);
    delayed->retain();
    pump.step(29);
    EXPECT_TRUE(delayed->getChildren().empty());
    EXPECT_EQ(field, delayed->getParent());
    pump.step();
    EXPECT_EQ(1u, delayed->getChildren().size());
    delayed->release();

    // A missing effect: the holder waits out its delay, then leaves.
    BattleDelayEffectNode* missing =
        registry()->createDelayEffect("no_such_effect", FXYH(4.f, 4.f, 0.f), engine::Point(), 3, 3);
    ASSERT_NE(nullptr, missing);
    missing->retain();
    pump.step(3);
    EXPECT_EQ(field, missing->getParent());
    pump.step();
    EXPECT_EQ(nullptr, missing->getParent());
    missing->release();

    EXPECT_EQ(nullptr, registry()->createEffect("no_such_effect", FXYH(), engine::Point(), 1));
    EXPECT_FALSE(registry()->createEffectOnField("no_such_effect", FXYH()));
    EXPECT_FALSE(registry()->createEffectOnUnit("EFF_spark_hit", FXYH(), 12345));
    EXPECT_TRUE(registry()->createEffectOnField("EFF_spark_floor", FXYH(2.f, 2.f, 0.f)));
    EXPECT_EQ(9, field->getChildren().front()->getLocalZOrder());
}

TEST_F(DrawNodeBaseTest, DepthOffsetGlidesOverItsFrames) {
    BattleEffectNode* holder =
        registry()->createEffect("EFF_spark_hit", FXYH(4.f, 5.f, 0.f), engine::Point(), 1, 1.f, 1.f, -2.5f, 5);
    ASSERT_NE(nullptr, holder);
    holder->retain();
    pump.step(5);
    EXPECT_FLOAT_EQ(-2.5f, holder->getZOrderOffsetY());
    pump.step();
    EXPECT_EQ(BattleFieldPosNode::GetZOrder(FXYH(4.f, 2.5f, 0.f)), holder->getLocalZOrder());
    holder->release();
}

// --- field-coordinate moves

TEST_F(DrawNodeBaseTest, FieldMovesStackAndLeaveOtherNodesAlone) {
    PlainDrawNode* node = placed(5, FXYH(1.f, 1.f, 0.f));
    node->runAction(BtlClient::MoveBy::create(1.f, FXYH(2.f, 0.f, 0.f)));
    node->runAction(BtlClient::MoveBy::create(1.f, FXYH(0.f, 1.f, 0.f)));
    pump.step(31);
    EXPECT_TRUE(near(FXYH(3.f, 2.f, 0.f), node->getBattleFieldPos()));

    // A MoveTo lands exactly although another move pushed the node meanwhile.
    node->runAction(BtlClient::MoveTo::create(1.f, FXYH(10.f, 4.f, 0.f)));
    node->runAction(BtlClient::MoveBy::create(0.5f, FXYH(0.f, 3.f, 0.f)));
    pump.step(31);
    EXPECT_EQ(FXYH(10.f, 4.f, 0.f), node->getBattleFieldPos());

    // A plain node is not moved.
    engine::Node* plain = engine::Node::create();
    plain->setPosition(5.f, 6.f);
    field->addChild(plain);
    plain->runAction(BtlClient::MoveBy::create(0.2f, FXYH(2.f, 2.f, 2.f)));
    plain->runAction(BtlClient::JumpBy::create(0.2f, FXYH(2.f, 2.f, 2.f), 1.f, 1));
    pump.step(8);
    EXPECT_EQ(engine::Point(5.f, 6.f), plain->getPosition());
}

TEST_F(DrawNodeBaseTest, AFieldMoveRunAgainMovesOnlyItsNewTarget) {
    struct Case {
        const char* name;
        engine::ActionInterval* (*make)();
        // Where a node starting at (1, 1, 0) ends.
        FXYH end;
    } cases[] = {
        {"MoveBy", []() -> engine::ActionInterval* { return BtlClient::MoveBy::create(0.2f, FXYH(2.f, 1.f, 0.f)); },
         FXYH(3.f, 2.f, 0.f)},
        {"MoveTo", []() -> engine::ActionInterval* { return BtlClient::MoveTo::create(0.2f, FXYH(6.f, 3.f, 0.f)); },
         FXYH(6.f, 3.f, 0.f)},
        {"JumpBy",
         []() -> engine::ActionInterval* { return BtlClient::JumpBy::create(0.2f, FXYH(2.f, 1.f, 0.f), 1.f, 1); },
         FXYH(3.f, 2.f, 0.f)},
    };
    uint32_t id = 20;
    for (const Case& c : cases) {
        engine::ActionInterval* action = c.make();
        action->retain();
        engine::Node* plain = engine::Node::create();
        plain->setPosition(5.f, 6.f);
        field->addChild(plain);
        PlainDrawNode* first = placed(id++, FXYH(1.f, 1.f, 0.f));
        PlainDrawNode* second = placed(id++, FXYH(1.f, 1.f, 0.f));
        // The same action on a plain node, then on each field node in turn.
        plain->runAction(action);
        pump.step(8);
        EXPECT_EQ(engine::Point(5.f, 6.f), plain->getPosition()) << c.name;
        second->runAction(action);
        pump.step(8);
        EXPECT_TRUE(near(c.end, second->getBattleFieldPos())) << c.name;
        EXPECT_EQ(FXYH(1.f, 1.f, 0.f), first->getBattleFieldPos()) << c.name;
        second->setBattleFieldPos(FXYH(0.f, 0.f, 0.f));
        first->runAction(action);
        pump.step(8);
        EXPECT_TRUE(near(c.end, first->getBattleFieldPos())) << c.name;
        EXPECT_EQ(FXYH(0.f, 0.f, 0.f), second->getBattleFieldPos()) << c.name;
        action->release();
    }
}

TEST_F(DrawNodeBaseTest, MoveUpRisesFirstAndJumpsPeakAtTheirHeight) {
    PlainDrawNode* node = placed(5, FXYH(1.f, 1.f, 0.f));
    auto* up = BtlClient::MoveUp::create(1.f, FXYH(5.f, 3.f, 2.f));
    up->retain();
    up->startWithTarget(node);
    up->update(0.5f);
    EXPECT_TRUE(near(FXYH(1.f, 1.f, 2.f * 0.9375f), node->getBattleFieldPos()));
    up->update(0.75f);
    EXPECT_TRUE(near(FXYH(3.f, 2.f, 2.f * (1.f - std::pow(0.25f, 4.f))), node->getBattleFieldPos()));
    up->release();

    auto* down = BtlClient::DownTo::create(1.f, FXYH(3.f, 1.f, 0.f));
    down->retain();
    node->setBattleFieldPos(FXYH(1.f, 1.f, 2.f));
    down->startWithTarget(node);
    down->update(0.5f);
    EXPECT_TRUE(near(FXYH(2.f, 1.f, 2.f - 2.f * 0.9375f), node->getBattleFieldPos()));
    down->release();

    struct Case {
        float t, h;
    } cases[] = {{0.f, 0.f}, {0.25f, 1.f}, {0.5f, 0.f}, {0.75f, 1.f}, {1.f, 0.f}};
    auto* jump = BtlClient::JumpBy::create(1.f, FXYH(4.f, 0.f, 0.f), 1.f, 2);
    jump->retain();
    node->setBattleFieldPos(FXYH(1.f, 1.f, 0.f));
    jump->startWithTarget(node);
    for (const Case& c : cases) {
        jump->update(c.t);
        EXPECT_TRUE(near(FXYH(1.f + 4.f * c.t, 1.f, c.h), node->getBattleFieldPos())) << c.t;
    }
    auto* back = dynamic_cast<BtlClient::JumpBy*>(jump->reverse());
    ASSERT_NE(nullptr, back);
    jump->release();

    // The arc peaks at half time, the x step taken each step.
    engine::Node* coin = engine::Node::create();
    field->addChild(coin);
    coin->runAction(ActParabola::create(1.f, engine::Point(10.f, 20.f), 100.f, 5.f, 1.f));
    pump.step(16);  // t = 0.5
    EXPECT_NEAR(125.f, coin->getPositionY(), 1e-3f);
    EXPECT_NEAR(26.f, coin->getPositionX(), 1e-3f);
}

// --- the gauge's bar

TEST_F(DrawNodeBaseTest, GaugeBarIsOnePixelPerTwoThousandFortyEightHp) {
    struct Case {
        int hp, maxHp;
        bool frame;
        int fillKind;  // 0 none, 1 line, 2 rectangle
        float fillWidth;
        float barWidth;  // frame B's width minus the border
    } cases[] = {
        {2047, 100000, true, 1, 0.f, 47.f + 1.f}, {4095, 100000, true, 2, 1.f, 48.f},
        {0, 100000, true, 0, 0.f, 48.f},          {900000, 100000, true, 2, 47.f, 48.f},
        {1000, 2000, true, 0, 0.f, 0.f},          {10, 0, false, 0, 0.f, 0.f},
    };
    HpGauge* gauge = HpGauge::create(0);
    field->addChild(gauge);
    for (const Case& c : cases) {
        gauge->setHp(c.hp, c.maxHp, 1);
        pump.step();
        const std::vector<engine::DrawCommand> drawn = piecesOf(gauge);
        const size_t pieces = (c.frame ? 2u : 0u) + (c.fillKind != 0 ? 1u : 0u);
        ASSERT_EQ(pieces, drawn.size()) << c.hp;
        if (!c.frame) continue;
        // The rectangles are one draw; a line fill follows as its own.
        EXPECT_EQ(c.fillKind == 1 ? 2u : 1u, drawnBy(gauge).size()) << c.hp;
        // Frames and fill take their colours as they are (one, one minus source alpha).
        for (const engine::DrawCommand& piece : drawn) {
            EXPECT_EQ(engine::BlendFunc::alphaPremultiplied(), piece.blend) << c.hp;
        }
        EXPECT_EQ(engine::Color4B(0, 0, 0, 255), colourOf(&drawn[0])) << c.hp;
        EXPECT_FLOAT_EQ(c.barWidth, spanX(&drawn[1]) - 1.f) << c.hp;
        if (c.fillKind == 0) continue;
        EXPECT_EQ(c.fillKind == 1 ? engine::Primitive::Lines : engine::Primitive::Triangles, drawn[2].primitive)
            << c.hp;
        EXPECT_FLOAT_EQ(c.fillWidth, spanX(&drawn[2])) << c.hp;
    }
    // Hidden: nothing drawn.
    gauge->visibleOff();
    pump.step();
    EXPECT_TRUE(drawnBy(gauge).empty());

    // Three segments of 16 with 20 filled: full, 4, nothing; the background first.
    auto* split = dynamic_cast<BtlClient::SplitHpGauge*>(HpGauge::create(1));
    ASSERT_NE(nullptr, split);
    field->addChild(split);
    split->setHp(20 * 2048, 48 * 2048, 2);
    pump.step();
    std::vector<engine::DrawCommand> drawn = piecesOf(split);
    ASSERT_EQ(1u + 3u + 3u + 2u, drawn.size());
    EXPECT_EQ(1u, drawnBy(split).size());
    EXPECT_FLOAT_EQ(48.f + 3.f * 2.f + 2.f, spanX(&drawn[0]));
    EXPECT_FLOAT_EQ(15.f, spanX(&drawn[3]));
    EXPECT_FLOAT_EQ(3.f, spanX(&drawn[6]));
    EXPECT_EQ(engine::Color4B(0, 128, 255, 255), colourOf(&drawn[6]));
    // A maximum below 1 empties the segments as well.
    split->setHp(10, 0, 2);
    pump.step();
    EXPECT_TRUE(drawnBy(split).empty());
}

// What the bars look like, pixel for pixel: each case's picture folds into a
// digest taken when the bar was drawn piece by piece, so any change to how the
// bar is recorded must leave every pixel as it was.
TEST_F(DrawNodeBaseTest, GaugePicturesKeepTheirPixels) {
    struct Case {
        int type;
        int hp, maxHp, colourType;
        float x, y;
        uint64_t digest;
    } cases[] = {
        {0, 2047, 100000, 1, 100.f, 100.f, 7656559453406249512ull},          // a one-pixel fill: a line
        {0, 4095, 100000, 2, 100.5f, 80.25f, 3738146605464073736ull},        // a two-pixel fill: a rectangle
        {0, 30 * 2048, 48 * 2048, 1, 160.f, 120.f, 16404845771702080792ull},  // part filled
        {0, 900000, 100000, 0, 40.75f, 60.f, 5928524876559744827ull},        // over the maximum: full
        {0, 0, 100000, 1, 120.f, 150.f, 8336956301606306691ull},             // empty: the frame alone
        {1, 20 * 2048, 48 * 2048, 2, 140.f, 90.f, 10838524751942747311ull},   // split: full, 4, nothing
        {1, 17 * 2048, 48 * 2048, 1, 90.25f, 130.5f, 9302284001288580975ull},  // split: a line in the second segment
        {1, 48 * 2048, 48 * 2048, 0, 60.f, 40.f, 1605674145692427083ull},    // split: all full
    };
    field->setScale(3.f);
    for (const Case& c : cases) {
        HpGauge* gauge = HpGauge::create(c.type);
        ASSERT_NE(nullptr, gauge);
        gauge->setPosition(engine::Point(c.x, c.y) / 3.f);
        field->addChild(gauge);
        gauge->setHp(c.hp, c.maxHp, c.colourType);
        pump.step();
        engine::Image* shot = engine::renderLastFrame();
        ASSERT_NE(nullptr, shot);
        uint64_t digest = 1469598103934665603ull;
        for (std::size_t i = 0; i < shot->getDataLen(); ++i) {
            digest = (digest ^ shot->getData()[i]) * 1099511628211ull;
        }
        EXPECT_EQ(c.digest, digest) << c.type << " " << c.hp;
        gauge->removeFromParent();
    }
}

// --- castle model

TEST_F(DrawNodeBaseTest, CastleModelTintsOnlyItsTintableChildren) {
    BtlClient::CastleModel* castle = BtlClient::CastleModel::create();
    ASSERT_NE(nullptr, castle);
    field->addChild(castle);
    const engine::Color4B tint(200, 40, 40, 128);
    castle->setMonoColor(tint);  // no children: stored only
    EXPECT_EQ(tint, castle->getMonoColor());

    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("mon_slime.plist");
    MonochromaticSprite* part = MonochromaticSprite::createWithSpriteFrameName("slm_body");
    ASSERT_NE(nullptr, part);
    engine::Node* plain = engine::Node::create();
    castle->addChild(part);
    castle->addChild(plain);
    const engine::Color4B before = part->getMonoColor();
    const engine::Color4B red(255, 0, 0, 200);
    castle->setMonoColor(red);
    EXPECT_EQ(red, part->getMonoColor());
    EXPECT_NE(before, part->getMonoColor());
    EXPECT_FALSE(castle->hasETC1Alpha());
}

}  // namespace
}  // namespace executortest
