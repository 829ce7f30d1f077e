/*
 * Checks the free functions in Battle that turn a mode, a sub-mode and the master tables into
 * battle rules such as limits, switches, counts and seconds. The master-data tests load named
 * values or field records through the fixture and then call a rule function, so the tables are the
 * shared state and must be filled before the call. Setting the battle table again replaces what it
 * held, which lets one test run many cases in a row. One list of key suffixes drives the tests
 * whose keys follow the common naming, while rules with exceptions carry their own case lists. The
 * last test needs a running scene instead of master data.
 */
#include "Battle/Simulation/BattleRule.h"

#include <gtest/gtest.h>

#include <string>

#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Simulation/BattleRunningScene.h"
#include "MasterFixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using Battle::BattleMode;
using Battle::SubMode;

namespace {

// The case tables hold plain integers, so they can pair a mode with a sub-mode that has no key,
// such as 4 with 5. The cast does no range check.
BattleMode mode(int v) { return static_cast<BattleMode>(v); }
SubMode sub(int v) { return static_cast<SubMode>(v); }

class BattleRuleTest : public battletest::MasterFixture {};

// The suffix of every mode and sub-mode that has one; "" for the default.
struct SuffixCase {
    int mode;
    int sub;
    const char* suffix;
};

// The rows cover modes 0 to 20. An empty suffix marks a pair without a key: mode 4 has keys for
// sub-modes 1 to 3, so 4 with 0 or 5 must give the default. A new suffix has to be added here, or
// the two tests that loop over this table will not exercise it.
const SuffixCase kCommonSuffixes[] = {
    {6, 0, "SINGLE_SIEGE"},           {7, 2, "MULTI_SIEGE"},
    {4, 1, "LEAGUE_1VS1"},            {4, 2, "LEAGUE_2VS2"},
    {4, 3, "LEAGUE_3VS3"},            {4, 0, ""},
    {4, 5, ""},                       {8, 1, "FREE_1VS1"},
    {8, 2, "FREE_2VS2"},              {8, 3, "FREE_3VS3"},
    {8, 0, ""},                       {15, 0, "SPECIAL_SUBDUE_SINGLE"},
    {16, 1, "SPECIAL_SUBDUE_MULTI"},  {10, 0, "SINGLE_SUBDUE"},
    {11, 0, "MULTI_SUBDUE"},          {12, 2, "TROPHYBTL_SINGLE"},
    {13, 1, "TROPHYBTL_1VS1"},        {13, 2, "TROPHYBTL_2VS2"},
    {13, 3, "TROPHYBTL_3VS3"},        {13, 0, ""},
    {14, 5, "GCTOURNAMENT"},          {18, 1, "STADIUM_1VS1"},
    {18, 2, "STADIUM_2VS2"},          {18, 3, "STADIUM_3VS3"},
    {18, 0, ""},                      {19, 1, "ST_VERSUS_1VS1"},
    {19, 2, "ST_VERSUS_2VS2"},        {19, 3, "ST_VERSUS_3VS3"},
    {19, 6, ""},                      {0, 1, ""},
    {1, 1, ""},                       {2, 1, ""},
    {3, 1, ""},                       {5, 1, ""},
    {9, 1, ""},                       {17, 1, ""},
    {20, 1, ""},
};

}  // namespace

// BOTH sits in the two tables with different numbers, so getting 7 and not 99 proves the order of
// the lookup. A key found in neither table gives the caller's default, as do a null master and a
// null key.
TEST_F(BattleRuleTest, BattleValuesComeFromTheBattleTableFirstThenTheGeneralTable) {
    setBattleValues({{"BOTH", 7}, {"BATTLE_ONLY", 3}});
    setValues({{"BOTH", 99}, {"GENERAL_ONLY", 11}});
    EXPECT_EQ(Battle::GetMasterBattleValueGetInt(master(), "BOTH", -1), 7);
    EXPECT_EQ(Battle::GetMasterBattleValueGetInt(master(), "BATTLE_ONLY", -1), 3);
    EXPECT_EQ(Battle::GetMasterBattleValueGetInt(master(), "GENERAL_ONLY", -1), 11);
    EXPECT_EQ(Battle::GetMasterBattleValueGetInt(master(), "NEITHER", -1), -1);
    EXPECT_EQ(Battle::GetMasterBattleValueGetInt(nullptr, "BOTH", -5), -5);
    EXPECT_EQ(Battle::GetMasterBattleValueGetInt(master(), nullptr, -5), -5);

    // The existence check looks in both tables too, so a key that is only in the general one
    // counts as present. A null master has no keys.
    EXPECT_TRUE(Battle::GetMasterBattleValueIsExist(master(), "BATTLE_ONLY"));
    EXPECT_TRUE(Battle::GetMasterBattleValueIsExist(master(), "GENERAL_ONLY"));
    EXPECT_FALSE(Battle::GetMasterBattleValueIsExist(master(), "NEITHER"));
    EXPECT_FALSE(Battle::GetMasterBattleValueIsExist(nullptr, "BOTH"));
}

