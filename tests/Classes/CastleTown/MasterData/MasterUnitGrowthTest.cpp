// Unit levels, special skills by level and leader skills.
#include <gtest/gtest.h>

#include <string>

#include "MasterDataFixture.h"

namespace {

using namespace DataBase;
using mastertest::table;

// Checks what a unit gains as it grows: level records and ratios, special skills by level, and
// leader skills merged from several rows. The accessors reach the arrays of the shared master
// data, because level lookups by unit first read the unit table of the same master to find the
// level table; a test that asks by unit therefore loads both. The free functions below each write
// one JSON row, which table() wraps into a loadable text. Many checks compare addresses, since a
// miss answers either null or the shared empty record, depending on the lookup.
class MasterUnitGrowthTest : public mastertest::MasterFixture {
protected:
    MasterUnitLevelArray& levels() { return master()->mMasterUnitLevelArray; }
    MasterSkillArray& skills() { return master()->mMasterSkillArray; }
    MasterLeaderSkillArray& leaders() { return master()->mMasterLeaderSkillArray; }
};

// Defence and HP are fixed at 500 and 2000, so the ratios expected from them are 0.5 and 2.
std::string level(int table, int lv, int exp, int atk = 1000) {
    return "{\"ultID\":" + std::to_string(table) + ",\"ultLevel\":" + std::to_string(lv) +
           ",\"ultExp\":" + std::to_string(exp) + ",\"ultAtk\":" + std::to_string(atk) +
           ",\"ultDef\":500,\"ultHp\":2000}";
}

// Id and level are given separately, so a test can build a skill whose lower levels are absent.
// The rows used here follow the pattern base id plus level, such as 502 for level 2 of base 500.
std::string skill(int id, int lv, int action) {
    return "{\"nskillID\":" + std::to_string(id) + ",\"nskillLevel\":" + std::to_string(lv) +
           ",\"nskillAction\":" + std::to_string(action) + "}";
}

// The name is made from the id, which shows which row a merged record took it from. The defence
// bonus is fixed at 1, so a merge of two rows shows up as 2.
std::string leader(int id, int ref, int atkUp, int lv = 1) {
    return "{\"leaderSkillID\":" + std::to_string(id) + ",\"refType\":" + std::to_string(ref) +
           ",\"leaderSkillAtkUp\":" + std::to_string(atkUp) + ",\"leaderSkillLevel\":" + std::to_string(lv) +
           ",\"leaderSkillNameTID\":\"LS_" + std::to_string(id) + "\",\"leaderSkillDefUp\":1}";
}

TEST_F(MasterUnitGrowthTest, LevelsOfAUnitComeFromItsLevelTable) {
    ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(table("{\"ID\": 77, \"levelTableID\": 3}")));
    ASSERT_TRUE(levels().initWithJsonText(table(level(3, 12, 900, 1250) + "," + level(3, 1, 100))));
    // Unit 77 points to level table 3, and table 3 with level 12 gives the key 3 * 10000 + 12 =
    // 30012.
    const MasterUnitLevel* lv12 = levels().getMasterUnitLevelWithUnitID(77, 12);
    EXPECT_EQ(lv12->ultID * 10000 + lv12->ultLevel, 30012);
    EXPECT_EQ(levels().getMasterUnitLevelWithTableID(3, 12), lv12);
    float atk = 0, def = 0, hp = 0;
    // Stats in the row are thousandths: 1250 becomes 1.25, 500 becomes 0.5 and 2000 becomes 2.
    levels().getAdditionalRatio(77, 12, &atk, &def, &hp);
    EXPECT_FLOAT_EQ(atk, 1.25f);
    EXPECT_FLOAT_EQ(def, 0.5f);
    EXPECT_FLOAT_EQ(hp, 2.f);
    // Each output may be null, so a caller can ask for just the ratios it needs.
    levels().getAdditionalRatio(77, 12, nullptr, nullptr, nullptr);
    EXPECT_EQ(levels().getMasterUnitLevelWithUnitID(77, 13), &MasterUnitLevel::empty());
    EXPECT_EQ(levels().getMasterUnitLevelWithUnitID(5, 1), &MasterUnitLevel::empty()) << "unknown unit";
    // The highest level loaded counts, not the last row, which is level 1 here; releaseAll() has
    // to reset it as well.
    EXPECT_EQ(levels().getMaxLevel(), 12);
    levels().releaseAll();
    EXPECT_EQ(levels().getMaxLevel(), 0);
}

