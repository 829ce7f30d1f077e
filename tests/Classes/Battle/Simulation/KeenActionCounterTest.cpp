/*
 * Checks how a battle's counters turn into keen and how they travel through JSON. A
 * KeenActionCounter gathers wall and base damage, unit cost, skill uses by level and defeated
 * units; a KeenCalcFactor supplies the rates, and the getKeenTo methods combine the two. Skill
 * keen also needs the skill records that a test loads through the fixture before asking. The
 * remaining cases cover the two JSON forms, tolerant reading, and the random value that each
 * counter draws when built and again when cleared.
 */
#include "Battle/Simulation/KeenActionCounter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>

#include "MasterFixture.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"

using Battle::KeenActionCounter;
using Battle::KeenCalcFactor;

namespace {

class KeenActionCounterTest : public battletest::MasterFixture {};

// A parse error is recorded as a non-fatal failure, so the test goes on with whatever value
// resulted.
Json::Value parse(const char* text) {
    Json::Value v;
    EXPECT_TRUE(Util::JsonValue::parse(text, v)) << text;
    return v;
}

KeenCalcFactor factor(int down, int castle, int fort, int hp) {
    KeenCalcFactor f;
    f.set(down, castle, fort, hp);
    return f;
}

}  // namespace

// Damage is in thousandths of a hit point. It is first cut to whole hit points, then multiplied by
// the castle money and divided by the castle's hit points, and only that quotient is rounded up.
// The order matters: 2500 with 1000 money and 1000 hit points gives 2, where rounding up at the
// end alone would give 3. The last row multiplies 2147483 by INT_MAX, so the product needs 64 bits
// and the result is capped.
TEST_F(KeenActionCounterTest, WallKeenCountsWholeHitPointsAgainstTheCastle) {
    struct Case {
        int dmgWall, castleMoney, hp, keen;
    };
    const Case cases[] = {
        {2500, 1000, 1000, 2},    // 2.5 hit points count as 2
        {999, 1000, 1000, 0},     // under one hit point earns nothing
        {1000, 1000, 3000, 1},    // 1/3 rounds up
        {300000, 1000, 1000, 300},
        {1000000, 500, 1000, 500},  // the whole castle earns castleDownMoney
        {7000, 10, 3, 24},        // 7 x 10 / 3 = 23.3 -> 24
        {5000, 0, 1000, 0},
        // A castle without hit points earns nothing instead of dividing by zero.
        {5000, 1000, 0, 0},
        {INT_MAX, INT_MAX, 1, INT_MAX},
    };
    for (const Case& c : cases) {
        KeenActionCounter k;
        k.dmgWall = c.dmgWall;
        EXPECT_EQ(k.getKeenToHitWall(factor(0, c.castleMoney, 0, c.hp)), c.keen)
            << c.dmgWall << " x " << c.castleMoney << " / " << c.hp;
    }
    KeenActionCounter k;
    k.dmgWall = 5000;
    KeenCalcFactor negative = factor(0, 1000, 0, 1000);
    // Written straight into the field to get a negative divisor, which earns nothing, just like
    // zero.
    negative.cslHpA = -1000;
    EXPECT_EQ(k.getKeenToHitWall(negative), 0);
}

// Base keen takes whole thousands of damage times the fort money as a percentage, rounded up: 1999
// counts as 1, and 1 x 150 / 100 = 1.5 gives 2. Keen for defeated enemies is the unit cost times
// the down coefficient, 17 x 12 = 204, capped at INT_MAX.
TEST_F(KeenActionCounterTest, BaseAndDefeatKeen) {
    struct Case {
        int dmgBase, fortMoney, keen;
    };
    const Case cases[] = {{1999, 150, 2}, {1000, 150, 2}, {2000, 150, 3}, {999, 150, 0}, {100000, 30, 30}, {0, 99, 0}};
    for (const Case& c : cases) {
        KeenActionCounter k;
        k.dmgBase = c.dmgBase;
        EXPECT_EQ(k.getKeenToHitBase(factor(0, 0, c.fortMoney, 1)), c.keen) << c.dmgBase << " x " << c.fortMoney;
    }
    KeenActionCounter k;
    k.costUnit = 17;
    EXPECT_EQ(k.getKeenToDefeatEnemy(factor(12, 0, 0, 1)), 204);
    k.costUnit = INT_MAX;
    EXPECT_EQ(k.getKeenToDefeatEnemy(factor(2, 0, 0, 1)), INT_MAX);
}

