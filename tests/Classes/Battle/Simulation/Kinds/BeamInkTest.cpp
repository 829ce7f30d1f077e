// The Nyanko's beam, the RedDragon's fire, the Kraken's ink and the
// Succubus's kiss with its ball. Frames are counted from the frame before the
// first one stepped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/Kinds/ChrParamKraken.h"
#include "Battle/Simulation/Kinds/ChrParamNyanko.h"
#include "Battle/Simulation/Kinds/ChrParamRedDragon.h"
#include "Battle/Simulation/Kinds/ChrParamSuccubus.h"
#include "Battle/Simulation/Kinds/DamageFloorSuccubusBall.h"
#include "KindFixture.h"

namespace {

using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kNyanko = 5800;
constexpr int kRedDragon = 6000;
constexpr int kKraken = 4200;
constexpr int kSuccubus = 5900;
// A plain unit that shrugs off the kiss.
constexpr int kKissProof = 800;

// A fragment without a trailing comma: each kind's further fields must begin with one. The skill
// is set to 100 percent, so the tests need no lucky draw to see it.
constexpr const char* kAtAttack = "\"nskillWhen\":1,\"nskillPercent\":100";

// The dragon reaches flyers as well as ground units.
constexpr const char* kLandAndSky =
    "\"atkLevelType\":1,\"searchRect\":[{\"lv\":0,\"tbl\":\"..ccc|*AAcc|..ccc\"},{\"lv\":1,\"tbl\":\"..ccc|*AAcc|..ccc\"}]";

// SetUp registers all the kinds with a beam one step long; a test that needs a longer beam calls
// fieldAll again before it places its Nyanko. Skill lines carry the kind number (58, 60, 42 or
// 59), not the unit ID.
class BeamInkTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        fieldAll(1, 1);
    }
    // Every kind of this test, the Nyanko's beam `least` to `most` steps long.
    void fieldAll(int least, int most) {
        // Later expectations derive from these numbers. For the Kraken, 3 is the count of splash
        // notices, 150 the ink's frames and 90 a computer player's pause. For the Succubus, 40 and
        // 20 are the full attack and defence bonuses, reached over 2 drinks, 30 and 50 the charm's
        // cuts, and 700 the healing.
        useKinds({{kNyanko, 58,
                   std::string(kAtAttack) + ",\"nskillParam1\":" + std::to_string(least) +
                       ",\"nskillParam2\":" + std::to_string(most) + ",\"nskillParam3\":100,\"nskillAtkScale\":100"},
                  {kRedDragon, 60,
                   std::string(kAtAttack) +
                       ",\"nskillParam1\":1203,\"nskillParam2\":2,\"nskillParam3\":1,\"nskillParam4\":500,"
                       "\"nskillParam5\":1,\"nskillParam6\":1,\"nskillParam7\":700,\"nskillParam8\":40,"
                       "\"nskillFrame\":60,\"nskillStartFrame\":6,\"nskillPostWaitFrame\":30",
                   kLandAndSky},
                  {kKraken, 42,
                   std::string(kAtAttack) +
                       ",\"nskillParam1\":3,\"nskillParam2\":90,\"nskillFrame\":150,\"nskillAtkScale\":100,"
                       "\"nskillPostWaitFrame\":60"},
                  {kSuccubus, 59,
                   std::string(kAtAttack) +
                       ",\"nskillParam1\":40,\"nskillParam2\":20,\"nskillParam3\":30,\"nskillParam4\":50,"
                       "\"nskillParam5\":700,\"nskillParam6\":2,\"nskillParam7\":80,\"nskillParam8\":8,"
                       "\"nskillFrame\":90,\"nskillEffectivePercent\":100,\"nskillAtkScale\":100"},
                  {kKissProof, 5, "", "\"antiSuccubusPer\":100"}});
    }
    std::string id(const BtlServer::Object* object) const { return std::to_string(object->getChrID()); }
};

