// The group chat's records and its polled connection against the fake game
// server: the message window, the poll's schedule, the requests' fields and
// the answers' error codes.
#include "GroupChatKit.h"

#include <algorithm>

#include "Chat/ChatActCmd.h"
#include "GUI/ErrorDialog.h"

namespace chattest {
namespace {

using namespace std::chrono_literals;

Json::Value json(const std::string& text) {
    Json::Value value;
    Util::JsonValue::parse(text, value);
    return value;
}

TEST(ChatRecords, MembersAreTakenOnlyWithTheirJsonType) {
    // A member of the wrong type is passed over, not converted: the string "7" leaves messageID at
    // 0 and the number 5 leaves name empty. The members beside them are still read.
    CslTown::ChatMsg msg;
    msg.initWithJson(json(
        R"({"messageID": "7", "userID": 12, "leaderUnitID": 10000, "name": 5, "message": "hi",
            "messageTime": "2026-12-28 10:00:00"})"));
    EXPECT_EQ(msg.messageID, 0);
    EXPECT_EQ(msg.userID, 12u);
    EXPECT_EQ(msg.name, "");
    EXPECT_EQ(msg.message, "hi");
    EXPECT_EQ(msg.messageTime.mHour, 10);
    // Something that is not an object at all leaves the record at its defaults.
    CslTown::ChatMsg none;
    none.initWithJson(Json::Value("not an object"));
    EXPECT_EQ(none.messageID, 0);
}

TEST(ChatRecords, RangesAreSetByABoundAboveZero) {
    // A single bound above 0 is enough to set a range, so 0 to 3 counts and 0 to 0 does not. A
    // number given as a string and a negative bound count as not given.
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
        // An object makes the record valid even when it sets no range, as in the last row.
        EXPECT_TRUE(info.valid) << c.json;
        EXPECT_EQ(info.leagueClassRangeSet, c.league) << c.json;
        EXPECT_EQ(info.tsuyoPtRangeSet, c.strength) << c.json;
        info.clear();
        EXPECT_FALSE(info.valid);
    }
    // 3000000001 is above 2147483647, the largest signed 32-bit value, so an ID passed through an
    // int anywhere on the way to the command would come out changed.
    CslTown::ChatRecruitmentParams big;
    big.initWithJson(json(R"({"chatRoomID": 3000000001})"));
    EXPECT_EQ(big.chatRoomID, 3000000001ull);
    EXPECT_EQ(CslTown::ActCmdChatRoomCreateRecruit(big).mChatRoomID, 3000000001ull);
}

TEST(ChatRecords, TeamEntryPredicatesAndReset) {
    // An entry needs one of the three IDs and a state of 0 or 1: the first row fails by its state
    // 2, the last for want of an ID. The mode then tells the kinds apart, 52 for a multi battle
    // and 81 or 82 for a tournament. The fourth row's ID does not fit in 32 bits.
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
        // Reset uses -1 because 0 is itself a state that can be entered, as the fourth row shows.
        EXPECT_EQ(team.state, -1);
        EXPECT_FALSE(team.isEnableEntry());
    }
}

TEST(ChatRecords, MembersAndRoomsLists) {
    CslTown::ChatMemberParamList members;
    members.resize(2);
    members[1].mUserID = 7;
    members[1].mbHost = true;
    // A miss is reported as end(), so a caller has to compare before following the iterator.
    ASSERT_NE(members.findByUserID(7), members.end());
    EXPECT_TRUE(members.findByUserID(7)->mbHost);
    EXPECT_EQ(members.findByUserID(8), members.end());
    CslTown::GroupChatParamList rooms;
    rooms.resize(3);
    // The rooms are dated oldest first, so the sort has to turn them round to put the latest
    // message in front.
    for (int i = 0; i < 3; ++i) rooms[static_cast<size_t>(i)].lastMessageDate.setPastSec(1000 + i * 10);
    rooms.sortByLastMessagedDate();
    EXPECT_EQ(rooms.front().lastMessageDate.mPassedSec, 1020);
    EXPECT_EQ(rooms.back().lastMessageDate.mPassedSec, 1000);
}