TEST_F(BattleRuleTest, IntegerSwitchesReadTheirKeyOrGiveTheirDefault) {
    struct Switch {
        const char* prefix;
        // The three functions share this signature, which lets one loop test them all. They differ
        // in key prefix and in default: a missing limit is -1, a missing high-level count is 0.
        int (*fn)(BattleMode, SubMode, const DataBase::MasterData*);
        int def;
    };
    const Switch switches[] = {
        {"RD_LSZ_", Battle::GetLimitLSizeUnitCount, -1},
        {"RD_DEF_", Battle::GetLimitDefTypeUnitCount, -1},
        {"RD_HLV_", Battle::GetSelectHighLevelUnitCount, 0},
    };
    for (const Switch& s : switches) {
        for (const SuffixCase& c : kCommonSuffixes) {
            const std::string suffix = c.suffix;
            // Without any value every switch gives its default.
            setBattleValues({});
            EXPECT_EQ(s.fn(mode(c.mode), sub(c.sub), master()), s.def) << s.prefix << suffix;
            // The bare prefix stands for a mode without a key and is never read.
            setBattleValues({{std::string(s.prefix) + suffix, 4}});
            // The expected value depends on the suffix. Mode 4 with sub 1 reads RD_LSZ_LEAGUE_1VS1
            // and gets 4, while mode 4 with sub 0 still gets -1 although RD_LSZ_ itself holds 4.
            EXPECT_EQ(s.fn(mode(c.mode), sub(c.sub), master()), suffix.empty() ? s.def : 4)
                << s.prefix << suffix << " mode " << c.mode << " sub " << c.sub;
        }
        // The mode has a key here, so the default comes from the null master alone.
        EXPECT_EQ(s.fn(BattleMode::League, SubMode::OneVsOne, nullptr), s.def);
    }
}

// The result is one base set plus the master value: 2 gives 3 and 5 gives 6. A missing key or a
// mode without a suffix adds nothing and leaves 1.
TEST_F(BattleRuleTest, SetsOfDeckCountTheExtraMulliganSets) {
    setBattleValues({{"RD_MULLIGAN_LEAGUE_2VS2", 2}});
    EXPECT_EQ(Battle::GetSetOfDeckCount(BattleMode::League, SubMode::TwoVsTwo, master()), 3);
    EXPECT_EQ(Battle::GetSetOfDeckCount(BattleMode::League, SubMode::OneVsOne, master()), 1);
    EXPECT_EQ(Battle::GetSetOfDeckCount(BattleMode::Replay, SubMode::TwoVsTwo, master()), 1);
    // This key goes into the general table, so the lookup gets past the battle table first. The
    // stored 0 gives the same single set as a missing key.
    setValues({{"RD_MULLIGAN_MULTI_SIEGE", 0}});
    EXPECT_EQ(Battle::GetSetOfDeckCount(BattleMode::SiegeOnline, SubMode::None, master()), 1);
    setBattleValues({{"RD_MULLIGAN_STADIUM_3VS3", 5}});
    EXPECT_EQ(Battle::GetSetOfDeckCount(BattleMode::Stadium, SubMode::ThreeVsThree, master()), 6);
}

