// The kinds that change a unit in a few hooks: the class each kind number
// gives, damage and healing reactions, the resurrection, the skills started
// at the summon, the owl's skill shot and the swordman's ride and food hooks.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamAngel.h"
#include "Battle/Simulation/Kinds/ChrParamBat.h"
#include "Battle/Simulation/Kinds/ChrParamFairy.h"
#include "Battle/Simulation/Kinds/ChrParamFox.h"
#include "Battle/Simulation/Kinds/ChrParamGat.h"
#include "Battle/Simulation/Kinds/ChrParamGiantRobot.h"
#include "Battle/Simulation/Kinds/ChrParamMage.h"
#include "Battle/Simulation/Kinds/ChrParamOrc.h"
#include "Battle/Simulation/Kinds/ChrParamOwl.h"
#include "Battle/Simulation/Kinds/ChrParamPlainKinds.h"
#include "Battle/Simulation/Kinds/ChrParamRabbit.h"
#include "Battle/Simulation/Kinds/ChrParamRobot.h"
#include "Battle/Simulation/Kinds/ChrParamSamuraiBeetle.h"
#include "Battle/Simulation/Kinds/ChrParamSkeleton.h"
#include "Battle/Simulation/Kinds/ChrParamSwordman.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParam;
using kindtest::KindFixture;
using kindtest::KindUnit;
using Lines = std::vector<std::string>;

// The ordinary damage type, to which the kinds below react.
constexpr Battle::DmgType kDirect = Battle::DMG_TYPE_NORMAL;
// Damage of this type passes the Orc's guard: it is taken whole, spends no use and sends no step.
constexpr auto kUnguarded = static_cast<Battle::DmgType>(19);
const char* kSureWhenDamaged = "\"nskillWhen\":2,\"nskillPercent\":100";

class SmallOverrideKindsTest : public KindFixture {
protected:
    // The unit's record held at a round maximum, so shares are easy to read.
    ChrParam* placeWithMaxHp(unsigned user, int unitID, const IXYH& cell, int maxHp) {
        // The record is changed before the unit is placed, so that the unit starts with the new
        // maximum and full health.
        info(user, unitID)->overwriteMaxHp(maxHp);
        return place(user, unitID, cell);
    }
};

TEST_F(SmallOverrideKindsTest, EachKindNumberGivesItsClass) {
    struct Case {
        int kind;
        // A reference, because std::type_info cannot be copied; the objects typeid returns last
        // until the program ends.
        const std::type_info& type;
    };
    const Case cases[] = {
        {4, typeid(BtlServer::ChrParamAshura)},    {6, typeid(BtlServer::ChrParamHarpy)},
        {9, typeid(BtlServer::ChrParamPrettyCat)}, {40, typeid(BtlServer::ChrParamMerman)},
        {10, typeid(BtlServer::ChrParamRabbit)},   {22, typeid(BtlServer::ChrParamAngel)},
        {23, typeid(BtlServer::ChrParamSkeleton)}, {25, typeid(BtlServer::ChrParamOrc)},
        {31, typeid(BtlServer::ChrParamRobot)},    {44, typeid(BtlServer::ChrParamSwordman)},
        {46, typeid(BtlServer::ChrParamMage)},     {55, typeid(BtlServer::ChrParamFairy)},
        {64, typeid(BtlServer::ChrParamOwl)},      {65, typeid(BtlServer::ChrParamGiantRobot)},
        {68, typeid(BtlServer::ChrParamBat)},      {78, typeid(BtlServer::ChrParamFox)},
        {79, typeid(BtlServer::ChrParamSamuraiBeetle)}, {98, typeid(BtlServer::ChrParamGat)},
    };
    std::vector<KindUnit> units;
    // Ids are 1000 plus the kind number, which keeps them distinct and lets the second loop find
    // each unit from its kind.
    for (const Case& c : cases) units.push_back({1000 + c.kind, c.kind});
    useKinds(units);
    for (const Case& c : cases) {
        ChrParam* chr = place(kUserA, 1000 + c.kind, IXYH(10, 2, 0));
        ASSERT_NE(chr, nullptr);
        // typeid of a dereferenced polymorphic pointer gives the exact class, so a unit built as
        // some base or derived class fails. The null check has to come first, since typeid throws
        // on a null pointer.
        EXPECT_EQ(typeid(*chr), c.type) << c.kind;
    }
    // Angels and fairies search their own team by the team they were summoned for.
    EXPECT_TRUE(BtlServer::ChrParamAngel().isReferenceOriginalTeamToEnumMyTeamUnit());
    EXPECT_TRUE(BtlServer::ChrParamFairy().isReferenceOriginalTeamToEnumMyTeamUnit());
    EXPECT_FALSE(BtlServer::ChrParamAshura().isReferenceOriginalTeamToEnumMyTeamUnit());
}

