// The state commands filled from a battle world: each team's record takes
// that team's values (never the other's), and the field and keen factors
// are the world's own; a unit's status and equipment are the unit's.

#include <gtest/gtest.h>

#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"

using namespace BattleServerCmd;

namespace {

// Gives the two teams different numbers for every value it sets, so a command that copied the
// wrong side could not pass by luck.
class TeamCmdFromWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scores are added to a new world, so the totals are the amounts themselves. Team 2
        // goes below zero to show that a negative score is carried with its sign.
        world.addMilliScore(1, 2500);
        world.addMilliScore(2, -750);
        world.setCastleWallHp(1, 700, 1000);
        world.setCastleWallHp(2, 300, 900);
        // The castle parts are indexed by team number, so teams 1 and 2 use slots 1 and 2. Slot 0
        // is left alone here because a later test expects it for numbers that are no team.
        world.castleWallInfo[1].castleID = 4;
        world.castleWallInfo[1].centerWallID = 5;
        world.castleWallInfo[1].sideWallID = 6;
        world.castleWallInfo[2].castleID = 7;
        world.castleWallInfo[2].centerWallID = 8;
        world.castleWallInfo[2].sideWallID = 9;
    }
    BattleData world;
};

TEST_F(TeamCmdFromWorldTest, EachTeamsRecordHoldsThatTeamsValues) {
    CmdTeamInfo cmd;
    cmd.setTeamInfo(world);
    struct Want {
        int team, milli, cur, max, castle, center, side;
    };
    const Want wants[] = {{1, 2500, 700, 1000, 4, 5, 6}, {2, -750, 300, 900, 7, 8, 9}};
    for (const Want& w : wants) {
        SCOPED_TRACE(w.team);
        const Battle::TeamInfo& t = cmd.getTeamInfo(w.team);
        EXPECT_EQ(t.milliScore, w.milli);
        // Keen and the cell ranges are compared with the world's own getters, not with fixed
        // numbers, so the test holds if the rules behind them change.
        EXPECT_EQ(t.keen, world.getKeen(w.team));
        EXPECT_EQ(t.castleCurHp, w.cur);
        EXPECT_EQ(t.castleMaxHp, w.max);
        t_Range summon, cannon;
        world.getSmnCellRange(summon, w.team);
        world.getCannonCellRange(cannon, w.team);
        EXPECT_EQ(t.summonRange.min, summon.min);
        EXPECT_EQ(t.summonRange.max, summon.max);
        EXPECT_EQ(t.cannonRange.min, cannon.min);
        EXPECT_EQ(t.cannonRange.max, cannon.max);
        EXPECT_EQ(t.castleLv, w.castle);
        EXPECT_EQ(t.centerWallLv, w.center);
        EXPECT_EQ(t.sideWallLv, w.side);
    }
}

TEST_F(TeamCmdFromWorldTest, CastlePartsOutsideBothTeamsAreTheUnusedSlot) {
    for (int team : {0, 3, -1}) {
        // Compares addresses, since equal values would not prove that the same slot is returned.
        EXPECT_EQ(&world.getCastleWallInfo(team), &world.castleWallInfo[0]) << team;
    }
    EXPECT_EQ(world.getCastleWallInfo(2).sideWallID, 9);
}

TEST_F(TeamCmdFromWorldTest, KeenFieldAndFactorsAreTheWorlds) {
    Battle::KeenCalcFactor factor;
    factor.set(2, 30, 4, 1500);
    world.setKeenCalcFactor(factor);
    world.forKeenTookHPOfWall(1, 750000);

    CmdKeen keen;
    keen.setKeen(world);
    EXPECT_EQ(keen.getKeenA(), world.getKeen(1));
    EXPECT_EQ(keen.getKeenB(), world.getKeen(2));
    // Without this check the two comparisons above would also pass with both teams at 0.
    EXPECT_NE(keen.getKeenA(), 0) << "the wall damage earned team 1 keen";

    CmdKeenCalcFactor kcf;
    kcf.setKeenCalcFactor(world);
    EXPECT_EQ(kcf.getKeenCalcFactor().castleDownMoney, 30);
    // The castle HP is given to set() as 1500 and held times 1000, hence 1500000.
    EXPECT_EQ(kcf.getKeenCalcFactor().cslHpA, 1500000);

    Battle::FieldInfo field;
    field.iGlac = 12;
    field.btlFldID = 3;
    world.initFieldInfo(field);
    CmdFieldBasicInfo fld;
    fld.setFieldBasicInfo(world, 0);
    EXPECT_TRUE(fld.getFieldInfo() == world.getFieldInfo());
    EXPECT_EQ(fld.getPointScale(), 0);
}

}  // namespace

namespace {

TEST(TeamCmdFromUnit, StatusAndEquipmentAreTheUnitsOwn) {
    DataBase::UnitInfo unit;
    unit.unitID = 1201;
    unit.level = 30;
    unit.skillLevel = 4;
    unit.maxHp = 5200;
    unit.leaderSkillLevel = 2;
    DataBase::MasterUnitBugu helmet, sword;
    helmet.bguID = 31;
    sword.bguID = 57;
    // The empty slot in the middle is skipped, not sent as 0: three slots give the two ids 31 and
    // 57.
    unit.equipBugu = {&helmet, nullptr, &sword};

    CmdUnitStatus status;
    status.setUnitStatus(9, unit);
    EXPECT_EQ(status.getUserID(), 9u);
    EXPECT_EQ(status.getUnitID(), 1201);
    EXPECT_EQ(status.getLevel(), 30);
    EXPECT_EQ(status.getSkillLevel(), 4);
    EXPECT_EQ(status.getMaxHp(), 5200);
    EXPECT_EQ(status.getAbilityLevel(), 2);

    // Starts with the id 99 so that the next call has to replace the list; appending would give
    // three ids.
    CmdUnitEquipment equip(9, 1, {99});
    equip.setUnitEquipment(9, unit);
    EXPECT_EQ(equip.getUnitID(), 1201);
    EXPECT_EQ(equip.getEquips(), (std::vector<int32_t>{31, 57}));
    EXPECT_EQ(equip.getCount(), 2);

    // Refilling from a unit without equipment has to clear the two ids left from before.
    unit.equipBugu.clear();
    equip.setUnitEquipment(9, unit);
    EXPECT_EQ(equip.getCount(), 0);
}

}  // namespace
