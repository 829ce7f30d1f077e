/*
 * Checks how a battle participant's record behaves from creation to release: connection state,
 * cost gauge, summon counts and limits, cannon, fox draw, shout texts and defence placement. Tests
 * that need master data first load small JSON tables through the fixture, then build a deck on a
 * UserInfo and drive its methods in battle order, asking whether a summon or shot is allowed
 * before paying for it. Others fill the record from JSON, from the town's player data or from a
 * quest placement. The log sink and the placement tag counter are global, so tests that touch them
 * have to put them back.
 */
#include "Battle/Simulation/UserInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/BuguInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "UsersFixture.h"
#include "Util/Rand.h"
#include "Util/TextManager.h"
#include "engine/base/Log.h"
#include "support/FakeClock.h"

namespace {

using battletest::unitRecord;
using DataBase::UserInfo;
using Ids = std::vector<int>;

class UserInfoTest : public battletest::UsersFixture {
protected:
    // The sink is global and an ASSERT can leave a test early, so it is removed here as well as in
    // the test body. It goes first, before the base fixture takes its own state down.
    void TearDown() override {
        engine::setLogSink(nullptr);
        UsersFixture::TearDown();
    }
    // Appends straight to the deck's units without making a set. A unit added this way is found by
    // ID, but isEnableSummonUnit still refuses it.
    DataBase::UnitInfo* addUnit(UserInfo& user, int id) { return user.deck.appendUnitWithUnitID(id, master()); }
};

// Lives at file scope because the sink is a plain function pointer and cannot carry state. It
// outlasts a single test, so a test clears it before capturing.
std::vector<std::string> gLogLines;
// Copies the line into a string, so nothing depends on the logger's buffer after the call returns.
void captureLog(const char* line) { gLogLines.emplace_back(line); }

}  // namespace

TEST_F(UserInfoTest, ANewRecordHasTheDocumentedDefaults) {
    UserInfo user;
    EXPECT_EQ(user.userID, 0u);
    EXPECT_EQ(user.battleVersion, Battle::BATTLE_VERSION);
    EXPECT_EQ(user.castleLv, 1);
    EXPECT_EQ(user.cannonLv, 1);
    EXPECT_EQ(user.maxCost, -1);
    EXPECT_FLOAT_EQ(user.costPerFrame, -1.0f);
    EXPECT_TRUE(user.continuancePayRuby);
    EXPECT_EQ(user.mulliganCount, -1);
    EXPECT_EQ(user.korRangeStep, -1);
    EXPECT_EQ(user.korRangeLast, -1);
    EXPECT_EQ(user.reserved208, -1);
    EXPECT_EQ(user.reserved636, -1);
    EXPECT_EQ(user.defenseUnits.getLeaderUnitID(), 10000);
    EXPECT_EQ(user.defenseUnits.getLocatedCountOfAll(), 0);
    // The answer depends on userID: true for 0, false for 1000000. These two samples do not fix
    // where between them it changes.
    EXPECT_TRUE(user.isSkeletonFaceToUnit());
    user.userID = 1000000;
    EXPECT_FALSE(user.isSkeletonFaceToUnit());
}

TEST_F(UserInfoTest, PlaceholdersAreNamedAfterTheirIDWithAnEmptyDeck) {
    // createDummy hands back a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<UserInfo> five(UserInfo::createDummy(5));
    EXPECT_EQ(five->userID, 5u);
    EXPECT_EQ(five->name, "User5");
    EXPECT_EQ(five->deck.getUnitCount(), 0);
    // The ID is stored unsigned but printed as signed in the name, so 0xFFFFFFFF reads as
    // "User-1".
    std::unique_ptr<UserInfo> dummy(UserInfo::createDummy(0xFFFFFFFFu));
    EXPECT_EQ(dummy->name, "User-1");
}