TEST_F(GroupChatTest, DecodingHandsOverInServerOrderAndMovesTheWindow) {
    // Opens the room, which puts the newest known ID at the room's read mark before any answer has
    // come.
    connect->getFirstMessage(1001);
    ASSERT_EQ(connect->getLastMessageID(), 3);  // the room's last read message
    const Json::Value list = parse("[" + message(5, 1, "a", "") + "," + message(3, 1, "b", "") + "," +
                                   message(4, 1, "c", "") + "]");
    EXPECT_EQ(connect->decodeMsgList(list), 3);
    // Messages go to the owner in the order of the list, not by ID, while the window takes the
    // highest and lowest ID wherever they stand.
    EXPECT_EQ(owner.added, (std::vector<int>{5, 3, 4}));
    // The number after "post" is the lowest ID above the newest one known before. That was 3, so
    // it is 4, the place where the unread messages begin.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"pre", "post 4"}));
    EXPECT_EQ(connect->getLastMessageID(), 5);
    EXPECT_EQ(connect->getOldestMessageID(), 3);

    owner.calls.clear();
    owner.added.clear();
    // IDs below 1 are dropped. The owner still gets its calls before and after, with 0 for nothing
    // unread, and the window does not move.
    EXPECT_EQ(connect->decodeMsgList(parse("[" + message(0, 1, "x", "") + "," + message(-2, 1, "y", "") + "]")), 0);
    EXPECT_TRUE(owner.added.empty());
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"pre", "post 0"}));
    EXPECT_EQ(connect->getLastMessageID(), 5);
    EXPECT_EQ(connect->getOldestMessageID(), 3);

    owner.calls.clear();
    // A value that is not an array is turned away before the owner hears of it.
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
    // The first answer moves the player's read mark for the room, not just the controller's
    // window.
    EXPECT_EQ(player->mGroupChats.findByID(kBigRoom)->mMessageID, 4);

    connect->startIntervalConnection(kBigRoom);
    ASSERT_TRUE(waitSent("bar/chatRoomGetMessage", 1));
    const Json::Value poll = sent("bar/chatRoomGetMessage").back();
    EXPECT_EQ(poll["chatRoomID"].asUInt64(), kBigRoom);
    // The poll asks from message 4, the one the first fetch brought, and for at most 20 messages
    // where the first fetch asks for 30.
    EXPECT_EQ(poll["messageID"].asInt(), 4);
    EXPECT_EQ(poll["count"].asInt(), 20);
    // The next poll waits for the answer and then for the interval.
    EXPECT_TRUE(waitFor([&] { return connect->isPollScheduled(); }));
    // Stopping also drops the poll that was already scheduled.
    EXPECT_TRUE(connect->tryStopIntervalConnection());
    EXPECT_FALSE(connect->isPollScheduled());
}

TEST_F(GroupChatTest, APollWithoutARoomSendsNothingAndSchedulesNothingMore) {
    // No room has been opened in this test, so the request and the timer's call below both have
    // nothing to ask for.
    connect->requestGetMessage(0, 20);
    EXPECT_EQ(connect->getConnecting(), 0);
    EXPECT_TRUE(connect->tryGetMessage(0.f));
    EXPECT_FALSE(connect->isGettingMsg());
    EXPECT_FALSE(connect->isPollScheduled());
    // Pushes out whatever is queued, so that an empty list of sent requests proves that none was
    // made, not that one is still waiting.
    town->sendActCmdForce();
    pump.step(30);
    EXPECT_TRUE(sent("bar/chatRoomGetMessage").empty());
}

TEST_F(GroupChatTest, APollDuringASendIsSkippedAndTheSendsAnswerSchedulesTheNext) {
    testkit::ActionScript slow;
    slow.response = parse("[" + message(6, kMe, "mine", "2026-12-28 10:00:00") + "]");
    // The delay keeps the send in flight while the poll is tried below.
    slow.delayMs = 300;
    server.script("bar/chatRoomSetMessage", slow);
    server.script("bar/chatRoomGetMessage", parse(R"({"messageList": []})"));
    connect->getFirstMessage(1001);
    connect->sendMessage("mine");
    ASSERT_TRUE(connect->isSendingMsg());
    connect->startIntervalConnection(1001);
    // Skipped because the send is still out. The poll seen later in this test is the one scheduled
    // once the send's answer has come.
    connect->requestGetMessage(connect->getLastMessageID(), 20);
    EXPECT_FALSE(connect->isGettingMsg());
    ASSERT_TRUE(waitFor([&] { return owner.calls.size() >= 1 && !connect->isSendingMsg(); }));
    // The player's own message comes back with the send's answer and moves both the window and the
    // read mark to 6.
    EXPECT_EQ(connect->getLastMessageID(), 6);
    EXPECT_EQ(player->mGroupChats.findByID(1001)->mMessageID, 6);
    ASSERT_TRUE(waitSent("bar/chatRoomGetMessage", 1));
    // The send tells the server the newest message known when it was made, which was still 3.
    EXPECT_EQ(sent("bar/chatRoomSetMessage").back()["gotMessageID"].asInt(), 3);
}

