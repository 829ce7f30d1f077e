// The unit kinds that fly, take riders, hang on a wire, swallow and stab:
// each kind's skill steps scripted as the simulation sends them, over spark
// models (every animation a 10-frame copy of the common spark) with named
// node points, frame by frame through the frame pump, with the sounds they
// start recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeChrKinds.h"
#include "Battle/Client/ObjectData.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "UnitKindFixture.h"
#include "Battle/Client/DrawBulletNodeCreateInfo.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "CastleTown/PlayerInfo.h"
#include "support/JsonText.h"
#include "audio/AtomKitStandIn.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Scene/BattleUnitSelectLayer.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Animation/PataAnm.h"
#include "Util/LabelASFont.h"
#include "Util/Rand.h"

namespace executortest {
namespace {

using BtlClient::DrawNodeChr;
using BtlClient::ObjectData;

// Plays the skill steps of several unit kinds against what is drawn: animation, place on the field
// layer, effects, labels, lamps and sounds. The helpers turn field cells and named model points
// into layer points, so a test can compare where a unit appears with where its cell lies. A test
// registers its models before making units, sends numbered steps and then advances frames at 30 to
// the second. Engine actions take one frame more than their length, because their first tick
// carries no time; the counters the units keep themselves do not. The derived fixtures run the
// base SetUp first and then add one kind's models and sounds.
class KindStepTest : public UnitKindFixture {
protected:
    static engine::Point layerPoint(const FXYH& pos) { return BtlClient::kindkit::layerPoint(pos); }
    // A victim model with its "debuff" and "move" points.
    void addVictimModel() {
        // The two points lie at different heights, 40 and 20, so a check can tell which of them
        // something follows.
        addSparkModel("VIC", {"std", "walk", "hold", "dead"}, {{"debuff", 0, 40}, {"move", 0, 20}});
    }
    // A node point of a unit's model on the field layer.
    static engine::Point pointOn(const DrawNodeChr* chr, const char* name) {
        // Node points are relative to the unit, hence the added position. The helper returns a
        // value, so it can use only the non-fatal EXPECT; a missing point is reported and the test
        // goes on.
        engine::Point point;
        EXPECT_TRUE(chr->getNodePoint(point, name, false)) << name;
        return point + chr->getPosition();
    }
    static void expectNear(const engine::Point& want, const engine::Point& got, float tolerance = 0.01f) {
        EXPECT_NEAR(want.x, got.x, tolerance);
        EXPECT_NEAR(want.y, got.y, tolerance);
    }
};

// --- the bat ------------------------------------------------------------------------------------

const std::initializer_list<const char*> kBatAnms = {
    "std", "walk", "dead", "hold", "sk_atk", "sk_std", "sk_end", "sk_atk_bullet_S", "sk_atk_bullet_M",
    "sk_atk_bullet_L", "sk_std_bullet_S", "sk_std_bullet_M", "sk_std_bullet_L", "sk_end_bullet_S",
    "sk_end_bullet_M", "sk_end_bullet_L"};

TEST_F(KindStepTest, TheBatsEffectsTakeTheVictimsSizeLetterAndEachNoticeTakesThePreviousOnesAway) {
    addSparkModel("BAT", kBatAnms);
    addVictimModel();
    struct Case {
        int size;
        const char* letter;
    };
    // Sizes 0 and 1 share the small effect, and 7, which has no letter of its own, falls back to
    // it too.
    const Case cases[] = {{0, "S"}, {1, "S"}, {2, "M"}, {3, "L"}, {7, "S"}};
    // The units of earlier rounds stay on the field, so each new one needs a fresh id.
    uint32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        auto* bat = unit<BtlClient::DrawNodeBat>(id++, "BAT", 68);
        DrawNodeChr* victim = unit(id++, "VIC", 0, 2, FXYH(14.f, 5.f, 0.f), 10000, c.size);
        ASSERT_NE(nullptr, bat);
        ASSERT_NE(nullptr, victim);
        step(bat, 1, static_cast<int>(victim->getObjectID()));
        EXPECT_EQ("sk_atk", current(bat));
        ASSERT_NE(nullptr, bat->getAttackEffect());
        EXPECT_EQ(std::string("sk_atk_bullet_") + c.letter, bat->getAttackEffect()->getCurrentAnmName());
        EXPECT_EQ(field, bat->getAttackEffect()->getParent());
        // Drawn ten above the victim, so the effect covers it wherever the victim's row puts it.
        EXPECT_EQ(victim->getLocalZOrder() + 10, bat->getAttackEffect()->getLocalZOrder());
        EXPECT_FALSE(bat->getAttackEffect()->isEnableAnmLoop());
        pump.step(15);
        step(bat, 2);
        EXPECT_EQ(nullptr, bat->getAttackEffect());
        // Clearing the bat's pointer is not enough. The effect must also have left the field, or
        // it would go on showing beside the next one.
        EXPECT_TRUE(modelsPlaying(field, std::string("sk_atk_bullet_") + c.letter).empty());
        ASSERT_NE(nullptr, bat->getClingEffect());
        EXPECT_EQ(std::string("sk_std_bullet_") + c.letter, bat->getClingEffect()->getCurrentAnmName());
        // The attack effect runs once, but clinging has no fixed length, so this effect loops
        // until the next notice takes it away.
        EXPECT_TRUE(bat->getClingEffect()->isEnableAnmLoop());
        step(bat, 3, 4, 3);
        EXPECT_EQ(nullptr, bat->getClingEffect());
        ASSERT_NE(nullptr, bat->getEndEffect());
        EXPECT_EQ(std::string("sk_end_bullet_") + c.letter, bat->getEndEffect()->getCurrentAnmName());
        // Step 4 puts the bat back to its resting state: no step, no victim and no effect, ready
        // for a new step 1.
        step(bat, 4);
        EXPECT_EQ(nullptr, bat->getEndEffect());
        EXPECT_EQ(0, bat->getStep());
        EXPECT_EQ(0u, bat->getVictimID());
    }
}

TEST_F(KindStepTest, FiveReAimsLandTheBatHalfASecondAfterItsStartWhereverTheVictimWent) {
    addSparkModel("BAT", kBatAnms);
    addVictimModel();
    auto* bat = unit<BtlClient::DrawNodeBat>(10, "BAT", 68);
    DrawNodeChr* victim = unit(11, "VIC", 0, 2, FXYH(14.f, 5.f, 0.f));
    ASSERT_NE(nullptr, bat);
    ASSERT_NE(nullptr, victim);
    // Kept before the step, because step 1 changes the stored cell at once while the picture must
    // still be at this point.
    const engine::Point start = bat->getPosition();
    step(bat, 1, 11);
    // Its stored cell is the victim's at once; its picture is where it was.
    EXPECT_EQ(FXYH(14.f, 5.f, 0.f), bat->getBattleFieldPos());
    EXPECT_EQ(FXYH(14.f, 5.f, 0.f), bat->getVictimStartPos());
    expectNear(start, bat->getPosition());
    // The first of five moves of 0.1 s has been started; each re-aim adds another until the time
    // stands at 0.5 s.
    EXPECT_FLOAT_EQ(0.1f, bat->getApproachTime());
    expectNear(pointOn(victim, "debuff"), bat->getTargetPoint());
    pump.step(4);
    // The victim walks on; the later re-aims follow it. The last move ends
    // with the engine's first-tick frame after the 0.5 s.
    victim->setBattleFieldPos(FXYH(13.f, 6.f, 0.f));
    // The count goes on from the four frames above, so 17 is the seventeenth frame after step 1.
    // Arrival is demanded on that frame and forbidden on the ones before it, which catches a bat
    // that is too early as well as one that is too late.
    for (int frame = 5; frame <= 17; ++frame) {
        pump.step();
        const bool arrived = std::fabs(bat->getPositionX() - bat->getTargetPoint().x) < 0.01f &&
                             std::fabs(bat->getPositionY() - bat->getTargetPoint().y) < 0.01f;
        EXPECT_EQ(frame == 17, arrived) << frame;
    }
    const engine::Point debuff = pointOn(victim, "debuff");
    expectNear(debuff, bat->getTargetPoint());
    expectNear(debuff, bat->getPosition());
    // The time is a sum of float steps and need not come to exactly 0.5.
    EXPECT_NEAR(0.5f, bat->getApproachTime(), 1e-5f);
    ASSERT_NE(nullptr, bat->getAttackEffect());
    // The bat flies to the "debuff" point, but its effect follows "move", 20 points lower.
    expectNear(pointOn(victim, "move"), bat->getAttackEffect()->getPosition());
}

TEST_F(KindStepTest, AClingingBatFollowsItsVictimAndItsLandingColumnIsMirroredBySideAndFacing) {
    addSparkModel("BAT", kBatAnms);
    addVictimModel();
    DrawNodeChr* victim = unit(11, "VIC", 0, 2, FXYH(14.f, 5.f, 0.f));
    ASSERT_NE(nullptr, victim);
    struct Case {
        int team;      // the bat's, so its facing: team 2 faces left
        unsigned user; // the notice's user: kViewer is on side 1
        int column;
        float landed;
    };
    // Two things can reverse the column: a notice sent for the other side and a bat facing left.
    // One of them gives 30 - 1 - 4 = 25; both together cancel out, so the last case lands on 4
    // again.
    const Case cases[] = {{1, kViewer, 4, 4.f}, {2, kViewer, 4, 25.f}, {1, kOther, 4, 25.f}, {2, kOther, 4, 4.f}};
    uint32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team * 10 + static_cast<int>(c.user));
        auto* bat = unit<BtlClient::DrawNodeBat>(id++, "BAT", 68, c.team);
        ASSERT_NE(nullptr, bat);
        // The round before moved the victim, so it is put back before the bat takes aim.
        victim->setBattleFieldPos(FXYH(14.f, 5.f, 0.f));
        step(bat, 1, 11, 0, c.user);
        pump.step(15);
        step(bat, 2, 0, 0, c.user);
        EXPECT_EQ("sk_std", current(bat));
        // Moving the victim while the bat clings shows that bat and effect are placed anew in the
        // next frame and not just once at step 2.
        victim->setBattleFieldPos(FXYH(12.f, 4.f, 0.f));
        pump.step();
        expectNear(pointOn(victim, "debuff"), bat->getPosition());
        expectNear(pointOn(victim, "move"), bat->getClingEffect()->getPosition());
        step(bat, 3, c.column, 3, c.user);
        EXPECT_EQ(FXYH(c.landed, 3.f, 0.f), bat->getLandingPos());
        EXPECT_EQ("sk_end", current(bat));
        // The way down takes 0.5 s, 15 frames and the first tick. The end effect must still be
        // there on the frame before landing and be gone on the frame after it.
        pump.step(15);
        ASSERT_NE(nullptr, bat->getEndEffect());
        pump.step();
        expectNear(layerPoint(bat->getLandingPos()), bat->getPosition());
        EXPECT_EQ(bat->getLandingPos(), bat->getBattleFieldPos());
        pump.step();
        EXPECT_EQ(nullptr, bat->getEndEffect());
        bat->removeFromParent();
    }
}