TEST_F(UserInfoTest, ConnectionStatesMoveOnlyBetweenConnectedAndDisconnected) {
    // Both calls run on the same object, so reconnect starts from afterDisconnect and not from
    // state. In the row for 1, disconnect moves 1 to 2 and reconnect then moves 2 back to 1.
    struct Case {
        int state;
        bool disconnectResult;
        int afterDisconnect;
        bool reconnectResult;
        int afterReconnect;
    };
    // State 2 refuses a second disconnect but can still reconnect; states 0 and 3 refuse both and
    // keep their value.
    const Case cases[] = {
        {0, false, 0, false, 0},
        {1, true, 2, true, 1},
        {2, false, 2, true, 1},
        {3, false, 3, false, 3},  // the computer player stays what it is
    };
    for (const Case& c : cases) {
        UserInfo user;
        user.connectState = c.state;
        EXPECT_EQ(user.disconnect(), c.disconnectResult) << c.state;
        EXPECT_EQ(user.connectState, c.afterDisconnect);
        EXPECT_EQ(user.reconnect(), c.reconnectResult) << c.state;
        EXPECT_EQ(user.connectState, c.afterReconnect);
    }
}

TEST_F(UserInfoTest, WhoMaySummonAndWhoIsPlayedByTheComputer) {
    struct Case {
        int state;
        bool audience;
        bool summons;
    };
    // Summoning needs state 1 or 3 and no audience flag; being in the audience overrides either
    // state.
    const Case cases[] = {{0, false, false}, {1, false, true}, {2, false, false}, {3, false, true}, {1, true, false},
                          {3, true, false}};
    for (const Case& c : cases) {
        UserInfo user;
        user.connectState = c.state;
        user.audience = c.audience;
        EXPECT_EQ(user.isSummonedPossibleUser(), c.summons) << c.state << " audience " << c.audience;
    }

    struct Think {
        bool thinkLikeCpu;
        int state;
        int disconnectFrames;
        int idleFrames;
        bool expected;
    };
    // Both limits are inclusive: 90 disconnected frames or 300 idle frames are enough, 89 or 299
    // are not. Disconnected frames count only in state 2, so 500 of them in state 1 change
    // nothing. The thinkLikeCpu flag decides by itself, even with both counters at zero.
    const Think thinks[] = {
        {true, 1, 0, 0, true},    {false, 2, 90, 0, true},  {false, 2, 89, 0, false},
        {false, 1, 500, 0, false}, {false, 1, 0, 300, true}, {false, 1, 0, 299, false},
    };
    for (const Think& t : thinks) {
        UserInfo user;
        user.thinkLikeCpu = t.thinkLikeCpu;
        user.connectState = t.state;
        user.disconnectFrames = t.disconnectFrames;
        user.idleFrames = t.idleFrames;
        EXPECT_EQ(user.isNeedThinkLikeCpu(90, 300), t.expected)
            << t.state << " " << t.disconnectFrames << " " << t.idleFrames;
    }
}

// Every field is first moved off its default, so that a field release() forgets, or one it wrongly
// clears, shows up below.
TEST_F(UserInfoTest, ReleaseEmptiesTheParticipantButKeepsDeckShoutsAndCastle) {
    setUnits({unitRecord(1)});
    UserInfo user;
    user.userID = 7;
    user.name = "Hero";
    addUnit(user, 1);
    user.shoutTexts[1] = "go";
    user.castleLv = 9;
    user.cannonLv = 4;
    user.maxCost = 40;
    user.costPerFrame = 0.5f;
    user.teamIndex = 2;
    user.connectState = 1;
    user.thinkLikeCpu = true;
    user.money = 100;
    user.continuanceReply = 3;
    user.continuancePayRuby = false;
    user.mulliganCount = 2;
    user.notUseUnitIDs = {4};
    user.summonCounts[1] = 2;
    user.korRangeStep = 5;
    user.reserved640 = 8;
    // Leaves 10 of 40 in the gauge, so the full 40 seen after release can only come from a refill.
    user.cost.init(40, 0.5f);
    user.cost.sub(30);
    user.defenseUnits.mLeaderUnitID = 123;

    user.release();
    EXPECT_EQ(user.userID, 0u);
    EXPECT_TRUE(user.name.empty());
    EXPECT_EQ(user.teamIndex, 0);
    EXPECT_EQ(user.connectState, 0);
    // Unlike the fields around it, this flag survives the release.
    EXPECT_TRUE(user.thinkLikeCpu);
    EXPECT_EQ(user.money, 0);
    EXPECT_EQ(user.continuanceReply, 0);
    EXPECT_TRUE(user.continuancePayRuby);
    EXPECT_EQ(user.mulliganCount, -1);
    EXPECT_TRUE(user.notUseUnitIDs.empty());
    EXPECT_TRUE(user.summonCounts.empty());
    EXPECT_EQ(user.korRangeStep, -1);
    EXPECT_EQ(user.reserved640, -1);
    EXPECT_EQ(user.defenseUnits.getLeaderUnitID(), 10000);
    // The gauge starts full again at its maximum, refilled at 1/180 a frame.
    EXPECT_EQ(user.cost.max, 40);
    EXPECT_EQ(user.cost.getHaveCost(), 40);
    // The gauge's own rate is reset although costPerFrame keeps 0.5; the field and the gauge are
    // separate values, and release() does not copy one into the other.
    EXPECT_FLOAT_EQ(user.cost.addDec, 1.0f / 180.0f);
    // Kept.
    EXPECT_EQ(user.deck.getUnitCount(), 1);
    EXPECT_EQ(user.shoutTexts.at(1), "go");
    EXPECT_EQ(user.castleLv, 9);
    EXPECT_EQ(user.cannonLv, 4);
    EXPECT_EQ(user.maxCost, 40);
    EXPECT_FLOAT_EQ(user.costPerFrame, 0.5f);
}