// The rows agree with n / 100, 3n / 100 and 31n / 100, truncated and never below 1: 333 gives
// 3.33, 9.99 and 103.23, hence 3, 9 and 103. Zero and negative n fall back to 1 for all three.
TEST_F(KeenActionCounterTest, MultiQuestFactors) {
    struct Case {
        int n, down, fort, castle;
    };
    const Case cases[] = {{50, 1, 1, 15}, {1000, 10, 30, 310}, {0, 1, 1, 1}, {-500, 1, 1, 1}, {333, 3, 9, 103}};
    for (const Case& c : cases) {
        KeenCalcFactor f = factor(9, 9, 9, 800);
        f.setKeenCalcFactorForMultiQuest(c.n);
        EXPECT_EQ(f.downCoefficient, c.down) << c.n;
        EXPECT_EQ(f.fortDownMoney, c.fort) << c.n;
        EXPECT_EQ(f.castleDownMoney, c.castle) << c.n;
        // The castle's hit points do not depend on n; the 800 passed to factor() is kept as 800000
        // thousandths.
        EXPECT_EQ(f.cslHpA, 800000);
        EXPECT_EQ(f.cslHpB, 800000);
    }
}

TEST_F(KeenActionCounterTest, FactorJson) {
    KeenCalcFactor f;
    EXPECT_EQ(f.cslHpA, 1000000);
    // The single key castleHP fills both hit point fields, scaled by 1000.
    f.setByJson(parse(R"({"downCoefficient":3,"castleDownMoney":400,"fortDownMoney":60,"castleHP":800})"));
    EXPECT_EQ(f.downCoefficient, 3);
    EXPECT_EQ(f.castleDownMoney, 400);
    EXPECT_EQ(f.fortDownMoney, 60);
    EXPECT_EQ(f.cslHpA, 800000);
    EXPECT_EQ(f.cslHpB, 800000);
    Json::Value out(Json::objectValue);
    f.getToJsonValue(out);
    // Hit points are written back in whole units, under the two separate keys and without
    // castleHP.
    EXPECT_EQ(Util::JsonValue::toCompactString(out),
              R"({"castleDownMoney":400,"cslHpA":800,"cslHpB":800,"downCoefficient":3,"fortDownMoney":60})");

    // With cslHpA present, castleHP is not consulted, so the absent cslHpB reads 0 instead of
    // 800000. Reading replaces the whole factor: the missing downCoefficient drops from 3 to 0.
    f.setByJson(parse(R"({"cslHpA":900,"castleHP":800})"));
    EXPECT_EQ(f.cslHpA, 900000);
    EXPECT_EQ(f.cslHpB, 0);
    EXPECT_EQ(f.downCoefficient, 0);
    // An array in place of an object reads as if every key were missing.
    f.setByJson(parse("[]"));
    EXPECT_EQ(f.cslHpA, 0);
    // 3000000 x 1000 is 3e9, past the int range, so it is capped.
    f.setByJson(parse(R"({"castleHP":3000000})"));
    EXPECT_EQ(f.cslHpA, INT_MAX);
}

TEST_F(KeenActionCounterTest, SkillLevelBoxesHoldTenLevels) {
    KeenActionCounter::BoxSkillLvCount box;
    box.clear();
    for (int lv = 1; lv <= 10; ++lv) EXPECT_TRUE(box.increaseCount(lv));
    // The limit is on distinct levels, not on uses. With ten levels stored, all three ways of
    // adding an eleventh refuse, while level 3 can still be raised or overwritten.
    EXPECT_FALSE(box.increaseCount(11));
    EXPECT_FALSE(box.appendSLC(12, 1));
    EXPECT_FALSE(box.setCount(13, 4));
    EXPECT_EQ(box.size, 10);
    EXPECT_TRUE(box.increaseCount(3));
    EXPECT_EQ(box.getCount(3), 2);
    EXPECT_TRUE(box.setCount(3, 9));
    EXPECT_EQ(box.getCount(3), 9);
    // Asking for an unknown level gives 0, so a caller cannot tell it from a stored count of 0
    // except through findSLC().
    EXPECT_EQ(box.getCount(11), 0);
    EXPECT_EQ(box.findSLC(11), nullptr);
    ASSERT_NE(box.findSLC(10), nullptr);
    EXPECT_EQ(box.findSLC(10)->count, 1);

    // Counts stop at the 16-bit limit.
    box.setCount(1, 32767);
    // One more in a signed 16-bit count would wrap to -32768.
    box.increaseCount(1);
    EXPECT_EQ(box.getCount(1), 32767);

    box.clear();
    EXPECT_EQ(box.size, 0);
    EXPECT_EQ(box.getCount(3), 0);
}

