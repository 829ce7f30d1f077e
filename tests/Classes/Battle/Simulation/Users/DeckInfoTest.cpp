/*
 * Drives DeckInfo through unit binding, set handling, leaders, badges, crafted items and the
 * random drawing of sets, and checks the public results. A test first puts unit records into the
 * fixture's master data, then binds them to a deck by ID or by set, and only then calls the method
 * it examines. That order matters, since binding takes the master as its source. Drawing also
 * depends on the shared random generator, which is seeded with Util::InitRand before the draw.
 * Where the outcome is random, the tests loop over seeds and check properties such as set size,
 * duplicates and limits instead of exact picks.
 */
#include "Battle/Simulation/DeckInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Battle/Simulation/LeaderStatusEffect.h"
#include "Battle/Simulation/UnitInfo.h"
#include "UsersFixture.h"
#include "Util/Rand.h"
#include "support/FakeClock.h"

namespace {

using battletest::unitRecord;
using DataBase::DeckInfo;
using DataBase::UnitIDSetOfDeck;
using DataBase::UnitInfo;
using Ids = std::vector<int>;

// Adds deck helpers to the shared fixture, which supplies master() and the setters for units and
// items. A test calls setUnits before these helpers, so that the IDs they bind have records to
// come from.
class DeckInfoTest : public battletest::UsersFixture {
protected:
    // Plain units 1..n (selectable, no type) plus whatever the test adds.
    void addUnits(DeckInfo& deck, const Ids& ids) {
        // A failed ASSERT leaves only this helper, not the calling test: the remaining IDs are not
        // added and the test goes on with a shorter deck.
        for (int id : ids) ASSERT_NE(deck.appendUnitWithUnitID(id, master()), nullptr) << id;
    }
    // Lists the unit records in deck order. This is the order of deck.units, which is separate
    // from the order inside any set of setsOfDeck.
    static Ids deckIDs(const DeckInfo& deck) {
        Ids out;
        for (const auto& unit : deck.units) out.push_back(unit->getUnitID());
        return out;
    }
    // The lookup result is dereferenced directly and is null for an ID without a record, so add
    // the unit to the deck before setting its level.
    void setLevel(DeckInfo& deck, int id, int level) { deck.getUnitInfoWithUnitID(id)->setLevel(level, 1, master()); }
};

// Copies a set into a plain vector with its order kept, so comparisons against Ids check the order
// of the members and not just which ones are present.
Ids asIds(const UnitIDSetOfDeck& set) { return Ids(set.begin(), set.end()); }

// Takes the list by value because sorting reorders it. Sorting puts equal IDs side by side, so {3,
// 1, 3} becomes {1, 3, 3} and the neighbouring pair is found.
bool hasDuplicates(Ids ids) {
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) != ids.end();
}

}  // namespace

TEST_F(DeckInfoTest, UnitIDSetRemovesEveryOccurrenceAndAppendsOnlyNewIDs) {
    // Despite its name the set is an ordered list that accepts repeats. The 3s stand at the front,
    // in the middle and at the end, so removal is tried at each kind of position and the rest must
    // keep its order, 1 then 2.
    UnitIDSetOfDeck set{3, 1, 3, 2, 3};
    set.removeUnitID(3);
    EXPECT_EQ(asIds(set), (Ids{1, 2}));
    // 2 is already there and changes nothing, while the new 9 goes to the end.
    set.appendUniqueUnitID(2);
    set.appendUniqueUnitID(9);
    EXPECT_EQ(asIds(set), (Ids{1, 2, 9}));
    EXPECT_TRUE(set.isExistUnitID(9));
    EXPECT_FALSE(set.isExistUnitID(3));
}

TEST_F(DeckInfoTest, UnitRecordsAreOnePerKindAndLookedUpByIDIndexAndModelCode) {
    setUnits({unitRecord(1, ",\"mcode\":\"KNT\""), unitRecord(2, ",\"mcode\":\"ARC\"")});
    DeckInfo deck;
    UnitInfo* first = deck.appendUnitWithUnitID(1, master());
    ASSERT_NE(first, nullptr);
    // Appending a kind the deck already holds hands back the existing record, so callers can
    // append freely and still get a valid pointer.
    EXPECT_EQ(deck.appendUnitWithUnitID(1, master()), first);
    ASSERT_NE(deck.appendUnitWithUnitID(2, master()), nullptr);
    EXPECT_EQ(deck.getUnitCount(), 2);
    // The pointer taken before unit 2 was added still matches, so growing the deck does not move
    // the records that callers hold.
    EXPECT_EQ(deck.getUnitInfoWithDeckIndex(0), first);
    EXPECT_EQ(deck.getUnitInfoWithDeckIndex(-1), nullptr);
    EXPECT_EQ(deck.getUnitInfoWithDeckIndex(2), nullptr);
    EXPECT_EQ(deck.getUnitIDWithModelCode("ARC"), 2);
    // The failure values differ by lookup: an index outside the deck gives null, an unknown model
    // code gives ID 0.
    EXPECT_EQ(deck.getUnitIDWithModelCode("XYZ"), 0);
    EXPECT_EQ(deck.findWithModelCode("KNT"), first);
    // Without master data nothing can be bound, so nothing is added.
    EXPECT_EQ(deck.appendUnitWithUnitID(3, nullptr), nullptr);
    EXPECT_EQ(deck.getUnitCount(), 2);
}

TEST_F(DeckInfoTest, AUnitKindTheMasterLacksIsStillFoundByItsIDAndNotAddedTwice) {
    setUnits({unitRecord(1)});
    DeckInfo deck;
    // 77 has no master record, yet a record is created as long as master data is passed at all. It
    // must keep the requested ID: if it were filed under 0, the second append would miss it and
    // add another.
    UnitInfo* ghost = deck.appendUnitWithUnitID(77, master());
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(deck.appendUnitWithUnitID(77, master()), ghost);
    EXPECT_EQ(deck.getUnitCount(), 1);
    EXPECT_EQ(deck.getUnitInfoWithUnitID(0), nullptr);
}