// The share is in thousandths, and it is the damage left over that is rounded up: 300 off 3 leaves
// 2.1, taken as 3, and 999 off 50 leaves 0.05, taken as 1. A guarded blow therefore costs at least
// one hit point.
TEST_F(SmallOverrideKindsTest, TheOrcsGuardTakesOffItsShareRoundedUpAndLeavesAtLeastOne) {
    struct Case {
        int tenthsOfPercent;
        int damage;
        Battle::DmgType type;
        int taken;
    };
    const Case cases[] = {
        {300, 100, kDirect, 70}, {300, 3, kDirect, 3},    {999, 50, kDirect, 1},
        {0, 40, kDirect, 40},    {300, 100, kUnguarded, 100},
    };
    for (const Case& c : cases) {
        useKinds({{2500, 25,
                   std::string(kSureWhenDamaged) + ",\"nskillCount\":5,\"nskillStartFrame\":4,\"nskillParam1\":" +
                       std::to_string(c.tenthsOfPercent)}});
        ChrParam* orc = place(kUserA, 2500, IXYH(10, 2, 0));
        const int before = orc->hp;
        orc->damageWithDmgType(c.damage, c.type, false, 0, 0, true);
        collect();
        EXPECT_EQ(before - orc->hp, c.taken) << c.tenthsOfPercent << " of " << c.damage;
        const bool guarded = c.type == kDirect;
        // The guard spends a use and sends its step even with a share of 0, where the whole 40 is
        // taken; what decides is the damage type, not the amount saved.
        EXPECT_EQ(orc->skillCount, guarded ? 4 : 5);
        EXPECT_EQ(skillSteps(25, 0).size(), guarded ? 1u : 0u);
    }
}

TEST_F(SmallOverrideKindsTest, ARabbitRagesOnceForItsFramesAndAHitDuringTheRageSpendsNothing) {
    useKinds({{1000, 10,
               std::string(kSureWhenDamaged) +
                   ",\"nskillCount\":3,\"nskillFrame\":40,\"nskillParam1\":50,\"nskillParam2\":80,"
                   "\"nskillAtkScale\":150"}});
    auto* rabbit = static_cast<BtlServer::ChrParamRabbit*>(place(kUserA, 1000, IXYH(10, 2, 0)));
    // Read from the record before the rage, as the base for the bonus expected below.
    const int atk = info(kUserA, 1000)->getPowAtk().calculated;
    rabbit->damageWithDmgType(10, kDirect, false, 0, 0, true);
    const int start = world->getCurrentFrame();
    EXPECT_TRUE(rabbit->berserkMode);
    // The two ratios are nskillParam1 and nskillParam2 as percentages: 50 halves the attack
    // interval and 80 shortens a normal step to four fifths.
    EXPECT_FLOAT_EQ(rabbit->getSkillBuchigireModeRatio_AtkInterval(), 0.5f);
    EXPECT_FLOAT_EQ(rabbit->getSkillBuchigireModeRatio_NormalMoveFrame(), 0.8f);
    EXPECT_EQ(rabbit->plsFrmMvN, -6) << "ceil(30 x -0.2)";
    EXPECT_EQ(rabbit->plsFrmMvA, -4);
    // nskillAtkScale is 150, so the bonus is the extra half of the attack, rounded up: 101 would
    // give 51.
    EXPECT_EQ(rabbit->plsAtk, (atk + 1) / 2);
    rabbit->damageWithDmgType(10, kDirect, false, 0, 0, true);
    EXPECT_EQ(rabbit->skillCount, 2) << "one use for one rage";
    // A cancel does not end the rage, which goes on to the end of its 40 frames.
    rabbit->cancelAllAction(BtlServer::CANCEL_TYPE_NONE);
    frames(40);
    // One start and one end: the second hit neither restarted the rage nor extended it.
    EXPECT_EQ(skillSteps(10, start), (Lines{"0 nskl 10 1 0 0", "40 nskl 10 2 0 0"}));
    EXPECT_FALSE(rabbit->berserkMode);
    EXPECT_EQ(rabbit->plsAtk, 0);
    EXPECT_EQ(rabbit->plsFrmMvN, 0);
    // A ratio of 1 means the interval is no longer changed; the bonuses above are likewise back at
    // 0.
    EXPECT_FLOAT_EQ(rabbit->getSkillBuchigireModeRatio_AtkInterval(), 1.0f);
}

