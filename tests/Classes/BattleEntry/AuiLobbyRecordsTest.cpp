/*
 * Feeds small JSON texts to the lobby's record types and checks the fields they read, with the
 * weight on absent keys, wrong types and reused objects. A record has two sets of defaults to keep
 * apart: those of a fresh object and those that initWithJson gives for keys an answer lacks.
 * Several tests read a second answer into the same object, because initWithJson must also remove
 * what the first one left.
 */
#include "BattleEntry/AuiLobbyRecords.h"

#include <gtest/gtest.h>

#include "support/JsonText.h"

namespace {

using namespace CslTown;
// A constant function pointer, which gives the parser a short name without a wrapper.
constexpr auto json = testkit::parseJson;

TEST(LobbyRecords, RoomsReadKeysByPresenceWithTheirDefaults) {
    struct Case {
        const char* answer;
        uint32_t user;
        int join, full;
        // The token needs all 64 bits: 9007199254740993 is 2^53 + 1, which a double cannot hold,
        // so a reader that went through double would give a neighbouring number.
        int64_t token;
        bool restricted;
        const char* name;
    } cases[] = {
        {R"({"userID": 7, "joinMemberCount": 1, "fullMemberCount": 3, "name": "HOST"})", 7, 1, 3, 0, false, "HOST"},
        {R"({"userID": 7})", 7, 0, 0, 0, false, "?"},
        {R"({"joinMemberCount": 1, "fullMemberCount": 2, "audienceNum": 3, "audienceMax": 40})", 0, 3, 40, 0,
         false, "?"},
        {R"({"token": 9007199254740993, "restriction": 1})", 0, 0, 0, 9007199254740993LL, true, "?"},
        // Wrong types read as the defaults instead of throwing.
        {R"({"userID": "7", "joinMemberCount": [1], "token": {}, "restriction": "yes", "name": 12})", 0, 0, 0, 0,
         false, "12"},
        {R"({"name": null})", 0, 0, 0, 0, false, "?"},
        {"[1, 2]", 0, 0, 0, 0, false, "?"},
    };
    for (const auto& c : cases) {
        AuiNearParent room;
        room.initWithJson(json(c.answer));
        EXPECT_EQ(room.mUserID, c.user) << c.answer;
        // The audience numbers win over the member numbers when both are there: 1 of 2 members
        // with 3 of 40 spectators reads as 3 and 40.
        EXPECT_EQ(room.mJoinMemberCount, c.join) << c.answer;
        EXPECT_EQ(room.mFullMemberCount, c.full) << c.answer;
        EXPECT_EQ(room.mToken, c.token) << c.answer;
        EXPECT_EQ(room.mRestriction, c.restricted) << c.answer;
        EXPECT_EQ(room.mName, c.name) << c.answer;
        EXPECT_EQ(room.mUnitID, 0) << "0 from an answer";
    }
    // A record that has read no answer differs from one that read an empty one: the name is
    // UNKNOWN instead of a question mark, and the unit is 10000 instead of 0.
    AuiNearParent chosen;
    EXPECT_EQ(chosen.mName, "UNKNOWN");
    EXPECT_EQ(chosen.mUnitID, 10000);
}

TEST(LobbyRecords, TargetCastlesStartFromTheirDefaultsAndKeepTheDefenceText) {
    AuiGhostInfo ghost;
    ghost.initWithJson(json(R"({"userID": 5, "money": 300, "castleLv": 4, "name": "RIVAL", "leaderUnitID": "x",
        "unit": [{"unitID": 10020, "buguID": [1, 2]}, {"buguID": [3]}, {"unitID": 20010}],
        "defenseUnits": "{\"leader\":10000}", "eventName": "EV"})"));
    EXPECT_EQ(ghost.mUserID, 5);
    EXPECT_EQ(ghost.mMoney, 300);
    EXPECT_EQ(ghost.mCastleLv, 4);
    EXPECT_EQ(ghost.mLeaderUnitID, 10000) << "a text is no unit";
    EXPECT_EQ(ghost.mCenterWallLv, 1);
    EXPECT_EQ(ghost.mBtlFldID, 1);
    EXPECT_EQ(ghost.mMoneyScale, 1);
    // The second element has equipment but no unitID. It still takes its place, so the third unit
    // stays at index 2.
    ASSERT_EQ(ghost.mUnits.size(), 3u) << "an element without a unit is still a unit";
    EXPECT_EQ(ghost.mUnits[0].mBuguIDs, (std::vector<int>{1, 2}));
    EXPECT_EQ(ghost.mUnits[1].mUnitID, 0);
    EXPECT_TRUE(ghost.mUnits[1].mBuguIDs.empty()) << "equipment only with a unit";
    // The defence arrives as a text that itself holds JSON, and it is kept as that text, unparsed.
    EXPECT_EQ(ghost.mDefenseUnits, "{\"leader\":10000}");
    EXPECT_EQ(ghost.mEventName, "EV");

    // The same object reads a second answer whose unit is a number and no list, which gives no
    // units rather than an error.
    ghost.initWithJson(json(R"({"unit": 5})"));
    EXPECT_EQ(ghost.mName, "UNKNOWN");
    EXPECT_TRUE(ghost.mUnits.empty()) << "nothing of the previous castle stays";
    EXPECT_TRUE(ghost.mDefenseUnits.empty());
}

TEST(LobbyRecords, AllStarsNeedEveryStarOfAListThatIsThere) {
    // An empty list counts as all stars, since no star in it fails, while an absent key or a plain
    // number does not. The elements "2" and 2.5 are no integers: they count towards the size of 3
    // but not as stars.
    struct Case {
        const char* answer;
        bool all;
        size_t stars;
    } cases[] = {
        {R"({"starList": [1, 0, 1]})", false, 3}, {R"({"starList": [1, 1, 1]})", true, 3},
        {R"({"starList": []})", true, 0},          {R"({})", false, 0},
        {R"({"starList": 1})", false, 0},          {R"({"starList": [1, "2", 2.5]})", false, 3},
    };
    for (const auto& c : cases) {
        AuiSubdueInfo stage;
        stage.initWithJson(json(c.answer));
        EXPECT_EQ(stage.mAllStar, c.all) << c.answer;
        EXPECT_EQ(stage.mStarList.size(), c.stars) << c.answer;
    }
    AuiSubdueInfo stage;
    stage.initWithJson(json(R"({"stageID": 3, "atkCost2": 4, "startCost3": 2, "timeLimit": 90,
        "rewardList": [{"itemKind": 2, "itemID": 5, "itemNum": 1}, {"itemID": 6}]})"));
    EXPECT_EQ(stage.mStageID, 3);
    // The keys count from 1 and the arrays from 0, so atkCost2 is read into index 1 and startCost3
    // into index 2.
    EXPECT_EQ(stage.mAtkCost[1], 4);
    EXPECT_EQ(stage.mStartCost[2], 2);
    EXPECT_EQ(stage.mTimeLimit, 90);
    ASSERT_EQ(stage.mRewardList.size(), 2u);
    EXPECT_EQ(stage.mRewardList[0].mItemKind, 2);
    EXPECT_EQ(stage.mRewardList[1].mItemKind, 0) << "no kind: none";
    EXPECT_EQ(stage.mRewardList[1].mItemNum, 0);
}

TEST(LobbyRecords, TrophyListsComeAsArraysOrOneObject) {
    AuiTrophyInfo trophy;
    trophy.initWithJson(json(R"({"id": 10, "gradeID": 2, "nameTid": "TR_10",
        "reward": {"itemID": 4, "value": 100, "kind": 0},
        "entryCond": [{"flag": 1, "text": "A"}, {"flag": 0, "trophyIconID": 3}],
        "pointGainCond": {"flag": 1},
        "schedule": {"id": 1, "startDate": "2026-01-01 10:00:00", "endDate": "2026-01-01 12:00:00", "fieldID": 7}})"));
    EXPECT_EQ(trophy.mID, 10);
    EXPECT_EQ(trophy.mNameTid, "TR_10");
    ASSERT_EQ(trophy.mRewards.size(), 1u);
    EXPECT_EQ(trophy.mRewards[0].mKind, 1) << "kind 0 is kind 1";
    EXPECT_EQ(trophy.mRewards[0].mIsGetReward, 0);
    ASSERT_EQ(trophy.mEntryConds.size(), 2u);
    EXPECT_EQ(trophy.mEntryConds[1].mTrophyIconID, 3);
    // A single object is read as a list of one, as for the reward and the schedule above.
    EXPECT_EQ(trophy.mPointGainConds.size(), 1u);
    ASSERT_EQ(trophy.mSchedules.size(), 1u);
    EXPECT_EQ(trophy.mSchedules[0].mFieldID, 7);
    EXPECT_EQ(trophy.mSchedules[0].mStartDate.toString(0), "2026-01-01 10:00:00");
    EXPECT_EQ(trophy.mListKind, 1);
    // The list keeps room for at least 16 schedules even though one was read.
    EXPECT_GE(trophy.mSchedules.capacity(), 16u);

    trophy.initWithJson(json(R"({"isGetReward": 1, "reward": [{"kind": 3, "isGetReward": 0}, {}, "x"]})"));
    // Even the text "x" becomes a reward with default values, so the list is as long as the array
    // in the answer.
    ASSERT_EQ(trophy.mRewards.size(), 3u);
    // The mark on the trophy overrides that of its rewards: the first one says 0 and still reads
    // 1.
    for (const auto& reward : trophy.mRewards) EXPECT_EQ(reward.mIsGetReward, 1) << "the trophy's mark";
    EXPECT_EQ(trophy.mRewards[0].mKind, 3);
    EXPECT_EQ(trophy.mRewards[1].mKind, 1) << "no kind is kind 1";
    EXPECT_TRUE(trophy.mbGetReward);
    EXPECT_TRUE(trophy.mEntryConds.empty()) << "read from the defaults";

    AuiTrophyParam param;
    // The single object accepted for the lists above is refused here and leaves the bonus list
    // empty.
    param.readEntryBonus(json(R"({"entryBonusTrophyPt": {"trophyBonusPt": 3}})"));
    EXPECT_TRUE(param.mEntryBonus.empty()) << "the bonus list only as an array";
}

TEST(LobbyRecords, AFestivalWithoutEventIsMarkedSoAndZero) {
    FestivalInfo festival;
    EXPECT_TRUE(festival.mbNoEvent);
    EXPECT_EQ(festival.mEventName, "UNKNOWN");
    festival.initWithJson(json(R"({"eventID": 4000, "entry": 1, "customer": 1, "eventName": "FES",
        "fesStartDate": "2026-03-01 09:00:00", "fesEndDate": "2026-03-01 18:00:00", "soloEntry": "1"})"));
    EXPECT_FALSE(festival.mbNoEvent);
    EXPECT_EQ(festival.mEventID, 4000);
    EXPECT_EQ(festival.mEntry, 1);
    EXPECT_EQ(festival.mSoloEntry, 0) << "numbers as integers only";
    EXPECT_EQ(festival.mEventName, "FES");
    EXPECT_EQ(festival.mFesEndDate.toString(0), "2026-03-01 18:00:00");

    // Without an eventID the other keys are not read at all, although entry, customer and
    // eventName are there. The values of the event read before are reset too, its dates included.
    festival.initWithJson(json(R"({"entry": 1, "customer": 1, "eventName": "FES"})"));
    EXPECT_TRUE(festival.mbNoEvent);
    EXPECT_EQ(festival.mEntry, 0);
    EXPECT_EQ(festival.mCustomer, 0);
    EXPECT_EQ(festival.mEventName, "UNKNOWN");
    EXPECT_EQ(festival.mFesEndDate, Util::DateTime());
}

}  // namespace
