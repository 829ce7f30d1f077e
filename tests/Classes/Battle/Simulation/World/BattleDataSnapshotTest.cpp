// The resume snapshot: a world written into unit and bullet records, carried
// through their JSON text, and read back into a new world with the same
// field, whose own snapshot then says the same.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "BattleDataFixture.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/BulletParam.h"

namespace {

// Checks that a running world can be saved and resumed. Each test starts from a world, most often
// with the small field of two castles and a base, and either writes its records or feeds it
// records made by hand. Objects refer to each other by their number in the world's order, since
// chrIDs belong to one world; restoring turns those numbers back into links. The buildings must
// already stand when records are read, because wall and base records only update what they find.
// The helpers carry records through JSON text, which also serves as the form for comparing two
// snapshots.
class BattleDataSnapshotTest : public battletest::BattleDataFixture {
protected:
    // Castles of both teams and one base, as the room builds a field.
    static void buildField(BattleData& w) {
        // The order fixes the object numbers the tests rely on: castles 1 and 2, the base 3, so
        // the first unit made afterwards is number 4.
        for (int team : {1, 2}) {
            auto* castle = BtlServer::BuildingParam::createCastle(&w, team, 1, 1, 1, 1000, false);
            w.pushBackObject(castle);
            castle->setMyPosAndCollision(IXYH(team == 1 ? 0 : w.getFieldWidth() - 1, 5, 0));
            // The team's castle is looked up through this list, so a castle missing from it would
            // not be found by getCastleChrID. The base is not listed and enumerateBase still finds
            // it.
            w.buildingChrIDs.push_back(castle->getChrID());
        }
        auto* base = BtlServer::BuildingParam::createBase(&w);
        w.pushBackObject(base);
        base->setMyPosAndCollision(IXYH(3, 3, 0));
    }

    static std::string text(const std::vector<Battle::UnitLocationInfo>& units,
                            const std::vector<Battle::BulletLocationInfo>& bullets) {
        Json::Value root;
        // Setting the array type first makes an empty list print as [] instead of null, so two
        // empty snapshots compare equal and read back as arrays.
        root["units"] = Json::Value(Json::arrayValue);
        root["bullets"] = Json::Value(Json::arrayValue);
        for (const auto& u : units) {
            Json::Value v;
            u.getToJsonValue(v);
            root["units"].append(v);
        }
        for (const auto& b : bullets) {
            Json::Value v;
            b.getToJsonValue(v);
            root["bullets"].append(v);
        }
        return Json::FastWriter().write(root);
    }

