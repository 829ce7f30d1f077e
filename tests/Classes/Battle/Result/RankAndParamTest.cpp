// The pure parts of the results: rank indexes and logo names, the reading of
// a result text, count-up durations and gauge percentages, and the screen a
// battle's result opens.

#include <gtest/gtest.h>

#include <string>

#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleResultLayer.h"
#include "Battle/Scene/UIResultBase.h"
#include "CastleTown/MasterData/MasterData.h"
#include "engine/base/ResetRegistry.h"

namespace {

using BtlClient::UIResultBase;
using Kind = BattleResultLayer::ScreenKind;
using Mode = Battle::BattleMode;

// Feeds plain values and JSON texts to the static result functions and compares what comes back,
// with no scene or network running. The fixture resets the engine's state before and after each
// test, since some tests write to shared objects such as the master data table and
// gBattleClientInfo. Texts go through parse, which wraps ParseResultText and hands out the rank,
// the split flag and the success flag on request. Most rules are tables walked in a loop, with the
// input streamed into the message so that a failure names its row.
class ResultRules : public ::testing::Test {
protected:
    void SetUp() override { engine::resetAllState(); }
    void TearDown() override { engine::resetAllState(); }
    // Each out pointer may be null, and then that value is dropped. The local rank starts at 0, so
    // a -1 seen by a test was written by ParseResultText and not by this helper.
    static UIResultBase::Param parse(const std::string& text, int* rank = nullptr, bool* split = nullptr,
                                     bool* ok = nullptr) {
        UIResultBase::Param p;
        int r = 0;
        bool s = false;
        const bool parsed = UIResultBase::ParseResultText(text, p, r, s);
        if (rank) *rank = r;
        if (split) *split = s;
        if (ok) *ok = parsed;
        return p;
    }
};

TEST_F(ResultRules, BattleResultsGiveTheirRanks) {
    // Pairs of battle result and rank index. The index does not rise with the result: 1, 2 and 3
    // give 6, 5 and 4, while -1, -2 and -3 give 0, 1 and 2. Outside -3 to 3, -100 and 100 have
    // ranks of their own, and the other values tried give -1.
    const int cases[][2] = {{-100, 7}, {100, 8}, {-3, 2}, {-2, 1}, {-1, 0}, {0, 3},
                            {1, 6},    {2, 5},   {3, 4},  {4, -1}, {-4, -1}, {99, -1}};
    for (const auto& c : cases) EXPECT_EQ(BtlClient::GetBattleResultRankIndexWithBattleResult(c[0]), c[1]) << c[0];
}

TEST_F(ResultRules, DefenceResultsAndOptionsGiveTheirRanks) {
    // Triples of defence result, option and rank. Result 1 gives 6 with option 0 as well as 9, so
    // its option does not matter, while results 2 and 4 need a known option: 2 with 3 gives 5, but
    // 2 with 1 gives -1.
    const int cases[][3] = {{1, 0, 6}, {1, 9, 6}, {2, 2, 4}, {2, 3, 5},  {2, 1, -1}, {4, 1, 0},
                            {4, 2, 2}, {4, 3, 1}, {4, 4, -1}, {3, 0, 3}, {0, 0, -1}, {5, 1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(BtlClient::GetBattleResultRankIndexWithDefResAndOption(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

TEST_F(ResultRules, CoefficientsFindTheFirstThresholdAboveThem) {
    // The function looks its thresholds up by key in the shared master data, so the table has to
    // be in place first. The values are thousandths: 300 stands for a coefficient of 0.3.
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
        R"({"ParamArray":[{"id":1,"key":"SIEGE_COEFFICIENT_LOSE_PERFECT","value":100},
        {"id":2,"key":"SIEGE_COEFFICIENT_LOSE_BREAK_WALL","value":300},
        {"id":3,"key":"SIEGE_COEFFICIENT_LOSE_POINT","value":500},
        {"id":4,"key":"SIEGE_COEFFICIENT_DRAW","value":700},
        {"id":5,"key":"SIEGE_COEFFICIENT_VICTORY_POINT","value":900},
        {"id":6,"key":"SIEGE_COEFFICIENT_VICTORY_BREAK_WALL","value":1100},
        {"id":7,"key":"SIEGE_COEFFICIENT_VICTORY_PERFECT","value":1300}]})"));
    // A value equal to a threshold still belongs to it: 0.5 gives index 2, whose threshold is 500,
    // and 0.51 moves on to 3. The value behaves as if rounded to hundredths, so 0.104 counts as
    // 0.10 and stays at 0, while 0.106 counts as 0.11 and gives 1. Past the last threshold the
    // result is -1.
    const std::pair<float, int> cases[] = {{0.f, 0},  {0.104f, 0}, {0.106f, 1}, {0.5f, 2}, {0.51f, 3},
                                           {0.9f, 4}, {1.3f, 6},   {1.31f, -1}};
    for (const auto& c : cases) EXPECT_EQ(BtlClient::GetBattleResultRankIndex(c.first), c.second) << c.first;
}

TEST_F(ResultRules, LogoNamesByWinLoseAndRank) {
    EXPECT_STREQ(BtlClient::GetBattleResult1stLogoAnmName(0), "draw01");
    EXPECT_STREQ(BtlClient::GetBattleResult1stLogoAnmName(1), "victory01");
    EXPECT_STREQ(BtlClient::GetBattleResult1stLogoAnmName(2), "lose01");
    EXPECT_EQ(BtlClient::GetBattleResult1stLogoAnmName(3), nullptr);
    EXPECT_EQ(BtlClient::GetBattleResult1stLogoAnmName(-1), nullptr);
    // Indexed by rank, so the order here must match the rank tables above: battle result 1 has
    // rank 6 and so shows "perfect02", and battle result 3 has rank 4 and shows "victory03".
    const char* const second[] = {"lose04", "lose03", "lose02", "draw02", "victory03",
                                  "victory02", "perfect02", "lose06", "victory05"};
    for (int rank = 0; rank <= 8; ++rank)
        EXPECT_STREQ(BtlClient::GetBattleResult2ndLogoAnmNameWithRank(rank), second[rank]) << rank;
    // Ranks 10 and 11 are what the layer falls back to for a win or a loss without a rank of its
    // own. Rank 9 lies between the two groups and has no logo, so callers must be ready for a null
    // name.
    EXPECT_STREQ(BtlClient::GetBattleResult2ndLogoAnmNameWithRank(10), "victory04");
    EXPECT_STREQ(BtlClient::GetBattleResult2ndLogoAnmNameWithRank(11), "lose05");
    for (int rank : {-1, 9, 12}) EXPECT_EQ(BtlClient::GetBattleResult2ndLogoAnmNameWithRank(rank), nullptr) << rank;
}

TEST_F(ResultRules, AResultTextIsReadKeyByKeyWithItsDefaults) {
    bool ok = false;
    int rank = 0;
    // Starts as true, and the rank as 0, so that the checks below can tell a default written by
    // the parser from a variable left alone.
    bool split = true;
    UIResultBase::Param p = parse(R"({"addMoney":100})", &rank, &split, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(rank, -1);
    EXPECT_FALSE(split);
    EXPECT_EQ(p.memberRatio, 1.f);
    EXPECT_EQ(p.totalMoney, 100);
    EXPECT_EQ(p.rebattleAgainCount, 100);
    EXPECT_EQ(p.leagueMaxWinCount, -1);
    EXPECT_TRUE(p.starList.empty());

    // No total: twice the money at half the ratio; a zero ratio counts as one.
    EXPECT_EQ(parse(R"({"addMoney":150,"memberRatio":0.5})").totalMoney, 300);
    EXPECT_EQ(parse(R"({"addMoney":150,"memberRatio":0})").totalMoney, 150);
    // A total in the text wins over the derived one, even where the two disagree: 7 stays 7 and
    // does not become 300.
    EXPECT_EQ(parse(R"({"addMoney":150,"memberRatio":0.5,"totalMoney":7})").totalMoney, 7);
    // A ratio that would overflow the total gives none rather than garbage.
    EXPECT_EQ(parse(R"({"addMoney":2000000000,"memberRatio":1e-30})").totalMoney, 0);

    // Split money-and-points needs "battleResult" as well.
    parse(R"({"addUmapBase":5,"addUmapStrongEnemy":2})", &rank, &split);
    EXPECT_FALSE(split);
    p = parse(R"({"battleResult":2,"addUmapBase":5,"addUmapStrongEnemy":2})", &rank, &split);
    EXPECT_TRUE(split);
    EXPECT_EQ(rank, 5);
    EXPECT_EQ(p.addUmapBase, 5);
    EXPECT_EQ(p.addUmapStrongEnemy, 2);

    // Only-when-typed keys.
    p = parse(R"({"leagueRematchTicketCount":"3","maxWinCount":"x","useDefenseDeck":1,"isTsuyoPt":true})");
    // A number inside a string is not converted, so "3" leaves the ticket count at 0 and "x"
    // leaves the win count at -1. The flag is less strict: the integer 1 counts as true.
    EXPECT_EQ(p.leagueRematchTicketCount, 0);
    EXPECT_EQ(p.leagueMaxWinCount, -1);
    EXPECT_TRUE(p.useDefenseDeck);
    EXPECT_FALSE(p.isTsuyoPt);  // read only beside "addTsuyoPt"
    EXPECT_EQ(parse(R"({"leagueRematchTicketCount":3,"maxWinCount":5})").leagueRematchTicketCount, 3);
}

TEST_F(ResultRules, RankEdgeCasesAndTheTrophyScale) {
    int rank = 0;
    // The parser takes the rank from "battleResult" by the same mapping as the first table,
    // including the two special values and the -1 for a result without a rank.
    parse(R"({"battleResult":-100})", &rank);
    EXPECT_EQ(rank, 7);
    parse(R"({"battleResult":100})", &rank);
    EXPECT_EQ(rank, 8);
    parse(R"({"battleResult":4})", &rank);
    EXPECT_EQ(rank, -1);

    // The scale arrives in thousandths and loses its fraction: 1999 gives 1, 2000 gives 2 and 999
    // gives 0. It is shown at 2 and 3 but not at 1 or 0.
    UIResultBase::Param p = parse(R"({"trophyPtScale":1999,"addTrophyPt":40})");
    EXPECT_EQ(p.trophyScale, 1);
    EXPECT_FALSE(p.trophyScaleShown);
    EXPECT_EQ(p.battleResult, 1999);  // the field now holds the scale's key
    p = parse(R"({"trophyPtScale":2000,"addTrophyPt":40})");
    EXPECT_EQ(p.trophyScale, 2);
    EXPECT_TRUE(p.trophyScaleShown);
    // Without "baseTrophyPt" the base is worked out from the points and the scale: 40 / 2 = 20.
    EXPECT_EQ(p.baseTrophyPt, 20);
    EXPECT_EQ(p.trophyScaledBase, 20);
    p = parse(R"({"trophyPtScale":3000,"addTrophyPt":40,"baseTrophyPt":9,"ruby200TrophyPt":3})");
    // A base in the text is used as it stands, and the ruby points are added to it for the scaled
    // base: 9 + 3 = 12. The base field itself stays 9.
    EXPECT_EQ(p.trophyScaledBase, 12);
    EXPECT_EQ(p.baseTrophyPt, 9);
    p = parse(R"({"trophyPtScale":999,"addTrophyPt":40,"baseTrophyPt":9})");
    EXPECT_EQ(p.trophyScale, 0);
    // A scale of 0 leaves the scaled base at 0 although the text gives a base of 9.
    EXPECT_EQ(p.trophyScaledBase, 0);
    EXPECT_FALSE(p.trophyScaleShown);
}

TEST_F(ResultRules, StarsOnlyInThreesAndRewardCounts) {
    // A star list of another length is dropped whole, neither padded nor cut: two or four entries
    // leave it empty.
    EXPECT_TRUE(parse(R"({"starList":[1,0]})").starList.empty());
    EXPECT_TRUE(parse(R"({"starList":[1,0,1,1]})").starList.empty());
    EXPECT_EQ(parse(R"({"starList":[1,0,1]})").starList, (std::vector<int>{1, 0, 1}));

    UIResultBase::Param p = parse(R"({"rewardList":[{"itemKind":1,"itemID":5,"itemNum":2,"rewardDisplayType":3},
        {"rewardDisplayType":2},{"rewardDisplayType":4},"junk"]})");
    // The "junk" entry still takes a place in the list, but counts as none of the three kinds. The
    // counts therefore add up to 3 of 4 entries, and the "all" check below fails.
    ASSERT_EQ(p.rewardList.size(), 4u);
    EXPECT_EQ(p.rewardList[0].itemID, 5);
    EXPECT_EQ(p.getRewardNeoGetCount(), 1);
    EXPECT_EQ(p.getRewardCannotGetCount(), 1);
    EXPECT_EQ(p.getRewardAlreadyGetCount(), 1);
    EXPECT_FALSE(p.isAllRewardNeoGet());
    // With no rewards each count equals the list's size, 0, so all three "all" checks hold at
    // once. A caller must test for an empty list before reading a meaning into them.
    const UIResultBase::Param none = parse("{}");
    EXPECT_TRUE(none.isAllRewardNeoGet());
    EXPECT_TRUE(none.isAllRewardAlreadyGet());
    EXPECT_TRUE(none.isAllRewardCannotGet());
}

TEST_F(ResultRules, TextsThatAreNotResultsLeaveTheDefaults) {
    // Covers text that is no JSON, valid JSON whose root is not an object, and an object cut off
    // in the middle. The flag and rank start as true and 0, so the parser has to write both even
    // when it fails.
    for (const char* text : {"-", "", "not json", "[1,2]", "12", R"({"addMoney":)"}) {
        bool ok = true;
        int rank = 0;
        const UIResultBase::Param p = parse(text, &rank, nullptr, &ok);
        EXPECT_FALSE(ok) << text;
        EXPECT_EQ(rank, -1) << text;
        EXPECT_EQ(p.addMoney, 0) << text;
        EXPECT_EQ(p.memberRatio, 1.f) << text;
    }
    // Wrong types give the defaults key by key.
    const UIResultBase::Param p = parse(R"({"addMoney":"lots","memberRatio":"x","rewardList":{"a":1}})");
    EXPECT_EQ(p.addMoney, 0);
    EXPECT_EQ(p.memberRatio, 1.f);
    EXPECT_TRUE(p.rewardList.empty());
}

TEST_F(ResultRules, CountUpDurationsFollowTheSpeedPairs) {
    auto duration = [](int from, int to, int nearD, float nearS, int farD, float farS) {
        UIResultBase::CountUpInfo c;
        c.from = from;
        c.to = to;
        c.nearDistance = nearD;
        c.nearSeconds = nearS;
        c.farDistance = farD;
        c.farSeconds = farS;
        return UIResultBase::calcEndSec(c);
    };
    // Between the two pairs the time grows in a straight line with the distance: 0.01 + (13 - 1) /
    // (25 - 1) * 0.99 = 0.505. Counting down takes as long as counting up, since only the size of
    // the distance matters.
    EXPECT_NEAR(duration(0, 13, 1, 0.01f, 25, 1.f), 0.505f, 1e-5);
    EXPECT_NEAR(duration(13, 0, 1, 0.01f, 25, 1.f), 0.505f, 1e-5);
    EXPECT_NEAR(duration(0, 1, 1, 0.01f, 25, 1.f), 0.01f, 1e-6);
    EXPECT_NEAR(duration(0, 25, 1, 0.01f, 25, 1.f), 1.f, 1e-6);
    // Outside the pairs the time is held at the nearer one: 200000 is beyond 100000 and gives 2.5,
    // and 50 is below 100 and gives 0.5.
    EXPECT_NEAR(duration(0, 200000, 100, 0.5f, 100000, 2.5f), 2.5f, 1e-6);
    EXPECT_NEAR(duration(0, 50, 100, 0.5f, 100000, 2.5f), 0.5f, 1e-6);
    // The distance is 4000000000, more than a 32-bit int can hold, so it must be worked out in a
    // wider type before it is compared with the pairs.
    EXPECT_NEAR(duration(-2000000000, 2000000000, 1, 0.1f, 100, 1.f), 1.f, 1e-6);  // no overflow
}

TEST_F(ResultRules, GaugePercentages) {
    const struct {
        // A maximum of 0 or less gives 0 instead of a division, and the result is held between 0
        // and 100: 12 of 10 gives 100, and -3 of 10 gives 0.
        int value, max;
        float percent;
    } cases[] = {{5, 0, 0.f}, {5, -1, 0.f}, {10, 10, 100.f}, {12, 10, 100.f}, {5, 10, 50.f}, {0, 10, 0.f}, {-3, 10, 0.f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(UIResultBase::CalcGaugePercent(c.value, c.max), c.percent);
}

TEST_F(ResultRules, TheScreenOfEachBattle) {
    // The audience flag outweighs the mode for Versus, but a tournament has its own audience
    // screen, and a replay opens no screen even with the flag set.
    struct Case {
        Mode mode;
        bool audience;
        Kind kind;
    } cases[] = {
        {Mode::GroupChatTournament, true, Kind::TournamentAudience},
        {Mode::GroupChatTournament, false, Kind::TournamentBattleUser},
        {Mode::Replay, true, Kind::None},
        {Mode::Versus, true, Kind::Audience},
        {Mode::League, false, Kind::League},
        {Mode::SiegeOffline, false, Kind::Siege},
        {Mode::SiegeOnline, false, Kind::Siege},
        {Mode::SubdueSpecialOffline, false, Kind::Subdue},
        {Mode::TrophyOnline, false, Kind::TrophyBattle},
        {Mode::Struggle, false, Kind::Struggle},
        {Mode::Stadium, false, Kind::Stadium},
        {Mode::Versus, false, Kind::Versus},
        {Mode::Offline, false, Kind::Versus},
        {Mode::StVersus, false, Kind::Versus},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that no mode or audience flag carries over from the row before.
        gBattleClientInfo.clear(1);
        gBattleClientInfo.setMode(c.mode, Battle::SubMode::OneVsOne);
        gBattleClientInfo.setAudience(c.audience);
        EXPECT_EQ(BattleResultLayer::GetScreenKind(), c.kind) << static_cast<int>(c.mode) << " " << c.audience;
    }
}

TEST_F(ResultRules, TheAnswerGivesThisPlayersResultText) {
    // The ID 9007199254740993 is 2^53 + 1, which a double cannot hold, so it only survives when
    // read as a 64-bit integer. If a user appears twice, the last entry wins. A userID given as a
    // string does not match, and an answer without an entry for the player gives "-". The expected
    // texts have their keys in sorted order, as JsonCpp writes them.
    struct Case {
        const char* answer;
        bool takeID;
        const char* text;
        uint64_t id;
    } cases[] = {
        {R"({"replayID":9007199254740993,"userData":[{"userID":101,"a":1}]})", true, R"({"a":1,"userID":101})",
         9007199254740993ull},
        {R"({"replayID":77,"userData":[{"userID":101,"a":1}]})", false, R"({"a":1,"userID":101})", 0},
        {R"({"userData":[{"userID":101,"a":1},{"userID":202},{"userID":101,"a":2}]})", true,
         R"({"a":2,"userID":101})", 0},
        {R"({"userData":[{"userID":202}]})", true, "-", 0},
        {R"({"userData":{"userID":101}})", true, "-", 0},
        {R"({"noUserData":1})", true, "-", 0},
        {R"([1,2])", true, "-", 0},
        {R"("text")", true, "-", 0},
        {R"({"userData":[{"userID":"101"},{"id":101},7]})", true, "-", 0},
    };
    for (const Case& c : cases) {
        Json::Value answer;
        ASSERT_TRUE(Json::Reader().parse(c.answer, answer)) << c.answer;
        // Starts empty, so the "-" expected for an answer without this player must be written by
        // the function itself.
        std::string text;
        uint64_t id = 0;
        BattleResultLayer::ReadResultAnswer(answer, 101, c.takeID, text, id);
        EXPECT_EQ(text, c.text) << c.answer;
        EXPECT_EQ(id, c.id) << c.answer;
    }
}

}  // namespace