TEST_F(SmallOverrideKindsTest, ARobotRepairsAfterAHitUpToItsMaximumAndSomeHealingMissesIt) {
    useKinds({{3100, 31,
               std::string(kSureWhenDamaged) +
                   ",\"nskillCount\":4,\"nskillStartFrame\":5,\"nskillPostInvFrame\":12,\"nskillParam1\":300"}});
    ChrParam* robot = placeWithMaxHp(kUserA, 3100, IXYH(10, 2, 0), 1000);
    robot->damageWithDmgType(50, kDirect, false, 0, 0, true);
    const int start = world->getCurrentFrame();
    // The repair happens inside the damage call, before any frame has run: 1000 - 50 + 300 would
    // be 1250 and is held at the maximum.
    EXPECT_EQ(robot->hp, 1000) << "a full robot stays full";
    EXPECT_EQ(robot->skillCount, 3) << "and still spends a use";
    EXPECT_EQ(robot->invincibleFrame, 12);
    frames(5);
    // The second step comes after the 5 frames of nskillStartFrame. It reports the full 300 of the
    // skill, not the 50 that were missing, and then the health reached.
    EXPECT_EQ(skillSteps(31, start), (Lines{"0 nskl 31 0 0 0", "5 nskl 31 1 300 1000"}));

    robot->hp = 500;
    // Healing of these three types is refused: recover returns false and the health stays at 500,
    // while the same 100 as ordinary healing is added in full.
    for (int type : {16, 20, 21}) EXPECT_FALSE(robot->recover(100, static_cast<Battle::DmgType>(type))) << type;
    EXPECT_EQ(robot->hp, 500);
    EXPECT_TRUE(robot->recover(100, kDirect));
    EXPECT_EQ(robot->hp, 600);
}

// The wait is drawn between nskillParam1 and nskillParam2, so each case gives both the same value
// to make it certain. The share is a percentage of the maximum: 25 of 1000 is 250.
TEST_F(SmallOverrideKindsTest, ASkeletonLiesInPiecesForItsDrawnWaitAndStandsUpWithItsShare) {
    struct Case {
        int wait1;
        int wait2;
        int lying;
        int share;
        int hp;
    };
    // Both waits 0 would leave it lying and untargetable for good: it lies a
    // frame. A share of 0 would raise it with no hit points: it gets one.
    const Case cases[] = {{60, 60, 60, 25, 250}, {0, 0, 1, 25, 250}, {7, 7, 7, 0, 1}, {5, 5, 5, 100, 1000}};
    for (const Case& c : cases) {
        useKinds({{2300, 23,
                   "\"nskillWhen\":4,\"nskillPercent\":100,\"nskillCount\":1,\"nskillPostInvFrame\":9,"
                   "\"nskillPostWaitFrame\":15,\"nskillParam3\":" +
                       std::to_string(c.share) + ",\"nskillParam1\":" + std::to_string(c.wait1) +
                       ",\"nskillParam2\":" + std::to_string(c.wait2)}});
        auto* skeleton =
            static_cast<BtlServer::ChrParamSkeleton*>(placeWithMaxHp(kUserA, 2300, IXYH(10, 2, 0), 1000));
        // Five times the maximum, so the blow is deadly beyond doubt and the resurrection has to
        // step in.
        skeleton->damageWithDmgType(5000, kDirect, false, 0, 0, true);
        const int fell = world->getCurrentFrame();
        EXPECT_FALSE(skeleton->isEnableErase()) << "it does not die";
        // While in pieces it can be neither targeted nor pulled down by gravity, and its cell is
        // free for others.
        EXPECT_FALSE(skeleton->isTargetOfAttack(0));
        EXPECT_FALSE(skeleton->isEnableGravity());
        EXPECT_EQ(cellOf(skeleton), 0u) << "it leaves the grid";
        int frame = 0;
        // Health stays at 0 while it lies, so the first other value marks the rise. The limit of
        // 100, above the longest wait of 60, makes a skeleton that stays down fail the test
        // instead of hanging it.
        while (frame < 100 && skeleton->hp == 0) {
            // The local counter hides the fixture's method of the same name, so this-> is needed
            // to reach it.
            this->frame();
            ++frame;
        }
        EXPECT_EQ(frame, c.lying) << c.wait1 << ", " << c.wait2;
        EXPECT_EQ(skillSteps(23, fell), (Lines{"0 nskl 23 1 0 0", std::to_string(c.lying) + " nskl 23 2 1 0"}));
        EXPECT_EQ(skeleton->hp, c.hp);
        EXPECT_EQ(skeleton->invincibleFrame, 8) << "9, one think ago";
        EXPECT_TRUE(skeleton->isTargetOfAttack(0));
        EXPECT_EQ(cellOf(skeleton), skeleton->getChrID()) << "back on the grid";
    }
}