    static void parse(const std::string& json, std::vector<Battle::UnitLocationInfo>& units,
                      std::vector<Battle::BulletLocationInfo>& bullets) {
        Json::Value root;
        // A failed parse ends this helper only and leaves both lists empty; the caller notices by
        // comparing the record counts.
        ASSERT_TRUE(Json::Reader().parse(json, root));
        for (const Json::Value& v : root["units"]) {
            Battle::UnitLocationInfo u;
            u.setByJson(v);
            units.push_back(u);
        }
        for (const Json::Value& v : root["bullets"]) {
            Battle::BulletLocationInfo b;
            b.setByJson(v);
            bullets.push_back(b);
        }
    }
};

// Numbering covers each object, while the records are selective. The world holds castles 1 and 2,
// base 3, unitA 4, the erased unit 5, unitB 6, the cannon 7 and the bullets 8 and 9, yet five unit
// records and one bullet record come out.
TEST_F(BattleDataSnapshotTest, NumbersEveryObjectAndListsUnitsWallsBasesAndBullets) {
    buildField(*world);
    const unsigned unitA = world->createUnit(kUserA, kPlainUnit, IXYH(6, 1, 0), 0, 0, 0);
    const unsigned dead = world->createUnit(kUserA, kPlainUnit, IXYH(6, 2, 0), 0, 0, 0);
    const unsigned unitB = world->summonUnit(kUserB, kLargeUnit, IXYH(5, 4, 0), false, false, 0);
    const unsigned cannon = world->createUnit(kUserA, kCannonUnit, IXYH(0, 1, 4), 0, 0, 0);
    const unsigned bullet = world->createBullet(kUserA, unitA, 3, unitB);
    const unsigned spent = world->createBullet(kUserA, unitA, 3, unitB);
    // Failed creations return 0, and one zero factor makes the whole product 0, so a single check
    // covers the six calls.
    ASSERT_NE(unitA * dead * unitB * cannon * bullet * spent, 0u);
    world->getChrParam(dead)->eraseFlag = true;
    world->getBulletParam(spent)->eraseFlag = true;
    world->setCastleWallHp(2, 640000, 1000000);

    // The lists start with stale entries on purpose: the call must replace their contents, not
    // append to them.
    std::vector<Battle::UnitLocationInfo> units(3);
    std::vector<Battle::BulletLocationInfo> bullets(2);
    ASSERT_TRUE(world->getUnitAndBulletLocation(units, bullets));
    // The numbers are assigned while the snapshot is taken, so they are read after it. Erased
    // objects are counted too, which is why the spent bullet is 9 and not 7.
    EXPECT_EQ(world->getObjectNumberWithChrIDForRestart(unitA), 4);
    EXPECT_EQ(world->getObjectNumberWithChrIDForRestart(spent), 9);

    std::vector<int> ids;
    for (const auto& u : units) ids.push_back(u.nID);
    EXPECT_EQ(ids, (std::vector<int>{kPlainUnit, kLargeUnit, 9999, 9999, 9998}))
        << "living units, then the castle walls and bases; no erased unit, no cannon";
    EXPECT_EQ(units[0].objNum, 4u);
    EXPECT_EQ(units[2].team, 1u);
    EXPECT_EQ(units[2].hp, 1000000);
    EXPECT_EQ(units[3].team, 2u);
    EXPECT_EQ(units[3].hp, 640000) << "the team's wall hit points";
    EXPECT_EQ(units[4].objNum, 3u);
    EXPECT_EQ(units[4].pos, IXYH(3, 3, 0));
    EXPECT_EQ(units[4].hp, 70000);

    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0].type, 3);
    EXPECT_EQ(bullets[0].trgObjNum, 4u) << "the shooter's object number";
    EXPECT_EQ(bullets[0].team, 1);
    // A bullet's record starts at the cell of its shooter, here unitA at (6, 1).
    EXPECT_EQ(bullets[0].cur, IXYH(6, 1, 0));
}

