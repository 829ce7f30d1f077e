// Bullets in flight over the shown field: made through the registry from a
// shooter, the arc and the time scale of their flight, landing with and
// without a hit effect, numbered hit effects and the bomb's second bullet.
// Sample bullets 1, 2 and 43, and test bullets made from bullet 2.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/DrawNodeBullet.h"
#include "ExecutorFixture.h"

namespace executortest {
namespace {

using BtlClient::DrawBulletNodeCreateInfo;
using BtlClient::DrawNodeBuilding;
using BtlClient::DrawNodeBullet;

constexpr uint32_t kShooter = 900;
constexpr uint32_t kTarget = 901;
// Test bullets: an arc of two cells, a hit effect kept half a second
// (numbered), and the bomb pair.
constexpr int kArcBullet = 60;
constexpr int kLingeringBullet = 17;
constexpr int kBomb = 37;
constexpr int kSecondBomb = 38;

// A building that shoots from where it stands and is hit where it stands.
class PlainBuilding : public DrawNodeBuilding {
public:
    static PlainBuilding* create(BtlClient::Facilitator* facilitator, uint32_t id) {
        auto* node = new PlainBuilding(facilitator, id);
        node->init();
        node->autorelease();
        return node;
    }
    bool getBulletShotPos(FXYH& out) const override { return BtlClient::DrawNodeBase::getBulletShotPos(out); }
    bool getBulletHitOffset(FXYH& out, const FXYH& from) const override {
        return BtlClient::DrawNodeBase::getBulletHitOffset(out, from);
    }

protected:
    PlainBuilding(BtlClient::Facilitator* facilitator, uint32_t id) : DrawNodeBuilding(facilitator, id) {}
};

class DrawNodeBulletTest : public ExecutorFixture {
protected:
    void SetUp() override {
        ExecutorFixture::SetUp();
        setUpDrawField();
        joinUsers();
        addTestBullets({{kArcBullet, 200, 0, 0, nullptr},
                        {kLingeringBullet, 0, 500, 2, nullptr},
                        {kBomb, 0, 0, 2, nullptr},
                        {kSecondBomb, 0, 0, 2, nullptr}});
        shooter = PlainBuilding::create(executor.get(), kShooter);
        target = PlainBuilding::create(executor.get(), kTarget);
        ASSERT_NE(shooter, nullptr);
        ASSERT_NE(target, nullptr);
        shooter->setBattleFieldPos(FXYH(2.f, 5.f, 1.f));
        target->setBattleFieldPos(FXYH(12.f, 5.f, 1.f));
        field->addChild(shooter);
        field->addChild(target);
    }
    DrawNodeBullet* shoot(uint32_t id, int type, float seconds, uint32_t targetID = 0) {
        DrawBulletNodeCreateInfo info;
        info.shooterID = kShooter;
        info.targetID = targetID;
        info.teamIndex = 1;
        info.bulletType = type;
        info.flightSec = seconds;
        info.targetPos = FXYH(12.f, 5.f, 0.f);
        return registry()->appendBullet(executor.get(), id, info, FXYH());
    }

    DrawNodeBuilding* shooter = nullptr;
    DrawNodeBuilding* target = nullptr;
};

TEST_F(DrawNodeBulletTest, TheRegistryStartsABulletAtItsShooterAndAimsAtTheCellOrTheObject) {
    DrawNodeBullet* bullet = shoot(100, 2, 1.f);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->getParent(), field);
    EXPECT_EQ(registry()->getBullet(100), bullet);
    EXPECT_EQ(bullet->getBattleFieldPos(), FXYH(2.f, 5.f, 1.f));
    EXPECT_EQ(bullet->getTargetPosNow(), FXYH(12.f, 5.f, 0.f));
    EXPECT_GT(bullet->getLocalZOrder(), shooter->calcZOrder());  // over the units of its row
    ASSERT_NE(bullet->getEffectNode(), nullptr);                 // "eff_fireball" of the sample catalogue
    // No shooter, no bullet; a bullet the table does not know, none either.
    DrawBulletNodeCreateInfo info;
    info.shooterID = 77;
    info.bulletType = 2;
    EXPECT_EQ(registry()->appendBullet(executor.get(), 101, info, FXYH()), nullptr);
    EXPECT_EQ(shoot(102, 999, 1.f), nullptr);
}

TEST_F(DrawNodeBulletTest, TheFlightRisesByTheWholeArcAtItsMiddleAndFollowsItsTarget) {
    DrawNodeBullet* bullet = shoot(100, kArcBullet, 1.f);
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->getArcHeight(), 2.f);
    bullet->update(0.5f);
    EXPECT_FLOAT_EQ(bullet->getElapsedSec(), 0.5f);
    const FXYH mid = bullet->getBattleFieldPos();
    EXPECT_FLOAT_EQ(mid.x, 7.f);
    EXPECT_FLOAT_EQ(mid.h, 0.5f + 2.f);
    struct Case {
        float t, raise;
    };
    for (const Case& c : {Case{0.f, 0.f}, Case{0.5f, 2.f}, Case{1.f, 0.f}, Case{0.25f, 1.5f}})
        EXPECT_FLOAT_EQ(DrawNodeBullet::arcRaise(c.t, 2.f), c.raise) << c.t;

