// The floors that strike on a schedule of their own: the two water pillars,
// the jumping bomb and the circle. Frames are counted from the floor's first
// update.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/DamageFloorBomSkill.h"
#include "Battle/Simulation/Kinds/DamageFloorKor.h"
#include "Battle/Simulation/Kinds/DamageFloorPillar.h"
#include "KindFixture.h"

namespace {

using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// The pillars, the bomb and the circle read their settings from the unit that makes them, so each
// maker has its own record. The two bombers differ in jump count (3 against 0) and in
// nskillParam8, which the second one sets so that its blast also reaches flying units.
constexpr int kDragon = 8700;
constexpr int kBomber = 7400;
constexpr int kBomberFlyingPass = 7410;
constexpr int kKorpokkur = 8600;

class StrikeFloorTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        useKinds({{kDragon, 87, ""},
                  {kBomber, 74,
                   "\"nskillParam1\":3,\"nskillParam2\":500,\"nskillParam3\":500,\"nskillParam4\":1500,"
                   "\"nskillParam5\":1500,\"nskillParam6\":50,\"nskillParam7\":20,\"nskillAtkScale\":100"},
                  {kBomberFlyingPass, 75,
                   "\"nskillParam1\":0,\"nskillParam4\":300,\"nskillParam5\":300,\"nskillParam8\":1,"
                   "\"nskillAtkScale\":100"},
                  {kKorpokkur, 86,
                   "\"nskillStartFrame\":10,\"nskillParam1\":2,\"nskillParam2\":1,\"nskillParam5\":50,"
                   "\"nskillParam7\":2,\"nskillAtkScale\":300"}});
    }
    // The maker stands in the corner at column 1 of row 0, well away from the cells where the
    // floors work.
    kindtest::RecordingUnit* maker(int unitID) { return placeRecorder(kUserA, unitID, IXYH(1, 0, 0)); }
    // Call this after the floor is set up and before any frame is stepped; a later call would
    // shift every expected frame number.
    int firstUpdate() const { return world->getCurrentFrame() + 1; }
    // The power is taken by value, so scaling it leaves the unit's own untouched. Going through
    // scaleFloat gives the expected number the rounding of PowerParam itself; 160 percent becomes
    // a factor of 1.6.
    static std::string power(DataBase::PowerParam p, float percent) {
        p.scaleFloat(percent * 0.01f);
        return std::to_string(p.calculated);
    }
};

// One path of the pillar over the rows. startY is where it stands before the first move, so
// moveRows begins with the row after it.
struct PillarCase {
    const char* name;
    int startY;
    int rangeY;
    int directionY;
    Lines moveRows;  // the rows of its moves, in order
};

class PillarRowsTest : public StrikeFloorTest, public ::testing::WithParamInterface<PillarCase> {};

TEST_P(PillarRowsTest, TheArrivalPillarStaysBetweenItsRowsAndTheFieldsEdges) {
    const PillarCase c = GetParam();
    auto* floor = floorOf<BtlServer::DamageFloorBlueDragonStartPillar>(kUserA, maker(kDragon), 13);
    ASSERT_NE(floor, nullptr);
    floor->setMyPosAndCollision(IXYH(10, c.startY, 0));
    // The fifth value is the move interval and the sixth the step count: 4 steps give five moves
    // here, just as 1 step gives two in the next test. The last value limits how far the pillar
    // strays from its start row.
    floor->setParameters(1, 1, 8, 700, 2, 4, 1, c.rangeY);
    // Set after setParameters, so that the case's own direction is the one in force at the first
    // move.
    floor->walk.directionY = c.directionY;
    const int from = firstUpdate();
    // The first move comes when its first interval runs out (update 1); showing
    // itself in update 3 holds the next one for 30 frames, then one every 2.
    EXPECT_EQ(runUntilGone(floor->getChrID(), 200), 32 + 2 * 3 + 1);
    Lines rows;
    for (const std::string& step : floorSteps(from)) {
        // Only the move steps count, and the row is the last number of the line, hence the cut
        // after the last space.
        if (step.find(" dfe 2 ") != std::string::npos) rows.push_back(step.substr(step.rfind(' ') + 1));
    }
    // From row 8 with range 2 the pillar could go from 6 to 10, but the field ends at row 9. It
    // moves to 9, turns, goes down to 6 and turns again to 7.
    EXPECT_EQ(rows, c.moveRows) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, PillarRowsTest,
                         ::testing::Values(PillarCase{"edge row, range 0", 9, 0, 1, {"9", "9", "9", "9", "9"}},
                                           PillarCase{"bounces at the last row", 8, 2, 1, {"9", "8", "7", "6", "7"}},
                                           PillarCase{"bounces at row 0", 1, 3, -1, {"0", "1", "2", "3", "4"}}));