TEST_F(KindStepTest, ABatDyingWhileClingingFallsToItsVictimsCellAndShowsNoFurtherSteps) {
    addSparkModel("BAT", kBatAnms);
    addVictimModel();
    auto* bat = unit<BtlClient::DrawNodeBat>(10, "BAT", 68);
    DrawNodeChr* victim = unit(11, "VIC", 0, 2, FXYH(14.f, 5.f, 0.f));
    ASSERT_NE(nullptr, bat);
    ASSERT_NE(nullptr, victim);
    step(bat, 1, 11);
    pump.step(15);
    step(bat, 2);
    pump.step();
    const float ground = layerPoint(FXYH(14.f, 5.f, 0.f)).y;
    // A bat already on the ground would pass the checks of the fall without falling, so its height
    // is made certain first.
    ASSERT_GT(bat->getPositionY(), ground);
    const float x = bat->getPositionX();
    bat->OnRequestAnm_DEAD();
    EXPECT_TRUE(bat->isDead());
    EXPECT_EQ(nullptr, bat->getClingEffect());
    // The fall takes 0.5 s: after 15 frames it is still in the air and the sixteenth brings it
    // down. It drops straight, so the column on the screen may not change.
    pump.step(15);
    EXPECT_GT(bat->getPositionY(), ground + 0.01f);
    pump.step();
    EXPECT_NEAR(ground, bat->getPositionY(), 0.01f);
    EXPECT_NEAR(x, bat->getPositionX(), 0.01f);
    // The victim is still there and step 1 would be valid, so only the bat's death can be what
    // holds it back.
    step(bat, 1, 11);
    EXPECT_EQ(nullptr, bat->getAttackEffect());
    EXPECT_NE("sk_atk", current(bat));
}

TEST_F(KindStepTest, ABatWhoseVictimIsGoneOnlyStartsItsSkillAndHealingDuringAStepLeavesTheTintOff) {
    addSparkModel("BAT", kBatAnms);
    auto* bat = unit<BtlClient::DrawNodeBat>(10, "BAT", 68);
    ASSERT_NE(nullptr, bat);
    // No unit has id 99. The step itself is taken, which the healing below depends on, but there
    // is no victim to aim at and so neither effect nor attack animation.
    step(bat, 1, 99);
    EXPECT_EQ(0u, bat->getVictimID());
    EXPECT_EQ(nullptr, bat->getAttackEffect());
    EXPECT_EQ("std", current(bat));
    pump.step(20);
    // Healing while step 1 is on: the heal shows, the tint does not.
    const engine::Color4B before = bat->getChrNode()->getMonoColor();
    bat->runAction_Recover(1, 10, 50, 100, 1, true);
    pump.step();
    EXPECT_EQ(before, bat->getChrNode()->getMonoColor());
    // The counterpart to the check above: with the step over, the same healing must tint the bat.
    // Without this a tint that never worked would go unnoticed.
    step(bat, 4);
    bat->runAction_Recover(1, 10, 60, 100, 1, true);
    pump.step();
    EXPECT_NE(before, bat->getChrNode()->getMonoColor());
    // Held: "hold", else "std".
    bat->requestAnm_Hold();
    EXPECT_EQ("hold", current(bat));
}

// --- the korpokkur ------------------------------------------------------------------------------

const std::initializer_list<const char*> kKorAnms = {"std",         "walk",        "dead",        "sk01",    "sk_cannon01",
                                                     "sk_cannon02", "sk_cannon03", "sight01R", "sight01B"};

TEST_F(KindStepTest, AKorpokkurShotWithoutFramesOnlyMakesTheCannonSmokeAndStaysHidden) {
    addSparkModel("KOR", kKorAnms);
    addVictimModel();
    addSparkEffects({"KOR_cannon01"}, 1.f);
    auto* kor = unit<BtlClient::DrawNodeKorpokkur>(10, "KOR", 89);
    DrawNodeChr* cannon = unit(11, "VIC", 0, 1, FXYH(3.f, 5.f, 0.f));
    ASSERT_NE(nullptr, kor);
    step(kor, 4);
    EXPECT_FALSE(kor->isVisible());
    // A flight of 0 frames is no flight: the korpokkur remains hidden and keeps its own cell
    // instead of being put at the cannon.
    step(kor, 2, 11, 0);
    EXPECT_FALSE(kor->isVisible());
    EXPECT_FALSE(kor->getFlyEvent().isFlying());
    EXPECT_EQ(FXYH(10.f, 5.f, 0.f), kor->getBattleFieldPos());
    ASSERT_NE(nullptr, cannon);
    // 0.1 s later, after the engine's first tick.
    pump.step(3);
    // Three frames are 0.1 s, but the first tick carries no time, so the smoke appears only on the
    // fourth.
    EXPECT_EQ(nullptr, kor->getChildByTag(DrawNodeChr::kKorpokkurSmokeTag));
    pump.step();
    EXPECT_NE(nullptr, kor->getChildByTag(DrawNodeChr::kKorpokkurSmokeTag));
    // A cannonball without its draw node announces nothing; with one, its landing is marked
    // with the korpokkur's own model, for its team.
    const size_t fieldChildren = field->getChildrenCount();
    // No bullet has id 777, so the step may not add anything to the field.
    step(kor, 1, 777, 30);
    EXPECT_EQ(fieldChildren, field->getChildrenCount());
    BtlClient::DrawBulletNodeCreateInfo shot;
    shot.shooterID = kor->getObjectID();
    shot.teamIndex = 1;
    shot.bulletType = 2;
    shot.flightSec = 1.f;
    shot.targetPos = FXYH(16.f, 4.f, 0.f);
    // The draw node must be registered under 90 before step 1 names it, as the landing mark
    // belongs to this bullet.
    ASSERT_NE(nullptr, registry()->appendBullet(executor.get(), 90, shot, FXYH()));
    step(kor, 1, 90, 30);
    EXPECT_EQ(1u, modelsPlaying(field, "sight01R").size());
    pump.step();
}

TEST_F(KindStepTest, AKorpokkurFliesItsArcAtTheReplaysMoveTimeScaleAndSailsDownUnderItsParasol) {
    addSparkModel("KOR", kKorAnms);
    addVictimModel();
    addSparkEffects({"KOR_cannon01"}, 1.f);
    recordSounds({"SE_KOR_FALL"});
    struct Case {
        bool replay;
        int speed;
        int landingFrame;  // of a 30-frame flight
    };
    // dt / (1 + (s - 1) x 0.5): s 0.5 flies 1 s in 0.75 s, s 0.25 in 0.625 s.
    const Case cases[] = {{false, 1, 30}, {true, 1, 30}, {true, 2, 23}, {true, 3, 23}, {true, 4, 19}, {true, 6, 19}};
    uint32_t id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed + (c.replay ? 10 : 0));
        gBattleClientInfo.setMode(c.replay ? Battle::BattleMode::Replay : Battle::BattleMode::Versus,
                                  Battle::SubMode::OneVsOne);
        host->setReplaySpeed(c.speed);
        auto* kor = unit<BtlClient::DrawNodeKorpokkur>(id++, "KOR", 89, 1, FXYH(12.f, 5.f, 0.f));
        DrawNodeChr* cannon = unit(id++, "VIC", 0, 1, FXYH(3.f, 5.f, 0.f));
        ASSERT_NE(nullptr, kor);
        ASSERT_NE(nullptr, cannon);
        step(kor, 4);
        step(kor, 2, static_cast<int>(cannon->getObjectID()), 30);
        EXPECT_TRUE(kor->isVisible());
        EXPECT_EQ("sk_cannon02", current(kor));
        // The cannon's model has no shot point: its cell raised by one.
        const FXYH launch(3.f, 5.f, 1.f);
        EXPECT_EQ(launch, kor->getBattleFieldPos());
        // The flight lasts 1 s, so t is the share flown. The column runs evenly to 12 while the
        // launch height of 1 fades and an arc of height 6 is added. The arc is stretched by 1.3:
        // at t = 1, u is 0.77 and the arc is still about 4.26 high, which is where the parasol
        // opens. Time is read from the flight itself, so the formula holds at any replay speed.
        for (int frame = 1; frame < c.landingFrame; ++frame) {
            pump.step();
            const float t = kor->getFlyEvent().getElapsed() / 1.f;
            const float u = t / 1.3f;
            ASSERT_TRUE(kor->getFlyEvent().isFlying()) << frame;
            EXPECT_NEAR(launch.x + (12.f - launch.x) * t, kor->getBattleFieldPos().x, 1e-3f) << frame;
            EXPECT_NEAR(launch.h * (1.f - t) + u * 4.f * (1.f - u) * 6.f, kor->getBattleFieldPos().h, 1e-3f) << frame;
            // No shadow while it is shot through the air.
            EXPECT_FLOAT_EQ(99999.f, kor->getChrNode()->getMove1QuadPosOffset()[1]) << frame;
        }
        EXPECT_EQ(0, count(heard.started(), "SE_KOR_FALL"));
        // This is the landing frame: the flight ends in the air and the fall begins with its
        // sound, which the line before made sure had not come early.
        pump.step();
        EXPECT_FALSE(kor->getFlyEvent().isFlying());
        EXPECT_EQ("sk_cannon03", current(kor));
        EXPECT_EQ(1, count(heard.started(), "SE_KOR_FALL"));
        // Under the parasol the shadow stays on the ground below it.
        EXPECT_GT(kor->getBattleFieldPos().h, 1.f);
        // At 60 points to a unit of height, moving the shadow down by 60 times the height leaves
        // it on the ground however high the unit hangs.
        EXPECT_FLOAT_EQ(-60.f * kor->getBattleFieldPos().h, kor->getChrNode()->getMove1QuadPosOffset()[1]);
        // The smoke fades away and the parasol brings it down in 71 frames.
        EXPECT_EQ(nullptr, kor->getChildByTag(DrawNodeChr::kKorpokkurSmokeTag));
        pump.step(71);
        // One frame short of the end it may not be on its cell yet, so the length of the descent
        // is fixed from both sides.
        EXPECT_FALSE(FXYH(12.f, 5.f, 0.f) == kor->getBattleFieldPos());
        pump.step();
        EXPECT_EQ(FXYH(12.f, 5.f, 0.f), kor->getBattleFieldPos());
        kor->removeFromParent();
        cannon->removeFromParent();
    }
}