// The ultExp of a level is the bound at which the level is left, and reaching it exactly already
// counts as the next level. In table 3, experience 100 is level 2, 249 is still level 2, and 300
// passes 250 into level 3, whose 0 closes the table without an upper bound. Negative experience
// stays at level 1.
TEST_F(MasterUnitGrowthTest, ExperienceWalksToTheReachedLevel) {
    ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(
        table("{\"ID\": 1, \"levelTableID\": 3}, {\"ID\": 2, \"levelTableID\": 4}, {\"ID\": 3, \"levelTableID\": 9}")));
    // Unit 2 with experience 500 passes 100 and 200, and the next stored row is level 1 of table 5
    // with bound 1000. That bound would fit, so the walk has to notice that the table has changed
    // and answer null.
    ASSERT_TRUE(levels().initWithJsonText(table(level(3, 1, 100) + "," + level(3, 2, 250) + "," + level(3, 3, 0) + "," +
                                                // Table 4 lacks its closing bound; table 5 follows it.
                                                level(4, 1, 100) + "," + level(4, 2, 200) + "," + level(5, 1, 1000) +
                                                "," + level(5, 2, 0))));
    const struct {
        int unit, exp, level;  // level 0: null
    } cases[] = {
        {1, 50, 1}, {1, 100, 2}, {1, 249, 2}, {1, 300, 3},
        {1, -5, 1}, {2, 150, 2}, {2, 500, 0},  // beyond table 4's levels: not a level of table 5
        {3, 10, 0},                            // no level 1
    };
    for (const auto& c : cases) {
        const MasterUnitLevel* reached = levels().getMatchedUnitLevelRecord(c.unit, c.exp);
        if (c.level == 0) {
            EXPECT_EQ(reached, nullptr) << c.unit << " " << c.exp;
        } else {
            // Null must end the test here, because the next check reads the record.
            ASSERT_NE(reached, nullptr) << c.unit << " " << c.exp;
            EXPECT_EQ(reached->ultLevel, c.level) << c.unit << " " << c.exp;
        }
    }
}

TEST_F(MasterUnitGrowthTest, LevelKeysWrapInsteadOfOverflowing) {
    // Both factors are the largest int, so table * 10000 + level does not fit. Signed overflow is
    // undefined in C++, so the key has to wrap in a defined way, and the load and the lookup must
    // reach the same wrapped key to find the row again.
    ASSERT_TRUE(levels().initWithJsonText(table(level(2147483647, 2147483647, 5))));
    EXPECT_EQ(levels().getMasterUnitLevelWithTableID(2147483647, 2147483647)->ultExp, 5);
    EXPECT_EQ(MasterUnitLevelArray::levelKey(3, 12), 30012);
}

TEST_F(MasterUnitGrowthTest, SkillsAtALevelAreClampedToTheirRange) {
    ASSERT_TRUE(
        skills().initWithJsonText(table(skill(502, 2, 9) + "," + skill(501, 1, 9) + "," + skill(503, 3, 9) + "," +
                                        // Level 2 of action 8 comes without a level 1: it adds no entry.
                                        skill(802, 2, 8) + "," + skill(0, 1, 0))));
    // Base 500 has the levels 1 to 3 in rows 501 to 503. Level 5 is pulled down to 3, and 0 and -3
    // are pulled up to 1.
    EXPECT_EQ(skills().getMasterSkill(500, 5)->nskillID, 503);
    EXPECT_EQ(skills().getMasterSkill(500, 2)->nskillID, 502);
    EXPECT_EQ(skills().getMasterSkill(500, 0)->nskillID, 501);
    EXPECT_EQ(skills().getMasterSkill(500, -3)->nskillID, 501);
    // Clamping needs at least one row of the base; 600 has none and gets the empty record.
    EXPECT_EQ(skills().getMasterSkill(600, 1), &MasterSkill::empty());
    // The argument is a base id, not a row's own id: 500 finds the action 9 of its rows, while 503
    // exists as a row but is no base and gives 0.
    EXPECT_EQ(skills().getNeoSkillActionWithSkillID(500), 9);
    EXPECT_EQ(skills().getNeoSkillActionWithSkillID(503), 0);
    EXPECT_EQ(skills().getMaxLevelWithNeoSkillAction(NeoSkillAction(9)), 3);
    // An action without an entry reports 1 as its highest level, so 1 does not prove that the
    // action exists; the lookups below answer the empty record for the same actions.
    EXPECT_EQ(skills().getMaxLevelWithNeoSkillAction(NeoSkillAction(0)), 1);
    EXPECT_EQ(skills().getMaxLevelWithNeoSkillAction(NeoSkillAction(8)), 1);
    EXPECT_EQ(skills().getMasterSkillWithNeoSkillAction(9, 2)->nskillID, 502);
    EXPECT_EQ(skills().getMasterSkillWithNeoSkillAction(8, 2), &MasterSkill::empty());
    EXPECT_EQ(skills().getMasterSkillWithNeoSkillAction(0, 1), &MasterSkill::empty());
    EXPECT_TRUE(skills().getMasterSkill(500, 1)->isValid());
    EXPECT_FALSE(MasterSkill::empty().isValid());
    // The base is the largest int, so adding a level to it must not overflow or hit some other
    // row.
    EXPECT_EQ(skills().getMasterSkill(2147483647, 1), &MasterSkill::empty());

    // The reference table is rebuilt by every load.
    ASSERT_TRUE(skills().initWithJsonText(table(skill(701, 1, 8))));
    // Action 9 came from the first load only, so finding nothing shows that the old entries are
    // gone.
    EXPECT_EQ(skills().getMasterSkillWithNeoSkillAction(9, 1), &MasterSkill::empty());
    EXPECT_EQ(skills().getMasterSkillWithNeoSkillAction(8, 1)->nskillID, 701);
    // A valid JSON object without the record array fails to load, and it clears the reference
    // table too instead of keeping the last good one.
    EXPECT_FALSE(skills().initWithJsonText("{}"));
    EXPECT_TRUE(skills().getReferenceTable().empty());
}