TEST_F(DeckInfoTest, MinimumDeckIsTheCannonAndUnit10000InOneSet) {
    setUnits({unitRecord(10000), unitRecord(50000, ",\"mcode\":\"CAN\"")});
    DeckInfo deck;
    deck.initMinimumUnit();
    EXPECT_EQ(deckIDs(deck), (Ids{50000, 10000}));
    ASSERT_EQ(deck.getSetOfDeckCount(), 1);
    EXPECT_EQ(asIds(deck.setsOfDeck[0]), (Ids{50000, 10000}));

    // A deck that already holds the cannon keeps one record of it.
    deck.appendDummyCannonUnit();
    // initMinimumUnit has already placed the cannon, so both extra calls must leave the records
    // and the set as they are.
    deck.appendDummyCannonUnit();
    EXPECT_EQ(deckIDs(deck), (Ids{50000, 10000}));
    EXPECT_EQ(asIds(deck.setsOfDeck[0]), (Ids{50000, 10000}));

    // Without a cannon kind in the master the cannon is simply left out.
    setUnits({unitRecord(10000)});
    // Called on a deck that is already filled: the earlier cannon is gone afterwards, so the call
    // rebuilds the deck and does not add to it.
    deck.initMinimumUnit();
    EXPECT_EQ(deckIDs(deck), (Ids{10000}));
}

TEST_F(DeckInfoTest, EnumeratingASetCanMoveTheCannonLastEvenForAMissingSet) {
    setUnits({unitRecord(1), unitRecord(2), unitRecord(3), unitRecord(50000)});
    DeckInfo deck;
    // Appending a set also creates the records of its units, which is why the deck holds 4 units
    // after two sets without any separate append.
    deck.appendSetOfDeck({1, 50000, 2}, master());
    deck.appendSetOfDeck({3}, master());
    EXPECT_EQ(deck.getUnitCount(), 4);
    struct Case {
        int set;
        bool cannonLast;
        Ids expected;
    };
    // With cannonLast, 50000 is moved from the middle of set 0 to its end without a second copy,
    // and it is added to set 1, which does not contain it. Index 5 does not exist and yields the
    // cannon alone, or nothing when the flag is off.
    const Case cases[] = {
        {0, false, {1, 50000, 2}}, {0, true, {1, 2, 50000}}, {1, true, {3, 50000}},
        {5, true, {50000}},        {5, false, {}},           {-1, false, {}},
    };
    for (const Case& c : cases) {
        // The leftover 99 shows that the output list is cleared first, even when the index is out
        // of range and the result is empty.
        Ids out{99};
        deck.enumerateUnitIDOfSetOfDeck(c.set, out, c.cannonLast);
        EXPECT_EQ(out, c.expected) << "set " << c.set << " cannonLast " << c.cannonLast;
    }
}

TEST_F(DeckInfoTest, SelectedSetMembershipFallsBackToTheDeckWithoutSets) {
    setUnits({unitRecord(1), unitRecord(2), unitRecord(3)});
    DeckInfo deck;
    addUnits(deck, {1, 2, 3});
    // With no set defined, membership is judged by the records of the whole deck.
    EXPECT_TRUE(deck.isExistUnitIDInSelectedSetOfDeck(3));
    EXPECT_FALSE(deck.isExistUnitIDInSelectedSetOfDeck(4));

    deck.appendSetOfDeck({1}, master());
    deck.appendSetOfDeck({2, 3}, master());
    // Once sets exist, only the selected one counts, and that is index 0 until another is chosen.
    // Unit 3 is still in the deck but belongs to set 1, so it is no longer reported.
    EXPECT_TRUE(deck.isExistUnitIDInSelectedSetOfDeck(1));
    EXPECT_FALSE(deck.isExistUnitIDInSelectedSetOfDeck(3));
    deck.setSelectedSetIndex(1);
    EXPECT_TRUE(deck.isExistUnitIDInSelectedSetOfDeck(3));
    // Only indexes 0 and 1 exist here; 7 is ignored and the earlier selection stays, so the
    // selected index cannot point past the sets.
    deck.setSelectedSetIndex(7);
    EXPECT_EQ(deck.getSelectedSetIndex(), 1);

    // Replaces both sets by one that holds the deck's units in deck order. The index selected
    // before was 1, which no longer exists, and the selected set must still resolve to the one
    // that is left.
    deck.selectAllUnit();
    ASSERT_EQ(deck.getSetOfDeckCount(), 1);
    EXPECT_EQ(asIds(deck.refSelectedUnitIDArray()), (Ids{1, 2, 3}));

    DeckInfo empty;
    // The method returns a reference to write through, so on a deck without sets it has to create
    // one first.
    empty.refSelectedUnitIDArray().push_back(5);
    EXPECT_EQ(empty.getSetOfDeckCount(), 1);
    EXPECT_TRUE(empty.isExistUnitIDInSelectedSetOfDeck(5));
}

TEST_F(DeckInfoTest, TapSummonedUnitsWithAnIconAreSelectableAndTheLastOtherCanFollow) {
    // Unit 3 has tapAction 1 but is written out by hand with no icon, and unit 2 has tapAction 2;
    // both stay out in either mode. Unit 5 with tapAction 0 is the one the flag decides about.
    setUnits({unitRecord(1), unitRecord(2, ",\"tapAction\":2"), "{\"ID\":3,\"tapAction\":1}", unitRecord(4),
              unitRecord(5, ",\"tapAction\":0")});
    DeckInfo deck;
    addUnits(deck, {1, 2, 3, 4, 5});
    Ids out;
    deck.enumerateUnitIDToSelectOfAll(out, true);
    EXPECT_EQ(out, (Ids{1, 4}));
    // The list still holds {1, 4} from the first call. Getting {1, 4, 5} and not {1, 4, 1, 4, 5}
    // shows that each call starts afresh.
    deck.enumerateUnitIDToSelectOfAll(out, false);
    EXPECT_EQ(out, (Ids{1, 4, 5}));
}

TEST_F(DeckInfoTest, SubLeaderTextIsReadPieceByPiece) {
    struct Case {
        const char* text;
        Ids expected;
    };
    // The text is cut at commas and each piece is read as a leading number. "7,,x" has three
    // pieces, of which the empty one and "x" become 0; "12a" reads as 12. An empty text gives no
    // pieces at all, not a single 0.
    const Case cases[] = {{"", {}}, {"5", {5}}, {"1,2,3", {1, 2, 3}}, {"7,,x", {7, 0, 0}}, {" 4,12a", {4, 12}}};
    DeckInfo deck;
    // The first case is the empty text, so this 99 proves that old entries are dropped even when
    // nothing replaces them.
    deck.subLeaderUnitIDs = {99};
    for (const Case& c : cases) {
        deck.setSubLeaderUnitIDs(c.text);
        EXPECT_EQ(Ids(deck.subLeaderUnitIDs.begin(), deck.subLeaderUnitIDs.end()), c.expected) << c.text;
    }
    EXPECT_FALSE(deck.isSelectedSubLeader(0));
    // The selected sub-leaders are kept in a list of their own, apart from the requested IDs that
    // the text fills.
    deck.appendSelectedSubLeader(4);
    EXPECT_TRUE(deck.isSelectedSubLeader(4));
}