// Compare with release(): here the deck is emptied, while the team, which release() sets to 0, is
// kept.
TEST_F(UserInfoTest, AContinuedBattleStartsWithAnEmptyDeckAndFreshAnswers) {
    setUnits({unitRecord(1)});
    UserInfo user;
    addUnit(user, 1);
    user.deck.setLeaderWithUnitID(1);
    user.continuancePayRuby = false;
    user.notified = true;
    user.continuanceReply = 1;
    user.summonCounts[1] = 1;
    user.listText = "x";
    user.korRangeDone = true;
    user.teamIndex = 2;
    user.clearToContinuanceBattle();
    EXPECT_EQ(user.deck.getUnitCount(), 0);
    EXPECT_TRUE(user.continuancePayRuby);
    EXPECT_FALSE(user.notified);
    EXPECT_EQ(user.continuanceReply, 0);
    EXPECT_TRUE(user.summonCounts.empty());
    EXPECT_TRUE(user.listText.empty());
    EXPECT_FALSE(user.korRangeDone);
    EXPECT_EQ(user.teamIndex, 2);
}

TEST_F(UserInfoTest, SummonsPayTheCostAndAreCountedPerKind) {
    // The second argument is a fragment of JSON fields that extends the basic record, which is why
    // it starts with a comma.
    setUnits({unitRecord(1, ",\"cost\":4"), unitRecord(2, ",\"cost\":3,\"size\":3")});
    UserInfo user;
    addUnit(user, 1);
    addUnit(user, 2);
    // A refill rate of 0 means that only payments move the gauge: 20, then 16, 13 and 10.
    user.cost.init(20, 0.f);
    user.doneSummon(1);
    user.doneSummon(2);
    user.doneSummon(2);
    user.doneSummon(9);  // not in the deck: nothing
    EXPECT_EQ(user.cost.getHaveCost(), 20 - 4 - 3 - 3);
    EXPECT_EQ(user.getSummonCount(1), 1);
    EXPECT_EQ(user.getSummonCount(2), 2);
    EXPECT_EQ(user.getSummonCount(9), 0);
    // Counts summons and not kinds: unit 2 has size 3 and was summoned twice, giving 2, while unit
    // 1 adds nothing.
    EXPECT_EQ(user.getCountOfSummonLSize(), 2);
    EXPECT_EQ(user.getKindOfSummonUnit(), 2);
    // A kind counts only while its number is above zero. Unit 1 drops to 0 and unit 5 goes to -1,
    // so unit 2 is the one kind left.
    user.setSummonCount(1, 0);
    user.addSummonCount(5, -1);
    EXPECT_EQ(user.getKindOfSummonUnit(), 1);
    // Negative counts are stored as they are, and the unit need not be in the deck.
    EXPECT_EQ(user.getSummonCount(5), -1);
}

