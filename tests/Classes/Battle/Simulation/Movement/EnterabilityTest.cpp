// Whether a unit may step into a cell: enemies, buildings and friends in the
// cells it would newly stand on, the hold of a body it already overlaps, and
// the units that pass through others.

#include "MovementFixture.h"

namespace movetest {
namespace {

using BtlServer::ChrParam;

class EnterabilityTest : public MovementFixture {};

TEST_F(EnterabilityTest, AFreeCellInsideTheFieldMayBeEntered) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(5, 2, 0));
    EXPECT_TRUE(chr->isAbleToMoveTo(IXYH(6, 2, 0)));
    EXPECT_TRUE(chr->isAbleToMoveTo(IXYH(5, 5, 0)));
    // Off the grid on either axis.
    EXPECT_FALSE(chr->isAbleToMoveTo(IXYH(5, 6, 0)));
    EXPECT_FALSE(chr->isAbleToMoveTo(IXYH(5, -1, 0)));
    EXPECT_FALSE(chr->isAbleToMoveTo(IXYH(16, 2, 0)));
    EXPECT_FALSE(chr->isAbleToMoveTo(IXYH(-1, 2, 0)));
}

TEST_F(EnterabilityTest, WithoutAWorldNoCellMayBeEntered) {
    ChrParam chr;
    EXPECT_FALSE(chr.isAbleToMoveTo(IXYH(5, 2, 0)));
}

TEST_F(EnterabilityTest, AnEnemyBlocksUnlessItGaveUpItsCollision) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(5, 2, 0));
    // Team B's own x 9 is battle x 6.
    ChrParam* enemy = place(kUserB, kStill, IXYH(9, 2, 0));
    ASSERT_EQ(cellID(6, 2, DataBase::COLLISION_LEVEL_LAND_B), enemy->chrID);
    EXPECT_FALSE(chr->isAbleToMoveTo(IXYH(6, 2, 0)));
    enemy->setEraseCollisionToEnemy(true);
    EXPECT_TRUE(chr->isAbleToMoveTo(IXYH(6, 2, 0)));
    // A flying enemy is not in the way of a walker.
    enemy->setEraseCollisionToEnemy(false);
    enemy->clearCollision();
    enemy->flying = true;
    enemy->writeCollision();
    EXPECT_TRUE(chr->isAbleToMoveTo(IXYH(6, 2, 0)));
}

struct BuildingCase {
    const char* name;
    int unit;
    DataBase::BuildingType type;
    bool enter;
};

TEST_F(EnterabilityTest, CastleWallsStopAllButLargeUnitsThatDoNotWalkForward) {
    const BuildingCase cases[] = {
        {"plain unit", kWalker, DataBase::BUILDING_TYPE_CASTLE, false},
        {"unit of size 2", kLong, DataBase::BUILDING_TYPE_CASTLE, false},
        {"large unit that walks forward", kBigWalker, DataBase::BUILDING_TYPE_CASTLE, false},
        {"large unit that stands", kBigStander, DataBase::BUILDING_TYPE_CASTLE, true},
        {"plain unit at a cactus", kWalker, DataBase::BUILDING_TYPE_CACTUS, false},
        {"large standing unit at a cactus", kBigStander, DataBase::BUILDING_TYPE_CACTUS, false},
        {"candle", kWalker, DataBase::BUILDING_TYPE_DRCAN, true},
        {"quicksand on the floor", kWalker, DataBase::BUILDING_TYPE_QUICKSAND, true},
    };
    for (const BuildingCase& c : cases) {
        SCOPED_TRACE(c.name);
        world = makeWorld(0);
        if (c.type == DataBase::BUILDING_TYPE_CASTLE) {
            BtlServer::BuildingParam* castle = BtlServer::BuildingParam::createCastle(world.get(), 1, 1, 1, 1, 0, true);
            world->pushBackObject(castle);
            castle->setMyPosAndCollision(IXYH(0, kDepth - 1, 0));
            ASSERT_EQ(cellID(1, 2, DataBase::COLLISION_LEVEL_BUILDING), castle->chrID);
        } else {
            ASSERT_NE(building(c.type, IXYH(1, 2, 0)), nullptr);
        }
        ChrParam* chr = place(kUserA, c.unit, IXYH(2, 2, 0));
        EXPECT_EQ(chr->isAbleToMoveTo(IXYH(1, 2, 0)), c.enter);
    }
}

