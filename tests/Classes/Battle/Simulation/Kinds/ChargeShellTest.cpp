// The kinds whose skill moves others by force: the charge that shoves units
// out of its lane, and the shell that lessens a close hit and blows the
// attacker back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/Kinds/ChrParamTrooper.h"
#include "Battle/Simulation/Kinds/ChrParamTurtleCannon.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParamTrooper;
using BtlServer::ChrParamTurtleCannon;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// Checks two skills that move other units by force: a trooper's charge along its lane and a
// turtle's shell that answers a close hit. Charges are started by running frames or by asking the
// skill gate directly, while shells are started by dealing damage to the turtle with an attacker's
// ID. The results are then read from positions, waits, use counts and sent commands. Positions of
// enemies come in two forms, their own cells and the cells as the other side sees them, and an x
// in one is kWidth - 1 - x in the other.
constexpr int kTrooper = 4800;
constexpr int kTurtle = 3200;
// Plain close-range and far-range attackers, and a large unit that walks no lane.
constexpr int kMelee = 400;
constexpr int kRanged = 600;
constexpr int kLarge = 900;

// Ends in an open key on purpose: useTrooper appends the number of cells to run. The 6 in
// nskillParam2 is the number of frames for each cell.
const char* kCharge =
    "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillAtkScale\":100,\"nskillParam2\":6,\"nskillParam1\":";

class ChargeShellTest : public KindFixture {
protected:
    void useTrooper(int cells) {
        useKinds({{kTrooper, 48, kCharge + std::to_string(cells)},
                  {kLarge, 9, "", "\"size\":3,\"mvTypeLand\":0"}});
    }
    // Sets up a turtle with a close-range and a far-range unit to attack it. The values decide the
    // numbers checked below: 300 lessens a hit to three tenths, 3 is the number of cells blown
    // back, and 5, 7 and 9 are the frames before the blow, the wait after it and the invincibility
    // after it. Text passed as extra follows the use count directly, so it has to begin with a
    // comma.
    void useTurtle(const std::string& extra = "", int percent = 100, int uses = 3) {
        useKinds({{kTurtle, 32,
                   "\"nskillWhen\":2,\"nskillPercent\":" + std::to_string(percent) +
                       ",\"nskillParam1\":300,\"nskillParam2\":3,"
                       "\"nskillStartFrame\":5,\"nskillPostWaitFrame\":7,\"nskillPostInvFrame\":9,"
                       "\"nskillAtkScale\":100,\"nskillCount\":" +
                       std::to_string(uses) + extra},
                  {kMelee, 4, ""},
                  {kRanged, 6, "", "\"atkType\":2"}});
    }
    // An enemy that stands still unless something moves it.
    BtlServer::ChrParam* still(int unitID, int x, int y, int h = 0) {
        // The long wait keeps the unit from deciding anything during a test, so a change of its
        // position must come from the skill under test.
        BtlServer::ChrParam* chr = placeEnemy(unitID, x, y, h);
        chr->thinkWaitFrame = 1000000;
        return chr;
    }
    // The room steps one frame; the "dmg" commands of the object, as "val aHp frm x y".
    Lines damageValuesOfNextFrame(unsigned chrID) {
        // The first collect takes away what was sent earlier, so that the loop meets only the
        // commands of this one frame. The room is stepped directly, as the commands must still be
        // with the host when they are read; the last collect then hands them on to the fixture's
        // record.
        collect();
        room.updateBattleFrame(world.get());
        Lines out;
        for (const auto& cmd : host.getSentServerCmds()) {
            if (cmd.name != "dmg" || Util::JsonValue::getInt(cmd.json, "chrID") != static_cast<int>(chrID)) continue;
            auto n = [&](const char* key) { return std::to_string(Util::JsonValue::getInt(cmd.json, key)); };
            out.push_back(n("val") + " " + n("aHp") + " " + n("frm") + " " + n("x") + " " + n("y"));
        }
        collect();
        return out;
    }
};

