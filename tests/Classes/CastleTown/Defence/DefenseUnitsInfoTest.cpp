/*
 * Checks a defence placement as a plain record, without any field view: the rules for adding a
 * unit, undo and erase, the leader, the unit tags and the JSON text. The tests change a record
 * through the calls ending in _RC, which answer with a code, and then read cost, counts and leader
 * back from it. Unit kinds and the user's deck come from the fixture, and setTuning supplies the
 * size limits, which a record keeps after first reading them. The counter for unit tags is static
 * and so shared by all records; erasing all units or filling a record from text brings it back to
 * 10000.
 */
#include <gtest/gtest.h>

#include <climits>

#include "DefenceFixture.h"
#include "Util/JsonValue.h"

namespace defencetest {
namespace {

using RecordTest = DefenceFixture;
using Info = DefenseUnitsInfo;

TEST_F(RecordTest, AnEmptyRecordHasTheCastleKindAndNothingToRemove) {
    Info info;
    EXPECT_EQ(info.getLeaderUnitID(), 10000);
    EXPECT_EQ(info.getFieldIndex(), 2);
    EXPECT_EQ(info.getMaxCost(), 30);
    EXPECT_EQ(info.getLocatedCostOfAll(), 0);
    // The castle's kind 10000 counts as one kind even with nothing placed, so it uses up one place
    // under the limit of kinds.
    EXPECT_EQ(info.getLocatedNumberOfKind(), 1);
    EXPECT_EQ(info.getLocatedNumberOfKindPlusOneUnitID(10000), 1) << "10000 never adds a kind";
    // On an empty record this gives a location of zeros instead of failing, so callers can tell
    // "nothing placed" by unit ID 0.
    EXPECT_EQ(info.refLastLocation().unitID, 0);
    EXPECT_EQ(info.refLastLocation().uniqueTag, 0);
    EXPECT_EQ(info.popLocation_RC(), Info::RC_NOTHING);
    EXPECT_FALSE(info.isEnablePopLocation());
    // The castle's kind may lead without being placed; any other kind needs at least one unit on
    // the field.
    EXPECT_TRUE(info.setLeaderUnitID(10000));
    EXPECT_FALSE(info.setLeaderUnitID(20002)) << "not placed";
}

TEST_F(RecordTest, TheRulesGiveTheirCodesInOrder) {
    struct Case {
        const char* what;
        std::vector<int> placed;
        int candidate;
        int code;
    } cases[] = {
        {"28 + 3 is above 30", {20001}, 20002, Info::RC_COST},
        {"28 + 2 fits", {20001}, 20003, Info::RC_OK},
        {"cost before the summon count", {20001, 20003}, 20001, Info::RC_COST},
        {"a kind without a summon limit", {20003, 20003, 10000}, 20003, Info::RC_OK},
        {"seven kinds with the castle's", {30001, 30002, 30003, 30004, 30005, 30006}, 30007, Info::RC_KINDS},
        {"a kind already there adds none", {30001, 30002, 30003, 30004, 30005, 30006}, 30006, Info::RC_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Info info;
        for (int id : c.placed) ASSERT_EQ(info.pushLocation_RC(id, IXYH(2, 0, 0)), Info::RC_OK);
        EXPECT_EQ(info.isEnableLocateUnitID_RC(c.candidate, true), c.code);
    }
    Info info;
    // Two units of 28 make 56 and a third would make 84, still below 99, so the summon limit of 2
    // is what refuses it. Under the default of 30 the second unit would already fail on cost.
    info.changeMaxCost(99);
    ASSERT_EQ(info.pushLocation_RC(20001, IXYH(2, 0, 0)), 0);
    ASSERT_EQ(info.pushLocation_RC(20001, IXYH(3, 0, 0)), 0);
    EXPECT_EQ(info.pushLocation_RC(20001, IXYH(4, 0, 0)), Info::RC_SUMMON_COUNT);
    EXPECT_EQ(info.getRemainUnitCount(20001), 0);
    EXPECT_EQ(info.getLocatedCountOfAll(), 2) << "a refused unit changes nothing";
    EXPECT_EQ(info.getCurrentCost(), 56);
}

TEST_F(RecordTest, TheSizeRulesReadTheTuningValuesOnceAndTakeZeroAs99) {
    {
        Info info;
        info.changeMaxCost(1000);
        for (int i = 0; i < 6; ++i) ASSERT_EQ(info.isEnableLocateUnitID_RC(30001 + i, true), 0);
        EXPECT_EQ(info.getValueOfDefenceLSizeMax(), 99) << "missing";
        EXPECT_EQ(info.getValueOfDefenceInterceptMax(), 99);
        // 99 large kinds without the kinds rule: the size rule alone lets them all through.
        for (int i = 0; i < 99; ++i) info.mLocations.emplace_back(30001 + i, IXYH(2, 0, 0));
        EXPECT_EQ(info.getLocatedNumberOfKindPlusOne_LSizeUnit(30100), 100);
    }
    setTuning(R"({"id":1,"key":"DEFENCE_L_SIZE_MAX","value":1},{"id":2,"key":"DEFENCE_INTERCEPT_MAX","value":2})");
    Info info;
    ASSERT_EQ(info.pushLocation_RC(30001, IXYH(2, 0, 0)), 0);
    // The limits count kinds and not units: a second large kind is refused at a limit of 1, while
    // 30001 may be placed again below.
    EXPECT_EQ(info.pushLocation_RC(30002, IXYH(2, 1, 0)), Info::RC_LARGE);
    EXPECT_EQ(info.isEnableLocateUnitID_RC(30002, false), 0) << "without the size rules";
    EXPECT_EQ(info.pushLocation_RC(30001, IXYH(2, 1, 0)), 0) << "the same large kind again";
    ASSERT_EQ(info.pushLocation_RC(40001, IXYH(3, 0, 0)), 0);
    ASSERT_EQ(info.pushLocation_RC(40002, IXYH(3, 1, 0)), 0);
    EXPECT_EQ(info.pushLocation_RC(40003, IXYH(3, 2, 0)), Info::RC_INTERCEPT);
    setTuning(R"({"id":1,"key":"DEFENCE_L_SIZE_MAX","value":5})");
    // The limit is now 5, which would let 30002 in; the refusal shows that this record still uses
    // the 1 it read first.
    EXPECT_EQ(info.pushLocation_RC(30002, IXYH(2, 1, 0)), Info::RC_LARGE) << "the first value is kept";
    info.clear();
    EXPECT_EQ(info.getValueOfDefenceLSizeMax(), 5) << "a clear forgets it";
    // Made while the table still says 5, yet it reports 99 after the change, so the value is read
    // on first use and not on creation. A tuned 0 means 99, not "none allowed".
    Info zero;
    setTuning(R"({"id":1,"key":"DEFENCE_L_SIZE_MAX","value":0})");
    EXPECT_EQ(zero.getValueOfDefenceLSizeMax(), 99);
}

TEST_F(RecordTest, RemovingTheLeadersLastUnitGivesTheLeaderBackToTheCastle) {
    Info info;
    ASSERT_EQ(info.pushLocation_RC(20003, IXYH(2, 0, 0)), 0);
    ASSERT_EQ(info.pushLocation_RC(20002, IXYH(3, 0, 0)), 0);
    ASSERT_EQ(info.pushLocation_RC(20003, IXYH(4, 0, 0)), 0);
    EXPECT_TRUE(info.setLeaderUnitID(20003));
    // Tags run on from 10000 in the order of placing, so the third unit has 10002.
    EXPECT_EQ(info.refLastLocation().uniqueTag, 10002);
    EXPECT_EQ(info.popLocation_RC(), 0);
    EXPECT_EQ(info.getLeaderUnitID(), 20003) << "one unit of the kind remains";
    // This takes off the 20002 in the middle; the first 20003 is still there, so the leader stays
    // until the last pop.
    EXPECT_EQ(info.popLocation_RC(), 0);
    EXPECT_EQ(info.getLeaderUnitID(), 20003);
    EXPECT_EQ(info.popLocation_RC(), 0);
    EXPECT_EQ(info.getLeaderUnitID(), 10000);
    EXPECT_EQ(info.getCurrentCost(), 0);
    ASSERT_EQ(info.pushLocation_RC(20002, IXYH(3, 0, 0)), 0);
    EXPECT_TRUE(info.setLeaderUnitID(20002));
    // Erasing everything must hand the leader back just as removing units one by one does.
    EXPECT_EQ(info.eraseAllLocation_RC(), 0);
    EXPECT_EQ(info.getLeaderUnitID(), 10000);
    EXPECT_EQ(Info::LocationInfo(1, IXYH()).uniqueTag, 10000) << "the erase restarts the tags";
}

TEST_F(RecordTest, UniqueTagsWrapAfterTheLargestAndANegativeOne) {
    Info::LocationInfo::msiNextUniqueTag = INT32_MAX;
    // The largest value is still handed out; the counter then starts again at 10000 instead of
    // overflowing.
    EXPECT_EQ(Info::LocationInfo(1, IXYH()).uniqueTag, INT32_MAX);
    EXPECT_EQ(Info::LocationInfo(1, IXYH()).uniqueTag, 10000);
    Info::LocationInfo::msiNextUniqueTag = -5;
    // A negative counter is used once as it is and followed by 10000, not by -4. Zero, set next,
    // is never given to a unit: it is the tag of the empty location.
    EXPECT_EQ(Info::LocationInfo(1, IXYH()).uniqueTag, -5);
    EXPECT_EQ(Info::LocationInfo(1, IXYH()).uniqueTag, 10000);
    Info::LocationInfo::msiNextUniqueTag = 0;
    EXPECT_EQ(Info::LocationInfo(1, IXYH()).uniqueTag, 10000);
    const Info::LocationInfo a(7, IXYH(1, 2, 3));
    // Copying must keep the tag and not draw a new one, otherwise a copied record would lose the
    // link to its units.
    const Info::LocationInfo copy = a;
    EXPECT_EQ(copy.uniqueTag, a.uniqueTag);
}

TEST_F(RecordTest, TheTextRoundTripsWithoutBaseHeightsAndRenumbersTheTags) {
    Info info;
    ASSERT_EQ(info.pushLocation_RC(20003, IXYH(2, 3, 0)), 0);
    ASSERT_EQ(info.pushLocation_RC(50001, IXYH(1, 4, 2)), 0);
    ASSERT_EQ(info.pushLocation_RC(20003, IXYH(7, 5, 0)), 0);
    ASSERT_TRUE(info.setLeaderUnitID(20003));
    info.mStrategy = 3;
    info.mFieldIndex = 11;
    info.mBases = {IXYH(4, 6, 1), IXYH(5, 2, 0)};
    // Moves the counter away so that the tags read back below, 10000 to 10002, prove that reading
    // restarts it; otherwise they would begin at 50000.
    Info::LocationInfo::msiNextUniqueTag = 50000;
    const std::string text = info.getJsonText();
    Json::Value json;
    ASSERT_TRUE(Util::JsonValue::parse(text, json));
    EXPECT_EQ(json["ver"].asInt(), 20150220);
    // The kind 20003 is placed twice but listed once, and the castle's kind is left out. The list
    // made at the end of this test does lead with 10000.
    EXPECT_EQ(Util::JsonValue::toCompactString(json["unitArray"]), "[20003,50001]");
    EXPECT_FALSE(json["baseArray"][0].isMember("h"));
    EXPECT_EQ(text.find(' '), std::string::npos) << "compact";

    Info back;
    ASSERT_TRUE(back.setWithJsonText(text));
    ASSERT_EQ(back.mLocations.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.mLocations[i].unitID, info.mLocations[i].unitID);
        EXPECT_EQ(back.mLocations[i].pos, info.mLocations[i].pos);
        EXPECT_EQ(back.mLocations[i].uniqueTag, 10000 + static_cast<int>(i));
    }
    EXPECT_EQ(back.getLeaderUnitID(), 20003);
    EXPECT_EQ(back.mStrategy, 3);
    EXPECT_EQ(back.getFieldIndex(), 11);
    // The text holds no cost, so it is worked out again from the units: 2 + 1 + 2 = 5.
    EXPECT_EQ(back.getCurrentCost(), 5);
    ASSERT_EQ(back.mBases.size(), 2u);
    EXPECT_EQ(back.mBases[0], IXYH(4, 6, 0)) << "the base height is not kept";
    EXPECT_EQ(back.mBases[1], IXYH(5, 2, 0));
    std::vector<int> deck;
    EXPECT_EQ(back.getLocatedUnitIDArray(deck, true), 3);
    EXPECT_EQ(deck, (std::vector<int>{10000, 20003, 50001}));
}

TEST_F(RecordTest, ABadTextLeavesTheRecordCleared) {
    struct Case {
        const char* text;
        bool ok;
        size_t units;
        size_t bases;
    } cases[] = {
        {"", false, 0, 0},
        {"not json", false, 0, 0},
        {"[1,2]", false, 0, 0},
        {R"({"unitArray":[],"locArray":[{"unitID":20003,"x":2,"y":0,"h":0}]})", false, 0, 0},
        {R"({"ver":1,"locArray":[{"unitID":20003,"x":2,"y":0,"h":0}]})", false, 0, 0},
        {R"({"ver":1,"unitArray":"anything","locArray":[{"unitID":"x","x":[],"y":{}},7],"baseArray":[{"x":3,"y":4}]})",
         true, 2, 1},
        {R"({"ver":1,"unitArray":[],"leaderUnitID":"a","fieldIdx":null,"locArray":{},"baseArray":5})", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Info info;
        // The record starts out filled so that leftovers would show: a refused text must also
        // remove the old unit, base and field index, not leave them standing.
        ASSERT_EQ(info.pushLocation_RC(20003, IXYH(2, 0, 0)), 0);
        info.mBases = {IXYH(1, 1, 1)};
        info.mFieldIndex = 9;
        EXPECT_EQ(info.setWithJsonText(c.text), c.ok);
        EXPECT_EQ(info.mLocations.size(), c.units);
        EXPECT_EQ(info.mBases.size(), c.bases);
        if (!c.ok) {
            EXPECT_EQ(info.getLeaderUnitID(), 10000);
            EXPECT_EQ(info.getFieldIndex(), 2);
        }
        for (const auto& l : info.mLocations) {
            EXPECT_EQ(l.unitID, 0) << "wrong types read 0";
            EXPECT_EQ(l.pos, IXYH(0, 0, 0));
        }
        if (c.bases) {
            EXPECT_EQ(info.mBases[0], IXYH(3, 4, 0)) << "a missing h reads 0";
        }
    }
}

}  // namespace
}  // namespace defencetest
