// The winner of a finished battle: a taken castle, the forced winner, the
// score, and with the no-draw switch the tie-breaks and the judgement record.

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "../World/ChrParamTestFixture.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Util/JsonValue.h"

namespace unittest {
namespace {

// The helpers set up state for the two sides that the winner rules compare. Users kUserA and
// kUserB play for teams 1 and 2, so a case fills team counters by index and unit or cost data by
// user. Each case builds its own world, because castles, scores and counters would otherwise leak
// into the next one.
class WinnerTest : public ChrParamFixture {
protected:
    // Bases go on a grid two columns wide: nextBase 0, 1, 2 and 3 give the cells (6, 1), (9, 1),
    // (6, 4) and (9, 4). Both teams draw from the same counter, so the second team's bases never
    // land on the first team's cells. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void addBases(int team, int count) {
        for (int i = 0; i < count; ++i) {
            BtlServer::BuildingParam* base = world->buildBuilding(DataBase::BUILDING_TYPE_BASE, 0,
                                                                  IXYH(6 + 3 * (nextBase % 2), 1 + 3 * (nextBase / 2), 0),
                                                                  Battle::IChrSize());
            ASSERT_NE(base, nullptr);
            base->teamIndex = team;
            ++nextBase;
        }
    }

    void addUnits(unsigned user, int count) {
        for (int i = 0; i < count; ++i) ASSERT_NE(place(user, kPlain, IXYH(2 + i, 0, 0)), nullptr);
    }

    void setCost(unsigned user, int cost) { users.GetUserInfo(user)->cost.setHaveCost(cost); }

    void addDefeats(int team, int count) {
        // The team passed in is the one credited: its own "du" value rises, and the higher value
        // wins that tie-break.
        for (int i = 0; i < count; ++i) world->forCounterDefeatedUnit(team, kPlain, false);
    }

    // Writes the drawn values straight into the counters, without the adjustment that
    // setNoDrawEnabled makes to equal ones. Called after the switch it can therefore leave a tie;
    // called before it, the switch may still change team 1's value.
    void setAuto(int a, int b) {
        world->teamParam[1].counter.randomJudgment = a;
        world->teamParam[2].counter.randomJudgment = b;
    }

    // The judgement record as (name, a, b) rows.
    struct Row {
        std::string name;
        int a;
        int b;
    };
    std::vector<Row> judgement() const {
        Json::Value list;
        // EXPECT is used here because gtest's ASSERT macros cannot be used in a function that
        // returns a value. On a parse failure the text is printed and the size check in the caller
        // then stops the test.
        EXPECT_TRUE(Util::JsonValue::parse(world->getJudgementText(), list)) << world->getJudgementText();
        std::vector<Row> rows;
        for (const Json::Value& item : list)
            rows.push_back({item["nm"].asString(), item["a"].asInt(), item["b"].asInt()});
        return rows;
    }