TEST_F(GroupChatTest, NotMemberClearsTheRequestInFlightAndSchedulesNoPoll) {
    // 10249 is the server's answer for someone who is not a member of the room.
    server.script("bar/chatRoomGetMessageFirst", parse("{}"), 10249);
    connect->startIntervalConnection(1001);
    // The interval is stopped before the fetch, so a poll found scheduled at the end could only
    // come from handling the refusal.
    connect->tryStopIntervalConnection();
    connect->getFirstMessage(1001);
    ASSERT_TRUE(waitFor([&] { return !dialogs().empty(); }));
    EXPECT_FALSE(connect->isConnecting());
    EXPECT_FALSE(connect->isGettingMsg());
    EXPECT_FALSE(connect->isPollScheduled());
}

TEST_F(GroupChatTest, NotificationTypesOneTo31OnlyAndTheWholeSetTravels) {
    // Type n is stored as bit n - 1 of a 32-bit set, and types outside 1 to 31 are refused without
    // a request.
    for (int type : {0, 32, -1}) connect->changeConfig(1001, type, true);
    connect->changeConfig(99, 2, true);  // not among the player's rooms
    EXPECT_FALSE(connect->isConnecting());
    EXPECT_EQ(player->mGroupChats.findByID(1001)->mNotification, 1u);
    server.script("bar/setChatRoomNotification", parse("{}"));
    connect->changeConfig(1001, 31, true);
    // Type 31 is bit 30, 0x40000000, joined with the 1 that was already set. The player's record
    // changes at once, before the server has answered.
    EXPECT_EQ(player->mGroupChats.findByID(1001)->mNotification, 0x40000001u);
    ASSERT_TRUE(waitSent("bar/setChatRoomNotification", 1));
    // The request carries the whole set, so the types that were already on are sent again with the
    // new one.
    EXPECT_EQ(sent("bar/setChatRoomNotification").back()["notification"].asUInt(), 0x40000001u);
    ASSERT_TRUE(waitFor([&] { return !owner.calls.empty(); }));
    EXPECT_EQ(owner.calls.back(), "config");
}

TEST_F(GroupChatTest, MemberCheckIsSkippedWhenSwitchedOffAndRoomsAboveTwoToThe31StayWhole) {
    // With value 561 at 0 everyone counts as a member and nothing is asked of the server.
    setValue(561, 0);
    connect->isMember(kBigRoom);
    EXPECT_TRUE(connect->getIsMenber());
    EXPECT_FALSE(connect->isConnecting());
    setValue(561, 1);
    server.script("bar/checkChatRoomMember", parse("{}"), 10249);
    server.script("bar/banishChatRoomMember", parse(R"({"memberCount": 2})"));
    server.script("bar/appointedHost", parse("{}"));
    connect->isMember(kBigRoom);
    // Each request has to be over before the next is made, as the controller keeps track of one
    // connection at a time.
    ASSERT_TRUE(waitFor([&] { return !connect->isConnecting(); }));
    EXPECT_FALSE(connect->getIsMenber());
    connect->deleteMamber(kBigRoom, 200002);
    ASSERT_TRUE(waitFor([&] { return !connect->isConnecting(); }));
    // The number of members left is taken from the memberCount in the answer.
    EXPECT_EQ(connect->getRemainMemberNum(), 2);
    connect->appointMamber(kBigRoom, 200002);
    ASSERT_TRUE(waitSent("bar/appointedHost", 1));
    for (const char* act : {"bar/checkChatRoomMember", "bar/banishChatRoomMember", "bar/appointedHost"})
        EXPECT_EQ(sent(act).back()["chatRoomID"].asUInt64(), kBigRoom) << act;
    // The member to remove travels as a single number, not as a list.
    EXPECT_EQ(sent("bar/banishChatRoomMember").back()["member"].asInt(), 200002);
}

