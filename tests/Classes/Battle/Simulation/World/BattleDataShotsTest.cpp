// Bullets and floors made by the world: flight times, the aim at a castle,
// the owner links of floors, and the shared hit areas bullets land with.
#include <gtest/gtest.h>

#include <string>

#include "BattleDataFixture.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/BulletParam.h"
#include "Battle/Simulation/DamageFloorParam.h"

namespace {

// Checks how a world turns bullet records into flight frames, how it creates bullets and floors
// for an owner, and which hit area an impact value selects. The fixture writes records as JSON
// text into the master's bullet table, and the tests that measure flights load their own records
// before asking the world. Creation by ID is judged through the returned number: 0 means nothing
// was made, and another value is looked up again to read the new object's team, target and cells.
class BattleDataShotsTest : public battletest::BattleDataFixture {
protected:
    // Bullet master records: {id, speed type, bltSpeed, bltFixedSpeed}.
    void setBullets(const std::string& records) {
        // ASSERT_TRUE needs a function returning void and leaves only this helper, so after a
        // failed load the calling test still runs on.
        ASSERT_TRUE(master()->mMasterBulletArray.initWithJsonText("{\"ParamArray\":[" + records + "]}"));
    }
    static std::string bullet(int id, int speedType, int speed, int fixed) {
        return "{\"bltID\":" + std::to_string(id) + ",\"bltSpeedType\":" + std::to_string(speedType) +
               ",\"bltSpeed\":" + std::to_string(speed) + ",\"bltFixedSpeed\":" + std::to_string(fixed) + "}";
    }
};

// The speed type picks the rule: 0 multiplies the distance by bltSpeed / 100 frames, 1 takes
// bltSpeed as the whole flight, 2 adds bltFixedSpeed to the distance part. The result is cut to
// whole frames, so 7 + 5 x 2.5 = 19.5 gives 19.
TEST_F(BattleDataShotsTest, FlightTimesFollowTheBulletsSpeedRules) {
    setBullets(bullet(1, 1, 3, 0) + "," + bullet(2, 1, 40, 0) + "," + bullet(3, 0, 250, 0) + "," +
               bullet(4, 2, 250, 7) + "," + bullet(26, 0, 100, 0) + "," + bullet(39, 0, 1000, 0));
    struct Case {
        int type;
        IXYH from, to;
        float ratio;
        int frames;
    };
    // Types 26 and 39 have speed type 0 but measure distance in their own way, hence their own
    // rows. For 26 at ratio 3 the sum is 7.21 x 5 x 0.3334 = 12.02, cut to 12.
    const Case cases[] = {
        {1, IXYH(0, 0, 0), IXYH(30, 0, 0), 1.f, 5},      // a fixed flight of 3 frames lasts at least 5
        {2, IXYH(0, 0, 0), IXYH(1, 0, 0), 1.f, 40},      // fixed 40 frames whatever the distance
        {3, IXYH(2, 1, 0), IXYH(10, 7, 0), 1.f, 25},     // 10 cells x 2.5 frames
        {3, IXYH(2, 1, 0), IXYH(3, 1, 0), 1.f, 5},       // 2.5 frames, raised to 5
        {4, IXYH(0, 0, 0), IXYH(4, 3, 0), 1.f, 19},      // 7 + 5 cells x 2.5
        {26, IXYH(0, 0, 0), IXYH(6, 7, 0), 1.f, 7},      // y halved: (6, 4) is 7.2 cells x 1.0002
        {26, IXYH(0, 0, 0), IXYH(6, 7, 0), 3.f, 12},     // x (3 + 2) x 0.3334
        {26, IXYH(0, 0, 0), IXYH(12, 0, 0), -1.f, 12},   // a ratio of 0 or less leaves the speed
        {39, IXYH(0, 0, 0), IXYH(20, 20, 0), 1.f, 1000}, // one cell of 10 x 100 frames, whatever the distance
        {77, IXYH(0, 0, 0), IXYH(30, 40, 0), 1.f, 5},    // no record: no speed, the minimum
    };
    for (const Case& c : cases)
        EXPECT_EQ(world->calcFrameOfBulletMove(c.type, c.from, c.to, c.ratio), c.frames) << "type " << c.type;
}

TEST_F(BattleDataShotsTest, ShotsAtACastleFlyAlongTheShootersRow) {
    // A speed of 100 is one frame per cell, so the frame counts below can be read as distances.
    setBullets(bullet(3, 0, 100, 0));
    auto* castle = BtlServer::BuildingParam::createCastle(world.get(), 2, 1, 1, 1, 1000, false);
    world->pushBackObject(castle);
    castle->setMyPosAndCollision(IXYH(15, 5, 0));
    const unsigned shooter = world->createUnit(kUserA, kPlainUnit, IXYH(3, 1, 0), 0, 0, 0);
    const unsigned unitB = world->createUnit(kUserB, kPlainUnit, IXYH(8, 5, 0), 0, 0, 0);  // field (7, 5)

    const unsigned atCastle = world->createBullet(kUserA, shooter, 3, castle->getChrID());
    ASSERT_NE(atCastle, 0u);
    EXPECT_EQ(world->getBulletParam(atCastle)->flightFramesTotal, 12) << "from (3, 1) to (15, 1)";
    const unsigned atUnit = world->createBulletWithRatioValue(kUserA, shooter, 3, unitB, 0.5f);
    ASSERT_NE(atUnit, 0u);
    const BtlServer::BulletParam* b = world->getBulletParam(atUnit);
    EXPECT_EQ(b->flightFramesTotal, 5) << "from (3, 1) to (7, 5): 5.66 cells";
    EXPECT_FLOAT_EQ(b->healRatio, 0.5f);
    EXPECT_EQ(b->getShooterChrID(), shooter);
    EXPECT_EQ(b->getTeamIndexOfObj(), 1);
    // The target cell is kept in the view of the shooter's side: unit B's own (8, 5) on a field 16
    // wide becomes 15 - 8 = 7 in x.
    EXPECT_EQ(b->targetMyIPos, IXYH(7, 5, 0)) << "the enemy seen from team A";
    EXPECT_EQ(b->getUserID(), kUserA);

    // A shot at a cell has no target object, so its target ID stays 0 and the flight is measured
    // to the cell: 13 - 3 = 10 frames.
    const unsigned atCell = world->createBullet(kUserA, shooter, 3, IXYH(13, 1, 0));
    ASSERT_NE(atCell, 0u);
    EXPECT_EQ(world->getBulletParam(atCell)->flightFramesTotal, 10);
    EXPECT_EQ(world->getBulletParam(atCell)->getTargetChrID(), 0u);

    EXPECT_EQ(world->createBullet(kUserA, shooter, 3, 999u), 0u) << "the target must be registered";
    EXPECT_EQ(world->createBullet(kUserA, 999u, 3, unitB), 0u) << "and the shooter too";
    EXPECT_EQ(world->createBullet(kUserA, 999u, 3, IXYH(4, 4, 0)), 0u);
    EXPECT_EQ(world->createBullet(kUserA, shooter, -1, unitB), 0u) << "no bullet type below 0";
}

TEST_F(BattleDataShotsTest, FloorsNeedAValidTypeAndTakeTheirOwnersSide) {
    const unsigned unitB = world->createUnit(kUserB, kPlainUnit, IXYH(4, 2, 0), 0, 0, 0);
    ASSERT_NE(unitB, 0u);
    const int before = world->getObjectCount();
    // The cast picks the overload that takes an owner object; a bare nullptr would not name the
    // pointer type. This overload reports failure with nullptr, the ID overloads with 0.
    EXPECT_EQ(world->createDamageFloor(kUserB, static_cast<const BtlServer::Object*>(nullptr),
                                       DataBase::DAMAGE_FLOOR_TYPE_FOOD),
              nullptr);
    EXPECT_EQ(world->createDamageFloor(kUserB, 999u, DataBase::DAMAGE_FLOOR_TYPE_FOOD), 0u);
    EXPECT_EQ(world->createDamageFloor(kUserB, unitB, static_cast<DataBase::DamageFloorType>(24)), 0u);
    EXPECT_EQ(world->createDamageFloorWithUnspecifiedID(kUserB, DataBase::DAMAGE_FLOOR_TYPE_NONE), 0u);
    // A refused floor must not leave a half-made object in the registry.
    EXPECT_EQ(world->getObjectCount(), before);

    // The floor takes over its maker's cell and side. Team B's own column 4 is field column 15 - 4
    // = 11.
    const unsigned floorID = world->createDamageFloor(kUserB, unitB, DataBase::DAMAGE_FLOOR_TYPE_FOOD);
    const BtlServer::DamageFloorParam* floor = world->getDamageFloorParam(floorID);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->getTeamIndexOfObj(), 2);
    EXPECT_EQ(floor->getMakerChrID(), unitB);
    EXPECT_EQ(floor->getMyIPos(), IXYH(4, 2, 0));
    EXPECT_EQ(floor->getBattleIPos(), IXYH(11, 2, 0));
    EXPECT_EQ(floor->getUserID(), kUserB);
    EXPECT_EQ(world->getObjInfo(floorID)->teamIndex, 2);
}

