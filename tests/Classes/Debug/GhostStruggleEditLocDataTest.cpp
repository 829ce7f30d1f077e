// The ghost struggle placement record: reading a ghost description, the
// cost questions, the edits, the fixed placements, writing the placement.

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterData.h"
#include "Debug/GhostStruggleEditLocData.h"
#include "Util/JsonValue.h"

namespace {

// Checks a ghost placement record through the whole cycle of reading JSON, answering cost
// questions, editing units, loading fixed placements and writing the result back. Each test gets a
// fresh record, but the cost lookups go through one shared master data object, so its tables are
// loaded before each test and reloaded with empty text afterwards. The expected costs come from
// those few rows. One helper builds a ghost description with malformed elements mixed in; the
// reading test and the write-and-read-back test both start from it.
class GhostStruggleEditLocDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
        // Row 1 gives a usable maximum of 10, while row 2 exists but has cost 0, which lets a test
        // tell a zero cost from a missing row.
        ASSERT_TRUE(master->mMasterSummonsBallArray.initWithJsonText(
            R"({"ParamArray":[{"id":1,"money":1000,"cost":10},{"id":2,"money":0,"cost":0}]})"));
        ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(
            R"({"ParamArray":[{"ID":60000,"cost":4},{"ID":60001,"cost":6},{"ID":60003,"cost":9}]})"));
    }
    void TearDown() override {
        // The master data object outlives the fixture, so rows left in it would still be there for
        // later tests in the same process.
        DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
        master->mMasterSummonsBallArray.initWithJsonText(std::string());
        master->mMasterUnitParameterArray.initWithJsonText(std::string());
    }
    static Json::Value parsed(const std::string& text) {
        Json::Value json;
        // EXPECT is used because the ASSERT macros need a function returning void; after a failed
        // parse the helper still returns, and the text is printed.
        EXPECT_TRUE(Util::JsonValue::parse(text, json)) << text;
        return json;
    }
    static std::string ghostText() {
        Json::Value placement(Json::objectValue);
        placement["leaderUnitID"] = 60001;
        placement["fieldIdx"] = 4;
        placement["baseArray"] = parsed(R"([{"x":3,"y":4},7,{"y":9}])");
        // The string element must be skipped, the entry with only x tests missing keys, and 60001
        // appears twice so that counting placements differs from listing distinct IDs.
        placement["locArray"] =
            parsed(R"([{"unitID":60001,"x":-3,"y":7,"h":1},"no",{"unitID":60000,"x":-4},{"unitID":60001,"x":1,"y":2}])");
        Json::Value ghost(Json::objectValue);
        ghost["attackUserID"] = 77;
        // This key is spelled "defenceUnitsID", unlike the field defenseUnitsID and the key
        // "defenseUnits" below.
        ghost["defenceUnitsID"] = 12;
        ghost["castleLv"] = 9;
        ghost["centerWallLv"] = 3;
        ghost["sideWallLv"] = 2;
        ghost["cannonLv"] = 4;
        ghost["attackUserNameTID"] = "NAME_77";
        // This is the ID of a summons ball row, not an amount: ID 1 leads to a maximum of 10.
        ghost["cost"] = 1;
        // The placement is embedded as JSON text inside the JSON, so reading it takes a second
        // parse.
        ghost["defenseUnits"] = Util::JsonValue::toCompactString(placement);
        ghost["unit"] = parsed(R"([{"unitID":60001,"buguID":[5,"x",6]},3,{"unitID":60000}])");
        return Util::JsonValue::toCompactString(ghost);
    }

    GhostStruggleEditLocData data;
};

