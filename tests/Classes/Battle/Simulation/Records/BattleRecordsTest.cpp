/*
 * Checks how battle records are written to JSON and read back, and the rules of a few small battle
 * helpers: equipment, event IDs and lift slots. The record tests fill a record, write it with
 * getToJsonValue, compare the exact key set, and read the result into another record with
 * setByJson. They also feed in missing or wrongly typed values, which mostly read as zero, and
 * reuse filled records to show which old values survive a read.
 */
#include "Battle/Simulation/BattleRecords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Battle/Simulation/UnitInfo.h"
#include "Util/JsonValue.h"
#include "support/JsonText.h"

namespace {

using Battle::BulletLocationInfo;
using Battle::PauseParams;
using Battle::TeamInfo;
using Battle::UnitLocationInfo;
using KeySet = std::set<std::string>;

// Returns the keys as a set, so comparisons ignore order while an extra key fails as surely as a
// missing one.
KeySet keysOf(const Json::Value& v) {
    const std::vector<std::string> names = Util::JsonValue::memberNames(v);
    return KeySet(names.begin(), names.end());
}

// Starts from an empty JSON object, so the result holds just the keys that getToJsonValue adds.
template <class Record>
Json::Value written(const Record& r) {
    Json::Value out(Json::objectValue);
    r.getToJsonValue(out);
    return out;
}

// write -> text -> parse -> read into a fresh record -> write gives the same text.
template <class Record>
void expectRoundTrip(const Record& r) {
    const std::string first = Util::JsonValue::toCompactString(written(r));
    Json::Value parsed;
    // ASSERT_TRUE needs a function returning void. On failure it leaves this helper, but the
    // calling test goes on.
    ASSERT_TRUE(Util::JsonValue::parse(first, parsed));
    Record back;
    back.setByJson(parsed);
    // Comparing texts lets one helper serve every record type. A value the writer leaves out would
    // go unnoticed here, so the tests also compare fields directly.
    EXPECT_EQ(Util::JsonValue::toCompactString(written(back)), first);
}

// Written for walls, bases and units alike.
const KeySet kCommonUnitKeys = {"objNum", "sID", "team", "nID", "x", "y", "h", "hp"};
// Written for a unit even when the value is 0, false or an empty text. Together with the common
// keys, a unit therefore has at least 22 keys.
const KeySet kAlwaysUnitKeys = {"fly",    "boss",   "sws",    "perSws",  "sklCnt", "sklAct", "sklCnc",
                                "sklReq", "sklAtk", "sklDead", "sklDmg", "bTSp",   "cndStr", "indStr"};
// Left out when the value is 0 or the list is empty. With all 23 present, a full unit has 45 keys.
const KeySet kOptionalUnitKeys = {"tfrm",     "afrm",     "sfrm",    "plsMaxHp", "plsAtk",  "plsDef",    "plsFrmMvN",
                                  "plsFrmMvA", "invFrm",  "sklFrm",  "sklBCell", "sklBlX",  "sklBlY",    "sklBlH",
                                  "TSpWFrm",  "TSpDmg",   "TSpDType", "FoxFrm",  "FoxMHp",  "FoxOHp",    "MkUnitID",
                                  "MkChrID",  "pcObjNums"};

// Takes pointers because an initializer list of sets would copy each set into the list first.
KeySet unite(std::initializer_list<const KeySet*> sets) {
    KeySet all;
    for (const KeySet* s : sets) all.insert(s->begin(), s->end());
    return all;
}

// Every unit field set to a distinct value that is not 0.
UnitLocationInfo fullUnit() {
    UnitLocationInfo u;
    // Above INT_MAX, so the number survives only if it is written and read as unsigned. The second
    // entry of pcObjNums does the same for the list.
    u.objNum = 4000000000u;
    u.sID = 77;
    u.team = 1;
    // Neither the wall nor the base ID, so the record is handled as a unit until a test changes
    // nID.
    u.nID = 1203;
    u.pos.set(-3, 4, 2);
    u.hp = 950;
    u.fly = u.boss = u.sws = u.perSws = true;
    u.tfrm = 1;
    u.afrm = 2;
    u.sfrm = 3;
    u.plsMaxHp = 4;
    u.plsAtk = -5;
    u.plsDef = 6;
    u.plsFrmMvN = 7;
    u.plsFrmMvA = 8;
    u.invFrm = 9;
    u.sklCnt = 10;
    u.sklAct = 11;
    u.sklFrm = 12;
    u.sklCnc = u.sklReq = u.sklAtk = u.sklDead = u.sklDmg = true;
    u.sklBCell = 13;
    u.sklBl.set(14, -15, 16);
    u.bTSp = true;
    u.TSpWFrm = 17;
    u.TSpDmg = 18;
    u.TSpDType = 19;
    u.FoxFrm = 20;
    u.FoxMHp = 21;
    u.FoxOHp = 22;
    u.MkUnitID = 23;
    u.MkChrID = 24;
    // Set even though a unit does not write them; the wall and base tests need values here, and
    // the unit tests show that they are dropped.
    u.ocA = 25;
    u.ocB = 26;
    u.pcObjNums = {5, 4000000001u, 7};
    // JSON stored as plain text: its quotes must be escaped on writing and come back unchanged.
    // The next field adds bytes outside ASCII to the same check.
    u.cndStr = "{\"c\":[1,2]}";
    u.indStr = "{\"k\":\"\xE5\xBF\x8D\"}";
    return u;
}

// ---- TeamInfo ----

TEST(TeamInfoTest, DefaultsAndTheElevenIntegerKeys) {
    TeamInfo t;
    const Json::Value out = written(t);
    EXPECT_EQ(keysOf(out), (KeySet{"mscr", "keen", "cstCurHp", "cstMaxHp", "smnMin", "smnMax", "canMin", "canMax",
                                   "cLv", "cwLv", "swLv"}));
    // The whole record is integers, so each value must be stored with an integer type, not as a
    // real number or text.
    for (const std::string& k : keysOf(out)) EXPECT_TRUE(out[k].isInt()) << k;
    EXPECT_EQ(out["cstCurHp"].asInt(), 1000);
    EXPECT_EQ(out["cstMaxHp"].asInt(), 1000);
    EXPECT_EQ(out["cLv"].asInt(), 1);
    EXPECT_EQ(out["cwLv"].asInt(), 1);
    EXPECT_EQ(out["swLv"].asInt(), 1);
    EXPECT_EQ(out["smnMax"].asInt(), 0);
}

TEST(TeamInfoTest, ReadsEachKeyIntoItsFieldAndRoundTrips) {
    TeamInfo t;
    t.setByJson(testkit::parseJson(R"({"mscr":12345,"keen":-7,"cstCurHp":300,"cstMaxHp":2000,"smnMin":1,"smnMax":9,
                                       "canMin":2,"canMax":8,"cLv":3,"cwLv":4,"swLv":5})"));
    EXPECT_EQ(t.milliScore, 12345);
    EXPECT_EQ(t.keen, -7);
    EXPECT_EQ(t.castleCurHp, 300);
    EXPECT_EQ(t.castleMaxHp, 2000);
    EXPECT_EQ(t.summonRange.min, 1);
    EXPECT_EQ(t.summonRange.max, 9);
    EXPECT_EQ(t.cannonRange.min, 2);
    EXPECT_EQ(t.cannonRange.max, 8);
    EXPECT_EQ(t.castleLv, 3);
    EXPECT_EQ(t.centerWallLv, 4);
    EXPECT_EQ(t.sideWallLv, 5);
    expectRoundTrip(t);
    expectRoundTrip(TeamInfo());
}

// The text "12" is not converted to 12; a wrong type counts as 0. Missing keys also give 0 and not
// the default, so cstMaxHp drops from 1000 to 0.
TEST(TeamInfoTest, MissingAndWronglyTypedKeysReadAsZero) {
    TeamInfo t;
    t.setByJson(testkit::parseJson(R"({"mscr":"12","cstCurHp":[5],"cLv":{"a":1},"keen":null})"));
    const Json::Value out = written(t);
    for (const std::string& k : keysOf(out)) EXPECT_EQ(out[k].asInt(), 0) << k;
    // Not an object at all.
    TeamInfo u;
    u.setByJson(testkit::parseJson("[1,2,3]"));
    EXPECT_EQ(u.castleMaxHp, 0);
}

// ---- FrameParam ----

TEST(FrameParamTest, ThreeIntegerKeysBothWays) {
    Battle::FrameParam f;
    EXPECT_EQ(keysOf(written(f)), (KeySet{"tmS", "tmF", "tmC"}));
    f.setByJson(testkit::parseJson(R"({"tmS":10,"tmF":5410,"tmC":"x"})"));
    EXPECT_EQ(f.tmS, 10);
    EXPECT_EQ(f.tmF, 5410);
    EXPECT_EQ(f.tmC, 0);
}

// ---- UnitLocationInfo ----

TEST(UnitLocationInfoTest, WallsAndBasesWriteExactlyTheTenKeys) {
    for (int32_t id : {UnitLocationInfo::kCastleWallID, UnitLocationInfo::kBaseID}) {
        UnitLocationInfo u = fullUnit();
        u.nID = id;
        const Json::Value out = written(u);
        const KeySet occupation = {"ocA", "ocB"};
        EXPECT_EQ(keysOf(out), unite({&kCommonUnitKeys, &occupation})) << id;
        EXPECT_EQ(out["ocA"].asInt(), 25);
        EXPECT_EQ(out["ocB"].asInt(), 26);
        EXPECT_EQ(out["objNum"].asUInt(), 4000000000u);
        EXPECT_EQ(out["x"].asInt(), -3);
        expectRoundTrip(u);
    }
}

// The record starts as unit 1203 and the JSON carries 9999. The branch follows the ID just read,
// not the old one, so nID must be read before the unit fields are considered.
TEST(UnitLocationInfoTest, ReadingAWallLeavesEveryUnitFieldAsItWas) {
    UnitLocationInfo u = fullUnit();
    // The unit keys are there but a wall does not read them.
    u.setByJson(testkit::parseJson(R"({"objNum":3,"sID":8,"team":0,"nID":9999,"x":1,"y":2,"h":0,"hp":40,
                                       "ocA":6,"ocB":7,"fly":0,"tfrm":99,"pcObjNums":[],"cndStr":"z"})"));
    EXPECT_EQ(u.objNum, 3u);
    EXPECT_EQ(u.nID, 9999);
    EXPECT_EQ(u.pos, IXYH(1, 2, 0));
    EXPECT_EQ(u.hp, 40);
    EXPECT_EQ(u.ocA, 6);
    EXPECT_EQ(u.ocB, 7);
    // A fresh copy of the starting values, to compare with the fields that must not have changed.
    const UnitLocationInfo ref = fullUnit();
    EXPECT_TRUE(u.fly);
    EXPECT_EQ(u.tfrm, ref.tfrm);
    EXPECT_EQ(u.sklBl, ref.sklBl);
    EXPECT_EQ(u.MkChrID, ref.MkChrID);
    EXPECT_EQ(u.pcObjNums, ref.pcObjNums);
    EXPECT_EQ(u.cndStr, ref.cndStr);
    EXPECT_EQ(u.indStr, ref.indStr);
}

// Only nID is set. The 14 fixed unit keys still appear, flags as the integer 0 and texts as empty
// strings, while the optional ones are missing.
TEST(UnitLocationInfoTest, AMinimalUnitOmitsEveryZeroValueButKeepsTheTexts) {
    UnitLocationInfo u;
    u.nID = 1001;
    const Json::Value out = written(u);
    EXPECT_EQ(keysOf(out), unite({&kCommonUnitKeys, &kAlwaysUnitKeys}));
    EXPECT_TRUE(out["cndStr"].isString());
    EXPECT_EQ(out["cndStr"].asString(), "");
    EXPECT_EQ(out["indStr"].asString(), "");
    EXPECT_TRUE(out["fly"].isInt());
    EXPECT_EQ(out["fly"].asInt(), 0);
    expectRoundTrip(u);
}

TEST(UnitLocationInfoTest, AFullUnitWritesEveryKeyAndRoundTrips) {
    const UnitLocationInfo u = fullUnit();
    const Json::Value out = written(u);
    EXPECT_EQ(keysOf(out), unite({&kCommonUnitKeys, &kAlwaysUnitKeys, &kOptionalUnitKeys}));
    EXPECT_EQ(out["sklBlY"].asInt(), -15);
    EXPECT_EQ(out["bTSp"].asInt(), 1);
    ASSERT_TRUE(out["pcObjNums"].isArray());
    EXPECT_EQ(out["pcObjNums"][1].asUInt(), 4000000001u);
    expectRoundTrip(u);

    // Field checks on top of the round trip: they would catch two keys swapped in the same way by
    // both writer and reader.
    UnitLocationInfo back;
    back.setByJson(out);
    EXPECT_EQ(back.plsAtk, -5);
    EXPECT_EQ(back.sklBl, IXYH(14, -15, 16));
    EXPECT_TRUE(back.sklDead);
    EXPECT_EQ(back.pcObjNums, u.pcObjNums);
    EXPECT_EQ(back.indStr, u.indStr);
    EXPECT_EQ(back.ocA, 0);  // a unit does not carry the base values
}

// Each case starts from a minimal unit and changes one field. Negative values count as set, as
// invFrm = -1 shows, and a list holding a single 0 is written because it is not empty.
TEST(UnitLocationInfoTest, EachOptionalValueAppearsAloneWhenSet) {
    // One value not 0 adds exactly its own key.
    struct Case {
        const char* key;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*set)(UnitLocationInfo&);
    };
    const Case cases[] = {
        {"tfrm", [](UnitLocationInfo& u) { u.tfrm = 1; }},
        {"invFrm", [](UnitLocationInfo& u) { u.invFrm = -1; }},
        {"sklFrm", [](UnitLocationInfo& u) { u.sklFrm = 3; }},
        {"sklBlH", [](UnitLocationInfo& u) { u.sklBl.h = 2; }},
        {"sklBlX", [](UnitLocationInfo& u) { u.sklBl.x = -2; }},
        {"FoxOHp", [](UnitLocationInfo& u) { u.FoxOHp = 5; }},
        {"MkChrID", [](UnitLocationInfo& u) { u.MkChrID = 8; }},
        {"pcObjNums", [](UnitLocationInfo& u) { u.pcObjNums = {0}; }},
    };
    for (const Case& c : cases) {
        UnitLocationInfo u;
        u.nID = 5;
        c.set(u);
        KeySet expected = unite({&kCommonUnitKeys, &kAlwaysUnitKeys});
        expected.insert(c.key);
        EXPECT_EQ(keysOf(written(u)), expected) << c.key;
        expectRoundTrip(u);
    }
}