TEST_F(UserInfoTest, SummonChecksTheSetTheKindTheCostTheLimitAndTheBases) {
    // Each record is built to meet one condition: 1 has a limit, 2 a refused atkType, 3 costs more
    // than the 20 in the gauge, and 4 may not appear near a base. Unit 5 differs from 4 only in
    // its ngSummonBase value and is allowed.
    setUnits({unitRecord(1, ",\"cost\":5,\"summonLimit\":2"), unitRecord(2, ",\"cost\":5,\"atkType\":16"),
              unitRecord(3, ",\"cost\":30"), unitRecord(4, ",\"cost\":1,\"ngSummonBase\":2"),
              unitRecord(5, ",\"cost\":1,\"ngSummonBase\":1"), unitRecord(6, ",\"cost\":1")});
    UserInfo user;
    user.deck.appendSetOfDeck({1, 2, 3, 4, 5}, master());
    addUnit(user, 6);  // in the deck, not in the set
    user.cost.init(20, 0.f);
    // The first base is one column from the position and the far one fifteen, so unit 4 is refused
    // beside the former and allowed with the latter.
    const IXYH pos(5, 3, 0);
    const std::vector<IXYH> bases{IXYH(6, 3, 0)};
    const std::vector<IXYH> farBases{IXYH(20, 3, 0)};
    struct Case {
        int unit;
        int summons;
        int factor;
        const std::vector<IXYH>* bases;
        bool expected;
    };
    // The factor multiplies the unit's limit. With limit 2 and factor 2 the ceiling is 4, so 2
    // earlier summons still pass and 4 do not. Unit 9 is not in the deck at all and is refused
    // like unit 6.
    const Case cases[] = {
        {1, 0, 1, &bases, true},   {1, 1, 1, &bases, true},     {1, 2, 1, &bases, false},
        {1, 2, 2, &bases, true},   {1, 4, 2, &bases, false},    {2, 0, 1, &bases, false},
        {3, 0, 1, &bases, false},  {4, 0, 1, &bases, false},    {4, 0, 1, &farBases, true},
        {5, 0, 1, &bases, true},   {6, 0, 1, &bases, false},    {9, 0, 1, &bases, false},
    };
    for (const Case& c : cases) {
        // One user serves all rows, so counts left by the previous row have to go first.
        user.summonCounts.clear();
        if (c.summons) user.setSummonCount(c.unit, c.summons);
        EXPECT_EQ(user.isEnableSummonUnit(c.unit, pos, *c.bases, master(), c.factor), c.expected)
            << "unit " << c.unit << " summons " << c.summons << " factor " << c.factor;
    }
}

TEST_F(UserInfoTest, TheCannonFiresWhenTheLevelsRecordExistsAndTheCostCoversIt) {
    setCannons("{\"lv\":2,\"delCost\":7}");
    UserInfo user;
    user.cost.init(10, 0.f);
    // No record exists for level 3: the shot is refused, and doneShotCannon() takes nothing even
    // when called anyway.
    user.cannonLv = 3;
    EXPECT_FALSE(user.isEnableShotCannon(master()));
    user.doneShotCannon(master());
    EXPECT_EQ(user.cost.getHaveCost(), 10);
    user.cannonLv = 2;
    EXPECT_TRUE(user.isEnableShotCannon(master()));
    user.doneShotCannon(master());
    // 10 - 7 leaves 3, which no longer covers a second shot at 7.
    EXPECT_EQ(user.cost.getHaveCost(), 3);
    EXPECT_FALSE(user.isEnableShotCannon(master()));
    EXPECT_FALSE(user.isEnableShotCannon(nullptr));
}

