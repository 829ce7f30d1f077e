// The room's client requests: executed at the end of the room frame after
// the one they arrived in, at most a hundred a frame; bound to the user of
// the channel message; summons answered with "smnU"; debug requests only
// when enabled; the close request from a player closing the room.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "FrameFixture.h"

namespace roomframe {
namespace {

using BattleClientReqCmd::ReqCmdBase;
using BtlServer::BattleServerFacilitator;

// Drives a room through its request queue and checks what it sends and the state it ends in. The
// builders below make heap requests that go straight to pushClientReqCmd or, turned into a channel
// message by message(), to pushClientReqCmdFromChannel, which may refuse them. A queued request
// has no effect until a later frame(), or a direct execClientReqCmd call, runs it. Tests that loop
// over cases call startBattle() for each case, because their expected counts start from zero.
ReqCmdBase* shout(unsigned user, int index) {
    auto* r = new BattleClientReqCmd::ReqCmdShout();
    r->userID = user;
    r->idx = index;
    return r;
}

// The unit ID goes in unchecked, so a test can ask for a unit that is not in the deck. As with the
// other builders, the pointer is handed over at the push and the tests never delete it afterwards.
ReqCmdBase* summon(unsigned user, int unitID, const IXYH& cell) {
    auto* r = new BattleClientReqCmd::ReqCmdSummonUnit();
    r->userID = user;
    r->id = unitID;
    r->pos = cell;
    return r;
}

// The code selects the action. The tests below use 0 as keep-alive, 103 to close the room, 201 for
// the forced CPU and 300 or 302 as answers about continuing.
ReqCmdBase* system(unsigned user, uint32_t code, int param = 0) {
    auto* r = new BattleClientReqCmd::ReqCmdSystem();
    r->userID = user;
    r->cmdIdx = code;
    r->prm0 = param;
    return r;
}

// p0 is the argument of the codes that take one, such as 777 with code 202 below.
ReqCmdBase* debug(unsigned user, uint32_t code, int p0 = 0) {
    auto* r = new BattleClientReqCmd::ReqCmdDebug();
    r->userID = user;
    r->cmdIdx = code;
    r->p0 = p0;
    return r;
}

// A request as a client sends it over the channel, from `sender`.
BattleCommand message(unsigned sender, const ReqCmdBase& request) {
    // Only the JSON text travels, so the caller still owns the request, and the channel tests hold
    // it in a unique_ptr for that reason. The sender is stored beside the text, not in it, so it
    // can differ from the userID the request names.
    Json::Value json = request.toJson();
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return BattleCommand(sender, Battle::COMMAND_CLIENTCMD, Json::writeString(writer, json), 1);
}

class RequestTest : public FrameFixture {};

// With 150 requests and a limit of 100, the first frame runs 0 to 99 and leaves 50, and the second
// runs 100 to 149 and leaves none.
TEST_F(RequestTest, ARequestRunsAtTheEndOfTheNextRoomFrameAndAHundredAFrameAtMost) {
    startBattle();
    for (int i = 0; i < 150; ++i) room->pushClientReqCmd(shout(kUserA, i));
    EXPECT_EQ(sent("shout"), 0) << "queued, not run";
    frame();
    // Fatal on purpose: element 99 is read below, which needs at least a hundred answers.
    ASSERT_EQ(sent("shout"), 100);
    EXPECT_EQ(room->getRequestCount(), 50);
    // In arrival order.
    EXPECT_EQ(sentCmds("shout")[0]["idx"].asInt(), 0);
    EXPECT_EQ(sentCmds("shout")[99]["idx"].asInt(), 99);
    frame();
    ASSERT_EQ(sent("shout"), 150);
    // The sent list grows over both frames, so index 149 is the last shout of the second one.
    EXPECT_EQ(sentCmds("shout")[149]["idx"].asInt(), 149);
    EXPECT_EQ(room->getRequestCount(), 0);
}

// A user of the room gets one "smnU" whether or not the unit appears, and chrID tells the two
// outcomes apart. A request from a user who is not in the room gets no answer at all.
TEST_F(RequestTest, ASummonIsAnsweredWithTheUnitOrRefusedWithChrIDZero) {
    struct Case {
        const char* what;
        unsigned user;
        int unitID;
        // Cost given to user A before the request, also in the case where a stranger asks.
        int have;
        bool answered;
        bool placed;
    };
    const Case cases[] = {
        {"enough cost", kUserA, kMelee, 10, true, true},
        {"too little cost", kUserA, kMelee, kMeleeCost - 1, true, false},
        {"a unit not in the deck", kUserA, 999, 10, true, false},
        {"a user not in the room", kStranger, kMelee, 10, false, false},
    };
    for (const Case& c : cases) {
        startBattle();
        user(kUserA).cost.have = c.have;
        user(kUserA).summonCounts.clear();
        // Taken before the push, so that a refused summon can be shown to leave no object behind
        // in the world.
        const int objectsBefore = world->getObjectCount();
        room->pushClientReqCmd(summon(c.user, c.unitID, IXYH(3, 2, 0)));
        frame();
        const std::vector<Json::Value> answers = sentCmds("smnU");
        ASSERT_EQ(answers.size(), c.answered ? 1u : 0u) << c.what;
        // Without an answer there is no element 0 to look at.
        if (!c.answered) continue;
        const Json::Value& answer = answers[0];
        EXPECT_EQ(answer["userID"].asUInt(), c.user) << c.what;
        EXPECT_EQ(answer["id"].asInt(), c.unitID) << c.what;
        EXPECT_EQ(answer["teamIdx"].asInt(), DataBase::TEAM_INDEX_A) << c.what;
        if (c.placed) {
            EXPECT_NE(answer["chrID"].asUInt(), 0u) << c.what;
            EXPECT_NE(world->getChrParam(answer["chrID"].asUInt()), nullptr) << c.what;
            EXPECT_EQ(user(kUserA).getSummonCount(kMelee), 1);
            // Holding 10, the user may keep at most 10 - kMeleeCost + 1, the 1 being what the
            // frame itself gives back.
            EXPECT_LE(user(kUserA).cost.have, c.have - kMeleeCost + 1) << "paid (and one frame's recovery)";
        } else {
            EXPECT_EQ(answer["chrID"].asUInt(), 0u) << c.what;
            EXPECT_EQ(world->getObjectCount(), objectsBefore) << c.what;
            EXPECT_EQ(user(kUserA).getSummonCount(kMelee), 0) << c.what;
            // Not an equality, because cost can recover during the frame even when nothing is
            // paid.
            EXPECT_GE(user(kUserA).cost.have, c.have) << "nothing paid: " << c.what;
        }
    }
}

// Two user IDs are compared: the one on the channel message and the one inside the request. They
// must agree, unless the message carries user 0, in which case the named user is taken.
TEST_F(RequestTest, AChannelRequestIsBoundToTheUserThatSentIt) {
    struct Case {
        unsigned sender;
        unsigned named;
        bool queued;
    };
    const Case cases[] = {
        {kUserA, kUserA, true},   // agree
        {0, kUserB, true},        // our own loop-back, no user on the message
        {kUserB, kUserA, false},  // B speaking for A
        {kStranger, kUserA, false},
    };
    for (const Case& c : cases) {
        startBattle();
        std::unique_ptr<ReqCmdBase> request(shout(c.named, 3));
        // The refusal happens at the push, so a refused request never enters the queue and the
        // frame that follows has nothing to answer.
        EXPECT_EQ(room->pushClientReqCmdFromChannel(message(c.sender, *request)), c.queued) << c.sender;
        EXPECT_EQ(room->getRequestCount(), c.queued ? 1 : 0);
        frame();
        ASSERT_EQ(sent("shout"), c.queued ? 1 : 0);
        if (c.queued) {
            EXPECT_EQ(sentCmds("shout")[0]["userID"].asUInt(), c.named);
        }
        // The last two cases are both refused and both expect 1, not 1 and then 2, so the counter
        // must begin again with each startBattle().
        EXPECT_EQ(room->getRefusedRequestCount(), c.queued ? 0 : 1);
    }
    startBattle();
    // Text that breaks off in the middle and a well-formed object with an unknown "cmd" both
    // return false and leave the queue empty.
    EXPECT_FALSE(room->pushClientReqCmdFromChannel(BattleCommand(kUserA, Battle::COMMAND_CLIENTCMD, "{\"cmd\":", 1)));
    EXPECT_FALSE(room->pushClientReqCmdFromChannel(BattleCommand(kUserA, Battle::COMMAND_CLIENTCMD, "{\"cmd\":\"zz\"}", 1)));
    EXPECT_EQ(room->getRequestCount(), 0);
}

// Connections and the switch to the computer are the room's own reports:
// from the channel they are refused, whoever sends them; the room's own
// reports still work.
TEST_F(RequestTest, TheRoomsOwnSystemCodesAreRefusedFromTheChannel) {
    struct Case {
        uint32_t code;
        bool queued;
    };
    // The sender is user A naming itself, so the user check passes and the code alone decides.
    // 101, 102 and 201 are stopped, while 200 and 0 get through.
    const Case cases[] = {{101, false}, {102, false}, {201, false}, {200, true}, {0, true}};
    for (const Case& c : cases) {
        startBattle();
        std::unique_ptr<ReqCmdBase> request(system(kUserA, c.code));
        EXPECT_EQ(room->pushClientReqCmdFromChannel(message(kUserA, *request)), c.queued) << c.code;
        EXPECT_EQ(room->getRequestCount(), c.queued ? 1 : 0) << c.code;
        EXPECT_EQ(room->getRefusedRequestCount(), c.queued ? 0 : 1) << c.code;
        frame();
        // Checked for the accepted codes as well: neither 200 nor 0 may hand the user to the
        // computer or mark it as disconnected.
        EXPECT_FALSE(user(kUserA).thinkLikeCpu) << c.code;
        EXPECT_FALSE(user(kUserA).isDisconnectedUser()) << c.code;
    }
    startBattle();
    // The room queues this report itself instead of taking it from the channel, so the user
    // changes only once a frame has run it.
    room->disconnectedUser(kUserA);
    frame();
    EXPECT_TRUE(user(kUserA).isDisconnectedUser()) << "the room's own report";
}

// Debug 206 adds one computer entrant while the bracket lacks two or more,
// 207 fills it; both only in a group-chat tournament.
TEST_F(RequestTest, DebugRequestsAddComputerEntrantsToATournament) {
    struct Case {
        Battle::BattleMode mode;
        std::vector<uint32_t> codes;
        size_t entrants;
    };
    // Each case begins with one real entrant and a bracket of four. Three 206 codes give 2, then
    // 3, then still 3, because one open place is too few. 206 followed by 207 goes 1, 2, 4, and a
    // second 207 finds the bracket full.
    const Case cases[] = {
        {Battle::BattleMode::GroupChatTournament, {206}, 2},
        {Battle::BattleMode::GroupChatTournament, {206, 206, 206}, 3},  // max 4, minus 1
        {Battle::BattleMode::GroupChatTournament, {207}, 4},
        {Battle::BattleMode::GroupChatTournament, {206, 207, 207}, 4},
        {Battle::BattleMode::Versus, {206, 207}, 1},
    };
    for (const Case& c : cases) {
        startBattle();
        room->setDebugRequestEnabled(true);
        room->setBattleMode(c.mode);
        room->setSubMode(static_cast<int>(Battle::SubMode::Tournament4));
        room->setStepState(0);  // the join: where the 200 codes are taken
        BtlServer::TournamentUser entrant;
        entrant.entry.userID = kUserA;
        entrant.entry.userName = "real";
        room->getTournamentUsers().push_back(entrant);
        for (uint32_t code : c.codes) room->pushClientReqCmd(debug(kUserA, code));
        // Runs the queue directly instead of through frame(), so the step state set above is the
        // one the codes meet.
        room->execClientReqCmd(*world);
        const BtlServer::TournamentUserArray& all = room->getTournamentUsers();
        ASSERT_EQ(all.size(), c.entrants) << c.codes.size();
        // Index 0 is the real entrant pushed above; the computer entrants follow it.
        for (size_t i = 1; i < all.size(); ++i) {
            EXPECT_TRUE(all[i].entry.dummy);
            // The IDs go up in tens from the first computer entrant: 1113770, 1113780, 1113790.
            // The name is built from the same number, for example "Dmy1113780".
            EXPECT_EQ(all[i].entry.userID, 1113770u + 10u * static_cast<unsigned>(i - 1));
            EXPECT_EQ(all[i].entry.userName, "Dmy" + std::to_string(all[i].entry.userID));
            EXPECT_EQ(all[i].entry.leaderUnitID, 10000);
        }
    }
}

// Debug 402 is a friend's help for team B: one record, however often asked;
// it waits while the crowd is too thin and fires once there is one.
TEST_F(RequestTest, DebugRequestFourHundredTwoSendsAFriendsHelpShot) {
    startBattle();
    room->setDebugRequestEnabled(true);
    room->pushClientReqCmd(debug(kUserA, 402));
    room->pushClientReqCmd(debug(kUserA, 402));
    frame();
    ASSERT_EQ(room->getHelpRequests().size(), 1u);
    // A reference into the room's own list, so the later checks see the count and the wait change.
    // Do not add another record while it is in use, as that could move the elements.
    const BtlServer::RecvDataVia& help = room->getHelpRequests()[0];
    EXPECT_EQ(help.team, DataBase::TEAM_INDEX_B);
    EXPECT_EQ(help.shotsLeft, 1);
    frame();  // no crowd: no shot, a new wait
    EXPECT_EQ(help.shotsLeft, 1);
    EXPECT_GE(help.intervalFrames, 30);
    EXPECT_LT(help.intervalFrames, 60);
    EXPECT_EQ(sent("shout"), 0);
    place(kUserA, IXYH(12, 2, 0));  // inside the cannon's reach, seen from team B
    // The wait drawn above is at most 59 frames, so 60 frames are enough for the shot, and the
    // loop stops as soon as it is fired.
    for (int i = 0; i < 60 && help.shotsLeft > 0; ++i) frame();
    EXPECT_EQ(help.shotsLeft, 0);
    ASSERT_EQ(sent("shout"), 1);
    EXPECT_EQ(sentCmds("shout")[0]["idx"].asInt(), 100);
    EXPECT_EQ(sentCmds("shout")[0]["prmIdx"].asInt(), 0) << "no name to show";
}

// A friend's help text: "dummy" helps team B, a "data=" form names the
// friend and the helped user; one record per friend and action; texts that
// do not parse are ignored.
TEST_F(RequestTest, HelpTextsGiveOneRecordPerFriendAndAction) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::vector<std::pair<uint32_t, int>> records;  // friend, team
    };
    const std::string named = "{\"userID\":7,\"userName\":\"Ann\",\"tagUserID\":11}";
    // The "data=" prefix is optional, so the same form with and without it is one record. Action 5
    // differs from a form that has no action and makes a second one. Helped user 11 gives team A
    // and 22 gives team B, while 99 is still recorded, with no team.
    const Case cases[] = {
        {"dummy", {"dummy", "dummy"}, {{0, DataBase::TEAM_INDEX_B}}},
        {"a form, twice", {"data=" + named, named}, {{7, DataBase::TEAM_INDEX_A}}},
        {"another action", {named, "{\"userID\":7,\"action\":5,\"tagUserID\":22}"},
         {{7, DataBase::TEAM_INDEX_A}, {7, DataBase::TEAM_INDEX_B}}},
        {"a helped user not here", {"{\"userID\":8,\"tagUserID\":99}"}, {{8, DataBase::TEAM_INDEX_NONE}}},
        {"bad texts", {"", "data=", "data={\"userID\":", "[1,2]", "\xff\xfe"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBattle();
        // No frame runs in this test: the records must exist as soon as the text has been taken.
        for (const std::string& text : c.texts) room->recvDataViaPHP(text);
        const auto& records = room->getHelpRequests();
        ASSERT_EQ(records.size(), c.records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].userID, c.records[i].first);
            EXPECT_EQ(records[i].team, c.records[i].second);
            EXPECT_EQ(records[i].shotsLeft, 1);
        }
    }
}