TEST_F(BeamInkTest, ABeamOfLengthOneHitsOnceAndEnds) {
    place(kUserA, kNyanko, IXYH(10, 4, 0));
    kindtest::RecordingUnit* target = recorderEnemy(kTarget, 12, 4);
    const int from = world->getCurrentFrame();
    frames(40);
    // The one beam step comes 18 frames after the start, 1 + 18 = 19, and strikes in that same
    // frame.
    EXPECT_EQ(skillSteps(58, from), (Lines{"1 nskl 58 0 18 1", "19 nskl 58 1 2 3"}));
    EXPECT_EQ(hitsOf(target->getChrID(), from), Lines{"19 6000 2"});
}

TEST_F(BeamInkTest, ABeamOfLength30RunsTheWholeTableAndHitsEachEnemyOnce) {
    // Must precede the placement, so that the Nyanko is created with the longer beam.
    fieldAll(30, 30);
    place(kUserA, kNyanko, IXYH(10, 4, 0));
    kindtest::RecordingUnit* near = recorderEnemy(kTarget, 12, 4);
    // One row off the Nyanko's own row 4, so its hit also shows that the beam is wider than a
    // single row.
    kindtest::RecordingUnit* far = recorderEnemy(kTarget, 30, 5);
    const int from = world->getCurrentFrame();
    frames(100);
    EXPECT_EQ(skillSteps(58, from).front(), "1 nskl 58 0 68 1");
    const Lines steps = commandLines("nskl 58 1", from);
    // The size is asserted because the lines below index up to 29.
    ASSERT_EQ(steps.size(), 30u);
    EXPECT_EQ(steps.front(), "19 nskl 58 1 2 3");
    // The steps are numbered from 2, so thirty of them end at 31. They take 78 - 19 = 59 frames
    // for 29 gaps; at the four-frame spacing of a short beam they would take 116.
    EXPECT_EQ(steps.back(), "78 nskl 58 1 31 3");
    EXPECT_EQ(std::stoi(steps[29]) - std::stoi(steps[28]), 1) << "the later steps one frame apart";
    EXPECT_EQ(hitsOf(near->getChrID(), from).size(), 1u);
    EXPECT_EQ(hitsOf(far->getChrID(), from).size(), 1u);
}

// One draw of percent from the range least to most, with the class it should fall into.
struct ClassCase {
    int percent;
    int least;
    int most;
    int strength;
};

TEST_F(BeamInkTest, TheDrawnPowerFallsIntoAStrengthClass) {
    // Class 0 is the strongest and 2 the weakest. In 100..104 the draws 100 and 101 give 2, the
    // middle 102 gives 1, and 103 and 104 give 0. A range of a single value, or a draw below the
    // range, gives the middle class.
    for (const ClassCase& c : {ClassCase{100, 100, 104, 2}, ClassCase{104, 100, 104, 0}, ClassCase{102, 100, 104, 1},
                               ClassCase{101, 100, 104, 2}, ClassCase{103, 100, 104, 0}, ClassCase{100, 100, 100, 1},
                               ClassCase{90, 100, 104, 1}}) {
        EXPECT_EQ(BtlServer::ChrParamNyanko::strengthClass(c.percent, c.least, c.most), c.strength)
            << c.percent << " in " << c.least << ".." << c.most;
    }
}

TEST_F(BeamInkTest, ACancelSendsItsStepAndTheBeamRunsOn) {
    fieldAll(3, 3);
    BtlServer::ChrParam* nyanko = place(kUserA, kNyanko, IXYH(10, 4, 0));
    recorderEnemy(kTarget, 12, 4);
    const int from = world->getCurrentFrame();
    // Stops between the skill's start at 1 and the first beam step at 19, so the cancel arrives
    // before anything has been struck.
    frames(10);
    nyanko->cancelAllAction(BtlServer::CANCEL_TYPE_STONE);
    frames(30);
    // The cancel adds its own line at 10, while the beam steps keep their four-frame spacing at
    // 19, 23 and 27.
    EXPECT_EQ(skillSteps(58, from),
              (Lines{"1 nskl 58 0 26 1", "10 nskl 58 2 0 0", "19 nskl 58 1 2 3", "23 nskl 58 1 3 3",
                     "27 nskl 58 1 4 3"}));
}