TEST_F(EnterabilityTest, ABuildingTheUnitStandsInHoldsItSixTimesThenLetsItOut) {
    // A cactus three cells wide around (6, 2); the unit stands in it.
    BtlServer::BuildingParam* cactus =
        building(DataBase::BUILDING_TYPE_CACTUS, IXYH(6, 2, 0), Battle::IChrSize(1, 1, 1, 1));
    ChrParam* chr = place(kUserA, kWalker, IXYH(6, 2, 0));
    ASSERT_TRUE(chr->isOverlapCollision(cactus));
    for (int attempt = 1; attempt <= 6; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_FALSE(chr->isAbleToMoveTo(IXYH(7, 2, 0)));
        EXPECT_EQ(chr->buildingBlock.chrID, cactus->chrID);
        EXPECT_EQ(chr->buildingBlock.count, attempt);
    }
    EXPECT_TRUE(chr->isAbleToMoveTo(IXYH(7, 2, 0)));
    // Let out: the hold is forgotten, so the next attempt is held again.
    EXPECT_EQ(chr->buildingBlock.chrID, 0u);
    EXPECT_EQ(chr->buildingBlock.count, 0);
    EXPECT_FALSE(chr->isAbleToMoveTo(IXYH(7, 2, 0)));
    // A unit outside the cactus is stopped at its edge every time.
    ChrParam* outside = place(kUserA, kWalker, IXYH(4, 4, 0));
    for (int attempt = 1; attempt <= 8; ++attempt) EXPECT_FALSE(outside->isAbleToMoveTo(IXYH(5, 3, 0)));
    EXPECT_EQ(outside->buildingBlock.count, 0);
}

TEST_F(EnterabilityTest, AFriendItOverlapsHoldsTheUnitSixAttemptsAndLetsItMoveOnTheSeventh) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(5, 2, 0));
    ChrParam* mate = place(kUserA, kStill, IXYH(5, 2, 0));
    ASSERT_TRUE(chr->isOverlapCollision(mate));
    // The mate stands on the cell the unit steps to as well.
    mate->clearCollision();
    mate->setChrSize(Battle::IChrSize(1, 0, 0, 0));
    mate->writeCollision();
    ASSERT_EQ(cellID(6, 2, DataBase::COLLISION_LEVEL_LAND_A), mate->chrID);
    for (int attempt = 1; attempt <= 6; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_FALSE(chr->isAbleToMoveTo(IXYH(6, 2, 0)));
        EXPECT_EQ(chr->friendBlock.count, attempt);
    }
    EXPECT_TRUE(chr->isAbleToMoveTo(IXYH(6, 2, 0)));
    EXPECT_EQ(chr->friendBlock.chrID, 0u);
    EXPECT_EQ(chr->buildingBlock.chrID, 0u);
}

TEST_F(EnterabilityTest, AFriendItDoesNotOverlapAlwaysBlocks) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(5, 2, 0));
    ChrParam* mate = place(kUserA, kStill, IXYH(6, 2, 0));
    for (int attempt = 1; attempt <= 8; ++attempt) EXPECT_FALSE(chr->isAbleToMoveTo(IXYH(6, 2, 0)));
    EXPECT_EQ(chr->friendBlock.count, 0);
    // The unit friends walk through.
    mate->clearCollision();
    ChrParam* passable = place(kUserA, kPassable, IXYH(6, 3, 0));
    ASSERT_FALSE(passable->isCheckedCollisionFromFriendUnit_in_isAbleToMoveTo());
    EXPECT_TRUE(chr->isAbleToMoveTo(IXYH(6, 3, 0)));
}