// A named friend's first shot is announced: its name in stream 1, then
// shout 100 with the name flag.
TEST_F(RequestTest, ANamedFriendsFirstShotStreamsTheName) {
    startBattle();
    // Set before the text arrives. With more than one shot to fire, the single shout expected
    // below shows that only the first is announced.
    room->setHelpShotCount(2);
    room->recvDataViaPHP("data={\"userID\":7,\"userName\":\"Ann\",\"tagUserID\":22}");
    place(kUserA, IXYH(12, 2, 0));
    const BtlServer::RecvDataVia& help = room->getHelpRequests()[0];
    for (int i = 0; i < 200 && help.shotsLeft > 0; ++i) frame();
    EXPECT_EQ(help.shotsLeft, 0);
    ASSERT_EQ(sent("shout"), 1);
    EXPECT_EQ(sentCmds("shout")[0]["idx"].asInt(), 100);
    // 1 says that there is a name to show; the unnamed help of debug 402 sends 0 here.
    EXPECT_EQ(sentCmds("shout")[0]["prmIdx"].asInt(), 1);
    ASSERT_GE(sent("strm"), 1);
    EXPECT_EQ(sentCmds("strm")[0]["idx"].asInt(), 1);
}

// Uses 400 and 408 because each leaves a visible mark, the extra step count and the forced finish,
// so a refused request can be told from one that ran.
TEST_F(RequestTest, DebugRequestsAreRefusedUnlessEnabled) {
    startBattle();
    EXPECT_FALSE(room->isDebugRequestEnabled()) << "off unless the build asks for them";
    room->pushClientReqCmd(debug(kUserA, 408));
    room->pushClientReqCmd(debug(kUserA, 400));
    frame();
    EXPECT_FALSE(room->isForcedFinish());
    EXPECT_EQ(room->getExtraStepCount(), 0);
    EXPECT_EQ(room->getRefusedRequestCount(), 2);

    room->setDebugRequestEnabled(true);
    room->pushClientReqCmd(debug(kUserA, 400));
    frame();
    // 400 works as a switch: three extra steps make four a frame, and sending it again returns to
    // one.
    EXPECT_EQ(room->getExtraStepCount(), 3);
    room->pushClientReqCmd(debug(kUserA, 400));
    frame();
    EXPECT_EQ(room->getExtraStepCount(), 0) << "twice: back to one step a frame";
    // A code outside its window does nothing: the 200s belong to states 0 to 3.
    room->pushClientReqCmd(debug(kUserA, 202, 777));
    frame();
    // The room is in its battle state, so 202 is ignored although debug requests are enabled by
    // now.
    EXPECT_NE(user(kUserA).leaderUnitID, 777);
    room->pushClientReqCmd(debug(kUserA, 408));
    frame();
    EXPECT_TRUE(room->isForcedFinish());
}

