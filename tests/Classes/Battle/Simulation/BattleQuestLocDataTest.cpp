#include "Battle/Simulation/BattleQuestLocData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Util/JsonValue.h"

namespace {

using UnitIDPos = BattleQuestLocData::UnitIDPos;

std::string compact(const Json::Value& v) { return Util::JsonValue::toCompactString(v); }

// Lines (1, x 8) and (2, x 26); units on line 0, 1 and 2.
BattleQuestLocData twoLines() {
    BattleQuestLocData q;
    q.editAppendLine(1, 8);
    q.editAppendLine(2, 26);
    return q;
}

const char* const kRecord = R"({
  "subdueParams": {"btlFldID": 1003, "btlSec": 210, "rCSec": 9, "frC": 1, "maxC1": 33, "maxC3": 12,
                   "staC1": 9, "staC2": 6, "staC3": 5, "bsrC1": 5, "eCslLv": 15, "eUnitLv": 5,
                   "bgmS": "BGM_RAID", "seAL": "SE_A", "bgmAL": "BGM_A"},
  "subdueLines": [{"idx": 1, "x": 20, "y": 2, "h": 1}, {"idx": 2, "x": 30}],
  "subdueUnits": [{"ln": 0, "id": 24000, "bs": 1, "x": 4, "y": 11},
                  {"ln": 1, "id": 10000, "x": -5, "y": 11, "h": 0},
                  {"ln": 1, "id": 10100, "x": 0, "y": 3},
                  {"ln": 2, "id": 0, "x": 1, "y": 1},
                  {"ln": 2, "id": 20000, "bs": 1, "x": 2, "y": 8}],
  "subdueFlags": [{"idx": 0, "val": 1}, {"idx": 1, "val": 0}]
})";

}  // namespace

TEST(BattleQuestLocDataTest, DefaultsAndReading) {
    BattleQuestLocData q;
    EXPECT_EQ(q.params.rCSec, 6);
    EXPECT_EQ(q.params.maxC[2], 15);
    EXPECT_EQ(q.params.staC[3], 10);
    EXPECT_EQ(q.params.bsrC[1], 6);
    EXPECT_EQ(q.params.eCslLv, 5);
    EXPECT_FALSE(q.isEffective());

    ASSERT_TRUE(q.setWithJsonString(kRecord));
    const BattleQuestLocData::Params& p = q.params;
    EXPECT_EQ(p.btlFldID, 1003);
    EXPECT_EQ(p.btlSec, 210);
    EXPECT_EQ(p.rCSec, 9);
    EXPECT_TRUE(p.frC);
    EXPECT_EQ(p.maxC[1], 33);
    EXPECT_EQ(p.maxC[2], 15);  // absent: kept
    EXPECT_EQ(p.maxC[3], 12);
    // Index 0 is not read from the text: it keeps its default of 30 although maxC1 is 33.
    EXPECT_EQ(p.maxC[0], 30);
    EXPECT_EQ(p.bsrC[2], 3);
    EXPECT_EQ(p.eCslLv, 15);
    EXPECT_EQ(p.eCenWallLv, 1);
    EXPECT_EQ(p.eUnitLv, 5);
    EXPECT_EQ(p.bgmS, "BGM_RAID");
    EXPECT_EQ(p.bgmAL, "BGM_A");
    ASSERT_EQ(q.lines.size(), 2u);
    EXPECT_EQ(q.lines[0].pos, IXYH(20, 2, 1));
    EXPECT_EQ(q.lines[1].pos, IXYH(30, 0, 0));  // missing members read 0, not the new line's 8
    // The unit with ID 0 is counted while the record is in memory; only writing to JSON drops it.
    EXPECT_EQ(q.getLocUnitCount(), 5);
    EXPECT_EQ(q.getBossUnitCount(), 2);
    EXPECT_TRUE(q.isEffective());
    // A flag of 0 stays in the map as false rather than being left out, which matters when lines
    // are triggered.
    EXPECT_EQ(q.flags, (std::map<int, bool>{{0, true}, {1, false}}));

    // A record without units is not effective; the always-read members reset.
    ASSERT_TRUE(q.setWithJsonString(R"({"subdueParams":{"maxC1":40},"subdueLines":[{"idx":1,"x":9}],"subdueUnits":[]})"));
    EXPECT_FALSE(q.isEffective());
    // btlSec is missing from this text and reads 0, whereas a missing maxC2 gives its default of
    // 15. The two groups of parameters treat an absent key differently.
    EXPECT_EQ(q.params.btlSec, 0);
    EXPECT_EQ(q.params.maxC[1], 40);
    EXPECT_EQ(q.params.maxC[2], 15);
    EXPECT_EQ(q.params.bgmS, "");
}

