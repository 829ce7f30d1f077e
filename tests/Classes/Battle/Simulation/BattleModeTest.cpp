/*
 * Pins the numeric battle modes and the rules that depend on them. Modes are written as plain
 * integers and cast, so that values without an enumerator can be tried as well. Tables list the
 * modes for which each predicate holds, then the web codes, the unit condition and the badge
 * effect for combinations of mode and other inputs. Changing a mode's number or adding a mode
 * means going through these tables, since they state the numbers literally.
 */
#include "Battle/Simulation/BattleMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Battle/Simulation/BattleConst.h"

using Battle::BattleMode;
using Battle::SubMode;

namespace {

BattleMode mode(int v) { return static_cast<BattleMode>(v); }
SubMode sub(int v) { return static_cast<SubMode>(v); }

struct Predicate {
    const char* name;
    bool (*fn)(BattleMode);
    // The complete list: any other value in the tested range must give false.
    std::vector<int> trueFor;
};

// The sets are related. Online and offline never overlap and together cover 1 to 19 except 5,
// while 0 is in neither. IsModeSubdue also includes the two modes of IsModeSubdueSpecial.
const std::vector<Predicate>& predicates() {
    static const std::vector<Predicate> table = {
        {"IsModeNone", Battle::IsModeNone, {0}},
        {"IsOnline", Battle::IsOnline, {2, 4, 7, 8, 11, 13, 14, 16, 18, 19}},
        {"IsOffline", Battle::IsOffline, {1, 3, 6, 9, 10, 12, 15, 17}},
        {"IsDevelopement", Battle::IsDevelopement, {1, 2}},
        {"IsModeLeague", Battle::IsModeLeague, {4}},
        {"IsModeSiege", Battle::IsModeSiege, {6, 7}},
        {"IsModeVersus", Battle::IsModeVersus, {8}},
        {"IsModeReplay", Battle::IsModeReplay, {9}},
        {"IsModeTrophyBattle", Battle::IsModeTrophyBattle, {12, 13}},
        {"IsModeSubdueSpecial", Battle::IsModeSubdueSpecial, {15, 16}},
        {"IsModeSubdue", Battle::IsModeSubdue, {10, 11, 15, 16}},
        {"IsModeGroupChatTournament", Battle::IsModeGroupChatTournament, {14}},
        {"IsModeStruggle", Battle::IsModeStruggle, {17}},
        {"IsModeStadium", Battle::IsModeStadium, {18}},
        {"IsModeStVersus", Battle::IsModeStVersus, {19}},
    };
    return table;
}

}  // namespace

TEST(BattleModeTest, EveryPredicateIsTrueExactlyForItsModes) {
    for (const Predicate& p : predicates()) {
        // The range runs past both ends of the numbered modes, so a predicate written as an open
        // comparison such as v >= 10 would fail here.
        for (int v = -1; v <= 21; ++v) {
            const bool expected = std::find(p.trueFor.begin(), p.trueFor.end(), v) != p.trueFor.end();
            EXPECT_EQ(p.fn(mode(v)), expected) << p.name << "(" << v << ")";
        }
    }
}

TEST(BattleModeTest, ModeFiveAndValuesOutsideTheTableMatchNoPredicate) {
    for (int v : {5, 20, -1, 1000}) {
        for (const Predicate& p : predicates()) EXPECT_FALSE(p.fn(mode(v))) << p.name << "(" << v << ")";
    }
}

TEST(BattleModeTest, WebModeCodes) {
    struct Case {
        int mode, sub, count, code;
    };
    // A valid sub-mode is used first, and the count stands in only when the sub-mode is not valid:
    // {4, 0, 3} gives 14, while {4, 2, 1} gives 13. Mode 14 does not use the count, so {14, 0, 4}
    // gives 0 and only sub-modes 5 and 6 have codes. Modes such as 12 and 17 have one code
    // whatever the other two are. A code of 0 means there is none.
    const Case cases[] = {
        // League: no code 12; the count stands in for a sub-mode outside 1-3.
        {4, 1, 0, 11}, {4, 2, 2, 13}, {4, 3, 0, 14}, {4, 0, 1, 11}, {4, 0, 3, 14}, {4, 0, 0, 0}, {4, 5, 4, 0},
        {4, 2, 1, 13},  // the sub-mode wins over the count
        {6, 0, 0, 31}, {7, 0, 0, 32},
        {8, 1, 0, 51}, {8, 0, 2, 52}, {8, 3, 3, 53}, {8, 0, 0, 0},
        {15, 0, 0, 63}, {16, 0, 0, 64}, {10, 0, 0, 61}, {11, 0, 0, 62},
        {12, 1, 1, 70}, {12, 0, 0, 70}, {13, 1, 0, 71}, {13, 0, 2, 72}, {13, 3, 0, 73}, {13, 0, 0, 0},
        {14, 5, 4, 81}, {14, 6, 8, 82}, {14, 0, 4, 0}, {14, 1, 1, 0},
        {17, 0, 0, 100}, {17, 3, 9, 100},
        {18, 1, 0, 111}, {18, 0, 2, 112}, {18, 3, 0, 113}, {18, 0, 0, 0},
        {19, 1, 0, 121}, {19, 2, 0, 122}, {19, 0, 3, 123}, {19, 4, 4, 0},
        {0, 1, 1, 0}, {1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}, {5, 1, 1, 0}, {9, 1, 1, 0}, {20, 1, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Battle::GetWebBattleModeValue(mode(c.mode), sub(c.sub), c.count), c.code)
            << "mode " << c.mode << " sub " << c.sub << " count " << c.count;
    }
}

