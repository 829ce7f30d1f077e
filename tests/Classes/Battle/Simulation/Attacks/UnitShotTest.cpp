// A unit's shots through the world: what the shot countdown fires at, the
// ground shot when nothing is in reach, land-and-sky fire and the shots a
// player orders.

#include <cstdlib>

#include "AttackFixture.h"

namespace attacktest {
namespace {

using BtlServer::ChrParam;

// The tests set a shooter's reach, let its shot countdown run out and then run the bullet events,
// after which the recorded commands tell what was fired: shtU for a shot at a unit, shtC for one
// at a cell. Most go through fire, which leaves only the commands of the latest shot to be
// counted. Details that the commands lack, such as the target cell, are read from the bullet in
// the world.
class UnitShotTest : public AttackFixture {
protected:
    // A team A shooter at own (x, y) reaching `reach` cells ahead.
    ChrParam* shooter(int unitID, int x = 3, int y = 2, int reach = 6) {
        // The reach is stored in user A's record for the unit ID and covers cells above the ground
        // as well, which the tests with flyers need.
        info(kUserA, unitID)->shotOfs = aheadAndAbove(reach);
        return place(kUserA, unitID, IXYH(x, y, 0));
    }

    // Fires on the next update and runs the bullet events.
    void fire(ChrParam* chr) {
        // A countdown of 1 runs out on the very next update, which skips the wait that
        // requestShoot would start.
        chr->shotFrame = 1;
        host.clearSentServerCmds();
        chr->updateAttack();
        runEvents();
    }
};

TEST_F(UnitShotTest, AShotStartsTheShotCountdownAndFiresAtTheEnemyInReach) {
    ChrParam* self = shooter(kShooter);
    ChrParam* enemy = enemyAt(6, 2);
    self->requestShoot(enemy);
    EXPECT_EQ(self->shotFrame, 8);
    EXPECT_EQ(self->thinkWaitFrame, 30);
    host.clearSentServerCmds();
    // Seven updates take the countdown from 8 to 1. The events are run before the check, so a shot
    // fired too early would show up here instead of waiting unseen in the queue.
    for (int i = 0; i < 7; ++i) self->updateAttack();
    runEvents();
    EXPECT_TRUE(sent("shtU").empty());
    self->updateAttack();
    runEvents();
    const auto shots = sent("shtU");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]["trgChrID"].asUInt(), enemy->getChrID()) << shots[0].toStyledString();
}

TEST_F(UnitShotTest, AShooterThatFindsNothingFiresAtTheGroundSixCellsAheadEvenBeyondTheField) {
    struct Case {
        int x;
        int y;
    };
    const Case cases[] = {{3, 2}, {12, 4}};  // the second lands at x 18, off the 16-cell field
    for (const Case& c : cases) {
        ChrParam* self = shooter(kShooter, c.x, c.y);
        fire(self);
        EXPECT_TRUE(sent("shtU").empty());
        ASSERT_EQ(sent("shtC").size(), 1u);
        const unsigned bulletID = sent("shtC")[0]["chrID"].asUInt();
        const BtlServer::BulletParam* bullet = world->getBulletParam(bulletID);
        // The chrID in shtC names the bullet, not the shooter. The test stops here if the world
        // does not know it, since the lines below read through the pointer.
        ASSERT_NE(bullet, nullptr);
        // The target is simply x + 6 in the same row at height 0. For the second case 12 + 6 = 18
        // is kept as it is and not pulled back to the edge.
        EXPECT_EQ(bullet->targetMyIPos, IXYH(c.x + 6, c.y, 0));
        EXPECT_EQ(bullet->getShooterChrID(), self->getChrID());
        self->eraseFlag = true;
        world->removeEnableEraseObject();
    }
}

TEST_F(UnitShotTest, AUnitWithoutTheShooterBitOrShotCellsFiresAtTheGround) {
    ChrParam* melee = place(kUserA, kMelee, IXYH(3, 2, 0));
    // The unit is given shot cells and an enemy stands within them, so the missing shooter bit
    // alone is what sends the shot to the ground.
    info(kUserA, kMelee)->shotOfs = ahead(6);
    enemyAt(5, 2);
    fire(melee);
    EXPECT_TRUE(sent("shtU").empty());
    EXPECT_EQ(sent("shtC").size(), 1u);
}