// Index 0 is a single cell and also answers for indexes outside 0 to 8; comparing addresses shows
// that the same array is returned, not an equal one. From 3 to 8 each area is larger than the one
// before.
TEST_F(BattleDataShotsTest, SharedHitAreasAreBuiltOnceAndChosenByImpact) {
    EXPECT_EQ(world->getHitOfsArray(0).size(), 1u);
    EXPECT_EQ(world->getHitOfsArray(0)[0], IXYH(0, 0, 0));
    DataBase::AttackOfsArray ellipse;
    ellipse.initEllipse(1.5f, 1.5f);
    EXPECT_EQ(world->getHitOfsArray(3).size(), ellipse.size());
    EXPECT_EQ(world->getHitOfsArray(1).size(), world->getHitOfsArray(2).size());
    for (int i = 3; i < 8; ++i) EXPECT_LT(world->getHitOfsArray(i).size(), world->getHitOfsArray(i + 1).size());
    EXPECT_EQ(&world->getHitOfsArray(9), &world->getHitOfsArray(0));
    EXPECT_EQ(&world->getHitOfsArray(-1), &world->getHitOfsArray(0));

    // Cutting the array to one cell marks it: a second build that filled it again would bring back
    // the larger size.
    world->hitOfsArrays[4].resize(1);
    world->createHitOfsArray();
    EXPECT_EQ(world->getHitOfsArray(4).size(), 1u) << "an array already built stays as it is";
    EXPECT_EQ(world->getHitOfsArray(0).size(), 1u);

    struct Case {
        int impact, array;
    };
    // Impacts 2 and 3 map to 2 and 1, while 4 and 9 map to one less than themselves. Values below
    // 2 or above 9 fall back to the single cell.
    const Case cases[] = {{2, 2}, {3, 1}, {4, 3}, {9, 8}, {1, 0}, {0, 0}, {10, 0}, {-3, 0}};
    for (const Case& c : cases) EXPECT_EQ(BattleData::getHitOfsArrayIndexWithBulletImpact(c.impact), c.array) << c.impact;
}

}  // namespace
