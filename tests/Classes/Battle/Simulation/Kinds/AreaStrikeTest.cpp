// The kinds that strike an area in place of an attack: the single quake, the
// spreading quake with its close blow, and the growing beam.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamCerberus.h"
#include "Battle/Simulation/Kinds/ChrParamCyclops.h"
#include "Battle/Simulation/Kinds/ChrParamFrog.h"
#include "Battle/Simulation/Kinds/ChrParamGolem.h"
#include "Battle/Simulation/Kinds/ChrParamaGLM.h"
#include "KindFixture.h"

namespace {

using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// These are unit IDs. The number beside each in useKinds() is the skill's, and it comes back as
// the first number after "nskl" in the recorded lines.
constexpr int kGolem = 3500;
constexpr int kQuaker = 8800;
constexpr int kCyclops = 4900;
constexpr int kPanda = 8200;
constexpr int kCerberus = 2700;
constexpr int kFrog = 5400;

class AreaStrikeTest : public KindFixture {};

TEST_F(AreaStrikeTest, TheSingleQuakeStrikesAroundTheUnitOnceAndSparesFlyersUnlessAsked) {
    // Runs the same field twice, so hitSky is both the skill parameter and the number of hits
    // expected on the flyer.
    for (int hitSky : {0, 1}) {
        SCOPED_TRACE(hitSky);
        useKinds({{kQuaker, 88,
                   "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillStartFrame\":6,\"nskillPostWaitFrame\":30,"
                   "\"nskillParam1\":3,\"nskillParam2\":2,\"nskillParam3\":" + std::to_string(hitSky) +
                       ",\"nskillAtkScale\":100"}});
        place(kUserA, kQuaker, IXYH(10, 5, 0));
        BtlServer::ChrParam* front = placeEnemy(kTarget, 12, 5);
        BtlServer::ChrParam* beside = placeEnemy(kTarget, 9, 7);
        BtlServer::ChrParam* sky = placeEnemy(kSkyTarget, 11, 5, 3);
        // Six columns away, outside the radius of 3, while the enemy at (9, 7) shows that the
        // quake also reaches behind the unit and two rows aside.
        BtlServer::ChrParam* far = placeEnemy(kTarget, 16, 5);
        frames(8);
        // skillSteps() counts frames from the frame passed in, here 1, while damageOf() gives the
        // battle frame itself. The strike 6 frames after the choice is therefore the damage of
        // frame 7.
        EXPECT_EQ(skillSteps(88, 1), (Lines{"0 nskl 88 1 0 0", "6 nskl 88 2 3 2"}));
        EXPECT_EQ(damageOf(front->getChrID()), (Lines{"7 tp 2"}));
        EXPECT_EQ(damageOf(beside->getChrID()), (Lines{"7 tp 2"}));
        EXPECT_EQ(damageOf(sky->getChrID()).size(), static_cast<size_t>(hitSky));
        EXPECT_TRUE(damageOf(far->getChrID()).empty());
    }
}

TEST_F(AreaStrikeTest, TheSpreadingQuakeGrowsInThreeStepsToItsFullRadiiAndStrikesNothingTwice) {
    useKinds({{kGolem, 35,
               "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam1\":1,\"nskillParam2\":3,\"nskillParam3\":1,"
               "\"nskillParam4\":50,\"nskillAtkScale\":100"}});
    // The cast is unchecked, so the class has to match the unit ID; it opens the kind's own fields
    // to the test.
    auto* golem = static_cast<BtlServer::ChrParamGolem*>(place(kUserA, kGolem, IXYH(10, 5, 0)));
    // In reach of the close blow and inside the quake as well.
    BtlServer::ChrParam* near = placeEnemy(kTarget, 12, 5);
    // Reached only by the full quake: 3.75 ahead of the quake's centre.
    BtlServer::ChrParam* edge = placeEnemy(kTarget, 17, 5);
    frame();
    ASSERT_EQ(skillSteps(35, 1), (Lines{"0 nskl 35 0 0 0"}));
    EXPECT_EQ(golem->radius1, 3);
    EXPECT_EQ(golem->radius2, 1);
    // The larger radius sets the number of steps, 3 here. They add up to 1.01 rather than 1, so
    // the last step passes the full radius in spite of float rounding.
    EXPECT_FLOAT_EQ(golem->increment, 1.01f / 3.f);
    EXPECT_EQ(golem->skillWaitFrame, BtlServer::ChrParamGolem::kFirstFrame);

    const float expected[] = {0.33666667f, 0.67333335f, 1.01f};
    // With the one above, 40 frames have now run. The next three are the quake's steps, in frames
    // 41, 42 and 43.
    frames(39);
    for (float progress : expected) {
        frame();
        EXPECT_NEAR(golem->progress, progress, 1e-5f);
    }
    EXPECT_EQ(skillSteps(35, 1), (Lines{"0 nskl 35 0 0 0", "40 nskl 35 1 3 1"}));
    EXPECT_EQ(golem->skillWaitFrame, 0) << "the quake has ended";
    EXPECT_EQ(golem->quakeStep, 3);
    // The close blow at the first step; the quake does not strike it again.
    EXPECT_EQ(damageOf(near->getChrID()), (Lines{"41 tp 14"}));
    EXPECT_EQ(damageOf(edge->getChrID()), (Lines{"43 tp 14"})) << "only the full radius reaches it";
}

// Parameter 2 is -4 and parameter 3 is absent, and both radii end up as 1. Without that floor the
// increment would divide 1.01 by zero or by a negative number.
TEST_F(AreaStrikeTest, ZeroOrNegativeQuakeRadiiTakeOneCell) {
    useKinds({{kGolem, 35, "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam1\":0,\"nskillParam2\":-4"}});
    auto* golem = static_cast<BtlServer::ChrParamGolem*>(place(kUserA, kGolem, IXYH(10, 5, 0)));
    placeEnemy(kTarget, 12, 5);
    frame();
    EXPECT_EQ(golem->radius1, 1);
    EXPECT_EQ(golem->radius2, 1);
    EXPECT_FLOAT_EQ(golem->increment, 1.01f);
    frames(40);
    EXPECT_EQ(golem->quakeStep, 1) << "one step reaches the full radius";
}

// The beam's steps as frames after the skill was chosen, and the length the
// start step announces.
TEST_F(AreaStrikeTest, TheBeamStepsFollowItsTable) {
    struct Case {
        int length;
        std::vector<int> stepFrames;
        int announced;
    };
    // The gaps shrink as the beam grows: 4 frames up to 42, 3 up to 57, 2 up to 61, then one step
    // a frame. The 14 values here and the 16 from the loop make the 30 steps of the longest case.
    std::vector<int> longBeam = {18, 22, 26, 30, 34, 38, 42, 45, 48, 51, 54, 57, 59, 61};
    for (int f = 62; f <= 77; ++f) longBeam.push_back(f);
    const Case cases[] = {
        {1, {18}, 18},
        {0, {18}, 18},  // a length below 1 is one step
        {3, {18, 22, 26}, 26},
        {30, longBeam, 68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        useKinds({{kCyclops, 49,
                   "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillAtkScale\":100,\"nskillParam1\":" +
                       std::to_string(c.length)}});
        auto* cyclops = static_cast<BtlServer::ChrParamCyclops*>(place(kUserA, kCyclops, IXYH(10, 5, 0)));
        placeEnemy(kTarget, 12, 5);
        // The beam of 30 ends 77 frames after the choice, before the next can start.
        frames(80);
        // The announced number has its own column because it is not always the last step's frame:
        // length 3 announces 26, its last step, but length 30 announces 68 while its steps run on
        // to 77.
        Lines expected = {"0 nskl 49 0 " + std::to_string(c.announced) + " 0"};
        // Step numbers in the lines start at 2, so the first entry of the table is written as step
        // 2.
        for (size_t i = 0; i < c.stepFrames.size(); ++i)
            expected.push_back(std::to_string(c.stepFrames[i]) + " nskl 49 1 " + std::to_string(i + 2) + " 0");
        const Lines steps = skillSteps(49, 1);
        // Guards the slice below, which would run past the end if lines were missing. Only the
        // beginning is compared, since a short beam leaves room within the 80 frames for further
        // lines.
        ASSERT_GE(steps.size(), expected.size());
        EXPECT_EQ(Lines(steps.begin(), steps.begin() + static_cast<long>(expected.size())), expected);
        EXPECT_EQ(cyclops->beamLength, 0) << "the beam has ended";
    }
}

TEST_F(AreaStrikeTest, TheBeamReachesOneCellFurtherEachStepAndStrikesEachEnemyOnce) {
    useKinds({{kCyclops, 49, "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillAtkScale\":100,\"nskillParam1\":6"}});
    place(kUserA, kCyclops, IXYH(10, 5, 0));
    BtlServer::ChrParam* close = placeEnemy(kTarget, 12, 5);
    // 3 cells beyond the beam's centre (x + 2): reached at the fourth step.
    BtlServer::ChrParam* ahead = placeEnemy(kTarget, 15, 5);
    // Two rows off: only the first two steps are that wide.
    BtlServer::ChrParam* wide = placeEnemy(kTarget, 13, 7);
    frames(50);
    // Steps at 18, 22, 26, 30 after the choice in frame 1.
    EXPECT_EQ(damageOf(close->getChrID()), (Lines{"19 tp 2"}));
    EXPECT_EQ(damageOf(ahead->getChrID()), (Lines{"31 tp 2"}));
    // One column past the centre, so the first step falls short of it and the second, the last one
    // wide enough, strikes in frame 23.
    EXPECT_EQ(damageOf(wide->getChrID()), (Lines{"23 tp 2"}));
}

TEST_F(AreaStrikeTest, ThePressFlattensOnceAndHurtsEvenTheFlattened) {
    useKinds({{kPanda, 82,
               "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillStartFrame\":5,\"nskillPostWaitFrame\":30,"
               "\"nskillParam1\":2,\"nskillParam2\":1,\"nskillParam3\":2,\"nskillFrame\":50,"
               "\"nskillEffectivePercent\":100,\"nskillAtkScale\":100"}});
    place(kUserA, kPanda, IXYH(10, 5, 0));
    BtlServer::ChrParam* fresh = placeEnemy(kTarget, 12, 5);
    BtlServer::ChrParam* flat = placeEnemy(kTarget, 13, 5);
    // Already pressed with 7 frames to go, so a second press would show as a jump towards the
    // skill's 50 frames.
    flat->appendCondition(DataBase::CONDITION_PRESS, 7, 100);
    BtlServer::ChrParam* sky = placeEnemy(kSkyTarget, 12, 5, 3);
    frames(6);
    EXPECT_EQ(skillSteps(82, 1), (Lines{"0 nskl 82 1 0 0", "5 nskl 82 2 0 0"}));
    EXPECT_EQ(damageOf(fresh->getChrID()), (Lines{"6 tp 2"}));
    EXPECT_EQ(damageOf(flat->getChrID()), (Lines{"6 tp 2"}));
    EXPECT_TRUE(damageOf(sky->getChrID()).empty()) << "flyers are not pressed";
    EXPECT_TRUE(fresh->condition.isEffective(DataBase::CONDITION_PRESS));
    // The full 50 frames were granted and at most a few have passed, whereas the one flattened
    // earlier is still on its old countdown, although both took the same damage.
    EXPECT_GT(fresh->condition.getItem(DataBase::CONDITION_PRESS)->remainFrame, 40);
    EXPECT_LE(flat->condition.getItem(DataBase::CONDITION_PRESS)->remainFrame, 7) << "not pressed again";
}

TEST_F(AreaStrikeTest, TheBitesFollowTheirTargetAndTurnToAnotherWhenItLeavesTheReach) {
    useKinds({{kCerberus, 27,
               "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam1\":50,\"nskillParam2\":60,"
               "\"nskillParam3\":70"}});
    auto* cerberus = static_cast<BtlServer::ChrParamCerberus*>(place(kUserA, kCerberus, IXYH(10, 5, 0)));
    BtlServer::ChrParam* one = placeEnemy(kTarget, 11, 5);
    BtlServer::ChrParam* two = placeEnemy(kTarget, 12, 5);
    frame();
    ASSERT_EQ(skillSteps(27, 1), (Lines{"0 nskl 27 1 0 0"}));
    ASSERT_NE(cerberus->targetChrID, 0u);
    // The test does not assume which of the two enemies in reach is chosen; it reads the choice
    // and names the pair accordingly.
    BtlServer::ChrParam* first = cerberus->targetChrID == one->getChrID() ? one : two;
    BtlServer::ChrParam* other = first == one ? two : one;
    // Lasts 100 frames, far beyond the first bite in frame 23, so its absence afterwards cannot be
    // mere expiry.
    first->appendCondition(DataBase::CONDITION_POISON, 100, 100);
    frames(22);
    EXPECT_EQ(damageOf(first->getChrID()), (Lines{"23 tp 2"}));
    EXPECT_FALSE(first->condition.isEffective(DataBase::CONDITION_POISON)) << "a bite strips the conditions";
    // The bitten one walks out of reach; the next bites find the other.
    first->setMyPosAndCollision(IXYH(kWidth - 1 - 20, 5, 0));
    // Carries the battle to frame 39, past the other two bites in frames 31 and 38. The target is
    // looked for again in mid-skill, so both land on the enemy that stayed.
    frames(16);
    EXPECT_EQ(damageOf(first->getChrID()).size(), 1u);
    EXPECT_EQ(damageOf(other->getChrID()), (Lines{"31 tp 2", "38 tp 2"}));
    EXPECT_EQ(cerberus->biteStep, 0);
    // After the third bite the step and the target return to 0, which stands for no target.
    EXPECT_EQ(cerberus->targetChrID, 0u);
}

TEST_F(AreaStrikeTest, TheFrogHopsTwiceComesDownAndQuakes) {
    useKinds({{kFrog, 54,
               "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam1\":2,\"nskillParam2\":1,\"nskillParam3\":2,"
               "\"nskillParam4\":75,\"nskillAtkScale\":100"}});
    auto* frog = static_cast<BtlServer::ChrParamFrog*>(place(kUserA, kFrog, IXYH(10, 5, 0)));
    // Read before any frame has run: the cool time comes from parameter 4 as soon as the unit is
    // placed.
    EXPECT_EQ(frog->coolTime, 75) << "the skill's own cool time";
    BtlServer::ChrParam* target = placeEnemy(kTarget, 12, 5);
    std::vector<int> stepsSeen;
    for (int i = 0; i < 20; ++i) {
        frame();
        // Notes a step only when it changes, so one that lasts several frames appears once and the
        // list shows the order alone.
        if (stepsSeen.empty() || stepsSeen.back() != frog->frogStep) stepsSeen.push_back(frog->frogStep);
    }
    // Hops at 1, 5 and 9 after the choice (the last one down), the landing at 13, then the quake.
    EXPECT_EQ(skillSteps(54, 1), (Lines{"0 nskl 54 0 2 0", "13 nskl 54 1 2 1", "14 nskl 54 2 2 1"}));
    EXPECT_EQ(stepsSeen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(frog->hopsLeft, 0);
    EXPECT_FALSE(frog->flying);
    EXPECT_EQ(frog->quakeSteps, 2) << "1.01 / 2 a step";
    // Landed on by a hop, then reached by the quake: once each.
    EXPECT_EQ(damageOf(target->getChrID()).size(), 2u);
}

}  // namespace