    // Must go back to 0 whenever a case with bases starts on a fresh world; otherwise the cells
    // move further down the grid with each case.
    int nextBase = 0;
};

// One taken castle outranks both the forced winner and the score. When both castles are taken they
// cancel out, and the forced winner comes before the score. Scores are compared in whole points of
// 1000 milli points, so 2999 against 2000 is 2 against 2 and gives 0, a draw.
TEST_F(WinnerTest, CastleThenForcedWinnerThenWholePointsWithoutTheSwitch) {
    struct Case {
        bool takenA, takenB;
        int forced;
        int milliA, milliB;
        int winner;
        const char* why;
    };
    const Case cases[] = {
        {true, false, 1, 9000, 0, 2, "A's castle taken beats A's score and a forced A"},
        {false, true, 2, 0, 9000, 1, "B's castle taken"},
        {true, true, 2, 9000, 0, 2, "both taken: the forced winner"},
        {true, true, 0, 3000, 5000, 2, "both taken, no forced winner: the score"},
        {false, false, 0, 7000, 2000, 1, "the higher score"},
        {false, false, 0, 2999, 2000, 0, "2 and 2 whole points: a draw"},
        {false, false, 1, 0, 0, 1, "equal scores and a forced winner"},
    };
    for (const Case& c : cases) {
        world = makeWorld();
        // A marker text: if calcWinTeamIndex wrote a record with the switch off, the comparison
        // below would no longer find it.
        world->judgementText = "untouched";
        // The argument is the team that takes the castle, not the one that loses it, so A's loss
        // is passed as team 2.
        if (c.takenA) world->occupyCastle(2);
        if (c.takenB) world->occupyCastle(1);
        world->forcedWinTeamIndex = c.forced;
        world->addMilliScore(1, c.milliA);
        world->addMilliScore(2, c.milliB);
        EXPECT_EQ(world->calcWinTeamIndex(), c.winner) << c.why;
        EXPECT_EQ(world->getJudgementText(), "untouched") << "no switch, no record: " << c.why;
        EXPECT_FALSE(world->isJudgedByTieBreak()) << c.why;
    }
}

// No case gives any score, castle or forced winner, so each one reaches the tie-breaks. The order
// is bases, cost, living units, defeated units and drawn value, with the higher value winning at
// the first difference.
TEST_F(WinnerTest, TieBreaksInOrderWithTheSwitch) {
    struct Case {
        int basesA, basesB;
        int costA, costB;
        int liveA, liveB;
        int defeatsA, defeatsB;
        int autoA, autoB;
        int winner;
        const char* why;
    };
    // Later columns often favour the other team, to show that they are not reached. In the third
    // row bases are 1 and 1 and cost is 4 against 5, so team 2 wins although A leads in living
    // units, defeats and drawn value. The last row ties in all five and still gives team 1, so no
    // draw is left.
    const Case cases[] = {
        {1, 0, 0, 9, 0, 3, 0, 4, 0, 9, 1, "more bases decide before everything else"},
        {0, 2, 0, 0, 0, 0, 0, 0, 9, 0, 2, "B's bases"},
        {1, 1, 4, 5, 3, 0, 3, 0, 9, 0, 2, "equal bases: the cost balls"},
        {0, 0, 5, 5, 2, 1, 0, 4, 0, 9, 1, "then the living units"},
        {0, 0, 5, 5, 1, 1, 0, 1, 9, 0, 2, "then the defeated units"},
        {0, 0, 5, 5, 0, 0, 2, 2, 10, 11, 2, "then the drawn value"},
        {0, 0, 5, 5, 0, 0, 0, 0, 7, 7, 1, "all five equal: team A"},
    };
    for (const Case& c : cases) {
        world = makeWorld();
        nextBase = 0;
        world->setNoDrawEnabled(true);
        addBases(1, c.basesA);
        addBases(2, c.basesB);
        setCost(kUserA, c.costA);
        setCost(kUserB, c.costB);
        addUnits(kUserA, c.liveA);
        addUnits(kUserB, c.liveB);
        addDefeats(1, c.defeatsA);
        addDefeats(2, c.defeatsB);
        // Has to follow setNoDrawEnabled. The switch raises team 1's value when both are equal, so
        // setting 7 and 7 before it would give 8 and 7 and the last case would no longer be a full
        // tie.
        setAuto(c.autoA, c.autoB);

        // This call also writes the judgement record, so it must run before judgement() reads the
        // text.
        EXPECT_EQ(world->calcWinTeamIndex(), c.winner) << c.why;
        EXPECT_TRUE(world->isJudgedByTieBreak()) << c.why;
        const std::vector<Row> rows = judgement();
        // All five rows are written even when the first one settles the winner, and they keep the
        // order in which they are compared.
        ASSERT_EQ(rows.size(), 5u) << c.why;
        const Row expected[] = {{"ob", c.basesA, c.basesB}, {"hc", c.costA, c.costB}, {"lu", c.liveA, c.liveB},
                                {"du", c.defeatsA, c.defeatsB}, {"av", c.autoA, c.autoB}};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(rows[i].name, expected[i].name) << c.why;
            EXPECT_EQ(rows[i].a, expected[i].a) << expected[i].name << ": " << c.why;
            EXPECT_EQ(rows[i].b, expected[i].b) << expected[i].name << ": " << c.why;
        }
    }
}

// With the switch on, the record is filled on every decision, while isJudgedByTieBreak stays false
// unless the tie-breaks chose the winner.
TEST_F(WinnerTest, TheRecordIsWrittenAlsoWhenTheCastleOrTheScoreDecided) {
    world->setNoDrawEnabled(true);
    setAuto(3, 4);
    world->occupyCastle(1);  // B's castle taken
    EXPECT_EQ(world->calcWinTeamIndex(), 1);
    EXPECT_FALSE(world->isJudgedByTieBreak());
    // The exact text is compared, so key order and the closing newline count too. The "hc" values
    // are 30 because no cost was set and a new gauge starts full.
    EXPECT_EQ(world->getJudgementText(),
              "[{\"a\":0,\"b\":0,\"nm\":\"ob\"},{\"a\":30,\"b\":30,\"nm\":\"hc\"},{\"a\":0,\"b\":0,\"nm\":\"lu\"},"
              "{\"a\":0,\"b\":0,\"nm\":\"du\"},{\"a\":3,\"b\":4,\"nm\":\"av\"}]\n");

    world = makeWorld();
    world->setNoDrawEnabled(true);
    // One whole point is enough for the score to decide, so the tie-breaks are recorded but not
    // used.
    world->addScore(2, 1);
    EXPECT_EQ(world->calcWinTeamIndex(), 2);
    EXPECT_FALSE(world->isJudgedByTieBreak());
    EXPECT_EQ(judgement().size(), 5u);
}

