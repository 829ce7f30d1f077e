// The kinds whose skill takes the place of a shot (Balloon, BommerFather,
// ChibiDragon, Drgrider, ChibiBlue), the Elf's skill shot and the two
// summon-time skills (Archer, Catapult). Frames are counted from the frame
// in which the unit decided.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/Kinds/ChrParamBalloon.h"
#include "Battle/Simulation/Kinds/ChrParamBommerFather.h"
#include "Battle/Simulation/Kinds/ChrParamChibiBlue.h"
#include "Battle/Simulation/Kinds/ChrParamElf.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"
#include "KindFixture.h"
#include "Util/JsonValue.h"

namespace {

using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// Checks skills that replace or change a shot, and two that run on summoning, through their event
// lines, hits and unit fields. SetUp() registers the kinds and the bullets; a test then places the
// shooter, places its enemies and calls decide(), whose frame is the zero for the offsets that
// follow. The enemies must stand before decide(), because the unit picks its action in that frame.
// The two summon skills need no enemy and count from the frame of placing.
constexpr int kBalloon = 5100;
constexpr int kBomber = 7400;
constexpr int kChibiDragon = 6600;
constexpr int kDrgrider = 5000;
constexpr int kChibiBlue = 10400;
constexpr int kElf = 6100;
constexpr int kArcher = 4500;
constexpr int kCatapult = 4700;

// A shooter: its body and six shot cells ahead on its row, on the ground and
// in the sky; a shot leaves 5 frames after it was started.
constexpr const char* kShooter =
    "\"atkType\":2,\"bulletType\":1,\"frnShootOut\":5,\"frmShootInter\":30,"
    "\"searchRect\":[{\"lv\":0,\"tbl\":\"*SSSSSS\"},{\"lv\":1,\"tbl\":\"*SSSSSS\"}]";
// The post wait of 10 applies unless a kind adds its own, as the Elf does with 70.
constexpr const char* kAtShot = "\"nskillWhen\":3,\"nskillPercent\":100,\"nskillPostWaitFrame\":10";

// Joins two JSON fragments with a comma, so more must not be empty. A kind with nothing to add
// uses kAtShot directly.
std::string skillAt(const char* when, const std::string& more) { return std::string(when) + "," + more; }

class ShotSkillTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        useKinds({{kBalloon, 51, skillAt(kAtShot, "\"nskillCount\":1,\"nskillParam1\":1,\"nskillParam2\":3,\"nskillAtkScale\":100"),
                   kShooter},
                  {kBomber, 74, skillAt(kAtShot, "\"nskillStartFrame\":5,\"nskillParam4\":300,\"nskillParam5\":300"),
                   kShooter},
                  {kChibiDragon, 66,
                   skillAt(kAtShot, "\"nskillStartFrame\":4,\"nskillParam5\":2,\"nskillParam6\":3,\"nskillParam7\":5"),
                   kShooter},
                  {kDrgrider, 50, skillAt(kAtShot, "\"nskillStartFrame\":4"), kShooter},
                  {kChibiBlue, 104, kAtShot, kShooter},
                  {kElf, 61, skillAt(kAtShot, "\"nskillPostWaitFrame\":70"), kShooter},
                  {kArcher, 45, "\"nskillWhen\":6,\"nskillPercent\":100,\"nskillStartFrame\":3,\"nskillParam1\":150",
                   "\"def\":500"},
                  {kCatapult, 47,
                   "\"nskillWhen\":6,\"nskillPercent\":100,\"nskillStartFrame\":2,\"nskillParam1\":40,"
                   "\"nskillParam2\":25"}});
        // Bullet 1 is the plain shot named by kShooter. Bullets 17 and 33 appear in the lobs of
        // the Drgrider and the ChibiDragon below.
        ASSERT_TRUE(master()->mMasterBulletArray.initWithJsonText(
            "{\"ParamArray\":[{\"bltID\":1,\"bltSpeed\":10},{\"bltID\":15,\"bltSpeed\":10},"
            "{\"bltID\":17,\"bltSpeed\":10},{\"bltID\":33,\"bltSpeed\":10}]}"));
    }
    // The kind at (10, 4) decides in the next frame; that frame.
    template <class Kind = BtlServer::ChrParam>
    Kind* shooter(int unitID) {
        return static_cast<Kind*>(place(kUserA, unitID, IXYH(10, 4, 0)));
    }
    // Runs the deciding frame and returns its number, so an event in that same frame reads as 0.
    int decide() {
        frame();
        return world->getCurrentFrame();
    }
};

