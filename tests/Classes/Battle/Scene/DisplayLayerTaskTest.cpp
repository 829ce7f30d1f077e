// The display-task record: what each maker stores (and that it leaves every
// other member cleared), copies, and the warning texts.

#include <gtest/gtest.h>

#include <string>

#include "Battle/Scene/DisplayLayerTask.h"
#include "Util/TextManager.h"
#include "engine/base/ResetRegistry.h"

namespace {

using T = BtlClient::DisplayLayerTask;

// What one record should hold. The rows below fill it by position, so the member order here is
// part of every row: {13, 0, 0, 1, 300, 900, 0, 0, ""} means kind 13, teamIndex 1, value 300 and
// value2 900. Swapping two int members would still compile and quietly change what the rows check.
struct Expected {
    int kind;
    uint32_t userID;
    int param, teamIndex, value, value2, value3, value4;
    std::string text;
};

// Compares all nine members, including those a maker has no argument for, so a stray write to an
// unrelated member fails too. The checks are EXPECT, not ASSERT, so one run reports every member
// that differs.
void expectRecord(const T& t, const Expected& e) {
    // The kind is compared as a plain number, which pins the enumerator values themselves:
    // renumbering the enum fails here even if makers and enum still agree with each other.
    EXPECT_EQ(static_cast<int>(t.task), e.kind);
    EXPECT_EQ(t.userID, e.userID);
    EXPECT_EQ(t.param, e.param);
    EXPECT_EQ(t.teamIndex, e.teamIndex);
    EXPECT_EQ(t.value, e.value);
    EXPECT_EQ(t.value2, e.value2);
    EXPECT_EQ(t.value3, e.value3);
    EXPECT_EQ(t.value4, e.value4);
    EXPECT_EQ(t.text, e.text);
}

// Table-driven: each row pairs a finished record with its literal expectation. Bool arguments are
// expected as 1 or 0 in value. For the scaled floats, 0.0015 becomes 1.5 and is stored as 1, while
// -0.0019 becomes -1.9 and is stored as -1; rounding to nearest would give 2 and -2.
TEST(DisplayLayerTaskTest, EveryMakerStoresItsKindAndArgumentsOnly) {
    // Larger than 2147483647, the maximum of a signed 32-bit int, so the user ID rows exercise the
    // upper half of the uint32_t range.
    const unsigned u = 4000000001u;
    const struct {
        T made;
        Expected expected;
    } cases[] = {
        {T::MakeReadyUnit(u, 10300), {1, u, 10300, 0, 0, 0, 0, 0, ""}},
        {T::MakeReadyField(), {2, 0, 0, 0, 0, 0, 0, 0, ""}},
        {T::MakeReadySoundBank(), {3, 0, 0, 0, 0, 0, 0, 0, ""}},
        {T::MakeDecisionUnitEffect(), {4, 0, 0, 0, 0, 0, 0, 0, ""}},
        {T::MakeCountDown(3), {5, 0, 0, 0, 3, 0, 0, 0, ""}},
        {T::MakeStartBattleLogo(), {6, 0, 0, 0, 0, 0, 0, 0, ""}},
        {T::MakeFinishBattleLogo(2, true), {7, 0, 0, 2, 1, 0, 0, 0, ""}},
        {T::MakeFinishBattleLogo(1, false), {7, 0, 0, 1, 0, 0, 0, 0, ""}},
        {T::MakeInitUnitSelectLayer(u), {8, u, 0, 0, 0, 0, 0, 0, ""}},
        {T::MakeDispUnitSelectLayer(true), {9, 0, 0, 0, 1, 0, 0, 0, ""}},
        {T::MakeDispUnitSelectLayer(false), {9, 0, 0, 0, 0, 0, 0, 0, ""}},
        {T::MakeChangeClock(), {10, 0, 0, 0, 0, 0, 0, 0, ""}},
        {T::MakeChangeScore(2, 1500), {11, 0, 0, 2, 1500, 0, 0, 0, ""}},
        {T::MakeChangeGetKeen(1, -5), {12, 0, 0, 1, -5, 0, 0, 0, ""}},
        {T::MakeChangeCastleHp(1, 300, 900), {13, 0, 0, 1, 300, 900, 0, 0, ""}},
        {T::MakeChangeSummonRange(2), {14, 0, 0, 2, 0, 0, 0, 0, ""}},
        {T::MakeChangeCannonRange(1), {15, 0, 0, 1, 0, 0, 0, 0, ""}},
        {T::MakeChangeCostB(2), {16, 0, 0, 0, 2, 0, 0, 0, ""}},
        {T::MakeChangeUsers(), {17, 0, 0, 0, 0, 0, 0, 0, ""}},
        {T::MakeWarningMessage(T::SummonKorOutOfArea), {18, 0, 0, 0, 9, 0, 0, 0, ""}},
        {T::MakeShout(u, "hi"), {19, u, 0, 0, 0, 0, 0, 0, "hi"}},
        {T::MakeDecoratedShout(7, "yo"), {20, 7, 0, 0, 0, 0, 0, 0, "yo"}},
        {T::MakeMissionIcon(7, 4), {21, 7, 0, 0, 4, 0, 0, 0, ""}},
        {T::MakeContinuanceCountDown(10), {22, 0, 0, 0, 10, 0, 0, 0, ""}},
        {T::MakeContinuanceUpdateStatus(), {23, 0, 0, 0, 0, 0, 0, 0, ""}},
        {T::MakeErrorDialog(6), {24, 0, 0, 0, 6, 0, 0, 0, ""}},
        {T::MakeAppendDebugLog("line"), {25, 0, 0, 0, 0, 0, 0, 0, "line"}},
        {T::MakeCannotSummonUnit(10100), {26, 0, 10100, 0, 0, 0, 0, 0, ""}},
        {T::MakePlaySpecialBgm("BGM_X"), {27, 0, 0, 0, 0, 0, 0, 0, "BGM_X"}},
        {T::MakeDispResult(), {28, 0, 0, 0, 0, 0, 0, 0, ""}},
        // Thousandths, truncated toward zero.
        {T::MakeZeusEffectDark(0.0015f, 1.f, -0.0019f, 2.5f), {29, 0, 0, 0, 1, 1000, -1, 2500, ""}},
        {T::MakeDispSkillIkasumi(3), {30, 0, 0, 0, 3, 0, 0, 0, ""}},
        {T::MakeDispIkasumiEffectOnName(u, 90), {31, u, 0, 0, 90, 0, 0, 0, ""}},
        {T::MakeDispIkasumiDelete(), {32, 0, 0, 0, 0, 0, 0, 0, ""}},
        {T::MakeRuinClockStartAlarm(2), {33, 0, 0, 0, 2, 0, 0, 0, ""}},
        {T::MakeRuinClockGhostMove(u, 45), {34, u, 0, 0, 45, 0, 0, 0, ""}},
        {T::MakeChangeDeckInfoForReplay(u, 20100), {35, u, 20100, 0, 0, 0, 0, 0, ""}},
        {T::MakeDispDeckForReplay(u, 1), {36, u, 0, 0, 1, 0, 0, 0, ""}},
        {T::MakeDispNKHCostChange(u, 1), {37, u, 0, 0, 1, 0, 0, 0, ""}},
        {T::MakeTournamentTable(2, "{}"), {38, 0, 0, 0, 2, 0, 0, 0, "{}"}},
        {T::MakeTournamentCountDown(5), {39, 0, 0, 0, 5, 0, 0, 0, ""}},
        {T::MakeTournamentSetEntryButtonsEnabled(true), {40, 0, 0, 0, 1, 0, 0, 0, ""}},
        {T::MakeTournamentNextMatch(3, 4), {41, 0, 0, 0, 3, 4, 0, 0, ""}},
        {T::MakeTournamentResultMatch(5, 6), {42, 0, 0, 0, 5, 6, 0, 0, ""}},
        {T::MakeTournamentEvenLv(false), {43, 0, 0, 0, 0, 0, 0, 0, ""}},
        {T::MakeTournamentDispCeremony(u, "[1]"), {44, u, 0, 0, 0, 0, 0, 0, "[1]"}},
        {T::MakeDispLeaderSkillEffect(u), {45, u, 0, 0, 0, 0, 0, 0, ""}},
        {T::MakeDraculaThunderEffect(3), {46, 0, 0, 0, 3, 0, 0, 0, ""}},
        {T::MakeStruggleUIProc(), {48, 0, 0, 0, 0, 0, 0, 0, ""}},
        {T::MakeStruggleDispOffCostBall(), {49, 0, 0, 0, 0, 0, 0, 0, ""}},
        {T::MakeChangeLeaderMarkForStadium(u, 10000), {50, u, 10000, 0, 0, 0, 0, 0, ""}},
        {T::MakeDispBadgeOnUnitIcon(u, 2), {51, u, 0, 0, 2, 0, 0, 0, ""}},
    };
    for (const auto& c : cases) {
        // Failures are raised inside expectRecord, at the same few lines for every row; the trace
        // adds the kind so the row can be found. Kinds 7 and 9 have two rows each, told apart by
        // the reported values.
        SCOPED_TRACE(testing::Message() << "kind " << c.expected.kind);
        expectRecord(c.made, c.expected);
        // A copy carries all eight integers and the text.
        T copy;
        // Assigning to an already constructed record exercises the assignment operator, not the
        // copy constructor. The target starts out cleared, so a member left out of the assignment
        // shows up in rows where it is nonzero, such as value2 in kind 13.
        copy = c.made;
        expectRecord(copy, c.expected);
    }
    // The constructor of a kind clears the rest; a new record is all zero.
    expectRecord(T(T::ChangeUsers), {17, 0, 0, 0, 0, 0, 0, 0, ""});
    // Kind 0 belongs to the default record; no maker in the table yields it.
    expectRecord(T(), {0, 0, 0, 0, 0, 0, 0, 0, ""});
}

// Loads ten texts through the text manager, then checks that each message number fetches the text
// registered under its own ID.
TEST(DisplayLayerTaskTest, WarningMessagesReadTheirTextIDs) {
    // The texts go into a shared instance, so state is reset before loading and again at the end
    // of the test.
    engine::resetAllState();
    // The position in this array is the numeric Message value, so the order must follow the enum.
    // Index 9, for example, is the 9 that the SummonKorOutOfArea row expects above.
    const char* ids[] = {"SUMMON_COST_SHORTAGE",       "SUMMON_OUT_OF_AREA",       "SUMMON_LIMIT_COUNT",
                         "SUMMON_DISABLE_ON_BUILDING_BASE", "SHOOT_CANNON_COST_SHORTAGE", "SHOOT_CANNON_OUT_OF_AREA",
                         "SUMMON_NKH_COST_SHORTAGE",   "LANTERN_OUT_OF_AREA",      "LANTERN_COST_SHORTAGE",
                         "SUMMON_KOR_OUT_OF_AREA"};
    std::string records;
    for (int i = 0; i < 10; ++i) {
        if (i) records += ",";
        // For i = 0 this appends {"tid":"SUMMON_COST_SHORTAGE","txtString":"text 0"}. Numbering
        // the texts makes each one distinct, so two swapped IDs cannot pass.
        records += std::string("{\"tid\":\"") + ids[i] + "\",\"txtString\":\"text " + std::to_string(i) + "\"}";
    }
    // ASSERT stops the test when the JSON is rejected, since the lookups below would then only add
    // misleading failures.
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText("{\"ParamArray\":[" + records + "]}"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(T::GetMessage(static_cast<T::Message>(i)), "text " + std::to_string(i)) << ids[i];
    // One past the last message and one below the first: both must yield an empty string.
    EXPECT_EQ(T::GetMessage(static_cast<T::Message>(10)), "");
    EXPECT_EQ(T::GetMessage(static_cast<T::Message>(-1)), "");
    engine::resetAllState();
}

}  // namespace