// Levels appear in the order they were first stored, here 2 before 1, and a count of 0 is written
// too, unlike in getToJsonValue(). A box without levels adds no entry, so the second unit ID shows
// up only once arHeal is used.
TEST_F(KeenActionCounterTest, SkillLevelCountsForTheResultRequest) {
    KeenActionCounter k;
    k.arSteel.increaseCount(2);
    k.arSteel.increaseCount(2);
    k.arSteel.setCount(1, 0);
    Json::Value array(Json::arrayValue);
    k.getSkillLvCountForActCmdResult(array);
    EXPECT_EQ(Util::JsonValue::toCompactString(array),
              R"([{"info":[{"count":2,"skillLv":2},{"count":0,"skillLv":1}],"unitID":10100}])");
    k.arHeal.increaseCount(4);
    array = Json::Value(Json::arrayValue);
    k.getSkillLvCountForActCmdResult(array);
    ASSERT_EQ(array.size(), 2u);
    EXPECT_EQ(array[1]["unitID"].asInt(), 25000);

    Json::Value notArray(Json::objectValue);
    // A value that is not an array is left untouched, not converted.
    k.getSkillLvCountForActCmdResult(notArray);
    EXPECT_EQ(notArray.size(), 0u);
}

TEST_F(KeenActionCounterTest, SkillKeenFromTheSkillRecords) {
    // Records are matched to a box by nskillAction, 20 for arSteel and 22 for arHeal, and by level
    // within that action.
    setSkills(R"({"nskillID":2001,"nskillLevel":1,"nskillAction":20,"nskillKeenEffect":50},
                 {"nskillID":2002,"nskillLevel":2,"nskillAction":20,"nskillKeenEffect":80},
                 {"nskillID":3001,"nskillLevel":1,"nskillAction":22,"nskillKeenEffect":-5},
                 {"nskillID":3002,"nskillLevel":2,"nskillAction":22,"nskillKeenEffect":7})");
    KeenActionCounter k;
    k.arSteel.setCount(1, 3);  // 3 x 50
    k.arSteel.setCount(2, 2);  // 2 x 80
    k.arSteel.setCount(5, 1);  // above the highest level: level 2's 80
    k.arSteel.setCount(4, 0);  // no count
    const KeenCalcFactor f;
    EXPECT_EQ(k.getKeenToStealOfGoblin(f, master()), 150 + 160 + 80);
    k.arHeal.setCount(1, 10);  // a negative effect earns nothing
    k.arHeal.setCount(2, 3);
    // The negative effect is dropped before summing: 10 x -5 counts as 0 and 3 x 7 = 21 remains,
    // instead of -29.
    EXPECT_EQ(k.getKeenToHealOfAngel(f, master()), 21);
    // No record has action 99, so even a filled box earns nothing; a null master gives 0 in the
    // same way.
    EXPECT_EQ(KeenActionCounter::getBoxKeen(k.arSteel, 99, master()), 0);
    EXPECT_EQ(k.getKeenToStealOfGoblin(f, nullptr), 0);
}

TEST_F(KeenActionCounterTest, DefeatedUnitsLeaveOutTheCannon) {
    KeenActionCounter k;
    k.appendDefeatUnit(50000, 3);
    k.appendDefeatUnit(10100, 1);
    k.appendDefeatUnit(10100, 1);
    // This is the sum of the counts, 1 + 1, not the number of different units, and the 3 of unit
    // 50000 are in neither the sum nor the JSON list.
    EXPECT_EQ(k.getDefeatUnitCount(), 2);
    Json::Value out(Json::objectValue);
    k.getToJsonValue(out);
    EXPECT_EQ(Util::JsonValue::toCompactString(out["defeatUnitList"]), R"([{"count":2,"unitID":10100}])");
}

TEST_F(KeenActionCounterTest, JsonFormWritesPositiveEntriesAndReadsThemBack) {
    KeenActionCounter k;
    k.arSteel.setCount(3, 2);
    k.arSteel.setCount(0, 5);   // level 0: not written
    k.arSteel.setCount(4, 0);   // count 0: not written
    k.arHeal.setCount(1, 1);
    k.dmgWall = 2500;
    k.dmgBase = 1999;
    k.costUnit = 12;
    k.defeatLSize = 1;
    k.defeatBossC = 2;
    k.appendDefeatUnit(24000, 1);
    k.appendDefeatUnit(10000, 4);
    // An entry needs a positive ID and a positive count to be written, so this one and the next
    // are missing from the text. The list follows the map's ID order, 10000 before 24000, not the
    // order of appending.
    k.appendDefeatUnit(-3, 2);
    k.appendDefeatUnit(30000, 0);
    Json::Value out(Json::objectValue);
    out["fort"] = 3;  // keys already there stay
    k.getToJsonValue(out);
    EXPECT_EQ(Util::JsonValue::toCompactString(out),
              R"({"arHeal":[{"cnt":1,"sklLv":1}],"arSteel":[{"cnt":2,"sklLv":3}],"costUnit":12,"defeatBossC":2,)"
              R"("defeatLSize":1,"defeatUnitList":[{"count":4,"unitID":10000},{"count":1,"unitID":24000}],)"
              R"("dmgBase":1999,"dmgWall":2500,"fort":3})");

    KeenActionCounter back;
    const int judgment = back.randomJudgment;
    // Must be gone after reading: a list in the JSON replaces the map and is not merged into it.
    back.appendDefeatUnit(777, 1);
    back.setByJson(out);
    EXPECT_EQ(back.arSteel.size, 1);
    EXPECT_EQ(back.arSteel.getCount(3), 2);
    EXPECT_EQ(back.arHeal.getCount(1), 1);
    EXPECT_EQ(back.dmgWall, 2500);
    EXPECT_EQ(back.dmgBase, 1999);
    EXPECT_EQ(back.costUnit, 12);
    EXPECT_EQ(back.defeatLSize, 1);
    EXPECT_EQ(back.defeatBossC, 2);
    EXPECT_EQ(back.defeatUnitList, (std::map<int, int>{{10000, 4}, {24000, 1}}));
    // The tie-break value is not part of the JSON, so the reader keeps the one it drew itself.
    EXPECT_EQ(back.randomJudgment, judgment);
}