TEST_F(KindStepTest, ASummonedKorpokkurAppearsAtFullScaleWithoutTheSummonEffect) {
    addSparkModel("KOR", kKorAnms);
    DrawNodeChr* kor = DrawNodeChr::createAndAppear(executor.get(), 3, request("KOR", 1), FXYH(10.f, 5.f, 0.f), 1.2f,
                                                    "", static_cast<DataBase::NeoSkillAction>(89), kViewer, 10000, 1);
    ASSERT_NE(nullptr, kor);
    field->addChild(kor);
    // Checked before any frame has run: the unit has its full scale from the start and does not
    // grow into it.
    EXPECT_FLOAT_EQ(1.2f, kor->getScaleX());
    EXPECT_FLOAT_EQ(1.2f, kor->getScaleY());
    EXPECT_EQ(kor->getBaseMonoColor(), kor->getChrNode()->getMonoColor());
    // A summon effect would change scale or colour over time, so both are compared again after a
    // whole second.
    pump.runSeconds(1.f);
    EXPECT_FLOAT_EQ(1.2f, kor->getScaleX());
    EXPECT_EQ(kor->getBaseMonoColor(), kor->getChrNode()->getMonoColor());
}

// --- the giant robot ----------------------------------------------------------------------------

const std::initializer_list<const char*> kRobotAnms = {"std", "walk", "dead", "stdoff", "standby",
                                                       "sk01", "sk02", "sk03"};

class GiantRobotTest : public KindStepTest {
protected:
    void SetUp() override {
        KindStepTest::SetUp();
        // The seed makes the random choices the same in each run. The voice is one of four, and
        // the tests add up all four cues rather than rely on a certain one.
        Util::InitPresentationRand(7);
        addSparkModel("ROB", kRobotAnms,
                      {{"zahyou01", 0, 150}, {"zahyou02", 0, 300}, {"debuff", 0, 120}, {"bullet", 40, 60}});
        addVictimModel();
        addSparkEffects({"ROB_powerup01", "ROB_powerup02", "ROB_cursor1", "ROB_cursor2", "ROB_rocketP03"}, 1.f);
        recordSounds({"SE_ROB_START", "SE_ROB_SKILL1", "SE_ROB_SKILL2", "SE_ROB_LAMP1A", "SE_ROB_LAMP1B",
                      "SE_ROB_LAMP1C", "SE_ROB_LAMP2A", "SE_ROB_LAMP2B", "SE_ROB_LAMP2C", "SE_HUM1_VOICE1",
                      "SE_HUM1_VOICE2", "SE_HUM1_VOICE3", "SE_HUM1_VOICE4"});
    }
    static int lamp(const DrawNodeChr* robot, int condition) {
        const AEAnm::PataAnmController* pata = robot->getChrNode()->getPataAnmController();
        // A model without a controller gives -1, so it cannot pass for a lamp that is switched
        // off, which is 0.
        return pata ? pata->getConditions().getValue(condition) : -1;
    }
    template <class T>
    std::vector<T*> fieldEffects() const {
        return onField<T>();
    }
};