TEST_F(MasterUnitGrowthTest, LeaderSkillInForceAtALevel) {
    // Row 700 is the type 0 record and 701 the type 1 record of the same base. At level 2, type 1
    // adds the bonuses, 10 + 5 = 15 and 1 + 1 = 2, while id, name and type come from 701.
    ASSERT_TRUE(leaders().initWithJsonText(table(leader(700, 0, 10) + "," + leader(701, 1, 5, 2))));
    const MasterLeaderSkill* merged = leaders().getRecordWithLevel(1, 700, 2);
    EXPECT_EQ(merged->leaderSkillAtkUp, 15);
    EXPECT_EQ(merged->leaderSkillDefUp, 2);
    EXPECT_EQ(merged->leaderSkillID, 701);
    EXPECT_EQ(merged->leaderSkillNameTID, "LS_701");
    EXPECT_EQ(merged->refType, 1);
    // The merged record keeps its address between calls, so asking again must not add the bonuses
    // a second time.
    EXPECT_EQ(leaders().getRecordWithLevel(1, 700, 2), merged) << "the same merged answer again";
    // At level 1 type 1 is not yet in force, and the loaded type 0 row itself is answered, not a
    // copy.
    EXPECT_EQ(leaders().getRecordWithLevel(1, 700, 1), leaders().getRecord(700, false));
    EXPECT_EQ(leaders().getRecordWithLevel(0, 700, 9), leaders().getRecord(700, false));
    // No row has type 2 or 3 under base 700, level 0 is below the first level, and base 800 has no
    // rows: each case answers the empty record, not null.
    EXPECT_EQ(leaders().getRecordWithLevel(2, 700, 3), &MasterLeaderSkill::empty());
    EXPECT_EQ(leaders().getRecordWithLevel(0, 700, 0), &MasterLeaderSkill::empty());
    EXPECT_EQ(leaders().getRecordWithLevel(3, 700, 5), &MasterLeaderSkill::empty());
    EXPECT_EQ(leaders().getRecordWithLevel(0, 800, 5), &MasterLeaderSkill::empty());
    EXPECT_EQ(leaders().getRecord(700, false)->leaderSkillAtkUp, 10) << "the records stay as loaded";

    ASSERT_TRUE(leaders().initWithJsonText(
        table(leader(901, 1, 5) + "," + leader(903, 2, 7) + "," + leader(1000, 0, 1) + "," + leader(1001, 1, 2))));
    EXPECT_EQ(leaders().getRecordWithLevel(1, 900, 2), leaders().getRecord(901, false)) << "no type 0 to merge";
    EXPECT_EQ(leaders().getRecordWithLevel(1, 900, 1), &MasterLeaderSkill::empty()) << "level 1 wants type 0";
    // Type 2 is answered unmerged from level 3 on; at level 2 it is not yet in force.
    EXPECT_EQ(leaders().getRecordWithLevel(2, 900, 3), leaders().getRecord(903, false));
    EXPECT_EQ(leaders().getRecordWithLevel(2, 900, 2), &MasterLeaderSkill::empty());
    // Merged answers of different skills do not overwrite one another.
    const MasterLeaderSkill* other = leaders().getRecordWithLevel(1, 1000, 2);
    // Rows 1000 and 1001 add up to 1 + 2 = 3. Level 5 gives the same record as level 2, so a
    // higher level does not build another merge.
    EXPECT_EQ(other->leaderSkillAtkUp, 3);
    EXPECT_EQ(leaders().getRecordWithLevel(1, 1000, 5), other);
}