// Goes full circle: change a world, save it, parse the text, restore into a second world and save
// again. The restored objects are checked one by one first, since equal texts alone would miss
// whatever the records do not carry.
TEST_F(BattleDataSnapshotTest, ARestoredWorldGivesTheSameSnapshot) {
    buildField(*world);
    std::vector<BtlServer::BuildingParam*> bases;
    ASSERT_EQ(world->enumerateBase(bases), 1);
    // Each value differs from what buildField gives the base, so a field that is not restored
    // shows up as its starting value.
    bases[0]->setTeamIndexToInitForRestart(2);
    bases[0]->setHp(30000);
    bases[0]->setOccupyCount(2, 1);
    bases[0]->setMyPosAndCollision(IXYH(8, 2, 0));
    world->setCastleWallHp(1, 250000, 1000000);

    const unsigned unitA = world->createUnit(kUserA, kPlainUnit, IXYH(6, 1, 0), 0, 0, 0);
    // The rider is made before its carrier, so its record comes first and names a parent that does
    // not exist yet while reading. Parent and child links can therefore be settled only once the
    // units have been made. Its height of 1 in column 2 also puts it on team 2's castle list.
    const unsigned rider = world->createUnit(kUserB, kShotUnit, IXYH(2, 0, 1), 0, 0, 0);
    const unsigned carrier = world->createUnit(kUserB, kLargeUnit, IXYH(2, 0, 0), 0, 0, 0);
    ASSERT_NE(unitA * rider * carrier, 0u);
    world->getChrParam(unitA)->hp = 777;
    // The link is held on both sides, the children list of the carrier and the parent ID of the
    // rider, and both must be set to form a valid pair.
    world->getChrParam(carrier)->children = {rider};
    world->getChrParam(rider)->parentChrID = carrier;
    // The cannon is made after the units and takes number 7. It is not restored, so coming last
    // among the units keeps their numbers 4 to 6 the same in both snapshots.
    ASSERT_NE(world->createUnit(kUserA, kCannonUnit, IXYH(0, 1, 4), 0, 0, 0), 0u);
    ASSERT_NE(world->createBullet(kUserB, carrier, 3, unitA), 0u);

    std::vector<Battle::UnitLocationInfo> units;
    std::vector<Battle::BulletLocationInfo> bullets;
    world->getUnitAndBulletLocation(units, bullets);
    const std::string saved = text(units, bullets);

    std::vector<Battle::UnitLocationInfo> readUnits;
    std::vector<Battle::BulletLocationInfo> readBullets;
    parse(saved, readUnits, readBullets);
    ASSERT_EQ(readUnits.size(), units.size());

    auto restored = makeWorld();
    buildField(*restored);
    // Units go in before bullets, because a bullet names its shooter by object number and that
    // unit has to exist to be linked.
    restored->setUnitLocation(readUnits);
    restored->setBulletLocation(readBullets);

    std::vector<BtlServer::BuildingParam*> restoredBases;
    ASSERT_EQ(restored->enumerateBase(restoredBases), 1);
    const BtlServer::BuildingParam* base = restoredBases[0];
    EXPECT_EQ(base->getTeamIndexOfObj(), 2);
    EXPECT_EQ(base->getHp(), 30000);
    EXPECT_EQ(base->getOccupyCount(2), 1);
    EXPECT_EQ(base->getMyIPos(), IXYH(8, 2, 0));
    EXPECT_EQ(restored->getCollision().getBuildingChrID(IXYH(8, 2, 0)), base->getChrID());
    EXPECT_EQ(restored->getCollision().getBuildingChrID(IXYH(3, 3, 0)), 0u) << "the base left its old cells";
    EXPECT_EQ(restored->getCastleWallCurHp(1), 250000);
    // The wall record updates two places, the team's wall value and the castle building's own hit
    // points, and they must agree.
    EXPECT_EQ(restored->getBuildingParam(restored->getCastleChrID(1))->getHp(), 250000);

    std::vector<unsigned> ids;
    restored->getChrIDOfAllObject(ids);
    ASSERT_EQ(ids.size(), 7u) << "castles, base, three units, one bullet; the cannon comes with the castle";
    const BtlServer::ChrParam* unit = restored->getChrParam(ids[3]);
    const BtlServer::ChrParam* restoredRider = restored->getChrParam(ids[4]);
    const BtlServer::ChrParam* restoredCarrier = restored->getChrParam(ids[5]);
    ASSERT_TRUE(unit && restoredRider && restoredCarrier);
    EXPECT_EQ(unit->hp, 777);
    EXPECT_EQ(restoredRider->getParentChrID(), restoredCarrier->getChrID());
    EXPECT_EQ(restoredCarrier->getChildren(), std::vector<unsigned>{restoredRider->getChrID()});
    EXPECT_EQ(restoredCarrier->getParentChrID(), 0u);
    EXPECT_EQ(restored->getOnCastleChrIDs(2), std::vector<unsigned>{restoredRider->getChrID()});
    const BtlServer::BulletParam* bullet = restored->getBulletParam(ids[6]);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->getShooterChrID(), restoredCarrier->getChrID());
    // The attacker behind the restored bullet resolves to the carrier object itself, so damage is
    // again credited to a live unit.
    EXPECT_EQ(restored->getAtkChr(bullet->getChrID(), 0), restoredCarrier);

    std::vector<Battle::UnitLocationInfo> again;
    std::vector<Battle::BulletLocationInfo> againBullets;
    restored->getUnitAndBulletLocation(again, againBullets);
    // Equal text means that order, object numbers and values all survived, though the chrIDs
    // behind them may differ.
    EXPECT_EQ(text(again, againBullets), saved);
}

// Bad records are passed over one at a time and do not stop the good ones around them. Here only
// the second record takes effect.
TEST_F(BattleDataSnapshotTest, RecordsThatFindNothingToRestoreAreSkipped) {
    buildField(*world);
    std::vector<Battle::UnitLocationInfo> records(5);
    records[0].nID = 9999;
    records[0].team = 0;  // no such side
    records[0].hp = 5;
    records[1].nID = 9998;
    records[1].pos = IXYH(9, 1, 0);
    records[1].hp = 100;
    // Base records are matched to bases in order. The field has one base, so the first record
    // gives it 100 hit points and this one finds none left; the base must not end at 200.
    records[2].nID = 9998;  // more bases than the field has
    records[2].hp = 200;
    records[3].nID = kCannonUnit;
    records[3].sID = kUserA;
    records[4].nID = 424242;  // a unit the user does not have
    records[4].sID = kUserA;
    records[4].objNum = 9;
    // These numbers point at objects for a unit that is never made, so the step that links
    // children must cope with an owner that is absent.
    records[4].pcObjNums = {1, 2};
    const int before = world->getObjectCount();
    world->setUnitLocation(records);
    EXPECT_EQ(world->getObjectCount(), before);
    std::vector<BtlServer::BuildingParam*> bases;
    world->enumerateBase(bases);
    EXPECT_EQ(bases[0]->getHp(), 100);
    EXPECT_EQ(world->getCastleWallCurHp(1), 1000000);
    EXPECT_EQ(world->getCastleWallCurHp(2), 1000000);

    Battle::BulletLocationInfo orphan;
    orphan.trgObjNum = 42;
    orphan.type = 3;
    world->setBulletLocation({orphan});
    EXPECT_EQ(world->getObjectCount(), before + 1) << "a bullet whose shooter is gone still flies";
}