TEST_F(GiantRobotTest, AMixedCrewLightsOwnAndEnemyLampsAndAFourthRiderChangesNothing) {
    auto* robot = unit<BtlClient::DrawNodeGiantRobot>(10, "ROB", 65);
    ASSERT_NE(nullptr, robot);
    EXPECT_EQ("stdoff", current(robot));
    struct Case {
        int type;
        uint32_t id;
        int condition;
        int value;
        const char* lampSound;
        const char* powerUp;
    };
    // The slot decides lamp and letter: slots 0, 1 and 2 use conditions 2, 1 and 3 with the sounds
    // A, B and C. The rider's team decides value and number: 1 for an own rider, 4 and a sound
    // numbered 2 for an enemy.
    const Case cases[] = {{1, 21, 2, 1, "SE_ROB_LAMP1A", "ROB_powerup01"},
                          {2, 22, 1, 4, "SE_ROB_LAMP2B", "ROB_powerup02"},
                          {1, 23, 3, 1, "SE_ROB_LAMP1C", "ROB_powerup01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(nullptr, unit(c.id, "VIC", 0, c.type, FXYH(6.f, 7.f, 0.f)));
        step(robot, 4, c.type, static_cast<int>(c.id));
        std::vector<std::string> cues = heard.started();
        EXPECT_EQ(1, count(cues, "SE_HUM1_VOICE1") + count(cues, "SE_HUM1_VOICE2") + count(cues, "SE_HUM1_VOICE3") +
                         count(cues, "SE_HUM1_VOICE4"));
        // The rider is counted at once, but its lamp must stay dark until the robot has grown and
        // shrunk again.
        EXPECT_EQ(0, lamp(robot, c.condition));
        // Wait 0.4 s, grow for 0.1 s (power-up), shrink for 0.1 s (lamp), settle in 0.16 s.
        pump.step(16);
        // 0.5 s are 15 frames, and the first tick makes 16: the robot is at its largest. Three
        // more frames bring the lamp, so it must still be off after two. Settling takes 4.8
        // frames, rounded up to 5.
        EXPECT_FLOAT_EQ(1.2f, robot->getScaleX());
        // The slot is the position of the case in the table, since the riders board in that order.
        EXPECT_TRUE(robot->getRider(static_cast<int>(&c - cases)).powerUpShown);
        EXPECT_EQ(1u, onField<EffectWithParticle>().size());
        pump.step(2);
        EXPECT_EQ(0, lamp(robot, c.condition));
        pump.step();
        EXPECT_EQ(c.value, lamp(robot, c.condition));
        cues = heard.started();
        EXPECT_EQ(std::vector<std::string>{c.lampSound}, cues);
        pump.step(5);
        EXPECT_FLOAT_EQ(1.f, robot->getScaleX());
        // The power-up leaves after its second.
        pump.step(25);
        EXPECT_TRUE(onField<EffectWithParticle>().empty());
    }
    // Looked at again after the last boarding, because a later rider may not overwrite the lamps
    // of those before it.
    EXPECT_EQ(1, lamp(robot, 2));
    EXPECT_EQ(4, lamp(robot, 1));
    EXPECT_EQ(1, lamp(robot, 3));
    // A fourth rider: nothing changes, no voice, no jump.
    DrawNodeChr* fourth = unit(24, "VIC", 0, 1, FXYH(6.f, 7.f, 0.f));
    // Taken before the step: a rider who is turned away must not move, and this is what its place
    // is compared with.
    const engine::Point at = fourth->getPosition();
    step(robot, 4, 2, 24);
    pump.step(30);
    EXPECT_EQ(3, robot->getRiderCount());
    EXPECT_TRUE(heard.started().empty());
    expectNear(at, fourth->getPosition());
    EXPECT_EQ(1, lamp(robot, 3));
    // Death switches every lamp off.
    robot->OnRequestAnm_DEAD2();
    for (int condition : {1, 2, 3}) EXPECT_EQ(0, lamp(robot, condition));
}

TEST_F(GiantRobotTest, ARiderJumpsInFrontOfTheRobotToItsLandingPointAndShrinksAway) {
    auto* robot = unit<BtlClient::DrawNodeGiantRobot>(10, "ROB", 65);
    DrawNodeChr* rider = unit(21, "VIC", 0, 1, FXYH(6.f, 7.f, 0.f));
    ASSERT_NE(nullptr, robot);
    ASSERT_NE(nullptr, rider);
    // Both points are taken before the step, which changes the rider's cell at once.
    const engine::Point screen = rider->getPosition();
    const engine::Point landing = pointOn(robot, "zahyou01");
    step(robot, 4, 1, 21);
    // Drawn in front of the robot (one row nearer, at its height) but where it stood.
    EXPECT_EQ(FXYH(6.f, 4.f, 0.f), rider->getBattleFieldPos());
    // The new cell serves the drawing order only. The picture is shifted back by the difference,
    // so the player sees no leap when the jump begins.
    expectNear(screen, rider->getPosition());
    // Eleven frames in, the rider still has its full size; the shrinking takes place in the last
    // four and ends at the landing point.
    pump.step(11);
    EXPECT_FLOAT_EQ(1.f, rider->getScaleX());
    pump.step(4);
    EXPECT_FLOAT_EQ(0.f, rider->getScaleX());
    expectNear(landing, rider->getPosition());
    // The rider is erased by its slot.
    step(robot, 6, 0);
    pump.step();
    EXPECT_EQ(nullptr, registry()->getChr(21));
    // Only slots 0 to 2 exist. A number beyond them must be passed over without touching anything.
    step(robot, 6, 5);  // no such slot
}

TEST_F(GiantRobotTest, TheRidePointStaysInsideTheFieldAndTheCountDownTurnsRedAndShiftsAtTheEdges) {
    const int width = registry()->getFieldCoordInfo().getTotalWidth();
    struct RideCase {
        float column;
        int shift;
        float cursor;
    };
    // The cursor stands three columns ahead, so column 10 gives 7. That place is first held
    // between 2 and width - 2, and the shift is added afterwards: column 3 gives 0, held at 2, and
    // a shift of -1 makes it 1.
    const RideCase rides[] = {{10.f, 0, 7.f}, {10.f, 1, 8.f}, {3.f, 0, 2.f}, {3.f, -1, 1.f},
                              {static_cast<float>(width) + 4.f, 0, static_cast<float>(width) - 2.f}};
    uint32_t id = 30;
    for (const RideCase& c : rides) {
        SCOPED_TRACE(c.column * 10 + static_cast<float>(c.shift));
        auto* robot = unit<BtlClient::DrawNodeGiantRobot>(id++, "ROB", 65, 1, FXYH(c.column, 5.f, 0.f));
        ASSERT_NE(nullptr, robot);
        step(robot, 3, c.shift);
        for (int i = 0; i < 4; ++i) ASSERT_NE(nullptr, robot->getCursor(i)) << i;
        // Cursors 0 and 1 share the robot's row, while 2 and 3 mark the rows above and below it.
        expectNear(layerPoint(FXYH(c.cursor, 5.f, 0.f)), robot->getCursor(0)->getPosition());
        expectNear(layerPoint(FXYH(c.cursor, 5.f, 0.f)), robot->getCursor(1)->getPosition());
        expectNear(layerPoint(FXYH(c.cursor, 6.f, 0.f)), robot->getCursor(2)->getPosition());
        expectNear(layerPoint(FXYH(c.cursor, 4.f, 0.f)), robot->getCursor(3)->getPosition());
        // Boarding over: the cursors go.
        step(robot, 7);
        EXPECT_EQ("standby", current(robot));
        EXPECT_EQ(nullptr, robot->getCursor(0));
        robot->removeFromParent();
    }
    // Facing left there is no ride point.
    auto* other = unit<BtlClient::DrawNodeGiantRobot>(id++, "ROB", 65, 2, FXYH(20.f, 5.f, 0.f));
    step(other, 12, 0);
    EXPECT_EQ(nullptr, other->getCursor(0));

    struct CountCase {
        int seconds;
        float column;
        engine::Color3B colour;
        float shift;
    };
    // The count is red from 3 down, and 4 is still orange. Near the left edge the label moves 64
    // points to the right and near the right edge 64 to the left; column 2 and column width - 2
    // already count as near.
    const CountCase counts[] = {{5, 10.f, {255, 127, 0}, 0.f},
                                {4, 10.f, {255, 127, 0}, 0.f},
                                {3, 10.f, {255, 0, 0}, 0.f},
                                {1, 2.f, {255, 0, 0}, 64.f},
                                {6, static_cast<float>(width) - 2.f, {255, 127, 0}, -64.f},
                                {6, static_cast<float>(width) - 1.f, {255, 127, 0}, -64.f}};
    for (const CountCase& c : counts) {
        SCOPED_TRACE(c.seconds * 100 + static_cast<int>(c.column));
        auto* robot = unit<BtlClient::DrawNodeGiantRobot>(id++, "ROB", 65, 1, FXYH(c.column, 5.f, 0.f));
        ASSERT_NE(nullptr, robot);
        // Sent first so that a label made for 0 seconds would show up as a second one in the count
        // below.
        step(robot, 5, 0, 0);  // nothing left: no label
        step(robot, 5, c.seconds, 30);
        const auto labelsOf = [](const engine::Node* node) {
            std::vector<Util::LabelASFont*> found;
            for (engine::Node* child : node->getChildren()) {
                if (auto* label = dynamic_cast<Util::LabelASFont*>(child)) found.push_back(label);
            }
            return found;
        };
        const std::vector<Util::LabelASFont*> labels = labelsOf(robot);
        ASSERT_EQ(1u, labels.size());
        EXPECT_EQ(std::to_string(c.seconds), labels[0]->getString());
        EXPECT_EQ(c.colour, labels[0]->getColor());
        EXPECT_EQ(10, labels[0]->getLocalZOrder());
        // The label is a child of the robot, so the robot's own position is taken off again. It
        // sits 32 points above the "debuff" point.
        expectNear(pointOn(robot, "debuff") - robot->getPosition() + engine::Point(c.shift, 32.f),
                   labels[0]->getPosition());
        // Shrinks to half in 0.1 s, stays 0.4 s, then goes.
        pump.step(4);
        EXPECT_FLOAT_EQ(0.5f, labels[0]->getScaleX());
        pump.step(11);
        EXPECT_EQ(1u, labelsOf(robot).size());
        pump.step();
        EXPECT_TRUE(labelsOf(robot).empty());
        robot->removeFromParent();
    }
}

TEST_F(GiantRobotTest, TheRocketTakesTheTwoDigitEquipmentNumberAndARestoreLightsItsSlot) {
    struct Case {
        int equip;
        size_t rockets;
    };
    // The number is written with two digits, so 3 finds the effect ending in 03 that SetUp
    // registers. Nothing is registered for 12, and then no rocket may appear.
    const Case cases[] = {{3, 1}, {12, 0}};
    uint32_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equip);
        auto* robot = unit<BtlClient::DrawNodeGiantRobot>(id++, "ROB", 65);
        ASSERT_NE(nullptr, robot);
        robot->setMainEquipResIndex(c.equip);
        // Compared with the count before the step, so effects that were already on the field do
        // not disturb the result.
        const size_t before = onField<EffectWithParticle>().size();
        step(robot, 10);
        const std::vector<EffectWithParticle*> after = onField<EffectWithParticle>();
        ASSERT_EQ(before + c.rockets, after.size());
        if (c.rockets) {
            EffectWithParticle* rocket = after.back();
            expectNear(pointOn(robot, "bullet"), rocket->getPosition());
            // Eased in (rate 3) towards 800 points ahead: 0.1 s in, (0.1 / 0.8)^3 of the way.
            rocket->retain();
            pump.step(4);
            // An eighth of the time, cubed, over 800 points is only about 1.56 points. An even
            // movement would already have covered 100.
            EXPECT_NEAR(pointOn(robot, "bullet").x + 800.f * 0.125f * 0.125f * 0.125f, rocket->getPositionX(), 0.05f);
            rocket->release();
        }
        robot->removeFromParent();
    }
    // A resumed battle: slot 1 held an enemy rider, so two are aboard.
    auto* robot = unit<BtlClient::DrawNodeGiantRobot>(id++, "ROB", 65);
    // Slot 1 is the second slot, so the count becomes 2, but only the lamp of the slot named is
    // lit; the one of slot 0 stays dark.
    step(robot, 13, 1, 2);
    EXPECT_EQ(2, robot->getRiderCount());
    EXPECT_EQ(4, lamp(robot, 1));
    EXPECT_EQ(0, lamp(robot, 2));
    // Walking with its new maximum HP.
    step(robot, 8, 900);
    EXPECT_EQ("walk", current(robot));
    // The new maximum has to reach the executor's object data and not just the picture.
    EXPECT_EQ(900, executor->getObjectDataMap().find(robot->getObjectID())->second->maxHp);
    step(robot, 9);
    EXPECT_EQ("sk01", current(robot));
    step(robot, 11);
    EXPECT_EQ("sk03", current(robot));
    // Asked only once, after both skill steps. The log is emptied by being read, so a second call
    // would find nothing.
    const std::vector<std::string> cues = heard.started();
    EXPECT_EQ(1, count(cues, "SE_ROB_SKILL1"));
    EXPECT_EQ(1, count(cues, "SE_ROB_SKILL2"));
}

// --- the grapple --------------------------------------------------------------------------------

class GrappleTest : public KindStepTest {
protected:
    void SetUp() override {
        KindStepTest::SetUp();
        addSparkModel("SGK", {"std", "walk", "dead", "sk01", "sk02", "sk03", "sk04", "sk05", "sk_anchor01",
                              "sk_anchor02"},
                      {{"bullet", 20, 30}});
        addVictimModel();
        recordSounds({"SE_SGK_SKILL_A", "SE_SGK_SKILL_B", "SE_SGK_SKILL_C", "SE_SGK_SKILL_D2", "SE_SGK_ATTACK_INIT2"});
        // The grapple and its victim differ in column and in row, so a pull that moved along only
        // one of them would be noticed.
        sgk = unit<BtlClient::DrawNodeSgk>(10, "SGK", 85, 1, FXYH(8.f, 5.f, 0.f));
        victim = unit(11, "VIC", 0, 2, FXYH(14.f, 3.f, 0.f));
        ASSERT_NE(nullptr, sgk);
        ASSERT_NE(nullptr, victim);
        sgk->setMainEquipResIndex(2);
    }
    engine::Point anchor() const {
        engine::Point point;
        // The anchor depends on the victim's model and on the hook offsets, so the tests ask for
        // it again in each frame instead of keeping it.
        victim->getSgkAnchorPoint(point, sgk->getHookOffset1(), sgk->getHookOffset2());
        return point;
    }
    static int shownLinks(const BtlClient::SgkWire* wire) {
        int shown = 0;
        // A visible link adds 1 and a hidden one 0. The wire makes its links at the start, so
        // their total says nothing about how far the chain has come out.
        for (int i = 0; i < wire->getTotalLinks(); ++i) shown += wire->getLink(i)->isVisible();
        return shown;
    }

    BtlClient::DrawNodeSgk* sgk = nullptr;
    DrawNodeChr* victim = nullptr;
};