TEST_F(GhostStruggleEditLocDataTest, AGhostDescriptionFillsParamsPlacementBasesAndEquipmentSkippingWrongElements) {
    ASSERT_TRUE(data.setWithJsonString(ghostText()));
    const auto& p = data.getParams();
    EXPECT_EQ(p.attackUserID, 77);
    EXPECT_EQ(p.defenseUnitsID, 12);
    EXPECT_EQ(p.castleLv, 9);
    EXPECT_EQ(p.centerWallLv, 3);
    EXPECT_EQ(p.sideWallLv, 2);
    EXPECT_EQ(p.cannonLv, 4);
    EXPECT_EQ(p.attackUserNameTID, "NAME_77");
    EXPECT_EQ(p.leaderUnitID, 60001);
    EXPECT_EQ(p.fieldIdx, 4);
    // Four elements minus the string leave three, and indexes count only the kept ones: 60000 sits
    // at index 1 although it was third in the array.
    ASSERT_EQ(data.getLocUnitCount(), 3);
    IXYH pos;
    ASSERT_TRUE(data.getUnitMyIPosWithLocIndex(1, pos));
    EXPECT_EQ(pos, IXYH(-4, 0, 0)) << "missing keys read as 0";
    EXPECT_TRUE(data.isLeaderUnitWithLocIndex(0));
    EXPECT_FALSE(data.isLeaderUnitWithLocIndex(1));
    EXPECT_EQ(data.getSpecifiedUnitLocCount(60001), 2);
    ASSERT_EQ(data.getBaseArray().size(), 2u);
    EXPECT_EQ(data.getBaseArray()[1], IXYH(0, 9, 0));
    std::vector<int> ids;
    data.getUnitIDList(ids);
    EXPECT_EQ(ids, (std::vector<int>{60001, 60000}));
    // The starting 99 shows that the call replaces the list's content instead of appending to it.
    std::vector<int> equip{99};
    data.getUnitEquipList(60001, equip);
    EXPECT_EQ(equip, (std::vector<int>{5, 6}));
    data.getUnitEquipList(12345, equip);
    EXPECT_TRUE(equip.empty());
    EXPECT_EQ(data.getCostMax(), 10);
    // The three placed units cost 16 against a maximum of 10, so the plain difference would be -6.
    EXPECT_EQ(data.getUsedCost(), 6 + 4 + 6);
    EXPECT_EQ(data.getRemainCost(), 0) << "never below 0";
}