TEST_F(UserInfoTest, TheColumnRangeNarrowsStepByStepToItsMinimum) {
    // As the steps below show, nskillParam3 is the starting width, nskillParam4 the smallest width
    // and nskillParam8 the number of elapsed units per step.
    setSkills("{\"nskillID\":8900,\"nskillLevel\":1,\"nskillAction\":89,\"nskillParam3\":6,\"nskillParam4\":3,"
              "\"nskillParam8\":30}");
    setUnits({unitRecord(1), unitRecord(2, ",\"nskillAction\":89")});
    UserInfo user;
    addUnit(user, 1);
    ASSERT_NE(addUnit(user, 2), nullptr);
    // The range narrows only if the deck holds a unit with this action, so the lookup is confirmed
    // before the steps rely on it.
    ASSERT_NE(user.getUnitInfoInTheDeckBySkillAction(static_cast<DataBase::NeoSkillAction>(89)), nullptr);
    struct Step {
        int elapsed;
        bool changed;
        int min;
        int max;
        bool done;
    };
    // edge 20, other 2: bound = 20 - (width + 1), width from 6 down to 3.
    const Step steps[] = {
        {0, true, 2, 13, false},   {29, false, 2, 13, false}, {30, true, 2, 14, false},
        {60, true, 2, 15, false},  {95, true, 2, 16, true},   {200, false, 2, 16, true},
    };
    // The user carries its step between rows, so their order matters. The width loses one per 30
    // elapsed: 29 is still step 0, 30 gives width 5 and bound 14, and 95 gives step 3, width 3 and
    // bound 16. That is the minimum, so done is set and 200 changes nothing. The first call
    // reports a change at 0 because no range had been set before it.
    for (const Step& s : steps) {
        EXPECT_EQ(user.updateRangeSummonKor(s.elapsed, 20, 2), s.changed) << s.elapsed;
        EXPECT_EQ(user.korSummonRange, IRange(s.min, s.max)) << s.elapsed;
        EXPECT_EQ(user.korRangeDone, s.done) << s.elapsed;
    }

    UserInfo without;
    addUnit(without, 1);
    // With no unit of that action the update reports no change, yet it marks the range as done and
    // moves the step from -1 to 0.
    EXPECT_FALSE(without.updateRangeSummonKor(0, 20, 2));
    EXPECT_TRUE(without.korRangeDone);
    EXPECT_EQ(without.korRangeStep, 0);
}

TEST_F(UserInfoTest, TheFoxCopiesAUnitWeightedByItsResistance) {
    setSkills("{\"nskillID\":7800,\"nskillLevel\":1,\"nskillAction\":78}");
    // A unit's weight is 100 minus its antiFoxPer and does not go below zero, so 100 and 150 both
    // rule a unit out. Unit 5 has no such field and weighs the full 100.
    setUnits({unitRecord(1, ",\"antiFoxPer\":100"), unitRecord(2, ",\"antiFoxPer\":150"),
              unitRecord(3, ",\"nskillAction\":78"), unitRecord(4, ",\"antiFoxPer\":75"), unitRecord(5)});
    UserInfo user;
    user.deck.appendSetOfDeck({1, 2, 3}, master());
    // A fixed seed makes the draws below repeatable.
    Util::InitRand(4u);
    EXPECT_EQ(user.getRandFoxUnitID(), 10000) << "every unit resists fully or is a fox";

    user.deck.appendSetOfDeck({1, 4, 5}, master());
    // The draw uses the selected set, so the new set at index 1 has to be chosen before units 4
    // and 5 can come up.
    user.deck.setSelectedSetIndex(1);
    // Indexed by unit ID. That fits because the selected set holds only IDs below 6 and has units
    // with weight, so the fallback 10000 is not returned.
    int counts[6] = {};
    // Weights 25 and 100 add up to 125, so 1250 draws should give about 250 and 1000. The
    // tolerance of 60 is roughly four standard deviations.
    for (int i = 0; i < 1250; ++i) ++counts[user.getRandFoxUnitID()];
    EXPECT_EQ(counts[1], 0);
    // Weights 25 and 100.
    EXPECT_NEAR(counts[4], 250, 60);
    EXPECT_NEAR(counts[5], 1000, 60);
    user.reselectFoxUnitID();
    EXPECT_TRUE(user.foxUnitID == 4 || user.foxUnitID == 5);

    // A user with no deck takes the same fallback as one whose units all weigh nothing.
    UserInfo empty;
    EXPECT_EQ(empty.getRandFoxUnitID(), 10000);
}

TEST_F(UserInfoTest, ShoutTextsComeFromTheUserOrTheFixedTexts) {
    UserInfo user;
    user.shoutTexts[2] = "mine";
    user.shoutTexts[7] = "";
    std::string out = "old";
    // The output is overwritten with an empty string even when no text is found, so callers never
    // see their old value.
    user.getShoutText(out, 1);
    EXPECT_EQ(out, "") << "no text table yet";

    ASSERT_TRUE(master()->getTextManager()->initWithJsonText(
        "{\"ParamArray\":[{\"tid\":\"FIXED_SHOUT_01\",\"txtString\":\"Charge!\"},"
        "{\"tid\":\"FIXED_SHOUT_05\",\"txtString\":\"never\"}]}"));
    struct Case {
        int id;
        const char* expected;
    };
    // A text of the user's own wins, even an empty one as for 7. Otherwise the ID is looked up as
    // a two-digit FIXED_SHOUT key: 1 is found and 3 has no entry. ID 5 does have an entry but
    // still yields nothing, so the fixed texts do not reach that far.
    const Case cases[] = {{1, "Charge!"}, {2, "mine"}, {3, ""}, {5, ""}, {7, ""}, {0, ""}};
    for (const Case& c : cases) {
        out = "old";
        user.getShoutText(out, c.id);
        EXPECT_EQ(out, c.expected) << c.id;
    }
}