TEST_F(GrappleTest, TheHookFliesOutOneLinkAFrameAndItsArrivalSoundsOnce) {
    step(sgk, 1, 11, 3);
    EXPECT_EQ("sk01", current(sgk));
    BtlClient::SgkWire* wire = sgk->getWire();
    ASSERT_NE(nullptr, wire);
    EXPECT_EQ(13, wire->getLocalZOrder());
    EXPECT_EQ(3, wire->getTotalLinks());
    // The hook may not be seen before the first frame has put it at the shot point, or it would
    // flash up in the wrong place.
    EXPECT_FALSE(wire->getHook()->isVisible());
    EXPECT_EQ(std::vector<std::string>{"SE_SGK_SKILL_A"}, heard.started());
    const engine::Point shot = pointOn(sgk, "bullet") - sgk->getPosition();
    // The chain is fully out on frame 4; the loop goes on to 8 to show that it then stays as it is
    // and that the arrival is not sounded again.
    for (int frame = 1; frame <= 8; ++frame) {
        SCOPED_TRACE(frame);
        pump.step();
        const std::vector<std::string> cues = heard.started();
        EXPECT_EQ(frame == 3 ? 1 : 0, count(cues, "SE_SGK_SKILL_B"));
        EXPECT_TRUE(wire->getHook()->isVisible());
        // Frames 1 to 4 show 0, 1, 2 and 3 links. The arrival sound belongs to frame 3, one frame
        // before the hook has covered the whole way.
        EXPECT_EQ(std::min(frame - 1, 3), shownLinks(wire));
        // The chain starts one link's length out along the line to the victim (no hook point
        // before the first pull).
        const engine::Point v = victim->getPosition() - (sgk->getPosition() + shot);
        const float full = std::sqrt(v.x * v.x + v.y * v.y);
        // A vector of one link's length in points along the line to the victim. The rest of the
        // line is what the hook covers, in thirds for three links.
        const engine::Point first = v * (wire->getLinkSize() * 50.f / full);
        expectNear(first, wire->getFirstLinkOffset(), 0.01f);
        const engine::Point rest = v - first;
        const float reach = frame <= 3 ? static_cast<float>(frame - 1) / 3.f : 1.f;
        expectNear(shot + rest * reach, wire->getHook()->getPosition(), 0.01f);
        EXPECT_FLOAT_EQ(BtlClient::SgkWire::getRotateDegree(rest.x, rest.y, 1), wire->getHook()->getRotation());
    }
    // Hanging: the pulls lay the chain again without a second arrival.
    step(sgk, 3, 2, 2);
    pump.step(3);
    EXPECT_EQ(0, count(heard.started(), "SE_SGK_SKILL_B"));
    EXPECT_EQ(-std::ceil(std::atan2(-1.f, 1.f) * 57.29579f), BtlClient::SgkWire::getRotateDegree(1.f, -1.f, 1));
    // Turning the unit round and negating both parts describes the same line seen from the other
    // side, so the angle must be equal.
    EXPECT_EQ(BtlClient::SgkWire::getRotateDegree(1.f, -1.f, 1), BtlClient::SgkWire::getRotateDegree(-1.f, 1.f, -1));
    // Lost before the first pull: the wire goes.
    step(sgk, 2);
    EXPECT_EQ(nullptr, sgk->getWire());
    EXPECT_EQ("std", current(sgk));
    // A wire of no links is not made.
    step(sgk, 1, 11, 0);
    EXPECT_EQ(nullptr, sgk->getWire());
}