// Team 1 has five units placed, but only the two plain ones count: one has no hp left, one carries
// the erase flag and one is the cannon. Team index 0 belongs to neither side and gives 0.
TEST_F(WinnerTest, LivingUnitsLeaveOutTheCannonTheErasedAndTheDead) {
    addUnits(kUserA, 2);
    BtlServer::ChrParam* dead = place(kUserA, kPlain, IXYH(6, 2, 0));
    dead->hp = 0;
    BtlServer::ChrParam* erased = place(kUserA, kPlain, IXYH(7, 2, 0));
    erased->eraseFlag = true;
    place(kUserA, BattleData::kCannonUnitID, IXYH(1, 4, 0));
    addUnits(kUserB, 1);
    EXPECT_EQ(world->getLiveUnitCount(1), 2);
    EXPECT_EQ(world->getLiveUnitCount(2), 1);
    EXPECT_EQ(world->getLiveUnitCount(0), 0);
}

TEST_F(WinnerTest, TheSwitchMakesEqualDrawnValuesDiffer) {
    struct Case {
        int a, b;
        bool on;
        int afterA;
    };
    // Only an equal pair with the switch on changes, and only on team 1's side: 5 and 5 become 6
    // and 5. At 9999 the result is 10000, one above the range of a fresh draw, so the step does
    // not wrap. The pair 5 and 9 already differs and is left alone.
    const Case cases[] = {{5, 5, true, 6}, {5, 9, true, 5}, {9999, 9999, true, 10000}, {5, 5, false, 5}};
    for (const Case& c : cases) {
        world = makeWorld();
        setAuto(c.a, c.b);
        world->setNoDrawEnabled(c.on);
        EXPECT_EQ(world->isNoDrawEnabled(), c.on);
        EXPECT_EQ(world->getAutoValue(1), c.afterA) << c.a << " " << c.b << " " << c.on;
        EXPECT_EQ(world->getAutoValue(2), c.b);
    }
}

TEST_F(WinnerTest, FinishKeepsTheWholeSecondsLeftAndTheLoser) {
    struct Case {
        int tmF, tmC;
        int seconds;
    };
    // The remainder is (tmF - tmC) / 30, rounded down and never below 0: 900 - 870 = 30 frames is
    // 1 second, 29 frames is 0, and a tmC past tmF also gives 0.
    const Case cases[] = {{900, 0, 30}, {900, 870, 1}, {900, 871, 0}, {900, 900, 0}, {900, 1500, 0}};
    for (const Case& c : cases) {
        world = makeWorld();
        Battle::FrameParam frames;
        frames.tmF = c.tmF;
        frames.tmC = c.tmC;
        world->setFrameParam(frames);
        world->addScore(2, 3);
        // Finishing returns the winner and stores it; the loser is then the other team. Before the
        // finish and after a draw the loser is 0.
        EXPECT_EQ(world->setFinishBattle(), 2);
        EXPECT_TRUE(world->isFinished());
        EXPECT_EQ(world->finishRemainSec, c.seconds) << c.tmF << " " << c.tmC;
        EXPECT_EQ(world->getWinTeamIndex(), 2);
        EXPECT_EQ(world->getLoseTeamIndex(), 1);
    }
    world = makeWorld();
    EXPECT_EQ(world->getLoseTeamIndex(), 0) << "before the finish";
    EXPECT_EQ(world->setFinishBattle(), 0);
    EXPECT_EQ(world->getLoseTeamIndex(), 0) << "after a draw";
}

TEST_F(WinnerTest, ANewWorldDrawsNewTieBreakValues) {
    // The values come from the one random source when the world clears its score.
    Util::InitRand(99u);
    world = makeWorld();
    const int a = world->getAutoValue(1), b = world->getAutoValue(2);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 10000);
    EXPECT_GE(b, 0);
    EXPECT_LT(b, 10000);
    // The same seed has to give the same pair again, which holds only if building the world takes
    // the same number of draws in the same order each time.
    Util::InitRand(99u);
    world = makeWorld();
    EXPECT_EQ(world->getAutoValue(1), a);
    EXPECT_EQ(world->getAutoValue(2), b);
}

}  // namespace
}  // namespace unittest