TEST_F(StrikeFloorTest, TheArrivalPillarShowsItselfMovesAndEndsWithItsStepsAndHitsAnObjectAgain) {
    auto* floor = floorOf<BtlServer::DamageFloorBlueDragonStartPillar>(kUserA, maker(kDragon), 13);
    ASSERT_NE(floor, nullptr);
    floor->setMyPosAndCollision(IXYH(10, 4, 0));
    floor->setParameters(2, 2, 3, 700, 4, 1, 0, 0);
    auto* ground = recorderEnemy(kTarget, 11, 4);
    auto* sky = recorderEnemy(kSkyTarget, 11, 5, 3);
    const int from = firstUpdate();
    // The last update is number 36, and counting from 0 makes that 37 frames. The second move
    // comes 4 frames after the one at 32, and the pillar ends in that same update.
    EXPECT_EQ(runUntilGone(floor->getChrID(), 100), 37);
    EXPECT_EQ(floorSteps(from), (Lines{"3 dfe 1 2 2 0", "32 dfe 2 4 11 4", "36 dfe 2 4 12 4", "36 dfe 3 4 12 4"}));
    // A hit interval of 3 hits every 5 frames; the first after its own 3.
    Lines expected;
    // Gives seven hits, at 2, 7, 12, 17, 22, 27 and 32; the next would fall at 37, when the pillar
    // is gone.
    for (int f = 2; f <= 36; f += 5) expected.push_back(std::to_string(f) + " 700 31");
    EXPECT_EQ(hitsOf(ground->getChrID(), from), expected);
    // This pillar passes under flying units, unlike the skill pillar in the next test.
    EXPECT_TRUE(hitsOf(sky->getChrID(), from).empty());
}

TEST_F(StrikeFloorTest, TheSkillPillarHitsEachObjectOnceFlyingOnesTooAndMovesAtItsOwnInterval) {
    auto* floor = floorOf<BtlServer::DamageFloorBlueDragonSkillPillar>(kUserA, maker(kDragon), 14);
    ASSERT_NE(floor, nullptr);
    floor->setMyPosAndCollision(IXYH(10, 4, 0));
    // The two 3s, the power of 900 and the 4 moves can be traced in the expected lines below: a
    // move at 2, 5, 8 and 11, then the end.
    floor->setParameters(1, 1, 3, 3, 0, 0, 900, -1, 4, 0.5f);
    auto* ahead = recorderEnemy(kTarget, 14, 4);
    auto* sky = recorderEnemy(kSkyTarget, 12, 4, 3);
    const int from = firstUpdate();
    EXPECT_EQ(runUntilGone(floor->getChrID(), 100), 12);
    // Moves every 3 frames while hits come every 5.
    EXPECT_EQ(floorSteps(from), (Lines{"2 dfe 5 3 11 4", "5 dfe 5 3 12 4", "8 dfe 5 3 13 4", "11 dfe 5 3 14 4",
                                       "11 dfe 6 3 14 4"}));
    // The unit is hit in update 0 and never again, although the pillar arrives at its own cell,
    // column 14, in update 11.
    EXPECT_EQ(hitsOf(ahead->getChrID(), from), (Lines{"0 900 32"})) << "the first hit, four cells ahead";
    EXPECT_EQ(hitsOf(sky->getChrID(), from), (Lines{"5 900 32"})) << "once, though still near at the hit of 10";
}