// The writer omits zeros and empty lists, so for a unit a missing key has to mean zero or empty.
// If the old values stayed, a reused record would mix two states.
TEST(UnitLocationInfoTest, AMissingLinkListEmptiesTheOldOne) {
    UnitLocationInfo u = fullUnit();
    u.setByJson(testkit::parseJson(R"({"nID":1203,"fly":1})"));
    EXPECT_TRUE(u.pcObjNums.empty());
    EXPECT_EQ(u.tfrm, 0);
    EXPECT_EQ(u.cndStr, "");
    EXPECT_TRUE(u.fly);
    EXPECT_FALSE(u.boss);
}

// Any integer other than 0 sets a flag, so 2 and -1 are both true, while the text "1" reads as 0
// and gives false. The negative objNum becomes 0 instead of wrapping to a large unsigned number.
TEST(UnitLocationInfoTest, FlagsAreNotZeroAndWrongTypesReadAsZero) {
    UnitLocationInfo u;
    u.setByJson(testkit::parseJson(R"({"nID":"9999","objNum":-4,"hp":"12","fly":2,"boss":-1,"sws":"1",
                                       "sklCnc":true,"perSws":0.5,"pcObjNums":{"a":1},"cndStr":7,"indStr":[1]})"));
    // A string nID is 0, so this is a unit, not a wall.
    EXPECT_EQ(u.nID, 0);
    EXPECT_EQ(u.objNum, 0u);
    EXPECT_EQ(u.hp, 0);
    EXPECT_TRUE(u.fly);
    EXPECT_TRUE(u.boss);
    EXPECT_FALSE(u.sws);
    EXPECT_TRUE(u.sklCnc);
    EXPECT_FALSE(u.perSws);  // 0.5 truncates to 0
    EXPECT_TRUE(u.pcObjNums.empty());
    EXPECT_EQ(u.cndStr, "7");  // numbers read as text
    EXPECT_EQ(u.indStr, "");

    UnitLocationInfo v;
    // Bad entries turn into 0 and are not dropped, so the list keeps its length of five and 6
    // stays in the last position.
    v.setByJson(testkit::parseJson(R"({"nID":3,"pcObjNums":[4,"x",-1,null,6]})"));
    EXPECT_EQ(v.pcObjNums, (std::vector<uint32_t>{4, 0, 0, 0, 6}));
}

