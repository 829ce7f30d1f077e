// The world's identities and registry: IDs handed out with their jumps,
// registration and lookup by kind, the character credited with damage, the
// ID snapshot, object numbers for the resume record, and removal.
#include <gtest/gtest.h>

#include <vector>

#include "BattleDataFixture.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/BulletParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Util/Rangef.h"

using battletest::Probe;

namespace {

class BattleDataRegistryTest : public battletest::BattleDataFixture {};

// A value for the world's ID counter and the IDs that the next calls must hand out, one call for
// each expected entry.
struct IdCase {
    unsigned start;
    std::vector<unsigned> expected;
};

// IDs 1000000 to 1999999 are skipped, and 0 and 0xFFFFFFFF are never handed out. A counter at
// 999999 therefore goes on to 2000000, and one at 0xFFFFFFFE starts over at 1.
TEST_F(BattleDataRegistryTest, HandsOutIdsPastTheSkippedBandAndTheEnd) {
    const IdCase cases[] = {
        {1u, {1u, 2u, 3u}},
        {999998u, {999998u, 999999u, 2000000u}},
        {0xFFFFFFFDu, {0xFFFFFFFDu, 0xFFFFFFFEu, 1u}},
        // A counter set onto an ID that is never handed out moves on first.
        {0u, {1u, 2u}},
        {0xFFFFFFFFu, {1u, 2u}},
        {1000000u, {2000000u, 2000001u}},
        {1999999u, {2000000u, 2000001u}},
    };
    for (const IdCase& c : cases) {
        BattleData w;
        w.nextChrID = c.start;
        std::vector<unsigned> got;
        for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(w.GetNeoChrID());
        EXPECT_EQ(got, c.expected) << "starting at " << c.start;
    }
    EXPECT_EQ(world->GetNeoChrID(), 1u) << "a fresh world starts at 1";
}

TEST_F(BattleDataRegistryTest, RegistersUnderTheObjectsIdWithItsUserAndTeam) {
    Probe* probe = new Probe(7, 2);
    // User and team have to be set before registration, because the entry takes its own copy of
    // them then; the later change of the probe's team does not reach it.
    probe->setUserID(kUserB);
    world->pushBackObject(probe);
    // A null object is ignored, so the count below stays at 1.
    world->pushBackObject(nullptr);
    EXPECT_EQ(world->getObjectCount(), 1);
    EXPECT_EQ(world->getObject(7), probe);
    EXPECT_EQ(probe->getBattleData(), world.get());
    EXPECT_EQ(probe->getServerInstance(), &host);
    const BattleData::_objInfo* info = world->getObjInfo(7);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->userID, kUserB);
    EXPECT_EQ(info->teamIndex, 2);
    probe->teamIndex = 1;
    EXPECT_EQ(world->getObjInfo(7)->teamIndex, 2) << "the entry keeps the team it was registered with";
    EXPECT_EQ(world->getObject(8), nullptr);
}

// An object with ID 0 takes a place in the registry and is counted, but every lookup treats 0 as
// "no object". Such an object can't be reached by its ID.
TEST_F(BattleDataRegistryTest, IdZeroIsNeverFound) {
    addProbe(0, 1);
    EXPECT_EQ(world->getObjectCount(), 1);
    EXPECT_EQ(world->getObject(0), nullptr);
    EXPECT_EQ(world->getObjInfo(0), nullptr);
    EXPECT_EQ(world->getObjectNumberWithChrIDForRestart(0), 0);
}

TEST_F(BattleDataRegistryTest, ASecondObjectUnderTheSameIdReplacesTheFirst) {
    addProbe(4, 1);
    Probe* second = addProbe(4, 2);
    EXPECT_EQ(world->getObjectCount(), 1);
    EXPECT_EQ(world->getObject(4), second);
    // Replacing an entry gets rid of the object it held, so registering the held object itself has
    // to be a special case, or the registry would keep a pointer to a destroyed object.
    world->pushBackObject(second);
    EXPECT_EQ(world->getObject(4), second) << "registering the same object again keeps it";
}

