// The giant robot: the boot count-down, swordsmen climbing in (which holds
// the boot until every climb is done), the power-up by riders, the punch with
// its own hit list, a cancel during the punch, and the resume that announces
// the state again and puts bad values back into range.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamGiantRobot.h"
#include "Battle/Simulation/Kinds/ChrParamSwordman.h"
#include "Battle/Simulation/Kinds/DamageFloorOniBeans.h"
#include "KindFixture.h"
#include "Util/JsonValue.h"

namespace {

using BtlServer::ChrParam;
using BtlServer::ChrParamGiantRobot;
using BtlServer::ChrParamSwordman;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// The 65 registered for this unit below is the number that opens the robot's "nskl 65" lines. The
// three unit ids only have to differ from each other.
constexpr int kRobot = 6500;
constexpr int kSwordman = 4400;
constexpr int kLarge = 300;
// A user of team A beside user A.
constexpr unsigned kAlly = 33;

class GiantRobotTest : public KindFixture {
protected:
    // Registers the three kinds afresh, so the boot length can differ per test: it goes into the
    // record as nskillParam4. The robot's params 6 and 7, 10 and 20, are the percentages that add
    // up to 130 percent when two riders climb in.
    ChrParamGiantRobot* fieldRobot(int bootFrames) {
        useKinds({{kRobot, 65,
                   "\"nskillWhen\":7,\"nskillPercent\":100,\"nskillPostWaitFrame\":20,\"nskillParam1\":1,"
                   "\"nskillParam2\":3,\"nskillParam3\":1,\"nskillParam5\":100,\"nskillParam6\":10,"
                   "\"nskillParam7\":20,\"nskillAtkScale\":100,\"nskillParam4\":" +
                       std::to_string(bootFrames)},
                  {kSwordman, 44},
                  {kLarge, 0, "", "\"size\":3"}});
        addUser(kAlly, 1);
        // A round maximum makes the power-up easy to read: 130 percent of 1000 is 1300. It is
        // written to the unit's record before the robot is placed.
        info(kUserA, kRobot)->overwriteMaxHp(1000);
        auto* robot = static_cast<ChrParamGiantRobot*>(place(kUserA, kRobot, IXYH(10, 5, 0)));
        // Boot from the first frame.
        robot->thinkWaitFrame = 0;
        return robot;
    }
    // The long think wait outlasts every test here, the longest of which runs 140 frames, so a
    // swordman does nothing on its own and only the robot decides when it climbs.
    ChrParamSwordman* rider(unsigned user, const IXYH& cell) {
        auto* sword = static_cast<ChrParamSwordman*>(place(user, kSwordman, cell));
        sword->leftStart = true;
        sword->thinkWaitFrame = 100000;
        return sword;
    }
    // The robot's steps, frames made relative to its step 3.
    Lines robotSteps() const {
        // std::stoi reads the frame at the start of the line and stops at the blank after it. Only
        // the first step 3 counts, and without one the offset stays 0, which leaves the frames
        // absolute.
        int from = 0;
        for (const std::string& line : lines) {
            if (line.find(" nskl 65 3 ") != std::string::npos) {
                from = std::stoi(line);
                break;
            }
        }
        return skillSteps(65, from);
    }
};

TEST_F(GiantRobotTest, ABootOf90CountsDownThreeTwoOneAndPowersUpAfterItsWait) {
    ChrParamGiantRobot* robot = fieldRobot(90);
    frames(140);
    // The count drops every 30 frames: 3 at 0, 2 at 30, 1 at 60, and step 7 follows at 90 when the
    // boot is over. The power-up comes 38 frames later, at 128, and its two values stay at 1000
    // because nobody climbed in.
    EXPECT_EQ(robotSteps(), (Lines{"0 nskl 65 3 0 0", "0 nskl 65 5 3 0", "30 nskl 65 5 2 0", "60 nskl 65 5 1 0",
                                   "90 nskl 65 7 0 0", "128 nskl 65 8 1000 1000"}));
    EXPECT_EQ(robot->robotStep, ChrParamGiantRobot::kStepActive);
    EXPECT_FALSE(robot->getEraseCollisionToEnemy()) << "active: it blocks like any unit";
}

TEST_F(GiantRobotTest, RidersOfTheOwnAndAnAlliedUserClimbInAndAddTheirShares) {
    ChrParamGiantRobot* robot = fieldRobot(90);
    ChrParamSwordman* own = rider(kUserA, IXYH(9, 5, 0));
    ChrParamSwordman* ally = rider(kAlly, IXYH(8, 6, 0));
    // Both ids are taken before the frames run. The world has dropped the swordmen by the end, so
    // their pointers must not be read after that, and the ids are what the checks below look up.
    const unsigned ownID = own->getChrID();
    const unsigned allyID = ally->getChrID();
    frames(140);
    // Each climb sends step 4 with its running number and the rider's id, then step 6 with its
    // slot index 16 frames later, at 17. Both end long before frame 90, so the count-down keeps
    // its times. Riders change only the last line: 1000 plus 30 percent is 1300.
    EXPECT_EQ(robotSteps(), (Lines{"0 nskl 65 3 0 0", "0 nskl 65 5 3 0", "1 nskl 65 4 1 " + std::to_string(ownID),
                                   "1 nskl 65 4 2 " + std::to_string(allyID), "17 nskl 65 6 0 0",
                                   "17 nskl 65 6 1 0", "30 nskl 65 5 2 0", "60 nskl 65 5 1 0", "90 nskl 65 7 0 0",
                                   "128 nskl 65 8 1300 1300"}));
    EXPECT_EQ(robot->rideSlots[0], ChrParamGiantRobot::kSlotOwnUser);
    EXPECT_EQ(robot->rideSlots[1], ChrParamGiantRobot::kSlotOtherUser);
    EXPECT_EQ(robot->plsMaxHp, 300) << "100 + 10 + 20 percent";
    EXPECT_EQ(world->getChrParam(ownID), nullptr) << "gone";
    EXPECT_EQ(world->getChrParam(allyID), nullptr);
    EXPECT_EQ(world->getDefeatUnitCount(DataBase::TEAM_INDEX_B), 0) << "a rider is not a defeat";
}

TEST_F(GiantRobotTest, TheRobotTakesOverTheBeansOfARiderAndASecondRidersBeansEnd) {
    ChrParamGiantRobot* robot = fieldRobot(90);
    // Ties a swordman and a beans floor together from both ends: the floor names its carrier and
    // the swordman names its floor. A takeover has to rewrite both links, which is why the checks
    // below read the robot's floor id as well as the first floor's carrier id.
    auto carrying = [this](const IXYH& cell) {
        ChrParamSwordman* sword = rider(kUserA, cell);
        auto* beans = floorOf<BtlServer::DamageFloorOniBeans>(kUserA, sword, BtlServer::DamageFloorOniBeans::kType);
        beans->beanState = BtlServer::DamageFloorOniBeans::kCarried;
        beans->carrierChrID = sword->getChrID();
        sword->oniBeansFloorChrID = beans->getChrID();
        return beans;
    };
    BtlServer::DamageFloorOniBeans* first = carrying(IXYH(9, 5, 0));
    BtlServer::DamageFloorOniBeans* second = carrying(IXYH(9, 4, 0));
    frames(2);
    EXPECT_EQ(robot->oniBeansFloorChrID, first->getChrID());
    EXPECT_EQ(first->carrierChrID, robot->getChrID());
    EXPECT_EQ(second->beanState, BtlServer::DamageFloorOniBeans::kEnding) << "it already carries beans";
    // The frame in front of " nskl" is cut off, so only the content of the latest type 0 step is
    // compared, not when it was sent.
    EXPECT_EQ(skillSteps(0, 0).back().substr(skillSteps(0, 0).back().find(" nskl")),
              " nskl 0 3 1 " + std::to_string(first->getChrID()));
}

TEST_F(GiantRobotTest, ThreeFinishedClimbsEndTheBootEarly) {
    // A boot of 300 lies far beyond the 20 frames run here, so a step 7 at 17 can only come from
    // the third climb being done.
    ChrParamGiantRobot* robot = fieldRobot(300);
    rider(kUserA, IXYH(9, 5, 0));
    rider(kUserA, IXYH(9, 4, 0));
    rider(kUserA, IXYH(9, 6, 0));
    rider(kUserA, IXYH(8, 5, 0));
    frames(20);
    const Lines steps = robotSteps();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "17 nskl 65 7 0 0");
    EXPECT_EQ(robot->rideNum, 3) << "a fourth does not board";
}

