// The group chat's records and its polled connection against the fake game
// server: the message window, the poll's schedule, the requests' fields and
// the answers' error codes.
#include "GroupChatKit.h"

#include "Chat/ChatActCmd.h"

namespace chattest {
namespace {

using namespace std::chrono_literals;

Json::Value json(const std::string& text) {
    Json::Value value;
    Util::JsonValue::parse(text, value);
    return value;
}

TEST(ChatRecords, MembersAreTakenOnlyWithTheirJsonType) {
    CslTown::ChatMsg msg;
    msg.initWithJson(json(
        R"({"messageID": "7", "userID": 12, "leaderUnitID": 10000, "name": 5, "message": "hi",
            "messageTime": "2026-12-28 10:00:00"})"));
    EXPECT_EQ(msg.messageID, 0);
    EXPECT_EQ(msg.userID, 12u);
    EXPECT_EQ(msg.name, "");
    EXPECT_EQ(msg.message, "hi");
    EXPECT_EQ(msg.messageTime.mHour, 10);
    CslTown::ChatMsg none;
    none.initWithJson(Json::Value("not an object"));
    EXPECT_EQ(none.messageID, 0);
}

TEST(ChatRecords, RangesAreSetByABoundAboveZero) {
    const struct {
        const char* json;
        bool league;
        bool strength;
    } cases[] = {{R"({"leagueClassMin": 0, "leagueClassMax": 3})", true, false},
                 {R"({"leagueClassMin": 0, "leagueClassMax": 0, "tsuyoPtMin": 100})", false, true},
                 {R"({"leagueClassMin": "2", "tsuyoPtMax": -5})", false, false}};
    for (const auto& c : cases) {
        CslTown::ChatRecruitmentInfo info;
        info.initWithJson(json(c.json));
        EXPECT_TRUE(info.valid) << c.json;
        EXPECT_EQ(info.leagueClassRangeSet, c.league) << c.json;
        EXPECT_EQ(info.tsuyoPtRangeSet, c.strength) << c.json;
        info.clear();
        EXPECT_FALSE(info.valid);
    }
    CslTown::ChatRecruitmentParams big;
    big.initWithJson(json(R"({"chatRoomID": 3000000001})"));
    EXPECT_EQ(big.chatRoomID, 3000000001ull);
    EXPECT_EQ(CslTown::ActCmdChatRoomCreateRecruit(big).mChatRoomID, 3000000001ull);
}

TEST(ChatRecords, TeamEntryPredicatesAndReset) {
    const struct {
        const char* json;
        bool entry;
        bool multi;
        bool tournament;
    } cases[] = {{R"({"teamID": 5, "state": 2})", false, false, false},
                 {R"({"teamID": 5, "state": 1, "mode": 52})", true, true, false},
                 {R"({"battleID": 9, "state": 1, "mode": 81})", true, false, true},
                 {R"({"tournamentID": 12345678901, "state": 0, "mode": 82})", true, false, true},
                 {R"({"state": 1})", false, false, false}};
    for (const auto& c : cases) {
        CslTown::LeagueTeamInfo team;
        team.initWithJson(json(c.json));
        EXPECT_EQ(team.isEnableEntry(), c.entry) << c.json;
        EXPECT_EQ(team.isEnableMultiEntry(), c.multi) << c.json;
        EXPECT_EQ(team.isEnableTournamentMultiEntry(), c.tournament) << c.json;
        team.reset();
        EXPECT_EQ(team.state, -1);
        EXPECT_FALSE(team.isEnableEntry());
    }
}

TEST(ChatRecords, MembersAndRoomsLists) {
    CslTown::ChatMemberParamList members;
    members.resize(2);
    members[1].mUserID = 7;
    members[1].mbHost = true;
    ASSERT_NE(members.findByUserID(7), members.end());
    EXPECT_TRUE(members.findByUserID(7)->mbHost);
    EXPECT_EQ(members.findByUserID(8), members.end());
    CslTown::GroupChatParamList rooms;
    rooms.resize(3);
    for (int i = 0; i < 3; ++i) rooms[static_cast<size_t>(i)].lastMessageDate.setPastSec(1000 + i * 10);
    rooms.sortByLastMessagedDate();
    EXPECT_EQ(rooms.front().lastMessageDate.mPassedSec, 1020);
    EXPECT_EQ(rooms.back().lastMessageDate.mPassedSec, 1000);
}

TEST_F(GroupChatTest, DecodingHandsOverInServerOrderAndMovesTheWindow) {
    connect->getFirstMessage(1001);
    ASSERT_EQ(connect->getLastMessageID(), 3);  // the room's last read message
    const Json::Value list = parse("[" + message(5, 1, "a", "") + "," + message(3, 1, "b", "") + "," +
                                   message(4, 1, "c", "") + "]");
    EXPECT_EQ(connect->decodeMsgList(list), 3);
    EXPECT_EQ(owner.added, (std::vector<int>{5, 3, 4}));
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"pre", "post 4"}));
    EXPECT_EQ(connect->getLastMessageID(), 5);
    EXPECT_EQ(connect->getOldestMessageID(), 3);

    owner.calls.clear();
    owner.added.clear();
    EXPECT_EQ(connect->decodeMsgList(parse("[" + message(0, 1, "x", "") + "," + message(-2, 1, "y", "") + "]")), 0);
    EXPECT_TRUE(owner.added.empty());
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"pre", "post 0"}));
    EXPECT_EQ(connect->getLastMessageID(), 5);
    EXPECT_EQ(connect->getOldestMessageID(), 3);

    owner.calls.clear();
    EXPECT_EQ(connect->decodeMsgList(parse(R"({"messageID": 9})")), 0);
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(GroupChatTest, FirstFetchAskesFromTheLastReadMessageAndRoomsTravelWhole) {
    server.script("bar/chatRoomGetMessageFirst",
                  parse("{\"messageList\": [" + message(4, 2, "new", "2026-12-28 10:00:00") + "]}"));
    server.script("bar/chatRoomGetMessage", parse(R"({"messageList": []})"));
    connect->getFirstMessage(kBigRoom);
    ASSERT_TRUE(waitSent("bar/chatRoomGetMessageFirst", 1));
    const Json::Value first = sent("bar/chatRoomGetMessageFirst").back();
    EXPECT_EQ(first["chatRoomID"].asUInt64(), kBigRoom);
    EXPECT_EQ(first["messageID"].asInt(), 0);
    EXPECT_EQ(first["count"].asInt(), 30);
    EXPECT_EQ(connect->getConnecting(), 0);
    EXPECT_EQ(player->mGroupChats.findByID(kBigRoom)->mMessageID, 4);

    connect->startIntervalConnection(kBigRoom);
    ASSERT_TRUE(waitSent("bar/chatRoomGetMessage", 1));
    const Json::Value poll = sent("bar/chatRoomGetMessage").back();
    EXPECT_EQ(poll["chatRoomID"].asUInt64(), kBigRoom);
    EXPECT_EQ(poll["messageID"].asInt(), 4);
    EXPECT_EQ(poll["count"].asInt(), 20);
    // The next poll waits for the answer and then for the interval.
    EXPECT_TRUE(waitFor([&] { return connect->isPollScheduled(); }));
    EXPECT_TRUE(connect->tryStopIntervalConnection());
    EXPECT_FALSE(connect->isPollScheduled());
}