// Both arguments must fit: a tournament sub-mode under another mode gives 0, as does another
// sub-mode under the tournament mode.
TEST(BattleModeTest, TournamentSizes) {
    EXPECT_EQ(Battle::GetMaxTournamentUserCount(BattleMode::GroupChatTournament, SubMode::Tournament4), 4);
    EXPECT_EQ(Battle::GetMaxTournamentUserCount(BattleMode::GroupChatTournament, SubMode::Tournament8), 8);
    EXPECT_EQ(Battle::GetMaxTournamentUserCount(BattleMode::GroupChatTournament, SubMode::OneVsOne), 0);
    EXPECT_EQ(Battle::GetMaxTournamentUserCount(BattleMode::League, SubMode::Tournament4), 0);
}

TEST(BattleModeTest, UnitConditionTakesEffectByMode) {
    struct Case {
        int mode;
        bool cpu, reflect, expected;
    };
    // Three groups of modes show here. For 6, 7, 10, 11, 15 and 16 the condition holds only when
    // cpu is false, and reflect does not help, as {11, true, true} shows. Modes 4, 12, 13 and 14
    // have it in the rows given, and mode 8 follows reflect alone. The remaining modes stay false
    // even with reflect set.
    const Case cases[] = {
        {6, false, false, true}, {7, true, false, false}, {10, false, false, true}, {11, true, true, false},
        {15, false, false, true}, {16, true, false, false},
        {4, true, false, true}, {12, true, false, true}, {13, false, false, true}, {14, true, false, true},
        {8, false, false, false}, {8, false, true, true}, {8, true, true, true},
        {17, false, true, false}, {18, false, true, false}, {9, false, true, false}, {0, false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Battle::IsEffectiveUnitCondition(mode(c.mode), c.cpu, c.reflect), c.expected)
            << "mode " << c.mode << " cpu " << c.cpu << " reflect " << c.reflect;
    }
}

TEST(BattleModeTest, BadgeEffectsApplyByMode) {
    for (int v = -1; v <= 21; ++v) {
        // Modes in the first set get the effect whatever the flag is; those in the second lose it
        // when the flag is true. Mode 13 is in the first set but mode 12 is in neither, so the two
        // trophy battle modes differ.
        const bool always = v == 6 || v == 7 || v == 10 || v == 11 || v == 13 || v == 15 || v == 16 || v == 17;
        const bool unlessEven = v == 4 || v == 8 || v == 14;
        EXPECT_EQ(Battle::IsApplyStadiumBadgeEffect(mode(v), false, nullptr), always || unlessEven) << v;
        EXPECT_EQ(Battle::IsApplyStadiumBadgeEffect(mode(v), true, nullptr), always) << v;
    }
}

TEST(BattleModeTest, ConstantsAndTheSharedConstObject) {
    EXPECT_EQ(Battle::BATTLE_VERSION, 20150220);
    EXPECT_EQ(Battle::BATTLE_VERSION_1, 20150220);
    EXPECT_EQ(Battle::BATTLE_VERSION_0, 20140612);
    EXPECT_EQ(Battle::CLIENT_UPDATE_COUNT, 300);
    EXPECT_EQ(Battle::SERVER_UPDATE_COUNT_OFFLINE, 300);
    EXPECT_EQ(Battle::SERVER_UPDATE_COUNT_ONLINE, 346);
    EXPECT_EQ(MAX_BATTLE_UNIT_COUNT_PER_USER, 7);
    BattleConst* first = BattleConst::sharedBattleConst();
    ASSERT_NE(first, nullptr);
    // The call must not replace the shared object: the pointer taken before it has to stay the
    // current one.
    first->dummyInit();
    EXPECT_EQ(BattleConst::sharedBattleConst(), first);
}
