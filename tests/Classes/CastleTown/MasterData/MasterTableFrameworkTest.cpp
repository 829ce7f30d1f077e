// The load procedure and lookup rule that every master table shares.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MasterDataFixture.h"

namespace {

using namespace DataBase;
using mastertest::table;

// Checks the shared loading and lookup rules through a few concrete tables, mostly the skill
// table. A load releases the old records, places a default record under key 0, or "NA" for
// dialogs, and then adds the array's elements, where a later element replaces an earlier one with
// the same key. Text without a usable array returns false but keeps the default record, while an
// unreadable file leaves the table empty. The loader that reads without a tree is held to the
// results of the tree loader on the same texts.
class MasterTableFrameworkTest : public mastertest::MasterFixture {};

// Builds one skill as a JSON object. Callers join several with commas and wrap them in table(),
// which supplies the array around them.
std::string skill(int id, int level, int action) {
    return "{\"nskillID\":" + std::to_string(id) + ",\"nskillLevel\":" + std::to_string(level) +
           ",\"nskillAction\":" + std::to_string(action) + "}";
}

TEST_F(MasterTableFrameworkTest, TextWithoutARecordArrayKeepsOnlyTheClearedDefaultRecord) {
    // The texts fail at different depths: no JSON, a root that is not an object, no array under
    // the expected name, an object or a number in its place, and an array that is never closed.
    // The last one contains a complete skill 501, which must not survive the failure, so the size
    // stays 1 there too.
    const std::string cases[] = {"",
                                 "not json",
                                 "[1, 2]",
                                 "{\"Other\": []}",
                                 "{\"ParamArray\": {\"a\": {\"nskillID\": 5}}}",
                                 "{\"ParamArray\": 5}",
                                 "{\"ParamArray\": [" + skill(501, 1, 9)};
    for (const std::string& text : cases) {
        MasterSkillArray skills;
        // Without this good load first, the null for skill 900 below would prove nothing about
        // releasing.
        ASSERT_TRUE(skills.initWithJsonText(table(skill(900, 1, 3))));
        EXPECT_FALSE(skills.initWithJsonText(text)) << text;
        EXPECT_EQ(skills.size(), 1u) << text;
        const MasterSkill* fallback = skills.getRecord(0, false);
        ASSERT_NE(fallback, nullptr) << text;
        EXPECT_NE(fallback, &MasterSkill::empty()) << "the default record is the table's own";
        EXPECT_EQ(fallback->nskillID, 0);
        EXPECT_EQ(fallback->nskillLabel, "");
        EXPECT_EQ(skills.getRecord(900, false), nullptr) << "the earlier load is released";
    }
}

TEST_F(MasterTableFrameworkTest, UnreadableFileLeavesTheTableEmpty) {
    MasterSkillArray skills;
    ASSERT_TRUE(skills.initWithJsonText(table(skill(501, 1, 9))));
    // No resource of this name was written, so the read fails. Unlike bad text this leaves no
    // default record, and key 0 gives null or, with true, the shared empty record.
    EXPECT_FALSE(skills.initWithJsonFile("MasterSkill.json"));
    EXPECT_EQ(skills.size(), 0u);
    EXPECT_EQ(skills.getRecord(0, false), nullptr);
    EXPECT_EQ(skills.getRecord(0, true), &MasterSkill::empty());
    EXPECT_EQ(skills.getRecord(501, true), &MasterSkill::empty());
    EXPECT_FALSE(skills.initWithJsonFile(nullptr));
}

TEST_F(MasterTableFrameworkTest, FilesAreReadThroughTheResourceLayer) {
    writeResource("MasterSkill.json", table(skill(501, 1, 9)));
    // The name with the "Resources/" prefix must reach the same file as the bare name it was
    // written under.
    for (const char* name : {"MasterSkill.json", "Resources/MasterSkill.json"}) {
        MasterSkillArray skills;
        ASSERT_TRUE(skills.initWithJsonFile(name)) << name;
        ASSERT_NE(skills.getRecord(501, false), nullptr) << name;
        EXPECT_EQ(skills.getRecord(501, false)->nskillAction, 9);
    }
}

TEST_F(MasterTableFrameworkTest, EmptyArrayLoadsOnlyTheDefaultRecord) {
    MasterSkillArray skills;
    // An array with no elements is a successful load, unlike a text with no array.
    EXPECT_TRUE(skills.initWithJsonText(table("")));
    EXPECT_EQ(skills.size(), 1u);
    EXPECT_NE(skills.getRecord(0, false), nullptr);
}

TEST_F(MasterTableFrameworkTest, LaterDuplicateReplacesTheEarlierAndReportsOneLine) {
    MasterSkillArray skills;
    // The replacement message goes to stdout, so the capture has to start before the load.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(skills.initWithJsonText(table(skill(501, 1, 9) + "," + skill(502, 2, 9) + "," + skill(501, 3, 4))));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "DataBase::MasterSkillArray : Overwrite ID=501\n");
    // The default record, 501 and 502 make three; the second 501 takes the place of the first and
    // adds nothing.
    EXPECT_EQ(skills.size(), 3u);
    EXPECT_EQ(skills.getRecord(501, false)->nskillLevel, 3);
    EXPECT_EQ(skills.getRecord(501, false)->nskillAction, 4);
}

TEST_F(MasterTableFrameworkTest, KeyZeroAndMissingKeysReplaceTheDefaultRecord) {
    MasterSkillArray skills;
    testing::internal::CaptureStdout();
    // An element without nskillID keeps key 0, which the default record already holds. It
    // therefore counts as a replacement, is reported as one and leaves the size at 1.
    ASSERT_TRUE(skills.initWithJsonText(table("{\"nskillLevel\": 7}")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "DataBase::MasterSkillArray : Overwrite ID=0\n");
    EXPECT_EQ(skills.size(), 1u);
    EXPECT_EQ(skills.getRecord(0, false)->nskillLevel, 7);
}

// Every table that reports replacements, and the silent ones.
struct ReplacementCase {
    const char* name;
    // Hides which table is loaded, so that one loop can drive tables of different types.
    std::function<bool(const std::string&)> load;
    // JSON name of the field that supplies the record's key, which differs between tables.
    const char* keyField;
    const char* message;  // null: silent
    // JSON name of the array the table reads: "BuguArray" for equipment, "ParamArray" for the
    // others.
    const char* arrayName;
};

TEST_F(MasterTableFrameworkTest, ReportingTablesPrintTheirMessageAndTheOthersStaySilent) {
    MasterData* m = master();
    // These two tables are local, while the others belong to master(). The lambdas hold them by
    // reference, so they must live as long as the cases.
    MasterStadiumMulliganRuleArray mulligan;
    MasterQstEnemyArray enemies;
    const ReplacementCase cases[] = {
        {"battle fields", [&](const std::string& t) { return m->mMasterBtlFieldArray.initWithJsonText(t); }, "id",
         "DataBase::MasterBtlField : Overwrite ID=", "ParamArray"},
        {"bullets", [&](const std::string& t) { return m->mMasterBulletArray.initWithJsonText(t); }, "bltID",
         "DataBase::MasterBulletArray : Overwrite ID=", "ParamArray"},
        {"leader skills", [&](const std::string& t) { return m->mMasterLeaderSkillArray.initWithJsonText(t); },
         "leaderSkillID", "DataBase::MasterLeaderSkillArray : Overwrite ID=", "ParamArray"},
        {"skills", [&](const std::string& t) { return m->mMasterSkillArray.initWithJsonText(t); }, "nskillID",
         "DataBase::MasterSkillArray : Overwrite ID=", "ParamArray"},
        {"mulligan rules", [&](const std::string& t) { return mulligan.initWithJsonText(t); }, "id",
         "DataBase::MasterStadiumMulliganRuleArray : Overwrite ID=", "ParamArray"},
        {"stadium units", [&](const std::string& t) { return m->mMasterStadiumUnitArray.initWithJsonText(t); }, "id",
         "DataBase::MasterStadiumUnitArray : Overwrite ID=", "ParamArray"},
        {"unit kinds", [&](const std::string& t) { return m->mMasterUnitParameterArray.initWithJsonText(t); }, "ID",
         "DataBase::MasterUnitParameterArray : Overwrite ID=", "ParamArray"},
        {"unit levels", [&](const std::string& t) { return m->mMasterUnitLevelArray.initWithJsonText(t); }, "ultID",
         nullptr, "ParamArray"},
        {"equipment", [&](const std::string& t) { return m->mMasterUnitBuguArray.initWithJsonText(t); }, "bguID",
         nullptr, "BuguArray"},
        {"unit-bound equipment", [&](const std::string& t) { return m->mMasterBuguKibidangoArray.initWithJsonText(t); },
         "bguID", nullptr, "ParamArray"},
        {"tuning values", [&](const std::string& t) { return m->mMasterValueArray.initWithJsonText(t); }, "id", nullptr,
         "ParamArray"},
        {"battle values", [&](const std::string& t) { return m->mMasterBattleValueArray.initWithJsonText(t); }, "id",
         nullptr, "ParamArray"},
        {"dialogs", [&](const std::string& t) { return m->mMasterDialogArray.initWithJsonText(t); }, "dlgTID", nullptr,
         "ParamArray"},
        {"group-chat leagues", [&](const std::string& t) { return m->mMasterGroupChatLeagueArray.initWithJsonText(t); },
         "id", nullptr, "ParamArray"},
        {"ruby points", [&](const std::string& t) { return m->mMasterRubyArray.initWithJsonText(t); }, "id", nullptr,
         "ParamArray"},
        {"quest enemies", [&](const std::string& t) { return enemies.initWithJsonText(t); }, "id", nullptr,
         "ParamArray"},
        {"later tables", [&](const std::string& t) { return m->mMasterCastleArray.initWithJsonText(t); }, "lv", nullptr,
         "ParamArray"},
    };
    for (const ReplacementCase& c : cases) {
        // Two identical elements cause exactly one replacement. Dialogs have text keys, but a
        // number is read as text there, so the same element with 7 serves them too.
        const std::string element = std::string("{\"") + c.keyField + "\": 7}";
        testing::internal::CaptureStdout();
        const bool loaded = c.load(table(element + "," + element, c.arrayName));
        // The capture ends before the first EXPECT, so that a failure report from the test library
        // does not disappear into the captured text.
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(loaded) << c.name;
        EXPECT_EQ(out, c.message ? std::string(c.message) + "7\n" : std::string()) << c.name;
    }
}

TEST_F(MasterTableFrameworkTest, AbsentAndMistypedKeysKeepTheirClearedValues) {
    MasterSkillArray skills;
    // Each field of skill 501 gets a value of a different JSON type. A value that cannot be
    // converted leaves its field cleared and the rest of the record still loads; 99999999999
    // exceeds the int limit of 2147483647 and is dropped, not wrapped.
    ASSERT_TRUE(skills.initWithJsonText(
        table("{\"nskillID\": 501, \"nskillLevel\": \"2\", \"nskillLabel\": [1], \"nskillPercent\": 12.9,"
              " \"nskillCount\": 99999999999, \"nskillTarget\": true, \"unitType\": null},"
              "{\"nskillID\": 502, \"nskillLabel\": 42}")));
    const MasterSkill* s = skills.getRecord(501, false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->nskillLevel, 0) << "text is not a number";
    EXPECT_EQ(s->nskillLabel, "") << "an array is not a text";
    EXPECT_EQ(s->nskillPercent, 12) << "a real truncates";
    EXPECT_EQ(s->nskillCount, 0) << "out of the int range";
    EXPECT_EQ(s->nskillTarget, 1);
    EXPECT_EQ(s->unitType, 0);
    EXPECT_EQ(s->nskillFrame, 0) << "absent";
    EXPECT_EQ(skills.getRecord(502, false)->nskillLabel, "42") << "a number read as text";
}

TEST_F(MasterTableFrameworkTest, ElementsThatAreNotObjectsReadAsClearedRecords) {
    MasterSkillArray skills;
    // The number, the text, the null and the array each become a cleared record with key 0, so
    // they replace the default record one after another. With skill 501 that makes two records,
    // not six.
    ASSERT_TRUE(skills.initWithJsonText(table("1, \"x\", null, [2], " + skill(501, 1, 9))));
    EXPECT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills.getRecord(0, false)->nskillID, 0);
}

// Expects a record named r and a string named text where it is used.
#define MASTER_TEST_PRINT(name) text += std::string(#name) + "=" + fieldText(r.name) + ";";
std::string fieldText(int value) { return std::to_string(value); }
// The quotes make an empty text visible and keep the text '12' apart from the number 12.
std::string fieldText(const std::string& value) { return "'" + value + "'"; }
// The field list takes two macros, and one can serve as both because fieldText() is overloaded for
// int and string. Walking the list brings a newly listed field into the comparison by itself.
std::string fieldsText(const MasterSkill& r) {
    std::string text;
    DATABASE_MASTER_SKILL_FIELDS(MASTER_TEST_PRINT, MASTER_TEST_PRINT)
    return text;
}
std::string fieldsText(const MasterTrophyIcon& r) {
    std::string text;
    DATABASE_MASTER_TROPHY_ICON_FIELDS(MASTER_TEST_PRINT, MASTER_TEST_PRINT)
    return text;
}
#undef MASTER_TEST_PRINT

// Every field of every record, in key order.
template <class Record>
std::string recordsText(const std::map<int, std::unique_ptr<Record>>& records) {
    std::string text;
    // A std::map iterates by ascending key, so equal contents print equally whatever order the
    // records were inserted in.
    for (const auto& [key, r] : records) text += std::to_string(key) + ":" + fieldsText(*r) + "\n";
    return text;
}

// The tables read without a tree give what the tree reading gives, whichever
// path a text takes.
template <class Record, class KeyOf>
void expectStreamedAsTree(const std::vector<std::string>& texts, KeyOf keyOf) {
    const int zero = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const char* begin = text.data();
        const char* end = text.data() + text.size();
        // Fresh maps for each text keep records of one case from hiding a difference in the next.
        std::map<int, std::unique_ptr<Record>> streamed, tree;
        const bool streamedOk = MasterLoad::loadWideInto<Record>(streamed, begin, end, keyOf, &zero, nullptr);
        const bool treeOk = MasterLoad::loadInto<Record>(tree, begin, end, keyOf, &zero, nullptr);
        // The results are compared with each other and not with true, because some texts are meant
        // to fail. Both loaders must then also leave the same records behind.
        EXPECT_EQ(streamedOk, treeOk);
        EXPECT_EQ(recordsText(streamed), recordsText(tree));
    }
}