TEST_F(BeamInkTest, TheOpeningFireBurnsTenFramesAfterCreation) {
    // Taken before the dragon is placed, so the count runs from its creation.
    const int from = world->getCurrentFrame();
    BtlServer::ChrParam* dragon = place(kUserA, kRedDragon, IXYH(10, 4, 0));
    // Holds back the dragon's own decisions, leaving the opening fire as the only skill activity.
    dragon->thinkWaitFrame = 1000000;
    frames(12);
    EXPECT_EQ(skillSteps(60, from), Lines{"10 nskl 60 1 1 0"});
    // Lasts its frames and 20 more on the client.
    EXPECT_EQ(linesOf("cdf", from), Lines{"10 cdf 7 80 10 4 0"});
}

TEST_F(BeamInkTest, TheSkillFireBurnsOnItsTarget) {
    BtlServer::ChrParam* dragon = place(kUserA, kRedDragon, IXYH(10, 4, 0));
    dragon->thinkWaitFrame = 1000000;
    const BtlServer::ChrParam* target = recorderEnemy(kTarget, 12, 5);
    // Lets the opening fire pass at frame 10. With the origin then at 11, it appears below as -1.
    frames(11);
    const int from = world->getCurrentFrame();
    // Called by hand between frames, so the skill's start is stamped with the origin frame itself.
    ASSERT_TRUE(dragon->think_UseSkillWithAttackCancel(info(kUserA, kRedDragon), {target->getChrID()}));
    frames(7);
    // The skill's fire appears after the nskillStartFrame of 6, on the target's cell. It burns for
    // the 40 frames of nskillParam8, where the opening fire burns for the 60 of nskillFrame, hence
    // 60 and 80 in the lines below.
    EXPECT_EQ(skillSteps(60, from), (Lines{"-1 nskl 60 1 1 0", "0 nskl 60 2 18 0", "6 nskl 60 3 12 5"}));
    // On the target's cell, its frames and 20 more.
    EXPECT_EQ(linesOf("cdf", from), (Lines{"-1 cdf 7 80 10 4 0", "6 cdf 7 60 12 5 0"}));
}

TEST_F(BeamInkTest, AFlyingBestTargetMakesTheDragonStrikeOnlyFlyers) {
    auto* dragon = static_cast<BtlServer::ChrParamRedDragon*>(place(kUserA, kRedDragon, IXYH(10, 4, 0)));
    // At height 3 and alone in reach, so it is bound to be the best target.
    const BtlServer::ChrParam* sky = placeEnemy(kSkyTarget, 11, 4, 3);
    Battle::FindChrInfoArray found;
    // Choosing the target also sets attackMode as a side effect. The later hit search and
    // getAttackAtkType both depend on that mode, so the start search has to run first.
    ASSERT_EQ(dragon->enumerateChrForAttackStart(found, info(kUserA, kRedDragon)), 1);
    EXPECT_EQ(dragon->attackMode, BtlServer::ChrParamRedDragon::kModeFlying);
    EXPECT_EQ(dragon->getAttackAtkType(), 7);
    // Added only after the mode is settled: the strike must pass over a ground unit that is within
    // reach.
    placeEnemy(kTarget, 12, 4);
    Battle::FindChrInfoArray struck;
    ASSERT_EQ(dragon->enumerateChrForAttackHit(struck, info(kUserA, kRedDragon)), 1);
    EXPECT_EQ(struck[0].chrID, sky->getChrID());
    // Switching the mode by hand turns the same search to the ground unit, with nothing moved on
    // the field.
    dragon->attackMode = BtlServer::ChrParamRedDragon::kModeGround;
    ASSERT_EQ(dragon->enumerateChrForAttackHit(struck, info(kUserA, kRedDragon)), 1);
    EXPECT_NE(struck[0].chrID, sky->getChrID());
    EXPECT_EQ(dragon->getAttackAtkType(), 0);
}