// The stages come at 0, 20, 20 + 12 = 32 and 33, and the five blast steps follow in frames 34 to
// 38.
TEST_F(ShotSkillTest, ABalloonWithRadiiThreeAndOneBlastsInFiveGrowingSteps) {
    auto* balloon = shooter<BtlServer::ChrParamBalloon>(kBalloon);
    auto* near = recorderEnemy(kTarget, 11, 4);
    auto* far = recorderEnemy(kTarget, 13, 4);
    const int from = decide();
    std::vector<float> progress;
    for (int i = 0; i < 60; ++i) {
        const float before = balloon->blastProgress;
        frame();
        // Only changes are kept, so the list holds one entry for each growing step however many
        // frames are run.
        if (balloon->blastProgress != before) progress.push_back(balloon->blastProgress);
    }
    EXPECT_EQ(skillSteps(51, from), (Lines{"0 nskl 51 1 0 0", "20 nskl 51 2 12 0", "32 nskl 51 3 3 1",
                                           "33 nskl 51 4 3 1"}));
    ASSERT_EQ(progress.size(), 5u);
    for (size_t i = 0; i < progress.size(); ++i) EXPECT_NEAR(progress[i], 0.2f * static_cast<float>(i + 1), 1e-6f);
    // Compared exactly, unlike the steps before it: the last one has to land on 1 and not merely
    // close to it.
    EXPECT_EQ(progress.back(), 1.0f);
    // The blast grows from the Balloon's cell: the near unit first, each once.
    const Lines nearHits = hitsOf(near->getChrID(), from);
    const Lines farHits = hitsOf(far->getChrID(), from);
    ASSERT_EQ(nearHits.size(), 1u);
    ASSERT_EQ(farHits.size(), 1u);
    // std::stoi reads the leading number of a hit line, which is its frame offset.
    EXPECT_LT(std::stoi(nearHits[0]), std::stoi(farHits[0]));
    EXPECT_GE(std::stoi(nearHits[0]), 34);
    EXPECT_LE(std::stoi(farHits[0]), 38);
    EXPECT_NE(nearHits[0].find(" 14"), std::string::npos);
}

TEST_F(ShotSkillTest, ABalloonsBlastSparesFlyers) {
    shooter(kBalloon);
    // The flyer is enough to start the skill, so all four stages appear, yet the blast leaves it
    // unharmed.
    auto* sky = recorderEnemy(kSkyTarget, 11, 4, 3);
    const int from = decide();
    frames(45);
    EXPECT_EQ(skillSteps(51, from).size(), 4u) << "a flyer in reach is a unit in reach";
    EXPECT_TRUE(hitsOf(sky->getChrID(), from).empty());
}

TEST_F(ShotSkillTest, ABalloonFacingOnlyABuildingShootsNormally) {
    BtlServer::BuildingParam* castle = BtlServer::BuildingParam::createCastle(world.get(), 2, 1, 1, 1, 0, true);
    world->pushBackObject(castle);
    castle->setMyPosAndCollision(IXYH(kWidth - 1, kDepth - 1, 0));
    // The castle is three cells ahead on the same row, within the six shot cells, but a building
    // does not set off the skill.
    place(kUserA, kBalloon, IXYH(kWidth - 4, kDepth - 1, 0));
    const int from = decide();
    frames(10);
    EXPECT_TRUE(skillSteps(51, from).empty());
    EXPECT_EQ(linesOf("shtU", from).size(), 1u) << "a plain shot at the castle";
}

