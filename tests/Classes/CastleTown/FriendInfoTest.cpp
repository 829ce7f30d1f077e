/*
 * Feeds short JSON texts into the player's social records (friends, assist friends, chat rooms,
 * tips, bar characters, messages, member cards) and compares the fields that result. Records are
 * read either on their own or through the arrays of the current player, which GetCurrentPlayerInfo
 * shares, so a test fills the arrays it needs first. Wrong types, absent keys and repeated reads
 * get the most attention, since they decide whether an old value stays, a default appears or a
 * list is cleared. The last test runs a whole-player merge from a fixture.
 */
#include "CastleTown/FriendInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"

namespace {

using namespace CslTown;

constexpr auto parse = testkit::parseJson;

using FriendInfoTest = testkit::EngineTest;

// The key is a space, then 0 for status 3 or 1 for others, then the user ID padded to at least
// four digits: 42 with status 3 gives " 0" and "0042". Longer IDs are not cut. A status sent as
// the text "3" does not count as a friend.
TEST_F(FriendInfoTest, SortKeyPutsFriendsFirst) {
    struct Case {
        const char* json;
        const char* key;
    } cases[] = {
        {R"({"userID":42,"status":3})", " 00042"},
        {R"({"userID":42,"status":1})", " 10042"},
        {R"({"userID":123456,"status":3})", " 0123456"},
        {R"({"userID":4294967295,"status":"3"})", " 14294967295"},
    };
    for (const Case& c : cases) {
        FriendInfo f;
        f.initWithJson(parse(c.json));
        EXPECT_EQ(f.mSortKey, c.key) << c.json;
    }
}

TEST_F(FriendInfoTest, DefaultsAndFixUps) {
    FriendInfo f;
    EXPECT_EQ(f.mName, "unknown");
    f.initWithJson(parse(R"({"leaderUnitID":0,"status":"x","winLoseData":{"winCount":4,"loseCount":"2"},)"
                         R"("haveBadgeByRank":[5],"leaderUnitName":7})"));
    EXPECT_EQ(f.mLeaderUnitID, 10000);
    EXPECT_EQ(f.mMaxTsuyoPt, -1);
    EXPECT_EQ(f.mStatus, 0);
    EXPECT_EQ(f.mWinLose.winCount, 4);
    EXPECT_EQ(f.mWinLose.loseCount, 0);
    EXPECT_EQ(f.mLeaderUnitName, "7") << "read without a type test";
    EXPECT_EQ(f.getCharaBadgeByRank(0), 5);

    // Three grades are held: the fourth entry is dropped, and index 3 or -1 answers 0 instead of
    // reading outside the array.
    f.initWithJson(parse(R"({"haveBadgeByRank":[1,2,3,4],"maxTsuyoPt":8})"));
    EXPECT_EQ(f.getCharaBadgeByRank(0), 1);
    EXPECT_EQ(f.getCharaBadgeByRank(2), 3);
    EXPECT_EQ(f.getCharaBadgeByRank(3), 0);
    EXPECT_EQ(f.getCharaBadgeByRank(-1), 0);
    EXPECT_EQ(f.mMaxTsuyoPt, 8);
    f.initWithJson(parse(R"({"haveBadgeByRank":[9]})"));
    EXPECT_EQ(f.getCharaBadgeByRank(0), 9);
    EXPECT_EQ(f.getCharaBadgeByRank(1), 2) << "only the first entry replaced";

    // Unlike the JSON read above, the setter clears what its list does not cover, so the old 2 at
    // index 1 becomes 0.
    f.setCharaBadgeHaveCountList({7});
    EXPECT_EQ(f.getCharaBadgeByRank(0), 7);
    EXPECT_EQ(f.getCharaBadgeByRank(1), 0);
}

TEST_F(FriendInfoTest, PlayerSortsCopiesOfItsFriends) {
    PlayerInfo* p = GetCurrentPlayerInfo();
    p->mFriends.initArray(parse(R"({"friend":[{"userID":9,"status":2},{"userID":30,"status":3},)"
                                R"({"userID":5,"status":3}]})"),
                          "friend", "userID");
    FriendInfoSortedArr sorted;
    // The sort keys are " 00005", " 00030" and " 10009", so both friends precede user 9 although 9
    // is smaller than 30.
    p->getFriendSortedArr(sorted);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].mUserID, 5u);
    EXPECT_EQ(sorted[1].mUserID, 30u);
    EXPECT_EQ(sorted[2].mUserID, 9u);

    p->mFriends.setBonusData(parse(R"({"shortBonusNum":2,"longRemainNum":"1"})"));
    EXPECT_EQ(p->mFriends.mShortBonusNum, 2);
    EXPECT_EQ(p->mFriends.mLongRemainNum, 0);
}