TEST_F(StrikeFloorTest, ABombWithNoJumpsExplodesAtItsFirstSearchAndIsGoneTwentyFramesLater) {
    auto* unit = maker(kBomberFlyingPass);
    auto* target = recorderEnemy(kTarget, 20, 4);
    auto* sky = recorderEnemy(kSkyTarget, 21, 4, 3);
    auto* floor = floorOf<BtlServer::DamageFloorBomSkill>(kUserA, unit, 12);
    ASSERT_NE(floor, nullptr);
    // The position argument is not where the bomb ends up: with a target ID given it starts on the
    // target's cell, as the next check shows.
    floor->initialize(nullptr, target->getChrID(), IXYH(0, 0, 0));
    EXPECT_EQ(floor->getMyIPos(), IXYH(20, 4, 0));
    const int from = firstUpdate();
    EXPECT_EQ(runUntilGone(floor->getChrID(), 100), 36);
    // Steps are counted from one frame earlier than hits, because the first step is issued by
    // initialize before any update. The blast step at 15 and the hit at 14 are therefore the same
    // frame.
    EXPECT_EQ(floorSteps(from - 1),
              (Lines{"0 dfe 1 20 4 " + std::to_string(target->getChrID()), "15 dfe 5 300 300 1", "36 dfe 7 0 0 0"}));
    const std::string full = power(unit->getPowAtk(), 100);
    // With no jumps made the blast keeps its plain scale of 100 percent.
    EXPECT_EQ(hitsOf(target->getChrID(), from), (Lines{"14 " + full + " 14"})) << "ground units at the blast";
    EXPECT_EQ(hitsOf(sky->getChrID(), from), (Lines{"21 " + full + " 2"})) << "flying units six frames later";
}

TEST_F(StrikeFloorTest, ABombThatJumpedThreeTimesBlastsWithItsScalePlusTwentyPerJump) {
    auto* unit = maker(kBomber);
    std::vector<kindtest::RecordingUnit*> targets;
    // Four units two cells apart, one for each stop: three are left behind by a jump and the
    // fourth is where the bomb goes off.
    for (int i = 0; i < 4; ++i) targets.push_back(recorderEnemy(kTarget, 20 + 2 * i, 4));
    auto* sky = recorderEnemy(kSkyTarget, 21, 4, 3);
    auto* floor = floorOf<BtlServer::DamageFloorBomSkill>(kUserA, unit, 12);
    ASSERT_NE(floor, nullptr);
    floor->initialize(nullptr, targets[0]->getChrID(), IXYH(0, 0, 0));
    const int from = firstUpdate();
    // Each stop takes 14 frames, so three jumps fall at 14, 28 and 42 and the blast at 56. The
    // remaining 22 are the same as in the bomb without jumps, which is gone after 14 + 22 = 36.
    EXPECT_EQ(runUntilGone(floor->getChrID(), 200), 14 * 4 + 22);
    const std::string jump = power(unit->getPowAtk(), 50);
    // The scale is nskillAtkScale plus nskillParam7 for each jump: 100 + 3 * 20 = 160. The jump
    // hits use nskillParam6, which is 50.
    const std::string blast = power(unit->getPowAtk(), 160);
    int jumpHits = 0;
    for (const kindtest::RecordingUnit* t : targets) {
        const Lines got = hitsOf(t->getChrID(), from);
        // Guards the call to back(), which is undefined on an empty vector.
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back(), "56 " + blast + " 14") << "every ground unit in the blast";
        // The running count doubles as the index of the next jump: at 0 it looks for a hit in
        // frame 14, at 1 for 28, at 2 for 42. This works only while the targets are listed in the
        // order in which the bomb leaves them.
        for (const std::string& line : got) jumpHits += line == std::to_string(14 * (1 + jumpHits)) + " " + jump + " 0";
    }
    EXPECT_EQ(jumpHits, 3) << "the unit left behind is hurt at each jump";
    EXPECT_TRUE(hitsOf(sky->getChrID(), from).empty()) << "blast mode 0 spares flying units";
    int jumpSteps = 0;
    for (const std::string& step : floorSteps(from)) jumpSteps += step.find(" dfe 2 ") != std::string::npos;
    EXPECT_EQ(jumpSteps, 3);
}

