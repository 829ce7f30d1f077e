// The Bat's clinging bite: the flight, the landing bite, the rhythm counted
// from the landing frame, the targets it refuses, what it is spared while it
// clings, and a resume that starts it afresh.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamBat.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParamBat;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kBat = 6800;

// Each test fields a bat with fieldBat, puts an enemy two cells ahead at (12, 5) and steps the
// world. Expected steps and hits are counted from startFrame, so they don't depend on how long the
// bat waits before its skill.
class BatBiteTest : public KindFixture {
protected:
    // landingBite is the percentage of the power dealt on landing; 0 means no bite there. The cast
    // is unchecked, so the kind 68 given here must be the one that creates a ChrParamBat.
    ChrParamBat* fieldBat(int landingBite) {
        useKinds({{kBat, 68,
                   "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillFrame\":40,\"nskillPostWaitFrame\":20,"
                   "\"nskillParam1\":10,\"nskillAtkScale\":100,\"nskillParam2\":" +
                       std::to_string(landingBite)}});
        return static_cast<ChrParamBat*>(place(kUserA, kBat, IXYH(10, 5, 0)));
    }
    // The frame of the skill's start (its step 1).
    int startFrame() const {
        // Each line begins with its absolute frame, and std::stoi stops at the space after it.
        for (const std::string& line : lines) {
            if (line.find(" nskl 68 1 ") != std::string::npos) return std::stoi(line);
        }
        // No start was recorded; the refusal test expects exactly this value.
        return -1;
    }
};

TEST_F(BatBiteTest, TheBatLandsAfter18FramesBitesFromTheLandingFrameOnAndLetsGoTwoCellsBack) {
    ChrParamBat* bat = fieldBat(50);
    kindtest::RecordingUnit* target = recorderEnemy(kTarget, 12, 5);
    const int power = bat->getPowAtk().calculated;
    frames(70);
    const int start = startFrame();
    ASSERT_GE(start, 0);
    const std::string id = std::to_string(target->getChrID());
    // The landing frame counts as the first of nskillFrame's 40, so the release comes at 18 + 40 -
    // 1 = 57. Its cell, 10 5, is two back from the target's 12.
    EXPECT_EQ(skillSteps(68, start),
              (Lines{"0 nskl 68 1 " + id + " 0", "18 nskl 68 2 0 0", "57 nskl 68 3 10 5"}));
    // The landing bite at half power, then every 10 frames counted from the landing frame.
    const std::string half = std::to_string((power + 1) / 2);
    const std::string full = std::to_string(power);
    // With nskillParam1 at 10 the first full bite falls at 18 + 10 - 1 = 27, and the last shares
    // frame 57 with the release. The half rounds up: a power of 101 would give 51.
    EXPECT_EQ(hitsOf(target->getChrID(), start),
              (Lines{"18 " + half + " 29", "27 " + full + " 29", "37 " + full + " 29", "47 " + full + " 29",
                     "57 " + full + " 29"}));
    EXPECT_FALSE(target->debuffBat) << "released";
    EXPECT_EQ(bat->getMyIPos(), IXYH(10, 5, 0));
    EXPECT_FALSE(bat->getBatStep());
    EXPECT_FALSE(bat->getCancelMoveAction());
}

TEST_F(BatBiteTest, WithoutALandingShareTheFirstBiteComesOnTheRhythm) {
    fieldBat(0);
    kindtest::RecordingUnit* target = recorderEnemy(kTarget, 12, 5);
    frames(30);
    const int start = startFrame();
    const Lines hits = hitsOf(target->getChrID(), start);
    ASSERT_FALSE(hits.empty());
    // The trailing space makes this match the whole frame number.
    EXPECT_EQ(hits.front().substr(0, 3), "27 ");
}

TEST_F(BatBiteTest, ATargetThatMovesAwayEndsTheClingAtOnce) {
    ChrParamBat* bat = fieldBat(50);
    kindtest::RecordingUnit* target = recorderEnemy(kTarget, 12, 5);
    // Past the landing at 18 and well before the normal release at 57.
    frames(25);
    ASSERT_EQ(bat->batStep, ChrParamBat::kStepClinging);
    const IXYH& at = target->getMyIPos();
    target->setMyPosAndCollision(IXYH(at.x + 1, at.y, at.h));
    frame();
    const int start = startFrame();
    // The release still names 10 5, although the target now stands at 13: the retreat is not
    // measured from the target's new cell.
    EXPECT_EQ(skillSteps(68, start).back(), std::to_string(world->getCurrentFrame() - start) + " nskl 68 3 10 5");
    EXPECT_FALSE(bat->getBatStep());
    EXPECT_FALSE(target->debuffBat);
}