TEST_F(DeckInfoTest, LeaderCallsMarkRecordsAndTheFirstLeaderIsReported) {
    setUnits({unitRecord(1), unitRecord(2), unitRecord(3)});
    DeckInfo deck;
    addUnits(deck, {1, 2, 3});
    // 0 stands for "no leader", both before the first call and after clearLeader.
    EXPECT_EQ(deck.getLeaderUnitID(), 0);
    deck.setLeaderWithUnitID(3);
    deck.setLeaderWithUnitID(2);
    EXPECT_EQ(deck.getLeaderUnitID(), 2);
    deck.clearLeader();
    EXPECT_EQ(deck.getLeaderUnitID(), 0);

    deck.setLeaderConditionMax(0);
    EXPECT_FALSE(deck.getUnitInfoWithUnitID(1)->conditionParamUp);
    // Gives unit 1 a mode that setLeaderConditionMax must preserve: afterwards the level is 5
    // while the mode is still 7. The earlier call with 0 leaves the unit untouched.
    deck.getUnitInfoWithUnitID(1)->setUnitCondition(2, 7);
    deck.setLeaderConditionMax(1);
    EXPECT_TRUE(deck.getUnitInfoWithUnitID(1)->conditionParamUp);
    EXPECT_EQ(deck.getUnitInfoWithUnitID(1)->conditionLevel, 5);
    EXPECT_EQ(deck.getUnitInfoWithUnitID(1)->conditionMode, 7);

    Battle::LeaderStatusEffect effect;
    // 9 has no record in the deck and is passed over. Unit 3 is in the deck but not listed, so its
    // added values stay 0.
    effect.targetUnitIDList = {2, 9};
    effect.hpScale = 100;
    effect.atkScale = 200;
    deck.setLeaderAddStatusPermillage(effect);
    EXPECT_EQ(deck.getUnitInfoWithUnitID(2)->leaderAddHpPermil, 100);
    EXPECT_EQ(deck.getUnitInfoWithUnitID(2)->leaderAddAtkPermil, 200);
    EXPECT_EQ(deck.getUnitInfoWithUnitID(3)->leaderAddAtkPermil, 0);
}

TEST_F(DeckInfoTest, ReleaseAllKeepsSubLeadersExtendUnitsAndBadges) {
    setUnits({unitRecord(1)});
    DeckInfo deck;
    addUnits(deck, {1});
    deck.appendSetOfDeck({1}, master());
    deck.subLeaderUnitIDs = {1};
    deck.extendUnitIDs = {2};
    deck.badgeIDsByDeckIndex = {3};
    deck.stadiumRules.push_back({1, 1, 1, 1});
    deck.stadiumRuleSwitch = 1;
    deck.raisedSetBonus = 2;
    // Records, sets and stadium rules are emptied, and the rule switch and raised bonus return to
    // -1. A deck that is reused therefore still carries its old sub-leaders, extend units and
    // badges until something overwrites them.
    deck.releaseAll();
    EXPECT_EQ(deck.getUnitCount(), 0);
    EXPECT_EQ(deck.getSetOfDeckCount(), 0);
    EXPECT_TRUE(deck.stadiumRules.empty());
    EXPECT_EQ(deck.stadiumRuleSwitch, -1);
    EXPECT_EQ(deck.raisedSetBonus, -1);
    EXPECT_EQ(deck.subLeaderUnitIDs.size(), 1u);
    EXPECT_EQ(deck.extendUnitIDs.size(), 1u);
    EXPECT_EQ(deck.badgeIDsByDeckIndex.size(), 1u);
}

TEST_F(DeckInfoTest, StadiumMovesALargeThirdUnitBehindTheFirstSmallOne) {
    setUnits({unitRecord(1), unitRecord(2), unitRecord(3), unitRecord(4), unitRecord(5, ",\"size\":3"),
              unitRecord(6, ",\"size\":3"), unitRecord(7, ",\"size\":3")});
    struct Case {
        Ids set;
        Ids expected;
    };
    // In the first case the third unit, 5, is large. The search from the fourth place on passes 6,
    // also large, and stops at 3. Units 5 and 3 then trade places while 6 stays where it is, so
    // this is a swap and not a shift.
    const Case cases[] = {
        {{1, 2, 5, 6, 3, 4}, {1, 2, 3, 6, 5, 4}},  // the first small one from the fourth on
        {{1, 2, 5, 6, 7}, {1, 2, 5, 6, 7}},        // all large from the fourth on: unchanged
        {{1, 2, 3, 5}, {1, 2, 3, 5}},              // the third is small
        {{1, 5}, {1, 5}},                          // too short
    };
    for (const Case& c : cases) {
        DeckInfo deck;
        deck.appendSetOfDeck(c.set, master());
        deck.renumberingLSizeUnitForStadium(0);
        EXPECT_EQ(asIds(deck.setsOfDeck[0]), c.expected);
    }
}

TEST_F(DeckInfoTest, StadiumLeaderIsTheThirdUnitUnlessItIsLargeOrMissing) {
    setUnits({unitRecord(1), unitRecord(2), unitRecord(3), unitRecord(5, ",\"size\":3"), unitRecord(10000)});
    struct Case {
        Ids set;
        int setIndex;
        int leader;
    };
    // A large third unit, 5, hands the lead to 10000. A set with only two units, or a set index
    // that does not exist, gives no leader at all, even though 10000 is available in the deck.
    const Case cases[] = {{{1, 2, 3}, 0, 3}, {{1, 2, 5}, 0, 10000}, {{1, 2}, 0, 0}, {{1, 2, 3}, 1, 0}};
    for (const Case& c : cases) {
        DeckInfo deck;
        deck.appendSetOfDeck(c.set, master());
        // Unit 10000 is given a record without being a member of the set, so the fallback leader
        // can be marked.
        deck.appendUnitWithUnitID(10000, master());
        deck.decideLeaderUnitForStadium(c.setIndex);
        EXPECT_EQ(deck.getLeaderUnitID(), c.leader);
    }
}