TEST_F(UserInfoTest, ReadingAUserLogsItsIDButNeverItsName) {
    setUnits({unitRecord(10000), unitRecord(101)});
    testkit::FakeClock clock;
    gLogLines.clear();
    engine::setLogSink(captureLog);

    UserInfo withDeck;
    Json::Value json;
    json["userID"] = 4321;
    json["name"] = "SecretName";
    // An empty array counts as a deck with no units. A missing or null deck is different: both
    // lead to the day's random deck further down.
    json["deck"] = Json::Value(Json::arrayValue);
    EXPECT_EQ(withDeck.initWithJson(json), 1);
    EXPECT_EQ(withDeck.userID, 4321u);
    EXPECT_EQ(withDeck.name, "SecretName");
    EXPECT_EQ(withDeck.deck.getUnitCount(), 0);

    UserInfo daily;
    json.removeMember("deck");
    daily.initWithJson(json);
    // The day's random deck: every unit kind of the table in one set.
    ASSERT_EQ(daily.deck.getSetOfDeckCount(), 1);
    // The set comes out in ascending ID order although the table lists 10000 first.
    EXPECT_EQ(std::vector<int>(daily.deck.setsOfDeck[0].begin(), daily.deck.setsOfDeck[0].end()),
              (Ids{101, 10000}));

    UserInfo nullDeck;
    json["deck"] = Json::Value();
    nullDeck.initWithJson(json);
    EXPECT_EQ(nullDeck.deck.getSetOfDeckCount(), 1);

    // Capturing stops before the loop, so nothing can append to the vector while it is being
    // walked.
    engine::setLogSink(nullptr);
    ASSERT_FALSE(gLogLines.empty());
    for (const std::string& line : gLogLines) {
        EXPECT_EQ(line.find("SecretName"), std::string::npos) << line;
    }
    EXPECT_NE(gLogLines[0].find("4321"), std::string::npos);

    // The largest unsigned ID must come through unchanged, without passing through a signed int.
    json["userID"] = Json::UInt(0xFFFFFFFFu);
    nullDeck.initWithJson(json);
    EXPECT_EQ(nullDeck.userID, 0xFFFFFFFFu);

    // JSON that is not an object leaves the ID and name at their defaults.
    UserInfo junk;
    junk.initWithJson(Json::Value("not an object"));
    EXPECT_EQ(junk.userID, 0u);
    EXPECT_TRUE(junk.name.empty());
}