// Covers the copy constructor and assignment separately, each against the text of the source
// record.
TEST(UnitLocationInfoTest, CopiesCarryEveryField) {
    const UnitLocationInfo u = fullUnit();
    UnitLocationInfo copy(u);
    UnitLocationInfo assigned;
    assigned = u;
    const std::string text = Util::JsonValue::toCompactString(written(u));
    EXPECT_EQ(Util::JsonValue::toCompactString(written(copy)), text);
    EXPECT_EQ(Util::JsonValue::toCompactString(written(assigned)), text);
}

// ---- BulletLocationInfo ----

TEST(BulletLocationInfoTest, SixteenKeysAndARoundTrip) {
    BulletLocationInfo b;
    EXPECT_EQ(keysOf(written(b)), (KeySet{"uRng", "team", "type", "flyFrm", "flyAll", "atkS", "atkC", "shtuID",
                                          "trgObjNum", "tx", "ty", "th", "bTrgFly", "cx", "cy", "ch"}));
    expectRoundTrip(b);

    // This and trgObjNum lie above INT_MAX and would be damaged by a signed conversion.
    b.uRng = 3000000000u;
    b.team = 1;
    b.type = 4;
    b.flyFrm = 5;
    b.flyAll = 30;
    b.atkS = 120;
    b.atkC = 80;
    b.shtuID = 1102;
    b.trgObjNum = 4000000000u;
    b.target.set(9, 2, 1);
    b.bTrgFly = true;
    b.cur.set(-1, 3, 4);
    const Json::Value out = written(b);
    EXPECT_EQ(out["uRng"].asUInt(), 3000000000u);
    EXPECT_EQ(out["bTrgFly"].asInt(), 1);
    EXPECT_EQ(out["th"].asInt(), 1);
    EXPECT_EQ(out["cx"].asInt(), -1);
    expectRoundTrip(b);

    BulletLocationInfo back;
    back.setByJson(out);
    EXPECT_EQ(back.target, IXYH(9, 2, 1));
    EXPECT_EQ(back.cur, IXYH(-1, 3, 4));
    EXPECT_EQ(back.trgObjNum, 4000000000u);
    EXPECT_TRUE(back.bTrgFly);

    // The record still holds the values read above. Texts read as 0 or false, and the absent cx,
    // cy and ch reset cur to its default.
    back.setByJson(testkit::parseJson(R"({"uRng":"3","tx":"9","bTrgFly":"1"})"));
    EXPECT_EQ(back.uRng, 0u);
    EXPECT_EQ(back.target.x, 0);
    EXPECT_FALSE(back.bTrgFly);
    EXPECT_EQ(back.cur, IXYH());
}