TEST_F(BeamInkTest, ADragonFacingOnlyBuildingsAttacksThem) {
    auto* dragon = static_cast<BtlServer::ChrParamRedDragon*>(place(kUserA, kRedDragon, IXYH(10, 4, 0)));
    // With no enemy unit on the field, the block is all the dragon can find.
    ASSERT_NE(world->buildBuilding(DataBase::BUILDING_TYPE_RNBLK, 0, IXYH(11, 4, 0), Battle::IChrSize()), nullptr);
    Battle::FindChrInfoArray found;
    ASSERT_GE(dragon->enumerateChrForAttackStart(found, info(kUserA, kRedDragon)), 1);
    EXPECT_EQ(dragon->attackMode, BtlServer::ChrParamRedDragon::kModeBuildings);
    Battle::FindChrInfoArray struck;
    // The hit search has to follow the mode as well, or the dragon would start an attack that
    // strikes nothing.
    EXPECT_GE(dragon->enumerateChrForAttackHit(struck, info(kUserA, kRedDragon)), 1);
}

TEST_F(BeamInkTest, AnEnemyPlayerIsInkedOnceDecidedByItsFirstUnit) {
    place(kUserA, kKraken, IXYH(10, 4, 0));
    kindtest::RecordingUnit* first = recorderEnemy(kTarget, 11, 4);
    kindtest::RecordingUnit* second = recorderEnemy(kTarget, 12, 4);
    const int from = world->getCurrentFrame();
    frames(60);
    const Lines steps = skillSteps(42, from);
    ASSERT_GE(steps.size(), 4u);
    // The start line carries the splash count 3 and the ink's 150 frames.
    EXPECT_EQ(steps[0], "1 nskl 42 0 3 150");
    EXPECT_EQ(steps[1], "49 nskl 42 2 22 0");
    // Both units in reach are struck once.
    EXPECT_EQ(hitsOf(first->getChrID(), from), Lines{"49 6000 2"});
    EXPECT_EQ(hitsOf(second->getChrID(), from), Lines{"49 6000 2"});
    const Lines notices = commandLines("sys 22", from);
    // Two units are struck, yet there is one set of notices: an opening 23 and three splashes of
    // 22. A set for each unit would make eight.
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(notices[0], "49 sys 22 23 150");
    // The first splash leaves in the frame of the strike. Each later one adds 1 to the number,
    // giving 150, 151 and 152.
    EXPECT_EQ(notices[1], "49 sys 22 22 150");
    EXPECT_NE(notices[2].find(" sys 22 22 151"), std::string::npos);
    EXPECT_NE(notices[3].find(" sys 22 22 152"), std::string::npos);
    const int gap1 = std::stoi(notices[2]) - std::stoi(notices[1]);
    const int gap2 = std::stoi(notices[3]) - std::stoi(notices[2]);
    // The spacing of the later splashes varies from 1 to 3 frames, so only its range is checked.
    EXPECT_TRUE(gap1 >= 1 && gap1 <= 3 && gap2 >= 1 && gap2 <= 3) << gap1 << " " << gap2;
}

TEST_F(BeamInkTest, AComputerPlayerIsPausedAndItsNoticesCarryThePause) {
    // Set before the Kraken strikes, since the player's state decides which number its notices
    // carry.
    users.GetUserInfo(kUserB)->connectState = DataBase::USER_STATE_CPU;
    place(kUserA, kKraken, IXYH(10, 4, 0));
    recorderEnemy(kTarget, 11, 4);
    const int from = world->getCurrentFrame();
    frames(60);
    const Lines notices = commandLines("sys 22", from);
    ASSERT_EQ(notices.size(), 4u);
    // The pause of 90 from nskillParam2 replaces the ink's 150, and the last splash counts on from
    // it to 92.
    EXPECT_EQ(notices[0], "49 sys 22 23 90");
    EXPECT_NE(notices[3].find(" sys 22 22 92"), std::string::npos);
}

