// The unit kind table: lookups, derived unit lists, stat sums and voices.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "MasterDataFixture.h"
#include "support/MasterUnitRecordText.h"
#include "Util/Rand.h"

namespace {

using namespace DataBase;
using mastertest::table;
using U = MasterUnitParameter;

// Checks the unit table: its lookups, the lists a load derives from it, the stat sums that also
// read the equipment tables, and the voice lists. The tables are those of the shared master data,
// because the sums need units and equipment loaded side by side. Voices take a fixed order: cues
// are registered, units are loaded, then a setup call fills the lists from which later calls pick.
// The last test needs no fixture; it feeds the same texts to two loaders and compares answers and
// records.
class MasterUnitParameterArrayTest : public mastertest::MasterFixture {
protected:
    MasterUnitParameterArray& units() { return master()->mMasterUnitParameterArray; }
    // Null for an unknown id, so tests dereference the result only for ids they have loaded.
    const MasterUnitParameter* unit(int id) { return units().getMasterUnitParameterWithID(id, false); }
    // The -1 put in first must vanish, which shows that getWeakUnitTable() replaces the list and
    // does not append. Asking with true gives unknown units an empty list where null would crash.
    std::vector<int> weak(int id) {
        std::vector<int> out{-1};
        units().getMasterUnitParameterWithID(id, true)->getWeakUnitTable(out);
        return out;
    }
};

// The cues of the loaded banks by name; every other name is in no bank.
std::map<std::string, int>& cues() {
    // Shared by all tests, because lookupCue() is passed as a plain function pointer and cannot
    // carry state of its own; the voice fixture clears it around each test.
    static std::map<std::string, int> table;
    return table;
}
int lookupCue(const char* name) {
    auto it = cues().find(name);
    return it == cues().end() ? -1 : it->second;
}

TEST_F(MasterUnitParameterArrayTest, LookupsByIdNameAndModelCode) {
    ASSERT_TRUE(units().initWithJsonText(table(
        "{\"ID\": 30, \"nameE\": \"TWIN\", \"mcode\": \"M2\", \"cstScale\": 80},"
        "{\"ID\": 20, \"nameE\": \"TWIN\", \"mcode\": \"M2\"}, {\"ID\": 10, \"nameE\": \"ONE\", \"mcode\": \"M1\"}")));
    EXPECT_EQ(unit(20)->ID, 20);
    EXPECT_EQ(unit(21), nullptr);
    EXPECT_EQ(units().getMasterUnitParameterWithID(21, true), &U::empty());
    // Units 30 and 20 share the name, and 30 comes first in the text; the lower key wins.
    EXPECT_EQ(units().getMasterUnitParameterWithNameE("TWIN")->ID, 20) << "first in key order";
    EXPECT_EQ(units().getMasterUnitParameterWithNameE("NOBODY"), &U::empty());
    EXPECT_EQ(units().getMasterUnitParameterWithNameE("NOBODY")->ID, 0);
    // A model code lookup signals a miss, a null code included, with -1, where the name lookup
    // answers the empty record with ID 0.
    EXPECT_EQ(units().getMasterIDWithModelCode("M2"), 20);
    EXPECT_EQ(units().getMasterIDWithModelCode("M9"), -1);
    EXPECT_EQ(units().getMasterIDWithModelCode(nullptr), -1);
    // The scale is stored in percent, so 80 becomes 0.8. An unknown unit gets the neutral 1, but a
    // known unit without the field gets 0.
    EXPECT_FLOAT_EQ(units().getCslUnitScale(30), 0.8f);
    EXPECT_EQ(units().getCslUnitScale(99), 1.f);
    EXPECT_EQ(units().getCslUnitScale(10), 0.f) << "cstScale absent";

    // The walk includes the default record under key 0.
    std::vector<int> walk;
    // Each step finds its place again by the ID of the record passed in, so a record need not
    // belong to the table as long as its ID is a key.
    for (const U* u = units().get1stMasterUnitParameter(); u; u = units().getNextMasterUnitParameter(u))
        walk.push_back(u->ID);
    EXPECT_EQ(walk, (std::vector<int>{0, 10, 20, 30}));
    EXPECT_EQ(units().getNextMasterUnitParameter(nullptr), nullptr);
    U stranger;
    stranger.ID = 15;
    // The walk does not move on to the next higher key, 20, when 15 itself is absent.
    EXPECT_EQ(units().getNextMasterUnitParameter(&stranger), nullptr) << "an ID that is not a key";
    EXPECT_EQ(units().getNextMasterUnitParameter(&U::empty())->ID, 10) << "found by its ID 0";

    float atk = -1, def = -1, hp = -1;
    // The outputs start at -1, so a sum of 0 shows that an unknown unit writes zeros and does not
    // leave them untouched.
    units().getBattleBaseParam(99, &atk, &def, &hp);
    EXPECT_EQ(atk + def + hp, 0.f);
    units().getBattleBaseParam(10, nullptr, nullptr, nullptr);

    units().releaseAll();
    // Releasing removes the default record too, so the walk has no start.
    EXPECT_EQ(units().get1stMasterUnitParameter(), nullptr);
    EXPECT_FALSE(units().initWithJsonFile(nullptr));
}

TEST_F(MasterUnitParameterArrayTest, StrongTargetListsAreDerivedOntoTheTargets) {
    // A unit that names a strong target is entered in the weak list of that target. For unit 20,
    // the 400 list of unit 2 gives 2, the 300 list of unit 1 gives 1, the plain list of unit 2
    // gives 2 twice, and the 125 list of unit 1 gives 1.
    ASSERT_TRUE(units().initWithJsonText(
        table("{\"ID\": 1, \"strongTargetNames300\": \"20,30,99\", \"strongTargetNames125\": \"20\"},"
              "{\"ID\": 2, \"strongTargetNames400\": \"20\", \"strongTargetNames\": \"20,20\"},"
              "{\"ID\": 3, \"antiDmgValTargetNames075\": \"30\", \"antiDmgValTargetNames050\": \"30\","
              " \"antiDmgValTargetNames025\": \"30\", \"manualStrongTarget\": \"5,6,20\"},"
              "{\"ID\": 5}, {\"ID\": 20}, {\"ID\": 30, \"strongTargetNames150\": \"x,\"}")));
    // 400 first, then 300, the plain list, 125; a unit named twice twice.
    EXPECT_EQ(weak(20), (std::vector<int>{2, 1, 2, 2, 1}));
    // Only the 300 list of unit 1 names unit 30; the lists of unit 3 reduce damage and feed
    // another table.
    EXPECT_EQ(weak(30), (std::vector<int>{1}));
    EXPECT_EQ(weak(99), (std::vector<int>{})) << "missing units get nothing";
    // "x," names unit 0 twice: the default record collects the entries.
    EXPECT_EQ(weak(0), (std::vector<int>{30, 30}));

    std::vector<int> down{-1};
    unit(30)->getAtkDownUnitTable(down);
    EXPECT_EQ(down, (std::vector<int>{3, 3})) << "050 then 075; 025 is not indexed";
    std::vector<int> manual{-1};
    unit(3)->getManualStrongUnitTable(manual);
    // Unit 6 is named but has no record, so it is left out; the order of the text is kept.
    EXPECT_EQ(manual, (std::vector<int>{5, 20}));

    // A reload derives afresh instead of appending to old lists.
    ASSERT_TRUE(units().initWithJsonText(table("{\"ID\": 1, \"strongTargetNames300\": \"20\"}, {\"ID\": 20}")));
    EXPECT_EQ(weak(20), (std::vector<int>{1}));
}

TEST_F(MasterUnitParameterArrayTest, SpecialMadeUnitsAreListedOnce) {
    ASSERT_TRUE(units().initWithJsonText(
        table("{\"ID\": 1, \"useUnitNames\": \"7,8\"}, {\"ID\": 2, \"useUnitNames\": \"8,7,9\"}, {\"ID\": 3}")));
    // Units 7 and 8 are named by both rows but are entered once. The list holds the named units,
    // not the ones that name them, so unit 1 is not in it.
    EXPECT_EQ(units().getSpecialMadeUnitIDArray(), (std::vector<int>{7, 8, 9}));
    EXPECT_TRUE(units().isSpecialMadeUnit(7));
    EXPECT_FALSE(units().isSpecialMadeUnit(1));
    ASSERT_TRUE(units().initWithJsonText(table("{\"ID\": 1}")));
    // The list is built anew by a load; unit 7 from the earlier text must not linger.
    EXPECT_FALSE(units().isSpecialMadeUnit(7));
}

TEST_F(MasterUnitParameterArrayTest, IdsByEggTypeAreAppendedInKeyOrder) {
    ASSERT_TRUE(units().initWithJsonText(
        table("{\"ID\": 9, \"eggGetType\": 2}, {\"ID\": 4, \"eggGetType\": 2}, {\"ID\": 5, \"eggGetType\": 1}")));
    // The 100 already in the list has to survive, as this call appends, unlike getWeakUnitTable().
    std::vector<int> out{100};
    units().getIDListByEggGetType(out, 2);
    EXPECT_EQ(out, (std::vector<int>{100, 4, 9}));
    out.clear();
    // No row has type 0; the default record with ID 0 matches.
    units().getIDListByEggGetType(out, 0);
    EXPECT_EQ(out, (std::vector<int>{0})) << "the default record";
}

TEST_F(MasterUnitParameterArrayTest, EquipmentBonusesCountOnlyTheUnitsOwnEquipment) {
    // Equipment values are thousandths of these stats: an attack of 100 on a base of 333 adds
    // 33.3.
    ASSERT_TRUE(units().initWithJsonText(table("{\"ID\": 500, \"atk\": 333, \"def\": 100, \"HP\": 1001}")));
    ASSERT_TRUE(master()->mMasterUnitBuguArray.initWithJsonText(
        table("{\"bguID\": 11, \"bguUnitID\": 500, \"bguAtk\": 100, \"bguDef\": 15, \"bguHP\": 999},"
              "{\"bguID\": 12, \"bguUnitID\": 500, \"bguAtk\": 100, \"bguDef\": 15, \"bguHP\": 1},"
              "{\"bguID\": 13, \"bguUnitID\": 600, \"bguAtk\": 1000}",
              "BuguArray")));
    int atk = -1, def = -1, hp = -1;
    // Piece 13 belongs to unit 600 and 99 has no record, so only 11 and 12 count. The total is cut
    // to a whole number after each piece, so the order and number of pieces affect the result.
    units().getBattlePotentialParam(500, {11, 12, 13, 99}, &atk, &def, &hp);
    // 33.3 -> 33, then 33 + 33.3 -> 66; 1.5 -> 1, then 2.5 -> 2; 999.999 -> 999, then 1000.001 -> 1000.
    EXPECT_EQ(atk, 66);
    EXPECT_EQ(def, 2);
    EXPECT_EQ(hp, 1000);
    // Outputs may be null one by one, and the 66 left in atk must be overwritten with 0.
    units().getBattlePotentialParam(500, {13}, &atk, nullptr, nullptr);
    EXPECT_EQ(atk, 0) << "equipment of another unit adds nothing";

    ASSERT_TRUE(master()->mMasterBuguKibidangoArray.initWithJsonText(
        table("{\"bguID\": 5001, \"bguUnitID\": 500, \"bguAtk\": 500, \"bguHP\": 10},"
              "{\"bguID\": 5002, \"bguUnitID\": 1, \"bguAtk\": 500}")));
    // Only 5001 counts, since 5002 belongs to unit 1 and 5003 does not exist. Attack is 333 * 500
    // / 1000 = 166.5, cut to 166, and HP is 1001 * 10 / 1000 = 10.01, cut to 10.
    units().getBuguKibidangoPotentialParam(500, {5001, 5002, 5003}, &atk, &def, &hp);
    EXPECT_EQ(atk, 166);
    EXPECT_EQ(def, 0);
    EXPECT_EQ(hp, 10);
}

// Adds a fake cue lookup to the unit table tests. The lookup is static state of the unit class, so
// it is installed before every test, also because one test replaces it with null.
class UnitVoiceTest : public MasterUnitParameterArrayTest {
protected:
    void SetUp() override {
        MasterUnitParameterArrayTest::SetUp();
        cues().clear();
        U::setCueIDLookup(&lookupCue);
        Util::InitRand(7u);
    }
    void TearDown() override {
        cues().clear();
        MasterUnitParameterArrayTest::TearDown();
    }
    // The first id gets the bare name and the following ones a number from 1: HUM1 with VOICE and
    // {11, 12} registers SE_HUM1_VOICE as 11 and SE_HUM1_VOICE1 as 12.
    void addCues(const std::string& name, const char* kind, std::initializer_list<int> ids) {
        int n = 0;
        for (int id : ids) {
            cues()["SE_" + name + "_" + kind + (n ? std::to_string(n) : std::string())] = id;
            ++n;
        }
    }
    // Every cue that getVoiceID answers over many draws.
    std::vector<int> drawn(const U* u, int group, int second) {
        // The result is trusted to hold every candidate: with three equally likely cues, the
        // chance of missing one in 200 draws is about 3 * (2/3)^200, which is practically nil.
        std::vector<int> seen;
        for (int i = 0; i < 200; ++i) {
            const int id = u->getVoiceID(group, second);
            if (std::find(seen.begin(), seen.end(), id) == seen.end()) seen.push_back(id);
        }
        // The draws come in random order, so they are sorted to compare with a fixed list.
        std::sort(seen.begin(), seen.end());
        return seen;
    }
};

TEST_F(UnitVoiceTest, SoundNamesByIdAndModelCode) {
    addCues("HUM1", "VOICE", {11, 12});
    addCues("HUM2", "VOICE", {21});
    addCues("HUM3", "VOICE", {31});
    addCues("GOB", "VOICE", {41});
    addCues("ZED", "VOICE", {51});
    ASSERT_TRUE(units().initWithJsonText(
        table("{\"ID\": 10000, \"mcode\": \"ZED\"}, {\"ID\": 7, \"mcode\": \"FIT\"}, {\"ID\": 10010},"
              "{\"ID\": 8, \"mcode\": \"MAG\"}, {\"ID\": 9, \"mcode\": \"gob\"}, {\"ID\": 10, \"mcode\": \"NONE\"}")));
    units().setupVoice();
    // The ID takes precedence over the model code: unit 10000 carries ZED, which has cue 51, but
    // gets the cues of HUM1.
    EXPECT_EQ(unit(10000)->getVoiceList(U::VOICE_LIST_VOICE), (std::vector<int>{11, 12}));
    // Some model codes stand for another sound name, as FIT for HUM1 here and MAG for HUM3 below;
    // other codes are used upper-cased.
    EXPECT_EQ(unit(7)->getVoiceList(U::VOICE_LIST_VOICE), (std::vector<int>{11, 12}));
    EXPECT_EQ(unit(10010)->getVoiceList(U::VOICE_LIST_VOICE), (std::vector<int>{21}));
    EXPECT_EQ(unit(8)->getVoiceList(U::VOICE_LIST_VOICE), (std::vector<int>{31}));
    EXPECT_EQ(unit(9)->getVoiceList(U::VOICE_LIST_VOICE), (std::vector<int>{41})) << "upper-cased";
    EXPECT_TRUE(unit(10)->getVoiceList(U::VOICE_LIST_VOICE).empty());
    // An empty list must give -1 and not lead to a draw from zero entries.
    EXPECT_EQ(unit(10)->getVoiceID(U::VOICE_GROUP_VOICE, 0), -1);
}

TEST_F(UnitVoiceTest, CuesAboveZeroInLookupOrder) {
    // "SE_X_ATTACK", then "SE_X_ATTACK1" .. "SE_X_ATTACK4"; a fifth is not asked.
    addCues("X", "ATTACK", {5, 0, 6, -1, 7, 8});
    ASSERT_TRUE(units().initWithJsonText(table("{\"ID\": 3, \"mcode\": \"X\"}")));
    // Runs before the real setup, because afterwards the list would be filled and the check would
    // prove nothing.
    units().setupVoiceWithSoundBankName("");
    EXPECT_TRUE(unit(3)->getVoiceList(U::VOICE_LIST_ATTACK).empty()) << "an empty bank name sets up nothing";
    units().setupVoice();
    // The ids 0 and -1 are skipped without ending the search, so 7 under the suffix 4 is still
    // found, while 8 under the suffix 5 is never looked up.
    EXPECT_EQ(unit(3)->getVoiceList(U::VOICE_LIST_ATTACK), (std::vector<int>{5, 6, 7}));
    // The split count is the index where the second name's cues begin. With one name it equals the
    // size of the list, so the first range covers everything and the second is empty.
    EXPECT_EQ(unit(3)->getVoiceSplitCount(U::VOICE_LIST_ATTACK), 3);
    EXPECT_EQ(drawn(unit(3), U::VOICE_GROUP_ATTACK_OR_SHOT, 0), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(unit(3)->getVoiceID(U::VOICE_GROUP_ATTACK_OR_SHOT, 1), -1) << "a one-name unit has no second range";
    // Group 1 falls back to the attack list when there is no shot; 4 does not.
    EXPECT_EQ(drawn(unit(3), U::VOICE_GROUP_SHOT_OR_ATTACK, 0), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(unit(3)->getVoiceID(U::VOICE_GROUP_SHOT, 0), -1);
    // Groups outside the known range answer -1 and do not index past the lists.
    EXPECT_EQ(unit(3)->getVoiceID(6, 0), -1);
    EXPECT_EQ(unit(3)->getVoiceID(-1, 0), -1);
}

TEST_F(UnitVoiceTest, TwoNameUnitsSplitTheirLists) {
    for (const char* kind : {"VOICE", "ATTACK", "DEATH", "SHOT", "SKILL"}) {
        // The ids differ by name, so each expected value below shows which of the two names it
        // came from.
        addCues("RBT1", kind, {100});
        addCues("RBT2", kind, {200, 201});
        addCues("BSK", kind, {300});
        addCues("BSK2", kind, {400});
        addCues("BET", kind, {500});
        addCues("BET2", kind, {600});
    }
    ASSERT_TRUE(units().initWithJsonText(
        table("{\"ID\": 21070, \"soundBank\": \"Sub1\"}, {\"ID\": 21080, \"soundBank\": \"Sub1\"},"
              "{\"ID\": 21130, \"soundBank\": \"Sub2\"}")));
    // Only units whose soundBank matches are set up, so unit 21130 stays without voices until its
    // own bank is set up.
    units().setupVoiceWithSoundBankName("Sub1");
    EXPECT_TRUE(unit(21130)->getVoiceList(U::VOICE_LIST_VOICE).empty()) << "another bank";
    units().setupVoiceWithSoundBankName("Sub2");

    const U* robot = unit(21070);
    // The list is {100, 200, 201} with the split at 1: a second argument of 0 draws before the
    // split, 1 draws from the split on.
    EXPECT_EQ(drawn(robot, U::VOICE_GROUP_VOICE, 0), (std::vector<int>{100}));
    EXPECT_EQ(drawn(robot, U::VOICE_GROUP_VOICE, 1), (std::vector<int>{200, 201}));
    EXPECT_EQ(drawn(robot, U::VOICE_GROUP_SHOT, 1), (std::vector<int>{200, 201}));

    const U* berserk = unit(21080);
    EXPECT_EQ(berserk->getVoiceList(U::VOICE_LIST_ATTACK), (std::vector<int>{300, 400}));
    // The death cue 300 is entered as a second-name cue, with nothing before the split. The first
    // range is therefore empty, and 300 is reached only by asking for the second.
    EXPECT_EQ(berserk->getVoiceList(U::VOICE_LIST_DEATH), (std::vector<int>{300})) << "second name for two lists";
    EXPECT_EQ(berserk->getVoiceID(U::VOICE_GROUP_DEATH, 0), -1) << "its death split count is 0";
    EXPECT_EQ(berserk->getVoiceID(U::VOICE_GROUP_DEATH, 1), 300);
    EXPECT_EQ(berserk->getVoiceID(U::VOICE_GROUP_ATTACK_OR_SHOT, 0), 300);
    EXPECT_EQ(berserk->getVoiceID(U::VOICE_GROUP_ATTACK_OR_SHOT, 1), 400);

    const U* bet = unit(21130);
    // Shot cues are registered for both of its names, so the empty list shows that this unit never
    // asks for them.
    EXPECT_TRUE(bet->getVoiceList(U::VOICE_LIST_SHOT).empty()) << "no shot list at all";
    EXPECT_EQ(bet->getVoiceList(U::VOICE_LIST_SKILL), (std::vector<int>{500, 600}));
    EXPECT_EQ(bet->getVoiceSplitCount(U::VOICE_LIST_DEATH), 1);
    // The fallback keeps the split: the attack list is {500, 600}, and its second range holds 600.
    EXPECT_EQ(bet->getVoiceID(U::VOICE_GROUP_SHOT_OR_ATTACK, 1), 600) << "falls back to the attack list";
}

TEST_F(UnitVoiceTest, EquipmentChangeVoiceFallsBackToAttackThenShot) {
    cues()["SE_Kn_EQ2"] = 77;  // the model code as it stands
    // Registered in upper case, because the voice lists use the upper-cased code, while the
    // equipment cue above is looked up with the code unchanged.
    addCues("KN", "SHOT", {81, 82});
    addCues("AR", "ATTACK", {91});
    ASSERT_TRUE(units().initWithJsonText(
        table("{\"ID\": 1, \"mcode\": \"Kn\"}, {\"ID\": 2, \"mcode\": \"AR\"}, {\"ID\": 3, \"mcode\": \"NO\"}")));
    units().setupVoice();
    EXPECT_EQ(unit(1)->getChgEquipVoiceID(2), 77);
    // There is no cue for 3 and no attack voice, so one of the two shot voices is drawn; either is
    // right.
    const int shot = unit(1)->getChgEquipVoiceID(3);
    EXPECT_TRUE(shot == 81 || shot == 82) << shot;
    EXPECT_EQ(unit(2)->getChgEquipVoiceID(0), 91);
    // With no equipment cue, attack or shot voice left to try, the answer is -1.
    EXPECT_EQ(unit(3)->getChgEquipVoiceID(1), -1);
    EXPECT_EQ(unit(3)->getChgEquipVoiceID(0), -1);
}

// Whether a battle voice is heard rests on the presentation's chances (and
// on the sound being on), so picking one must leave the game's draws, which
// the battle shares, where they were.
TEST_F(UnitVoiceTest, PickingAVoiceLeavesTheGamesDrawsAlone) {
    addCues("KN", "ATTACK", {81, 82, 83});
    addCues("KN", "VOICE", {91, 92});
    ASSERT_TRUE(units().initWithJsonText(table("{\"ID\": 1, \"mcode\": \"KN\"}")));
    units().setupVoice();
    // The first run records what the seed gives without voices. The second run starts from the
    // same seed, so any difference can come only from the picks in between.
    Util::InitRand(7u);
    std::vector<int> alone;
    for (int i = 0; i < 8; ++i) alone.push_back(Util::Rand(1000000));

    Util::InitRand(7u);
    std::vector<int> picks, withVoices;
    for (int i = 0; i < 8; ++i) {
        picks.push_back(unit(1)->getVoiceID(U::VOICE_GROUP_ATTACK_OR_SHOT, 0));
        picks.push_back(unit(1)->getVoiceID(U::VOICE_GROUP_VOICE, 0));
        // No equipment cue is registered for 0, so this falls back to the attack list and makes a
        // pick of its own.
        picks.push_back(unit(1)->getChgEquipVoiceID(0));
        withVoices.push_back(Util::Rand(1000000));
    }
    EXPECT_EQ(withVoices, alone);
    // Shows that every call really picked a cue; calls that gave up with -1 would leave the draws
    // alone without proving anything.
    for (int id : picks) EXPECT_TRUE((id >= 81 && id <= 83) || id == 91 || id == 92) << id;
}

TEST_F(UnitVoiceTest, WithoutSoundManagerNoCueExists) {
    addCues("HUM1", "VOICE", {11});
    // With no lookup installed every name gives -1, even though the cue is registered, and the
    // setup must cope with that. The next voice test installs the lookup again in SetUp().
    U::setCueIDLookup(nullptr);
    ASSERT_TRUE(units().initWithJsonText(table("{\"ID\": 10000}")));
    units().setupVoice();
    EXPECT_TRUE(unit(10000)->getVoiceList(U::VOICE_LIST_VOICE).empty());
    EXPECT_EQ(U::getCueIDByName("SE_HUM1_VOICE"), -1);
    EXPECT_EQ(U::getCueIDByName(nullptr), -1);
}

}  // namespace

namespace {

// The wide table's load without a tree against the tree load: the same
// answer and the same records, whichever path a text takes.
TEST(MasterUnitStreamedLoad, GivesTheTreeLoadsRecords) {
    struct Row {
        const char* text;
        bool streamed;  // the tree-less path takes it
    };
    // The accepted texts include wrong value types, unknown nested fields, entries that are no
    // objects and an ID used twice. A repeated unknown field is accepted, but a repeated record
    // field is refused, even when spelled with escapes. A refused text still has to give the tree
    // load's result.
    const Row rows[] = {
        {R"({"ParamArray":[{"ID":10,"nameE":"A","HP":"600","szFBNF":"1,2,3,4","drawOfsXYH":"0,0.5,1",
            "searchRect":[{"lv":3,"tbl":"2,0,1,1"},{"lv":101,"tbl":"x"}],"other":{"k":[1]}},
            {"ID":20,"atk":1.9,"def":true,"cost":null,"nameE":7},{"ID":10,"nameE":"B"}]})",
         true},
        {R"({"before":[1,{"a":2}],"ParamArray":[],"after":"x"})", true},
        {R"({"ParamArray":[5,"text",null,[1],{"ID":3}]})", true},
        {R"({"ParamArray":[{"ID":1,"\u0049\u0044":2}]})", false},  // a field named twice
        {R"({"ParamArray":[{"ID":1,"other":1,"other":{"x":1}}]})", true},
        {R"({"ParamArray":[{"ID":1}],"ParamArray":[{"ID":2}]})", false},
        {R"({"ParamArray":{"ID":1}})", false},
        {R"({"NoArray":[]})", false},
        {R"([{"ID":1}])", false},
        {R"({"ParamArray":[{"ID":1},]})", false},
        {"// note\n{\"ParamArray\":[{\"ID\":4}]}", false},
        {R"({"ParamArray":[{"ID":1}]} trailing)", false},
        {R"({"ParamArray":[{"ID":1})", false},
        {"", false},
    };
    const int zero = 0;
    auto keyOf = [](const MasterUnitParameter& u) { return u.ID; };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Owns the characters that begin and end point into, so it must live until the last call
        // of the round.
        const std::string text = r.text;
        const char* begin = text.data();
        const char* end = text.data() + text.size();
        std::map<int, std::unique_ptr<MasterUnitParameter>> streamed, tree;
        // Each loader fills its own empty map, so neither can profit from records left by the
        // other.
        const bool streamedOk = MasterLoad::loadWideInto<MasterUnitParameter>(streamed, begin, end, keyOf, &zero,
                                                                            nullptr);
        const bool treeOk = MasterLoad::loadInto<MasterUnitParameter>(tree, begin, end, keyOf, &zero, nullptr);
        EXPECT_EQ(streamedOk, treeOk);
        // Compared after failed loads too, so both must leave the same records behind even then.
        EXPECT_EQ(mastertest::unitTableText(streamed), mastertest::unitTableText(tree));
        std::vector<std::unique_ptr<MasterUnitParameter>> records;
        // loadWideInto() does not tell which path it took, so the tree-less reader is called
        // directly. The check for an empty text comes first and keeps it from being called on an
        // empty range.
        EXPECT_EQ(!text.empty() && MasterLoad::streamRecords<MasterUnitParameter>(begin, end, "ParamArray", records),
                  r.streamed);
    }
}

}  // namespace