TEST_F(KeenActionCounterTest, LenientReading) {
    KeenActionCounter k;
    k.appendDefeatUnit(10000, 1);
    k.arSteel.setCount(1, 1);
    // Without "defeatUnitList" the map is kept; bad boxes read empty.
    k.setByJson(parse(R"({"arSteel":{"sklLv":1},"arHeal":[{"sklLv":2},{"sklLv":-1,"cnt":3},{"sklLv":70000,"cnt":2}],
                         "dmgWall":"9"})"));
    // An object in place of the array empties the box, although level 1 was stored before.
    EXPECT_EQ(k.arSteel.size, 0);
    EXPECT_EQ(k.arHeal.size, 1);
    // Of the three elements only the last counts: the first lacks cnt, the second has a negative
    // level, and 70000 is cut to the 16-bit limit 32767.
    EXPECT_EQ(k.arHeal.getCount(32767), 2);
    // A number in quotes is not converted and reads as 0.
    EXPECT_EQ(k.dmgWall, 0);
    EXPECT_EQ(k.defeatUnitList.size(), 1u);

    // Elements lacking a key are skipped; a repeated ID keeps the last count.
    k.setByJson(parse(R"({"defeatUnitList":[{"unitID":5},{"count":2},{"unitID":5,"count":1},{"unitID":5,"count":7},3]})"));
    EXPECT_EQ(k.defeatUnitList, (std::map<int, int>{{5, 7}}));
    k.setByJson(parse(R"({"defeatUnitList":"none"})"));
    // A list of the wrong type clears the map, while an absent list leaves it alone.
    EXPECT_TRUE(k.defeatUnitList.empty());

    // More than ten levels: the first ten are kept.
    std::string many = "{\"arSteel\":[";
    for (int lv = 1; lv <= 12; ++lv) many += std::string(lv > 1 ? "," : "") + "{\"sklLv\":" + std::to_string(lv) + ",\"cnt\":1}";
    many += "]}";
    k.setByJson(parse(many.c_str()));
    EXPECT_EQ(k.arSteel.size, 10);
    EXPECT_EQ(k.arSteel.getCount(11), 0);
}

TEST_F(KeenActionCounterTest, ClearingDrawsANewTieBreakValue) {
    Util::InitRand(31u);
    KeenActionCounter a;
    KeenActionCounter b;
    // Replays the stream from the same seed: building a counter takes one draw modulo 10000, so a
    // holds the first and b the second.
    srand48(31u);
    const int first = static_cast<int>(lrand48() % 10000);
    const int second = static_cast<int>(lrand48() % 10000);
    EXPECT_EQ(a.randomJudgment, first);
    EXPECT_EQ(b.randomJudgment, second);

    std::set<int> values;
    KeenActionCounter k;
    for (int i = 0; i < 20; ++i) {
        k.dmgWall = 5;
        k.appendDefeatUnit(1, 1);
        k.clear();
        EXPECT_EQ(k.dmgWall, 0);
        EXPECT_TRUE(k.defeatUnitList.empty());
        EXPECT_GE(k.randomJudgment, 0);
        EXPECT_LT(k.randomJudgment, 10000);
        values.insert(k.randomJudgment);
    }
    // Repeats among 20 draws from 10000 values are possible but rare, so up to four are tolerated.
    EXPECT_GT(values.size(), 15u);

    // Copying takes over the tie-break value without a new draw and gives the copy its own map.
    KeenActionCounter copy = k;
    k.appendDefeatUnit(9, 9);
    EXPECT_TRUE(copy.defeatUnitList.empty());
    EXPECT_EQ(copy.randomJudgment, k.randomJudgment);
}
