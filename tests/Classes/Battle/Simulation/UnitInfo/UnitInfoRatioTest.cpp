// Strong-target ratios of attackers against a unit, their leader-condition
// variants and the anti-damage rates by condition.

#include <tuple>

#include "UnitInfoFixture.h"

namespace battletest {
namespace {

using DataBase::UnitInfo;

// Tuning values with explicit IDs.
std::string valuesWithIDs(const std::vector<std::tuple<int, std::string, int>>& values) {
    std::vector<std::string> records;
    for (const auto& [id, key, value] : values)
        records.push_back("{\"id\":" + std::to_string(id) + ",\"key\":\"" + key +
                          "\",\"value\":" + std::to_string(value) + "}");
    return table(records);
}

class UnitInfoRatio : public UnitInfoFixture {
protected:
    void SetUp() override {
        // Unit 1 is the one attacked; each attacker lists it in some tiers.
        setUnits({unit(1), unit(2, "\"strongTargetNames400\":\"1\""),
                  unit(3, "\"strongTargetNames\":\"9,1\",\"strongTargetNames150\":\"1\""),
                  unit(4, "\"strongTargetNames125\":\"1\""), unit(5, "\"strongTargetNames375\":\"1\""),
                  unit(6, "\"strongTargetNames150\":\"1\""), unit(9)});
    }
    void setValuesWithIDs(const std::vector<std::tuple<int, std::string, int>>& values) {
        ASSERT_TRUE(master()->mMasterValueArray.initWithJsonText(valuesWithIDs(values)));
    }
};

TEST_F(UnitInfoRatio, TheStrongestListThatHoldsTheAttackerDecides) {
    UnitInfo target = bound(1);
    struct Case {
        int attacker;
        float ratio;
    };
    const Case cases[] = {{2, 4.0f}, {3, 2.0f}, {4, 1.25f}, {5, 3.75f}, {6, 1.5f}, {9, 1.0f}, {0, 1.0f}, {77, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(target.getEnemyPowAtkRatioWithUnitID(c.attacker, false, master()), c.ratio) << c.attacker;
        // A unit that is not its user's leader keeps the list's ratio.
        EXPECT_FLOAT_EQ(target.getEnemyPowAtkRatioWithUnitID(c.attacker, true, master()), c.ratio) << c.attacker;
    }
    // The lists are about who attacks: unit 2 is not weak against unit 1.
    EXPECT_FLOAT_EQ(bound(2).getEnemyPowAtkRatioWithUnitID(1, false, master()), 1.0f);

    // The master's lists by tier, as the record reads them.
    const DataBase::MasterUnitParameter* record = target.getMasterUnitParameter();
    EXPECT_EQ(record->getStrongAgainstList(8), (std::vector<int>{3}));
    EXPECT_EQ(record->getStrongAgainstList(10), (std::vector<int>{3, 6}));
    EXPECT_TRUE(record->getStrongAgainstList(12).empty());
    EXPECT_TRUE(record->getStrongAgainstList(-1).empty());
}

TEST_F(UnitInfoRatio, LeadersUnderAConditionReadTheConditionRatios) {
    setBattleValues({{"SCALE_LEADER_COND_400_2", 450},
                     // The 2.00 and 1.50 tiers are not read from the battle values.
                     {"SCALE_LEADER_COND_VALUE_200_2", 999},
                     {"SCALE_LEADER_COND_200_2", 999},
                     {"SCALE_LEADER_COND_VALUE_150_2", 999}});
    setValues({{"SCALE_LEADER_COND_375_2", 300},  // battle value missing: the general value
               {"SCALE_LEADER_COND_VALUE_200_2", 250},
               {"SCALE_LEADER_COND_400_2", 111}});
    UnitInfo target = bound(1);
    target.setUnitCondition(2, 0);
    target.setLeader(true);
    struct Case {
        int attacker;
        float ratio;
    };
    const Case cases[] = {{2, 4.5f}, {5, 3.0f}, {3, 2.5f}, {6, 1.5f}, {4, 1.25f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(target.getEnemyPowAtkRatioWithUnitID(c.attacker, true, master()), c.ratio) << c.attacker;
    EXPECT_FLOAT_EQ(target.getEnemyPowAtkRatioWithUnitID(2, false, master()), 4.0f);

    // Conditions outside 1..6 use the lists' ratios.
    for (int condition : {0, 7}) {
        UnitInfo other = bound(1);
        other.setUnitCondition(condition, 0);
        other.setLeader(true);
        EXPECT_FLOAT_EQ(other.getEnemyPowAtkRatioWithUnitID(2, true, master()), 4.0f) << condition;
    }
}

TEST_F(UnitInfoRatio, ConditionRatiosAreReadOnceUntilTheConditionChanges) {
    setBattleValues({{"SCALE_LEADER_COND_400_1", 500}, {"SCALE_LEADER_COND_400_3", 600}});
    UnitInfo target = bound(1);
    target.setUnitCondition(1, 0);
    target.setLeader(true);
    EXPECT_FLOAT_EQ(target.calcEnemyPowAtkRatioForCondition400(master()), 5.0f);
    setBattleValues({{"SCALE_LEADER_COND_400_1", 700}});
    EXPECT_FLOAT_EQ(target.calcEnemyPowAtkRatioForCondition400(master()), 5.0f);  // cached
    UnitInfo copy = target;
    EXPECT_FLOAT_EQ(copy.calcEnemyPowAtkRatioForCondition400(master()), 5.0f);  // the cache is copied
    target.setUnitCondition(1, 0);
    EXPECT_FLOAT_EQ(target.calcEnemyPowAtkRatioForCondition400(master()), 7.0f);

    // A value of 0 reads as "not yet read" and is asked again each time.
    setBattleValues({{"SCALE_LEADER_COND_125_1", 0}});
    EXPECT_FLOAT_EQ(target.calcEnemyPowAtkRatioForCondition125(master()), 0.0f);
    setBattleValues({{"SCALE_LEADER_COND_125_1", 130}});
    EXPECT_FLOAT_EQ(target.calcEnemyPowAtkRatioForCondition125(master()), 1.3f);
    EXPECT_FLOAT_EQ(target.calcEnemyPowAtkRatioForCondition(12, master()), 1.0f);
}

TEST_F(UnitInfoRatio, AntiDamageRatesFollowTheCondition) {
    setBattleValues({{"ANTI_DMG_VAL_BASIC_RATE025", 40}, {"ANTI_DMG_VAL_CHANGE_RATE025_3", 60}});
    setValuesWithIDs(
        {{395, "A", 50}, {396, "B", 75}, {397, "C1", 51}, {402, "C6", 56}, {403, "D1", 71}, {408, "D6", 76}});
    struct Case {
        int condition;
        float r025, r050, r075;
    };
    const Case cases[] = {{0, 0.40f, 0.50f, 0.75f},
                          {1, 0.40f, 0.51f, 0.71f},
                          {3, 0.60f, 0.0f, 0.0f},
                          {6, 0.40f, 0.56f, 0.76f},
                          {7, 0.40f, 0.50f, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        UnitInfo info = bound(1);
        info.setUnitCondition(c.condition, 0);
        EXPECT_FLOAT_EQ(info.getChangedRateForAntiDamageValueAtCondition025(master()), c.r025);
        EXPECT_FLOAT_EQ(info.getChangedRateForAntiDamageValueAtCondition050(master()), c.r050);
        EXPECT_FLOAT_EQ(info.getChangedRateForAntiDamageValueAtCondition075(master()), c.r075);
    }
    // Without the basic battle value the 0.25 tier is 25 %.
    setBattleValues({});
    EXPECT_FLOAT_EQ(bound(1).getChangedRateForAntiDamageValueAtCondition025(master()), 0.25f);
}

TEST_F(UnitInfoRatio, AntiDamageTargetListsComeFromTheMasterTexts) {
    setUnits(
        {unit(1,
              "\"antiDmgValTargetNames025\":\" 3,+4\",\"antiDmgValTargetNames050\":\"5x,99999999999,-99999999999\","
              "\"antiDmgValTargetNames075\":\"x7,\"")});
    UnitInfo info = bound(1);
    EXPECT_EQ(info.antiDmg025Targets, (std::vector<int32_t>{3, 4}));
    // Out-of-range numbers saturate instead of being undefined.
    EXPECT_EQ(info.antiDmg050Targets, (std::vector<int32_t>{5, INT32_MAX, INT32_MIN}));
    EXPECT_EQ(info.antiDmg075Targets, (std::vector<int32_t>{0, 0}));  // pieces read as atoi does
    info.updateParameters();
    EXPECT_EQ(info.antiDmg025Targets.size(), 2u);  // refilled, not appended
}

}  // namespace
}  // namespace battletest