TEST_F(MasterTableFrameworkTest, StreamedSkillAndTrophyTablesReadAsTheTree) {
    // The texts cover places where reading in a stream could part from reading a tree: repeated
    // keys across elements and inside one object, an unknown nested object, elements that are not
    // objects, the array name appearing twice, members before and after the array, and text cut
    // off after a complete record.
    const std::vector<std::string> skills = {
        table(skill(501, 1, 9) + "," + skill(502, 2, 9) + "," + skill(501, 3, 4)),
        table("{\"nskillID\": 7, \"nskillLevel\": \"2\", \"nskillLabel\": [1], \"nskillPercent\": 12.9,"
              " \"nskillCount\": 99999999999, \"nskillTarget\": true, \"unitType\": null, \"other\": {\"a\": 1}}"),
        table("1, \"x\", null, [2], " + skill(8, 1, 9)),
        table("{\"nskillID\": 1, \"nskillID\": 2}"),
        "{\"ParamArray\": [" + skill(9, 1, 1) + "], \"ParamArray\": []}",
        "{\"before\": [1], \"ParamArray\": [" + skill(10, 1, 1) + "], \"after\": \"x\"}",
        "{\"ParamArray\": 5}",
        "{\"ParamArray\": [" + skill(11, 1, 1),
        "",
    };
    expectStreamedAsTree<MasterSkill>(skills, [](const MasterSkill& r) { return r.nskillID; });
    // The first text repeats id 3 with different fields. If only one loader merged the two
    // elements instead of replacing the first, the printed fields would differ.
    const std::vector<std::string> trophies = {
        table("{\"id\": 3, \"ssBaseTex\": \"a.png\", \"ssBaseX\": 4.5, \"mmAnm\": 12, \"mmKind\": \"x\"},"
              "{\"id\": 2, \"unitID\": 10000}, {\"id\": 3, \"mmOfsY\": -1}"),
        table("{\"id\": 4, \"id\": 5}"),
        "[{\"id\": 1}]",
    };
    expectStreamedAsTree<MasterTrophyIcon>(trophies, [](const MasterTrophyIcon& r) { return r.id; });
}