TEST_F(GrappleTest, EachPullTakesItsShareOfTheWayAndEasesTheOffsetTowardsTheHook) {
    // stepNo is 3 for the first pull and 4 for those after it, and left counts the pulls to come
    // including this one. factor is the share of the way to the anchor that the offset has reached
    // when the pull ends.
    struct Pull {
        int stepNo;
        int frames;
        int left;
        float factor;
    };
    struct Case {
        const char* name;
        std::vector<Pull> pulls;
    };
    // The factor is 1 - (left - 1) / total, with left taken as at least 1 and the total as named
    // by the first pull. For three pulls that gives 1/3, 2/3 and 1.
    const Case cases[] = {
        {"three", {{3, 2, 3, 1.f / 3.f}, {4, 2, 2, 2.f / 3.f}, {4, 1, 1, 1.f}}},
        {"one", {{3, 2, 1, 1.f}}},
        // A pull with no pull left, or a first pull with none in all, is the last pull.
        {"none in all", {{3, 2, 0, 1.f}}},
        {"none left", {{3, 2, 2, 0.5f}, {4, 2, 0, 1.f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sgk->setBattleFieldPos(FXYH(8.f, 5.f, 0.f));
        // Cancels what the case before left behind. The offset must be back at 0, because the
        // easing below is reckoned from a previous factor of 0.
        step(sgk, 12, 0, 1);
        EXPECT_FLOAT_EQ(0.f, sgk->getCurrentOffset().y);
        step(sgk, 1, 11, 3);
        pump.step(4);
        float previous = 0.f;
        for (const Pull& pull : c.pulls) {
            const FXYH from = sgk->getBattleFieldPos();
            // The cell moves by one part in left of the way that remains. With three pulls the
            // column goes from 8 to 10, 12 and 14, equal steps although the divisor changes.
            const int left = pull.left < 1 ? 1 : pull.left;
            step(sgk, pull.stepNo, pull.frames, pull.left);
            EXPECT_EQ("sk03", current(sgk));
            for (int n = pull.frames; n >= 1; --n) {
                pump.step();
                // Each frame takes one nth of what is missing, with n counting down, so over two
                // frames the factor goes half the way and then the rest. The anchor is asked for
                // anew after the frame, since the offset has to match its present place.
                const float factor = previous + (pull.factor - previous) / static_cast<float>(n);
                expectNear(anchor() * factor, sgk->getCurrentOffset(), 0.01f);
            }
            const FXYH& at = sgk->getBattleFieldPos();
            EXPECT_NEAR(from.x + (14.f - from.x) / static_cast<float>(left), at.x, 1e-4f);
            EXPECT_NEAR(from.y + (3.f - from.y) / static_cast<float>(left), at.y, 1e-4f);
            EXPECT_FLOAT_EQ(pull.factor, sgk->getOffsetTarget());
            // Drawn at its cell moved by the offset.
            expectNear(layerPoint(at) + sgk->getCurrentOffset(), sgk->getPosition(), 0.01f);
            previous = pull.factor;
        }
        EXPECT_NEAR(14.f, sgk->getBattleFieldPos().x, 1e-4f);
    }
    // The first pull's sound, once per first pull.
    EXPECT_EQ(4, count(heard.started(), "SE_SGK_SKILL_C"));
}

TEST_F(GrappleTest, TheStrikeClosesInOverTwentySixFramesLessTheCounterAndJumpsBackInNine) {
    struct Case {
        int team;
        float landed;
    };
    // Column 0 mirrors to the last column, so one more than that is the width of the field.
    const int width = executor->mirrorX(0) + 1;
    const Case cases[] = {{1, 5.f}, {2, static_cast<float>(width - 1 - 5)}};
    uint32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        auto* node = unit<BtlClient::DrawNodeSgk>(id++, "SGK", 85, c.team, FXYH(8.f, 5.f, 0.f));
        ASSERT_NE(nullptr, node);
        node->setMainEquipResIndex(2);
        // The unit is brought to hang on its wire first, so that the strike has a wire to take
        // away. Then it is set on a known cell, from which the approach is reckoned.
        step(node, 1, 11, 2);
        pump.step(3);
        step(node, 3, 1, 1);
        pump.step();
        node->setBattleFieldPos(FXYH(12.f, 4.f, 0.f));
        step(node, 6, 5, 2);
        EXPECT_EQ(nullptr, node->getWire());
        EXPECT_EQ("sk05", current(node));
        EXPECT_EQ(FXYH(c.landed, 2.f, 0.f), node->getLandingPos());
        // Called only to empty the log, so that the counts below see nothing but the strike.
        heard.started();
        for (int counter = 1; counter <= 25; ++counter) {
            const FXYH before = node->getBattleFieldPos();
            pump.step();
            EXPECT_EQ(counter, node->getWaitCounter());
            // The divisor runs from 25 down to 1, which makes even steps: from column 12 to 14
            // each frame moves 2 / 25 = 0.08, and the last one closes exactly on the victim.
            const float n = static_cast<float>(26 - counter);
            EXPECT_NEAR(before.x + (14.f - before.x) / n, node->getBattleFieldPos().x, 1e-4f) << counter;
            EXPECT_EQ(counter == 20 ? 1 : 0, count(heard.started(), "SE_SGK_SKILL_D2")) << counter;
        }
        EXPECT_NEAR(14.f, node->getBattleFieldPos().x, 1e-5f);
        EXPECT_NEAR(3.f, node->getBattleFieldPos().y, 1e-5f);
        // The twenty-sixth frame ends the strike and goes over to step 8, the jump back. Its nine
        // frames are counted from the next one on.
        pump.step();
        EXPECT_EQ(8, node->getStep());
        pump.step(9);
        EXPECT_NEAR(c.landed, node->getBattleFieldPos().x, 1e-4f);
        EXPECT_NEAR(2.f, node->getBattleFieldPos().y, 1e-4f);
        node->removeFromParent();
    }
}

TEST_F(GrappleTest, PetrificationDuringTheStrikeStandsItAndACancelOrDeathBringsItDown) {
    // The strike is sent without a wire, which it does not need in order to start.
    step(sgk, 6, 5, 2);
    ASSERT_EQ("sk05", current(sgk));
    sgk->setPetrificationModel(true);
    EXPECT_EQ("std", current(sgk));
    sgk->setPetrificationModel(false);
    // A cancel without frames sets it on the ground at once.
    step(sgk, 1, 11, 2);
    step(sgk, 3, 2, 2);
    pump.step(2);
    // Makes sure the unit really hangs above the ground; otherwise the cancel below would have
    // nothing to bring down.
    ASSERT_GT(sgk->getCurrentOffset().y, 0.f);
    step(sgk, 12, 0, 3);
    EXPECT_EQ(nullptr, sgk->getWire());
    EXPECT_EQ(0u, sgk->getVictimID());
    EXPECT_FLOAT_EQ(0.f, sgk->getCurrentOffset().y);
    EXPECT_FLOAT_EQ(0.f, sgk->getBattleFieldPos().h);
    expectNear(layerPoint(sgk->getBattleFieldPos()), sgk->getPosition(), 0.01f);
    // Death while hanging lowers it in 20 frames.
    step(sgk, 1, 11, 2);
    step(sgk, 3, 2, 2);
    pump.step(2);
    // The cell gets a height of its own beside the offset of the wire. Death has to lower both, or
    // the unit would be left floating by one of them.
    sgk->setBattleFieldPos(FXYH(10.f, 5.f, 1.5f));
    sgk->OnRequestAnm_DEAD();
    EXPECT_EQ(nullptr, sgk->getWire());
    EXPECT_EQ(0, sgk->getStep());
    // The lowering is counted in frames by the unit, so it ends on the twentieth exactly, without
    // an extra frame for a first tick.
    pump.step(19);
    EXPECT_GT(sgk->getBattleFieldPos().h, 0.f);
    pump.step();
    EXPECT_NEAR(0.f, sgk->getBattleFieldPos().h, 1e-5f);
    EXPECT_NEAR(0.f, sgk->getCurrentOffset().y, 1e-4f);
}

// --- the crazy flower ---------------------------------------------------------------------------

const std::initializer_list<const char*> kFlowerAnms = {"std", "walk", "dead", "sleep", "sk01", "sk02", "sk03",
                                                        "sk_std", "sk_spit", "sk_dive", "sk_sleep", "sk_dead"};

class CrazyFlowerTest : public KindStepTest {
protected:
    void SetUp() override {
        KindStepTest::SetUp();
        addSparkModel("CZF", kFlowerAnms, {{"debuff", 0, 60}, {"hpbar", 0, 80}});
        addVictimModel();
        addSparkEffects({"CZF_sk_eff", "EFF_BTL_replenish01"}, 1.f);
        recordSounds({"SE_CZF_SKILL1A", "SE_CZF_SKILL1B", "SE_CZF_SPIT", "SE_COST"});
    }
    // The running online battle scene with the viewer's summon bar, the flower's unit on it.
    BattleUnitSelectLayer* summonBar() {
        // The helper returns a pointer, so it cannot use the fatal ASSERT. It reports the failure
        // and gives back null, which the calling test has to check before going on.
        online = BattleSceneOnline::create();
        EXPECT_NE(nullptr, online);
        if (!online) return nullptr;
        scene->addChild(online);
        DataBase::UserInfo* user = CLDB::GetUserInfo(kViewer);
        EXPECT_NE(nullptr, user);
        if (!user) return nullptr;
        user->cannonLv = 1;
        // Unit 10000 is in the deck below as well, and it is the unit whose icon and count the
        // digestion test looks up.
        user->leaderUnitID = 10000;
        user->deck.appendSetOfDeck({50000, 10000}, DataBase::MasterData::sharedMasterData());
        return online->initUnitSelectLayer(kViewer, 0);
    }
    void TearDown() override {
        // Tests that never ask for the summon bar have no scene here. Where there is one, it has
        // to go before the base fixture takes down what it hangs on.
        if (online) online->removeFromParent();
        KindStepTest::TearDown();
    }
    static std::vector<Util::LabelASFont*> counts(const DrawNodeChr* flower) {
        std::vector<Util::LabelASFont*> found;
        for (engine::Node* child : flower->getChildren()) {
            // The flower may have other children and labels, so both the tag and the type have to
            // fit.
            if (child->getTag() == DrawNodeChr::kCrazyFlowerCountTag) {
                if (auto* label = dynamic_cast<Util::LabelASFont*>(child)) found.push_back(label);
            }
        }
        return found;
    }

    BattleSceneOnline* online = nullptr;
};

TEST_F(CrazyFlowerTest, EachSwallowTypeHasItsAnimationAndTheVictimIsDrawnIn) {
    struct Case {
        int type;
        const char* anm;
    };
    const Case cases[] = {{30, "sk01"}, {31, "sk02"}, {32, "sk03"}};
    uint32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto* flower = unit<BtlClient::DrawNodeCrazyFlower>(id++, "CZF", 67);
        DrawNodeChr* victim = unit(id++, "VIC", 0, 2, FXYH(11.f, 5.f, 0.f));
        ASSERT_NE(nullptr, flower);
        ASSERT_NE(nullptr, victim);
        // Empties the log of what the round before started, since the list is compared as a whole
        // below.
        heard.started();
        step(flower, 1, c.type, static_cast<int>(victim->getObjectID()));
        EXPECT_EQ(c.anm, current(flower));
        // The swallowing runs once and then passes into the standing animation of the skill by
        // itself, without another step.
        EXPECT_EQ("sk_std", flower->getChrNode()->getNextAnmName());
        EXPECT_TRUE(flower->isSkillAnm());
        EXPECT_EQ(15, victim->getVacuumDelayFrames());
        EXPECT_EQ(std::vector<std::string>{"SE_CZF_SKILL1A"}, heard.started());
        // Dying while it swallows shows the skill's death.
        flower->requestAnm_dead();
        EXPECT_EQ("sk_dead", current(flower));
        // Spitting ends the skill, so from here the same death request must show the ordinary
        // death again.
        step(flower, 3);
        EXPECT_FALSE(flower->isSkillAnm());
        EXPECT_EQ("sk_spit", current(flower));
        flower->requestAnm_dead();
        EXPECT_EQ("dead", current(flower));
        flower->removeFromParent();
    }
    // A missing victim: the flower still opens, nothing else.
    auto* flower = unit<BtlClient::DrawNodeCrazyFlower>(id++, "CZF", 67);
    // No unit has id 999. The animation does not depend on the victim, so it has to start all the
    // same.
    step(flower, 1, 30, 999);
    EXPECT_EQ("sk01", current(flower));
}

TEST_F(CrazyFlowerTest, TheCountTurnsRedAtItsThresholdAndAFlingOrASpitHidesIt) {
    auto* flower = unit<BtlClient::DrawNodeCrazyFlower>(20, "CZF", 67);
    ASSERT_NE(nullptr, flower);
    struct Case {
        int count;
        int threshold;
        engine::Color3B colour;
    };
    // The colour changes when the count reaches the threshold and not only below it: with a
    // threshold of 3, a count of 4 is white and 3 is red.
    const Case cases[] = {{5, 3, {255, 255, 255}}, {4, 3, {255, 255, 255}}, {3, 3, {255, 0, 0}}, {1, 3, {255, 0, 0}}};
    engine::Point debuff;
    ASSERT_TRUE(flower->getNodePoint(debuff, "debuff", false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        step(flower, 2, c.count, c.threshold);
        EXPECT_EQ("sk_std", current(flower));
        const std::vector<Util::LabelASFont*> labels = counts(flower);
        ASSERT_EQ(1u, labels.size());
        EXPECT_EQ(std::to_string(c.count), labels[0]->getString());
        EXPECT_EQ(c.colour, labels[0]->getColor());
        EXPECT_EQ(10, labels[0]->getLocalZOrder());
        expectNear(debuff + engine::Point(0.f, 100.f), labels[0]->getPosition());
        pump.step(4);
        EXPECT_FLOAT_EQ(0.5f, labels[0]->getScaleX());
        // Together with the four frames above this is 16, after which the label is gone. Each
        // round therefore starts without one, and finding exactly one means it is the new one.
        pump.step(12);
        EXPECT_TRUE(counts(flower).empty());
    }
    step(flower, 2, 2, 3);
    flower->requestAnm_Rhino_Skill(0.5f, FXYH(12.f, 5.f, 0.f), 2, 30, 1, 10, 1);
    ASSERT_EQ(1u, counts(flower).size());
    // Being flung hides the label but leaves it in place: it is still among the children and its
    // own action removes it.
    EXPECT_FALSE(counts(flower)[0]->isVisible());
}

TEST_F(CrazyFlowerTest, CancelsSpitSleepAndATypeThreeCancelRestartsTheSpitUnderTheLock) {
    auto* flower = unit<BtlClient::DrawNodeCrazyFlower>(20, "CZF", 67);
    ASSERT_NE(nullptr, flower);
    struct Case {
        int type;
        bool locked;
        const char* anm;
        const char* next;
        int frame;
    };
    // frame is where the animation must stand right after the cancel. Type 3 starts the spitting
    // at frame 5 and the others start theirs at 0. Types 1 and 11 behave alike, and type 4 goes to
    // sleep instead.
    const Case cases[] = {{3, true, "sk_spit", "std", 5}, {3, false, "sk_spit", "std", 5},
                          {4, false, "sk_sleep", "sleep", 0}, {1, false, "sk_spit", "std", 0},
                          {11, false, "sk_spit", "std", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.locked);
        // The locked case leaves the direction at 0, so it is released first. Otherwise step 2 of
        // the next round would be refused.
        flower->getChrNode()->setDirection(1);
        step(flower, 2, 4, 3);
        // Locked only after step 2, because a locked model would not have changed to "sk_std". The
        // type 3 cancel then has to get through the lock and leave it closed.
        if (c.locked) flower->getChrNode()->setDirection(0);
        step(flower, 7, c.type);
        EXPECT_EQ(c.anm, current(flower));
        EXPECT_EQ(c.next, flower->getChrNode()->getNextAnmName());
        EXPECT_EQ(c.frame, flower->getChrNode()->getCurrentFrame());
        EXPECT_FALSE(counts(flower)[0]->isVisible());
        EXPECT_EQ(c.locked ? 0 : 1, flower->getChrNode()->getDirection());
        // The spitting sound belongs to the cancel itself and is expected even where the flower
        // falls asleep.
        EXPECT_EQ(1, count(heard.started(), "SE_CZF_SPIT"));
        // Gives the hidden label time to be removed, so the first one found in the next round is
        // that round's own.
        pump.step(16);
    }
    // A locked model refuses other changes.
    flower->getChrNode()->setDirection(0);
    const std::string before = current(flower);
    step(flower, 7, 4);
    EXPECT_EQ(before, current(flower));
}

TEST_F(CrazyFlowerTest, TheViewersDigestionFliesAGlowToTheIconAndGivesTheSummonBack) {
    BattleUnitSelectLayer* bar = summonBar();
    ASSERT_NE(nullptr, bar);
    UnitIcon* icon = bar->getUnitIconPtrWithUnitID(10000);
    ASSERT_NE(nullptr, icon);
    // One summon is used up first, so that there is one to be given back; the count to compare
    // with is read after that.
    bar->notifySummonUnit(10000);
    const int remain = bar->getUnitRemainCount(10000);
    struct Case {
        unsigned owner;
        bool shown;
    };
    // The other side's flower comes first. It may not change the count, so the viewer's round can
    // still be measured against the same starting value.
    const Case cases[] = {{kOther, false}, {kViewer, true}};
    uint32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        auto* flower = unit<BtlClient::DrawNodeCrazyFlower>(id++, "CZF", 67, c.owner == kViewer ? 1 : 2);
        DrawNodeChr* victim = unit(id++, "VIC", 0, 2, FXYH(11.f, 5.f, 0.f));
        ASSERT_NE(nullptr, flower);
        // Kept as a number, because the victim is erased during the digestion and may not be asked
        // afterwards.
        const uint32_t victimID = victim->getObjectID();
        step(flower, 1, 30, static_cast<int>(victimID));
        step(flower, 4, static_cast<int>(c.owner), static_cast<int>(victimID));
        EXPECT_EQ("sk_dive", current(flower));
        EXPECT_FALSE(flower->getChrNode()->isEnableAnmLoop());
        EXPECT_EQ(c.shown, flower->isRecovery());
        pump.step();
        EXPECT_EQ(nullptr, registry()->getChr(victimID));
        // With the frame before it this makes 59. The glow is due on the sixtieth, two seconds
        // after the step.
        pump.step(58);
        EXPECT_EQ(nullptr, flower->getFlyEffect());
        pump.step();
        EXPECT_EQ(c.shown, flower->getFlyEffect() != nullptr);
        if (c.shown) {
            EffectWithParticle* glow = flower->getFlyEffect();
            // The glow is a child of the icon, so its way ends at the icon's own origin, 0, 0. The
            // bend is set by a control point a quarter of 320, or 80 points, above the start.
            EXPECT_EQ(icon, glow->getParent());
            EXPECT_EQ(engine::Point(0.f, 0.f), flower->getFlyEnd());
            EXPECT_FLOAT_EQ(flower->getFlyStart().y + 320.f * 0.25f, flower->getFlyControl().y);
            expectNear(flower->getFlyStart(), glow->getPosition());
            for (int counter = 0; counter < 30; ++counter) {
                pump.step();
                // A quadratic curve through start, control and end. The third term, t squared
                // times the end, is left out because the end is 0, 0. The counter begins at 0, so
                // the first frame still shows the starting point.
                const float t = static_cast<float>(counter) / 30.f;
                const engine::Point want = flower->getFlyStart() * ((1.f - t) * (1.f - t)) +
                                           flower->getFlyControl() * (2.f * t * (1.f - t));
                expectNear(want, glow->getPosition(), 0.01f);
            }
            pump.step();
            EXPECT_EQ(nullptr, flower->getFlyEffect());
            EXPECT_EQ(-1, flower->getFlyCounter());
        }
        pump.step(2);
        const size_t before = icon->getChildrenCount();
        step(flower, 5);
        // Only the viewer's own flower gives a summon back, and with it go one new child on the
        // icon and one sound. For the other side all three stay as they were.
        EXPECT_EQ(c.shown ? remain + 1 : remain, bar->getUnitRemainCount(10000));
        EXPECT_EQ(c.shown ? before + 1 : before, icon->getChildrenCount());
        EXPECT_EQ(c.shown ? 1 : 0, count(heard.started(), "SE_COST"));
        // Step 5 ends the flower, and the next frame erases it, so its id has to be read before.
        const uint32_t flowerID = flower->getObjectID();
        pump.step();
        EXPECT_EQ(nullptr, registry()->getChr(flowerID));
    }
}

// --- the gat ------------------------------------------------------------------------------------

class GatTest : public KindStepTest {
protected:
    void SetUp() override {
        KindStepTest::SetUp();
        addSparkModel("GAT", {"std", "walk", "dead", "sk_start", "sk_start_w", "sk01", "sk_end"});
        addVictimModel();
        recordSounds({"SE_GAT_SKILL_DASH", "SE_GAT_SKILL_END", "SE_GAT_ATTACK_INIT1", "SE_GAT_ATTACK_INIT4"});
        gat = unit<BtlClient::DrawNodeGat>(10, "GAT", 98, 1, FXYH(10.f, 5.f, 0.f));
        ASSERT_NE(nullptr, gat);
    }
    static CriAtomExPlaybackStatus dashStatus() {
        // Stays at this value if the sound was never started. The loop runs through to the last
        // record, so after several dashes the newest one counts.
        CriAtomExPlaybackStatus status = CRIATOMEXPLAYBACK_STATUS_REMOVED;
        for (const audio::PlaybackRecord& record : audio::StandIn::playbacks()) {
            if (record.cueName == "SE_GAT_SKILL_DASH") status = record.status;
        }
        return status;
    }

    BtlClient::DrawNodeGat* gat = nullptr;
};

TEST_F(GatTest, SwingFramesOutsideTheTableTakeItsEndsAndTheSideSlotsSitThirtyPointsOffTheSpear) {
    using Gat = BtlClient::DrawNodeGat;
    struct Case {
        int frame;
        float angle;
        float x;
    };
    // The table has rows 0 to 32. Frames below take the first row and frames above the last one,
    // so a frame number outside the range does no harm.
    const Case rows[] = {{-5, 0.f, 260.62f}, {0, 0.f, 260.62f},   {10, 0.f, 260.62f},     {11, 0.f, 252.38f},
                         {21, -124.f, -14.45f}, {29, -91.f, 126.37f}, {32, 0.f, 236.62f}, {33, 0.f, 236.62f},
                         {400, 0.f, 236.62f}};
    for (const Case& c : rows) {
        SCOPED_TRACE(c.frame);
        EXPECT_FLOAT_EQ(c.angle, Gat::getSwingRow(c.frame).angle);
        EXPECT_FLOAT_EQ(c.x, Gat::getSwingRow(c.frame).x);
        for (int dir : {1, -1}) {
            const Gat::SwingRow& row = Gat::getSwingRow(c.frame);
            // Two points on the spear from the same row. Facing left mirrors only their x, so the
            // direction is multiplied in before anything is worked out from them.
            const engine::Point p(static_cast<float>(dir) * row.x, row.y);
            const engine::Point q(static_cast<float>(dir) * row.x2, row.y2);
            // Slots 0 and 3 share the point on the spear itself, while 1 and 2 lie on either side
            // of it.
            expectNear(p, Gat::getSlotPoint(0, c.frame, dir));
            expectNear(p, Gat::getSlotPoint(3, c.frame, dir));
            const engine::Point n = Gat::getSlotPoint(1, c.frame, dir) - p;
            EXPECT_NEAR(30.f, std::sqrt(n.x * n.x + n.y * n.y), 1e-3f);
            // A dot product of 0 means that the way to the side slot stands at a right angle to
            // the spear. Slot 2 must then be the same distance away on the other side.
            EXPECT_NEAR(0.f, n.x * (q.x - p.x) + n.y * (q.y - p.y), 1e-2f);
            expectNear(p - n, Gat::getSlotPoint(2, c.frame, dir), 1e-3f);
            EXPECT_FLOAT_EQ(static_cast<float>(dir) * c.angle, Gat::getSlotAngle(c.frame, dir));
        }
    }
    // Facing right the normal turns to the spear's right of its axis, times the facing.
    const engine::Point n = Gat::getSlotPoint(1, 0, 1) - Gat::getSlotPoint(0, 0, 1);
    expectNear(engine::Point(30.f, 0.f), n, 1e-3f);
    expectNear(engine::Point(-30.f, 0.f), Gat::getSlotPoint(1, 0, -1) - Gat::getSlotPoint(0, 0, -1), 1e-3f);
}

TEST_F(GatTest, TheDashSoundStopsOnceAndTheSpearCarriesOnlyTheNamedVictimsUntilTheThrow) {
    DrawNodeChr* first = unit(21, "VIC", 0, 2, FXYH(12.f, 5.f, 0.f));
    DrawNodeChr* third = unit(23, "VIC", 0, 2, FXYH(12.5f, 6.f, 0.f));
    DrawNodeChr* gone = unit(24, "VIC", 0, 2, FXYH(13.f, 4.f, 0.f));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, third);
    ASSERT_NE(nullptr, gone);
    gat->setMainEquipResIndex(4);
    // The dash has a second opening for a unit that is already walking, so the walk is started
    // first.
    gat->getChrNode()->tryAnm("walk");
    step(gat, 1);
    EXPECT_EQ("sk_start_w", current(gat));
    EXPECT_EQ("sk01", gat->getChrNode()->getNextAnmName());
    EXPECT_GE(gat->getDashSoundID(), 0);
    EXPECT_EQ(CRIATOMEXPLAYBACK_STATUS_PLAYING, dashStatus());
    // The sound follows the equipment number set above, so 4 has to choose the cue ending in 4.
    gat->setupNeoSkillDelaySE(0, 1);
    EXPECT_EQ(1, count(heard.started(), "SE_GAT_ATTACK_INIT4"));
    step(gat, 5);
    EXPECT_EQ("sk_end", current(gat));
    EXPECT_EQ(-1, gat->getDashSoundID());
    EXPECT_NE(CRIATOMEXPLAYBACK_STATUS_PLAYING, dashStatus());
    EXPECT_EQ(1, count(heard.started(), "SE_GAT_SKILL_END"));
    // The dash sound has already been stopped by step 5. This step finds the id at -1 and has
    // nothing more to stop.
    step(gat, 8);
    EXPECT_EQ(-1, gat->getDashSoundID());
    // Slots 0, 2 and 3 named; slot 1 empty.
    step(gat, 11, 21, 0);
    step(gat, 12, 23, 24);
    step(gat, 6);
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 5) {
            // Erased during the swing: skipped from then on.
            executor->eraseChr(24);
            pump.step();
            ASSERT_EQ(nullptr, registry()->getChr(24));
            // Leaves out the checks for this frame only. The frame was still pumped, so the
            // counter goes on and stands at frame + 1 again in the next round.
            continue;
        }
        pump.step();
        EXPECT_EQ(frame + 1, gat->getStabCounter());
        // The slots follow the frame the model really shows and not the stab counter, so the
        // victims stay on the spear even where the two differ.
        const int now = gat->getChrNode()->getCurrentFrame();
        expectNear(BtlClient::DrawNodeGat::getSlotPoint(0, now, 1), first->getChrNode()->getPosition(), 1e-3f);
        expectNear(BtlClient::DrawNodeGat::getSlotPoint(2, now, 1), third->getChrNode()->getPosition(), 1e-3f);
        EXPECT_FLOAT_EQ(BtlClient::DrawNodeGat::getSlotAngle(now, 1), first->getChrNode()->getRotation());
        // The carried units are put in the gat's column and a little in front of its row 5, by 0.4
        // for slot 0 and 0.3 for slot 2. The models are then moved to the spear point, which
        // settles the drawing order without changing the picture.
        EXPECT_EQ(FXYH(10.f, 4.6f, 0.f), first->getBattleFieldPos());
        EXPECT_EQ(FXYH(10.f, 4.7f, 0.f), third->getBattleFieldPos());
        EXPECT_TRUE(first->isStabbed());
    }
    // The cell from before the swing is kept in the slot, because the throw has to take the victim
    // back there.
    EXPECT_EQ(FXYH(12.f, 5.f, 0.f), gat->getSlot(0).startPos);
    EXPECT_EQ(0u, gat->getSlot(1).chrID);
    // The throw: from in front of the gat back to their cells, 15 and 17 frames.
    step(gat, 7);
    EXPECT_EQ(0u, gat->getSlot(0).chrID);
    expectNear(engine::Point(0.f, 0.f), first->getChrNode()->getPosition());
    EXPECT_FLOAT_EQ(0.f, first->getChrNode()->getRotation());
    // Slot 0 starts its way back three columns ahead of the gat, at 13. Slot 2 starts at 12.5, its
    // own column, so only its row has to change.
    EXPECT_EQ(FXYH(13.f, 4.6f, 0.f), first->getBattleFieldPos());
    EXPECT_EQ(FXYH(12.5f, 4.7f, 0.f), third->getBattleFieldPos());
    EXPECT_FALSE(first->isStabbed());
    // Fifteen frames and the first tick bring the first victim home. The other needs 17 and one,
    // so it must still be on its way here and arrive two frames later.
    pump.step(16);
    EXPECT_EQ(FXYH(12.f, 5.f, 0.f), first->getBattleFieldPos());
    EXPECT_FALSE(FXYH(12.5f, 6.f, 0.f) == third->getBattleFieldPos());
    pump.step(2);
    EXPECT_EQ(FXYH(12.5f, 6.f, 0.f), third->getBattleFieldPos());
}