// ---- PauseParams ----

PauseParams fullPause() {
    PauseParams p;
    p.frame.tmS = 30;
    p.frame.tmF = 5430;
    p.frame.tmC = 812;
    p.client.fScrX = 12.5f;
    p.client.fScrY = -3.25f;
    // 0.1 has no exact binary form, so the text must carry enough digits to restore the same
    // float. 12.5 and -3.25 are exact.
    p.client.fScl = 0.1f;
    p.server.keenCalcFactor.set(3, 40, 5, 2000);
    p.teamParamA.milScore = 1500;
    p.teamParamA.occupied = true;
    p.teamParamB.wallCurHp = 20;
    PauseParams::UserParam a;
    a.sID = 4000000000u;
    a.cost.init(50, 0.25f);
    a.cost.setHaveCost(17);
    // summonCounts is a std::map, so the keys given as 30, -4, 7 are kept and written as -4, 7,
    // 30.
    a.summonCounts = {{30, 2}, {-4, 1}, {7, 9}};
    PauseParams::UserParam b;
    b.sID = 9;
    p.users = {a, b};
    return p;
}

// The frame values sit at the top level next to the nested objects, so there is no separate key
// for the frame. Each summon count becomes an object with the unit ID in k1 and the count in k2.
TEST(PauseParamsTest, TopLevelKeysAndTheNestedForms) {
    const Json::Value out = written(fullPause());
    EXPECT_EQ(keysOf(out), (KeySet{"tmS", "tmF", "tmC", "cltParam", "srvParam", "teamParamA", "teamParamB",
                                   "userParam"}));
    EXPECT_EQ(keysOf(out["cltParam"]), (KeySet{"fScrX", "fScrY", "fScl"}));
    EXPECT_TRUE(out["cltParam"]["fScl"].isDouble());
    EXPECT_EQ(keysOf(out["srvParam"]), KeySet{"kcf"});
    EXPECT_EQ(out["tmC"].asInt(), 812);

    const Json::Value& users = out["userParam"];
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(keysOf(users[0]), (KeySet{"sID", "bc", "msc"}));
    EXPECT_EQ(users[0]["sID"].asUInt(), 4000000000u);
    // Ascending unit ID, whatever the insertion order.
    const Json::Value& msc = users[0]["msc"];
    ASSERT_EQ(msc.size(), 3u);
    EXPECT_EQ(msc[0]["k1"].asInt(), -4);
    EXPECT_EQ(msc[1]["k1"].asInt(), 7);
    EXPECT_EQ(msc[1]["k2"].asInt(), 9);
    EXPECT_EQ(msc[2]["k1"].asInt(), 30);
    // A user without summons still writes an empty array and does not leave the key out.
    EXPECT_TRUE(users[1]["msc"].isArray());
    EXPECT_EQ(users[1]["msc"].size(), 0u);
}

