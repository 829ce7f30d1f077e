// Tuning values by ID and by key, and the battle values by key.
#include <gtest/gtest.h>

#include <string>

#include "MasterDataFixture.h"

namespace {

using namespace DataBase;
using mastertest::table;

class MasterValueTest : public mastertest::MasterFixture {};

// Builds one record as JSON text; callers join several with commas and wrap them with table(). The
// key is not escaped, so it must hold no quote or backslash.
std::string value(int id, const std::string& key, int v) {
    return "{\"id\":" + std::to_string(id) + ",\"key\":\"" + key + "\",\"value\":" + std::to_string(v) + "}";
}

// The flag decides what a missing record looks like: false gives null, true gives the shared empty
// record. The value getters return 0 either way, so they need no null check.
TEST_F(MasterValueTest, ValuesReadByIdAndByKeyWithZeroForMissing) {
    MasterValueArray values;
    ASSERT_TRUE(
        values.initWithJsonText(table(value(2, "GROUP_CHAT_MEMBER_MAX", 30) + "," +
                                      value(9001, "EDIT_BOX_USER_NAME_LEN", 12) + "," + value(320, "SCALE", 1500))));
    EXPECT_EQ(values.getRecordValueByID(2, false), 30);
    EXPECT_EQ(values.getRecordValueByID(MasterValue::EValueID(9001), true), 12);
    EXPECT_EQ(values.getRecordValue("GROUP_CHAT_MEMBER_MAX", false), 30);
    EXPECT_EQ(values.getRecordValueByID(3, false), 0);
    EXPECT_EQ(values.getRecordValue("NO_SUCH_KEY", true), 0);
    EXPECT_EQ(values.getRecordByID(3, false), nullptr);
    EXPECT_EQ(values.getRecordByID(3, true), &MasterValue::empty());
    EXPECT_EQ(values.getRecordByID(3, true)->value, 0);
    EXPECT_EQ(values.getRecord("NO_SUCH_KEY", false), nullptr);
    EXPECT_EQ(values.getRecord("NO_SUCH_KEY", true), &MasterValue::empty());
    EXPECT_EQ(values.getRecordByID(320, false), values.getRecord("SCALE", false)) << "one record, two indexes";

    EXPECT_FLOAT_EQ(values.getRecordFloat1000("SCALE", false), 1.5f);
    // 1500 / 1000 is exactly representable as a float, which is why a plain comparison holds here.
    EXPECT_EQ(values.getRecordFloat1000("SCALE", false), 1.5f) << "exactly 1.5";
    EXPECT_EQ(values.getRecordFloat1000("NO_SUCH_KEY", true), 0.f);
}

// Each successful load adds a default record with ID 0 and an empty key, so one loaded record
// makes a count of 2. It is a real record: the lookup finds it even with the flag false.
TEST_F(MasterValueTest, TheDefaultRecordAnswersTheEmptyKeyAndIdZero) {
    MasterValueArray values;
    ASSERT_TRUE(values.initWithJsonText(table(value(1, "A", 5))));
    EXPECT_TRUE(values.isExist(""));
    EXPECT_EQ(values.getRecordValue("", false), 0);
    EXPECT_EQ(values.getRecordValueByID(0, false), 0);
    EXPECT_NE(values.getRecordByID(0, false), nullptr);
    EXPECT_EQ(values.getRecordCount(), 2u);
}

// A new record pushes out the old holder of its ID and the old holder of its key, and each of them
// must leave both indexes. In the third case (2, "A") removes (1, "A") and (2, "B"), leaving
// itself and the default, a count of 2. A record with ID 0 replaces the default, so the count
// there is 1.
TEST_F(MasterValueTest, ReplacementsLeaveBothIndexes) {
    struct Case {
        const char* name;
        std::string records;
        int survivorId;
        const char* survivorKey;
        int goneId;
        const char* goneKey;
        size_t count;  // with the default record
    };
    // A goneId of -1 or a null goneKey means that the case has nothing to check on that side.
    const Case cases[] = {
        {"same key", value(1, "K", 10) + "," + value(2, "K", 20), 2, "K", 1, nullptr, 2},
        {"same id", value(1, "A", 10) + "," + value(1, "B", 20), 1, "B", -1, "A", 2},
        // The new record clashes with two different old ones; both go.
        {"key of one, id of another", value(1, "A", 1) + "," + value(2, "B", 2) + "," + value(2, "A", 3), 2, "A", 1,
         "B", 2},
        {"default by id 0", value(0, "Z", 4), 0, "Z", -1, "", 1},
    };
    for (const Case& c : cases) {
        MasterValueArray values;
        ASSERT_TRUE(values.initWithJsonText(table(c.records))) << c.name;
        EXPECT_EQ(values.getRecordCount(), c.count) << c.name;
        const MasterValue* survivor = values.getRecord(c.survivorKey, false);
        ASSERT_NE(survivor, nullptr) << c.name;
        EXPECT_EQ(values.getRecordByID(c.survivorId, false), survivor) << c.name;
        if (c.goneId >= 0) {
            // The replaced records had values other than 0, so a stale entry in the ID index would
            // show here.
            EXPECT_EQ(values.getRecordValueByID(c.goneId, false), 0) << c.name;
        }
        if (c.goneKey) {
            EXPECT_FALSE(values.isExist(c.goneKey)) << c.name;
        }
    }
}

// The two failures leave different states. Text without the expected array drops the old records
// but keeps the default one, a count of 1; the failed file load leaves nothing, so even the empty
// key is unknown. Readers get 0 in both.
TEST_F(MasterValueTest, FailedLoadsReadEveryValueAsZero) {
    MasterValueArray values;
    ASSERT_TRUE(values.initWithJsonText(table(value(5, "FIVE", 5))));
    EXPECT_FALSE(values.initWithJsonText("{\"Values\":[]}"));
    EXPECT_EQ(values.getRecordValueByID(5, true), 0);
    EXPECT_EQ(values.getRecordCount(), 1u);
    EXPECT_FALSE(values.initWithJsonFile("MasterValue.json"));
    EXPECT_EQ(values.getRecordCount(), 0u);
    EXPECT_FALSE(values.isExist(""));
    EXPECT_EQ(values.getRecordValue("FIVE", true), 0);
}

// Only the key identifies a battle value. Both records have ID 1 and both stay, which with the
// default record makes 3.
TEST_F(MasterValueTest, BattleValuesByKeyOnly) {
    MasterBattleValueArray values;
    ASSERT_TRUE(values.initWithJsonText(table(value(1, "BTLFLAG_LEADER_SKILL", 1) + "," + value(1, "RATE", 2500))));
    EXPECT_EQ(values.getRecordCount(), 3u) << "the same id does not replace";
    EXPECT_TRUE(values.isExist("BTLFLAG_LEADER_SKILL"));
    EXPECT_TRUE(values.isExist(""));
    EXPECT_EQ(values.getRecordValue("BTLFLAG_LEADER_SKILL"), 1);
    EXPECT_EQ(values.getRecordFloat1000("RATE"), 2.5f);
    EXPECT_EQ(values.getRecordValue("MISSING"), 0);
    EXPECT_EQ(values.getRecordFloat1000("MISSING"), 0.f);
    EXPECT_EQ(values.getRecord("MISSING", true), &MasterBattleValue::empty());
    EXPECT_EQ(values.getRecord("MISSING", false), nullptr);
}

// The switch is read from the shared master data on each call, so it follows every reload. Any
// value other than 0 turns it on, -3 included; a table without record 472 leaves it off.
TEST_F(MasterValueTest, AudienceFollowsValue472) {
    MasterValueArray& values = master()->mMasterValueArray;
    EXPECT_FALSE(isEnabledAudience()) << "before any load";
    const std::pair<std::string, bool> cases[] = {
        {table(value(472, "AUDIENCE", 1)), true},
        {table(value(472, "AUDIENCE", -3)), true},
        {table(value(472, "AUDIENCE", 0)), false},
        {table(value(471, "OTHER", 1)), false},
    };
    for (const auto& [text, enabled] : cases) {
        ASSERT_TRUE(values.initWithJsonText(text));
        EXPECT_EQ(isEnabledAudience(), enabled) << text;
    }
}

}  // namespace