TEST_F(UserInfoTest, TheLocalPlayerBecomesAParticipantWithItsUnitsAndItems) {
    setUnits({unitRecord(1, ",\"HP\":1000"), unitRecord(2, ",\"HP\":1000"), unitRecord(3, ",\"HP\":1000"),
              unitRecord(50000, ",\"mcode\":\"CAN\"")});
    // Item 501 is worn by unit 1 and appears as model part index 4. Item 502 adds 100 HP to unit
    // 2, and dango 601 adds 500 HP to unit 1.
    setEquipment("{\"bguID\":501,\"bguUnitID\":1,\"bguPPos1\":\"Main\",\"bguPIdx1\":4},"
                 "{\"bguID\":502,\"bguUnitID\":2,\"bguHP\":100}");
    setKibidango("{\"bguID\":601,\"bguUnitID\":1,\"bguHP\":500}");
    UserInfo empty;
    EXPECT_FALSE(empty.initWithCslTownPlayerInfo(nullptr, true));

    CslTown::PlayerInfo player;
    player.mKeenCount = 11;
    player.mFoodCount = 12;
    player.mRubyCount = 13;
    player.mUmapCount = 14;
    player.mLeagueClass = 3;
    player.mCastleInfo.mCastleLv = 6;
    player.mCastleInfo.mCenterWallLv = 2;
    player.mCastleInfo.mSideWallLv = 4;
    player.mCastleInfo.mCannonLv = 5;
    CslTown::SetCurrentUserName("Me");
    // These raw objects pass to the player's lists, which is why the test never deletes them.
    auto* one = new CslTown::UnitInfo();
    one->mUnitID = 1;
    one->mLv = 7;
    one->mSkillLevel = 2;
    one->mUnitConditionLv = 3;
    one->mUnitConditionMode = 1;
    one->setEquipBugu(master()->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(501, false));
    // Level 0 makes this unit unusable: it is left out of the battle deck, as the null lookup for
    // ID 3 shows later.
    auto* unusable = new CslTown::UnitInfo();
    unusable->mUnitID = 3;
    unusable->mLv = 0;
    auto* two = new CslTown::UnitInfo();
    two->mUnitID = 2;
    two->mLv = 1;
    player.mDeck.mUnits.push_back(one);
    player.mDeck.mUnits.push_back(nullptr);
    player.mDeck.mUnits.push_back(unusable);
    player.mDeck.mUnits.push_back(two);
    auto* crafted = new CslTown::BuguInfo();
    crafted->mBuguID = 502;
    player.mBugus.push_back(crafted);
    auto* dango = new CslTown::BuguKibidangoInfo();
    dango->mBuguID = 601;
    player.mBuguKibidangos.push_back(dango);

    UserInfo user;
    user.userID = 9;
    // The result is kept and asserted only after the cleanup. A failing ASSERT returns at once,
    // and the player would then be destroyed with the null entry still in its list.
    const bool made = user.initWithCslTownPlayerInfo(&player, true);
    // The player's own list must not hold the null entry when it is destroyed.
    auto& owned = player.mDeck.mUnits;
    owned.erase(std::remove(owned.begin(), owned.end(), nullptr), owned.end());
    ASSERT_TRUE(made);
    EXPECT_EQ(user.name, "Me");
    EXPECT_EQ(user.money, 11);
    EXPECT_EQ(user.food, 12);
    EXPECT_EQ(user.ruby, 13);
    EXPECT_EQ(user.uma, 14);
    EXPECT_EQ(user.leagueClass, 3);
    EXPECT_EQ(user.castleLv, 6);
    EXPECT_EQ(user.centerWallLv, 2);
    EXPECT_EQ(user.sideWallLv, 4);
    EXPECT_EQ(user.cannonLv, 5);
    // Units 1 and 2 plus the CAN unit 50000, which is put at index 0 although the player does not
    // own it.
    ASSERT_EQ(user.deck.getUnitCount(), 3);
    EXPECT_EQ(user.deck.getUnitInfoWithDeckIndex(0)->getUnitID(), 50000);
    const DataBase::UnitInfo* first = user.deck.getUnitInfoWithUnitID(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->level, 7);
    EXPECT_EQ(first->skillLevel, 2);
    EXPECT_EQ(first->conditionLevel, 3);
    EXPECT_EQ(first->conditionMode, 1);
    ASSERT_EQ(first->getModelEquip().size(), 1u);
    EXPECT_EQ(first->getModelEquip()[0].index, 4);
    EXPECT_EQ(first->getMaxHp(), 1500);
    // 1000 + 100: the bonus applies because the player owns item 502, though the unit was never
    // given it to wear.
    EXPECT_EQ(user.deck.getUnitInfoWithUnitID(2)->getMaxHp(), 1100);
    EXPECT_EQ(user.deck.getUnitInfoWithUnitID(3), nullptr);
    EXPECT_EQ(user.deck.getLeaderUnitID(), 0);

    // A player without units takes the day's random deck.
    CslTown::PlayerInfo nobody;
    UserInfo stranger;
    ASSERT_TRUE(stranger.initWithCslTownPlayerInfo(&nobody, false));
    EXPECT_EQ(stranger.deck.getSetOfDeckCount(), 1);
    // The random deck holds every record of the table: 1, 2, 3 and 50000.
    EXPECT_EQ(stranger.deck.getUnitCount(), 4);
}