TEST_F(MasterTableFrameworkTest, IsLastElementIsTrueOnlyForTheGreatestKey) {
    MasterSkillArray skills;
    // An empty table has no greatest key, so key, null pointer and foreign record all give false.
    EXPECT_FALSE(skills.isLastElement(0));
    // The cast selects the pointer overload explicitly.
    EXPECT_FALSE(skills.isLastElement(static_cast<const MasterBase*>(nullptr)));
    EXPECT_FALSE(skills.isLastElement(&MasterSkill::empty()));
    // Skill 503 comes first in the text, so being last depends on the key and not on the position
    // in the file.
    ASSERT_TRUE(skills.initWithJsonText(table(skill(503, 3, 9) + "," + skill(501, 1, 9))));
    EXPECT_TRUE(skills.isLastElement(503));
    EXPECT_FALSE(skills.isLastElement(501));
    EXPECT_FALSE(skills.isLastElement(0));
    EXPECT_TRUE(skills.isLastElement(skills.getRecord(503, false)));
    EXPECT_FALSE(skills.isLastElement(skills.getRecord(501, false)));
    EXPECT_FALSE(skills.isLastElement(&MasterSkill::empty()));
}

TEST_F(MasterTableFrameworkTest, BaseTextReaderOnlyReleases) {
    // The plain base arrays build no records from text. They report success both for an array with
    // an element and for an object with no array, and hold not even a default record afterwards.
    MasterBaseArray plain;
    EXPECT_TRUE(plain.initWithJsonText(table("{\"id\": 1}")));
    EXPECT_EQ(plain.size(), 0u);
    MasterStrBaseArray strings;
    EXPECT_TRUE(strings.initWithJsonText(std::string("{}")));
    EXPECT_EQ(strings.size(), 0u);
}

