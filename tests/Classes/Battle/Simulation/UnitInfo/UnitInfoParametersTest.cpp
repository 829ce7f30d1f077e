// The recomputation of a unit's battle parameters from master data, level,
// crafted items, ratios, field type, leader skill and leader status.

#include <functional>

#include "UnitInfoFixture.h"

namespace battletest {
namespace {

using DataBase::UnitInfo;

class UnitInfoParameters : public UnitInfoFixture {
protected:
    void SetUp() override {
        setUnits({unit(100,
                       "\"HP\":1000,\"atk\":200,\"def\":100,\"frmMoveN\":30,\"frmMoveA\":20,"
                       "\"frmAtkInter\":40,\"frmShootInter\":50,\"dsrtHp\":100,\"dsrtAtk\":-100,"
                       "\"dsrtAddFrmMoveN\":500,\"dsrtAddFrmMoveA\":-250,\"frstDef\":1000,"
                       "\"cnd02Hp\":50,\"cnd02Atk\":100,\"cost\":100,\"tapAction\":1,\"summonLimit\":3"),
                  unit(200, "\"HP\":5667,\"atk\":10889,\"def\":5"),
                  unit(kCannon, "\"atk\":5,\"HP\":10,\"antiDmgValTargetNames025\":\"7\",\"useUnitNames\":\"8\"")});
        setLevels({{1, 0, 0, 0, 1000}, {5, 500, 250, 100, 1200}, {7, 997, 991, 0, 10}});
        setBugu({"{\"bguID\":11,\"bguHP\":100,\"bguAtk\":100,\"bguDef\":50,\"bguEqPos\":1,\"bguSE\":\"Poke\"}",
                 "{\"bguID\":12,\"bguEqPos\":2,\"bguSE\":\"iron\"}"});
        setKibidango(
            {"{\"bguID\":21,\"bguHP\":30,\"bguAtk\":10,\"bguDef\":10,\"bguMoveN\":5,\"bguMoveA\":3,"
             "\"bguAtkInter\":4,\"bguShootInter\":6}"});
        setCannons({"{\"lv\":2,\"atk\":777}"});
    }

