// The Ghost's and the Berserker's lasting states and the Cap's thrown cap,
// which flies out and back as a damage floor. Frames are counted from the
// frame before the first one stepped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamBerserker.h"
#include "Battle/Simulation/Kinds/ChrParamCap.h"
#include "Battle/Simulation/Kinds/ChrParamGhost.h"
#include "Battle/Simulation/Kinds/DamageFloorCap.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "KindFixture.h"
#include "Util/Rand.h"

namespace {

using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kGhost = 5200;
constexpr int kBerserker = 5600;
constexpr int kCap = 10000;
// Plain units that stop a cap, and that a cap passes without hurting them.
constexpr int kCapStopper = 600;
constexpr int kCapProof = 610;

// A fragment without braces: a kind's own fields follow it after a comma. A percent of 100 leaves
// nothing to chance, so the tests can expect exact frames.
constexpr const char* kAtAttack = "\"nskillWhen\":1,\"nskillPercent\":100";

class LastingStateTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        // Each entry gives the unit ID, the kind number that the skill lines carry after "nskl",
        // the skill fields, and optionally further unit fields. Many expected numbers below come
        // straight from these fields, so changing one here moves them.
        useKinds({{kGhost, 52, std::string(kAtAttack) + ",\"nskillParam1\":100,\"nskillParam2\":7,\"nskillFrame\":40,"
                                                         "\"nskillPostWaitFrame\":5"},
                  {kBerserker, 56,
                   std::string(kAtAttack) +
                       ",\"nskillParam1\":50,\"nskillParam2\":2,\"nskillParam3\":3,\"nskillAtkScale\":200,"
                       "\"nskillFrame\":10",
                   "\"frmShootInter\":40,\"frmAtkInter\":60"},
                  {kCap, 100,
                   std::string(kAtAttack) +
                       ",\"nskillParam3\":5,\"nskillParam4\":3,\"nskillParam5\":50,\"nskillParam6\":200,"
                       "\"nskillParam7\":20,\"nskillAtkScale\":100,\"nskillStartFrame\":2,\"nskillPostWaitFrame\":9,"
                       "\"nskillCoolTime\":100"},
                  {kCapStopper, 5, "", "\"antiCapPenetratePer\":100"},
                  {kCapProof, 5, "", "\"antiCapDamagePer\":100"}});
    }
    // A cap thrown by the Cap at (10, 4) as if it would attack: its floor.
    BtlServer::DamageFloorCap* throwCap(BtlServer::ChrParam* cap) {
        // The floor is built by hand with the same number 20 and the same cell (12, 4, 2) that the
        // "cdf" line shows when the Cap throws by itself. That lets a test watch a flight without
        // an enemy in reach and without the two start frames.
        auto* floor = floorOf<BtlServer::DamageFloorCap>(kUserA, cap, 20);
        floor->setMyPosAndCollision(IXYH(12, 4, 2));
        IXYH cell = cap->getMyIPos();
        floor->start(info(kUserA, kCap), cell, false);
        collect();
        return floor;
    }
};