// The defence deck needs its own case list because its keys depart from the common suffixes: modes
// 6, 18 and 19 have none, and modes 10 and 11 swap theirs.
TEST_F(BattleRuleTest, DefenseDeckKeys) {
    struct Case {
        int mode, sub;
        const char* key;  // null: false whatever the master values hold
    };
    const Case cases[] = {
        {6, 0, nullptr},
        {7, 0, "DEF_DECK_MULTI_SIEGE"},
        {4, 2, "DEF_DECK_LEAGUE_2VS2"},
        {8, 1, "DEF_DECK_FREE_1VS1"},
        // The plain raid's keys are the other way round; the special raid's are not.
        {10, 0, "DEF_DECK_MULTI_SUBDUE"},
        {11, 0, "DEF_DECK_SINGLE_SUBDUE"},
        {15, 0, "DEF_DECK_SPECIAL_SUBDUE_SINGLE"},
        {16, 0, "DEF_DECK_SPECIAL_SUBDUE_MULTI"},
        {12, 0, "DEF_DECK_TROPHYBTL_SINGLE"},
        {13, 3, "DEF_DECK_TROPHYBTL_3VS3"},
        {14, 6, "DEF_DECK_GCTOURNAMENT"},
        {18, 1, nullptr},
        {19, 1, nullptr},
        {17, 0, nullptr},
    };
    // These keys are all set to 1 at once for the modes that must stay off, so a false result
    // shows that none of them is read. The bare prefix is included to catch a lookup with an empty
    // suffix.
    const char* everyKey[] = {"DEF_DECK_SINGLE_SIEGE", "DEF_DECK_STADIUM_1VS1", "DEF_DECK_ST_VERSUS_1VS1",
                              "DEF_DECK_", "DEF_DECK_SINGLE_SUBDUE", "DEF_DECK_MULTI_SUBDUE"};
    for (const Case& c : cases) {
        if (c.key) {
            setBattleValues({{c.key, 1}});
            EXPECT_TRUE(Battle::IsEnableUseDefenseDeck(mode(c.mode), sub(c.sub), master())) << c.key;
            // A key that is present with 0 and a key that is absent must both mean off.
            setBattleValues({{c.key, 0}});
            EXPECT_FALSE(Battle::IsEnableUseDefenseDeck(mode(c.mode), sub(c.sub), master())) << c.key;
            setBattleValues({});
            EXPECT_FALSE(Battle::IsEnableUseDefenseDeck(mode(c.mode), sub(c.sub), master())) << c.key;
        } else {
            battletest::NamedValues all;
            for (const char* k : everyKey) all.emplace_back(k, 1);
            setBattleValues(all);
            EXPECT_FALSE(Battle::IsEnableUseDefenseDeck(mode(c.mode), sub(c.sub), master())) << c.mode;
        }
    }
    // The online plain raid does not read the special raid's key, nor its own common-table one.
    setBattleValues({{"DEF_DECK_MULTI_SUBDUE", 1}});
    EXPECT_FALSE(Battle::IsEnableUseDefenseDeck(BattleMode::SubdueOnline, SubMode::None, master()));
}

TEST_F(BattleRuleTest, LeaderConditionSwitchesHaveNoStadiumKeys) {
    using Fn = bool (*)(BattleMode, SubMode, const DataBase::MasterData*);
    const std::pair<const char*, Fn> switches[] = {
        {"SCALE_LEADER_COND_ATK_", Battle::IsScaleOfEnemyUnitAtkForCondition},
        {"ANTI_DMG_VAL_RATE_CHANGE_BY_LEADER_COND_", Battle::IsAntiDamageValueRateChangeForBattleMode},
    };
    for (const auto& s : switches) {
        for (const SuffixCase& c : kCommonSuffixes) {
            const std::string suffix = c.suffix;
            // Modes 18 and 19 do have suffixes in the common table, but these two switches ignore
            // them. SCALE_LEADER_COND_ATK_STADIUM_1VS1 set to 1 therefore still gives false.
            const bool stadium = c.mode == 18 || c.mode == 19;
            setBattleValues({{std::string(s.first) + suffix, 1}});
            // Modes 1 and 2 have no suffix, yet the attack scale is on for them. The function
            // pointer is compared so that the exception applies to that switch and not to the
            // other one.
            const bool developmentScale = s.second == &Battle::IsScaleOfEnemyUnitAtkForCondition &&
                                          (c.mode == 1 || c.mode == 2);
            EXPECT_EQ(s.second(mode(c.mode), sub(c.sub), master()),
                      (!suffix.empty() && !stadium) || developmentScale)
                << s.first << suffix << " mode " << c.mode;
        }
    }
    // The development modes scale without any master value; the other switch does not.
    for (int dev : {1, 2}) {
        EXPECT_TRUE(Battle::IsScaleOfEnemyUnitAtkForCondition(mode(dev), SubMode::None, nullptr));
        EXPECT_FALSE(Battle::IsAntiDamageValueRateChangeForBattleMode(mode(dev), SubMode::None, nullptr));
    }
    // Outside the development modes the switch depends on a master value, so a null master turns
    // it off.
    EXPECT_FALSE(Battle::IsScaleOfEnemyUnitAtkForCondition(BattleMode::League, SubMode::OneVsOne, nullptr));
}