TEST(BattleQuestLocDataTest, BadTextLeavesTheRecordUnchanged) {
    BattleQuestLocData q;
    ASSERT_TRUE(q.setWithJsonString(kRecord));
    // The text is parsed as a whole before anything is stored, so a failure returns false with the
    // earlier record still complete.
    for (const char* bad : {"", "{\"subdueUnits\":[", "not json", "{]"}) {
        EXPECT_FALSE(q.setWithJsonString(bad)) << bad;
        EXPECT_EQ(q.getLocUnitCount(), 5) << bad;
        EXPECT_EQ(q.params.btlFldID, 1003) << bad;
    }
    // Parts of the wrong type are skipped; elements that are not objects read as zeros.
    ASSERT_TRUE(q.setWithJsonString(R"({"subdueParams":[1],"subdueLines":{"idx":1},"subdueUnits":[5,"x"],"subdueFlags":7})"));
    // kRecord had set this to 9. The default of 6 shows that a text that parses first resets the
    // parameters, even if its own parameter part is then skipped.
    EXPECT_EQ(q.params.rCSec, 6);
    EXPECT_TRUE(q.lines.empty());
    ASSERT_EQ(q.getLocUnitCount(), 2);
    EXPECT_EQ(q.getUnitIDWithLocIndex(0), 0);
    EXPECT_TRUE(q.flags.empty());
    // A bare number is valid JSON, so the call succeeds, but it holds no parts and leaves a record
    // without units.
    ASSERT_TRUE(q.setWithJsonString("42"));
    EXPECT_FALSE(q.isEffective());
}

TEST(BattleQuestLocDataTest, JsonRoundTripLeavesOutUnitsWithoutAnID) {
    BattleQuestLocData q;
    ASSERT_TRUE(q.setWithJsonString(kRecord));
    Json::Value out(Json::objectValue);
    q.getToJsonValue(out, true);
    // Five units are held, and the one with ID 0 is not written.
    EXPECT_EQ(out["subdueUnits"].size(), 4u);
    EXPECT_EQ(compact(out["subdueFlags"]), R"([{"idx":0,"val":1},{"idx":1,"val":0}])");
    EXPECT_EQ(out["subdueParams"]["frC"], Json::Value(1));
    // The 21 members are btlFldID, btlSec, rCSec and frC, three each of maxC, staC and bsrC, five
    // enemy levels and three sound names. Index 0 of the arrays is not written.
    EXPECT_EQ(out["subdueParams"].size(), 21u);
    EXPECT_FALSE(out["subdueParams"].isMember("maxC0"));
    EXPECT_EQ(compact(out["subdueUnits"][0]), R"({"bs":1,"h":0,"id":24000,"ln":0,"x":4,"y":11})");
    EXPECT_EQ(compact(out["subdueLines"][0]), R"({"h":1,"idx":1,"x":20,"y":2})");

    BattleQuestLocData back;
    ASSERT_TRUE(back.setWithJsonString(compact(out)));
    Json::Value again(Json::objectValue);
    back.getToJsonValue(again, true);
    // The second output is compared with the first, not with kRecord, because the first has
    // already gained the defaults and lost the unit without an ID.
    EXPECT_EQ(compact(again), compact(out));

    Json::Value noFlags(Json::objectValue);
    q.getToJsonValue(noFlags, false);
    EXPECT_FALSE(noFlags.isMember("subdueFlags"));
}