TEST_F(MasterUnitGrowthTest, LeaderSkillsOfABaseId) {
    ASSERT_TRUE(leaders().initWithJsonText(table(leader(702, 1, 5, 3) + "," + leader(700, 0, 10, 1) + "," +
                                                 leader(703, 1, 4, 5) + "," + leader(801, 2, 1, 4))));
    EXPECT_EQ(leaders().getRecordWithRefType(700, 1)->leaderSkillID, 702) << "the first of +0 .. +3";
    // The only type 2 row is 801, which belongs to base 800. This lookup answers null on a miss,
    // unlike getRecordWithLevel().
    EXPECT_EQ(leaders().getRecordWithRefType(700, 2), nullptr);
    EXPECT_TRUE(leaders().isExistLeaderSkillWithBaseID(700));
    // Row 800 itself does not exist; 801 within the range of the base is enough.
    EXPECT_TRUE(leaders().isExistLeaderSkillWithBaseID(800));
    EXPECT_FALSE(leaders().isExistLeaderSkillWithBaseID(600));
    EXPECT_TRUE(leaders().isExistLeaderSkillWithBaseIDAndRefType(700, 0));
    EXPECT_FALSE(leaders().isExistLeaderSkillWithBaseIDAndRefType(700, 2));
    // Rows 700, 702 and 703 are loaded, yet the answer is 2: row 703 shares type 1 with 702 and is
    // neither counted here nor listed below.
    EXPECT_EQ(leaders().getLeaderSkillCountWithBaseID(700), 2);
    EXPECT_EQ(leaders().getLeaderSkillCountWithBaseID(800), 1);

    // Filled with null so that a slot the call did not write can be told apart.
    const MasterLeaderSkill* out[3] = {nullptr, nullptr, nullptr};
    // The last argument is the room in the output. With room for one, only row 700 is written,
    // although two would match.
    EXPECT_EQ(leaders().getLeaderSkillsWithBaseID(700, 0, out, 1), 1);
    EXPECT_EQ(out[0]->leaderSkillID, 700);
    EXPECT_EQ(out[1], nullptr);
    EXPECT_EQ(leaders().getLeaderSkillsWithBaseID(700, 0, out, 3), 2);
    EXPECT_EQ(out[1]->leaderSkillID, 702);
    EXPECT_EQ(leaders().getLeaderSkillsWithBaseID(700, 1, out, 3), 1) << "only levels above 1";
    EXPECT_EQ(out[0]->leaderSkillID, 702);
    // Row 702 has level 3, and the bound is exclusive, so nothing is above it.
    EXPECT_EQ(leaders().getLeaderSkillsWithBaseID(700, 3, out, 3), 0);
    // A null output or no room gives 0 and writes nothing.
    EXPECT_EQ(leaders().getLeaderSkillsWithBaseID(700, 0, nullptr, 3), 0);
    EXPECT_EQ(leaders().getLeaderSkillsWithBaseID(700, 0, out, 0), 0);

    // The second argument acts as an offset on the base: 700 + 2 finds row 702, and 700 + 1 finds
    // no row. A zero in either argument gives the empty record, even though row 700 exists.
    EXPECT_EQ(leaders().getMasterLeaderSkill(700, 2)->leaderSkillID, 702);
    EXPECT_EQ(leaders().getMasterLeaderSkill(700, 0), &MasterLeaderSkill::empty());
    EXPECT_EQ(leaders().getMasterLeaderSkill(0, 2), &MasterLeaderSkill::empty());
    EXPECT_EQ(leaders().getMasterLeaderSkill(700, 1), &MasterLeaderSkill::empty());
    EXPECT_EQ(leaders().getRecord(5, false), nullptr);
    EXPECT_EQ(leaders().getRecord(5, true), &MasterLeaderSkill::empty());
}

TEST_F(MasterUnitGrowthTest, LeaderSkillCopiesCarryEveryField) {
    ASSERT_TRUE(leaders().initWithJsonText(table(leader(700, 0, 10, 4))));
    const MasterLeaderSkill* source = leaders().getRecord(700, false);
    // Both ways of copying, the constructor and copyFrom(), are held to the same checks below, so
    // a field missed by either one shows.
    MasterLeaderSkill copy(*source);
    MasterLeaderSkill assigned;
    assigned.copyFrom(source);
    for (const MasterLeaderSkill* c : {&copy, &assigned}) {
        EXPECT_EQ(c->leaderSkillID, 700);
        EXPECT_EQ(c->leaderSkillLevel, 4);
        EXPECT_EQ(c->leaderSkillAtkUp, 10);
        EXPECT_EQ(c->leaderSkillNameTID, "LS_700");
        EXPECT_TRUE(c->isValid());
        EXPECT_TRUE(c->isEnableDisplay());
    }
    MasterLeaderSkill self;
    self.leaderSkillAtkUp = 3;
    // Both sources are the destination itself. The addends have to be read before the result is
    // written: 3 + 3 gives 6, while clearing the destination first would give 0.
    self.MergeStore(&self, &self);
    EXPECT_EQ(self.leaderSkillAtkUp, 6);
    EXPECT_FALSE(MasterLeaderSkill::empty().isValid());
}

}  // namespace