TEST_F(GiantRobotTest, ARiderOnTheLastBootFrameHoldsTheBootUntilItsClimbIsDone) {
    ChrParamGiantRobot* robot = fieldRobot(30);
    // After 29 frames the next one is frame 29 of the boot, the last before it would end at 30.
    // The climb then lasts from 29 to 45, and step 7 moves from 30 to 45 with it.
    frames(29);
    rider(kUserA, IXYH(9, 5, 0));
    frames(20);
    const Lines steps = robotSteps();
    EXPECT_EQ(robot->rideNum, 1);
    // The size is unsigned, so without this check a list shorter than three would make size() - 3
    // wrap round to a huge index.
    ASSERT_GE(steps.size(), 3u);
    // The rider's id at the end of the line is left out of the comparison. If the line is no
    // boarding step, find gives npos, the whole line is compared and the check fails.
    EXPECT_EQ(steps[steps.size() - 3].substr(0, steps[steps.size() - 3].find(" nskl 65 4 1 ")), "29");
    EXPECT_EQ(steps[steps.size() - 2], "45 nskl 65 6 0 0");
    EXPECT_EQ(steps.back(), "45 nskl 65 7 0 0") << "not at 30";
}

TEST_F(GiantRobotTest, APunchHitsEachTargetOncePerPunchAndACancelDropsItWithoutItsEndStep) {
    ChrParamGiantRobot* robot = fieldRobot(0);
    // With no boot time only the 38 frames before the power-up remain, so 45 are enough for the
    // robot to be active, the state from which the punches here start.
    frames(45);
    ASSERT_EQ(robot->robotStep, ChrParamGiantRobot::kStepActive);
    kindtest::RecordingUnit* big = recorderEnemy(kLarge, 12, 5);
    const DataBase::UnitInfo* record = info(kUserA, kRobot);
    for (int punch = 1; punch <= 2; ++punch) {
        ASSERT_TRUE(robot->checkUseSkill(record, {big->getChrID()}));
        frames(50);
        // The total grows by exactly one per punch. A second hit within a punch would make it too
        // high, and a hit list kept from the first punch would leave it at 1 after the second.
        EXPECT_EQ(hitsOf(big->getChrID(), 0).size(), static_cast<size_t>(punch)) << "punch " << punch;
        EXPECT_EQ(robot->robotStep, ChrParamGiantRobot::kStepActive);
    }
    const Lines steps = robotSteps();
    EXPECT_EQ(steps.back().substr(steps.back().find(" nskl")), " nskl 65 11 0 0");

    // A small target is no reason to punch while any target will not do.
    kindtest::RecordingUnit* small = recorderEnemy(kTarget, 12, 4);
    EXPECT_FALSE(robot->isEnableTargetGiantRobot(record, small));
    EXPECT_TRUE(robot->isEnableTargetGiantRobot(record, big));

    ASSERT_TRUE(robot->checkUseSkill(record, {big->getChrID()}));
    // 26 frames land inside the punch, which the next check confirms. The 30 after the cancel
    // bring the run to 56, longer than the 50 in which a whole punch ended above, so a step 11
    // would have shown by then.
    frames(26);
    ASSERT_EQ(robot->robotStep, ChrParamGiantRobot::kStepPunching);
    robot->cancelAllAction(BtlServer::CANCEL_TYPE_NONE);
    frames(30);
    EXPECT_EQ(robot->robotStep, ChrParamGiantRobot::kStepActive);
    EXPECT_EQ(robotSteps().back().substr(robotSteps().back().find(" nskl")), " nskl 65 10 0 0") << "no step 11";
}