TEST_F(ChargeShellTest, AChargeOfThreeRunsThreeCellsAndShovesUnitsToTheSideTheyStandMoreTo) {
    useTrooper(3);
    auto* trooper = static_cast<ChrParamTrooper*>(place(kUserA, kTrooper, IXYH(10, 5, 0)));
    BtlServer::ChrParam* inLane = still(kTarget, 12, 5);
    BtlServer::ChrParam* below = still(kTarget, 12, 4);
    BtlServer::ChrParam* above = still(kTarget, 13, 6);
    BtlServer::ChrParam* sky = still(kSkyTarget, 12, 5, 3);
    BtlServer::ChrParam* large = still(kLarge, 13, 5);
    const int from = world->getCurrentFrame();
    // One cell each 6 frames from the frame after the choice, then the end wait of 15.
    frames(30);
    EXPECT_EQ(skillSteps(48, from), (Lines{"1 nskl 48 0 0 0"}));
    // Starting at x 10, the charge ends at 10 + 3 = 13. The 30 frames leave time for the end wait
    // too, which is why the cancel flag is already down again.
    EXPECT_EQ(trooper->getMyIPos(), IXYH(13, 5, 0)) << "three cells and no more";
    EXPECT_EQ(trooper->chargeCells, 0);
    EXPECT_FALSE(trooper->getCancelMoveAction());
    // Even halves go up by the overlap (0) plus 2; the unit below by -1 + 2; the one above by -1 + 2.
    EXPECT_EQ(inLane->getMyIPosOnEnemy().y, 7);
    // Seen from the trooper's side, all three shoved units end two rows from its row 5: the one in
    // the lane goes from 5 to 7, the one below from 4 to 3 and the one above from 6 to 7.
    EXPECT_EQ(below->getMyIPosOnEnemy().y, 3);
    EXPECT_EQ(above->getMyIPosOnEnemy().y, 7);
    EXPECT_EQ(damageOf(inLane->getChrID()).size(), 1u) << "each object once";
    EXPECT_EQ(damageOf(below->getChrID()).size(), 1u);
    EXPECT_EQ(damageOf(above->getChrID()).size(), 1u);
    EXPECT_TRUE(damageOf(sky->getChrID()).empty()) << "flying units are passed over";
    EXPECT_TRUE(damageOf(large->getChrID()).empty()) << "large units are neither hit nor shoved";
    EXPECT_EQ(large->getMyIPosOnEnemy(), IXYH(13, 5, 0));
}

TEST_F(ChargeShellTest, ABuildingInTheLaneIsHitOnceAndEndsTheCharge) {
    useTrooper(6);
    auto* trooper = static_cast<ChrParamTrooper*>(place(kUserA, kTrooper, IXYH(10, 5, 0)));
    still(kTarget, 12, 2);
    BtlServer::BuildingParam* block =
        world->buildBuilding(DataBase::BUILDING_TYPE_RNBLK, 0, IXYH(13, 5, 0), Battle::IChrSize());
    ASSERT_NE(block, nullptr);
    // Enough hit points to outlast the hit. A building that fell would leave the lane open, and
    // the charge of six cells could run on past x 12.
    block->setHp(1000000);
    // The gate is asked directly, with no targets in the list, so the charge is already chosen
    // before the first frame runs.
    trooper->think_UseSkillWithAttackCancel(trooper->getUnitInfo(), {});
    frames(60);
    EXPECT_EQ(trooper->getMyIPos(), IXYH(12, 5, 0)) << "stopped in front of the building";
    EXPECT_EQ(damageOf(block->getChrID()).size(), 1u);
    EXPECT_EQ(trooper->chargeCells, 0);
}

TEST_F(ChargeShellTest, AGatePassingWhileAChargeRunsOnlyWaitsTen) {
    useTrooper(3);
    auto* trooper = static_cast<ChrParamTrooper*>(place(kUserA, kTrooper, IXYH(10, 5, 0)));
    // Stands for a charge with two cells left to run. The gate must then refuse without spending a
    // use or touching the cells left, or the running charge would be cut short or started over.
    trooper->chargeCells = 2;
    const int uses = trooper->skillCount;
    EXPECT_FALSE(trooper->think_UseSkillWithAttackCancel(trooper->getUnitInfo(), {}));
    EXPECT_EQ(trooper->thinkWaitFrame, 10);
    EXPECT_EQ(trooper->skillCount, uses);
    EXPECT_EQ(trooper->chargeCells, 2);
    EXPECT_TRUE(lines.empty());
}