struct BombCase {
    const char* name;
    // Removes the target after the decision and before the throw, when the skill can no longer be
    // called off.
    bool targetDiesFirst;
};

class BommerFatherThrowTest : public ShotSkillTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BommerFatherThrowTest, TheBombLeavesAboveItselfAndLandsOnItsTargetOrTheRememberedCell) {
    const BombCase c = GetParam();
    shooter(kBomber);
    auto* target = recorderEnemy(kTarget, 14, 4);
    const unsigned targetID = target->getChrID();
    const int from = decide();
    if (c.targetDiesFirst) removeFromBattle(target);
    // The throw comes nskillStartFrame 5 frames after the decision.
    frames(5);
    EXPECT_EQ(skillSteps(74, from), (Lines{"0 nskl 74 0 0 0"})) << c.name;
    EXPECT_EQ(linesOf("cdf", from), (Lines{"5 cdf 12 -1 11 10 0"})) << c.name;
    // A target that has gone is reported as 0, while the landing cell (14, 4) stays the same
    // because it was remembered at the decision.
    const std::string chr = c.targetDiesFirst ? "0" : std::to_string(targetID);
    EXPECT_EQ(floorSteps(from), (Lines{"5 dfe 1 14 4 " + chr})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, BommerFatherThrowTest,
                         ::testing::Values(BombCase{"target still there", false},
                                           BombCase{"target gone before the throw", true}));

struct ResumeCase {
    const char* name;
    const char* json;
    IXYH cell;
};

class BommerFatherResumeTest : public ShotSkillTest, public ::testing::WithParamInterface<ResumeCase> {};

// Fractions are cut towards zero: 3.7 becomes 3 and -2.5 becomes -2. Numbers outside the int range
// stop at its ends, and a value that is not a number gives 0, even the text "12".
TEST_P(BommerFatherResumeTest, TheTargetCellComesBackAsTheNearestWholeNumbers) {
    const ResumeCase c = GetParam();
    auto* bomber = shooter<BtlServer::ChrParamBommerFather>(kBomber);
    // Three different starting values show which coordinates a record leaves untouched, as in the
    // case with missing keys.
    bomber->targetCell = IXYH(7, 8, 9);
    Json::Value in;
    ASSERT_TRUE(Util::JsonValue::parse(std::string(c.json), in)) << c.name;
    bomber->setIndividualParameterByJson(in);
    EXPECT_EQ(bomber->targetCell, c.cell) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Records, BommerFatherResumeTest,
    ::testing::Values(
        ResumeCase{"floats", R"({"miTargetPosX":14.0,"miTargetPosY":4.0,"miTargetPosH":0.0})", IXYH(14, 4, 0)},
        ResumeCase{"fractions", R"({"miTargetPosX":3.7,"miTargetPosY":-2.5,"miTargetPosH":1})", IXYH(3, -2, 1)},
        ResumeCase{"not numbers", R"({"miTargetPosX":"12","miTargetPosY":null,"miTargetPosH":[1]})", IXYH(0, 0, 0)},
        ResumeCase{"out of range", R"({"miTargetPosX":1e40,"miTargetPosY":-1e12,"miTargetPosH":2147483647.0})",
                   IXYH(INT_MAX, INT_MIN, INT_MAX)},
        ResumeCase{"missing keys keep the cell", R"({"miTargetPosX":2.0})", IXYH(2, 8, 9)},
        ResumeCase{"not an object", "[1,2,3]", IXYH(7, 8, 9)}));

// Writes from one unit and reads into another, so the cell found at the end must have come through
// the JSON. The negative row shows that the sign survives.
TEST_F(ShotSkillTest, TheBommerFathersTargetCellTravelsThroughItsResumeJson) {
    auto* bomber = shooter<BtlServer::ChrParamBommerFather>(kBomber);
    bomber->targetCell = IXYH(14, -3, 2);
    Json::Value out(Json::objectValue);
    bomber->getIndividualParameterToJsonValue(out);
    // The coordinates are written as doubles although the cell holds integers, so the reader has
    // to turn them back.
    EXPECT_TRUE(out["miTargetPosX"].isDouble());
    auto* other = static_cast<BtlServer::ChrParamBommerFather*>(place(kUserA, kBomber, IXYH(3, 3, 0)));
    other->setIndividualParameterByJson(out);
    EXPECT_EQ(other->targetCell, IXYH(14, -3, 2));
}

// From x 10 the box covers columns 12 to 16 and rows 3 to 5. The farthest ground enemies inside
// are the two at x 15, and the one at x 13 is passed over as nearer.
TEST_F(ShotSkillTest, AChibiDragonLobsAtOneOfTheFarthestGroundEnemiesInItsBox) {
    shooter(kChibiDragon);
    recorderEnemy(kTarget, 13, 4);
    recorderEnemy(kTarget, 15, 3);
    recorderEnemy(kTarget, 15, 5);
    recorderEnemy(kTarget, 17, 4);            // beyond the box (x + 2 to x + 6)
    recorderEnemy(kSkyTarget, 16, 4, 3);      // flying
    recorderEnemy(kTarget, 16, 7);            // outside the three rows
    const int from = decide();
    frames(4);
    EXPECT_EQ(skillSteps(66, from), (Lines{"0 nskl 66 0 0 0"}));
    const Lines shots = linesOf("shtC", from);
    ASSERT_EQ(shots.size(), 1u);
    // Either of the two equally far cells is right, since the choice between them is not fixed.
    EXPECT_TRUE(shots[0] == "4 shtC 33 15 3" || shots[0] == "4 shtC 33 15 5") << shots[0];
}

TEST_F(ShotSkillTest, AChibiDragonWithNothingInItsBoxShootsNormally) {
    shooter(kChibiDragon);
    // One cell ahead, while the box begins two cells ahead, so the plain shot is used.
    recorderEnemy(kTarget, 11, 4);  // in shot reach, but short of the box
    const int from = decide();
    frames(10);
    EXPECT_TRUE(skillSteps(66, from).empty());
    EXPECT_FALSE(linesOf("shtU", from).empty());
}

TEST_F(ShotSkillTest, ADrgriderLobsItsBulletAtTheCellOfAGroundEnemy) {
    shooter(kDrgrider);
    recorderEnemy(kTarget, 14, 4);
    const int from = decide();
    frames(4);
    EXPECT_EQ(skillSteps(50, from), (Lines{"0 nskl 50 0 0 0"}));
    // The lob names the enemy's cell, and it leaves 4 frames after the decision, as
    // nskillStartFrame says.
    EXPECT_EQ(linesOf("shtC", from), (Lines{"4 shtC 17 14 4"}));
}

TEST(FavouringFrontDrawTest, OfFourEntriesTheFirstComesTwentyFiveTimesInFortyEight) {
    // A fixed seed gives the same draws in each run.
    Util::InitRand(7u);
    constexpr int kDraws = 96000;
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < kDraws; ++i) ++counts[BtlServer::kinds::favouringFront(4)];
    // 25/48, 13/48, 7/48, 3/48.
    const double expected[4] = {25.0 / 48, 13.0 / 48, 7.0 / 48, 3.0 / 48};
    // With 96000 draws the usual scatter is below 0.002, so 0.01 leaves ample room and still tells
    // the four shares apart.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(static_cast<double>(counts[i]) / kDraws, expected[i], 0.01) << i;
}