// Each typed getter must give null for an object of another kind as well as for an unknown ID. The
// probe (500) is registered but is none of the four kinds, and 999 is not registered at all.
TEST_F(BattleDataRegistryTest, LooksObjectsUpByKind) {
    Probe* plain = addProbe(500, 1);
    auto* building = BtlServer::BuildingParam::createBase(world.get());
    world->pushBackObject(building);
    auto* floor = BtlServer::DamageFloorParam::create(world.get(), kUserA, nullptr, DataBase::DAMAGE_FLOOR_TYPE_FOOD);
    world->pushBackObject(floor);
    auto* bullet = BtlServer::BulletParam::createCommon(world.get(), kUserA, plain, 3, 10, master());
    world->pushBackObject(bullet);
    const unsigned unit = world->createUnit(kUserA, kPlainUnit, IXYH(6, 2, 0), 0, 0, 0);
    ASSERT_NE(unit, 0u);

    struct Kind {
        unsigned id;
        bool chr, building, bullet, floor;
    };
    const Kind kinds[] = {
        {500, false, false, false, false},
        {building->getChrID(), false, true, false, false},
        {floor->getChrID(), false, false, false, true},
        {bullet->getChrID(), false, false, true, false},
        {unit, true, false, false, false},
        {999, false, false, false, false},
    };
    for (const Kind& k : kinds) {
        EXPECT_EQ(world->getChrParam(k.id) != nullptr, k.chr) << k.id;
        EXPECT_EQ(world->getBuildingParam(k.id) != nullptr, k.building) << k.id;
        EXPECT_EQ(world->getBulletParam(k.id) != nullptr, k.bullet) << k.id;
        EXPECT_EQ(world->getDamageFloorParam(k.id) != nullptr, k.floor) << k.id;
    }
}

TEST_F(BattleDataRegistryTest, CreditsDamageToTheShooterTheUnitOrTheOwner) {
    const unsigned unitA = world->createUnit(kUserA, kPlainUnit, IXYH(6, 1, 0), 0, 0, 0);
    const unsigned unitB = world->createUnit(kUserB, kPlainUnit, IXYH(6, 3, 0), 0, 0, 0);
    ASSERT_NE(unitA, 0u);
    ASSERT_NE(unitB, 0u);
    const unsigned floorOfA = world->createDamageFloor(kUserA, unitA, DataBase::DAMAGE_FLOOR_TYPE_FOOD);
    const unsigned bulletOfB = world->createBullet(kUserB, unitB, 3, unitA);
    ASSERT_NE(floorOfA, 0u);
    ASSERT_NE(bulletOfB, 0u);
    addProbe(500, 1);
    const unsigned orphanFloor = world->createDamageFloorWithUnspecifiedID(kUserA, DataBase::DAMAGE_FLOOR_TYPE_FOOD);
    ASSERT_NE(orphanFloor, 0u);

    struct Case {
        unsigned chrID, shooter, credited;
    };
    // A shooter that is a character comes first: floorOfA shot by unitB credits unitB. Otherwise a
    // unit credits itself, and a floor or bullet credits the unit that made it, so bulletOfB with
    // the probe 500 as shooter falls back to unitB. A floor made without a unit, the probe, 0 and
    // an unknown ID credit no one.
    const Case cases[] = {
        {unitA, 0, unitA},          {unitA, unitB, unitB},   {floorOfA, 0, unitA},
        {bulletOfB, 0, unitB},      {bulletOfB, 500, unitB},  // the shooter must be a character
        {floorOfA, unitB, unitB},   {500, 0, 0},             {orphanFloor, 0, 0},
        {0, 0, 0},                  {12345, 0, 0},
    };
    for (const Case& c : cases) {
        const BtlServer::ChrParam* got = world->getAtkChr(c.chrID, c.shooter);
        EXPECT_EQ(got ? got->getChrID() : 0u, c.credited) << c.chrID << " shot by " << c.shooter;
    }
    // The owner gone, the floor credits no one.
    world->getChrParam(unitA)->eraseFlag = true;
    world->removeEnableEraseObject();
    EXPECT_EQ(world->getAtkChr(floorOfA, 0), nullptr);
}