TEST_F(RequestTest, ACloseRequestFromAPlayerClosesTheRoom) {
    startBattle();
    room->pushClientReqCmd(system(kStranger, 103));
    frame();
    frame();
    EXPECT_EQ(room->getState(), BattleServerFacilitator::kStateBattle) << "not a player here";
    EXPECT_FALSE(room->isDisconnectRequested());

    room->pushClientReqCmd(system(kUserA, 103));
    frame();
    // The request ran at the end of this frame and only raised the flag; the state itself moves in
    // the next frame.
    EXPECT_TRUE(room->isDisconnectRequested());
    frame();
    EXPECT_EQ(room->getState(), BattleServerFacilitator::kStateDisconnect);
    for (unsigned id : {kUserA, kUserB}) user(id).disconnect();
    int frames = 0;
    // The limit of 400 frames makes a room that never closes fail the check below instead of
    // hanging the test.
    while (room->getState() != BattleServerFacilitator::kStateClosed && frames < 400) {
        frame();
        ++frames;
    }
    EXPECT_EQ(room->getState(), BattleServerFacilitator::kStateClosed);
    EXPECT_GE(sent("fop"), 1) << "the clients were sent out";
    room->pushClientReqCmd(shout(kUserA, 1));
    EXPECT_EQ(room->getRequestCount(), 0) << "a closed room deletes requests unread";
}

