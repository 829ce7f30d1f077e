/*
 * Exercises the base Object through a small subclass: its defaults, damage formula, mirrored
 * positions, cells in the world's collision grid, field bounds and overlap. Cases on the object
 * alone build a Body on the stack, while most fixture cases hand one to the world first. A call to
 * setMyPosAndCollision then turns the object's own position into a battle position and updates the
 * grid, which the tests read back by character ID. The field is 16 cells wide, so a mirrored
 * object's battle x is 15 minus its own x.
 */
#include "Battle/Simulation/Object.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "ChrParamTestFixture.h"

namespace {

using BtlServer::Object;
using DataBase::CollisionLevel;

// A field object of a fixed level and team.
class Body : public Object {
public:
    // Sets the ID and size in the base members but places nothing, so a test has to move the body
    // before it holds grid cells.
    Body(unsigned id, CollisionLevel lv, int team, const Battle::IChrSize& size = Battle::IChrSize())
        : level(lv), teamIndex(team) {
        chrID = id;
        chrSize = size;
    }
    CollisionLevel getCollisionLevel() const override { return level; }
    // Returns a plain flag, so a test can switch grid writing off on a living body. It has to do
    // so before the first move, or that move already writes cells.
    bool isEnableWriteCollition() const override { return writes; }
    bool isEnableErase() const override { return false; }
    int getTeamIndexOfObj() const override { return teamIndex; }
    // Both damage hooks refuse the hit and change nothing, which leaves calcDamage to be checked
    // by direct calls.
    bool damageToAttack(unsigned, int, const DataBase::PowerParam&, Battle::DmgType, bool, bool) override {
        return false;
    }
    bool damageByBullet(unsigned, unsigned, int, int, const DataBase::PowerParam&, bool) override { return false; }

