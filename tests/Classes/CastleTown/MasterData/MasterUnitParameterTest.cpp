// One unit kind: its fields, the compound texts, and its own accessors.
#include <gtest/gtest.h>

#include <string>

#include "MasterDataFixture.h"
#include "Util/JsonValue.h"

namespace {

using namespace DataBase;

// Parses the text and fills one unit from it, returned by value. Both checks are EXPECT, so a
// failure is reported with the text but the caller still gets a unit and runs on. initWithJson
// must therefore answer true for every text passed here, even "{}" and an array.
MasterUnitParameter read(const std::string& json) {
    Json::Value element;
    EXPECT_TRUE(Util::JsonValue::parse(json, element)) << json;
    MasterUnitParameter unit;
    EXPECT_TRUE(unit.initWithJson(element));
    return unit;
}

TEST(MasterUnitParameterTest, ReadsTheKeysAsTheyAreSpelled) {
    const MasterUnitParameter unit = read(
        "{\"ID\": 10010, \"nameE\": \"ARCHER\", \"frnShootOut\": 20, \"ullWeapon\": 3, \"HP\": 380,"
        " \"strongTargetNames\": \"20\", \"AOTeveHp\": 90, \"spAntiFairyFlag\": 1, \"antiSepia\": 7,"
        " \"sgkOfsY\": -2, \"dmyEqFace\": \"4\", \"saleStartTime\": \"2015-01-01 00:00:00\"}");
    EXPECT_EQ(unit.ID, 10010);
    EXPECT_EQ(unit.nameE, "ARCHER");
    EXPECT_EQ(unit.frnShootOut, 20);
    EXPECT_EQ(unit.HP, 380);
    EXPECT_EQ(unit.strongTargetNames, "20");
    EXPECT_EQ(unit.AOTeveHp, 90);
    EXPECT_EQ(unit.spAntiFairyFlag, 1);
    EXPECT_EQ(unit.antiSepia, 7);
    EXPECT_EQ(unit.sgkOfsY, -2);
    EXPECT_EQ(unit.dmyEqFace, "4");
    EXPECT_EQ(unit.saleStartTime, "2015-01-01 00:00:00");
    // A key that is absent from the text leaves its field at the cleared value, which is 0 for a
    // number.
    EXPECT_EQ(unit.levelCap, 0) << "absent";
}

// Conversion depends on the field's type. A number field takes true as 1 and cuts 3.9 to 3, but
// the string "12" is not parsed and leaves 0. A text field turns the number 5 into "5", while an
// object or null gives the empty string. Keys without a field are passed over.
TEST(MasterUnitParameterTest, MistypedAndUnknownKeysKeepTheClearedValues) {
    const MasterUnitParameter unit = read(
        "{\"ID\": \"12\", \"nameE\": 5, \"atk\": 3.9, \"mcode\": {}, \"def\": [1], \"HP\": 1e12,"
        " \"cost\": true, \"soundBank\": null, \"unknownKey\": 4, \"size\": 2, \"size\": 3}");
    EXPECT_EQ(unit.ID, 0);
    EXPECT_EQ(unit.nameE, "5");
    EXPECT_EQ(unit.atk, 3);
    EXPECT_EQ(unit.mcode, "");
    EXPECT_EQ(unit.def, 0);
    // 1e12 does not fit an int, and the field stays 0 instead of being clamped to the largest int.
    EXPECT_EQ(unit.HP, 0);
    EXPECT_EQ(unit.cost, 1);
    EXPECT_EQ(unit.soundBank, "");
    EXPECT_EQ(unit.size, 3) << "the last of a repeated key";
    // An array as the root is still accepted by initWithJson; it just holds no keys, so the unit
    // stays cleared.
    EXPECT_EQ(read("[1, 2]").ID, 0);
}

// 10000 stands in for "no limit", so callers can compare against the result without a special
// case. Absent, 0 and -5 give 10000, and 3 is returned as it is.
TEST(MasterUnitParameterTest, SummonLimitBelowOneMeansNoLimit) {
    EXPECT_EQ(read("{}").getMaxSummonUnitCount(), 10000);
    EXPECT_EQ(read("{\"summonLimit\": 0}").getMaxSummonUnitCount(), 10000);
    EXPECT_EQ(read("{\"summonLimit\": -5}").getMaxSummonUnitCount(), 10000);
    EXPECT_EQ(read("{\"summonLimit\": 3}").getMaxSummonUnitCount(), 3);
}

// With fewer than three pieces all three offsets are 0, so "1.5,2" does not even set x. A fourth
// piece is ignored. Each piece is converted by itself: in "x,1e300,7" the word and the number too
// large for a float become 0, and the 7 is still read.
TEST(MasterUnitParameterTest, DrawOffsetsNeedThreePieces) {
    struct Case {
        const char* text;
        float x, y, h;
    } cases[] = {
        {"1.5,-2,0.25", 1.5f, -2.f, 0.25f},
        {"1.5,2", 0, 0, 0},
        {"1,2,3,4", 1, 2, 3},
        {",,", 0, 0, 0},
        {"x,1e300,7", 0, 0, 7},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The text is pasted between JSON quotes without escaping, so a new case must not contain
        // a quote or a backslash.
        const MasterUnitParameter unit = read(std::string("{\"drawOfsXYH\": \"") + c.text + "\"}");
        EXPECT_EQ(unit.getDrawOfsX(), c.x) << c.text;
        EXPECT_EQ(unit.getDrawOfsY(), c.y) << c.text;
        EXPECT_EQ(unit.getDrawOfsH(), c.h) << c.text;
    }
}

// Each piece is kept as a signed byte: 300 is 256 + 44 and reads back as 44, 255 as -1, 128 as
// -128. Three pieces leave all four sizes 0, and a fifth piece is ignored. The oversized number
// becomes INT_MAX, whose low byte is 0xFF, hence -1.
TEST(MasterUnitParameterTest, SizesAreTheLowEightBitsOfFourPieces) {
    struct Case {
        const char* text;
        int s[4];
    } cases[] = {
        {"1,2,3,300", {1, 2, 3, 44}}, {"-1,255,128,0", {-1, -1, -128, 0}},  {"1,2,3", {0, 0, 0, 0}},
        {"9,8,7,6,5", {9, 8, 7, 6}},  {"99999999999,0,0,0", {-1, 0, 0, 0}},  // clamped to INT_MAX first
    };
    for (const Case& c : cases) {
        const MasterUnitParameter unit = read(std::string("{\"szFBNF\": \"") + c.text + "\"}");
        for (int i = 0; i < 4; ++i) EXPECT_EQ(unit.refSizeArray4()[i], c.s[i]) << c.text << " piece " << i;
    }
}

// The scale is written in percent, so "150,50" gives 1.5 and 0.5, and its default is 1, not 0.
// Unlike the draw offsets, a surplus piece is not ignored here: one piece or three leave both
// scales at 1.
TEST(MasterUnitParameterTest, SpotOffsetAndScaleNeedExactlyTwoPieces) {
    const MasterUnitParameter none = read("{}");
    EXPECT_EQ(none.getSpotSclX(), 1.f);
    EXPECT_EQ(none.getSpotSclY(), 1.f);
    EXPECT_EQ(none.getSpotOfsX(), 0.f);

    const MasterUnitParameter both = read("{\"dracSpotOfs\": \"0.5,-0.25\", \"dracSpotScl\": \"150,50\"}");
    EXPECT_EQ(both.getSpotOfsX(), 0.5f);
    EXPECT_EQ(both.getSpotOfsY(), -0.25f);
    EXPECT_FLOAT_EQ(both.getSpotSclX(), 1.5f);
    EXPECT_FLOAT_EQ(both.getSpotSclY(), 0.5f);

    const MasterUnitParameter one = read("{\"dracSpotOfs\": \"3\", \"dracSpotScl\": \"150\"}");
    EXPECT_EQ(one.getSpotOfsX(), 0.f);
    EXPECT_EQ(one.getSpotSclX(), 1.f);
    EXPECT_EQ(one.getSpotSclY(), 1.f);
    const MasterUnitParameter three = read("{\"dracSpotScl\": \"1,2,3\"}");
    EXPECT_EQ(three.getSpotSclX(), 1.f);
}

// Level 3 fills areas 1 and 2 together, and 103 does the same for abilities 1 and 2; area 3 stays
// empty even though a level 3 entry exists. Level 5 and the entry that is not an object reach none
// of the areas read below.
TEST(MasterUnitParameterTest, SearchAreasByLevel) {
    const MasterUnitParameter unit = read(
        "{\"searchRect\": [{\"lv\": 3, \"tbl\": \"both\"}, {\"lv\": 5, \"tbl\": \"ignored\"},"
        " {\"lv\": 4, \"tbl\": \"four\"}, {\"lv\": 100, \"tbl\": \"a0\"}, {\"lv\": 103, \"tbl\": \"a12\"},"
        " {\"lv\": 101, \"tbl\": \"a1\"}, {\"lv\": 104, \"tbl\": \"a4\"}, \"junk\", {\"tbl\": \"zero\"}]}");
    using U = MasterUnitParameter;
    EXPECT_EQ(unit.getSearchAreaStr(U::SEARCH_AREA_0), "zero") << "an entry without lv is level 0";
    EXPECT_EQ(unit.getSearchAreaStr(U::SEARCH_AREA_1), "both");
    EXPECT_EQ(unit.getSearchAreaStr(U::SEARCH_AREA_2), "both");
    EXPECT_EQ(unit.getSearchAreaStr(U::SEARCH_AREA_3), "");
    EXPECT_EQ(unit.getSearchAreaStr(U::SEARCH_AREA_4), "four");
    EXPECT_EQ(unit.getSearchAreaStrForAbility(U::SEARCH_AREA_ABILITY_0), "a0");
    // Entries apply in array order: 103 first puts "a12" into abilities 1 and 2, then 101 replaces
    // only ability 1. Swapping the two entries would give "a12" for both.
    EXPECT_EQ(unit.getSearchAreaStrForAbility(U::SEARCH_AREA_ABILITY_1), "a1") << "later entries overwrite";
    EXPECT_EQ(unit.getSearchAreaStrForAbility(U::SEARCH_AREA_ABILITY_2), "a12");
    EXPECT_EQ(unit.getSearchAreaStrForAbility(U::SEARCH_AREA_ABILITY_4), "a4");
    // Values outside the enum give an empty string, both above the range and below it.
    EXPECT_EQ(unit.getSearchAreaStr(static_cast<U::SearchArea>(7)), "");
    EXPECT_EQ(unit.getSearchAreaStr(static_cast<U::SearchArea>(-1)), "");

    const MasterUnitParameter lv3only = read("{\"searchRect\": [{\"lv\": 3, \"tbl\": \"x\"}]}");
    EXPECT_EQ(lv3only.getSearchAreaStr(U::SEARCH_AREA_0), "");
    EXPECT_EQ(lv3only.getSearchAreaStr(U::SEARCH_AREA_4), "");
}

// The tens digit of each value marks the stat (1 attack, 2 defence, 3 HP) and the units digit the
// condition, so 23 can only come from cnd03Def. A getter reading the wrong field shows up at once.
// Conditions count from 1, and 0, 7 and -1 give 0.
TEST(MasterUnitParameterTest, ConditionScalesForConditionsOneToSix) {
    const MasterUnitParameter unit =
        read("{\"cnd01Atk\": 11, \"cnd06Atk\": 16, \"cnd03Def\": 23, \"cnd05Hp\": 35, \"cnd01Hp\": 31}");
    EXPECT_EQ(unit.getScaleOfAtkUpByCondition(1), 11);
    EXPECT_EQ(unit.getScaleOfAtkUpByCondition(6), 16);
    EXPECT_EQ(unit.getScaleOfAtkUpByCondition(0), 0);
    EXPECT_EQ(unit.getScaleOfAtkUpByCondition(7), 0);
    EXPECT_EQ(unit.getScaleOfDefUpByCondition(3), 23);
    EXPECT_EQ(unit.getScaleOfDefUpByCondition(-1), 0);
    EXPECT_EQ(unit.getScaleOfMaxHpUpByCondition(5), 35);
    EXPECT_EQ(unit.getScaleOfMaxHpUpByCondition(1), 31);
}

// ID 0 never matches, even when the array holds a 0, as the first check shows; any other ID
// matches when it is in the array.
TEST(MasterUnitParameterTest, IncompatibilityNeverHoldsForUnitZero) {
    const MasterUnitParameter unit;
    EXPECT_FALSE(unit.isIncompatibleWithEnemyUnitAttackWithIDArray({0, 5}, 0));
    EXPECT_TRUE(unit.isIncompatibleWithEnemyUnitAttackWithIDArray({0, 5}, 5));
    EXPECT_FALSE(unit.isIncompatibleWithEnemyUnitAttackWithIDArray({}, 5));
    EXPECT_FALSE(unit.isIncompatibleWithEnemyUnitAttackWithIDArray({4}, 5));
}

// Clearing is more than zeroing: the spot scale has to go back to 1, and the sizes unpacked from
// the text have to go as well as the plain fields.
TEST(MasterUnitParameterTest, ClearRestoresEveryClearedValue) {
    MasterUnitParameter unit =
        read("{\"ID\": 3, \"mcode\": \"X\", \"dracSpotScl\": \"20,30\", \"szFBNF\": \"1,1,1,1\"}");
    unit.clear();
    EXPECT_EQ(unit.ID, 0);
    EXPECT_EQ(unit.mcode, "");
    EXPECT_EQ(unit.getSpotSclX(), 1.f);
    EXPECT_EQ(unit.refSizeArray4()[0], 0);
}

}  // namespace