// The key works in reverse: a non-zero value, here 2, turns skill money off. A value of 0, a
// missing key, a sub-mode without a suffix, another mode and a null master all leave it on.
TEST_F(BattleRuleTest, SkillMoneyIsOffOnlyForVersusWithItsDisableKey) {
    setBattleValues({{"DISABLE_SKILL_MONEY_FREE_1VS1", 2}, {"DISABLE_SKILL_MONEY_FREE_2VS2", 0}});
    EXPECT_FALSE(Battle::IsEnableSkillMoneyUpDown(BattleMode::Versus, SubMode::OneVsOne, master()));
    EXPECT_TRUE(Battle::IsEnableSkillMoneyUpDown(BattleMode::Versus, SubMode::TwoVsTwo, master()));
    EXPECT_TRUE(Battle::IsEnableSkillMoneyUpDown(BattleMode::Versus, SubMode::ThreeVsThree, master()));
    EXPECT_TRUE(Battle::IsEnableSkillMoneyUpDown(BattleMode::Versus, SubMode::None, master()));
    EXPECT_TRUE(Battle::IsEnableSkillMoneyUpDown(BattleMode::League, SubMode::OneVsOne, master()));
    EXPECT_TRUE(Battle::IsEnableSkillMoneyUpDown(BattleMode::Versus, SubMode::OneVsOne, nullptr));
}

// The flag is compared with 1 and not tested for non-zero, so 2 counts as off, just like 0, a
// missing value or a null master.
TEST_F(BattleRuleTest, LeagueDisconnectMeasuresNeedExactlyOne) {
    EXPECT_FALSE(Battle::IsLeague1vs1DisconnectUserStartBattle(master()));
    for (const auto& c : {std::make_pair(1, true), std::make_pair(2, false), std::make_pair(0, false)}) {
        setValues({{"LEAGUE_1VS1_DISCONNECT_MEASURES_FLG", c.first}});
        EXPECT_EQ(Battle::IsLeague1vs1DisconnectUserStartBattle(master()), c.second) << c.first;
    }
    EXPECT_FALSE(Battle::IsLeague1vs1DisconnectUserStartBattle(nullptr));
}

// The master values are packed. Range 1005 means castle levels 1 to 5, and 6010 means 6 to 10. The
// choose number 30201 holds two digits per threshold: 3 for the lowest, then 2, then 1.
TEST_F(BattleRuleTest, RaisedUnitCountsByCastleLevelBand) {
    const battletest::NamedValues base = {
        {"RD_SELECT_RAISED_UNIT_CONDITION_0", 0},         {"RD_SELECT_RAISED_UNIT_CONDITION_1", 5},
        {"RD_SELECT_RAISED_UNIT_CONDITION_2", 10},        {"RD_SELECT_RAISED_UNIT_CASTLE_LV_RANGE_A", 1005},
        {"RD_SELECT_RAISED_UNIT_CASTLE_LV_RANGE_B", 6010}, {"RD_SELECT_RAISED_UNIT_CHOOSE_NUM_A", 30201},
        {"RD_SELECT_RAISED_UNIT_CHOOSE_NUM_B", 40302},
    };
    battletest::NamedValues full = base;
    full.emplace_back("RD_SELECT_RAISED_UNIT_CASTLE_LV_RANGE_C", 11099);
    setBattleValues(full);
    struct Case {
        int count, castle, expected;
    };
    // The cases fit comparing count minus castle level with the thresholds 0, 5 and 10. At castle
    // 3, a count of 13 leaves 10 and gives 1, 12 leaves 9 and gives 2, 7 leaves 4 and gives 3, and
    // 2 falls below 0 and gives 0.
    const Case cases[] = {
        {20, 3, 1}, {13, 3, 1}, {12, 3, 2}, {10, 3, 2}, {8, 3, 2}, {7, 3, 3}, {3, 3, 3}, {2, 3, 0},
        // Band B (6-10) chooses 4, 3, 2; its ends are included.
        {16, 6, 2}, {11, 6, 3}, {10, 10, 4}, {9, 10, 0}, {5, 5, 3},
        // Band C has no counts; a level outside every band gives 0.
        {99, 50, 0}, {99, 100, 0}, {99, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Battle::GetSelectIkuseiUnitCount(c.count, c.castle, master()), c.expected)
            << "count " << c.count << " castle " << c.castle;
    }

    // A band with an end of 0 (range C absent) switches the rule off.
    setBattleValues(base);
    // Castle level 3 lies in band A, which is still complete, so the missing range C disables the
    // rule for the other bands too.
    EXPECT_EQ(Battle::GetSelectIkuseiUnitCount(20, 3, master()), 0);
    EXPECT_EQ(Battle::GetSelectIkuseiUnitCount(3, 3, master()), 0);

    // Only the top threshold set: off.
    battletest::NamedValues onlyTop = full;
    // Index 1 is RD_SELECT_RAISED_UNIT_CONDITION_1 by its position in base, so reordering that
    // list would change another value here. Threshold 0 is already 0, which leaves only the 10.
    onlyTop[1].second = 0;
    setBattleValues(onlyTop);
    EXPECT_EQ(Battle::GetSelectIkuseiUnitCount(20, 3, master()), 0);
    EXPECT_EQ(Battle::GetSelectIkuseiUnitCount(20, 3, nullptr), 0);
}