TEST_F(DeckInfoTest, BadgesAreCountedAndDrawnPerSetOutsideLeaderBasicUnitAndCannon) {
    setUnits({unitRecord(1, ",\"validBadge\":1"), unitRecord(2, ",\"validBadge\":1"), unitRecord(3),
              unitRecord(10000, ",\"validBadge\":1"), unitRecord(50000, ",\"validBadge\":1")});
    DeckInfo deck;
    deck.appendSetOfDeck({1, 2, 3, 10000, 50000}, master());
    deck.appendSetOfDeck({2, 3}, master());
    deck.appendSetOfDeck({3, 10000}, master());
    const int badges[] = {11, 12, 13, 14, 15};
    // Badges follow the record order, so units 1, 2, 3, 10000 and 50000 wear 11 to 15 in turn.
    for (int i = 0; i < 5; ++i) deck.getUnitInfoWithDeckIndex(i)->badgeID = badges[i];
    EXPECT_EQ(deck.getBadgeIDByDeckIndex(0), -1);

    // The badge count is still unset, so this call draws nothing. setHaveBadgeCount has to run
    // before selectBadge for badges to be chosen.
    deck.selectBadge(3, 1);
    EXPECT_TRUE(deck.badgeIDsByDeckIndex.empty()) << "no badge counted yet";
    deck.setHaveBadgeCount();
    EXPECT_EQ(deck.getHaveBadgeCount(), 5);

    Util::InitRand(3u);
    deck.selectBadge(3, 1);
    // Set 0: only unit 2 qualifies (1 leads, 3 has no valid badge); set 1: unit 2; set 2: none.
    EXPECT_EQ(deck.badgeIDsByDeckIndex, (std::vector<int32_t>{12, 12}));
    EXPECT_EQ(deck.getBadgeIDByDeckIndex(1), 12);
    // The third set had no unit to draw from and got no entry, so its index lies past the end of
    // the list and reads as -1.
    EXPECT_EQ(deck.getBadgeIDByDeckIndex(2), -1);

    // This draw is not bound by the per-set conditions: badge 11 of the leader, 13 of the unit
    // without a valid badge, and 14 and 15 of units 10000 and 50000 all take part. The result is
    // sorted below because the draw order is random.
    deck.selectRandomBadgeInfo();
    std::vector<int32_t> drawn = deck.randomBadgeIDs;
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int32_t>{11, 12, 13, 14, 15}));
}

TEST_F(DeckInfoTest, RandomBadgesAreAtMostFiveOfTheWornOnes) {
    std::vector<std::string> records;
    for (int id = 1; id <= 8; ++id) records.push_back(unitRecord(id));
    setUnits(records);
    DeckInfo deck;
    addUnits(deck, {1, 2, 3, 4, 5, 6, 7, 8});
    // Units 1 to 7 wear badges 100 to 106, and the last gets -1, which means no badge and must not
    // be drawn.
    for (int i = 0; i < 8; ++i) deck.getUnitInfoWithDeckIndex(i)->badgeID = i < 7 ? 100 + i : -1;
    Util::InitRand(5u);
    deck.selectRandomBadgeInfo();
    // Seven badges are worn but five are kept, and the check below makes sure that no badge is
    // taken twice.
    ASSERT_EQ(deck.randomBadgeIDs.size(), 5u);
    for (int badge : deck.randomBadgeIDs) EXPECT_TRUE(badge >= 100 && badge <= 106) << badge;
    EXPECT_FALSE(hasDuplicates(Ids(deck.randomBadgeIDs.begin(), deck.randomBadgeIDs.end())));
}

TEST_F(DeckInfoTest, LimitScreensCountTakenAndPickedButNeverTheCannon) {
    setUnits({unitRecord(1, ",\"size\":3"), unitRecord(2, ",\"size\":3"), unitRecord(3, ",\"dspType\":2"),
              unitRecord(4, ",\"dspType\":2"), unitRecord(5), unitRecord(50000, ",\"size\":3,\"dspType\":2")});
    DeckInfo deck;
    addUnits(deck, {1, 2, 3, 4, 5, 50000});
    struct Case {
        Ids taken;
        Ids picked;
        int maxLarge;
        int maxDsp2;
        Ids expected;
    };
    const Ids all{1, 2, 3, 4, 5};
    // Taken and picked units are counted together, and a category is removed once its count
    // reaches the limit; -1 means no limit. In the third case 3 and 4 make two of dspType 2, which
    // meets the limit of 2, so both leave. In the last, one large and one dspType 2 unit reach
    // both limits of 1 and only 5 remains.
    const Case cases[] = {
        {{1}, {}, 1, -1, {3, 4, 5}},      // one large taken: no more large
        {{}, {1}, 2, -1, {1, 2, 3, 4, 5}},  // below the limit
        {{3}, {4}, -1, 2, {1, 2, 5}},     // two dspType 2 reached
        {{50000}, {}, 1, 1, {1, 2, 3, 4, 5}},  // the cannon counts for nothing
        {{1, 3}, {}, -1, -1, {1, 2, 3, 4, 5}},  // no limits
        {{1, 3}, {}, 1, 1, {5}},
    };
    for (const Case& c : cases) {
        // The screen filters the list in place, so each case works on a fresh copy.
        Ids candidates = all;
        deck.screenEnumrateUnitByLimitCount(candidates, c.taken, c.picked, c.maxLarge, c.maxDsp2);
        EXPECT_EQ(candidates, c.expected) << c.maxLarge << "/" << c.maxDsp2;
    }
}