// The grid knows bodies only by ID and asks this lookup whether an ID is a character, whether it
// gives way, and which team an object or user is on. The answers have to come from the world's
// registry and the host's user table.
TEST_F(BattleDataRegistryTest, TheGridSeesTheRegistryAndTheUserTable) {
    const BtlServer::CollisionBodyLookup* lookup = world->getCollision().getBodyLookup();
    ASSERT_NE(lookup, nullptr);
    const unsigned first = world->createUnit(kUserA, kPlainUnit, IXYH(6, 2, 0), 0, 0, 0);
    Probe* probe = addProbe(500, 2);
    // Starts as true so that the false checked below must have been written by the call.
    bool givesWay = true;
    EXPECT_TRUE(lookup->isCharacter(first, &givesWay));
    EXPECT_FALSE(givesWay);
    EXPECT_FALSE(lookup->isCharacter(probe->getChrID(), nullptr));
    int team = 0;
    EXPECT_TRUE(lookup->findObjectTeam(probe->getChrID(), &team));
    EXPECT_EQ(team, 2);
    EXPECT_FALSE(lookup->findObjectTeam(999, &team));
    EXPECT_EQ(lookup->getTeamIndexOfUser(kUserB), 2);
    EXPECT_TRUE(world->getCollision().isRightTeam(kUserB));
    EXPECT_FALSE(world->getCollision().isRightTeam(kUserA));

    // A unit that lets enemies through also gives its cell up to the next body.
    const unsigned second = world->createUnit(kUserA, kPlainUnit, IXYH(6, 2, 0), 0, 0, 0);
    EXPECT_EQ(world->getCollision().getMyTeamChrID(IXYH(6, 2, 0), DataBase::COLLISION_LEVEL_LAND_A), first);
    world->getChrParam(second)->setEraseCollisionToEnemy(true);
    world->getChrParam(second)->setMyPosAndCollision(IXYH(7, 2, 0));
    const unsigned third = world->createUnit(kUserA, kPlainUnit, IXYH(7, 2, 0), 0, 0, 0);
    // The second unit got to (7, 2) earlier, yet the cell now names the third, because a body that
    // gives way can be displaced. Both are still counted there, hence the 2 below.
    EXPECT_EQ(world->getCollision().getMyTeamChrID(IXYH(7, 2, 0), DataBase::COLLISION_LEVEL_LAND_A), third);
    EXPECT_EQ(cellCount(7, 2), 2);
}

TEST_F(BattleDataRegistryTest, SnapshotsIdsInAscendingOrder) {
    // Registered out of order on purpose: the snapshot must come back sorted by ID, and the 99
    // already in the vector must be gone.
    for (unsigned id : {30u, 5u, 2000001u, 12u}) addProbe(id, 1);
    std::vector<unsigned> ids{99u};
    EXPECT_EQ(world->getChrIDOfAllObject(ids), 4);
    EXPECT_EQ(ids, (std::vector<unsigned>{5u, 12u, 30u, 2000001u}));
}

TEST_F(BattleDataRegistryTest, FindsObjectsByTheirNumberForTheResumeRecord) {
    // IDs 3 and 15 share number 2, so the search from number to ID needs a rule for ties: the
    // lowest ID wins. The number 0 stands for "none" in both directions, which is why looking up 0
    // finds nothing.
    addProbe(3, 1)->setObjNum(2);
    addProbe(9, 1)->setObjNum(1);
    addProbe(15, 2)->setObjNum(2);
    EXPECT_EQ(world->getObjectNumberWithChrIDForRestart(9), 1);
    EXPECT_EQ(world->getObjectNumberWithChrIDForRestart(4), 0);
    EXPECT_EQ(world->getChrIDWithObjectNumberForRestart(1), 9u);
    EXPECT_EQ(world->getChrIDWithObjectNumberForRestart(2), 3u) << "the lowest ID with the number";
    EXPECT_EQ(world->getChrIDWithObjectNumberForRestart(0), 0u);
    EXPECT_EQ(world->getChrIDWithObjectNumberForRestart(7), 0u);
}