TEST_F(FriendInfoTest, AssistFriendRefusesNonObjectsAndBorrowsTheFriendStatus) {
    AssistFriendInfo a;
    EXPECT_EQ(a.mName, "no user");
    a.mUserID = 3;
    EXPECT_EQ(a.initWithJson(parse("[1]")), 0);
    EXPECT_EQ(a.mUserID, 3);
    EXPECT_EQ(a.mName, "no user");

    // The answer below carries no status for user 77, so the 3 must come from this record; it has
    // to be in the player's list before the read.
    GetCurrentPlayerInfo()->mFriends.initArray(parse(R"({"f":[{"userID":77,"status":3}]})"), "f", "userID");
    ASSERT_EQ(a.initWithJson(parse(R"({"userID":77,"name":"","trainingCenterLv":4,"labLv":2,"buguInfo":[5,"6"],)"
                                   R"("userDetail":{"castleLv":9,"haveBadgeByRank":[1,1]}})")),
              1);
    EXPECT_EQ(a.mStatus, 3);
    EXPECT_EQ(a.mName, "???");
    EXPECT_EQ(a.mTraining.mLv, 4);
    EXPECT_EQ(a.mLab.mLv, 2);
    EXPECT_EQ(a.mCastleLv, 9);
    EXPECT_EQ(a.mMaxTsuyoPt, -1);
    // IDs are appended after what the vector holds: 1 stays, 5 is added, and the text "6" becomes
    // 0.
    std::vector<int> ids = {1};
    a.getBuguIDList(ids);
    EXPECT_EQ(ids, (std::vector<int>{1, 5, 0}));

    a.initWithJson(parse(R"({"userID":77,"status":"x"})"));
    EXPECT_EQ(a.mStatus, 0) << "present but not an int";
}

TEST_F(FriendInfoTest, ChatRoomsFlagsApplicationsAndLeaving) {
    GroupChatInfo room;
    // Types count from 1, and type 1 sets the lowest bit. With 32 bits to set, 0 and 33 fall
    // outside and change nothing.
    for (unsigned type : {0u, 33u}) {
        room.setNotificationFlagByType(type);
        EXPECT_EQ(room.mNotification, 0u) << type;
        EXPECT_FALSE(room.checkNotificationFlagByType(type));
    }
    room.setNotificationFlagByType(1u);
    EXPECT_EQ(room.mNotification, 1u);
    room.setNotificationFlagByType(GroupChatInfo::NOTIFICATION_MEMBER);
    EXPECT_TRUE(room.checkNotificationFlagByType(2u));
    room.setNotificationFlagByType(32u);
    EXPECT_TRUE(room.checkNotificationFlagByType(32u));

    const char* rooms = R"({"join":[{"chatRoomID":10000000000,"chatRoomApplyCount":2,"notification":4294967295},)"
                        R"({"chatRoomID":2,"chatRoomApplyCount":3}]})";
    GroupChatInfoArr arr;
    arr.initArray(parse(rooms), "join", "chatRoomID");
    EXPECT_EQ(arr.getTotalApplyCount(), 0) << "tuning value 646 is 0";
    EXPECT_EQ(arr[0]->mChatRoomID, 10000000000ull);
    EXPECT_EQ(arr[0]->mNotification, 4294967295u);

    // Tuning value 646 switches the apply total on. The rooms are read again afterwards, and the
    // total is 2 + 3 = 5.
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
        std::string(R"({"ParamArray":[{"id":646,"key":"K","value":1}]})")));
    arr.initArray(parse(rooms), "join", "chatRoomID");
    EXPECT_EQ(arr.getTotalApplyCount(), 5);
    // Room 3 is not in the list, so leaving it fails. Leaving the first room takes its 2
    // applications off the total.
    EXPECT_FALSE(arr.leave(3));
    EXPECT_TRUE(arr.leave(10000000000ull));
    EXPECT_EQ(arr.size(), 1u);
    EXPECT_EQ(arr.getTotalApplyCount(), 3);
}