TEST_F(ChargeShellTest, TheShellTakesThreeTenthsOfACloseHitRoundedUpThenBlowsTheAttackerBack) {
    useTurtle();
    auto* turtle = static_cast<ChrParamTurtleCannon*>(place(kUserA, kTurtle, IXYH(10, 5, 0)));
    BtlServer::ChrParam* attacker = still(kMelee, 11, 5);
    const int hp = turtle->hp;
    const int attackerHp = attacker->hp;
    EXPECT_TRUE(turtle->damageWithDmgType(1001, static_cast<Battle::DmgType>(1), false, attacker->getChrID(), 0, true));
    // 1001 x 0.3 is 300.3, rounded up to 301. A hit of 1000 would give 300 with any rounding, so
    // the odd 1 is what tests it.
    EXPECT_EQ(hp - turtle->hp, 301);
    EXPECT_EQ(turtle->shellStep, ChrParamTurtleCannon::kStepShellClosed);
    EXPECT_EQ(turtle->blowTargetChrID, attacker->getChrID());
    // The 5 frames before the blow plus the 7 after it. The shell closes and the use is spent
    // inside the damage call itself, before any frame runs.
    EXPECT_EQ(turtle->thinkWaitFrame, 12);
    EXPECT_EQ(turtle->skillCount, 2);
    const int from = world->getCurrentFrame();
    frame();
    EXPECT_EQ(skillSteps(32, from), (Lines{"1 nskl 32 0 0 0"}));
    EXPECT_EQ(turtle->shellStep, ChrParamTurtleCannon::kStepAboutToBlow);
    // One frame has run already, so these four bring the count to five and the blow lands in the
    // sixth, the one stepped by damageValuesOfNextFrame.
    frames(4);
    // Three cells back along the attacker's own lane; it keeps its hit points
    // and the notice says it lost none.
    const IXYH own(kWidth - 1 - 14, 5, 0);
    // The expected x is the attacker's own: it stood at 11 on the turtle's side, three cells back
    // is 14, and mirrored that is kWidth - 1 - 14. The first 0 is the damage and the 60 is the
    // wait it is given.
    EXPECT_EQ(damageValuesOfNextFrame(attacker->getChrID()),
              (Lines{"0 " + std::to_string(attackerHp) + " 60 " + std::to_string(own.x) + " 5"}));
    EXPECT_EQ(attacker->hp, attackerHp);
    EXPECT_EQ(attacker->getMyIPos(), own);
    // 60, 9 and 7, each less the frame's own count.
    EXPECT_EQ(attacker->thinkWaitFrame, 59);
    EXPECT_EQ(turtle->shellStep, ChrParamTurtleCannon::kStepIdle);
    EXPECT_EQ(turtle->blowTargetChrID, 0u);
    EXPECT_EQ(turtle->invincibleFrame, 8);
    // Six frames have run since the wait was set to 12.
    EXPECT_EQ(turtle->thinkWaitFrame, 6);
}