TEST_F(LastingStateTest, ACapThatMeetsNothingTurnsAtItsLengthAndRisesOnTheWayBack) {
    BtlServer::ChrParam* cap = place(kUserA, kCap, IXYH(10, 4, 0));
    // Keeps the Cap from deciding anything during the test, so the floor made by hand is the only
    // one in flight.
    cap->thinkWaitFrame = 1000000;
    const int from = world->getCurrentFrame();
    BtlServer::DamageFloorCap* floor = throwCap(cap);
    // The ID is kept because the floor object is gone once runUntilGone succeeds, and the pointer
    // must not be used after that.
    const unsigned id = floor->getChrID();
    ASSERT_GT(runUntilGone(id, 200), 0);
    const Lines steps = floorSteps(from);
    // Out from x 13 every 3 frames; it turns at 12 + 5 and comes back 2 frames a cell.
    const Lines expected = {"0 dfe 1 3 1300 250",  "3 dfe 2 3 1400 250",  "6 dfe 2 3 1500 250",
                            "9 dfe 2 3 1600 250",  "12 dfe 2 3 1700 250", "15 dfe 3 2 1700 350",
                            "17 dfe 3 2 1660 440", "19 dfe 3 2 1590 510", "21 dfe 3 2 1500 550",
                            "23 dfe 3 2 1400 550", "25 dfe 3 2 1300 550", "27 dfe 3 2 1200 550",
                            "29 dfe 3 2 1100 550", "31 dfe 3 2 1000 550", "33 dfe 4 8 600 550"};
    EXPECT_EQ(steps, expected);
    int back = 0;
    // Step 3 lines run from frame 15 to frame 31, one every 2 frames, which makes 9. The closing
    // step 4 line is not counted.
    for (const std::string& line : steps) back += line.find(" dfe 3 ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(back, 5 + 4) << "a length L gives L + 4 hitting moves back";
}

TEST_F(LastingStateTest, ACapTurnsTwoCellsShortOfTheFarEdgeAndReportsWhatItLeft) {
    BtlServer::ChrParam* unit = place(kUserA, kCap, IXYH(30, 4, 0));
    unit->thinkWaitFrame = 1000000;
    auto* floor = floorOf<BtlServer::DamageFloorCap>(kUserA, unit, 20);
    floor->setMyPosAndCollision(IXYH(32, 4, 2));
    IXYH cell = unit->getMyIPos();
    floor->start(info(kUserA, kCap), cell, false);
    // Overrides the length of 5 from the record after start has set it. Twenty cells from x 32
    // would end at 52, past the field, so the edge has to turn the cap and not its length.
    floor->length = 20;
    // Six cells out at 3 frames each take 18 frames, so the turn is over by now, yet the cap must
    // still be flying because the floor is read next.
    frames(30);
    EXPECT_EQ(floor->turnCell.x, kWidth - 2);
    // The range left is the length less the cells flown from x 32 to the turn, and it is handed to
    // the unit at the turn without waiting for the cap to come back.
    EXPECT_EQ(static_cast<BtlServer::ChrParamCap*>(unit)->rangeLeft, 20 - (kWidth - 2 - 32));
}

TEST_F(LastingStateTest, GroundUnitsAreHitOnlyGoingOutAndFlyersOnlyComingBack) {
    BtlServer::ChrParam* cap = place(kUserA, kCap, IXYH(10, 4, 0));
    cap->thinkWaitFrame = 1000000;
    kindtest::RecordingUnit* ground = recorderEnemy(kTarget, 14, 4);
    kindtest::RecordingUnit* sky = recorderEnemy(kSkyTarget, 15, 4, 3);
    // Stands beyond the other two, on the path in both directions, so an empty list shows that it
    // is spared on the way out and on the way back.
    kindtest::RecordingUnit* proof = recorderEnemy(kCapProof, 16, 4);
    const int from = world->getCurrentFrame();
    const unsigned id = throwCap(cap)->getChrID();
    ASSERT_GT(runUntilGone(id, 200), 0);
    // The move to x 14 begins on frame 3 and takes 3 frames, so the blow lands on frame 6. One
    // entry only: the returning cap crosses the same cell without a second hit.
    EXPECT_EQ(hitsOf(ground->getChrID(), from), Lines{"6 6000 2"});
    // The outgoing cap passes x 15 around frame 9 and leaves the flyer alone. The hit comes on
    // frame 21, when the returning cap has dropped from 1590 to 1500.
    EXPECT_EQ(hitsOf(sky->getChrID(), from), Lines{"21 6000 2"});
    EXPECT_TRUE(hitsOf(proof->getChrID(), from).empty());
}

TEST_F(LastingStateTest, AUnitItCannotPassTurnsTheCapAndItsUnusedRangeCutsTheNextCoolTime) {
    BtlServer::ChrParam* unit = place(kUserA, kCap, IXYH(10, 4, 0));
    auto* cap = static_cast<BtlServer::ChrParamCap*>(unit);
    recorderEnemy(kTarget, 12, 4);
    recorderEnemy(kCapStopper, 14, 4);
    const int from = world->getCurrentFrame();
    // The skill starts on frame 1 and the floor appears nskillStartFrame, 2 frames, later on frame
    // 3.
    frames(4);
    ASSERT_EQ(linesOf("cdf", from), Lines{"3 cdf 20 -1 12 4 2"});
    EXPECT_EQ(skillSteps(100, from), Lines{"1 nskl 100 1 0 0"});
    frames(10);
    // Out to 13, then 14, where the stopper turns it: 3 of its 5 cells unused.
    const Lines steps = floorSteps(from);
    ASSERT_GE(steps.size(), 3u);
    // The outward lines fall on frames 3 and 6, so the third line is the turn on frame 9. It
    // starts from 1400, the stopper's own cell, and not from the 1700 that the full length would
    // reach.
    EXPECT_EQ(steps[2], "9 dfe 3 2 1400 350");
    EXPECT_EQ(cap->rangeLeft, 3);
    // 3 cells x 20 frames off the 100 of the next cool time, once.
    cap->OnSkillUpdate();
    EXPECT_EQ(cap->coolTimeCounter, 40);
    cap->OnSkillUpdate();
    EXPECT_EQ(cap->coolTimeCounter, 100);
}

TEST_F(LastingStateTest, AWalkingCapTriesOncePerCell) {
    BtlServer::ChrParam* unit = place(kUserA, kCap, IXYH(10, 4, 0));
    auto* cap = static_cast<BtlServer::ChrParamCap*>(unit);
    const DataBase::UnitInfo* record = info(kUserA, kCap);
    ASSERT_TRUE(cap->SkillUse(record, true));
    EXPECT_EQ(cap->lastThrowX, 10);
    // Puts the counters back so that a use is possible again. The attack call below succeeds with
    // the same counters, which proves that the refusal comes from the unchanged cell, x 10, and
    // from nothing else.
    cap->skillCount = 5;
    cap->coolTimeCounter = 0;
    EXPECT_FALSE(cap->SkillUse(record, true)) << "not again from the same cell";
    EXPECT_TRUE(cap->SkillUse(record, false)) << "an attack may throw from it";
    // A walking throw starts the walking cool time.
    cap->walkingThrow = true;
    cap->SkillCoolTimeStart(0);
    EXPECT_EQ(cap->coolTimeCounter, 200);
}

TEST_F(LastingStateTest, AGhostSummonedWithFullChanceBecomesAGhostAfter55Frames) {
    const int from = world->getCurrentFrame();
    BtlServer::ChrParam* ghost = place(kUserA, kGhost, IXYH(10, 4, 0));
    ghost->thinkWaitFrame = 1000000;
    frames(100);
    // Preparation is announced on frame 25 and the state begins 30 frames later on 55. It lasts
    // the 40 frames of nskillFrame, so it ends on 95, inside the 100 frames stepped.
    EXPECT_EQ(skillSteps(52, from), (Lines{"25 nskl 52 0 6 0", "55 nskl 52 1 0 0", "95 nskl 52 2 0 0"}));
    EXPECT_FALSE(ghost->isConditionSkill(BtlServer::kinds::kOwnLastingState));
}

TEST_F(LastingStateTest, AGhostIsUntouchableInItsStateUntilItIsRemoved) {
    BtlServer::ChrParam* ghost = place(kUserA, kGhost, IXYH(10, 4, 0));
    ghost->thinkWaitFrame = 1000000;
    // One frame past the start of the state on frame 55.
    frames(56);
    ASSERT_TRUE(ghost->isConditionSkill(BtlServer::kinds::kOwnLastingState));
    EXPECT_GT(ghost->invincibleFrame, 0);
    ghost->cancelAllAction(BtlServer::CANCEL_TYPE_STONE);
    EXPECT_TRUE(ghost->isConditionSkill(BtlServer::kinds::kOwnLastingState)) << "a cancel does not end the ghost state";
    // Taken after the state began, so its start line is left out and the removal counts as frame
    // 0.
    const int from = world->getCurrentFrame();
    ghost->removeConditionSkill(BtlServer::kinds::kOwnLastingState);
    collect();
    EXPECT_EQ(skillSteps(52, from).back(), "0 nskl 52 2 0 0");
    EXPECT_EQ(ghost->invincibleFrame, 0);
    // Ending the state takes the invincibility away at once and leaves a wait of 7 frames, the
    // value of nskillParam2.
    EXPECT_EQ(ghost->skillWaitFrame, 7);
}

TEST_F(LastingStateTest, AGhostCancelledOutsideItsStateStillSendsItsEndStep) {
    // Still preparing: the cancel ends the preparation too.
    BtlServer::ChrParam* ghost = place(kUserA, kGhost, IXYH(10, 4, 0));
    ghost->thinkWaitFrame = 1000000;
    const int from = world->getCurrentFrame();
    ghost->cancelAllAction(BtlServer::CANCEL_TYPE_SLEEP);
    // Runs past frames 25 and 55, where the preparation and state lines would come. Only the end
    // line from the cancel may appear, which shows that nothing was left pending.
    frames(60);
    EXPECT_EQ(skillSteps(52, from), Lines{"0 nskl 52 2 0 0"});
    EXPECT_FALSE(ghost->isConditionSkill(BtlServer::kinds::kOwnLastingState));
}

TEST_F(LastingStateTest, ARagingBerserkerKeepsRagingAtLeast44FramesAfterEachAttack) {
    BtlServer::ChrParam* berserker = place(kUserA, kBerserker, IXYH(10, 4, 0));
    kindtest::RecordingUnit* target = recorderEnemy(kTarget, 11, 4);
    const int from = world->getCurrentFrame();
    frames(3);
    // With the target gone after the first attack, no second attack can push the end of the rage
    // back again.
    removeFromBattle(target);
    frames(57);
    // Rage at the first attack decision, the attack itself in the next think, 44 frames more.
    EXPECT_EQ(skillSteps(56, from), (Lines{"1 nskl 56 1 0 0", "46 nskl 56 2 0 0"}));
    EXPECT_FALSE(berserker->berserkMode);
}

TEST_F(LastingStateTest, RageChangesMovesAndAttackFromTheRecord) {
    auto* berserker = static_cast<BtlServer::ChrParamBerserker*>(place(kUserA, kBerserker, IXYH(10, 4, 0)));
    berserker->setConditionSkill(info(kUserA, kBerserker), 1);
    EXPECT_TRUE(berserker->berserkMode);
    // Half the move frames of 30 and 20 more, twice the attack.
    EXPECT_EQ(berserker->plsFrmMvN, 15);
    EXPECT_EQ(berserker->plsFrmMvA, 10);
    // The pls fields hold what is added to the unit's own values. A scale of 200 percent therefore
    // shows up as one whole extra attack, not as two.
    EXPECT_EQ(berserker->plsAtk, info(kUserA, kBerserker)->getPowAtk().calculated);
    // Removing the state has to take the additions back to zero, or they would stay on the unit
    // after its rage.
    berserker->removeConditionSkill(BtlServer::kinds::kOwnLastingState);
    EXPECT_EQ(berserker->plsFrmMvN, 0);
    EXPECT_EQ(berserker->plsAtk, 0);
}

TEST_F(LastingStateTest, ARagingBerserkerZigZagsWithItsTwoDrawsInOrder) {
    auto* berserker = static_cast<BtlServer::ChrParamBerserker*>(place(kUserA, kBerserker, IXYH(10, 4, 0)));
    berserker->setConditionSkill(info(kUserA, kBerserker), 1);
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        Util::InitRand(seed);
        // Repeats the unit's draws from the same seed: first the sign, then 2 to 4 rows. Draws of
        // 0 and 1 give a sign of -1 and 3 rows, so the step is (1, -3, 0). Swapping the draws in
        // the unit, or adding one before them, changes the battle's random sequence and breaks
        // this check.
        const int sign = 2 * Util::Rand(2) - 1;
        const int rows = sign * (2 + Util::Rand(3));
        Util::InitRand(seed);
        IXYH step;
        EXPECT_GT(berserker->think_Move_Front(step, info(kUserA, kBerserker)), 0);
        EXPECT_EQ(step, IXYH(1, rows, 0)) << seed;
    }
}

TEST_F(LastingStateTest, ABerserkerThatWalkedLongerThanItsShotIntervalRagesWhileWalking) {
    auto* berserker = static_cast<BtlServer::ChrParamBerserker*>(place(kUserA, kBerserker, IXYH(10, 4, 0)));
    const int from = world->getCurrentFrame();
    // Steps of 30 frames against the shot interval of 40: the second step rages.
    frames(40);
    // The first step starts on frame 1 and counts 30 walked frames, below 40. The second, on frame
    // 31, brings the count to 60 and sets off the rage, which also clears the count. The step
    // number is 0 here, while a rage begun by an attack sends 1.
    EXPECT_EQ(skillSteps(56, from), Lines{"31 nskl 56 0 0 0"});
    EXPECT_TRUE(berserker->berserkMode);
    EXPECT_EQ(berserker->walkedFrames, 0);
}

}  // namespace