// nskillParam1 is in thousandths: 200 of 1000 adds 200. Maximum and current health rise together,
// so the Mage is still at full health, and the step reports both new values.
TEST_F(SmallOverrideKindsTest, AMageAtItsSummonGainsItsShareOfMaximumAndHitPoints) {
    useKinds({{4600, 46, "\"nskillWhen\":6,\"nskillPercent\":100,\"nskillStartFrame\":3,\"nskillParam1\":200"}});
    ChrParam* mage = placeWithMaxHp(kUserA, 4600, IXYH(10, 2, 0), 1000);
    const int start = world->getCurrentFrame();
    frames(3);
    EXPECT_EQ(mage->getMaxHp(), 1200);
    EXPECT_EQ(mage->hp, 1200);
    EXPECT_EQ(skillSteps(46, start), (Lines{"3 nskl 46 1200 1200 0"}));
}

TEST_F(SmallOverrideKindsTest, ASwordmanGainsAttackAtItsSummonAndRidesOnlyOnceItHasLeftItsColumn) {
    useKinds({{4400, 44, "\"nskillWhen\":6,\"nskillPercent\":100,\"nskillStartFrame\":2,\"nskillParam1\":500"}});
    // Set on the record before the unit is placed. With 1000 as the base, the 500 thousandths of
    // the skill add 500, and the step reports the total of 1500.
    info(kUserA, 4400)->overwriteAtk(1000);
    auto* sword = static_cast<BtlServer::ChrParamSwordman*>(place(kUserA, 4400, IXYH(10, 2, 0)));
    const int start = world->getCurrentFrame();
    frames(2);
    EXPECT_EQ(sword->plsAtk, 500);
    EXPECT_EQ(skillSteps(44, start), (Lines{"2 nskl 44 1500 0 0"}));

    EXPECT_FALSE(sword->isEnableRideGiantRobot()) << "still on its summoning column";
    EXPECT_TRUE(sword->isEnableRideMoveGiantRobot());
    // The hooks are called by hand, and their order matters: the first think happens on column 10,
    // then the unit is moved to 11, and the move hook can then tell that it has left the column it
    // started on.
    sword->think_First(info(kUserA, 4400));
    sword->setMyPosAndCollision(IXYH(11, 2, 0));
    sword->think_MoveNormal(info(kUserA, 4400));
    EXPECT_TRUE(sword->isEnableRideGiantRobot());
    sword->cancelAllAction(BtlServer::CANCEL_TYPE_NONE);
    EXPECT_FALSE(sword->isEnableRideGiantRobot()) << "a cancel forgets it";

    EXPECT_TRUE(sword->isEnableEatFood());
    // No Gat is placed; an id other than 0 is enough to stop it eating.
    sword->debuffGatsChrID = 77;
    EXPECT_FALSE(sword->isEnableEatFood()) << "caught by a Gat";
    // Cleared again so that the fox form is the one reason left for the refusals below.
    sword->debuffGatsChrID = 0;
    sword->foxFrame = 30;
    EXPECT_FALSE(sword->isEnableEatFood()) << "a fox in its form";
    EXPECT_FALSE(sword->isEnableRideGiantRobot());
    // This ride was allowed above while the unit was still on its first column, so it is the fox
    // form that forbids it now.
    EXPECT_FALSE(sword->isEnableRideMoveGiantRobot());
}

// The normal shot leaves at frame 40 of an interval of 100, which leaves 60 frames after it. With
// the shot moved to frame 22 and no post wait, those 60 are kept: 22 + 60 = 82. A post wait of 45
// replaces this sum altogether.
TEST_F(SmallOverrideKindsTest, AnOwlsSkillShotLeavesOnFrame22AndHoldsItForItsWait) {
    struct Case {
        int postWait;
        int held;
    };
    // Without a post wait the hold is the shot interval shifted to the new shot frame.
    const Case cases[] = {{45, 45}, {0, 100 - 40 + 22}};
    for (const Case& c : cases) {
        useKinds({{6400, 64,
                   "\"nskillWhen\":3,\"nskillPercent\":100,\"nskillPostWaitFrame\":" + std::to_string(c.postWait),
                   "\"atkType\":2,\"frmShootInter\":100,\"frnShootOut\":40"}});
        ChrParam* owl = place(kUserA, 6400, IXYH(10, 2, 0));
        ChrParam* enemy = placeEnemy(kTarget, 14, 2);
        // The shot is requested directly and no frame runs, so the wait is read before any of it
        // is counted down.
        ASSERT_TRUE(owl->requestShoot(enemy));
        EXPECT_TRUE(owl->attackSkill);
        EXPECT_EQ(owl->shotFrame, BtlServer::ChrParamOwl::kSkillShotFrame);
        EXPECT_EQ(owl->thinkWaitFrame, c.held) << c.postWait;
    }
}

}  // namespace