TEST_F(UserInfoTest, AQuestPlacementGivesTheComputerOneRecordPerPlacedKind) {
    setUnits({unitRecord(1), unitRecord(2), unitRecord(50000, ",\"mcode\":\"CAN\"")});
    UserInfo cpu;
    // The arguments 5 and 3 become the level and skill level of the placed units.
    cpu.initDeckByBattleQuestLocData(5, 3, master());
    EXPECT_EQ(cpu.deck.getUnitCount(), 0) << "no placement: nothing changes";

    // Unit 2 is placed twice but gets one record. Order follows first appearance, so the deck
    // reads 50000, 2, 1.
    ASSERT_TRUE(cpu.questLocData.setWithJsonString(
        "{\"subdueUnits\":[{\"ln\":0,\"id\":2,\"x\":1,\"y\":1},{\"ln\":0,\"id\":1,\"x\":2,\"y\":1},"
        "{\"ln\":0,\"id\":2,\"x\":3,\"y\":1}]}"));
    ASSERT_TRUE(cpu.questLocData.isEffective());
    cpu.initDeckByBattleQuestLocData(5, 3, master());
    ASSERT_EQ(cpu.deck.getUnitCount(), 3);
    EXPECT_EQ(cpu.deck.getUnitInfoWithDeckIndex(0)->getUnitID(), 50000);
    EXPECT_EQ(cpu.deck.getUnitInfoWithDeckIndex(1)->getUnitID(), 2);
    EXPECT_EQ(cpu.deck.getUnitInfoWithDeckIndex(2)->getUnitID(), 1);
    EXPECT_EQ(cpu.deck.getUnitInfoWithDeckIndex(1)->level, 5);
    EXPECT_EQ(cpu.deck.getUnitInfoWithDeckIndex(1)->skillLevel, 3);
}

TEST_F(UserInfoTest, TheEmbeddedDefencePlacementClearsToTheCastlesLeaderAndItsTagsRestart) {
    UserInfo user;
    DefenseUnitsInfo& defence = user.defenseUnits;
    EXPECT_EQ(defence.mMaxCost, 30);
    EXPECT_EQ(defence.mRange, IRange(2, 7));
    EXPECT_EQ(defence.mFieldIndex, 2);
    // Each new location takes the next tag from a static counter that starts at 10000.
    defence.mLocations.emplace_back(101, IXYH(3, 1, 0));
    defence.mLocations.emplace_back(102, IXYH(4, 1, 0));
    EXPECT_EQ(defence.mLocations[0].uniqueTag, 10000);
    EXPECT_EQ(defence.mLocations[1].uniqueTag, 10001);
    // A copy keeps the tag of its source and does not draw a new one, so a location stays
    // identifiable when the vector moves it.
    const DefenseUnitsInfo::LocationInfo copy = defence.mLocations[1];
    EXPECT_EQ(copy.uniqueTag, 10001);
    defence.mLeaderUnitID = 55;
    defence.mStrategy = 3;
    defence.mBases.emplace_back(9, 2, 0);
    defence.mCurrentCost = 12;
    defence.clear();
    EXPECT_EQ(defence.getLeaderUnitID(), 10000);
    EXPECT_EQ(defence.mStrategy, 0);
    EXPECT_EQ(defence.getLocatedCountOfAll(), 0);
    EXPECT_EQ(defence.mBases.size(), 1u) << "bases and the current cost stay";
    EXPECT_EQ(defence.mCurrentCost, 12);
    // clear() also restarted the counter, so tags are unique only between two clears.
    EXPECT_EQ(DefenseUnitsInfo::LocationInfo(1, IXYH()).uniqueTag, 10000);

    // The counter wraps back to its start after the largest tag.
    DefenseUnitsInfo::LocationInfo::msiNextUniqueTag = INT32_MAX;
    // INT32_MAX itself is still handed out; the next tag then returns to 10000 and does not
    // overflow.
    EXPECT_EQ(DefenseUnitsInfo::LocationInfo(1, IXYH()).uniqueTag, INT32_MAX);
    EXPECT_EQ(DefenseUnitsInfo::LocationInfo(1, IXYH()).uniqueTag, 10000);
    // A counter at 0 is treated as not started and also gives 10000.
    DefenseUnitsInfo::LocationInfo::msiNextUniqueTag = 0;
    EXPECT_EQ(DefenseUnitsInfo::LocationInfo(1, IXYH()).uniqueTag, 10000);
    DefenseUnitsInfo::LocationInfo::msiNextUniqueTag = 500;
    // The counter takes part in the engine-wide reset, so tags do not carry over from earlier use.
    engine::resetAllState();
    EXPECT_EQ(DefenseUnitsInfo::LocationInfo::msiNextUniqueTag, 10000);
}