    CollisionLevel level;
    int teamIndex;
    bool writes = true;
};

class ObjectTest : public unittest::ChrParamFixture {
protected:
    // The raw pointer goes to the world through pushBackObject, and the tests keep it to move and
    // query the body without deleting it. IDs within a test are distinct because grid lookups tell
    // bodies apart by ID, with 0 read as an empty cell.
    Body* add(unsigned id, CollisionLevel level, int team, const Battle::IChrSize& size = Battle::IChrSize()) {
        Body* body = new Body(id, level, team, size);
        world->pushBackObject(body);
        return body;
    }
};

// The own position reads 0,0,0 even before placement, so it cannot tell a new object from one
// standing at the origin. isPlaced and the far-off start position make that difference.
TEST(ObjectBaseTest, ANewObjectBelongsToNoUserAndIsNotPlaced) {
    Body body(0, DataBase::COLLISION_LEVEL_LAND_A, 1);
    EXPECT_EQ(body.getUserID(), 0xFFFFFFFFu);
    EXPECT_EQ(body.getChrID(), 0u);
    EXPECT_EQ(body.getMyIPos(), IXYH(0, 0, 0));
    EXPECT_EQ(body.getStartMyIPos(), IXYH(-99999, -99999, 0));
    EXPECT_FALSE(body.isPlaced());
    EXPECT_TRUE(body.getChrSize().isOneCell());
    EXPECT_EQ(body.getBattleData(), nullptr);
    EXPECT_EQ(body.SVDB(), nullptr);
    EXPECT_EQ(body.getLog(), "*** Object ***");
    EXPECT_EQ(body.castChrParam(), nullptr);
    EXPECT_FALSE(body.setParent(5));
    EXPECT_FALSE(body.OnObjectEvent(BattleChr::OBJECT_EVENT_DEAD, BattleChr::ObjectEventParam()));
    EXPECT_EQ(body.getPowAtk(), DataBase::PowerParam());
}

// The result is rounded to the nearest integer: 10001 against 9 is 5000.5 - 1.125 = 4999.375,
// giving 4999, while 4001 against 7 is 2000.5 - 0.875 = 1999.625, giving 2000. Truncation would
// give 1999 there. The lower bound applies last: 3000 against 8000 is 1500 - 1000 = 500, raised to
// 1000.
TEST(ObjectBaseTest, DamageIsHalfTheAttackLessAnEighthOfTheDefenceAndAtLeastOneThousand) {
    struct Case {
        float atk;
        float def;
        bool ignoreDefence;
        int expected;
    };
    // The last row halves to 5e11, beyond what an int holds, so the result has to be clamped to
    // the largest int before the conversion.
    const Case cases[] = {
        {0.f, 0.f, false, 1000},       {3000.f, 8000.f, false, 1000}, {10001.f, 0.f, false, 5001},
        {10001.f, 9.f, false, 4999},   {4001.f, 7.f, false, 2000},    {20000.f, 8000.f, false, 9000},
        {20000.f, 8000.f, true, 10000}, {3000.f, 8000.f, true, 1500},  {-5000.f, 0.f, false, 1000},
        {1e12f, 0.f, false, 2147483647},
    };
    Body body(1, DataBase::COLLISION_LEVEL_LAND_A, 1);
    for (const Case& c : cases) {
        if (c.ignoreDefence) {
            EXPECT_EQ(body.calcDamage(c.atk, c.def, true), c.expected) << c.atk << " vs " << c.def;
        } else {
            EXPECT_EQ(body.calcDamage(c.atk, c.def), c.expected) << c.atk << " vs " << c.def;
            EXPECT_EQ(body.calcDamage(c.atk, c.def, false), c.expected) << c.atk << " vs " << c.def;
        }
    }
}

TEST(ObjectBaseTest, FrameConversionKeepsFramesWhileBothCountsAreEqual) {
    // These two checks pin the precondition of the loop below: frames pass through unchanged,
    // negative ones too, because both counts are 300.
    EXPECT_EQ(Object::getClientUpdateCount(), 300);
    EXPECT_EQ(Object::getServerUpdateCount(), 300);
    for (int f : {0, 1, 45, -3, 100000}) {
        EXPECT_EQ(Object::getClientFrame_from_ServerSpeed(f), f);
        EXPECT_EQ(Object::getServerFrame_from_ClientSpeed(f), f);
    }
}

TEST(ObjectBaseTest, WithoutAWorldAnObjectMovesButTouchesNoGridAndIsNeverOutOfField) {
    Body body(3, DataBase::COLLISION_LEVEL_LAND_B, 2);
    body.setMyPosAndCollision(IXYH(-5, 40, 1));
    EXPECT_EQ(body.getMyIPos(), IXYH(-5, 40, 1));
    // No world: no mirror.
    EXPECT_EQ(body.getBattleIPos(), IXYH(-5, 40, 1));
    EXPECT_EQ(body.getMyIPosOnEnemy(), IXYH(-5, 40, 1));
    // The preset value shows that without a world the out parameter is left as it was. With a
    // world it is overwritten, even for a body inside the field.
    IXYH push(7, 7, 7);
    EXPECT_FALSE(body.isOutOfField(push));
    EXPECT_EQ(push, IXYH(7, 7, 7));
    // None of these calls may reach for the missing world, and the write stamp has to stay at 0
    // because no cells were written.
    body.writeCollision();
    body.clearCollision();
    body.setOnMyCastle(true);
    EXPECT_EQ(body.getLastCollisionWrite(), 0);
}

TEST_F(ObjectTest, BattlePositionMirrorsOnlyTheRightHandLevels) {
    struct Case {
        CollisionLevel level;
        int team;
        IXYH pos;
        IXYH battle;
    };
    const Case cases[] = {
        {DataBase::COLLISION_LEVEL_LAND_A, 1, IXYH(0, 2, 0), IXYH(0, 2, 0)},
        {DataBase::COLLISION_LEVEL_LAND_B, 2, IXYH(0, 2, 0), IXYH(15, 2, 0)},
        {DataBase::COLLISION_LEVEL_SKY_A, 1, IXYH(5, 1, 2), IXYH(5, 1, 2)},
        {DataBase::COLLISION_LEVEL_SKY_B, 2, IXYH(5, 1, 2), IXYH(10, 1, 2)},
        // Buildings and floors take the position as given, whatever their team.
        {DataBase::COLLISION_LEVEL_BUILDING, 2, IXYH(3, 3, 0), IXYH(3, 3, 0)},
        {DataBase::COLLISION_LEVEL_FLOOR, 2, IXYH(12, 0, 0), IXYH(12, 0, 0)},
    };
    unsigned id = 100;
    for (const Case& c : cases) {
        // The bodies of earlier cases stay in the world, so every case uses its own ID and cell.
        // Otherwise the grid check could read a neighbour's ID.
        Body* body = add(++id, c.level, c.team);
        body->setMyPosAndCollision(c.pos);
        EXPECT_EQ(body->getMyIPos(), c.pos) << id;
        EXPECT_EQ(body->getBattleIPos(), c.battle) << id;
        EXPECT_EQ(cellID(c.battle.x, c.battle.y, c.level), id) << "the grid holds the body at its battle cell";
        // Unlike the battle position, this view mirrors for each level and team in the table: the
        // building at x 3 reads 12 here although its battle x stays 3.
        EXPECT_EQ(body->getMyIPosOnEnemy(), IXYH(kWidth - 1 - c.pos.x, c.pos.y, c.pos.h)) << id;
    }
}

TEST_F(ObjectTest, TheFirstPlacementIsKeptAndTheGridFollowsEveryMove) {
    Body* body = add(7, DataBase::COLLISION_LEVEL_LAND_A, 1);
    body->setMyPosAndCollision(IXYH(2, 3, 0));
    EXPECT_TRUE(body->isPlaced());
    EXPECT_EQ(body->getStartMyIPos(), IXYH(2, 3, 0));
    EXPECT_GT(body->getLastCollisionWrite(), 0);

    // The move has to erase the old cell before or along with writing the new one. The count of 1
    // further down proves that no cell of the first footprint is left behind.
    body->setMyPosAndCollision(IXYH(4, 1, 0));
    EXPECT_EQ(body->getStartMyIPos(), IXYH(2, 3, 0));
    EXPECT_EQ(cellID(2, 3, DataBase::COLLISION_LEVEL_LAND_A), 0u);
    EXPECT_EQ(cellID(4, 1, DataBase::COLLISION_LEVEL_LAND_A), 7u);
    EXPECT_EQ(world->getCollision().getWrittenCellCount(7), 1);

    // Standing still rewrites nothing; falling down lands on the same column.
    body->setMyPosAndCollision(IXYH(4, 1, 0));
    EXPECT_EQ(world->getCollision().getWrittenCellCount(7), 1);
    body->setMyPosAndCollision(IXYH(4, 1, 2));
    body->fallDown();
    EXPECT_EQ(body->getMyIPos(), IXYH(4, 1, 0));
    EXPECT_EQ(cellID(4, 1, DataBase::COLLISION_LEVEL_LAND_A), 7u);

    // Clearing removes the cells but keeps the position, which is why writeCollision can restore
    // the same cell without being told where the body stands.
    body->clearCollision();
    EXPECT_FALSE(world->getCollision().isWritten(7));
    body->writeCollision();
    EXPECT_EQ(cellID(4, 1, DataBase::COLLISION_LEVEL_LAND_A), 7u);
}

TEST_F(ObjectTest, AFirstPlacementAtTheOriginStillWritesItsCells) {
    Body* body = add(8, DataBase::COLLISION_LEVEL_LAND_A, 1);
    // The target equals the position a new object already reports. A shortcut that skips the write
    // when the position is unchanged must therefore also ask whether the object was placed before.
    body->setMyPosAndCollision(IXYH(0, 0, 0));
    EXPECT_EQ(cellID(0, 0, DataBase::COLLISION_LEVEL_LAND_A), 8u);
    EXPECT_EQ(world->getCollision().getWrittenCellCount(8), 1);
    // A later stay at the origin does not write twice.
    body->setMyPosAndCollision(IXYH(0, 0, 0));
    EXPECT_EQ(world->getCollision().getWrittenCellCount(8), 1);
    // The cell's own count would show a second write on the same cell, which the ID lookup alone
    // would hide.
    const auto* cell = world->getCollision().getBattleCellInfo(IXYH(0, 0, 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->count, 1);
}

TEST_F(ObjectTest, AnObjectThatWritesNoCollisionMovesWithoutTouchingTheGrid) {
    Body* body = add(9, DataBase::COLLISION_LEVEL_LAND_B, 2);
    // With the flag off, neither the move nor the explicit write may touch the grid, yet the
    // battle position is still worked out: 15 - 1 = 14.
    body->writes = false;
    body->setMyPosAndCollision(IXYH(1, 1, 0));
    body->writeCollision();
    EXPECT_FALSE(world->getCollision().isWritten(9));
    EXPECT_EQ(body->getBattleIPos(), IXYH(14, 1, 0));
}

TEST_F(ObjectTest, SettingTheBattlePositionDirectlyLeavesTheGridAlone) {
    Body* body = add(10, DataBase::COLLISION_LEVEL_LAND_B, 2);
    body->setBattleIPosByMyIPos(IXYH(3, 2, 0));
    EXPECT_EQ(body->getMyIPos(), IXYH(3, 2, 0));
    EXPECT_EQ(body->getBattleIPos(), IXYH(12, 2, 0));
    EXPECT_FALSE(body->isPlaced());
    EXPECT_FALSE(world->getCollision().isWritten(10));
    // Mirroring follows the team, not the level.
    Body* building = add(11, DataBase::COLLISION_LEVEL_BUILDING, 2);
    // setMyPosAndCollision leaves a team 2 building unmirrored, so the two ways of setting a
    // position differ: x 3 becomes 12 here but would stay 3 there.
    building->setBattleIPosByMyIPos(IXYH(3, 2, 0));
    EXPECT_EQ(building->getBattleIPos(), IXYH(12, 2, 0));
}

TEST_F(ObjectTest, OutOfFieldPushesTheBodyBackInItsOwnFrame) {
    struct Case {
        CollisionLevel level;
        int team;
        IXYH pos;
        Battle::IChrSize size;
        bool out;
        IXYH push;
    };
    // Valid cells are x 0 to 15 and y 0 to 5, and the push is the shortest way back. For the large
    // team 2 body at 14,5, field x is 1 and its front reaches 1 - 2 = -1. The field push of +1
    // turns into -1 in its own frame, and row 6 needs -1 as well.
    const Case cases[] = {
        {DataBase::COLLISION_LEVEL_LAND_A, 1, IXYH(0, 0, 0), {}, false, IXYH(0, 0, 0)},
        {DataBase::COLLISION_LEVEL_LAND_A, 1, IXYH(15, 5, 0), {}, false, IXYH(0, 0, 0)},
        {DataBase::COLLISION_LEVEL_LAND_A, 1, IXYH(-2, 0, 0), {}, true, IXYH(2, 0, 0)},
        {DataBase::COLLISION_LEVEL_LAND_A, 1, IXYH(17, 0, 0), {}, true, IXYH(-2, 0, 0)},
        {DataBase::COLLISION_LEVEL_LAND_A, 1, IXYH(3, -1, 0), {}, true, IXYH(0, 1, 0)},
        {DataBase::COLLISION_LEVEL_LAND_A, 1, IXYH(3, 7, 0), {}, true, IXYH(0, -2, 0)},
        // Team B: field x is mirrored, so the push is turned back to its own frame.
        {DataBase::COLLISION_LEVEL_LAND_B, 2, IXYH(-2, 0, 0), {}, true, IXYH(2, 0, 0)},
        {DataBase::COLLISION_LEVEL_LAND_B, 2, IXYH(17, 3, 0), {}, true, IXYH(-2, 0, 0)},
        // A body two cells ahead and one row each way.
        {DataBase::COLLISION_LEVEL_LAND_A, 1, IXYH(14, 0, 0), {2, 1, 1, 1}, true, IXYH(-1, 1, 0)},
        {DataBase::COLLISION_LEVEL_LAND_A, 1, IXYH(13, 4, 0), {2, 1, 1, 1}, false, IXYH(0, 0, 0)},
        {DataBase::COLLISION_LEVEL_LAND_B, 2, IXYH(14, 5, 0), {2, 1, 1, 1}, true, IXYH(-1, -1, 0)},
    };
    // One body serves all rows, since position, size, level and team are passed in and the object
    // supplies just the world.
    Body body(1, DataBase::COLLISION_LEVEL_LAND_A, 1);
    body.setBattleData(world.get());
    for (const Case& c : cases) {
        IXYH push(9, 9, 9);
        EXPECT_EQ(body.isOutOfField(push, c.pos, c.size, c.level, static_cast<DataBase::TeamIndex>(c.team)), c.out)
            << c.pos.x << "," << c.pos.y << " team " << c.team;
        EXPECT_EQ(push, c.push) << c.pos.x << "," << c.pos.y << " team " << c.team;
    }
    // The one-argument form uses the object's own body.
    body.setMyPosAndCollision(IXYH(-1, 6, 0));
    IXYH push;
    EXPECT_TRUE(body.isOutOfField(push));
    EXPECT_EQ(push, IXYH(1, -1, 0));
}

TEST_F(ObjectTest, PositionsAtTheEndsOfTheIntRangeMirrorAndPushWithoutOverflow) {
    Body* body = add(50, DataBase::COLLISION_LEVEL_LAND_B, 2);
    // A plain 15 - INT32_MIN would overflow int, so the mirrored x is expected to stop at
    // INT32_MAX.
    body->setMyPosAndCollision(IXYH(INT32_MIN, INT32_MAX, 0));
    EXPECT_EQ(body->getBattleIPos().x, INT32_MAX);
    EXPECT_EQ(body->getMyIPosOnEnemy().x, INT32_MAX);
    IXYH push;
    EXPECT_TRUE(body->isOutOfField(push));
    EXPECT_GT(push.x, 0) << "forward, out from behind its own castle";
    EXPECT_LT(push.y, 0);
    EXPECT_FALSE(world->getCollision().isWritten(50)) << "off the grid: no cells";
}

TEST_F(ObjectTest, TwoOneCellBodiesOverlapOnlyOnTheVerySameCell) {
    Body* a = add(20, DataBase::COLLISION_LEVEL_LAND_A, 1);
    Body* b = add(21, DataBase::COLLISION_LEVEL_LAND_B, 2);
    a->setMyPosAndCollision(IXYH(5, 2, 0));
    b->setMyPosAndCollision(IXYH(10, 2, 0));  // field x 5
    EXPECT_TRUE(a->isOverlapCollision(b));
    b->setMyPosAndCollision(IXYH(10, 2, 1));
    EXPECT_FALSE(a->isOverlapCollision(b)) << "height counts";
    // Own x 9 is field x 6, right beside the other body, so touching neighbours do not count as
    // overlapping.
    b->setMyPosAndCollision(IXYH(9, 2, 0));
    EXPECT_FALSE(a->isOverlapCollision(b));
    EXPECT_FALSE(a->isOverlapCollision(nullptr));
}

TEST_F(ObjectTest, ALargeBodyOverlapsWhatItsBoxReaches) {
    Body* big = add(30, DataBase::COLLISION_LEVEL_LAND_A, 1, Battle::IChrSize(2, 1, 1, 1));
    big->setMyPosAndCollision(IXYH(5, 2, 0));
    IXYH min, max;
    big->getBattlePosMinMax(min, max);
    // The body reaches one cell back and two ahead of x 5, giving 4 to 7, and one row to each side
    // of y 2. Both ends belong to the box: x 7 overlaps below and x 8 does not. The size adds no
    // height.
    EXPECT_EQ(min.x, 4);
    EXPECT_EQ(max.x, 7);
    EXPECT_EQ(min.y, 1);
    EXPECT_EQ(max.y, 3);
    struct Case {
        IXYH pos;
        bool overlaps;
    };
    const Case cases[] = {
        {IXYH(7, 3, 0), true}, {IXYH(4, 1, 0), true}, {IXYH(8, 2, 0), false},
        {IXYH(3, 2, 0), false}, {IXYH(5, 4, 0), false}, {IXYH(5, 2, 1), false},
    };
    Body* small = add(31, DataBase::COLLISION_LEVEL_LAND_A, 1);
    for (const Case& c : cases) {
        small->setMyPosAndCollision(c.pos);
        // Asked from both sides, because the answer must not depend on whether the large or the
        // one-cell body is the caller.
        EXPECT_EQ(big->isOverlapCollision(small), c.overlaps) << c.pos.x << "," << c.pos.y << "," << c.pos.h;
        EXPECT_EQ(small->isOverlapCollision(big), c.overlaps) << c.pos.x << "," << c.pos.y << "," << c.pos.h;
    }
}

TEST_F(ObjectTest, TeamsAndTheOwnCastleGoThroughTheWorld) {
    Body* left = add(40, DataBase::COLLISION_LEVEL_LAND_A, 1);
    Body* right = add(41, DataBase::COLLISION_LEVEL_LAND_B, 2);
    Body* none = add(42, DataBase::COLLISION_LEVEL_BUILDING, 0);
    EXPECT_EQ(left->getEnemyTeamIndexOfObj(), 2);
    EXPECT_EQ(right->getEnemyTeamIndexOfObj(), 1);
    // Team 0 has no opponent, so it maps to itself and is neither left nor right.
    EXPECT_EQ(none->getEnemyTeamIndexOfObj(), 0);
    EXPECT_TRUE(left->isLeftTeam());
    EXPECT_TRUE(right->isRightTeam());
    EXPECT_FALSE(none->isLeftTeam() || none->isRightTeam());

    left->setOnMyCastle(true);
    // The flag is kept in the world as a list of character IDs per team, so switching it off has
    // to remove the ID again.
    EXPECT_EQ(world->getOnCastleChrIDs(1), std::vector<unsigned>{40});
    left->setOnMyCastle(false);
    EXPECT_TRUE(world->getOnCastleChrIDs(1).empty());
    EXPECT_EQ(left->SVDB(), &users);
    EXPECT_EQ(left->getFacilitator(), &room);
    EXPECT_EQ(left->getServerInstance(), &host);
}

}  // namespace