// Each duration in the record is a different number, so a wrong column shows up at once. A pair
// without its own column gives 0 and does not fall back to sec: mode 4 with sub 0 expects 0, not
// 150.
TEST_F(BattleRuleTest, BattleSecondsByModeFromTheFieldRecord) {
    setFields(R"({"id":7,"width":52,"sec":150,"secMultiSiege":160,"secLeague1vs1":101,"secLeague2vs2":102,
                  "secLeague3vs3":103,"secVersus1vs1":111,"secVersus2vs2":112,"secVersus3vs3":113,
                  "secTrophy1vs1":121,"secTrophy2vs2":122,"secTrophy3vs3":123,"secGCTournament":130,
                  "secStadium1vs1":141,"secStadium2vs2":142,"secStadium3vs3":143,"secStVersus1vs1":151,
                  "secStVersus2vs2":152,"secStVersus3vs3":153})");
    struct Case {
        int mode, sub, seconds;
    };
    const Case cases[] = {
        {6, 0, 150}, {7, 0, 160}, {4, 1, 101}, {4, 2, 102}, {4, 3, 103}, {4, 0, 0},
        {8, 1, 111}, {8, 3, 113}, {8, 5, 0}, {12, 1, 0}, {13, 1, 121}, {13, 2, 122}, {13, 3, 123},
        {14, 5, 130}, {14, 0, 130}, {18, 2, 142}, {19, 3, 153}, {19, 0, 0},
        {10, 1, 0}, {11, 1, 0}, {15, 1, 0}, {17, 1, 0}, {9, 1, 0}, {3, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Battle::GetBattleSecondsByMode(mode(c.mode), sub(c.sub), 7, master()), c.seconds)
            << "mode " << c.mode << " sub " << c.sub;
    }
    // Field 8 has no record, and the ids 0 and -7 match none either. These and a null master all
    // give 0 seconds.
    EXPECT_EQ(Battle::GetBattleSecondsByMode(BattleMode::SiegeOffline, SubMode::None, 8, master()), 0);
    EXPECT_EQ(Battle::GetBattleSecondsByMode(BattleMode::SiegeOffline, SubMode::None, 0, master()), 0);
    EXPECT_EQ(Battle::GetBattleSecondsByMode(BattleMode::SiegeOffline, SubMode::None, -7, master()), 0);
    EXPECT_EQ(Battle::GetBattleSecondsByMode(BattleMode::SiegeOffline, SubMode::None, 7, nullptr), 0);
}

class RunningBattleSceneTest : public testkit::EngineTest {};

// The search covers the direct children of the running scene and returns the first match in child
// order. It gives null when there is no scene, no child, or a match only at a deeper level.
TEST_F(RunningBattleSceneTest, FindsAnOnlineBattleSceneAmongTheRunningScenesDirectChildren) {
    EXPECT_EQ(Battle::GetRunningBSOPtr(), nullptr);  // no running scene yet

    engine::Scene* scene = startScene();
    EXPECT_EQ(Battle::GetRunningBSOPtr(), nullptr);  // no children

    engine::Layer* plain = engine::Layer::create();
    scene->addChild(plain);
    BattleSceneOnline* nested = BattleSceneOnline::create();
    plain->addChild(nested);
    EXPECT_EQ(Battle::GetRunningBSOPtr(), nullptr);  // only a grandchild

    BattleSceneOnline* first = BattleSceneOnline::create();
    BattleSceneOnline* second = BattleSceneOnline::create();
    scene->addChild(first);
    scene->addChild(second);
    EXPECT_EQ(Battle::GetRunningBSOPtr(), first);

    // Removing the first match shows that the result follows the current children and is not
    // remembered from the earlier call.
    scene->removeChild(first);
    EXPECT_EQ(Battle::GetRunningBSOPtr(), second);
}