// Objects 1, 8 and 20 form a chain that unwinds from the highest ID down. A single pass in
// ascending order would find 1 waiting for 8 and 8 waiting for 20, and remove 20 alone, so the
// removal has to repeat until a pass finds nothing. Object 30 is never erasable and stays.
TEST_F(BattleDataRegistryTest, RemovesErasableObjectsUntilNoneIsLeft) {
    addProbe(1, 1)->eraseAfter = 8;  // goes once 8 has gone
    Probe* eight = addProbe(8, 1);
    eight->eraseAfter = 20;
    addProbe(20, 2)->erase = true;
    addProbe(30, 2);
    EXPECT_EQ(world->removeEnableEraseObject(), 3) << "each removal may make a lower ID erasable";
    std::vector<unsigned> ids;
    world->getChrIDOfAllObject(ids);
    EXPECT_EQ(ids, std::vector<unsigned>{30u});
    EXPECT_EQ(world->getObject(20), nullptr);
    EXPECT_EQ(world->getObject(8), nullptr);
    EXPECT_EQ(world->removeEnableEraseObject(), 0);
}

TEST_F(BattleDataRegistryTest, ARemovedObjectLeavesTheGridAndItsIdNoLongerResolves) {
    const unsigned unit = world->createUnit(kUserA, kPlainUnit, IXYH(6, 2, 0), 0, 0, 0);
    ASSERT_NE(unit, 0u);
    ASSERT_EQ(cellCount(6, 2), 1);
    // Puts the unit's ID in the on-castle list of team 1, so that a stale ID is left there when
    // the unit is removed.
    world->setOnCastle(unit, 1, true);
    world->getChrParam(unit)->eraseFlag = true;
    EXPECT_EQ(world->removeEnableEraseObject(), 1);
    EXPECT_EQ(cellCount(6, 2), 0);
    EXPECT_FALSE(world->getCollision().isWritten(unit));
    EXPECT_EQ(world->getObject(unit), nullptr);
    EXPECT_EQ(world->getChrParam(unit), nullptr);
    // Lists may keep the ID; their users look it up again and skip it.
    EXPECT_EQ(world->getOnCastleChrIDs(1), std::vector<unsigned>{unit});
    // No expectation follows this call: it has to get through a list whose only ID no longer
    // resolves. The drop below meets the same ID and reports 0 units dropped.
    world->damageOnCastle(1, 5000);
    EXPECT_EQ(world->dropUnitOnCastle(1, Util::Rangef(0.f, 10.f), 100), 0);
    EXPECT_EQ(world->getObjectNumberWithChrIDForRestart(unit), 0);
}

TEST_F(BattleDataRegistryTest, ClearingTheRegistryEmptiesTheListsButKeepsTheGrid) {
    // This unit fills two lists at once: its kind fires aimed shots, and height 1 places it on the
    // castle. The building list, base positions and areas are filled by hand.
    const unsigned unit = world->createUnit(kUserA, kShotUnit, IXYH(2, 1, 1), 0, 0, 0);
    ASSERT_NE(unit, 0u);
    world->buildingChrIDs.push_back(unit);
    world->basePositions.push_back(IXYH(3, 3, 0));
    world->locAreas.push_back(BattleData::LocArea());
    ASSERT_EQ(world->getUserShotChrIDs().size(), 1u);
    ASSERT_EQ(world->getOnCastleChrIDs(1).size(), 1u);

    world->clearObjectArray();
    EXPECT_EQ(world->getObjectCount(), 0);
    EXPECT_TRUE(world->getBuildingChrIDs().empty());
    EXPECT_TRUE(world->getUserShotChrIDs().empty());
    EXPECT_TRUE(world->getOnCastleChrIDs(1).empty());
    EXPECT_TRUE(world->basePositions.empty());
    // The areas are not tied to registered objects and survive the clearing, unlike the base
    // positions.
    EXPECT_EQ(world->locAreas.size(), 1u);
    // From here until the grid is rebuilt, the cell still counts a body whose object is gone, so
    // clearObjectArray() alone does not leave a world ready for new units.
    EXPECT_EQ(cellCount(2, 1), 1) << "the grid is not touched";

    // Gives team 1 a score other than zero, so that the 0 read below proves a reset.
    world->addScore(1, 3);
    world->clearToContinuanceBattle();
    EXPECT_EQ(cellCount(2, 1), 0) << "the continued battle rebuilds the grid";
    EXPECT_EQ(world->getScore(1), 0);
    EXPECT_TRUE(world->isTeamInfoChanged());
}

}  // namespace