TEST_F(MasterTableFrameworkTest, StringKeyedDialogsUseTheDefaultKeyNA) {
    MasterDialogArray& dialogs = master()->mMasterDialogArray;
    // The key is dlgTID and not id, so two dialogs with id 4 exist side by side. The third has no
    // dlgTID and lands under the empty key, which is separate from the default key "NA".
    ASSERT_TRUE(dialogs.initWithJsonText(
        table("{\"id\": 4, \"dlgTID\": \"DLG_B\", \"b1btn\": 1}, {\"id\": 4, \"dlgTID\": \"DLG_A\"},"
              "{\"id\": 9, \"ttlTID\": \"NO_KEY\"}")));
    const MasterDialog* fallback = dialogs.getRecord("NA", false);
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(fallback, &MasterDialog::empty());
    ASSERT_NE(dialogs.getRecord("", false), nullptr) << "a definition without dlgTID";
    EXPECT_EQ(dialogs.getRecord("", false)->ttlTID, "NO_KEY");
    EXPECT_EQ(dialogs.getRecord("DLG_B", false)->b1btn, 1);
    EXPECT_EQ(dialogs.getRecord("MISSING", false), nullptr);
    EXPECT_EQ(dialogs.getRecord("MISSING", true), &MasterDialog::empty());
    // A null key counts as a miss and gives the shared empty record.
    EXPECT_EQ(dialogs.getRecord(nullptr, true), &MasterDialog::empty());
    // The first in ascending byte order of the keys, not in file order.
    EXPECT_EQ(dialogs.getRecordSearchID(4, false)->dlgTID, "DLG_A");
    EXPECT_EQ(dialogs.getRecordSearchID(5, false), nullptr);
    EXPECT_EQ(dialogs.getRecordSearchID(5, true), &MasterDialog::empty());

    // An element keyed "NA" takes the place of the default record, just as key 0 does in tables
    // with int keys, so the size is 1 and not 2.
    ASSERT_TRUE(dialogs.initWithJsonText(table("{\"id\": 3, \"dlgTID\": \"NA\"}")));
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs.getRecord("NA", false)->id, 3);
    // An object without the array fails but still leaves one record, the same rule as for int
    // keys.
    EXPECT_FALSE(dialogs.initWithJsonText("{}"));
    EXPECT_EQ(dialogs.size(), 1u);
}

}  // namespace