TEST_F(UnitShotTest, ALandAndSkyShooterFiresOneBulletAtEachLayer) {
    struct Case {
        bool walker;
        bool flyer;
        size_t unitShots;
        size_t groundShots;
    };
    // The ground shot comes only when both layers are empty. One empty layer beside a filled one
    // adds nothing, so a lone walker or flyer draws a single bullet.
    const Case cases[] = {{true, true, 2, 0}, {true, false, 1, 0}, {false, true, 1, 0}, {false, false, 0, 1}};
    for (const Case& c : cases) {
        ChrParam* self = shooter(kLandSky);
        std::vector<ChrParam*> enemies;
        if (c.walker) enemies.push_back(enemyAt(5, 2));
        if (c.flyer) enemies.push_back(enemyAt(6, 2, kFlyer, 3));
        fire(self);
        EXPECT_EQ(sent("shtU").size(), c.unitShots) << c.walker << c.flyer;
        EXPECT_EQ(sent("shtC").size(), c.groundShots) << c.walker << c.flyer;
        if (c.walker && c.flyer) {
            // The land target first, then the sky target.
            EXPECT_EQ(sent("shtU")[0]["trgChrID"].asUInt(), enemies[0]->getChrID());
            EXPECT_EQ(sent("shtU")[1]["trgChrID"].asUInt(), enemies[1]->getChrID());
        }
        self->eraseFlag = true;
        for (ChrParam* e : enemies) e->eraseFlag = true;
        world->removeEnableEraseObject();
    }
}

TEST_F(UnitShotTest, AShooterPreferringFlyersTakesTheHighFlyerOverACloserWalker) {
    ChrParam* self = shooter(kFlyerHunter);
    enemyAt(4, 2);
    enemyAt(5, 2);
    ChrParam* flyer = enemyAt(8, 2, kFlyer, 3);
    // The flyer must be chosen under every seed, which shows that the preference is firm and not
    // the luck of a random pick among the three enemies in reach.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        Util::InitRand(seed);
        fire(self);
        ASSERT_EQ(sent("shtU").size(), 1u);
        EXPECT_EQ(sent("shtU")[0]["trgChrID"].asUInt(), flyer->getChrID()) << "seed " << seed;
    }
}

TEST_F(UnitShotTest, OrderedShotsAreDrawnTowardTheUnitsRowAndFiredInOrder) {
    ChrParam* self = shooter(kOrdered, 3, 0);
    // The ordered row counts 11 parts and the unit's own row 5, out of 16. From row 0 an order for
    // row 5 gives 55 / 16, cut to 3, and one for row 1 gives 11 / 16, cut to 0.
    self->stackUserShot(kUserA, IXYH(10, 5, 0));
    self->stackUserShot(kUserB, IXYH(12, 1, 0));
    ASSERT_EQ(self->userShots.size(), 2u);
    // (5 x 0 + 11 x 5) >> 4 = 3 and (11 x 1) >> 4 = 0; x moves a cell at most.
    EXPECT_EQ(self->userShots[0].target.y, 3);
    EXPECT_EQ(self->userShots[1].target.y, 0);
    EXPECT_LE(std::abs(self->userShots[0].target.x - 10), 1);
    EXPECT_LE(std::abs(self->userShots[1].target.x - 12), 1);
    // Copied before firing, because each shot removes its order from the front of the list. The
    // copies are needed since x may have shifted and cannot be written down in advance.
    const IXYH first = self->userShots[0].target;
    const IXYH second = self->userShots[1].target;

    fire(self);
    ASSERT_EQ(sent("shtC").size(), 1u);
    EXPECT_EQ(sent("shtC")[0]["userID"].asUInt(), kUserA);
    EXPECT_EQ(world->getBulletParam(sent("shtC")[0]["chrID"].asUInt())->targetMyIPos, first);
    ASSERT_EQ(self->userShots.size(), 1u);
    fire(self);
    ASSERT_EQ(sent("shtC").size(), 1u);
    // The command carries the user who gave the order, not the owner of the unit: user B's order
    // is fired by user A's unit.
    EXPECT_EQ(sent("shtC")[0]["userID"].asUInt(), kUserB);
    EXPECT_EQ(world->getBulletParam(sent("shtC")[0]["chrID"].asUInt())->targetMyIPos, second);
    EXPECT_TRUE(self->userShots.empty());
}

TEST_F(UnitShotTest, OnlyALivingUnitWithThePlayerShotBitTakesOrders) {
    ChrParam* plain = shooter(kShooter);
    plain->stackUserShot(kUserA, IXYH(10, 2, 0));
    EXPECT_TRUE(plain->userShots.empty());
    ChrParam* ordered = shooter(kOrdered, 3, 3);
    // The flag alone is enough to refuse the order; the unit has not yet been removed from the
    // world.
    ordered->eraseFlag = true;
    ordered->stackUserShot(kUserA, IXYH(10, 2, 0));
    EXPECT_TRUE(ordered->userShots.empty());
}

TEST_F(UnitShotTest, TheBestBulletIsTheSkillsOnlyForSkillBulletKinds) {
    ChrParam* self = shooter(kShooter);
    EXPECT_EQ(self->getBestBullet(self->getUnitInfo()), 3);
    // Without a record the answer is 1, so a null pointer is a permitted argument.
    EXPECT_EQ(self->getBestBullet(nullptr), 1);
    self->attackSkill = true;
    EXPECT_EQ(self->getBestBullet(self->getUnitInfo()), 3) << "a unit without skill keeps its bullet";
}

}  // namespace
}  // namespace attacktest