TEST_F(GatTest, ACancelOrDeathDropsTheHeldVictimsOnTheirCellsAndLeavesThoseNotYetHeld) {
    DrawNodeChr* first = unit(21, "VIC", 0, 2, FXYH(12.f, 5.f, 0.f));
    DrawNodeChr* second = unit(22, "VIC", 0, 2, FXYH(12.f, 6.f, 0.f));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // Named but not yet on the spear: a cancel leaves them where they are.
    step(gat, 1);
    step(gat, 11, 21, 22);
    // Step 6 has not been sent, so the victims are only named. Nothing was lifted and nothing may
    // be dropped; only the dash sound has to stop.
    step(gat, 10, 3);
    EXPECT_EQ(FXYH(12.f, 5.f, 0.f), first->getBattleFieldPos());
    EXPECT_EQ(-1, gat->getDashSoundID());
    pump.step(12);
    EXPECT_EQ(FXYH(12.f, 5.f, 0.f), first->getBattleFieldPos());
    struct Case {
        bool death;
    };
    // Both ways out must have the same result. The second round uses the same victims again, which
    // also shows that the first left them fit to be stabbed once more.
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.death);
        step(gat, 1);
        step(gat, 11, 21, 22);
        step(gat, 6);
        pump.step(3);
        // The drop can be judged only if the victim was really on the spear.
        ASSERT_TRUE(second->isStabbed());
        if (c.death) gat->OnRequestAnm_DEAD();
        else step(gat, 10, 3);
        EXPECT_EQ(-1, gat->getDashSoundID());
        EXPECT_EQ(0u, gat->getSlot(1).chrID);
        // Dropped from a height of 2 above its own cell and not from where the spear held it. The
        // fall is over within 11 frames.
        EXPECT_EQ(FXYH(12.f, 6.f, 2.f), second->getBattleFieldPos());
        EXPECT_FLOAT_EQ(0.f, second->getChrNode()->getRotation());
        EXPECT_FALSE(second->isStabbed());
        pump.step(11);
        EXPECT_EQ(FXYH(12.f, 6.f, 0.f), second->getBattleFieldPos());
        EXPECT_EQ(FXYH(12.f, 5.f, 0.f), first->getBattleFieldPos());
    }
}