TEST_F(GroupChatTest, AHostsMemberListAsksForTheRecruitmentsInOneBatch) {
    server.script("bar/getChatRoomMember", parse(R"([{"userID": 100001, "name": "YOU"}])"));
    server.script("bar/getChatRoomRecruitInfo", parse(R"({"title": "Join us", "status": 1})"));
    server.script("bar/getChatRoomReRecruitInfo", parse("{}"));
    // The second argument says that the player is the host, which adds the two recruitment
    // requests to the member list.
    connect->getMemberList(1001, true);
    EXPECT_EQ(connect->getConnecting(), CslTown::ChatConnectCtrl::CONNECTING_MEMBER_LIST);
    ASSERT_TRUE(waitFor([&] { return owner.members.isArray() && idle(); }));
    // All three actions are in the same envelope, the member list first. Sending them one by one
    // would leave just the last of them here.
    const std::vector<std::string> acts = server.envelopes().back().acts();
    EXPECT_EQ(acts, (std::vector<std::string>{"bar/getChatRoomMember", "bar/getChatRoomRecruitInfo",
                                              "bar/getChatRoomReRecruitInfo"}));
}

// The dialogs the scene shows, by their ID.
std::vector<std::string> dialogIDs(const std::vector<ErrorDialog*>& shown) {
    std::vector<std::string> ids;
    for (ErrorDialog* d : shown) ids.push_back(d->getDialogID());
    return ids;
}

TEST_F(GroupChatTest, AnAnswerForTheRoomLeftChangesNeitherTheNewRoomNorItsWindow) {
    // A poll or a send of 1001 is still out when the chat moves to the big room.
    const struct {
        const char* what;
        bool send;
    } cases[] = {{"a poll", false}, {"a send", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the read marks back, since the first round moves the big room's mark to 4.
        setRooms(R"([{"chatRoomID": 1001, "name": "Castle friends", "messageID": 3},
                     {"chatRoomID": 3000000001, "name": "Night raiders", "messageID": 2}])");
        owner.added.clear();
        owner.calls.clear();
        testkit::ActionScript slow;
        slow.response = parse("{\"messageList\": [" + message(50, 2, "late", "2026-12-28 10:00:00") + "]}");
        // Long enough for the room change below to happen before this answer comes in.
        slow.delayMs = 300;
        server.script("bar/chatRoomGetMessage", slow);
        slow.response = parse("[" + message(51, kMe, "late mine", "2026-12-28 10:00:00") + "]");
        server.script("bar/chatRoomSetMessage", slow);
        server.script("bar/chatRoomGetMessageFirst",
                      parse("{\"messageList\": [" + message(4, 2, "big", "2026-12-28 10:00:00") + "]}"));
        connect->getFirstMessage(1001);
        ASSERT_TRUE(waitFor([&] { return !connect->isConnecting() && idle(); }));
        // Noted once the room has settled, so that any later change to it can only come from the
        // late answer.
        const int read1001 = player->mGroupChats.findByID(1001)->mMessageID;
        owner.calls.clear();
        if (c.send) connect->sendMessage("late mine");
        else connect->requestGetMessage(connect->getLastMessageID(), 20);
        // Waits until the request has really left. Changing rooms while it is still queued would
        // test a different case.
        ASSERT_TRUE(waitFor([&] { return !server.envelopes().empty() && !idle(); }));
        connect->getFirstMessage(kBigRoom);
        owner.added.clear();
        // The late answer comes first; the big room's own still counts as out.
        ASSERT_TRUE(waitFor([&] { return !connect->isGettingMsg() && !connect->isSendingMsg(); }));
        EXPECT_TRUE(owner.added.empty()) << "nothing of 1001 goes into the big room";
        // The late answer holds message 50 or 51. Had it been counted for the open room, the mark
        // would have jumped there and the big room's message 4 would look old.
        EXPECT_EQ(player->mGroupChats.findByID(kBigRoom)->mMessageID, 2);
        ASSERT_TRUE(waitFor([&] { return !connect->isConnecting() && idle(); }));
        // Just the big room's own first answer reaches the owner, and the window starts at its
        // single message.
        EXPECT_EQ(owner.added, (std::vector<int>{4}));
        EXPECT_EQ(connect->getLastMessageID(), 4);
        EXPECT_EQ(connect->getOldestMessageID(), 4);
        EXPECT_EQ(player->mGroupChats.findByID(kBigRoom)->mMessageID, 4);
        EXPECT_EQ(player->mGroupChats.findByID(1001)->mMessageID, read1001) << "its late line waits for its next visit";
        if (c.send) {
            ASSERT_FALSE(owner.calls.empty());
            // The owner is told that the send has ended although its message was dropped;
            // otherwise its button would stay locked.
            EXPECT_EQ(owner.calls.front(), "send") << "the send button still comes back";
        }
    }
}