TEST_F(GiantRobotTest, AResumeAnnouncesTheStateAgainAndIgnoresOrClampsBadValues) {
    struct Case {
        const char* record;
        Lines steps;
        int rideNum;
    };
    // In the first record 30 of 90 boot frames have passed; the 60 left give a count of 2. Each
    // step 13 names a slot and its value. In the third, a ride number of 9 comes down to 3 and the
    // slot value 7 becomes 0, while the valid 1 stays; in the last, -4 is raised to 0.
    const Case cases[] = {
        {"{\"iGiantRobotStep\":4,\"iBootFrame\":90,\"iFrameCount\":30,\"iRideNum\":1,\"iRide0\":2,\"iRideMove\":3}",
         {"nskl 65 12 3 0", "nskl 65 5 2 0", "nskl 65 13 0 2", "nskl 65 13 1 0", "nskl 65 13 2 0"}, 1},
        {"{\"iGiantRobotStep\":7}", {"nskl 65 7 0 0", "nskl 65 13 0 0", "nskl 65 13 1 0", "nskl 65 13 2 0"}, 0},
        {"{\"iGiantRobotStep\":8,\"iRideNum\":9,\"iRide1\":7,\"iRide2\":1}",
         {"nskl 65 8 1000 1000", "nskl 65 13 0 0", "nskl 65 13 1 0", "nskl 65 13 2 1"}, 3},
        // An unknown step is ignored: the robot boots as it was.
        {"{\"iGiantRobotStep\":99,\"iRideNum\":-4}",
         {"nskl 65 12 0 0", "nskl 65 13 0 0", "nskl 65 13 1 0", "nskl 65 13 2 0"}, 0},
    };
    for (const Case& c : cases) {
        ChrParamGiantRobot* robot = fieldRobot(90);
        Json::Value record;
        ASSERT_TRUE(Util::JsonValue::parse(c.record, record));
        robot->setIndividualParameterByJson(record);
        robot->think_First(info(kUserA, kRobot));
        collect();
        Lines steps;
        for (const std::string& line : skillSteps(65, 0)) steps.push_back(line.substr(line.find(" nskl") + 1));
        // Only the opening steps matter, so later ones are cut off. Taking the smaller size keeps
        // a list that is too short from being padded with empty lines, and it then fails the
        // comparison.
        steps.resize(std::min(steps.size(), c.steps.size()));
        EXPECT_EQ(steps, c.steps) << c.record;
        EXPECT_EQ(robot->rideNum, c.rideNum) << c.record;
        // Equal counts mean that no climb is pending after a resume, so there is none left for the
        // boot to wait for.
        EXPECT_EQ(robot->rideEnd, robot->rideNum);
        EXPECT_FALSE(robot->restartFlag);
    }
}

}  // namespace