TEST(BattleQuestLocDataTest, LineQueries) {
    BattleQuestLocData q = twoLines();
    EXPECT_EQ(q.getMaxLineIndex(), 2);
    EXPECT_EQ(BattleQuestLocData().getMaxLineIndex(), 0);
    EXPECT_TRUE(q.isExistLineIndex(0));
    EXPECT_TRUE(q.isExistLineIndex(2));
    EXPECT_FALSE(q.isExistLineIndex(3));
    EXPECT_EQ(q.getLinePosXWithLineIndex(0), 0);
    EXPECT_EQ(q.getLinePosXWithLineIndex(2), 26);
    EXPECT_EQ(q.getLinePosXWithLineIndex(3), -1);
    ASSERT_NE(q.getLocLine(1), nullptr);
    EXPECT_EQ(q.getLocLine(1)->pos, IXYH(8, 0, 0));
    EXPECT_EQ(q.getLocLine(0), nullptr);
    // The first line of a number answers.
    q.editAppendLine(2, 40);
    EXPECT_EQ(q.getLinePosXWithLineIndex(2), 26);
}

TEST(BattleQuestLocDataTest, LinesTriggerInListOrderOnceLineZeroIsFlagged) {
    BattleQuestLocData q = twoLines();
    for (int x : {-100, 0, 5, 100}) EXPECT_EQ(q.getClearLineIndex(x), 0) << x;
    q.setCheckClearLine(0);
    struct Case {
        int x, line;
    };
    for (const Case& c : {Case{30, -1}, Case{27, -1}, Case{26, 2}, Case{20, 2}, Case{9, 2}, Case{8, 1}, Case{5, 1}}) {
        EXPECT_EQ(q.getClearLineIndex(c.x), c.line) << c.x;
    }
    q.setCheckClearLine(1);
    EXPECT_EQ(q.getClearLineIndex(5), 2);
    EXPECT_FALSE(q.isClearAllLine());
    q.setCheckClearLine(2);
    EXPECT_EQ(q.getClearLineIndex(5), -1);
    EXPECT_TRUE(q.isClearAllLine());

    // A flag read as false still counts as set for triggering, not for "all cleared".
    BattleQuestLocData r;
    ASSERT_TRUE(r.setWithJsonString(kRecord));
    EXPECT_EQ(r.getClearLineIndex(0), 2);
    EXPECT_FALSE(r.isClearAllLine());
    EXPECT_TRUE(BattleQuestLocData().isClearAllLine());
}

TEST(BattleQuestLocDataTest, UnitCellsOnTheField) {
    BattleQuestLocData q;
    ASSERT_TRUE(q.setWithJsonString(kRecord));
    IXYH cell(9, 9, 9);
    EXPECT_TRUE(q.getUnitMyIPosWithLocIndex(1, cell));
    EXPECT_EQ(cell, IXYH(15, 11, 0));  // (-5, 11) on the line at x 20; the line's y and h are not added
    EXPECT_TRUE(q.getUnitMyIPosWithLocIndex(0, cell));
    EXPECT_EQ(cell, IXYH(4, 11, 0));  // line 0: its own cell
    EXPECT_FALSE(q.getUnitMyIPosWithLocIndex(5, cell));
    // A failed lookup also clears the cell to zeros, so the value from an earlier call cannot be
    // mistaken for a result.
    EXPECT_EQ(cell, IXYH(0, 0, 0));
    EXPECT_FALSE(q.getUnitMyIPosWithLocIndex(-1, cell));

    // Starts with three entries so that the checks show the call replaces the contents instead of
    // appending to them.
    std::vector<UnitIDPos> out(3);
    q.getUnitIDPosArrayWithLineIndex(out, 1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].unitID, 10000);
    // (-5, 11, 0) plus the line's (20, 2, 1) gives (15, 13, 1). The single-unit lookup above gives
    // (15, 11, 0) for the same unit, so the two calls are not interchangeable when a line has a y
    // or h.
    EXPECT_EQ(out[0].pos, IXYH(15, 13, 1));  // the line's whole position is added here
    EXPECT_FALSE(out[0].boss);
    EXPECT_EQ(out[1].pos, IXYH(20, 5, 1));
    q.getUnitIDPosArrayWithLineIndex(out, 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].pos, IXYH(4, 11, 0));
    EXPECT_TRUE(out[0].boss);
    q.getUnitIDPosArrayWithLineIndex(out, 2);
    EXPECT_EQ(out.size(), 2u);  // the unit without an ID is listed too
    q.getUnitIDPosArrayWithLineIndex(out, 7);
    EXPECT_TRUE(out.empty());

    std::vector<unsigned> indices{99};
    q.editEnumerateLocUnitIndexWithLineIndex(indices, 2);
    // These are positions in the whole unit list, usable with the LocIndex calls, not positions
    // within the line.
    EXPECT_EQ(indices, (std::vector<unsigned>{3, 4}));
    q.editEnumerateLocUnitIndexWithLineIndex(indices, 9);
    EXPECT_TRUE(indices.empty());
}

