// The kinds that strike an area in place of an attack: the single quake, the
// spreading quake with its close blow, and the growing beam.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamCyclops.h"
#include "Battle/Simulation/Kinds/ChrParamGolem.h"
#include "Battle/Simulation/Kinds/ChrParamaGLM.h"
#include "KindFixture.h"

namespace {

using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kGolem = 3500;
constexpr int kQuaker = 8800;
constexpr int kCyclops = 4900;

class AreaStrikeTest : public KindFixture {};

TEST_F(AreaStrikeTest, TheSingleQuakeStrikesAroundTheUnitOnceAndSparesFlyersUnlessAsked) {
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
        BtlServer::ChrParam* far = placeEnemy(kTarget, 16, 5);
        frames(8);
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
    auto* golem = static_cast<BtlServer::ChrParamGolem*>(place(kUserA, kGolem, IXYH(10, 5, 0)));
    // In reach of the close blow and inside the quake as well.
    BtlServer::ChrParam* near = placeEnemy(kTarget, 12, 5);
    // Reached only by the full quake: 3.75 ahead of the quake's centre.
    BtlServer::ChrParam* edge = placeEnemy(kTarget, 17, 5);
    frame();
    ASSERT_EQ(skillSteps(35, 1), (Lines{"0 nskl 35 0 0 0"}));
    EXPECT_EQ(golem->radius1, 3);
    EXPECT_EQ(golem->radius2, 1);
    EXPECT_FLOAT_EQ(golem->increment, 1.01f / 3.f);
    EXPECT_EQ(golem->skillWaitFrame, BtlServer::ChrParamGolem::kFirstFrame);

    const float expected[] = {0.33666667f, 0.67333335f, 1.01f};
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
        Lines expected = {"0 nskl 49 0 " + std::to_string(c.announced) + " 0"};
        for (size_t i = 0; i < c.stepFrames.size(); ++i)
            expected.push_back(std::to_string(c.stepFrames[i]) + " nskl 49 1 " + std::to_string(i + 2) + " 0");
        const Lines steps = skillSteps(49, 1);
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
    EXPECT_EQ(damageOf(wide->getChrID()), (Lines{"23 tp 2"}));
}

}  // namespace