TEST_F(ShotSkillTest, AChibiBlueCallsItsCloudOnGroundOrFlyingUnitsButNotOnNothing) {
    for (bool groundToo : {true, false}) {
        useKinds({{kChibiBlue, 104, kAtShot, kShooter}});
        // The bullets are loaded again after useKinds(), in the same order as in SetUp().
        ASSERT_TRUE(master()->mMasterBulletArray.initWithJsonText("{\"ParamArray\":[{\"bltID\":1,\"bltSpeed\":10}]}"));
        auto* blue = shooter<BtlServer::ChrParamChibiBlue>(kChibiBlue);
        auto* sky = recorderEnemy(kSkyTarget, 15, 4, 3);
        auto* ground = groundToo ? recorderEnemy(kTarget, 12, 4) : nullptr;
        const int from = decide();
        EXPECT_EQ(skillSteps(104, from), (Lines{"0 nskl 104 1 0 0"})) << groundToo;
        EXPECT_EQ(blue->thinkWaitFrame, 10) << "held for its post wait";
        // The attack type follows the distance to the unit passed in: 2 for the flyer at x 15 and
        // 1 for the ground unit at x 12.
        EXPECT_EQ(blue->getShootAtkType(sky), 2) << "five cells ahead";
        if (ground) {
            EXPECT_EQ(blue->getShootAtkType(ground), 1) << "two cells ahead";
        }
    }
}