TEST_F(DeckInfoTest, StadiumScreensAndRequiredMinimumsCountOneRandomDeckType) {
    setUnits({unitRecord(1, ",\"randDeckType\":1"), unitRecord(2, ",\"randDeckType\":1"),
              unitRecord(3, ",\"randDeckType\":2"), unitRecord(4, ",\"randDeckType\":2")});
    DeckInfo deck;
    addUnits(deck, {1, 2, 3, 4});
    Ids candidates{1, 2, 3, 4};
    // The last two arguments are the type and its limit. Unit 1 already fills the limit of 1 for
    // type 1, so units 1 and 2 are removed.
    deck.screenEnumrateUnitByStadiumLimitCount(candidates, {1}, {}, 1, 1);
    EXPECT_EQ(candidates, (Ids{3, 4}));
    candidates = {1, 2, 3, 4};
    // Now the limit is 2. The picked unit 3 is of type 2 and does not count, which leaves one of
    // type 1, and nothing is removed.
    deck.screenEnumrateUnitByStadiumLimitCount(candidates, {1}, {3}, 1, 2);
    EXPECT_EQ(candidates, (Ids{1, 2, 3, 4}));

    // A minimum of 0 is met by empty lists, and a type of -1 means no requirement, so even a
    // minimum of 3 passes.
    EXPECT_TRUE(deck.checkStadiumRequiredMin({}, {}, 1, 0));
    EXPECT_TRUE(deck.checkStadiumRequiredMin({}, {}, -1, 3));
    // Unit 3 has the wrong type, so only 1 of the 2 required units is found. With unit 2 in its
    // place the count reaches 2.
    EXPECT_FALSE(deck.checkStadiumRequiredMin({1}, {3}, 1, 2));
    EXPECT_TRUE(deck.checkStadiumRequiredMin({1}, {2}, 1, 2));

    UnitIDSetOfDeck pool{1, 2, 3, 4};
    // Keeps only the pool units that were also picked, in the order of the pool: {2, 4}, although
    // the picked list names 4 first. The 9 is not in the pool and is not added.
    DeckInfo::screenEnumrateUnitByPickedUpUnit(pool, UnitIDSetOfDeck{4, 2, 9});
    EXPECT_EQ(asIds(pool), (Ids{2, 4}));
}

TEST_F(DeckInfoTest, RandomPicksByTypeSkipUnusableUnits) {
    setUnits({unitRecord(1, ",\"randDeckType\":1"), unitRecord(2, ",\"randDeckType\":2"),
              unitRecord(3, ",\"randDeckType\":3")});
    DeckInfo deck;
    addUnits(deck, {1, 2, 3});
    Util::InitRand(9u);
    // 44 has no record in the deck and is skipped, which leaves unit 3 as the single candidate of
    // type 3.
    EXPECT_EQ(deck.selectRandomDeckByType({1, 2, 3, 44}, 3), 3);
    // 0 is returned when no candidate fits.
    EXPECT_EQ(deck.selectRandomDeckByType({1, 2}, 5), 0);
    EXPECT_EQ(deck.selectRandomDeckWithIgnoreType({1, 2}, 1), 2);
    for (int i = 0; i < 20; ++i) {
        // Up to three types can be given, and a unit of any of them may be drawn. The -1 is an
        // empty slot and must not end the reading before the 2.
        const int pick = deck.selectRandomDeckByType({1, 2, 3}, 1, -1, 2);
        EXPECT_TRUE(pick == 1 || pick == 2) << pick;
    }
    setLevel(deck, 3, 0);  // a level of 0 is not usable
    EXPECT_EQ(deck.selectRandomDeckByType({1, 2, 3}, 3), 0);
}

TEST_F(DeckInfoTest, HighestLevelPickIsUniformAmongTiesAndNeverALowerLevel) {
    setUnits({unitRecord(1), unitRecord(2), unitRecord(3)});
    DeckInfo deck;
    addUnits(deck, {1, 2, 3});
    setLevel(deck, 1, 3);
    setLevel(deck, 2, 5);
    setLevel(deck, 3, 5);
    Util::InitRand(11u);
    int counts[4] = {};
    // Counts are indexed by the returned ID, with slot 0 for "nothing picked". Units 2 and 3 tie
    // at level 5, so each should come up about 1000 times in 2000 draws. The standard deviation is
    // about 22, so the tolerance of 120 leaves wide room for chance but would expose a bias toward
    // one of them.
    for (int i = 0; i < 2000; ++i) ++counts[deck.selectHighLvUnitIDFromArray({1, 2, 3})];
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[0], 0);
    EXPECT_NEAR(counts[2], 1000, 120);
    EXPECT_NEAR(counts[3], 1000, 120);
    EXPECT_EQ(deck.selectHighLvUnitIDFromArray({}), 0);
    // An ID without a record in the deck is no candidate, so the result is 0 as for an empty list.
    EXPECT_EQ(deck.selectHighLvUnitIDFromArray({42}), 0);
}

TEST_F(DeckInfoTest, RaisedUnitsAreTheTopLevelsWithTiesAndWithoutThoseOnHold) {
    setUnits({unitRecord(1), unitRecord(2), unitRecord(3), unitRecord(4)});
    struct Case {
        int levels[4];
        bool holdFirst;
        int count;
        Ids expected;
    };
    const Case cases[] = {
        {{9, 7, 7, 3}, false, 2, {1, 2, 3}},
        {{9, 7, 7, 3}, false, 1, {1}},
        {{9, 7, 7, 3}, false, 4, {1, 2, 3, 4}},
        {{9, 7, 7, 3}, true, 2, {2, 3}},  // on hold counts toward the threshold but is dropped
        {{9, 7, 7, 3}, false, 0, {1, 2, 3, 4}},  // a count below 1 changes nothing
        {{9, 7, 7, 3}, false, 9, {1, 2, 3, 4}},  // fewer units than asked: all
    };
    for (const Case& c : cases) {
        DeckInfo deck;
        addUnits(deck, {1, 2, 3, 4});
        for (int i = 0; i < 4; ++i) setLevel(deck, i + 1, c.levels[i]);
        deck.getUnitInfoWithUnitID(1)->onHold = c.holdFirst;
        Ids ids{1, 2, 3, 4};
        // The level at rank count becomes the threshold, and every unit that reaches it stays. For
        // levels {9, 7, 7, 3} and a count of 2 the threshold is 7, so three units remain. With
        // unit 1 on hold the threshold is still 7, and dropping unit 1 leaves {2, 3}.
        deck.pickupRaisedUnit(ids, c.count);
        EXPECT_EQ(ids, c.expected) << "count " << c.count;
    }

    DeckInfo deck;
    addUnits(deck, {1, 2, 3, 4});
    const int levels[] = {9, 7, 7, 3};
    for (int i = 0; i < 4; ++i) setLevel(deck, i + 1, levels[i]);
    Util::InitRand(2u);
    for (int i = 0; i < 30; ++i) {
        // The pool is again the top 2 with ties, so units 1, 2 and 3 can be drawn and unit 4 with
        // level 3 cannot.
        const int pick = deck.selectIkuseiUnitIDFromArray({1, 2, 3, 4}, 2);
        EXPECT_TRUE(pick >= 1 && pick <= 3) << pick;
    }
    // A count of 0 picks nothing here, whereas pickupRaisedUnit leaves its list unchanged for it.
    EXPECT_EQ(deck.selectIkuseiUnitIDFromArray({1, 2}, 0), 0);
}