TEST(BattleQuestLocDataTest, PerUnitAccessorsAnswerOutOfRange) {
    BattleQuestLocData q;
    ASSERT_TRUE(q.setWithJsonString(kRecord));
    EXPECT_EQ(q.getUnitIDWithLocIndex(4), 20000);
    EXPECT_TRUE(q.isBossUnitWithLocIndex(4));
    EXPECT_EQ(q.getLineIndexOfUnitWithLocUnitIndex(4), 2);
    // Index 5 is the first one past the end. Reads give neutral answers, with -1 for the line
    // because 0 is a real line, and writes are ignored.
    for (int i : {-1, 5, 1000}) {
        EXPECT_EQ(q.getUnitIDWithLocIndex(i), 0);
        EXPECT_FALSE(q.isBossUnitWithLocIndex(i));
        EXPECT_EQ(q.getLineIndexOfUnitWithLocUnitIndex(i), -1);
        EXPECT_EQ(q.getTagForEditWithLocUnitIndex(i), 0);
        q.setTagForEditWithLocUnitIndex(i, 5);
        EXPECT_FALSE(q.editChangeLocUnitBoss(i));
        q.editRemoveLocUnit(i);
        q.editSetLocUnitPos(i, IXYH(1, 1, 1));
    }
    EXPECT_EQ(q.getLocUnitCount(), 5);
    // The argument is a lower bound: the result is the larger of it and the highest tag. With all
    // tags at 0 it is 3, with a tag of 8 it is 8, and a bound of 10 gives 10.
    EXPECT_EQ(q.getMaxTagForEditOfLocUnit(3), 3);
    q.setTagForEditWithLocUnitIndex(2, 8);
    EXPECT_EQ(q.getTagForEditWithLocUnitIndex(2), 8);
    EXPECT_EQ(q.getMaxTagForEditOfLocUnit(3), 8);
    EXPECT_EQ(q.getMaxTagForEditOfLocUnit(10), 10);
}