TEST_F(EnterabilityTest, ARiderWalksThroughAGiantRobotThatGaveUpItsCollision) {
    ChrParam* rider = place(kUserA, kRider, IXYH(5, 2, 0));
    ChrParam* walker = place(kUserA, kWalker, IXYH(5, 4, 0));
    ChrParam* robot = place(kUserA, kRobot, IXYH(6, 3, 0));
    ASSERT_EQ(rider->kindNumber, 44);
    ASSERT_EQ(robot->kindNumber, 65);
    // A robot boots with its collision given up; once active it blocks.
    EXPECT_TRUE(robot->getEraseCollisionToEnemy());
    robot->setEraseCollisionToEnemy(false);
    EXPECT_FALSE(rider->isAbleToMoveTo(IXYH(6, 3, 0)));
    robot->setEraseCollisionToEnemy(true);
    rider->friendBlock.add(robot->chrID);
    EXPECT_TRUE(rider->isAbleToMoveTo(IXYH(6, 3, 0)));
    EXPECT_EQ(rider->friendBlock.chrID, 0u);
    // Only the rider passes.
    EXPECT_FALSE(walker->isAbleToMoveTo(IXYH(6, 3, 0)));
}

TEST_F(EnterabilityTest, ALongUnitChecksOnlyTheCellsItNewlyEnters) {
    // Front 1: team A's long unit at x 5 covers battle x 5 and 6.
    ChrParam* chr = place(kUserA, kLong, IXYH(5, 2, 0));
    std::vector<IXYH> cells;
    chr->enumerateMoveBattlePos(cells, IXYH(6, 2, 0), chr->getCollisionLevel());
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0], IXYH(7, 2, 0));
    chr->enumerateMoveBattlePos(cells, IXYH(6, 3, 0), chr->getCollisionLevel());
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], IXYH(7, 3, 0));
    EXPECT_EQ(cells[1], IXYH(6, 3, 0));

    // An enemy in the cell the body already covers is not in the way; one
    // in the cell it would enter is.
    ChrParam* enemy = place(kUserB, kStill, IXYH(9, 2, 0));
    ASSERT_EQ(cellID(6, 2, DataBase::COLLISION_LEVEL_LAND_B), enemy->chrID);
    EXPECT_TRUE(chr->isAbleToMoveTo(IXYH(6, 2, 0)));
    enemy->setMyPosAndCollision(IXYH(8, 2, 0));
    EXPECT_FALSE(chr->isAbleToMoveTo(IXYH(6, 2, 0)));
}

TEST_F(EnterabilityTest, TeamBLooksAtTheMirroredCells) {
    ChrParam* chr = place(kUserB, kLong, IXYH(5, 2, 0));
    // Battle x 10, facing toward smaller x: covers 9 and 10.
    std::vector<IXYH> cells;
    chr->enumerateMoveBattlePos(cells, IXYH(6, 2, 0), chr->getCollisionLevel());
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0], IXYH(8, 2, 0));
    place(kUserA, kStill, IXYH(8, 2, 0));
    EXPECT_FALSE(chr->isAbleToMoveTo(IXYH(6, 2, 0)));
    EXPECT_TRUE(chr->isAbleToMoveTo(IXYH(5, 3, 0)));
}

TEST_F(EnterabilityTest, NoBuildingMeansNoBuildingPushesTheBodyAway) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(5, 2, 0));
    building(DataBase::BUILDING_TYPE_CACTUS, IXYH(7, 2, 0));
    EXPECT_TRUE(chr->isNoBuilding(IXYH(6, 2, 0)));
    EXPECT_FALSE(chr->isNoBuilding(IXYH(7, 2, 0)));
    int min = 0, max = 0;
    ChrParam* big = place(kUserB, kBigStander, IXYH(3, 3, 0));
    big->setChrSize(Battle::IChrSize(1, 1, 2, 1));
    big->setBattleIPosByMyIPos();
    big->getPosYMinMax(min, max);
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, 4);
}

}  // namespace
}  // namespace movetest