// --- through the executor, and without pictures -------------------------------------------------

TEST_F(KindStepTest, TheExecutorHandsTheseKindsTheirNoticesWithTheNoticesUser) {
    buildViewerDeck();
    addSparkModel("BAT", kBatAnms);
    addSparkModel("GAT", {"std", "sk_start", "sk01", "sk_end"});
    addVictimModel();
    auto* bat = static_cast<BtlClient::DrawNodeBat*>(deckUnit(3, "BAT", 68, FXYH(8.f, 5.f, 0.f)));
    auto* gat = static_cast<BtlClient::DrawNodeGat*>(deckUnit(4, "GAT", 98, FXYH(8.f, 5.f, 0.f)));
    ASSERT_NE(nullptr, unit(11, "VIC", 0, 2, FXYH(14.f, 5.f, 0.f)));
    // The arguments are the object id, the kind, the step and then the step's own values, with the
    // viewer as the user unless another is given.
    EXPECT_TRUE(notice(3, 68, 1, 11));
    EXPECT_EQ(11u, bat->getVictimID());
    ASSERT_NE(nullptr, bat->getAttackEffect());
    // Sent for side 1 to a bat facing right: the column as it came; for side 2: mirrored.
    EXPECT_TRUE(notice(3, 68, 3, 6, 2));
    EXPECT_EQ(FXYH(6.f, 2.f, 0.f), bat->getLandingPos());
    EXPECT_TRUE(notice(3, 68, 3, 6, 2, kOther));
    EXPECT_EQ(FXYH(static_cast<float>(executor->mirrorX(6)), 2.f, 0.f), bat->getLandingPos());
    EXPECT_TRUE(notice(4, 98, 1));
    EXPECT_EQ(1, gat->getStep());
    EXPECT_TRUE(notice(4, 98, 11, 11, 0));
    EXPECT_EQ(11u, gat->getSlot(0).chrID);
    // Another kind's number reaches neither.
    EXPECT_TRUE(notice(4, 68, 10, 3));
    EXPECT_EQ(11u, gat->getSlot(0).chrID);
    pump.step(20);
}

TEST_F(KindStepTest, StepsWithoutTheirModelsVictimsOrEffectsChangeNothingFurther) {
    // Models with only a standing animation, no node points, no catalogue effects, no scene.
    addSparkModel("BARE", {"std"});
    // The robot, the flower, the bat, the grapple, the korpokkur and the gat, by the numbers their
    // units are made with above.
    const int kinds[] = {65, 67, 68, 85, 89, 98};
    uint32_t id = 500;
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        DrawNodeChr* node = unit(++id, "BARE", kind);
        ASSERT_NE(nullptr, node);
        // Runs to 13, the highest step number used in these tests, and includes numbers that some
        // of the kinds do not use.
        for (int stepNo = 0; stepNo <= 13; ++stepNo) {
            // The flower's step 5 ends it: sent last.
            if (kind == 67 && stepNo == 5) continue;
            // No unit or bullet has id 777. It is sent once as the first value and once as the
            // second, because the steps differ in where they expect an id.
            step(node, stepNo, 777, 0, kViewer);
            step(node, stepNo, 0, 777);
            pump.step(2);
        }
        // Sent whatever state the steps have left behind; most of the animations asked for do not
        // exist in this model.
        node->OnRequestAnm_DEAD();
        node->OnRequestAnm_DEAD2();
        node->requestAnm_Hold();
        node->requestAnm_BlowOff();
    }
    // Long enough for delayed parts such as the glow after 60 frames to come due, so they too run
    // without what they look for.
    pump.step(90);
    // The viewer's flower digesting without a running battle scene: no glow, no recovery.
    auto* flower = unit<BtlClient::DrawNodeCrazyFlower>(++id, "BARE", 67);
    step(flower, 4, static_cast<int>(kViewer), 0);
    // Well past the sixtieth frame, when the glow would start if there were an icon for it to fly
    // to.
    pump.step(100);
    EXPECT_EQ(nullptr, flower->getFlyEffect());
    // The end does not depend on the recovery: without a summon bar to give anything back to, the
    // flower must still be erased.
    step(flower, 5);
    pump.step();
    EXPECT_EQ(nullptr, registry()->getChr(id));
}

}  // namespace
}  // namespace executortest