TEST_F(GroupChatTest, APollWithoutARoomSendsNothingAndSchedulesNothingMore) {
    connect->requestGetMessage(0, 20);
    EXPECT_EQ(connect->getConnecting(), 0);
    EXPECT_TRUE(connect->tryGetMessage(0.f));
    EXPECT_FALSE(connect->isGettingMsg());
    EXPECT_FALSE(connect->isPollScheduled());
    town->sendActCmdForce();
    pump.step(30);
    EXPECT_TRUE(sent("bar/chatRoomGetMessage").empty());
}

TEST_F(GroupChatTest, APollDuringASendIsSkippedAndTheSendsAnswerSchedulesTheNext) {
    testkit::ActionScript slow;
    slow.response = parse("[" + message(6, kMe, "mine", "2026-12-28 10:00:00") + "]");
    slow.delayMs = 300;
    server.script("bar/chatRoomSetMessage", slow);
    server.script("bar/chatRoomGetMessage", parse(R"({"messageList": []})"));
    connect->getFirstMessage(1001);
    connect->sendMessage("mine");
    ASSERT_TRUE(connect->isSendingMsg());
    connect->startIntervalConnection(1001);
    connect->requestGetMessage(connect->getLastMessageID(), 20);
    EXPECT_FALSE(connect->isGettingMsg());
    ASSERT_TRUE(waitFor([&] { return owner.calls.size() >= 1 && !connect->isSendingMsg(); }));
    EXPECT_EQ(connect->getLastMessageID(), 6);
    EXPECT_EQ(player->mGroupChats.findByID(1001)->mMessageID, 6);
    ASSERT_TRUE(waitSent("bar/chatRoomGetMessage", 1));
    EXPECT_EQ(sent("bar/chatRoomSetMessage").back()["gotMessageID"].asInt(), 3);
}