    // A flight time of 0 keeps the bullet still; a negative one has no inverse.
    DrawNodeBullet* still = shoot(101, 2, 0.f);
    ASSERT_NE(still, nullptr);
    still->update(0.5f);
    EXPECT_EQ(still->getBattleFieldPos(), FXYH(2.f, 5.f, 1.f));
    still->setTarget(0, FXYH(), -1.f, false);
    EXPECT_EQ(still->getInvFlightSec(), 0.f);

    // At an object, the aim follows it.
    DrawNodeBullet* homing = shoot(102, 2, 1.f, kTarget);
    ASSERT_NE(homing, nullptr);
    target->setBattleFieldPos(FXYH(14.f, 5.f, 1.f));
    homing->update(0.25f);
    EXPECT_EQ(homing->getTargetPosNow(), FXYH(14.f, 5.f, 1.f));
}

TEST_F(DrawNodeBulletTest, InAFasterReplayAFrameCarriesTheFlightLess) {
    gBattleClientInfo.setMode(Battle::BattleMode::Replay, Battle::SubMode::OneVsOne);
    host->setReplaySpeed(2);  // a move time scale of 0.5: dt / (1 + (0.5 - 1) * 0.5)
    DrawNodeBullet* bullet = shoot(100, 2, 1.f);
    ASSERT_NE(bullet, nullptr);
    bullet->update(0.3f);
    EXPECT_FLOAT_EQ(bullet->getElapsedSec(), 0.3f / 0.75f);
}

TEST_F(DrawNodeBulletTest, LandingWithoutAnEraseDelayRemovesAtOnceAndWithOneKeepsTheHitEffect) {
    DrawNodeBullet* quick = shoot(100, 2, 0.1f);
    ASSERT_NE(quick, nullptr);
    quick->retain();
    quick->update(0.2f);
    EXPECT_TRUE(quick->isLanded());
    EXPECT_EQ(quick->getParent(), nullptr);
    quick->release();

    const size_t before = field->getChildren().size();
    DrawNodeBullet* slow = shoot(101, kLingeringBullet, 0.1f);
    ASSERT_NE(slow, nullptr);
    EXPECT_TRUE(slow->isNumberedHitEff());
    slow->update(0.2f);
    EXPECT_TRUE(slow->isLanded());
    EXPECT_EQ(slow->getParent(), field);  // half a second more
    EXPECT_EQ(slow->getEffectNode(), nullptr);
    pump.step(20);
    EXPECT_EQ(registry()->getBullet(101), nullptr);
    EXPECT_LE(field->getChildren().size(), before + 1);  // at most the hit effect stays a moment
}

TEST_F(DrawNodeBulletTest, NumberedHitEffectsTakeTwoDigitsAndTheirFixedReplacements) {
    struct Case {
        const char* name;
        int index;
        const char* expected;
    };
    for (const Case& c : {Case{"hit_ball", 0, "hit_ball01"}, Case{"hit_ball", -4, "hit_ball01"},
                          Case{"hit_ball", 7, "hit_ball07"}, Case{"hit_ball", 123, "hit_ball123"},
                          Case{"", 3, ""}, Case{"hit_ball", 60104, "foreTRE_explos01"},
                          Case{"hit_ball", 60103, "hit_fDGRfire"}}) {
        EXPECT_EQ(DrawNodeBullet::numberedHitEffectName(c.name, c.index), c.expected) << c.name << c.index;
    }
}

TEST_F(DrawNodeBulletTest, ABombLaunchesExactlyOneSecondBombATenthLaterHalfACellFurther) {
    DrawNodeBullet* first = shoot(100, kBomb, 1.f, kTarget);
    ASSERT_NE(first, nullptr);
    first->update(1.f / 30.f);
    const FXYH offset = first->getTargetOffset();
    pump.step(2);  // 0.067 s: not yet
    EXPECT_EQ(registry()->getBullet(100), first);
    pump.step(2);
    DrawNodeBullet* second = registry()->getBullet(100);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(second->getBulletType(), kSecondBomb);
    second->update(1.f / 30.f);
    EXPECT_EQ(second->getTargetOffset(), offset + FXYH(0.f, 0.5f, 0.5f));
    pump.step(10);
    // The second launches nothing more: one bomb of each type in flight or landed.
    int bombs = 0;
    for (engine::Node* child : field->getChildren()) bombs += dynamic_cast<DrawNodeBullet*>(child) != nullptr;
    EXPECT_LE(bombs, 2);
}

}  // namespace
}  // namespace executortest