TEST(PauseParamsTest, FullAndEmptyRecordsRoundTrip) {
    expectRoundTrip(fullPause());
    expectRoundTrip(PauseParams());

    PauseParams back;
    back.setByJson(written(fullPause()));
    EXPECT_FLOAT_EQ(back.client.fScl, 0.1f);
    EXPECT_EQ(back.server.keenCalcFactor.castleDownMoney, 40);
    EXPECT_TRUE(back.teamParamA.occupied);
    EXPECT_EQ(back.teamParamB.wallCurHp, 20);
    ASSERT_EQ(back.users.size(), 2u);
    EXPECT_EQ(back.users[0].cost.getHaveCost(), 17);
    EXPECT_EQ(back.users[0].summonCounts, (std::map<int32_t, int32_t>{{-4, 1}, {7, 9}, {30, 2}}));
}

// The second entry for unit 5 replaces the count 1 with 3. Filling the map with insert would keep
// the 1 instead.
TEST(PauseParamsTest, ARepeatedUnitIDKeepsTheLastCount) {
    PauseParams p;
    p.setByJson(testkit::parseJson(R"({"userParam":[{"sID":1,"msc":[{"k1":5,"k2":1},{"k1":5,"k2":3}]}]})"));
    ASSERT_EQ(p.users.size(), 1u);
    EXPECT_EQ(p.users[0].summonCounts, (std::map<int32_t, int32_t>{{5, 3}}));
}