TEST_F(GroupChatTest, NotMemberClearsTheRequestInFlightAndSchedulesNoPoll) {
    server.script("bar/chatRoomGetMessageFirst", parse("{}"), 10249);
    connect->startIntervalConnection(1001);
    connect->tryStopIntervalConnection();
    connect->getFirstMessage(1001);
    ASSERT_TRUE(waitFor([&] { return !dialogs().empty(); }));
    EXPECT_FALSE(connect->isConnecting());
    EXPECT_FALSE(connect->isGettingMsg());
    EXPECT_FALSE(connect->isPollScheduled());
}

TEST_F(GroupChatTest, NotificationTypesOneTo31OnlyAndTheWholeSetTravels) {
    for (int type : {0, 32, -1}) connect->changeConfig(1001, type, true);
    connect->changeConfig(99, 2, true);  // not among the player's rooms
    EXPECT_FALSE(connect->isConnecting());
    EXPECT_EQ(player->mGroupChats.findByID(1001)->mNotification, 1u);
    server.script("bar/setChatRoomNotification", parse("{}"));
    connect->changeConfig(1001, 31, true);
    EXPECT_EQ(player->mGroupChats.findByID(1001)->mNotification, 0x40000001u);
    ASSERT_TRUE(waitSent("bar/setChatRoomNotification", 1));
    EXPECT_EQ(sent("bar/setChatRoomNotification").back()["notification"].asUInt(), 0x40000001u);
    ASSERT_TRUE(waitFor([&] { return !owner.calls.empty(); }));
    EXPECT_EQ(owner.calls.back(), "config");
}

TEST_F(GroupChatTest, MemberCheckIsSkippedWhenSwitchedOffAndRoomsAboveTwoToThe31StayWhole) {
    setValue(561, 0);
    connect->isMember(kBigRoom);
    EXPECT_TRUE(connect->getIsMenber());
    EXPECT_FALSE(connect->isConnecting());
    setValue(561, 1);
    server.script("bar/checkChatRoomMember", parse("{}"), 10249);
    server.script("bar/banishChatRoomMember", parse(R"({"memberCount": 2})"));
    server.script("bar/appointedHost", parse("{}"));
    connect->isMember(kBigRoom);
    ASSERT_TRUE(waitFor([&] { return !connect->isConnecting(); }));
    EXPECT_FALSE(connect->getIsMenber());
    connect->deleteMamber(kBigRoom, 200002);
    ASSERT_TRUE(waitFor([&] { return !connect->isConnecting(); }));
    EXPECT_EQ(connect->getRemainMemberNum(), 2);
    connect->appointMamber(kBigRoom, 200002);
    ASSERT_TRUE(waitSent("bar/appointedHost", 1));
    for (const char* act : {"bar/checkChatRoomMember", "bar/banishChatRoomMember", "bar/appointedHost"})
        EXPECT_EQ(sent(act).back()["chatRoomID"].asUInt64(), kBigRoom) << act;
    EXPECT_EQ(sent("bar/banishChatRoomMember").back()["member"].asInt(), 200002);
}

TEST_F(GroupChatTest, AHostsMemberListAsksForTheRecruitmentsInOneBatch) {
    server.script("bar/getChatRoomMember", parse(R"([{"userID": 100001, "name": "YOU"}])"));
    server.script("bar/getChatRoomRecruitInfo", parse(R"({"title": "Join us", "status": 1})"));
    server.script("bar/getChatRoomReRecruitInfo", parse("{}"));
    connect->getMemberList(1001, true);
    EXPECT_EQ(connect->getConnecting(), CslTown::ChatConnectCtrl::CONNECTING_MEMBER_LIST);
    ASSERT_TRUE(waitFor([&] { return owner.members.isArray() && idle(); }));
    const std::vector<std::string> acts = server.envelopes().back().acts();
    EXPECT_EQ(acts, (std::vector<std::string>{"bar/getChatRoomMember", "bar/getChatRoomRecruitInfo",
                                              "bar/getChatRoomReRecruitInfo"}));
}

}  // namespace
}  // namespace chattest