TEST_F(BatBiteTest, WhileClingingOnlyItsOwnTargetCannotHitItAndItIsSparedConditionsAndGats) {
    ChrParamBat* bat = fieldBat(50);
    kindtest::RecordingUnit* target = recorderEnemy(kTarget, 12, 5);
    BtlServer::ChrParam* other = placeEnemy(kTarget, 13, 7);
    frames(20);
    ASSERT_EQ(bat->batStep, ChrParamBat::kStepClinging);
    EXPECT_TRUE(target->debuffBat);
    // The argument is the would-be striker's ID: the held target is refused, the bystander is not.
    EXPECT_FALSE(bat->isTargetOfAttack(static_cast<int>(target->getChrID())));
    EXPECT_TRUE(bat->isTargetOfAttack(static_cast<int>(other->getChrID())));
    // The same call takes effect once the cling is over, which shows that the cling is what blocks
    // it.
    bat->appendCondition(DataBase::CONDITION_SLOW, 100, 50);
    EXPECT_FALSE(bat->condition.isEffective(DataBase::CONDITION_SLOW));
    EXPECT_TRUE(bat->isInvalidGatsPushStopCheck(other));
    EXPECT_TRUE(bat->isInvalidGatsPush(other));
    EXPECT_TRUE(bat->isInvalidGatsStab(other));

    // A cancel breaks the cling off where it is.
    bat->cancelAllAction(BtlServer::CANCEL_TYPE_NONE);
    collect();
    // An origin of 0 leaves absolute frames, so the frame is cut off before comparing. Step 4
    // carries no cell, unlike the release's step 3.
    EXPECT_EQ(skillSteps(68, 0).back().substr(skillSteps(68, 0).back().find(" nskl")), " nskl 68 4 0 0");
    EXPECT_FALSE(target->debuffBat);
    // A cancelled cling still costs the nskillPostWaitFrame of 20.
    EXPECT_EQ(bat->thinkWaitFrame, 20);
    bat->appendCondition(DataBase::CONDITION_SLOW, 100, 50);
    EXPECT_TRUE(bat->condition.isEffective(DataBase::CONDITION_SLOW));
}

TEST_F(BatBiteTest, ABatRefusesAUnitAnotherBatHoldsAndAClingingBat) {
    ChrParamBat* bat = fieldBat(50);
    kindtest::RecordingUnit* held = recorderEnemy(kTarget, 12, 5);
    // Set by hand to stand for another bat's hold.
    held->debuffBat = true;
    frames(5);
    EXPECT_EQ(startFrame(), -1) << "no skill: it attacks instead";
    EXPECT_FALSE(bat->getBatStep());

    ChrParamBat* second = fieldBat(50);
    auto* enemyBat = static_cast<ChrParamBat*>(placeEnemy(kBat, 12, 5));
    enemyBat->batStep = ChrParamBat::kStepClinging;
    // Keeps the enemy bat from acting during the five frames, so its hand-set cling stays in
    // place.
    enemyBat->thinkWaitFrame = 100000;
    frames(5);
    EXPECT_EQ(startFrame(), -1);
    EXPECT_FALSE(second->getBatStep());
}

TEST_F(BatBiteTest, AResumedBatStartsFreshAfterThirtyFrames) {
    ChrParamBat* bat = fieldBat(50);
    recorderEnemy(kTarget, 12, 5);
    frames(20);
    Json::Value saved(Json::objectValue);
    bat->getIndividualParameterToJsonValue(saved);
    EXPECT_EQ(saved["iBatStep"].asInt(), ChrParamBat::kStepClinging);
    // Loaded into the same bat, whose fields still describe a cling, so the values below must come
    // from the load itself.
    bat->setIndividualParameterByJson(saved);
    EXPECT_EQ(bat->batStep, ChrParamBat::kStepNone);
    EXPECT_EQ(bat->targetChrID, 0u);
    EXPECT_EQ(bat->skillWaitFrame, 0);
    EXPECT_EQ(bat->thinkWaitFrame, ChrParamBat::kResumeWaitFrame);
    EXPECT_FALSE(bat->getCancelMoveAction());
}

}  // namespace
