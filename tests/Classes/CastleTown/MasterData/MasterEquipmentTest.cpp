// Equipment, group-chat league classes, stadium units, mulligan rules and
// quest enemies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MasterDataFixture.h"

namespace {

using namespace DataBase;
using mastertest::table;

// Feeds small JSON tables to the equipment, group-chat league, stadium unit, quest enemy and
// mulligan rule arrays and checks what their lookups answer. The tables belong to the shared
// owner, except for the mulligan rules, which are a local object. Loading goes through
// initWithJsonText() directly, so a test fills only the tables it needs; the equipment totals need
// the unit table as well, because they depend on the unit's own stats.
class MasterEquipmentTest : public mastertest::MasterFixture {
protected:
    MasterUnitBuguArray& bugu() { return master()->mMasterUnitBuguArray; }
};

TEST_F(MasterEquipmentTest, EquipmentLoadsFromBuguArray) {
    const std::string records =
        "{\"bguID\": 12, \"bguUnitID\": 500}, {\"bguID\": 11, \"bguUnitID\": 500, \"unitType2\": 20},"
        "{\"bguID\": 13, \"bguUnitID\": 0}, {\"bguID\": 14, \"bguUnitID\": -3}, {\"bguUnitID\": 501}";
    // Equipment records are looked for under BuguArray. The same records under ParamArray make the
    // load fail and leave only the default record.
    EXPECT_FALSE(bugu().initWithJsonText(table(records)));
    EXPECT_EQ(bugu().size(), 1u) << "only the default record";
    EXPECT_EQ(bugu().getBuguIDArrByUnitID(500, false), nullptr);

    ASSERT_TRUE(bugu().initWithJsonText(table(records, "BuguArray")));
    ASSERT_NE(bugu().getBuguIDArrByUnitID(500, false), nullptr);
    // The file names 12 before 11, and the list comes back in ascending ID order.
    EXPECT_EQ(*bugu().getBuguIDArrByUnitID(500, false), (std::vector<int>{11, 12}));
    // Only units above 0 are indexed, so the records for units 0 and -3 can be reached by their
    // own ID but not through a unit.
    EXPECT_EQ(bugu().getBuguIDArrByUnitID(0, false), nullptr);
    EXPECT_EQ(bugu().getBuguIDArrByUnitID(-3, false), nullptr);
    EXPECT_EQ(bugu().getBuguIDArrByUnitID(501, false), nullptr) << "the record under key 0 is not indexed";
    // With true an unknown unit gets an empty list in place of null, so callers can loop over it
    // unchecked.
    ASSERT_NE(bugu().getBuguIDArrByUnitID(600, true), nullptr);
    EXPECT_TRUE(bugu().getBuguIDArrByUnitID(600, true)->empty());

    std::vector<int> all{7};
    bugu().getAllIDArr(all);
    // getAllIDArr() appends: the 7 already in the vector stays in front. The 0 is the key of the
    // record that has no bguID.
    EXPECT_EQ(all, (std::vector<int>{7, 0, 11, 12, 13, 14}));
    EXPECT_EQ(bugu().getMasterUnitBuguWithBuguID(99, false), nullptr);
    // Comparing addresses shows that the fallback is the one shared empty record.
    EXPECT_EQ(bugu().getMasterUnitBuguWithBuguID(99, true), &MasterUnitBugu::empty());
}

TEST_F(MasterEquipmentTest, RarityAndDisplay) {
    ASSERT_TRUE(bugu().initWithJsonText(
        table("{\"bguID\": 1, \"unitType\": 20}, {\"bguID\": 2, \"unitType2\": 20}, {\"bguID\": 3, \"unitType\": 1},"
              "{\"bguID\": 4, \"bguDispOff\": 2}, {\"bguID\": 5, \"bguDispOff\": 1}",
              "BuguArray")));
    // The value 20 in either of the two type fields makes a piece rare. Unknown IDs and ID 0
    // answer false.
    EXPECT_TRUE(bugu().isRare(1));
    EXPECT_TRUE(bugu().isRare(2));
    EXPECT_FALSE(bugu().isRare(3));
    EXPECT_FALSE(bugu().isRare(99));
    EXPECT_FALSE(bugu().isRare(0));
    EXPECT_TRUE(bugu().getMasterUnitBuguWithBuguID(3, false)->isEnableDisplay());
    // A bguDispOff of 1 or 2 hides the piece; record 3 leaves the key out and is shown.
    EXPECT_FALSE(bugu().getMasterUnitBuguWithBuguID(4, false)->isEnableDisplay());
    EXPECT_FALSE(bugu().getMasterUnitBuguWithBuguID(5, false)->isEnableDisplay());
}

TEST_F(MasterEquipmentTest, TotalsOfAUnitsEquipment) {
    ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(
        table("{\"ID\": 500, \"atk\": 200, \"def\": 50, \"HP\": 1000}")));
    ASSERT_TRUE(bugu().initWithJsonText(
        table("{\"bguID\": 11, \"bguUnitID\": 500, \"bguAtk\": 100, \"bguDef\": 10, \"bguHP\": 5},"
              "{\"bguID\": 12, \"bguUnitID\": 500, \"bguAtk\": 250, \"bguHP\": 7}, {\"bguID\": 13, \"bguUnitID\": 9, "
              "\"bguAtk\": 1}",
              "BuguArray")));
    float atk = -1, def = -1, hp = -1;
    bugu().getTotalParams(500, &atk, &def, &hp);
    // The totals fit the sum of the equipment values times the unit's stat divided by 1000: attack
    // (100 + 250) * 200 / 1000 = 70 and defence 10 * 50 / 1000 = 0.5. The unit's HP of 1000 makes
    // the third come out as the plain sum, 5 + 7 = 12.
    EXPECT_FLOAT_EQ(atk, 70.f);
    EXPECT_FLOAT_EQ(def, 0.5f);
    EXPECT_FLOAT_EQ(hp, 12.f);
    // A unit without equipment has its total written as 0, not left at the earlier 70, and a null
    // output is skipped.
    bugu().getTotalParams(77, &atk, nullptr, nullptr);
    EXPECT_EQ(atk, 0.f);