TEST_F(BeamInkTest, AnInkedPlayerWhoLeftGetsNoMoreSplashes) {
    place(kUserA, kKraken, IXYH(10, 4, 0));
    recorderEnemy(kTarget, 11, 4);
    const int from = world->getCurrentFrame();
    // Ends exactly on the strike's frame: the opening notice and the first splash are out, the
    // other two still pending.
    frames(49);
    ASSERT_EQ(commandLines("sys 22", from).size(), 2u);
    users.RemoveUser(kUserB);
    // Two gaps of at most 3 frames would bring both pending splashes within 6 frames, so 10 are
    // enough to show that they stay away.
    frames(10);
    EXPECT_EQ(commandLines("sys 22", from).size(), 2u);
}

TEST_F(BeamInkTest, AKissThatLandsCharmsHurtsAndTheBallHealsItsSuccubus) {
    BtlServer::ChrParam* unit = place(kUserA, kSuccubus, IXYH(10, 4, 0));
    auto* succubus = static_cast<BtlServer::ChrParamSuccubus*>(unit);
    kindtest::RecordingUnit* target = recorderEnemy(kTarget, 11, 4);
    const int from = world->getCurrentFrame();
    // The kiss starts in frame 1 and creates its ball then, long before the kiss lands at 34.
    frames(2);
    const unsigned ball = succubus->ballChrID;
    ASSERT_NE(ball, 0u);
    // Makes room for the whole 700 of healing, so that a full health bar can't hide it.
    succubus->hp -= 1000;
    const int hurt = succubus->hp;
    // Runs to frame 102, past the ball's end: it sets off at 34, the drink shows at 68, and 26
    // frames later, at 94, the ball is gone.
    frames(100);
    EXPECT_EQ(skillSteps(59, from), (Lines{"1 nskl 59 0 " + std::to_string(ball) + " " + id(target),
                                           "6 nskl 59 1 0 0", "68 nskl 59 4 1 0"}));
    EXPECT_EQ(linesOf("cdf", from).size(), 1u);
    EXPECT_NE(linesOf("cdf", from).front().find(" cdf 6 94 "), std::string::npos);
    EXPECT_EQ(hitsOf(target->getChrID(), from), Lines{"34 6000 2"});
    EXPECT_TRUE(target->condition.isEffective(static_cast<DataBase::ConditionIndex>(14)));
    // The charm cuts the attack by 30 percent and the defence by 50, leaving 0.7 and 0.5.
    EXPECT_FLOAT_EQ(target->cond14AtkRatio, 0.7f);
    EXPECT_FLOAT_EQ(target->cond14DefRatio, 0.5f);
    // The meter at 1 of 2: 20% of the attack and 10% of the defence.
    EXPECT_EQ(succubus->meter, 1);
    // The ball sets off in the same frame as the kiss's hit.
    EXPECT_EQ(floorSteps(from), Lines{"34 dfe 0 0 0 0"});
    EXPECT_EQ(succubus->hp, hurt + 700);
    // The ball set off in the kiss's frame and runs its 35 frames from it.
    EXPECT_EQ(world->getObject(ball), nullptr) << "gone 26 frames after the drink";
}

TEST_F(BeamInkTest, AnAvoidedKissStillHurtsAndCancelsTheBall) {
    BtlServer::ChrParam* unit = place(kUserA, kSuccubus, IXYH(10, 4, 0));
    auto* succubus = static_cast<BtlServer::ChrParamSuccubus*>(unit);
    // Its antiSuccubusPer of 100 wards off the charm but not the damage.
    kindtest::RecordingUnit* target = recorderEnemy(kKissProof, 11, 4);
    const int from = world->getCurrentFrame();
    // Passes frame 34, where the kiss lands and a ball would set off.
    frames(40);
    EXPECT_EQ(hitsOf(target->getChrID(), from), Lines{"34 6000 2"});
    EXPECT_FALSE(target->condition.isEffective(static_cast<DataBase::ConditionIndex>(14)));
    EXPECT_EQ(succubus->meter, 0);
    EXPECT_TRUE(floorSteps(from).empty()) << "the ball never sets off";
    EXPECT_EQ(commandLines("nskl 0 0", from).size(), 1u) << "the avoid effect";
}

