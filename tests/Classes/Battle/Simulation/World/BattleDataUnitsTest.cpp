// Units made by the world: summons with their start delay, units made by
// kinds and without a user, the cannons' list, units standing on their
// castle, and what the world does with the castle's occupants.
#include <gtest/gtest.h>

#include "BattleDataFixture.h"
#include "Util/Rangef.h"

using battletest::Probe;

namespace {

// Checks how units enter a world and which lists they join. A created unit is registered, placed
// on the grid in the view of its own side, and, depending on its cell and kind, added to its
// castle's list or the list of units with aimed shots. Later calls work through those lists: aimed
// shots are queued on matching cannons, while castle damage and falls reach the listed occupants.
// The last tests use probes that record calls, so the lists can be tested without real units.
class BattleDataUnitsTest : public battletest::BattleDataFixture {
protected:
    // The wait of a unit summoned on a fresh grid; the first wait itself is the unit's.
    int baseWait() {
        // The wait is measured in a separate world, so the fixture's grid stays empty and the
        // measured unit meets no other body.
        auto w = makeWorld();
        const unsigned id = w->summonUnit(kUserA, kPlainUnit, IXYH(8, 3, 0), false, false, 0);
        return w->getChrParam(id)->thinkWaitFrame;
    }
};

// The body count is added when either the argument or the world's switch asks for it, and only
// once when both do. The extra delay is added on its own: 2 bodies and an extra of 3 give 5, while
// a negative extra counts as 0.
TEST_F(BattleDataUnitsTest, SummonedUnitsWaitOneFrameMorePerBodyAlreadyThere) {
    const int base = baseWait();
    struct Case {
        int bodiesBefore;
        bool delayStart;
        bool worldSwitch;
        int extraDelay;
        int added;
    };
    const Case cases[] = {
        {0, true, false, 0, 0},  {2, true, false, 0, 2}, {2, false, false, 0, 0}, {2, false, true, 0, 2},
        {1, true, true, 0, 1},   {0, false, false, 5, 5}, {2, true, false, 3, 5}, {2, false, false, -4, 0},
    };
    for (const Case& c : cases) {
        auto w = makeWorld();
        w->delayStartMoveAfterSummon = c.worldSwitch;
        for (int i = 0; i < c.bodiesBefore; ++i) {
            // Bodies of both teams count; the other side's units stand mirrored.
            const bool sideA = i % 2 == 0;
            // Team B's own column 7 is field column 15 - 7 = 8, the same cell as team A's column
            // 8, so the bodies really stack where the next unit is summoned.
            ASSERT_NE(w->summonUnit(sideA ? kUserA : kUserB, kPlainUnit, IXYH(sideA ? 8 : 7, 3, 0), false, false, 0), 0u);
        }
        const unsigned id = w->summonUnit(kUserA, kPlainUnit, IXYH(8, 3, 0), true /* no effect */, c.delayStart,
                                          c.extraDelay);
        ASSERT_NE(id, 0u);
        // Subtracting the base leaves just the added frames, so the test does not depend on the
        // unit's own first wait.
        EXPECT_EQ(w->getChrParam(id)->thinkWaitFrame - base, c.added)
            << c.bodiesBefore << " bodies, delay " << c.delayStart << ", switch " << c.worldSwitch << ", extra "
            << c.extraDelay;
    }
}

TEST_F(BattleDataUnitsTest, ASummonedUnitIsPlacedRegisteredAndOwned) {
    const unsigned id = world->summonUnit(kUserB, kPlainUnit, IXYH(3, 2, 0), false, false, 0);
    ASSERT_NE(id, 0u);
    const BtlServer::ChrParam* chr = world->getChrParam(id);
    ASSERT_NE(chr, nullptr);
    EXPECT_EQ(chr->getUserID(), kUserB);
    EXPECT_EQ(chr->getTeamIndexOfObj(), 2);
    EXPECT_EQ(chr->getMyIPos(), IXYH(3, 2, 0));
    EXPECT_EQ(chr->getBattleIPos(), IXYH(12, 2, 0)) << "team B stands mirrored on the field";
    EXPECT_EQ(world->getObjInfo(id)->teamIndex, 2);
    EXPECT_EQ(cellCount(12, 2), 1);
    EXPECT_TRUE(world->getOnCastleChrIDs(2).empty()) << "on the ground, not on the castle";
}

// An unknown unit or user must be detected before an ID is taken or a cell is filled, so the next
// ID, the object count and the grid are compared with their state before.
TEST_F(BattleDataUnitsTest, FailedCreationsLeaveTheWorldUnchanged) {
    const unsigned next = world->nextChrID;
    EXPECT_EQ(world->summonUnit(kUserA, 424242, IXYH(5, 2, 0), false, true, 3), 0u);
    EXPECT_EQ(world->summonUnit(99, kPlainUnit, IXYH(5, 2, 0), false, false, 0), 0u);
    EXPECT_EQ(world->createUnitChr(kUserA, 424242, IXYH(5, 2, 0), 0, 0, 0), nullptr);
    EXPECT_EQ(world->createUnit(99, kPlainUnit, IXYH(5, 2, 0), 0, 0, 0), 0u);
    // Even a unit that will belong to no user needs a known user to be made from, so 99 fails here
    // although the team is valid.
    EXPECT_EQ(world->createUnitNoUser(99, 1, kPlainUnit, IXYH(5, 2, 0)), 0u);
    Battle::UnitLocationInfo record;
    record.sID = kUserA;
    record.nID = 424242;
    EXPECT_EQ(world->createUnitWithBattleUnitLocationInfo(record), 0u);
    EXPECT_EQ(world->getObjectCount(), 0);
    EXPECT_EQ(world->nextChrID, next);
    EXPECT_EQ(cellCount(5, 2), 0);

    BattleData lonely;  // no host, no user table
    lonely.initFieldInfo(smallField());
    EXPECT_EQ(lonely.summonUnit(kUserA, kPlainUnit, IXYH(5, 2, 0), false, false, 0), 0u);
}

// Columns 0 to 4 count when the height is at least 1; column 5 or height 0 does not. The column is
// in the unit's own view, so one cell serves both teams, and both ways of making a unit must apply
// the rule.
TEST_F(BattleDataUnitsTest, UnitsOnTheWallFromColumnFourJoinTheirCastle) {
    struct Case {
        IXYH cell;
        bool onCastle;
    };
    const Case cases[] = {
        {IXYH(4, 2, 1), true}, {IXYH(0, 0, 3), true}, {IXYH(5, 2, 1), false}, {IXYH(4, 2, 0), false},
    };
    for (const Case& c : cases) {
        auto w = makeWorld();
        const unsigned summoned = w->summonUnit(kUserB, kPlainUnit, c.cell, false, false, 0);
        const unsigned made = w->createUnit(kUserA, kPlainUnit, c.cell, 0, 0, 0);
        ASSERT_NE(summoned, 0u);
        ASSERT_NE(made, 0u);
        EXPECT_EQ(w->getOnCastleChrIDs(2) == std::vector<unsigned>{summoned}, c.onCastle) << c.cell.x << "," << c.cell.h;
        EXPECT_EQ(w->getOnCastleChrIDs(1) == std::vector<unsigned>{made}, c.onCastle) << c.cell.x << "," << c.cell.h;
    }
}

TEST_F(BattleDataUnitsTest, UnitsOfNoUserFightForTheirTeamAndStayOffTheCastleList) {
    // The user belongs to team 1 but the unit fights for team 2, so the side comes from the
    // argument and not from the user table. The cell would put an ordinary unit on the castle
    // list, which makes the empty list below meaningful.
    const unsigned id = world->createUnitNoUser(kUserA, 2, kShotUnit, IXYH(1, 1, 2));
    ASSERT_NE(id, 0u);
    const BtlServer::ChrParam* chr = world->getChrParam(id);
    EXPECT_EQ(chr->getUserID(), BtlServer::Object::kNoUserID);
    EXPECT_EQ(chr->getTeamIndexOfObj(), 2);
    EXPECT_EQ(world->getObjInfo(id)->teamIndex, 2);
    EXPECT_TRUE(world->getOnCastleChrIDs(2).empty());
    EXPECT_EQ(world->getUserShotChrIDs(), std::vector<unsigned>{id});
}

TEST_F(BattleDataUnitsTest, OnlyUnitsThatFireAimedShotsJoinTheShotList) {
    const unsigned plain = world->createUnit(kUserA, kPlainUnit, IXYH(6, 0, 0), 0, 0, 0);
    const unsigned shotA = world->createUnit(kUserA, kShotUnit, IXYH(6, 1, 0), 0, 0, 0);
    const unsigned shotB = world->summonUnit(kUserB, kShotUnit, IXYH(6, 2, 0), false, false, 0);
    ASSERT_NE(plain, 0u);
    // The list keeps the order of creation and takes units from both createUnit and summonUnit,
    // whatever their team.
    EXPECT_EQ(world->getUserShotChrIDs(), (std::vector<unsigned>{shotA, shotB}));
}

TEST_F(BattleDataUnitsTest, AnAimedShotQueuesOnEveryCannonOfThatTeamAndKind) {
    // Both cannons of team 1 are of the same kind but stand in rows 1 and 5, so each receives the
    // shot with its own target row. Team 2's cannon must stay without one.
    const unsigned shotA1 = world->createUnit(kUserA, kShotUnit, IXYH(6, 1, 0), 0, 0, 0);
    const unsigned shotA2 = world->createUnit(kUserA, kShotUnit, IXYH(6, 5, 0), 0, 0, 0);
    const unsigned shotB = world->createUnit(kUserB, kShotUnit, IXYH(6, 2, 0), 0, 0, 0);
    world->stackUserShot(kUserA, 1, kShotUnit, IXYH(10, 1, 0));
    world->stackUserShot(kUserA, 1, kPlainUnit, IXYH(10, 1, 0));  // no cannon of that kind
    ASSERT_EQ(world->getChrParam(shotA1)->userShots.size(), 1u);
    ASSERT_EQ(world->getChrParam(shotA2)->userShots.size(), 1u);
    EXPECT_TRUE(world->getChrParam(shotB)->userShots.empty());
    const BtlServer::_userShot& shot = world->getChrParam(shotA2)->userShots.front();
    EXPECT_EQ(shot.userID, kUserA);
    // The row is a blend of 5 parts cannon row and 11 parts target row out of 16: (25 + 11) >> 4 =
    // 2 for a cannon in row 5 aiming at row 1. The column may stray by one cell from 10.
    EXPECT_EQ(shot.target.y, (5 * 5 + 11 * 1) >> 4) << "drawn toward the cannon's own row";
    EXPECT_GE(shot.target.x, 9);
    EXPECT_LE(shot.target.x, 11);
}

// Adding 5 again neither duplicates nor moves it, and removing the absent 9 does nothing. The IDs
// need not belong to registered objects.
TEST_F(BattleDataUnitsTest, CastleListsStaySetsInArrivalOrder) {
    world->setOnCastle(5, 1, true);
    world->setOnCastle(3, 1, true);
    world->setOnCastle(5, 1, true);
    EXPECT_EQ(world->getOnCastleChrIDs(1), (std::vector<unsigned>{5u, 3u}));
    world->setOnCastle(9, 1, false);
    EXPECT_EQ(world->getOnCastleChrIDs(1), (std::vector<unsigned>{5u, 3u}));
    world->setOnCastle(5, 1, false);
    EXPECT_EQ(world->getOnCastleChrIDs(1), std::vector<unsigned>{3u});
    // Lists exist for teams 0 to 2. An addition to team 3 is dropped, and reading that list gives
    // an empty one.
    world->setOnCastle(4, 0, true);
    EXPECT_EQ(world->getOnCastleChrIDs(0), std::vector<unsigned>{4u});
    world->setOnCastle(4, 3, true);
    EXPECT_TRUE(world->getOnCastleChrIDs(3).empty());
}

TEST_F(BattleDataUnitsTest, CastleDamageReachesEveryOccupantInListOrder) {
    Probe* first = addProbe(8, 1);
    Probe* second = addProbe(2, 1);
    Probe* enemy = addProbe(4, 2);
    world->setOnCastle(8, 1, true);
    // ID 6 sits between two real occupants, so the damage has to pass over it and still reach the
    // second one.
    world->setOnCastle(6, 1, true);  // not registered
    world->setOnCastle(2, 1, true);
    world->setOnCastle(4, 2, true);
    world->damageOnCastle(1, 2500);
    EXPECT_EQ(first->damages, std::vector<int>{2500});
    EXPECT_EQ(second->damages, std::vector<int>{2500});
    EXPECT_TRUE(enemy->damages.empty());
}

TEST_F(BattleDataUnitsTest, OccupantsInTheRowsFallWithTheChanceAndLeaveTheList) {
    Probe* inRange = addProbe(1, 1);
    inRange->centerY = 3.5f;
    Probe* tooLow = addProbe(2, 1);
    tooLow->centerY = 6.5f;
    Probe* notTarget = addProbe(3, 1);
    notTarget->target = false;
    notTarget->centerY = 3.5f;
    Probe* holdsOn = addProbe(4, 1);
    holdsOn->centerY = 2.0f;
    holdsOn->fallSucceeds = false;
    Probe* edge = addProbe(5, 1);
    edge->centerY = 5.0f;
    for (unsigned id : {1u, 2u, 3u, 4u, 5u}) world->setOnCastle(id, 1, true);

    // Both ends of the range count: probe 5 at 5.0 falls and probe 4 at 2.0 is tried but holds on.
    // The result counts successful falls, probes 1 and 5, and those two leave the list while the
    // order of the rest is kept.
    EXPECT_EQ(world->dropUnitOnCastle(1, Util::Rangef(2.0f, 5.0f), 100), 2);
    EXPECT_EQ(world->getOnCastleChrIDs(1), (std::vector<unsigned>{2u, 3u, 4u}));
    EXPECT_EQ(tooLow->falls, 0);
    EXPECT_EQ(notTarget->falls, 0);
    EXPECT_EQ(holdsOn->falls, 1);

    // With chance 0 nobody falls, but each candidate still draws once.
    holdsOn->fallSucceeds = true;
    // Comparing the next number after a seeded run counts the draws. Two draws must have been
    // used, since an additional or missing one would shift every later random result of the
    // battle.
    Util::InitRand(3u);
    EXPECT_EQ(world->dropUnitOnCastle(1, Util::Rangef(0.f, 10.f), 0), 0);
    const int next = Util::Rand(1000000);
    Util::InitRand(3u);
    Util::Rand(100);
    Util::Rand(100);  // probes 2 and 4; 3 is no target
    EXPECT_EQ(Util::Rand(1000000), next);
}

}  // namespace