// A nested part is read only if its key is present, so client, server and team values survive. The
// frame has no key of its own: tmS is missing at the top level and becomes 0.
TEST(PauseParamsTest, AbsentPartsKeepTheirValuesAndTheUserListIsRebuilt) {
    PauseParams p = fullPause();
    p.setByJson(testkit::parseJson(R"({"tmC":5,"srvParam":{},"userParam":[{"sID":2}]})"));
    EXPECT_EQ(p.frame.tmS, 0);  // the frame is read from the top level always
    EXPECT_EQ(p.frame.tmC, 5);
    EXPECT_FLOAT_EQ(p.client.fScrX, 12.5f);
    EXPECT_EQ(p.server.keenCalcFactor.castleDownMoney, 40);  // no "kcf"
    EXPECT_EQ(p.teamParamA.milScore, 1500);
    ASSERT_EQ(p.users.size(), 1u);
    EXPECT_EQ(p.users[0].sID, 2u);
    // No "bc": the gauge a new user starts with.
    const BattleCost fresh;
    EXPECT_EQ(p.users[0].cost.getHaveCost(), fresh.getHaveCost());
    EXPECT_TRUE(p.users[0].summonCounts.empty());

    // "userParam" not an array empties the list; wrong types inside read as 0.
    p.setByJson(testkit::parseJson(R"({"userParam":{"sID":3}})"));
    EXPECT_TRUE(p.users.empty());
    // The entry 7 is no object but still produces a user, hence two users. In the second, both the
    // 1 and the object with a text k1 read as ID 0 with count 0, so they fall together into the
    // single pair {0, 0}.
    p.setByJson(testkit::parseJson(R"({"cltParam":{"fScrX":"1.5"},"userParam":[7,{"sID":"3","msc":[1,{"k1":"2"}]}]})"));
    EXPECT_EQ(p.client.fScrX, 0.f);
    ASSERT_EQ(p.users.size(), 2u);
    EXPECT_EQ(p.users[1].sID, 0u);
    EXPECT_EQ(p.users[1].summonCounts, (std::map<int32_t, int32_t>{{0, 0}}));
}