TEST_F(ShotSkillTest, AnElfSkillShotLeavesFiftyThreeFramesAfterItWasAsked) {
    auto* elf = shooter<BtlServer::ChrParamElf>(kElf);
    recorderEnemy(kTarget, 13, 4);
    const int from = decide();
    // The shot event runs in the frame it was decided in.
    EXPECT_TRUE(elf->attackSkill);
    // The skill shot waits 53 frames, against the 5 of a plain shot in kShooter. The checks below
    // find nothing after 52 frames and one shot after the next.
    EXPECT_EQ(elf->shotFrame, 53);
    EXPECT_EQ(elf->thinkWaitFrame, 70);
    // Confusion is added after the decision, so the refusal below concerns a skill shot that is
    // already waiting.
    elf->condition.append(DataBase::CONDITION_CONFUSION, 1000, 100);
    EXPECT_FALSE(elf->attackToMyselfByConfuse()) << "no self hit with a skill shot";
    frames(52);
    EXPECT_TRUE(linesOf("shtU", from).empty());
    frame();
    EXPECT_EQ(linesOf("shtU", from).size(), 1u);
}

TEST_F(ShotSkillTest, AnElfShootsFlyersPlainlyWhenTheBattleValueSaysSo) {
    // Set before the Elf is placed and decides, so the decision already sees it.
    setBattleValues({{"BTLCHR_ELF_SKILL_FLYENEMY_TARGET", 0}});
    auto* elf = shooter<BtlServer::ChrParamElf>(kElf);
    recorderEnemy(kSkyTarget, 13, 4, 3);
    decide();
    EXPECT_FALSE(elf->attackSkill);
    EXPECT_NE(elf->shotFrame, 53);
}

TEST_F(ShotSkillTest, AnArcherRaisesItsDefenceOnceRightAfterItIsSummoned) {
    BtlServer::ChrParam* archer = shooter(kArcher);
    // There is no decide() here: the skill runs by itself from the frame of placing, and its start
    // frame of 3 is counted from there.
    const int from = world->getCurrentFrame();
    const int before = archer->getPowDef();
    frames(5);
    EXPECT_EQ(before, 1000);
    EXPECT_EQ(archer->plsDef, 150);
    // The line carries the raised defence, 1000 + 150 = 1150, and comes once although five frames
    // were run.
    EXPECT_EQ(skillSteps(45, from), (Lines{"3 nskl 45 " + std::to_string(before + 150) + " 0 0"}));
}

TEST_F(ShotSkillTest, ACatapultTakesTheSkillsMoveFramesRightAfterItIsSummoned) {
    BtlServer::ChrParam* catapult = shooter(kCatapult);
    const int from = world->getCurrentFrame();
    frames(3);
    EXPECT_EQ(catapult->plsFrmMvN, 10);
    EXPECT_EQ(catapult->plsFrmMvA, 5);
    // The skill's 40 and 25 are the move frames the unit ends up with, not amounts to add. The 10
    // and 5 checked above are the adjustments that lead there.
    EXPECT_EQ(catapult->getCalculatedFrameMoveNormal(), 40);
    EXPECT_EQ(catapult->getCalculatedFrameMoveAttack(), 25);
    EXPECT_EQ(skillSteps(47, from), (Lines{"2 nskl 47 0 0 0"}));
}

}  // namespace