    int a = -1, d = -1, h = -1;
    // Here the values are summed without the unit's stats, and pieces of different units may be
    // mixed: 100 + 250 + 1 = 351. The unknown ID 404 adds nothing.
    bugu().getParamsByID({11, 12, 13, 404}, &a, &d, &h);
    EXPECT_EQ(a, 351);
    EXPECT_EQ(d, 10);
    EXPECT_EQ(h, 12);
    bugu().getParamsByID({}, &a, nullptr, nullptr);
    EXPECT_EQ(a, 0);
}

TEST_F(MasterEquipmentTest, SmallTablesAnswerTheLookupRule) {
    MasterData* m = master();
    ASSERT_TRUE(m->mMasterGroupChatLeagueArray.initWithJsonText(table(
        "{\"id\": 2, \"classNameTid\": \"GCL_2\", \"lowestUmap\": 100, \"highestUmap\": 199, \"groupCount\": 8}")));
    const MasterGroupChatLeague* league = m->mMasterGroupChatLeagueArray.getRecord(2, false);
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->classNameTid, "GCL_2");
    EXPECT_EQ(league->highestUmap, 199);
    EXPECT_EQ(m->mMasterGroupChatLeagueArray.getRecord(3, true), &MasterGroupChatLeague::empty());

    ASSERT_TRUE(m->mMasterStadiumUnitArray.initWithJsonText(
        table("{\"id\": 1, \"unitID\": 10000, \"sikllLv\": 3, \"unitHPUp\": 120, \"skillUpMember\": 1}")));
    const MasterStadiumUnit* stadium = m->mMasterStadiumUnitArray.getRecord(1, false);
    // The key is spelled sikllLv in the data as well as in the field; correcting only one of them
    // would lose the value.
    EXPECT_EQ(stadium->sikllLv, 3);
    EXPECT_EQ(stadium->unitHPUp, 120);
    EXPECT_EQ(m->mMasterStadiumUnitArray.getRecord(2, false), nullptr);

    MasterQstEnemyArray& enemies = m->mMasterQstEnemyArray;
    // Quest enemies are not among the start-up steps, so lookups must also work on a table that
    // was never filled.
    EXPECT_EQ(enemies.size(), 0u) << "never loaded";
    EXPECT_EQ(enemies.getRecord(0, false), nullptr);
    EXPECT_EQ(enemies.getRecord(1, true), &MasterQstEnemy::empty());
    ASSERT_TRUE(enemies.initWithJsonText(
        table("{\"id\": 1, \"equip\": [4, 5, 6, 7]}, {\"id\": 2, \"equip\": [8]}, {\"id\": 3, \"equip\": 9}")));
    EXPECT_EQ(enemies.getRecord(1, false)->equip[2], 6);
    EXPECT_EQ(enemies.getRecord(2, false)->equip[0], 8);
    // A short list leaves the remaining slots at 0, and a plain number where a list belongs leaves
    // the first slot at 0.
    EXPECT_EQ(enemies.getRecord(2, false)->equip[1], 0);
    EXPECT_EQ(enemies.getRecord(3, false)->equip[0], 0);
}

TEST_F(MasterEquipmentTest, MulliganRulesOfAGroup) {
    MasterStadiumMulliganRuleArray rules;
    ASSERT_TRUE(rules.initWithJsonText(table(
        "{\"id\": 5, \"groupID\": 2}, {\"id\": 3, \"groupID\": 2, \"unitLSizeMax\": 4}, {\"id\": 4, \"groupID\": 1}")));
    std::vector<int> out{99};
    rules.setMasterStadiumMulligunRuleID(out, -1);
    EXPECT_EQ(out, (std::vector<int>{99})) << "a group below 0 leaves the list alone";
    rules.setMasterStadiumMulligunRuleID(out, 2);
    // From group 0 up the list is replaced, so 99 is gone, and the IDs are in ascending order
    // although the file names 5 first. A group without rules therefore empties the list.
    EXPECT_EQ(out, (std::vector<int>{3, 5}));
    rules.setMasterStadiumMulligunRuleID(out, 7);
    EXPECT_TRUE(out.empty());
    rules.setMasterStadiumMulligunRuleID(out, 0);
    EXPECT_EQ(out, (std::vector<int>{0})) << "the default record belongs to group 0";
    EXPECT_EQ(rules.getRecord(3, false)->unitLSizeMax, 4);
}

}  // namespace