// Team B's field column is 15 - x, which overflows int when x is the smallest int. Drawing x back
// to the limit before mirroring keeps the sum in range.
TEST_F(BattleDataSnapshotTest, CellsFarOffTheFieldAreDrawnBackIntoTheIntRange) {
    Battle::UnitLocationInfo record;
    record.sID = kUserB;  // team B: its cells are mirrored
    record.nID = kPlainUnit;
    record.objNum = 1;
    record.hp = 10;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // The height of 5 is an ordinary value and must come back unchanged.
    record.pos = IXYH(-2147483647 - 1, 2147483647, 5);
    Battle::BulletLocationInfo bullet;
    bullet.team = 2;
    bullet.cur = IXYH(-2147483647 - 1, 0, 0);
    bullet.target = IXYH(2147483647, 0, 0);
    world->setUnitLocation({record});
    world->setBulletLocation({bullet});
    std::vector<unsigned> ids;
    // No buildings were placed here, so the unit and the bullet are the only objects, in the order
    // they were restored.
    ASSERT_EQ(world->getChrIDOfAllObject(ids), 2);
    const int far = BattleData::kMaxRestoredCoordinate;
    EXPECT_EQ(world->getObject(ids[0])->getMyIPos(), IXYH(-far, far, 5));
    // With x drawn back to -far, the mirrored column is 15 - (-far) = 15 + far.
    EXPECT_EQ(world->getObject(ids[0])->getBattleIPos().x, 15 + far);
    EXPECT_EQ(world->getObject(ids[1])->getMyIPos(), IXYH(-far, 0, 0));
    EXPECT_EQ(world->getBulletParam(ids[1])->targetMyIPos, IXYH(far, 0, 0));
}

// Walls and bases take back only what fits: hit points within their
// maximum, an owner of team 0 to 2, counts that are not negative.
TEST_F(BattleDataSnapshotTest, WallsAndBasesTakeBackOnlyValuesInTheirRanges) {
    buildField(*world);
    // One record per kind of excess: a wall above its maximum, a wall below 0, and a base with a
    // bad owner and a negative count.
    std::vector<Battle::UnitLocationInfo> records(3);
    records[0].nID = 9999;
    records[0].team = 1;
    records[0].hp = 2000000000;
    records[1].nID = 9999;
    records[1].team = 2;
    records[1].hp = -40;
    records[2].nID = 9998;
    records[2].team = 7;
    records[2].hp = 2000000000;
    records[2].ocA = -3;
    records[2].ocB = 2;
    world->setUnitLocation(records);
    EXPECT_EQ(world->getCastleWallCurHp(1), world->getCastleWallMaxHp(1));
    EXPECT_EQ(world->getCastleWallCurHp(2), 0);
    // The castle building receives the limited value as well, not the 2000000000 of the record.
    EXPECT_EQ(world->getBuildingParam(world->getCastleChrID(1))->getHp(), 1000000);
    std::vector<BtlServer::BuildingParam*> bases;
    world->enumerateBase(bases);
    ASSERT_EQ(bases.size(), 1u);
    EXPECT_EQ(bases[0]->getHp(), bases[0]->getMaxHp());
    // An owner of 7 becomes 0 instead of the record being dropped: the other values of the same
    // record, such as the count of 2 for team 2, are still taken.
    EXPECT_EQ(bases[0]->getTeamIndexOfObj(), 0);
    EXPECT_EQ(bases[0]->getOccupyCount(1), 0);
    EXPECT_EQ(bases[0]->getOccupyCount(2), 2);
}

}  // namespace