// The three counts in a case add up: in battle the queue grows 1, 2, 3, while a disconnecting room
// drops the shout and the connection report and keeps the disconnection, giving 0, 0, 1. No frame
// runs, since that would empty the queue.
TEST_F(RequestTest, AClosingRoomDeletesRequestsUnreadAndTakesOnlyTheReportsItStillNeeds) {
    struct Case {
        int state;
        int afterRequest;      // queued after a client request
        int afterConnect;      // ... and a connection report
        int afterDisconnect;   // ... and a disconnection report
    };
    const Case cases[] = {
        {BattleServerFacilitator::kStateBattle, 1, 2, 3},
        {BattleServerFacilitator::kStateEndWait, 1, 2, 3},
        {BattleServerFacilitator::kStateDisconnect, 0, 0, 1},
        {BattleServerFacilitator::kStateClosing, 0, 0, 1},
        {BattleServerFacilitator::kStateClosed, 0, 0, 0},
    };
    for (const Case& c : cases) {
        startBattle();
        room->setStepState(c.state);
        room->pushClientReqCmd(shout(kUserA, 1));
        EXPECT_EQ(room->getRequestCount(), c.afterRequest) << c.state;
        room->connectedUser(kUserA);
        EXPECT_EQ(room->getRequestCount(), c.afterConnect) << c.state;
        room->disconnectedUser(kUserA);
        EXPECT_EQ(room->getRequestCount(), c.afterDisconnect) << c.state;
        // The forced push skips the state check, so even a closed room goes from 0 to 1.
        room->forcedPushClientReqCmdForced(shout(kUserA, 1));
        EXPECT_EQ(room->getRequestCount(), c.afterDisconnect + 1) << "forced: any state";
        room->releaseAllReqCmd();
        EXPECT_EQ(room->getRequestCount(), 0);
    }
}