TEST_F(DeckInfoTest, UnitsAlwaysTakenFillTheSetInIDOrderAndTheConstantUnitsFollow) {
    std::vector<std::string> records;
    Ids ids;
    for (int id = 101; id <= 112; ++id) {
        records.push_back(unitRecord(id, ",\"dmyDeck\":1"));
        ids.push_back(id);
    }
    records.push_back(unitRecord(10000, ",\"dmyDeck\":1"));
    ids.push_back(10000);
    setUnits(records);
    DeckInfo deck;
    addUnits(deck, ids);
    Util::InitRand(1u);
    deck.selectEightUnit(112, false, -1, -1, {111, 112}, 0, 2, false, false, false, 0, 0, master());
    ASSERT_EQ(deck.getSetOfDeckCount(), 2);
    // Twelve units are marked to be taken, but 101 to 108 already make eight, so 109 and 110 are
    // left out. Unit 10000 and the constant units then come on top, which gives 11 members. The
    // leader 112 stands before 111 although the constant list names it second, and it appears only
    // once.
    const Ids expected{101, 102, 103, 104, 105, 106, 107, 108, 10000, 112, 111};
    EXPECT_EQ(asIds(deck.setsOfDeck[0]), expected);
    EXPECT_EQ(asIds(deck.setsOfDeck[1]), expected);
    EXPECT_EQ(deck.getLeaderUnitID(), 112);
    // Units no set uses are gone; the rest are in order of first use.
    EXPECT_EQ(deckIDs(deck), expected);
}

TEST_F(DeckInfoTest, OnceTwentyUnitsWereUsedLaterSetsDrawOnlyFromThem) {
    std::vector<std::string> records{unitRecord(10000)};
    Ids ids{10000};
    for (int id = 1; id <= 40; ++id) {
        records.push_back(unitRecord(id));
        ids.push_back(id);
    }
    setUnits(records);
    for (unsigned seed = 1; seed <= 5; ++seed) {
        DeckInfo deck;
        addUnits(deck, ids);
        Util::InitRand(seed);
        // Asks for seven sets from 40 ordinary units plus 10000, enough to push the number of
        // different units past 20 before the last set is drawn.
        deck.selectEightUnit(0, false, -1, -1, {}, 0, 7, false, false, false, 0, 0, master());
        ASSERT_EQ(deck.getSetOfDeckCount(), 7);
        std::set<int> used;
        int restricted = 0;
        for (int s = 0; s < 7; ++s) {
            const Ids set = asIds(deck.setsOfDeck[s]);
            EXPECT_EQ(set.size(), 8u);
            EXPECT_FALSE(hasDuplicates(set));
            EXPECT_NE(std::find(set.begin(), set.end(), 10000), set.end());
            // Tested before this set is added to the used units, because the restriction depends
            // on what the earlier sets contain.
            if (used.size() >= 20) {
                ++restricted;
                for (int id : set) EXPECT_TRUE(used.count(id)) << "set " << s << " unit " << id;
            }
            used.insert(set.begin(), set.end());
        }
        // Makes sure that the restricted branch above ran at least once, since its checks would
        // otherwise pass without testing anything.
        EXPECT_GE(restricted, 1);
        // A set may bring in new units only while at most 19 are in use. It has eight members, and
        // 10000 is already among the used ones, so it adds at most 7: 19 + 7 = 26.
        EXPECT_LT(used.size(), 27u);
        // Units that no set uses have been removed from the deck.
        EXPECT_EQ(deck.getUnitCount(), static_cast<int>(used.size()));
    }
}

TEST_F(DeckInfoTest, TypeRotationWithTheLeadersTypeSkippedStartsWithTypesTwoToFour) {
    setUnits({unitRecord(1, ",\"randDeckType\":1"), unitRecord(2, ",\"randDeckType\":1"),
              unitRecord(3, ",\"randDeckType\":2"), unitRecord(4, ",\"randDeckType\":3"),
              unitRecord(5, ",\"randDeckType\":4"), unitRecord(6, ",\"randDeckType\":5")});
    DeckInfo deck;
    addUnits(deck, {1, 2, 3, 4, 5, 6});
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Util::InitRand(seed);
        UnitIDSetOfDeck out;
        UnitIDSetOfDeck used;
        // The 1 after the true flag is the type to skip. The first pick then comes from types 2 to
        // 4, which are units 3, 4 and 5; unit 6 of type 5 must not open the rotation.
        deck.enumerateUnitIDToSelectWithCountAndConstUnitIDArray(out, used, 1, {}, false, -1, -1, 0, true, 1, 0, 0);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(out[0] >= 3 && out[0] <= 5) << out[0];

        // Without a skipped type the first pick is of type 1.
        deck.enumerateUnitIDToSelectWithCountAndConstUnitIDArray(out, used, 1, {}, false, -1, -1, 0, true, -1, 0, 0);
        // The output still held the pick of the first call, so a size of 1 shows that it is
        // cleared on each call.
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(out[0] == 1 || out[0] == 2) << out[0];
    }
}