TEST(BattleQuestLocDataTest, EditingLinesAndUnits) {
    BattleQuestLocData q = twoLines();
    q.editMovePos(1, -30);
    EXPECT_EQ(q.getLinePosXWithLineIndex(1), 1);
    q.editMovePos(1, 10);
    EXPECT_EQ(q.getLinePosXWithLineIndex(1), 11);
    q.editMovePos(0, 5);
    q.editMovePos(9, 5);
    EXPECT_EQ(q.getLinePosXWithLineIndex(2), 26);

    // The cell is given in field terms and stored relative to the line: 30 - 26 = 4. The return
    // value is the new unit's index.
    EXPECT_EQ(q.editAppendLocUnit(10000, 2, IXYH(30, 4, 0), false), 0);
    EXPECT_EQ(q.units[0].pos, IXYH(4, 4, 0));
    EXPECT_EQ(q.editAppendLocUnit(24000, 0, IXYH(5, 11, 0), true), 1);
    EXPECT_EQ(q.units[1].pos, IXYH(5, 11, 0));
    EXPECT_EQ(q.units[1].tagForEdit, 0);
    IXYH cell;
    ASSERT_TRUE(q.getUnitMyIPosWithLocIndex(0, cell));
    EXPECT_EQ(cell, IXYH(30, 4, 0));

    q.editSetLocUnitPos(0, IXYH(20, 6, 0));
    // 20 - 26 = -6: a unit may stand in front of its line, so a negative stored x is valid.
    EXPECT_EQ(q.units[0].pos, IXYH(-6, 6, 0));
    q.editSetLocUnitPos(1, IXYH(3, 2, 0));
    EXPECT_EQ(q.units[1].pos, IXYH(3, 2, 0));

    EXPECT_TRUE(q.editChangeLocUnitBoss(0));
    EXPECT_FALSE(q.editChangeLocUnitBoss(0));
    EXPECT_EQ(q.getBossUnitCount(), 1);

    // Later units move down by one, so any index kept from before a removal is out of date.
    q.editRemoveLocUnit(0);
    EXPECT_EQ(q.getLocUnitCount(), 1);
    EXPECT_EQ(q.getUnitIDWithLocIndex(0), 24000);

    q.editAppendLine(3, 40);
    q.editRemoveLine(1);
    ASSERT_EQ(q.lines.size(), 2u);
    EXPECT_EQ(q.lines[0].idx, 2);
    EXPECT_EQ(q.lines[1].idx, 3);
    q.editRemoveLine(1);
    EXPECT_EQ(q.lines.size(), 2u);
}

TEST(BattleQuestLocDataTest, AUnitCannotBeAddedToAMissingLine) {
    BattleQuestLocData q = twoLines();
    // -1 cannot be taken for an index, and the list stays unchanged, so no unit is created without
    // a line.
    EXPECT_EQ(q.editAppendLocUnit(10000, 5, IXYH(30, 4, 0), false), -1);
    EXPECT_EQ(q.getLocUnitCount(), 0);
    EXPECT_FALSE(q.isEffective());

    // A unit left on a removed line keeps its cell as a field cell.
    ASSERT_EQ(q.editAppendLocUnit(10000, 1, IXYH(10, 4, 0), false), 0);
    q.editRemoveLine(1);
    IXYH cell;
    ASSERT_TRUE(q.getUnitMyIPosWithLocIndex(0, cell));
    // The cell was stored as 10 - 8 = 2. With the line gone nothing is added back, so the unit now
    // appears at x 2 and not at 10.
    EXPECT_EQ(cell, IXYH(2, 4, 0));
    q.editSetLocUnitPos(0, IXYH(12, 5, 0));
    ASSERT_TRUE(q.getUnitMyIPosWithLocIndex(0, cell));
    // With no line to subtract, the new cell is stored as given and reads back the same.
    EXPECT_EQ(cell, IXYH(12, 5, 0));
}