TEST_F(RequestTest, SystemRequestsChangeTheirUsersOnly) {
    startBattle();
    // The winner decides who pays to continue: a yes from team A names no paying user, while the
    // later yes from B names B.
    room->setWinTeamIndex(DataBase::TEAM_INDEX_A);
    user(kUserA).idleFrames = 50;
    room->pushClientReqCmd(system(kUserA, 0));         // keep-alive
    room->pushClientReqCmd(system(kUserA, 300));       // A won: no pay user
    room->pushClientReqCmd(system(kUserB, 201));       // forced CPU
    room->pushClientReqCmd(system(kStranger, 300));    // nobody here
    frame();
    // The frame counts idle time before it runs requests, so the keep-alive leaves 0, not 51 or 1.
    EXPECT_EQ(user(kUserA).idleFrames, 0);
    EXPECT_EQ(user(kUserA).continuanceReply, DataBase::CONTINUANCE_REPLY_OK);
    EXPECT_TRUE(room->isContinuanceFlag());
    EXPECT_EQ(room->getContinuanceUserID(), 0u) << "the winning team does not pay";
    EXPECT_TRUE(user(kUserB).thinkLikeCpu);

    room->pushClientReqCmd(system(kUserB, 300));
    room->pushClientReqCmd(system(kUserA, 302));
    frame();
    EXPECT_EQ(room->getContinuanceUserID(), kUserB);
    EXPECT_EQ(user(kUserA).continuanceReply, DataBase::CONTINUANCE_REPLY_OK_FINAL) << "yes, then no";
}

TEST_F(RequestTest, TheSilentAndDisconnectedFramesCountEveryRoomFrame) {
    startBattle();
    user(kUserB).disconnect();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(user(kUserA).idleFrames, 3);
    EXPECT_EQ(user(kUserA).disconnectFrames, 0);
    EXPECT_EQ(user(kUserB).disconnectFrames, 3);
    // Both reports run at the end of the fourth frame, after it has done its counting. The fifth
    // is therefore the first to count A as away, giving 1, and to find B back, giving 0.
    room->disconnectedUser(kUserA);
    room->connectedUser(kUserB);
    frame();
    EXPECT_TRUE(user(kUserA).isDisconnectedUser());
    EXPECT_TRUE(user(kUserB).isConnectingUser());
    frame();
    EXPECT_EQ(user(kUserB).disconnectFrames, 0) << "counted again from the frame after";
    EXPECT_EQ(user(kUserA).disconnectFrames, 1);
    EXPECT_EQ(sent("joinCBasic"), 2) << "each change announced";
}

}  // namespace
}  // namespace roomframe