    static constexpr int kCannon = UnitInfo::kCannonUnitID;
};

TEST_F(UnitInfoParameters, EachInputAddsItsStepOnTheBaseValues) {
    // Worked example: every setter recomputes, so each row's numbers are the
    // running result after all rows above it.
    UnitInfo info;
    DataBase::MasterLeaderSkill leader;
    leader.leaderSkillID = 9;
    leader.leaderSkillHPUp = 100;
    leader.leaderSkillAtkUp = 50;
    leader.leaderSkillDefUp = 200;

    struct Step {
        const char* what;
        std::function<void()> apply;
        int hp, atk, def;
    };
    const Step steps[] = {
        // level 5: 1000 + 500 x 1000 x 0.001, 200 + 250 x 200 x 0.001, 100 + 100 x 100 x 0.001
        {"level", [&] { ASSERT_TRUE(info.setMasterData(100, 5, 1, master())); }, 1500, 250, 110},
        // crafted item: +100 per mille of the base values
        {"made bugu", [&] { EXPECT_TRUE(info.appendMadeBugu(11)); }, 1600, 270, 115},
        {"kibidango", [&] { EXPECT_TRUE(info.appendMadeKibidango(21)); }, 1630, 272, 116},
        {"even versus", [&] { info.appendEvenVersusMaxParamRatio(100); }, 1730, 292, 126},
        {"stadium", [&] { info.appendStadiumParamRatio(50, 50, 50, 0); }, 1780, 302, 131},
        {"badge", [&] { info.appendBadgeParamRatio(30, 40, 20, 0, 0, 0); }, 1800, 308, 135},
        // desert on the running values: 1800 + 180, 308 - 30 (30.8 truncated)
        {"desert", [&] { info.setFieldTypeValue(2); }, 1980, 278, 135},
        {"leader skill", [&] { info.setLeaderSkillData(1, &leader, master()); }, 2080, 288, 155},
        // team leader status 100 + condition 2's 50 on HP, condition 2's 100 on attack
        {"leader status",
         [&] {
             info.setUnitCondition(2, 0);
             info.setEffectiveParamUpByUnitCondition(true);
             info.setLeaderAddStatusPermillage(100, 0, 0, 0);
             info.setLeader(true);
         },
         2392, 316, 155},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply();
        EXPECT_EQ(info.getMaxHp(), step.hp);
        EXPECT_EQ(info.getPowAtk().calculated, step.atk);
        EXPECT_EQ(info.getPowAtk().source, 200);
        EXPECT_EQ(info.getPowDef(), step.def);
    }
    EXPECT_FLOAT_EQ(info.getDrawScale(), 1.2f);
    EXPECT_EQ(info.attackMethodID, 2);  // "Poke", any case
    // Desert: 30 - 5 = 25 frames, then + 500 per mille; 20 - 3 = 17, - 250 per mille = 13 (12.75 truncated).
    EXPECT_EQ(info.getFrmMoveN(), 37);
    EXPECT_EQ(info.getFrmMoveA(), 13);
    EXPECT_EQ(info.getFrmAtkInter(), 36);
    EXPECT_EQ(info.getFrmShootInter(), 44);
}

TEST_F(UnitInfoParameters, LevelBonusesComputeInSinglePrecision) {
    // 5667 + 997 x 5667 x 0.001 is 11316.999 exactly, but 11317 in floats; and
    // 991 x 10889 x 0.001 = 10790.999 is 10791 in floats. Every client must
    // land on the same side.
    UnitInfo info = bound(200, 7);
    EXPECT_EQ(info.getMaxHp(), 11317);
    EXPECT_EQ(info.getPowAtk().calculated, 10889 + 10791);
    EXPECT_FLOAT_EQ(info.getDrawScale(), 0.05f);  // 10 / 1000, raised to the floor
}

TEST_F(UnitInfoParameters, SettersThatOnlyRecomputeOnChangeLeaveOverwritesAlone) {
    UnitInfo info = bound(100, 5);
    // Overwrites last until the next recomputation.
    info.overwriteMaxHp(1);
    info.setLeader(false);                            // unchanged: no recomputation
    info.setFieldTypeValue(0);                        // unchanged
    info.setEffectiveParamUpByUnitCondition(true);    // not a leader
    info.setLeaderAddStatusPermillage(500, 0, 0, 0);  // not a leader
    EXPECT_EQ(info.getMaxHp(), 1);
    info.setFieldTypeValue(1);  // grass changes nothing, but recomputes
    EXPECT_EQ(info.getMaxHp(), 1500);
    info.setLeader(true);
    EXPECT_EQ(info.getMaxHp(), 1500 + 750);
}

TEST_F(UnitInfoParameters, FieldTypesWithoutAdjustmentsChangeNothing) {
    struct Case {
        int fieldType;
        int hp, def, moveN;
    };
    const Case cases[] = {{0, 1500, 110, 30}, {1, 1500, 110, 30}, {11, 1500, 110, 30},
                          {2, 1650, 110, 45}, {3, 1500, 220, 30}, {5, 1500, 110, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldType);
        UnitInfo info = bound(100, 5);
        info.setFieldTypeValue(c.fieldType);
        EXPECT_EQ(info.getMaxHp(), c.hp);
        EXPECT_EQ(info.getPowDef(), c.def);
        EXPECT_EQ(info.getFrmMoveN(), c.moveN);
    }
}

TEST_F(UnitInfoParameters, CannonTakesItsAttackFromTheCannonLevelAndNothingElse) {
    UnitInfo info = bound(kCannon, 2);
    EXPECT_EQ(info.getPowAtk().source, 777);
    EXPECT_EQ(info.getPowAtk().calculated, 777);
    EXPECT_EQ(info.getMaxHp(), 10);               // no level bonus
    EXPECT_TRUE(info.antiDmg025Targets.empty());  // the list steps are not reached
    EXPECT_TRUE(info.extentUnitIDs.empty());
    EXPECT_EQ(info.getMaxCannonShotCount(), 10000);

    UnitInfo missing = bound(kCannon, 3);  // no cannon record: the master's attack
    EXPECT_EQ(missing.getPowAtk().calculated, 5);
    EXPECT_EQ(bound(100).getMaxCannonShotCount(), 0);
}

TEST_F(UnitInfoParameters, LeaderSkillShortensFramesWithinLimits) {
    struct Case {
        int moveN, atkInter;
        int expectMoveN, expectAtkInter;
    };
    // frmMoveN 30 goes to 0 once below 1; frmAtkInter 40 falls back to the master's 40.
    const Case cases[] = {{10, 10, 20, 30}, {30, 40, 0, 40}, {45, 39, 0, 1}, {0, 0, 30, 40}, {-5, -5, 30, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moveN << " " << c.atkInter);
        DataBase::MasterLeaderSkill leader;
        leader.leaderSkillID = 1;
        leader.leaderSkillFrmMoveN = c.moveN;
        leader.leaderSkillAtkInterChange = c.atkInter;
        UnitInfo info = bound(100);
        info.setLeaderSkillData(1, &leader, master());
        EXPECT_EQ(info.getFrmMoveN(), c.expectMoveN);
        EXPECT_EQ(info.getFrmAtkInter(), c.expectAtkInter);
    }
}

TEST_F(UnitInfoParameters, RejectedLeaderSkillSwitchesTheAbilityOffWithoutRecomputing) {
    DataBase::MasterLeaderSkill leader;
    leader.leaderSkillID = 1;
    leader.leaderSkillHPUp = 1000;
    UnitInfo info = bound(100);
    info.setLeaderSkillData(3, &leader, master());
    EXPECT_EQ(info.getMaxHp(), 2000);
    EXPECT_EQ(info.getLeaderSkillLevel(), 3);

    DataBase::MasterLeaderSkill noID;
    for (auto reject : std::vector<std::function<void()>>{[&] { info.setLeaderSkillData(1, nullptr, master()); },
                                                          [&] { info.setLeaderSkillData(1, &noID, master()); },
                                                          [&] { info.setLeaderSkillData(0, &leader, master()); }}) {
        info.setLeaderSkillData(3, &leader, master());
        reject();
        EXPECT_EQ(info.getLeaderSkill(), nullptr);
        EXPECT_FALSE(info.isLeaderAbility());
        EXPECT_EQ(info.getLeaderSkillLevel(), 0);
        EXPECT_EQ(info.getMaxHp(), 2000);  // stale until the next recomputation
    }
    info.updateParameters();
    EXPECT_EQ(info.getMaxHp(), 1000);
}

TEST_F(UnitInfoParameters, CopiesPointAtTheirOwnLeaderSkill) {
    DataBase::MasterLeaderSkill leader;
    leader.leaderSkillID = 4;
    leader.leaderSkillSumCost = 30;
    UnitInfo info = bound(100);
    info.setLeaderSkillData(2, &leader, master());
    leader.leaderSkillSumCost = 99;  // the record keeps its own copy

    UnitInfo copy(info);
    UnitInfo assigned;
    assigned = info;
    for (const UnitInfo* u : {&info, &copy, &assigned}) {
        ASSERT_NE(u->getLeaderSkill(), nullptr);
        EXPECT_EQ(u->getLeaderSkill(), &u->leaderSkillCopy);
        EXPECT_EQ(u->getCost(), 70);
    }
    UnitInfo plain;
    copy = plain;
    EXPECT_EQ(copy.getLeaderSkill(), nullptr);
}

TEST_F(UnitInfoParameters, BindingWithoutMasterDataFailsAndKeepsTheParameters) {
    UnitInfo info = bound(100, 5);
    EXPECT_FALSE(info.setMasterData(100, 1, 1, nullptr));
    EXPECT_EQ(info.getMasterUnitParameter(), nullptr);
    EXPECT_EQ(info.getMaxHp(), 1500);
    EXPECT_FALSE(info.updateParameters());

    // A unit the table lacks binds the empty record.
    UnitInfo unknown = bound(12345);
    EXPECT_EQ(unknown.getMasterUnitParameter(), &DataBase::MasterUnitParameter::empty());
    EXPECT_EQ(unknown.getMaxHp(), 0);
}

TEST_F(UnitInfoParameters, CraftedItemSlotsChooseTheHitSounds) {
    UnitInfo info = bound(100);
    info.appendMadeBugu(12);
    EXPECT_EQ(info.bodyMaterialID, 5);  // "iron"
    EXPECT_EQ(info.attackMethodID, 0);
    info.appendMadeBugu(999);  // unknown: the empty record, adds nothing
    EXPECT_EQ(info.madeBugu.size(), 2u);
    EXPECT_EQ(info.getMaxHp(), 1000);
    info.releaseModelEquip();
    EXPECT_EQ(info.bodyMaterialID, 0);
    info.clearMadeBugu();
    EXPECT_TRUE(info.madeBugu.empty());
}

TEST_F(UnitInfoParameters, KibidangoNeedsMasterData) {
    UnitInfo info;
    engine::resetAllState();  // no master data at all
    EXPECT_FALSE(info.appendMadeKibidango(21));
    EXPECT_TRUE(info.madeKibidango.empty());
}

}  // namespace
}  // namespace battletest