TEST_F(DeckInfoTest, DrawnSetsKeepTheLimitsTheLeaderSubLeadersAndExtendUnits) {
    // 101..105 are large; the leader 101 brings 120 along, which brings 121.
    std::vector<std::string> records{unitRecord(10000), unitRecord(120, ",\"useUnitNames\":\"121\""),
                                     unitRecord(121), unitRecord(50030, ",\"iconTex\":\"\"")};
    Ids ids{10000};
    for (int id = 101; id <= 115; ++id) {
        std::string extra = id <= 105 ? ",\"size\":3" : "";
        if (id == 101) extra += ",\"useUnitNames\":\"120\"";
        records.push_back(unitRecord(id, extra));
        ids.push_back(id);
    }
    setUnits(records);
    for (unsigned seed = 1; seed <= 10; ++seed) {
        DeckInfo deck;
        addUnits(deck, ids);
        // Covers each outcome for a requested sub-leader: 107 is an ordinary unit, 999 has no
        // record and is skipped, and 102 and 103 are large and compete for the large-unit limit of
        // 2.
        deck.setSubLeaderUnitIDs("107,999,102,103");
        Util::InitRand(seed);
        deck.selectEightUnit(101, true, 2, -1, {}, 0, 3, false, true, true, 0, 0, master());
        // With the large leader, 102 is the second large unit allowed; 103 would be a third.
        EXPECT_EQ(deck.selectedSubLeaderIDs, (std::vector<int32_t>{107, 102}));
        ASSERT_EQ(deck.getSetOfDeckCount(), 3);
        for (const auto& set : deck.setsOfDeck) {
            const Ids s = asIds(set);
            EXPECT_EQ(s.size(), 8u);
            EXPECT_FALSE(hasDuplicates(s));
            // The fixed members come first: 10000, the leader, then the accepted sub-leaders in
            // the order of the text. Only the other four places are drawn.
            EXPECT_EQ(Ids(s.begin(), s.begin() + 4), (Ids{10000, 101, 107, 102}));
            int large = 0;
            for (int id : s) large += id <= 105 ? 1 : 0;
            // Leader 101 and sub-leader 102 use up the limit of 2, so the drawn places must go to
            // units from 106 on.
            EXPECT_EQ(large, 2);
        }
        // The list follows useUnitNames from unit to unit: 101 names 120, and 120 names 121. No
        // record here names 50030, yet it is appended at the end.
        EXPECT_EQ(deck.extendUnitIDs, (std::vector<int32_t>{120, 121, 50030}));
        EXPECT_NE(deck.getUnitInfoWithUnitID(121), nullptr);
        EXPECT_EQ(deck.getLeaderUnitID(), 101);
        // The loop runs over the deck's records and so includes the extend units, which must be
        // raised as well.
        for (const auto& unit : deck.units) EXPECT_TRUE(unit->conditionParamUp) << unit->getUnitID();
    }
}

TEST_F(DeckInfoTest, HighLevelPicksComeFirstWhenAsked) {
    std::vector<std::string> records{unitRecord(10000)};
    Ids ids{10000};
    for (int id = 1; id <= 20; ++id) {
        records.push_back(unitRecord(id));
        ids.push_back(id);
    }
    setUnits(records);
    for (unsigned seed = 1; seed <= 5; ++seed) {
        DeckInfo deck;
        addUnits(deck, ids);
        setLevel(deck, 17, 30);
        setLevel(deck, 4, 20);
        Util::InitRand(seed);
        // The 2 after the empty constant list asks for two high-level picks. Units 17 and 4 have
        // been given the raised levels 30 and 20, so both must be in the set whatever the seed.
        deck.selectEightUnit(0, false, -1, -1, {}, 2, 1, false, false, false, 0, 0, master());
        const Ids s = asIds(deck.setsOfDeck[0]);
        EXPECT_NE(std::find(s.begin(), s.end(), 17), s.end());
        EXPECT_NE(std::find(s.begin(), s.end(), 4), s.end());
    }
}