TEST_F(GroupChatTest, ARefusedPollShowsOneDialogAndPollsNoMore) {
    // 10001 also ends the session: the queue shows its own dialog as well.
    const struct {
        int err;
        const char* dialog;
    } cases[] = {{10005, "DLT_ERR_CONNECT"}, {10250, "DLT_ERR_CNCT_FAILED"}, {10001, nullptr}};
    // Value 3 is the poll interval, kept short here so that the poll comes within the wait.
    setValue(3, 2);
    server.script("bar/chatRoomGetMessageFirst", parse(R"({"messageList": []})"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        // Dialogs of the round before would otherwise be counted again in this one.
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
        server.script("bar/chatRoomGetMessage", parse("{}"), c.err);
        const size_t polls = sent("bar/chatRoomGetMessage").size();
        // A refusal stops the interval, so each round opens the room again and starts the polling
        // anew.
        connect->getFirstMessage(1001);
        ASSERT_TRUE(waitFor([&] { return !connect->isConnecting() && idle(); }));
        connect->startIntervalConnection(1001);
        // Counted from the number before the round: one poll goes out, is refused, and has no
        // successor.
        ASSERT_TRUE(waitFor([&] { return sent("bar/chatRoomGetMessage").size() == polls + 1 && !connect->isConnecting(); }));
        if (c.dialog) {
            EXPECT_EQ(dialogIDs(dialogs()), (std::vector<std::string>{c.dialog}));
        }
        EXPECT_FALSE(connect->isPollScheduled());
        // Not just the next poll but the interval itself is off, so polling does not come back by
        // itself.
        EXPECT_FALSE(connect->isStartInterval()) << "the room view starts it again";
    }
}

TEST_F(GroupChatTest, ThePollWaitsItsFloorWhenTheIntervalIsZeroOrMissing) {
    // Tries value 3 first as 0 and then as missing altogether. Without a floor either one would
    // make the poll fire on every frame.
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing);
        if (missing) {
            values.erase(3);
            setValue(2, 30);
        } else {
            setValue(3, 0);
        }
        connect->getFirstMessage(1001);
        ASSERT_TRUE(waitFor([&] { return !connect->isConnecting() && idle(); }));
        const size_t polls = sent("bar/chatRoomGetMessage").size();
        connect->startIntervalConnection(1001);
        // Starting the interval schedules the first poll instead of sending it.
        EXPECT_TRUE(connect->isPollScheduled()) << "not at once";
        EXPECT_FALSE(connect->isGettingMsg());
        EXPECT_GE(connect->getPollInterval(), CslTown::ChatConnectCtrl::kMinPollInterval);
        // A few frames are well within the floor, so a poll seen here would mean that the wait was
        // not kept.
        pump.step(3);
        EXPECT_EQ(sent("bar/chatRoomGetMessage").size(), polls);
        // Leaves no poll scheduled for the second round.
        connect->tryStopIntervalConnection();
    }
}