TEST_F(FriendInfoTest, TipsBarCharactersMessagesAndCards) {
    ThankyouTipsInfo tips;
    EXPECT_EQ(tips.initWithJson(parse(R"({"thankyouTipsList":[3,"4",5]})")), 1);
    EXPECT_EQ(tips.mRead, (std::vector<unsigned>{3, 5}));
    // An object in place of the list is refused with 0, and the two IDs already read stay.
    EXPECT_EQ(tips.initWithJson(parse(R"({"thankyouTipsList":{}})")), 0);
    EXPECT_EQ(tips.mRead.size(), 2u);
    // Marking 3 again adds no duplicate; 8 is new and goes to the end.
    tips.setRead(3);
    tips.setRead(8);
    EXPECT_EQ(tips.mRead, (std::vector<unsigned>{3, 5, 8}));

    BarMobChrInfoArr bar;
    // Each array element makes one entry, even [] and 7, which get no IDs. The object read next
    // leaves these three entries alone.
    bar.initWithJson(parse(R"({"buguInfo":[[1,"2",3],[],7]})"), "buguInfo");
    bar.initWithJson(parse(R"({"buguInfo":{"a":1}})"), "buguInfo");
    ASSERT_EQ(bar.size(), 3u);
    bar.initWithJson(parse(R"({"buguInfo":[[1,"2",3],[],7]})"), "buguInfo");
    ASSERT_EQ(bar.size(), 3u) << "reading the answer again gives the same cast";
    EXPECT_EQ(bar[0]->mBuguIDs, (std::vector<int>{1, 3}));
    EXPECT_TRUE(bar[2]->mBuguIDs.empty());

    WakeupMsgInfo msg;
    msg.initWithJson(parse(R"({"infoID":4,"title":"T","startDate":"2024-03-01 10:00:00"})"));
    msg.initWithJson(parse(R"({"infoID":5})"));
    EXPECT_EQ(msg.mInfoID, 5);
    EXPECT_TRUE(msg.mTitle.empty()) << "each read starts from a cleared record";

    PlayerInfo* p = GetCurrentPlayerInfo();
    // Only card 3 qualifies: card 1 is of another kind and card 2 ended in 2024, before the server
    // time set below.
    p->mMemberCards.initArray(parse(R"({"c":[{"id":1,"cardKind":2,"endTime":"2030-01-01 00:00:00"},)"
                                    R"({"id":2,"cardKind":1,"endTime":"2024-01-01 00:00:00"},)"
                                    R"({"id":3,"cardKind":1,"endTime":"2030-01-01 00:00:00"}]})"),
                              "c", "id");
    HTTPDataMediator::msLastServerTime.parse("2025-06-01 00:00:00");
    HTTPDataMediator::msLastLocalTime.setPastMsec(Util::DateTime::millisecNow());
    MainController* town = MainController::create();
    town->retain();
    ASSERT_NE(p->haveTomotoreMemberCard(), nullptr);
    EXPECT_EQ(p->haveTomotoreMemberCard()->mID, 3);
    EXPECT_EQ(p->mMemberCards[0]->mValid, 1);
    town->release();
}

TEST_F(FriendInfoTest, ShoutsAndDefenseData) {
    PlayerInfo* p = GetCurrentPlayerInfo();
    p->mShouts = {"a", "b"};
    EXPECT_EQ(p->getShout(1), "b");
    EXPECT_EQ(p->getShout(2), "???");
    EXPECT_EQ(p->getShout(-1), "???");
    std::string out = "old";
    // The output text is cleared even when there is no data, so a caller never sees its old
    // content.
    EXPECT_FALSE(p->getDefenseData(out));
    EXPECT_TRUE(out.empty());
    p->mDefenseData = "{}";
    EXPECT_TRUE(p->getDefenseData(out));
    EXPECT_EQ(out, "{}");
}

TEST_F(FriendInfoTest, PlayerMergeFillsTipsLeagueItemsCardsAndRooms) {
    std::ifstream in(TEST_SOURCE_DIR "/fixtures/playerinfo/partial_records.json");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_EQ(CslTown::UpdateCurrentUserWithJson(parse(text.str())), 1);
    CslTown::PlayerInfo* p = CslTown::GetCurrentPlayerInfo();
    EXPECT_TRUE(p->mThankyouTipsInfo.isRead(9));
    EXPECT_EQ(p->mLeagueUseItem.mShowChallengeItem, 1);
    ASSERT_EQ(p->mLeagueUseItem.mItems.size(), 1u);
    EXPECT_EQ(p->mLeagueUseItem.mItems[0].itemCount, 2);
    ASSERT_EQ(p->mMemberCards.size(), 1u);
    EXPECT_EQ(p->mMemberCards[0]->mCardKind, 1);
    ASSERT_EQ(p->mGroupChats.size(), 1u);
    EXPECT_EQ(p->mGroupChats[0]->mName, "Room");

    // The player's records outlive a merge that does not name them, so the tips read from the
    // fixture are still there.
    CslTown::UpdateCurrentUserWithJson(parse(R"({"keen":1})"));
    EXPECT_TRUE(p->mThankyouTipsInfo.isRead(4)) << "an answer without the list keeps it";
}

}  // namespace