TEST_F(DeckInfoTest, ExtendUnitsAreAddedWithoutEquipment) {
    setUnits({unitRecord(1, ",\"useUnitNames\":\"2,3\""), unitRecord(2), unitRecord(3, ",\"useUnitNames\":\"4\""),
              unitRecord(4)});
    DeckInfo deck;
    addUnits(deck, {1});
    // Companions are followed through their own companions: 1 brings 2 and 3, and 3 brings 4. They
    // also become records of the deck, which held only unit 1 before.
    deck.selectExtendUnitForSubdueCPU(master());
    EXPECT_EQ(deck.extendUnitIDs, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(deckIDs(deck), (Ids{1, 2, 3, 4}));

    DeckInfo other;
    // An explicit list is taken in the order given, and its units are bound even though the deck
    // was empty.
    other.setExtendUnit({4, 2}, master());
    EXPECT_EQ(other.extendUnitIDs, (std::vector<int32_t>{4, 2}));
    EXPECT_EQ(deckIDs(other), (Ids{4, 2}));
}

TEST_F(DeckInfoTest, CraftedItemsGoToTheUnitTheyAreMadeFor) {
    setUnits({unitRecord(1, ",\"HP\":1000,\"atk\":100"), unitRecord(2, ",\"HP\":1000")});
    setEquipment("{\"bguID\":501,\"bguUnitID\":1,\"bguHP\":100},{\"bguID\":502,\"bguUnitID\":9,\"bguHP\":100}");
    setKibidango("{\"bguID\":601,\"bguUnitID\":2,\"bguHP\":200}");
    DeckInfo deck;
    addUnits(deck, {1, 2});
    // Each item carries the ID of the unit it is made for, and the deck passes it to that unit.
    // Items for a unit outside the deck, or unknown to the table, are dropped without effect.
    deck.appendMadeBugu(501, master());
    deck.appendMadeBugu(502, master());  // unit 9 is not in the deck
    deck.appendMadeBugu(777, master());  // not in the table
    deck.appendMadeKibidango(601, master());
    deck.appendMadeKibidango(778, master());
    EXPECT_EQ(deck.getUnitInfoWithUnitID(1)->madeBugu.size(), 1u);
    // The item's HP is added to the unit's own: 1000 + 100 = 1100, and for unit 2 below 1000 + 200
    // = 1200. Clearing the items must take the bonus back off, which returns unit 1 to 1000.
    EXPECT_EQ(deck.getUnitInfoWithUnitID(1)->getMaxHp(), 1100);
    EXPECT_EQ(deck.getUnitInfoWithUnitID(2)->madeKibidango.size(), 1u);
    EXPECT_EQ(deck.getUnitInfoWithUnitID(2)->getMaxHp(), 1200);
    deck.clearMadeBugu();
    EXPECT_EQ(deck.getUnitInfoWithUnitID(1)->getMaxHp(), 1000);

    deck.setFieldTypeValueAndUserSpAntiParameterToAllUnit(2, true);
    EXPECT_EQ(deck.getUnitInfoWithUnitID(2)->fieldTypeValue, 2);
    EXPECT_TRUE(deck.getUnitInfoWithUnitID(1)->useSpAnti);
}

namespace {

// What a day's random deck looks like: unit IDs, sex and model equipment.
std::vector<int> deckSignature(const DeckInfo& deck) {
    // Flattens the deck into one list, so that comparing two signatures compares members, order,
    // sex and equipment at once.
    std::vector<int> out;
    for (const auto& unit : deck.units) {
        out.push_back(unit->getUnitID());
        out.push_back(unit->sex);
        for (const auto& equip : unit->getModelEquip()) out.push_back(equip.index);
    }
    return out;
}

// Takes eight numbers from the shared generator. Two equal results mean that the generator stood
// at the same point in its sequence; the calls themselves move it on.
std::vector<int> nextDraws() {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(Util::Rand(1000000));
    return out;
}

}  // namespace

TEST_F(DeckInfoTest, TheDaysRandomDeckRepeatsAllDayAndLeavesTheSeededSequenceReproducible) {
    // Several equipment choices per unit give the daily draw something to vary. With a single
    // choice, decks of different days could hardly be told apart by their signature.
    const std::string looks = ",\"dmyEqMain\":\"1,2,3,4,5,6\",\"dmyEqHead\":\"7,8,9\"";
    setUnits({unitRecord(50000, ",\"mcode\":\"CAN\"" + looks), unitRecord(10000, looks), unitRecord(101, looks),
              unitRecord(102, looks), unitRecord(103, looks)});
    // Starting at 01:00 leaves room for the 20 hours added later: the clock then shows 21:00,
    // still the same UTC day.
    testkit::FakeClock clock(1767225600000LL + 3600 * 1000);  // 2026-01-01 01:00 UTC

    // Seeds the generator as a caller would, builds the deck, and returns the numbers the caller
    // would draw next. Drawing after the build is what reveals whether the deck disturbed the
    // caller's sequence.
    auto build = [&](unsigned callerSeed, unsigned userID, std::vector<int>& signature) {
        Util::InitRand(callerSeed);
        DeckInfo deck;
        deck.initRandomUnit(userID);
        signature = deckSignature(deck);
        EXPECT_EQ(deck.getSetOfDeckCount(), 1);
        // The members and their order are fixed; the day and the user affect only the looks, which
        // the signature records.
        EXPECT_EQ(asIds(deck.setsOfDeck[0]), (Ids{50000, 101, 102, 103, 10000}));
        return nextDraws();
    };

    std::vector<int> deckA;
    const std::vector<int> drawsA = build(42, 7, deckA);
    std::vector<int> deckB;
    EXPECT_EQ(build(42, 7, deckB), drawsA) << "one seed, one battle";
    EXPECT_EQ(deckB, deckA);

    // Later the same day, from another caller seed: the same deck.
    clock.advanceSeconds(20 * 3600);
    std::vector<int> deckC;
    const std::vector<int> drawsC = build(43, 7, deckC);
    EXPECT_EQ(deckC, deckA);
    // Guards against the day's seed staying in the generator, which would give callers with
    // different seeds the same numbers afterwards.
    EXPECT_NE(drawsC, drawsA);

    // Another day dresses the deck anew, but the caller's sequence goes on
    // exactly as it would have on the first day.
    clock.advanceSeconds(5 * 24 * 3600);
    std::vector<int> deckD;
    EXPECT_EQ(build(42, 7, deckD), drawsA);
    std::vector<int> deckE;
    build(42, 8, deckE);
    // Two different draws can give the same looks by chance, so it is enough that either the other
    // day or the other user changes the deck.
    EXPECT_TRUE(deckD != deckA || deckE != deckA) << "some other day or user gives another deck";
}

TEST_F(DeckInfoTest, StadiumRulesBringEachSetToItsMinimumWithinItsLimit) {
    std::vector<std::string> records{unitRecord(10000)};
    Ids ids{10000};
    for (int id = 1; id <= 6; ++id) {
        records.push_back(unitRecord(id, ",\"randDeckType\":1"));
        ids.push_back(id);
    }
    for (int id = 11; id <= 20; ++id) {
        records.push_back(unitRecord(id, ",\"randDeckType\":2"));
        ids.push_back(id);
    }
    setUnits(records);
    for (unsigned seed = 1; seed <= 10; ++seed) {
        DeckInfo deck;
        addUnits(deck, ids);
        // The switch, the rules and the preferred first picks must be set before selectEightUnit,
        // which reads them while it draws.
        deck.stadiumRuleSwitch = 1;
        deck.stadiumRules.push_back({1, 2, 2, 2});
        deck.stadiumFirstPickIDs = {15};
        Util::InitRand(seed);
        deck.selectEightUnit(0, false, -1, -1, {}, 0, 3, false, false, false, 0, 0, master());
        ASSERT_EQ(deck.getSetOfDeckCount(), 3);
        for (const auto& set : deck.setsOfDeck) {
            const Ids s = asIds(set);
            EXPECT_EQ(s.size(), 8u);
            EXPECT_FALSE(hasDuplicates(s));
            // IDs up to 6 are exactly the units of type 1. The count must be 2, no fewer and no
            // more, because the rule's minimum and limit coincide.
            EXPECT_EQ(std::count_if(s.begin(), s.end(), [](int id) { return id <= 6; }), 2) << "seed " << seed;
            EXPECT_NE(std::find(s.begin(), s.end(), 15), s.end()) << "the preferred first pick";
        }
    }
}

TEST_F(DeckInfoTest, ARaisedUnitIsDrawnIntoEverySet) {
    std::vector<std::string> records{unitRecord(10000)};
    Ids ids{10000};
    for (int id = 1; id <= 20; ++id) {
        records.push_back(unitRecord(id));
        ids.push_back(id);
    }
    setUnits(records);
    for (unsigned seed = 1; seed <= 10; ++seed) {
        DeckInfo deck;
        addUnits(deck, ids);
        setLevel(deck, 3, 50);
        setLevel(deck, 9, 50);
        setLevel(deck, 12, 50);
        // Units 3, 9 and 12 tie at level 50. Putting 12 on hold leaves 3 and 9 as the raised units
        // that can be drawn.
        deck.getUnitInfoWithUnitID(12)->onHold = true;
        Util::InitRand(seed);
        // The 2 and 1 before the master switch on the raised picks, which the other tests leave at
        // 0. Each set must then hold at least one of units 3 and 9, and which one may differ from
        // set to set.
        deck.selectEightUnit(0, false, -1, -1, {}, 0, 4, false, false, false, 2, 1, master());
        for (const auto& set : deck.setsOfDeck) {
            const Ids s = asIds(set);
            EXPECT_TRUE(std::find(s.begin(), s.end(), 3) != s.end() || std::find(s.begin(), s.end(), 9) != s.end())
                << "seed " << seed;
            EXPECT_EQ(std::find(s.begin(), s.end(), 12), s.end()) << "units on hold are never drawn";
        }
    }
}