TEST_F(GroupChatTest, AnOversizedAnswerHandsOverItsNewestInTheServersOrder) {
    // The newest known message is 3 from here on, the room's read mark.
    connect->getFirstMessage(1001);
    std::string list;
    // 600 messages, newest first as some answers come, one ID twice.
    for (int id = 600; id >= 1; --id) list += (list.empty() ? "" : ",") + message(id, 2, "m", "");
    list += "," + message(101, 2, "again", "");
    // Of 600 different IDs the highest 500 are kept, 600 down to 101; the second 101 does not use
    // up a place.
    EXPECT_EQ(connect->decodeMsgList(parse("[" + list + "]")), CslTown::ChatMsg::kKeptMax);
    ASSERT_EQ(owner.added.size(), static_cast<size_t>(CslTown::ChatMsg::kKeptMax));
    EXPECT_EQ(owner.added.front(), 600);
    EXPECT_EQ(owner.added.back(), 101) << "the first of the two";
    // The window follows what was kept, not what arrived. Taking the oldest from the whole answer
    // would give 1, and the dropped messages 1 to 100 could never be fetched again.
    EXPECT_EQ(connect->getLastMessageID(), 600);
    EXPECT_EQ(connect->getOldestMessageID(), 101) << "a fetch of older messages goes on below the kept";
    // The lowest kept ID above 3 is 101, so the unread messages begin there.
    EXPECT_EQ(owner.calls.back(), "post 101");

    // The next oversized answer, oldest first: the unread band goes above
    // the lowest kept one past the newest known.
    owner.added.clear();
    list.clear();
    for (int id = 1; id <= 700; ++id) list += (list.empty() ? "" : ",") + message(id, 2, "m", "");
    EXPECT_EQ(connect->decodeMsgList(parse("[" + list + "]")), CslTown::ChatMsg::kKeptMax);
    ASSERT_EQ(owner.added.size(), static_cast<size_t>(CslTown::ChatMsg::kKeptMax));
    // Of 1 to 700 the highest 500 start at 201. The newest known was 600, so the unread messages
    // begin at 601.
    EXPECT_EQ(owner.added.front(), 201);
    EXPECT_EQ(owner.added.back(), 700);
    EXPECT_EQ(owner.calls.back(), "post 601");
    EXPECT_EQ(connect->getLastMessageID(), 700);
    // The older bound stays at 101, since 201 is no lower than that.
    EXPECT_EQ(connect->getOldestMessageID(), 101);
}

