// The world's summon and cannon ranges, counts and lists.

#include <gtest/gtest.h>

#include "Battle/Simulation/Kinds/ChrParamSnowMan.h"
#include "FieldFixture.h"

namespace fieldtest {
namespace {

class WorldQueriesTest : public FieldFixture {
protected:
    // The x given here is a field column, not a team's own column: team 1's castle stands at 0 and
    // team 2's at kWidth - 1, both on the last row. The castle joins the world before it gets its
    // position.
    BtlServer::BuildingParam* placeCastle(int team) {
        BtlServer::BuildingParam* castle =
            BtlServer::BuildingParam::createCastle(world.get(), team, 1, 1, 1, 1000, false);
        world->pushBackObject(castle);
        castle->setMyPosAndCollision(IXYH(team == 1 ? 0 : kWidth - 1, kDepth - 1, 0));
        return castle;
    }
};

// With a castle the range starts at 2 and ends at the larger of 7 and the foremost base's own
// column plus 3, so a base at 9 gives 12 and one at 3 (sum 6) leaves 7. Without a castle it starts
// at 0 and ends at the base's column plus 3, or at kWidth when there is no base.
TEST_F(WorldQueriesTest, SummonRangeByCastleAndFrontmostBase) {
    struct Case {
        bool castle;
        std::vector<int> baseColumns;  // field columns of bases owned by the team
        int team;
        int min;
        int max;
    };
    const Case cases[] = {
        {true, {}, 1, 2, 7},
        {true, {9}, 1, 2, 12},
        {true, {3}, 1, 2, 7},   // a base behind column 4 does not widen
        {true, {5, 9, 7}, 1, 2, 12},
        {false, {}, 1, 0, kWidth},
        {false, {3}, 1, 0, 6},
        {true, {6}, 2, 2, 12},  // field column 6 is own column 9 for team 2
        {true, {12}, 2, 2, 7},
    };
    for (const Case& c : cases) {
        world = makeWorld(smallField());
        if (c.castle) placeCastle(c.team);
        // The other team's buildings never count.
        placeCastle(c.team == 1 ? 2 : 1);
        // Counting this enemy base would show in the results: team 1 would get 10 + 3 = 13, and
        // team 2, seeing it at own column 15 - 10 = 5, would get 8 instead of 7 in the last case.
        placeBuilding(DataBase::BUILDING_TYPE_BASE, c.team == 1 ? 2 : 1, IXYH(10, 4, 0));
        for (int x : c.baseColumns) placeBuilding(DataBase::BUILDING_TYPE_BASE, c.team, IXYH(x, 1, 0));
        t_Range range;
        world->getSmnCellRange(range, c.team);
        EXPECT_EQ(range.min, c.min) << c.castle << " team " << c.team;
        EXPECT_EQ(range.max, c.max) << c.castle << " team " << c.team;
    }
}

// The range starts at the first value and ends at width - 1 minus the second: 40 - 1 - 16 = 23 and
// 16 - 1 - 4 = 11. In the last case 12 and 15 - 10 = 5 come out crossed and are swapped, so min
// stays below max.
TEST_F(WorldQueriesTest, CannonRangeFromTheTunables) {
    struct Case {
        int start;
        int end;
        int width;
        int min;
        int max;
    };
    const Case cases[] = {
        {0, 0, 40, 5, 23},  // both 0: the defaults 5 and 16
        {3, 4, 16, 3, 11},
        {12, 10, 16, 5, 12},  // kept in order
    };
    for (const Case& c : cases) {
        setValues({{"BTL_CANNON_RANGE_START_PLUS", c.start}, {"BTL_CANNON_RANGE_END_MINUS", c.end}});
        world = makeWorld(field(c.width, kDepth));
        t_Range range;
        for (int team : {0, 1, 2}) {
            world->getCannonCellRange(range, team);
            EXPECT_EQ(range.min, c.min) << c.start << " " << c.end;
            EXPECT_EQ(range.max, c.max) << c.start << " " << c.end;
        }
    }
}

TEST_F(WorldQueriesTest, SkillActionListsAppendPerUser) {
    BtlServer::ChrParam* snowA = place(kUserA, kSnowMan, IXYH(3, 1, 0));
    place(kUserA, kPlain, IXYH(4, 1, 0));
    BtlServer::ChrParam* snowB = place(kUserB, kSnowMan, IXYH(3, 2, 0));

    // snowB is put in first so that clearing the list, or returning its whole length, would fail:
    // the call must return 1, the number added, while the list then holds 2.
    std::vector<BtlServer::ChrParam*> out = {snowB};
    EXPECT_EQ(world->getChrParamOnBattleField(kUserA, static_cast<DataBase::NeoSkillAction>(76), out), 1);
    EXPECT_EQ(idsOf(out), (std::vector<unsigned>{snowB->getChrID(), snowA->getChrID()})) << "appended, not cleared";
    out.clear();
    EXPECT_EQ(world->getChrParamOnBattleField(static_cast<DataBase::NeoSkillAction>(76), out), 2);
    EXPECT_EQ(idsOf(out), (std::vector<unsigned>{snowA->getChrID(), snowB->getChrID()}));
    out.clear();
    EXPECT_EQ(world->getChrParamOnBattleField(kUserB, static_cast<DataBase::NeoSkillAction>(0), out), 0);
}

TEST_F(WorldQueriesTest, SnowMenAreFoundByClassAndSkillAction) {
    // A unit of the snow man's skill built as the plain class is not one.
    place(kUserA, kSnowMan, IXYH(3, 1, 0));
    // Built by hand because place() gives the plain class. Battle data, owner and id are set
    // before initWithUnitInfo, and the cell only after the unit has joined the world.
    auto* snowMan = new BtlServer::ChrParamSnowMan();
    snowMan->setBattleData(world.get());
    snowMan->setUserID(kUserA);
    snowMan->setChrID(world->GetNeoChrID());
    snowMan->unitID = kSnowMan;
    snowMan->initWithUnitInfo(*users.GetUnitInfoWithUnitID(kUserA, kSnowMan));
    world->pushBackObject(snowMan);
    snowMan->setMyPosAndCollision(IXYH(4, 1, 0));

    std::vector<BtlServer::ChrParamSnowMan*> out;
    EXPECT_EQ(world->getChrParamSnowManOnBattleField(kUserA, out), 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], snowMan);
    // The miss for user B returns 0 and leaves the earlier find in the list, so a caller that
    // wants a fresh list must clear it.
    EXPECT_EQ(world->getChrParamSnowManOnBattleField(kUserB, out), 0);
    EXPECT_EQ(out.size(), 1u);
}

TEST_F(WorldQueriesTest, FloorsByTypeAndUnitCountsByCreator) {
    BtlServer::DamageFloorParam* food1 = placeFloor(DataBase::DAMAGE_FLOOR_TYPE_FOOD, 1, IXYH(3, 1, 0));
    placeFloor(DataBase::DAMAGE_FLOOR_TYPE_LOCATION, 0, IXYH(4, 1, 0));
    BtlServer::DamageFloorParam* food2 = placeFloor(DataBase::DAMAGE_FLOOR_TYPE_FOOD, 2, IXYH(5, 1, 0));
    std::vector<BtlServer::DamageFloorParam*> floors;
    EXPECT_EQ(world->getDamageFloorOnBattleField(DataBase::DAMAGE_FLOOR_TYPE_FOOD, floors), 2);
    EXPECT_EQ(idsOf(floors), (std::vector<unsigned>{food1->getChrID(), food2->getChrID()}));

    BtlServer::ChrParam* maker = place(kUserA, kPlain, IXYH(2, 2, 0));
    ASSERT_NE(world->createUnitChr(kUserA, kPlain, IXYH(3, 3, 0), static_cast<int>(maker->getChrID()), 0, 0), nullptr);
    ASSERT_NE(world->createUnitChr(kUserA, kPlain, IXYH(4, 3, 0), static_cast<int>(maker->getChrID()), 0, 0), nullptr);
    place(kUserB, kPlain, IXYH(2, 2, 0));
    place(kUserA, kFlyer, IXYH(2, 4, 0));
    // Without a creator argument all three plain units of user A count: maker and the two created
    // with its id. With maker's id the two remain, and with 0 only maker does, so 0 means "made by
    // no unit", not "any".
    EXPECT_EQ(world->getAliveUnitCountOnBattleField(kUserA, kPlain), 3);
    EXPECT_EQ(world->getAliveUnitCountOnBattleField(kUserA, kPlain, maker->getChrID()), 2);
    EXPECT_EQ(world->getAliveUnitCountOnBattleField(kUserA, kPlain, 0), 1);
    EXPECT_EQ(world->getAliveUnitCountOnBattleField(kUserB, kPlain), 1);
    EXPECT_EQ(world->getAliveUnitCountOnBattleField(kUserA, kStopper), 0);
}

// The asked cell is in the team's own columns, mirrored by 15 - x: team 1's food at 3 is at 12 for
// team 2, and team 2's food at 6 is at 9 for team 1. Which team placed the food does not matter.
TEST_F(WorldQueriesTest, FoodIsSeenFromEachTeamsSide) {
    placeFloor(DataBase::DAMAGE_FLOOR_TYPE_FOOD, 1, IXYH(3, 2, 0));
    placeFloor(DataBase::DAMAGE_FLOOR_TYPE_LOCATION, 1, IXYH(5, 2, 0));
    placeFloor(DataBase::DAMAGE_FLOOR_TYPE_FOOD, 2, IXYH(6, 4, 0));
    struct Case {
        IXYH cell;
        int team;
        bool found;
    };
    const Case cases[] = {
        {IXYH(3, 2, 0), 1, true},
        {IXYH(12, 2, 0), 2, true},   // team A's floor in team B's coordinates
        {IXYH(3, 2, 0), 2, false},
        {IXYH(3, 2, 1), 1, false},   // the height must match too
        {IXYH(5, 2, 0), 1, false},   // not food
        {IXYH(6, 4, 0), 2, true},
        {IXYH(9, 4, 0), 1, true},
        {IXYH(6, 4, 0), 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world->getAliveFoodCheckBattleField(c.cell, c.team), c.found)
            << c.cell.x << "," << c.cell.y << "," << c.cell.h << " team " << c.team;
}

// Each of team 1's units that must be left out breaks one condition, so a missing check shows up
// as one extra id.
TEST_F(WorldQueriesTest, TeamListsLeaveOutCannonsTheDeadTheErasedTheSwitchedAndSpecialUnits) {
    BtlServer::ChrParam* plain = place(kUserA, kPlain, IXYH(3, 1, 0));
    BtlServer::ChrParam* cannon = place(kUserA, kCannon, IXYH(0, 1, 4));
    BtlServer::ChrParam* dead = place(kUserA, kPlain, IXYH(3, 2, 0));
    dead->hp = 0;
    BtlServer::ChrParam* erased = place(kUserA, kPlain, IXYH(3, 3, 0));
    erased->eraseFlag = true;
    BtlServer::ChrParam* switched = place(kUserA, kPlain, IXYH(3, 4, 0));
    switched->switchSide = true;
    BtlServer::ChrParam* special = place(kUserA, kSpecial, IXYH(4, 1, 0));
    BtlServer::ChrParam* enemy = place(kUserB, kPlain, IXYH(3, 1, 0));

    // The list starts with an enemy in it to show that these calls replace the content, unlike the
    // appending getChrParamOnBattleField. The last argument decides whether special units are
    // listed.
    std::vector<BtlServer::ChrParam*> out = {enemy};
    EXPECT_EQ(world->enumerateChrParamWithTeamIndex(out, 1, false), 1);
    EXPECT_EQ(idsOf(out), (std::vector<unsigned>{plain->getChrID()}));
    EXPECT_EQ(world->enumerateChrParamWithTeamIndex(out, 1, true), 2);
    EXPECT_EQ(idsOf(out), (std::vector<unsigned>{plain->getChrID(), special->getChrID()}));
    EXPECT_EQ(world->enumerateChrParamWithTeamIndex(out, 2, true), 1) << "the switched unit is of neither list";
    EXPECT_EQ(idsOf(out), (std::vector<unsigned>{enemy->getChrID()}));

    std::vector<unsigned> ids = {99};
    EXPECT_EQ(world->enumerateCannonChrIDWithTeamIndex(ids, 1), 1);
    EXPECT_EQ(ids, (std::vector<unsigned>{cannon->getChrID()}));
    cannon->hp = 0;
    EXPECT_EQ(world->enumerateCannonChrParamWithTeamIndex(out, 1), 0);
    EXPECT_TRUE(out.empty());
}

// With false as makeWorld's second argument the special unit is listed even though the call asks
// to leave such units out; in the fixture's usual world the same call drops it.
TEST_F(WorldQueriesTest, SpecialMadeUnitsNeedARoomToBeKnown) {
    world = makeWorld(smallField(), false);
    place(kUserA, kSpecial, IXYH(4, 1, 0));
    std::vector<BtlServer::ChrParam*> out;
    EXPECT_EQ(world->enumerateChrParamWithTeamIndex(out, 1, false), 1);
}

// The answer is in the enemy's own columns, and 0 when no enemy unit stands on the field. The
// body's front reach is added to the column. The cannon at 12 would beat 7 if it counted, and team
// A's unit at 13 matters only when team 2 asks.
TEST_F(WorldQueriesTest, EnemyFrontCountsBodiesButNotCannons) {
    EXPECT_EQ(world->getEnemyTopMyPosX(1), 0);
    place(kUserB, kPlain, IXYH(3, 1, 0));
    EXPECT_EQ(world->getEnemyTopMyPosX(1), 3);
    place(kUserB, kStopper, IXYH(5, 3, 0));
    EXPECT_EQ(world->getEnemyTopMyPosX(1), 7) << "own x 5 plus front 2";
    place(kUserB, kCannon, IXYH(12, 1, 0));
    place(kUserA, kPlain, IXYH(13, 1, 0));
    EXPECT_EQ(world->getEnemyTopMyPosX(1), 7);
    EXPECT_EQ(world->getEnemyTopMyPosX(2), 13);
}

// The box follows from mirroring: 15 - 4 = 11, minus front 2, plus back 1. The mover's own size
// counts too: (1, 0, 1, 0) at (8, 4) covers x 8 to 9 and rows 3 to 4, which touches the box at its
// corner.
TEST_F(WorldQueriesTest, OnlyStoppersOfAnotherTeamStopChargingTroopers) {
    // Team B's stopper at own (4, 2): field column 11, facing left: box x 9..12, rows 1..3.
    place(kUserB, kStopper, IXYH(4, 2, 0));
    place(kUserB, kPlain, IXYH(8, 5, 0));  // field (7, 5): no stopper
    struct Case {
        IXYH cell;
        int team;
        Battle::IChrSize size;
        bool overlap;
    };
    const Case cases[] = {
        {IXYH(8, 2, 0), 1, Battle::IChrSize(), false},
        {IXYH(9, 2, 0), 1, Battle::IChrSize(), true},
        {IXYH(12, 3, 0), 1, Battle::IChrSize(), true},
        {IXYH(9, 4, 0), 1, Battle::IChrSize(), false},
        {IXYH(8, 4, 0), 1, Battle::IChrSize(1, 0, 1, 0), true},  // reaches (9, 3)
        {IXYH(7, 5, 0), 1, Battle::IChrSize(), false},
        {IXYH(4, 2, 0), 2, Battle::IChrSize(), false},  // its own team
    };
    for (const Case& c : cases)
        EXPECT_EQ(world->isOverlapEnemyUnitToStopChargingTrooper(c.cell, c.team, c.size), c.overlap)
            << c.cell.x << "," << c.cell.y << " team " << c.team;
}

// A unit that notes the damage it is dealt.
class NotingChr : public BtlServer::ChrParam {
public:
    // Notes the amount and leaves hp alone, so the test sees the value exactly as it was passed,
    // and how many times.
    bool damage(int amount) override {
        hits.push_back(amount);
        return true;
    }
    std::vector<int> hits;
};

TEST_F(WorldQueriesTest, DebugDamageHitsEveryCharacterOfTheTeam) {
    NotingChr* units[3] = {};
    // The enemy stands between the two units of team 1, so a loop that stopped at the first unit
    // of another team would miss the third.
    const unsigned owners[3] = {kUserA, kUserB, kUserA};
    for (int i = 0; i < 3; ++i) {
        units[i] = new NotingChr();
        units[i]->setBattleData(world.get());
        units[i]->setUserID(owners[i]);
        units[i]->setChrID(world->GetNeoChrID());
        units[i]->unitID = kPlain;
        world->pushBackObject(units[i]);
        units[i]->setMyPosAndCollision(IXYH(3, i, 0));
    }
    world->debugDamageToTeamChr(1, 1500);
    EXPECT_EQ(units[0]->hits, (std::vector<int>{1500}));
    EXPECT_TRUE(units[1]->hits.empty());
    EXPECT_EQ(units[2]->hits, (std::vector<int>{1500}));
}

}  // namespace
}  // namespace fieldtest