// ---- _equipment ----

TEST(EquipmentTest, TakesThePositionCodeAsAnIntegerAndTheIndex) {
    const DataBase::ModelEquipInfo info("Head", 4);
    const Battle::_equipment e(info);
    EXPECT_EQ(e.position, static_cast<int32_t>(_code4C("Head").getValue()));
    EXPECT_NE(e.position, static_cast<int32_t>(_code4C("Body").getValue()));
    EXPECT_EQ(e.index, 4);
}

// ---- ObjectEvent ----

TEST(ObjectEventTest, EachIDAtMostOnce) {
    BattleChr::ObjectEvent ev;
    EXPECT_FALSE(ev.isEnableEventID(3));
    EXPECT_TRUE(ev.addEventID(3));
    EXPECT_TRUE(ev.addEventID(-1));
    EXPECT_FALSE(ev.addEventID(3));
    EXPECT_EQ(ev.getEventIDs(), (std::vector<int32_t>{3, -1}));
    EXPECT_TRUE(ev.isEnableEventID(-1));
    EXPECT_FALSE(ev.removeEventID(8));
    EXPECT_TRUE(ev.removeEventID(3));
    EXPECT_FALSE(ev.isEnableEventID(3));
    EXPECT_FALSE(ev.removeEventID(3));
    EXPECT_TRUE(ev.addEventID(3));
    EXPECT_EQ(ev.getEventIDs(), (std::vector<int32_t>{-1, 3}));
}

// ---- KngLiftInfo ----

TEST(KngLiftInfoTest, InitClampsTheLimit) {
    const struct {
        int n;
        int maxLift;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {7, 3}};
    for (const auto& c : cases) {
        BattleChr::KngLiftInfo k;
        k.addChrID(9);
        k.Init(c.n);
        EXPECT_EQ(k.maxLift, c.maxLift) << c.n;
        EXPECT_TRUE(k.isEmpty());
        EXPECT_EQ(k.getChrID(0), 0u);
    }
    EXPECT_EQ(BattleChr::KngLiftInfo().maxLift, 3);
}

TEST(KngLiftInfoTest, ThreeSlotsFillInOrderAndClearingKeepsTheCount) {
    BattleChr::KngLiftInfo k;
    k.addChrID(0);  // 0 is no character
    EXPECT_TRUE(k.isEmpty());
    k.addChrID(11);
    k.addChrID(12);
    EXPECT_FALSE(k.isFull());
    k.addChrID(13);
    EXPECT_TRUE(k.isFull());
    // All three slots are taken, so this ID is dropped and the count stays 3. Reading slot 3 or -1
    // gives 0, the value for no character.
    k.addChrID(14);
    EXPECT_EQ(k.getLiftCount(), 3);
    EXPECT_EQ(k.getChrID(0), 11u);
    EXPECT_EQ(k.getChrID(2), 13u);
    EXPECT_EQ(k.getChrID(3), 0u);
    EXPECT_EQ(k.getChrID(-1), 0u);
    // Only zeroes slot 1: the ID in slot 2 does not move up, and the count still says 3. Slot 5
    // does not exist, and the call for it is ignored.
    k.clearChrID(1);
    k.clearChrID(5);
    EXPECT_EQ(k.getChrID(1), 0u);
    EXPECT_EQ(k.getChrID(2), 13u);
    EXPECT_EQ(k.getLiftCount(), 3);
}

// isFull compares with maxLift, while addChrID does not stop at it. With a limit of 1, a second ID
// is still stored, so callers must ask isFull before adding.
TEST(KngLiftInfoTest, TheLimitOnlyMakesItFull) {
    BattleChr::KngLiftInfo k;
    k.Init(1);
    k.addChrID(5);
    EXPECT_TRUE(k.isFull());
    // The limit is the caller's test; adding still fills the next slot.
    k.addChrID(6);
    EXPECT_EQ(k.getLiftCount(), 2);
    EXPECT_EQ(k.getChrID(1), 6u);
}

}  // namespace