TEST_F(BeamInkTest, ALiveBallIsCancelledInsteadOfKissingAgain) {
    BtlServer::ChrParam* unit = place(kUserA, kSuccubus, IXYH(10, 4, 0));
    auto* succubus = static_cast<BtlServer::ChrParamSuccubus*>(unit);
    const BtlServer::ChrParam* target = recorderEnemy(kTarget, 11, 4);
    frames(2);
    auto* ball = succubus->getSuccubusBall(succubus->ballChrID);
    ASSERT_NE(ball, nullptr);
    // False means that no new skill began; the call is used up on ending the ball that already
    // exists.
    EXPECT_FALSE(succubus->think_UseSkillWithAttackCancel(info(kUserA, kSuccubus), {target->getChrID()}));
    EXPECT_EQ(ball->ballState, BtlServer::DamageFloorSuccubusBall::kStateDone);
}

TEST_F(BeamInkTest, ASuccubusAtItsMeterLimitKeepsItsBonuses) {
    BtlServer::ChrParam* unit = place(kUserA, kSuccubus, IXYH(10, 4, 0));
    auto* succubus = static_cast<BtlServer::ChrParamSuccubus*>(unit);
    // Set by hand so that exactly two drinks fill the meter.
    succubus->meterLimit = 2;
    const DataBase::UnitInfo* record = info(kUserA, kSuccubus);
    ASSERT_TRUE(succubus->absorb(record));
    ASSERT_TRUE(succubus->absorb(record));
    const int atk = succubus->plsAtk;
    const int def = succubus->plsDef;
    // Two drinks of two give the full 40 percent, rounded up: a power of 101 would yield 41.
    EXPECT_EQ(atk, (record->getPowAtk().calculated * 40 + 99) / 100);
    // A drink at the limit is refused, and both bonuses must stay as they were.
    EXPECT_FALSE(succubus->absorb(record));
    EXPECT_EQ(succubus->plsAtk, atk);
    EXPECT_EQ(succubus->plsDef, def);
    // A limit of 0 drinks nothing and divides by nothing.
    succubus->meter = 0;
    succubus->meterLimit = 0;
    EXPECT_FALSE(succubus->absorb(record));
}

TEST_F(BeamInkTest, ABallWhoseSuccubusDiedHealsNobodyAndStillEnds) {
    BtlServer::ChrParam* unit = place(kUserA, kSuccubus, IXYH(10, 4, 0));
    auto* ball = floorOf<BtlServer::DamageFloorSuccubusBall>(kUserA, unit, 6);
    // The ball is told its owner by ID, and it must be initialised before it is started.
    ball->InitSuccubusBall(unit->getChrID(), 0, info(kUserA, kSuccubus));
    ball->StartSuccubusBall();
    removeFromBattle(unit);
    // 35 frames of flight and 26 afterwards, 61 in all: the owner's death neither shortens nor
    // prolongs the ball's life.
    EXPECT_EQ(runUntilGone(ball->getChrID(), 100), 35 + 26);
}

TEST_F(BeamInkTest, CancellingAFlyingBallWithoutTheFlagChangesNothing) {
    BtlServer::ChrParam* unit = place(kUserA, kSuccubus, IXYH(10, 4, 0));
    auto* ball = floorOf<BtlServer::DamageFloorSuccubusBall>(kUserA, unit, 6);
    ball->InitSuccubusBall(unit->getChrID(), 0, info(kUserA, kSuccubus));
    ball->StartSuccubusBall();
    ball->CancelSuccubusBall(false);
    EXPECT_EQ(ball->ballState, BtlServer::DamageFloorSuccubusBall::kStateFlying);
    // With the flag set, the same call ends the ball even in mid-flight.
    ball->CancelSuccubusBall(true);
    EXPECT_EQ(ball->ballState, BtlServer::DamageFloorSuccubusBall::kStateDone);
}

}  // namespace