TEST_F(GhostStruggleEditLocDataTest, BadDescriptionsClearOrLeaveThePlacementEmpty) {
    EXPECT_FALSE(data.setWithJsonString(""));
    EXPECT_FALSE(data.setWithJsonString("{\"cost\":"));
    // Fills the record first, with castle level 20 and ten units, so that the clearing below is
    // visible.
    data.testInitializeWithLevel(3);
    // The return value reports that the text parsed, not that it held a usable description.
    EXPECT_TRUE(data.setWithJsonString("[1,2]"));
    EXPECT_FALSE(data.isEffective()) << "a description that is no object clears the record";
    EXPECT_EQ(data.getParams().castleLv, 5);

    // In turn: an object where text is expected, text cut off in the middle, text holding an
    // array, and empty text. None of them makes the call fail or disturbs the other fields.
    const struct {
        const char* defenseUnits;  // as JSON
    } cases[] = {{R"({"locArray":[{"unitID":60000}]})"}, {R"("{\"locArray\":")"}, {R"("[1]")"}, {R"("")"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defenseUnits);
        const std::string text =
            std::string(R"({"cannonLv":7,"unit":[{"unitID":60000,"buguID":[1]}],"defenseUnits":)") + c.defenseUnits + "}";
        ASSERT_TRUE(data.setWithJsonString(text));
        EXPECT_EQ(data.getLocUnitCount(), 0);
        EXPECT_EQ(data.getParams().cannonLv, 7);
        std::vector<int> ids;
        data.getUnitIDList(ids);
        EXPECT_EQ(ids, std::vector<int>{60000});
    }
    // The 60000 read in the last loop round must be gone too, so each reading replaces the earlier
    // unit list.
    ASSERT_TRUE(data.setWithJsonString(R"({"unit":{"unitID":1}})"));
    std::vector<int> ids{5};
    data.getUnitIDList(ids);
    EXPECT_TRUE(ids.empty()) << "\"unit\" only as an array";
}

TEST_F(GhostStruggleEditLocDataTest, IndexesOutOfRangeAnswerZeroOrFalse) {
    data.editAppendLocUnit(60000, IXYH(1, 2, 0));
    // With one unit placed, 1 is the first index past the end.
    for (int index : {-1, 1, 50}) {
        EXPECT_EQ(data.getUnitIDWithLocIndex(index), 0);
        EXPECT_FALSE(data.isLeaderUnitWithLocIndex(index));
        // Starts non-zero to prove that a failed lookup still overwrites the output with zeros.
        IXYH pos(4, 4, 4);
        EXPECT_FALSE(data.getUnitMyIPosWithLocIndex(index, pos));
        EXPECT_EQ(pos, IXYH(0, 0, 0));
        EXPECT_EQ(data.getTagForEditWithLocUnitIndex(index), 0);
        data.setTagForEditWithLocUnitIndex(index, 9);
        data.editSetLocUnitPos(index, IXYH(9, 9, 9));
        data.editRemoveLocUnit(index);
    }
    EXPECT_EQ(data.getLocUnitCount(), 1);
    // The argument acts as a lower bound: the only unit has tag 0, so 3 comes back. Had a tag of 9
    // been stored above, the answer would be 9.
    EXPECT_EQ(data.getMaxTagForEditOfLocUnit(3), 3);
    EXPECT_FALSE(data.isLeaderUnitWithLocIndex(0)) << "no leader set";
}

TEST_F(GhostStruggleEditLocDataTest, TheCostMaximumFallsBackTo30) {
    const struct {
        int costID;
        int max;
    } cases[] = {{1, 10}, {2, 30}, {999, 30}, {0, 30}};
    // ID 2 has a row with cost 0, while 999 and 0 have no row; all three end at 30.
    for (const auto& c : cases) {
        data.params().cost = c.costID;
        EXPECT_EQ(data.getCostMax(), c.max) << c.costID;
    }
    data.params().cost = 999;
    data.editAppendLocUnit(60003, IXYH());
    data.editAppendLocUnit(0, IXYH());
    data.editAppendLocUnit(55555, IXYH());
    EXPECT_EQ(data.getUsedCost(), 9) << "unknown kinds and ID 0 add nothing";
    EXPECT_EQ(data.getRemainCost(), 21);
}

TEST_F(GhostStruggleEditLocDataTest, RemovingTheFirstOfThreeShiftsTheOthersWithTheirTags) {
    // Appending returns the index of the new unit.
    EXPECT_EQ(data.editAppendLocUnit(60000, IXYH(1, 1, 0)), 0);
    EXPECT_EQ(data.editAppendLocUnit(60001, IXYH(2, 2, 0)), 1);
    EXPECT_EQ(data.editAppendLocUnit(60003, IXYH(3, 3, 1)), 2);
    EXPECT_EQ(data.getTagForEditWithLocUnitIndex(2), 0);
    data.setTagForEditWithLocUnitIndex(1, 21);
    data.setTagForEditWithLocUnitIndex(2, 33);
    data.editSetLocUnitPos(2, IXYH(3, 4, 1));
    data.editRemoveLocUnit(0);
    ASSERT_EQ(data.getLocUnitCount(), 2);
    EXPECT_EQ(data.getUnitIDWithLocIndex(0), 60001);
    EXPECT_EQ(data.getTagForEditWithLocUnitIndex(0), 21);
    EXPECT_EQ(data.getUnitIDWithLocIndex(1), 60003);
    EXPECT_EQ(data.getTagForEditWithLocUnitIndex(1), 33);
    IXYH pos;
    data.getUnitMyIPosWithLocIndex(1, pos);
    EXPECT_EQ(pos, IXYH(3, 4, 1));
    // The larger of the tags 21 and 33 wins over the lower bound 0.
    EXPECT_EQ(data.getMaxTagForEditOfLocUnit(0), 33);
}

TEST_F(GhostStruggleEditLocDataTest, TheFixedPlacementsFollowTheirLevels) {
    // The levels follow a pattern: castle is 5 * level + 5, extra1 is 2 * level + 1 and extra2 is
    // level + 1, so level 3 gives 20, 7 and 4.
    const struct {
        int level, units, firstID, castle, extra1, extra2;
    } cases[] = {{0, 6, 24000, 5, 1, 1},    {1, 11, 34020, 10, 3, 2}, {2, 16, 21020, 15, 5, 3},
                 {3, 10, 60003, 20, 7, 4},  {4, 21, 60003, 25, 9, 5}, {5, 25, 60004, 30, 11, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The same record is reused, so each call must replace the previous placement; otherwise
        // the unit counts would add up.
        data.testInitializeWithLevel(c.level);
        EXPECT_EQ(data.getLocUnitCount(), c.units);
        EXPECT_EQ(data.getUnitIDWithLocIndex(0), c.firstID);
        EXPECT_EQ(data.getParams().castleLv, c.castle);
        EXPECT_EQ(data.getParams().centerWallLv, c.level);
        EXPECT_EQ(data.getParams().sideWallLv, c.level);
        EXPECT_EQ(data.getParams().extraLv1, c.extra1);
        EXPECT_EQ(data.getParams().extraLv2, c.extra2);
        EXPECT_EQ(data.getParams().leaderUnitID, 0);
        EXPECT_TRUE(data.getBaseArray().empty());
    }
    data.testInitializeWithLevel(3);
    IXYH pos;
    ASSERT_TRUE(data.getUnitMyIPosWithLocIndex(0, pos));
    EXPECT_EQ(pos, IXYH(5, 11, 0));
    // Index 9 is the last of the ten units at level 3.
    ASSERT_TRUE(data.getUnitMyIPosWithLocIndex(9, pos));
    EXPECT_EQ(pos, IXYH(-3, 4, 0));
    EXPECT_EQ(data.getUnitIDWithLocIndex(9), 60000);
    // 6 and -1 lie just outside the known levels 0 to 5. They give no units and set the levels to
    // 1 instead of following the pattern above.
    for (int level : {9, 6, -1}) {
        SCOPED_TRACE(level);
        data.testInitializeWithLevel(level);
        EXPECT_EQ(data.getLocUnitCount(), 0);
        const auto& p = data.getParams();
        for (int lv : {p.castleLv, p.centerWallLv, p.sideWallLv, p.extraLv1, p.extraLv2, p.cannonLv}) EXPECT_EQ(lv, 1);
    }
}

TEST_F(GhostStruggleEditLocDataTest, AWrittenPlacementReadsBackAndCarriesLeaderAndField) {
    ASSERT_TRUE(data.setWithJsonString(ghostText()));
    data.editAppendLocUnit(0, IXYH(8, 8, 0));
    data.editAppendLocUnit(60000, IXYH(9, 9, 0));
    Json::Value out;
    data.getToJsonValue(out, true);
    EXPECT_EQ(out["leaderUnitID"].asInt(), 60001);
    EXPECT_EQ(out["fieldIdx"].asInt(), 4);
    EXPECT_EQ(out["strategy"].asInt(), 0);
    EXPECT_TRUE(out.isMember("ver"));
    EXPECT_EQ(Util::JsonValue::toCompactString(out["unitArray"]), "[60001,60000]") << "distinct, first placement order";
    // The record holds five units here, three read and two appended, and one of them has ID 0.
    ASSERT_EQ(out["locArray"].size(), 4u) << "the unit ID 0 is not written";
    EXPECT_EQ(out["baseArray"].size(), 2u);

    // Written with the params' own keys and read back.
    Json::Value ghost(Json::objectValue);
    // The params write keys such as "eCslLv", while ghostText uses "castleLv", so reading has to
    // accept both spellings for the levels to survive.
    data.getParams().getToJsonValue(ghost);
    EXPECT_TRUE(ghost.isMember("eCslLv"));
    // Must be stored as text, because an object under this key is read as no placement.
    ghost["defenseUnits"] = Util::JsonValue::toCompactString(out);
    GhostStruggleEditLocData back;
    ASSERT_TRUE(back.setByJson(ghost));
    EXPECT_EQ(back.getParams().defenseUnitsID, 12);
    EXPECT_EQ(back.getParams().castleLv, 9);
    EXPECT_EQ(back.getParams().centerWallLv, 3);
    EXPECT_EQ(back.getParams().sideWallLv, 2);
    EXPECT_EQ(back.getParams().cannonLv, 4);
    EXPECT_EQ(back.getParams().cost, 1);
    EXPECT_EQ(back.getLocUnitCount(), 4);
    // The last 60000 moves from index 4 to 3, since the unit with ID 0 before it was dropped in
    // writing.
    EXPECT_EQ(back.getUnitIDWithLocIndex(3), 60000);
    EXPECT_EQ(back.getParams().leaderUnitID, 60001);
}

}  // namespace