TEST(BattleQuestLocDataTest, DevelopmentFixtures) {
    BattleQuestLocData q;
    q.testInitialize();
    EXPECT_EQ(q.params.btlFldID, 10121);
    EXPECT_EQ(q.params.btlSec, 180);
    EXPECT_EQ(q.params.rCSec, 12);
    EXPECT_TRUE(q.params.frC);
    EXPECT_EQ(q.params.staC[1], 6);
    EXPECT_EQ(q.params.bsrC[3], 2);
    EXPECT_EQ(q.params.eCslLv, 1);
    // The plain fixture sets parameters only; without units the record does not count as
    // effective.
    EXPECT_FALSE(q.isEffective());

    struct Row {
        int level, field, sec, max1, max2, max3, sta1, sta2, sta3, castle, unit, skill;
    };
    // From level 1 on, each step adds 30 seconds, one to each maxC, two unit levels and one skill
    // level, while each staC falls by one. Level 0 does not follow this pattern throughout, so it
    // cannot be worked out from the others.
    const Row rows[] = {
        {0, 11, 120, 30, 15, 10, 18, 9, 7, 5, 1, 1},     {1, 1, 180, 32, 16, 11, 10, 7, 6, 10, 3, 2},
        {2, 1003, 210, 33, 17, 12, 9, 6, 5, 15, 5, 3},   {3, 5000, 240, 34, 18, 13, 8, 5, 4, 20, 7, 4},
        {4, 5001, 270, 35, 19, 14, 7, 4, 3, 25, 9, 5},   {5, 5002, 300, 36, 20, 15, 6, 3, 2, 30, 11, 6},
    };
    for (const Row& r : rows) {
        // The same record is used again for each level, so a call must replace the lines and units
        // of the level before it.
        q.testInitializeWithLevel(r.level);
        const auto& p = q.params;
        EXPECT_EQ(p.btlFldID, r.field) << r.level;
        EXPECT_EQ(p.btlSec, r.sec) << r.level;
        // Index 0 holds the same value as index 1 here, for staC as well, unlike a record read
        // from text, where index 0 keeps its default.
        EXPECT_EQ(p.maxC[0], r.max1) << r.level;
        EXPECT_EQ(p.maxC[1], r.max1) << r.level;
        EXPECT_EQ(p.maxC[2], r.max2) << r.level;
        EXPECT_EQ(p.maxC[3], r.max3) << r.level;
        EXPECT_EQ(p.staC[0], r.sta1) << r.level;
        EXPECT_EQ(p.staC[2], r.sta2) << r.level;
        EXPECT_EQ(p.staC[3], r.sta3) << r.level;
        EXPECT_EQ(p.eCslLv, r.castle) << r.level;
        EXPECT_EQ(p.eUnitLv, r.unit) << r.level;
        EXPECT_EQ(p.eSkillLv, r.skill) << r.level;
        EXPECT_EQ(p.eCenWallLv, r.level);
        EXPECT_EQ(p.eSdWallLv, r.level);
        EXPECT_EQ(p.rCSec, 12);
        EXPECT_TRUE(p.frC);
        EXPECT_EQ(p.bsrC[1], 6);
        EXPECT_TRUE(q.isEffective()) << r.level;
        EXPECT_GE(q.getBossUnitCount(), 1) << r.level;
        // Every unit stands on a line the record has, with its cell on the field.
        for (int i = 0; i < q.getLocUnitCount(); ++i) {
            EXPECT_TRUE(q.isExistLineIndex(q.getLineIndexOfUnitWithLocUnitIndex(i))) << r.level;
            IXYH cell;
            ASSERT_TRUE(q.getUnitMyIPosWithLocIndex(i, cell));
            EXPECT_GE(cell.x, 0);
            // The checked field is 52 cells wide, x 0 to 51, and y runs from 1 to 20 with both
            // ends allowed.
            EXPECT_LT(cell.x, 52);
            EXPECT_GE(cell.y, 1);
            EXPECT_LE(cell.y, 20);
        }
    }

    q.testInitializeWithLevel(0);
    // The previous call was level 5, so finding a single line also shows that nothing of it was
    // kept.
    ASSERT_EQ(q.lines.size(), 1u);
    EXPECT_EQ(q.getLinePosXWithLineIndex(1), 20);
    std::vector<UnitIDPos> line0;
    q.getUnitIDPosArrayWithLineIndex(line0, 0);
    ASSERT_EQ(line0.size(), 1u);
    EXPECT_EQ(line0[0].unitID, 24000);
    EXPECT_TRUE(line0[0].boss);
    std::vector<UnitIDPos> line1;
    q.getUnitIDPosArrayWithLineIndex(line1, 1);
    ASSERT_EQ(line1.size(), 5u);
    for (const UnitIDPos& u : line1) EXPECT_EQ(u.unitID, 10000);

    q.testInitializeWithLevel(5);
    std::vector<UnitIDPos> bosses;
    q.getUnitIDPosArrayWithLineIndex(bosses, 0);
    ASSERT_EQ(bosses.size(), 2u);
    EXPECT_EQ(bosses[0].unitID, 60003);
    EXPECT_EQ(bosses[1].unitID, 60004);

    // A level above 5 gives the plain fixture's field and no units, while a level below 0 is
    // treated as level 0.
    q.testInitializeWithLevel(6);
    EXPECT_EQ(q.params.btlFldID, 10121);
    EXPECT_FALSE(q.isEffective());
    q.testInitializeWithLevel(-3);
    EXPECT_EQ(q.params.btlFldID, 11);
}