TEST_F(StrikeFloorTest, TheCircleStrikesTheAirThenTheGroundAndEndsWithItsGroundPass) {
    auto* unit = maker(kKorpokkur);
    auto* floor = floorOf<BtlServer::DamageFloorKor>(kUserA, unit, 15);
    ASSERT_NE(floor, nullptr);
    floor->setMyPosAndCollision(IXYH(10, 4, 0));
    // Taken before start, which issues its step at once; firstUpdate would be one frame too late
    // for it.
    const int sent = world->getCurrentFrame();
    floor->start(nullptr);
    auto* ground = recorderEnemy(kTarget, 12, 5);
    auto* sky = recorderEnemy(kSkyTarget, 13, 4, 3);
    auto* outside = recorderEnemy(kTarget, 12, 7);
    const int from = firstUpdate();
    // Picks up the step that start issued without stepping a frame, so the count from the first
    // update stays intact.
    collect();
    EXPECT_EQ(floorSteps(sent), (Lines{"0 dfe 3 201 3010 2"}));
    EXPECT_EQ(runUntilGone(floor->getChrID(), 200), 41) << "gone after its ground pass";
    EXPECT_EQ(hitsOf(sky->getChrID(), from), (Lines{"32 " + power(unit->getPowAtk(), 50) + " 2"}));
    // The ground pass comes at 30 plus the nskillStartFrame of 10. It uses the full nskillAtkScale
    // of 300 percent, while the earlier pass against the air uses the 50 of nskillParam5.
    EXPECT_EQ(hitsOf(ground->getChrID(), from), (Lines{"40 " + power(unit->getPowAtk(), 300) + " 2"}));
    // This unit stands three rows from the centre, outside the circle, whereas the one that is hit
    // is only one row off.
    EXPECT_TRUE(hitsOf(outside->getChrID(), from).empty());
}

TEST_F(StrikeFloorTest, ACircleThatWasNeverStartedStrikesNothingAndACircleWithoutSkillStillEnds) {
    auto* idle = floorOf<BtlServer::DamageFloorKor>(kUserA, maker(kKorpokkur), 15);
    ASSERT_NE(idle, nullptr);
    // Created through the world without a maker, so there is no unit to take a skill record from.
    // Type 15 must stay the circle's type, since the cast below is unchecked.
    const unsigned bare = world->createDamageFloorWithUnspecifiedID(kUserA, static_cast<DataBase::DamageFloorType>(15));
    auto* plain = static_cast<BtlServer::DamageFloorKor*>(world->getDamageFloorParam(bare));
    ASSERT_NE(plain, nullptr);
    plain->setMyPosAndCollision(IXYH(30, 9, 0));
    plain->start(nullptr);
    EXPECT_EQ(runUntilGone(bare, 100), 31) << "ground pass at 30 with no skill record";
    // Gives the idle circle far longer than the started one needed to end, so its survival shows
    // that it waits for start and does not merely run late.
    frames(50);
    EXPECT_NE(world->getObject(idle->getChrID()), nullptr);
    EXPECT_TRUE(hits.empty());
}

}  // namespace