TEST_F(GroupChatTest, TheMessageAnswersErrorsShowTheirDialogs) {
    // A refused send gives the text back through "send failed", with or without a dialog, except
    // for 10249, where the player is no longer in the room and the owner is not called. 10005 on
    // the first fetch still ends with "post 0", so the view can finish its loading.
    const struct {
        const char* act;
        int err;
        std::vector<std::string> dialogs;
        const char* call;  // what the owner hears, "" for nothing
    } cases[] = {
        {"bar/chatRoomGetMessageFirst", 10249, {"DLT_MSG_GCHAT_NOT_MEMBER"}, ""},
        {"bar/chatRoomGetMessageFirst", 10250, {"DLT_ERR_CNCT_FAILED"}, ""},
        {"bar/chatRoomGetMessageFirst", 10005, {"DLT_ERR_CONNECT"}, "post 0"},
        {"bar/chatRoomSetMessage", 10246, {"DLT_MSG_gchat_msg_long"}, "send failed"},
        {"bar/chatRoomSetMessage", 10249, {"DLT_MSG_GCHAT_NOT_MEMBER"}, ""},
        {"bar/chatRoomSetMessage", 10005, {}, "send failed"},
        {"bar/chatRoomGetMessageBackward", 10005, {"DLT_ERR_CONNECT"}, ""},
        {"bar/chatRoomGetMessageBackward", 10249, {"DLT_MSG_GCHAT_NOT_MEMBER"}, ""},
        {"bar/chatRoomCreate", 10006, {"DLT_ENTRY_NG_NAME"}, "create failed"},
        {"bar/chatRoomCreate", 10248, {"DLT_MSG_gchat_roomname_long"}, "create failed"},
        {"bar/chatRoomRename", 10248, {"DLT_MSG_gchat_roomname_long"}, "rename failed"},
        {"bar/setChatRoomNotification", 10005, {}, "config failed"},
        {"bar/createChatRoomRecruit", 10006, {"DLT_MSG_RECRUITMENT_NG_WORD"}, "recruit failed"},
        {"bar/searchChatRoomRecruitList", 10005, {"DLT_ERR_CONNECT"}, "recruits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.act) + " " + std::to_string(c.err));
        // Each row starts with no dialogs and no recorded calls, so what is found afterwards
        // belongs to that row.
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
        owner.calls.clear();
        const std::string act = c.act;
        // Set back to a good answer in every row, as the first three rows leave an error on it.
        // The row's own script has to follow, so that it wins when it names the same action.
        server.script("bar/chatRoomGetMessageFirst", parse(R"({"messageList": []})"));
        server.script(c.act, act == "bar/chatRoomGetMessageFirst" ? parse(R"({"messageList": []})") : parse("{}"), c.err);
        if (act == "bar/chatRoomGetMessageFirst" || act == "bar/chatRoomGetMessageBackward") {
            connect->getFirstMessage(1001);
            if (act == "bar/chatRoomGetMessageBackward") {
                // Older messages can be asked for only once the first fetch is over, so its answer
                // is awaited here.
                ASSERT_TRUE(waitFor([&] { return !connect->isConnecting() && idle(); }));
                connect->getMessageBackward();
            }
        } else if (act == "bar/chatRoomSetMessage") {
            // Opens the room the message goes to. The send follows at once, without waiting for
            // the first fetch.
            connect->getFirstMessage(1001);
            connect->sendMessage("hello");
        } else if (act == "bar/chatRoomCreate") {
            connect->sendCreateRoom("Room", {kMe});
        } else if (act == "bar/chatRoomRename") {
            connect->changeGroupName(1001, "Room");
        } else if (act == "bar/setChatRoomNotification") {
            connect->changeConfig(1001, 2, true);
        } else if (act == "bar/createChatRoomRecruit") {
            CslTown::ChatRecruitmentParams p;
            p.chatRoomID = 1001;
            connect->createRecruitment(p);
        } else {
            connect->getRoomRecruitList(0, 0, 0, 0, "");
        }
        ASSERT_TRUE(waitFor([&] { return !connect->isConnecting() && idle(); }));
        EXPECT_EQ(dialogIDs(dialogs()), c.dialogs);
        // An empty string means that the owner is not told of a send, neither as done nor as
        // failed. Calls of other kinds are allowed in that case.
        if (*c.call) {
            ASSERT_FALSE(owner.calls.empty());
            EXPECT_EQ(owner.calls.back(), c.call);
        } else {
            EXPECT_TRUE(std::find(owner.calls.begin(), owner.calls.end(), "send") == owner.calls.end());
            EXPECT_TRUE(std::find(owner.calls.begin(), owner.calls.end(), "send failed") == owner.calls.end());
        }
    }
}

TEST_F(GroupChatTest, OlderMessagesComeUntilAFetchBringsNone) {
    server.script("bar/chatRoomGetMessageFirst",
                  parse("{\"messageList\": [" + message(40, 2, "a", "") + "," + message(41, 2, "b", "") + "]}"));
    connect->getFirstMessage(1001);
    ASSERT_TRUE(waitFor([&] { return !connect->isConnecting() && idle(); }));
    // The lowest ID of the first answer becomes the point from which older messages are asked for.
    ASSERT_EQ(connect->getOldestMessageID(), 40);
    server.script("bar/chatRoomGetMessageBackward",
                  parse("[" + message(38, 2, "c", "") + "," + message(39, 2, "d", "") + "]"));
    owner.added.clear();
    // Older messages have a state of their own, apart from a first fetch or a poll.
    connect->getMessageBackward();
    EXPECT_TRUE(connect->isGettingBackward());
    ASSERT_TRUE(waitFor([&] { return !connect->isConnecting() && idle(); }));
    const Json::Value asked = sent("bar/chatRoomGetMessageBackward").back();
    // The request names the oldest message held, and the answer brings those below it.
    EXPECT_EQ(asked["messageID"].asInt(), 40);
    EXPECT_EQ(asked["count"].asInt(), 30);
    EXPECT_EQ(asked["chatRoomID"].asUInt64(), 1001u);
    EXPECT_EQ(owner.added, (std::vector<int>{38, 39}));
    EXPECT_EQ(connect->getOldestMessageID(), 38);
    EXPECT_EQ(connect->getLastMessageID(), 41) << "older lines leave the newest alone";
    EXPECT_TRUE(connect->isBackwardRemaining());
    // Nothing older: no more asking until the next first fetch.
    server.script("bar/chatRoomGetMessageBackward", parse("[]"));
    connect->getMessageBackward();
    ASSERT_TRUE(waitFor([&] { return !connect->isConnecting() && idle(); }));
    // An empty answer, not a short one, marks the end: the two messages above still left more to
    // ask for.
    EXPECT_FALSE(connect->isBackwardRemaining());
    const size_t asks = sent("bar/chatRoomGetMessageBackward").size();
    // With nothing remaining, the call returns without a request. Forcing the queue out below
    // shows that none was left waiting in it.
    connect->getMessageBackward();
    EXPECT_FALSE(connect->isConnecting());
    town->sendActCmdForce();
    pump.step(3);
    EXPECT_EQ(sent("bar/chatRoomGetMessageBackward").size(), asks);
    // Opening the room allows older fetches again at once, before the first answer is in.
    connect->getFirstMessage(1001);
    EXPECT_TRUE(connect->isBackwardRemaining());
}

}  // namespace
}  // namespace chattest