TEST_F(ChargeShellTest, TheShellStaysOpenForFarHitsSkillHitsAndHitsItCouldNotSurvive) {
    struct Case {
        const char* name;
        int attackerUnit;
        bool skillHit;
        int hp;
        int damage;
        int expectedLoss;
    };
    const Case cases[] = {
        {"far-range attacker", kRanged, false, 900000, 1000, 1000},
        {"attacker in a skill attack", kMelee, true, 900000, 1000, 1000},
        // Lessened to 300, which still takes the last 300: no shelter, the lessened hit stands.
        {"would kill", kMelee, false, 300, 1000, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run again for each case, so the units are new and the count of three uses is full; a use
        // spent in one case cannot hide in the next.
        useTurtle();
        auto* turtle = static_cast<ChrParamTurtleCannon*>(place(kUserA, kTurtle, IXYH(10, 5, 0)));
        BtlServer::ChrParam* attacker = still(c.attackerUnit, 11, 5);
        attacker->attackSkill = c.skillHit;
        turtle->hp = c.hp;
        turtle->damageWithDmgType(c.damage, static_cast<Battle::DmgType>(1), false, attacker->getChrID(), 0, true);
        EXPECT_EQ(c.hp - turtle->hp, c.expectedLoss);
        EXPECT_EQ(turtle->shellStep, ChrParamTurtleCannon::kStepIdle);
        // A hit that does not close the shell must leave the uses alone, even in the last case,
        // where the damage itself was lessened.
        EXPECT_EQ(turtle->skillCount, 3);
        EXPECT_EQ(turtle->skillWaitFrame, 0);
    }
}

TEST_F(ChargeShellTest, TheShellAsksItsGateOnEveryHitItCouldTake) {
    // No chance: every close hit lands whole.
    useTurtle("", 0, 3);
    auto* turtle = static_cast<ChrParamTurtleCannon*>(place(kUserA, kTurtle, IXYH(10, 5, 0)));
    BtlServer::ChrParam* attacker = still(kMelee, 11, 5);
    int hp = turtle->hp;
    turtle->damageWithDmgType(1000, static_cast<Battle::DmgType>(1), false, attacker->getChrID(), 0, true);
    EXPECT_EQ(hp - turtle->hp, 1000);
    EXPECT_EQ(turtle->shellStep, ChrParamTurtleCannon::kStepIdle);
    EXPECT_EQ(turtle->skillCount, 3);

    // One use: the first hit is sheltered, the next after the shell opened again is not.
    useTurtle("", 100, 1);
    turtle = static_cast<ChrParamTurtleCannon*>(place(kUserA, kTurtle, IXYH(10, 5, 0)));
    attacker = still(kMelee, 11, 5);
    hp = turtle->hp;
    turtle->damageWithDmgType(1000, static_cast<Battle::DmgType>(1), false, attacker->getChrID(), 0, true);
    EXPECT_EQ(hp - turtle->hp, 300);
    EXPECT_EQ(turtle->skillCount, 0);
    // Long enough for the blow in the sixth frame and the waits after it, so that the shell is
    // open again before the second hit.
    frames(20);
    ASSERT_EQ(turtle->shellStep, ChrParamTurtleCannon::kStepIdle);
    // Cleared by hand so that the second hit is not held off by invincibility left from the blow;
    // only the empty use count is then being tested.
    turtle->invincibleFrame = 0;
    // The first attacker was blown three cells away, so a new one takes its place close to the
    // turtle.
    attacker = still(kMelee, 11, 5);
    hp = turtle->hp;
    turtle->damageWithDmgType(1000, static_cast<Battle::DmgType>(1), false, attacker->getChrID(), 0, true);
    EXPECT_EQ(hp - turtle->hp, 1000);
    EXPECT_EQ(turtle->shellStep, ChrParamTurtleCannon::kStepIdle);
}

TEST_F(ChargeShellTest, AnAttackerAgainstABuildingStaysButStillGetsTheNotice) {
    useTurtle();
    auto* turtle = static_cast<ChrParamTurtleCannon*>(place(kUserA, kTurtle, IXYH(10, 5, 0)));
    BtlServer::ChrParam* attacker = still(kMelee, 11, 5);
    // The building stands at 12, directly behind the attacker at 11 on the side away from the
    // turtle, so not even the first of the three cells is free.
    BtlServer::BuildingParam* block =
        world->buildBuilding(DataBase::BUILDING_TYPE_RNBLK, 0, IXYH(12, 5, 0), Battle::IChrSize());
    ASSERT_NE(block, nullptr);
    const IXYH at = attacker->getMyIPos();
    turtle->damageWithDmgType(1000, static_cast<Battle::DmgType>(1), false, attacker->getChrID(), 0, true);
    // Five frames, so that the blow falls in the next one, as in the test of the free lane.
    frames(5);
    EXPECT_EQ(damageValuesOfNextFrame(attacker->getChrID()),
              (Lines{"0 " + std::to_string(attacker->hp) + " 60 " + std::to_string(at.x) + " 5"}));
    EXPECT_EQ(attacker->getMyIPos(), at);
}

}  // namespace
