// The room driven frame by frame through its states: heartbeat, pause,
// every time-out, the count-down, the result stream and the close.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "RoomFixture.h"
#include "Util/DeviceInfo.h"
#include "Util/net/HttpManager.h"
#include "support/FakeGameServer.h"
#include "support/FramePump.h"

namespace {

using Room = BtlServer::BattleServerFacilitator;
using Notice = BattleServerCmd::CmdSystemNotice;

// Most tests put the room straight into the state they are about with changeState and then count
// frames, so each state's timing can be checked without playing through the ones before it.
class RoomStateMachineTest : public roomtest::RoomFixture {
protected:
    // The first frame empties the user table, as a new room's does: users
    // come after it.
    void startRoom(Battle::BattleMode mode) {
        frame();
        room().setBattleMode(mode);
    }

    // A room waiting for its players to be ready, with one player on each side.
    void readyRoom(Battle::BattleMode mode, bool ready) {
        startRoom(mode);
        // The wait for the players reads this flag: with both set, the next frame leaves for the
        // count-down; with both clear, the room stays until its time-out.
        addUser(kUserA, DataBase::TEAM_INDEX_A)->notified = ready;
        addUser(kUserB, DataBase::TEAM_INDEX_B)->notified = ready;
        room().changeState(Room::kStateWaitAllReady);
    }
};

TEST_F(RoomStateMachineTest, AnInactiveRoomDoesNothing) {
    room().setActive(false);
    const int before = world().getCurrentFrame();
    // Fifty frames would hold two heartbeats, in the tenth and the fortieth, so the empty list
    // below shows that an inactive room skips those too.
    frames(50);
    EXPECT_EQ(world().getCurrentFrame(), before);
    EXPECT_TRUE(sentNames().empty());
    EXPECT_EQ(room().getState(), Room::kStateWaitFirstUser);
}

TEST_F(RoomStateMachineTest, TheHeartbeatGoesOutInTheTenthFrameThenEvery30OrEvery90InBattle) {
    std::vector<int> at;
    Json::Value nop;
    for (int n = 1; n <= 80; ++n) {
        // Clearing before each frame ties whatever is found afterwards to exactly that frame; the
        // other frame-by-frame loops in these tests rely on the same order.
        clearSent();
        frame();
        if (countSent("nop") > 0) {
            at.push_back(n);
            nop = sent("nop")[0];
        }
    }
    EXPECT_EQ(at, (std::vector<int>{10, 40, 70}));
    EXPECT_EQ(Util::JsonValue::getInt(nop, "cn"), 0) << "the heartbeat takes no number";
    EXPECT_EQ(Util::JsonValue::getInt(nop, "exf"), 69) << "it goes out before the frame counts on";

    // A paused battle: the heartbeat keeps its beat, the clock stands still.
    room().changeState(Room::kStateBattle);
    room().setPause(true);
    // The notice goes out from setPause itself, without a frame in between.
    EXPECT_EQ(notices(Notice::PauseEnabled).back(), 1);
    const int frozen = world().getCurrentFrame();
    at.clear();
    for (int n = 81; n <= 360; ++n) {
        clearSent();
        frame();
        if (countSent("nop") > 0) at.push_back(n);
    }
    // The first beat in battle comes 30 frames after the one at 70, the later ones 90 apart. All
    // three lie 10 past a multiple of 90, as 10, 40 and 70 lie 10 past a multiple of 30; the next
    // would be 370, after the loop's end. Since the world's frame is frozen meanwhile, the beat
    // cannot be timed by it.
    EXPECT_EQ(at, (std::vector<int>{100, 190, 280}));
    EXPECT_EQ(world().getCurrentFrame(), frozen);
    EXPECT_EQ(room().getState(), Room::kStateBattle);
}

TEST_F(RoomStateMachineTest, TheFrameCounterAdvancesOncePerRoomFrameAndStampsTheCommands) {
    frames(12);
    EXPECT_EQ(world().getCurrentFrame(), 12);
    EXPECT_EQ(server->getCurrentFrame(), 12);
    clearSent();
    // Sent between two frames, the command carries the number of frames already run, 12. A command
    // sent during the twelfth frame would carry 11, because the counter moves on only after the
    // room's work.
    room().sendStartBattle();
    ASSERT_EQ(countSent("sys"), 1);
    EXPECT_EQ(Util::JsonValue::getInt(sent("sys")[0], "exf"), 12);
}

TEST_F(RoomStateMachineTest, ARoomNeverJoinedGivesUpAfter1200FramesAndClosesCleanly) {
    // The wait has to exceed its limit: 1200 frames pass in the first state and the 1201st leaves
    // it. The join and the tournament entry count the same way.
    EXPECT_EQ(runToState(Room::kStateDisconnect, 2000), 1201);
    clearSent();
    // No user: the forced disconnect, then closed once the counter passes 3.
    EXPECT_EQ(runToState(Room::kStateClosing, 10), 4);
    ASSERT_EQ(countSent("fop"), 1);
    EXPECT_EQ(Util::JsonValue::getInt(sent("fop")[0], "cmdIdx"), 100);
    frame();
    EXPECT_EQ(room().getState(), Room::kStateClosed);
    clearSent();
    const int frameAtClose = world().getCurrentFrame();
    frames(100);
    EXPECT_TRUE(sentNames().empty()) << "a closed room is silent";
    EXPECT_EQ(world().getCurrentFrame(), frameAtClose);
}

TEST_F(RoomStateMachineTest, TheFirstFrameEmptiesTheUserTable) {
    addUser(kUserA, DataBase::TEAM_INDEX_A);
    frame();
    EXPECT_EQ(users().GetUserInfo(kUserA), nullptr);
}

TEST_F(RoomStateMachineTest, JoinTimeOutsByMode) {
    struct Case {
        Battle::BattleMode mode;
        int teamA, teamB;
        // The frame that leaves the join is counted, the one that entered it is not.
        int framesInJoin;  // frames in state 1 until it leaves; -1 = still joining after 3000
        int next;
        bool error;
    };
    const Case cases[] = {
        // One more player is expected on each side: 1200 frames, then error 1.
        {Battle::BattleMode::Offline, 1, 2, 1201, Room::kStateEndWait, true},
        // Development modes wait for ever.
        {Battle::BattleMode::DevelopOffline, 1, 2, -1, Room::kStateJoin, false},
        // Versus with teams of unequal size: refused at once.
        {Battle::BattleMode::Versus, 1, 0, 1, Room::kStateEndWait, true},
        // All there: the join closes.
        {Battle::BattleMode::Offline, 1, 0, 1, Room::kStateJoinClosed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each case needs a new room, so the fixture is taken down and set up by hand. The pairs
        // stay balanced: the first TearDown answers the framework's own SetUp, and its final
        // TearDown answers the last SetUp made here.
        TearDown();
        SetUp();
        startRoom(c.mode);
        // Only user A ever joins, so the expected counts decide the case: 1/2 leaves players
        // missing, 1/0 is complete. The versus case is complete as well and is still refused, so
        // the check of the team sizes comes before the closing of the join.
        room().setTeamMemberCounts(c.teamA, c.teamB);
        addUser(kUserA, DataBase::TEAM_INDEX_A);
        frame();
        ASSERT_EQ(room().getState(), Room::kStateJoin) << "a connected user moves the room to the join";
        clearSent();
        int n = 0;
        // The bound is what ends the development case, which would otherwise loop for ever; it is
        // then reported as -1.
        while (room().getState() == Room::kStateJoin && n < 3000) {
            frame();
            ++n;
        }
        EXPECT_EQ(c.framesInJoin < 0 ? -1 : n, c.framesInJoin);
        EXPECT_EQ(room().getState(), c.next);
        EXPECT_EQ(notices(Notice::ErrorDialog), c.error ? std::vector<int>{1} : std::vector<int>{});
    }
}

TEST_F(RoomStateMachineTest, TheClosedJoinSwitchesTheReplayRecordOnOutsideDevelopmentModes) {
    for (Battle::BattleMode mode : {Battle::BattleMode::Offline, Battle::BattleMode::DevelopOffline}) {
        TearDown();
        SetUp();
        startRoom(mode);
        room().setTeamMemberCounts(1, 0);
        addUser(kUserA, DataBase::TEAM_INDEX_A);
        // One frame moves the room from the first state to the join, the second finds everyone
        // there and closes it.
        EXPECT_EQ(runToState(Room::kStateJoinClosed, 5), 2);
        EXPECT_EQ(server->getReplayData().isRecEnabled(), mode == Battle::BattleMode::Offline);
        // Four frames in the closed join, then the ready sequence.
        EXPECT_EQ(runToState(Room::kStateReady, 10), 5);
    }
}

TEST_F(RoomStateMachineTest, AMissingAudienceDelaysTheCloseOf300Frames) {
    startRoom(Battle::BattleMode::Offline);
    room().setTeamMemberCounts(1, 0);
    room().setAudienceMemberCount(1);
    addUser(kUserA, DataBase::TEAM_INDEX_A);
    frame();
    ASSERT_EQ(room().getState(), Room::kStateJoin);
    int n = 0;
    while (room().getState() == Room::kStateJoin && n < 1000) {
        frame();
        ++n;
    }
    // With its one player present the join would close in its first frame. The missing audience
    // member holds it until the 300th and no longer, and the battle then goes on without an error.
    // Here the limit frame itself leaves, unlike the 1200-frame wait, which takes 1201.
    EXPECT_EQ(n, 300);
    EXPECT_EQ(room().getState(), Room::kStateJoinClosed);
}

TEST_F(RoomStateMachineTest, NotAllReadyEndsWithError1After1800OrInStadiumsAfter2250Frames) {
    struct Case {
        Battle::BattleMode mode;
        int frames;
    };
    // At the fixture's 30 frames a second these are 60 and 75 seconds.
    const Case cases[] = {
        {Battle::BattleMode::Offline, 1800},
        {Battle::BattleMode::Versus, 1800},
        {Battle::BattleMode::Stadium, 2250},
        {Battle::BattleMode::StVersus, 2250},
        {Battle::BattleMode::GroupChatTournament, 2250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TearDown();
        SetUp();
        readyRoom(c.mode, false);
        clearSent();
        EXPECT_EQ(runToState(Room::kStateEndWait, 3000), c.frames);
        EXPECT_EQ(notices(Notice::ErrorDialog), std::vector<int>{1});
        // The error is addressed to user ID 0, not to either player, and is sent once rather than
        // once for each of them.
        EXPECT_EQ(noticeUsers(Notice::ErrorDialog), std::vector<unsigned>{0});
        // The end wait: 60 frames, then the disconnect.
        EXPECT_EQ(runToState(Room::kStateDisconnect, 100), 61);
    }
}

TEST_F(RoomStateMachineTest, TheCountDownOfThreeSecondsAnnouncesItsFramesAndCountsIn45FrameSteps) {
    readyRoom(Battle::BattleMode::Offline, true);
    room().setCountDownSecOverride(3);
    // A badge effect is planted on purpose: finding -1 afterwards shows that entering the
    // count-down wiped it, not merely that nobody had set one.
    room().setBadgeEffectValues(kUserA, 10000, 2);
    clearSent();
    frame();
    ASSERT_EQ(room().getState(), Room::kStateCountDown);
    EXPECT_EQ(room().getBadgeEffectValues(kUserA).unitID, -1) << "a user without badges has no badge effect";
    EXPECT_EQ(room().getBadgeEffectValues(kUserA).rank, -1);
    // Read after the frame that entered the count-down, so the counter has already moved on. The
    // room did its work while it still stood at entry - 1, which is the value the delay notice
    // carries.
    const int entry = world().getCurrentFrame();
    ASSERT_EQ(notices(Notice::StartFrame).size(), 1u);
    // Three counts of 45 frames and 10 more: 3 * 45 + 10 = 145. The finish frame is counted from
    // this start, so a longer count-down does not shorten the battle.
    EXPECT_EQ(notices(Notice::StartFrame)[0], entry + 145);
    EXPECT_EQ(notices(Notice::FinishFrame)[0], entry + 145 + room().getBattleFrameLimit(world()));
    EXPECT_EQ(world().getFrameParam().tmS, entry + 145);
    EXPECT_EQ(notices(Notice::DelayClientExecFrame), std::vector<int>{entry - 1});
    // The first number goes out in the entry frame itself, which is why the loop below sees only
    // 2, 1 and the start.
    EXPECT_EQ(notices(Notice::CountDown), std::vector<int>{3});
    EXPECT_EQ(notices(Notice::SummonEnabled), std::vector<int>{1});
    EXPECT_EQ(noticeUsers(Notice::DeckIndexForBadge), (std::vector<unsigned>{kUserA, kUserB}));

    std::vector<std::pair<int, int>> steps;  // (frames since entry, notice)
    for (int n = 1; n <= 200 && room().getState() == Room::kStateCountDown; ++n) {
        clearSent();
        frame();
        // Count-down values are stored with 800 added, to keep them apart from the bare 2 that
        // marks the start of the battle: 802 is the number 2.
        for (int v : notices(Notice::CountDown)) steps.emplace_back(n, 8 * 100 + v);
        if (!notices(Notice::StartBattle).empty()) steps.emplace_back(n, 2);
    }
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{45, 802}, {90, 801}, {135, 2}}));
    EXPECT_EQ(room().getState(), Room::kStateBattle);
    EXPECT_TRUE(room().isStepOfStartedBattle());
}

TEST_F(RoomStateMachineTest, StrongLeaderSkillsAreAnnouncedAtTheStartAndStadiumLeadersShowTheirStatus) {
    struct Case {
        Battle::BattleMode mode;
        int flag;  // "BTLFLAG_LEADER_SKILL"
        int level;
        bool evenLv;
        int notices;  // leader-skill notices to user A
        int status;   // "unitStatus" commands
    };
    const Case cases[] = {
        {Battle::BattleMode::Offline, 1, 3, false, 1, 1}, {Battle::BattleMode::Offline, 1, 2, false, 0, 0},
        {Battle::BattleMode::Offline, 0, 3, false, 0, 0}, {Battle::BattleMode::Offline, 1, 3, true, 0, 0},
        {Battle::BattleMode::Stadium, 1, 3, false, 0, 2},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: behind the mode come the flag,
        // the level and the even-level switch, so flag 1 with level 3 ends in 130.
        SCOPED_TRACE(static_cast<int>(c.mode) * 1000 + c.flag * 100 + c.level * 10 + c.evenLv);
        TearDown();
        SetUp();
        // This has to follow SetUp, which loads the sample master data anew, and has to come
        // before the frame that enters the count-down, where the flag takes effect.
        ASSERT_TRUE(master()->mMasterBattleValueArray.initWithJsonText(
            "{\"ParamArray\":[{\"id\":1,\"key\":\"BTLFLAG_LEADER_SKILL\",\"value\":" + std::to_string(c.flag) +
            "}]}"));
        readyRoom(c.mode, true);
        room().setEvenLv(c.evenLv);
        for (unsigned id : {kUserA, kUserB}) {
            DataBase::UserInfo* user = users().GetUserInfo(id);
            user->leaderUnitID = roomtest::kSampleDeck[0];
            // User B's level is 0, so it never causes a notice and each one found must be A's. In
            // the stadium case B still gets a status command, which makes two: there the leaders
            // are shown whatever their level.
            user->deck.getUnitInfoWithUnitID(roomtest::kSampleDeck[0])->overwriteLeaderSkillLevel(id == kUserA ? c.level : 0);
        }
        clearSent();
        frame();
        ASSERT_EQ(room().getState(), Room::kStateCountDown);
        EXPECT_EQ(static_cast<int>(notices(Notice::LeaderSkillEffect).size()), c.notices);
        if (c.notices > 0) {
            EXPECT_EQ(noticeUsers(Notice::LeaderSkillEffect), std::vector<unsigned>{kUserA});
        }
        EXPECT_EQ(countSent("unitStatus"), c.status);
    }
}

TEST_F(RoomStateMachineTest, AStruggleHandsEveryHumanPlayerToTheRoomAtTheStart) {
    readyRoom(Battle::BattleMode::Struggle, true);
    room().setCountDownSecOverride(1);
    clearSent();
    frame();
    ASSERT_EQ(room().getState(), Room::kStateCountDown);
    EXPECT_EQ(notices(34), std::vector<int>{0});
    for (unsigned id : {kUserA, kUserB}) {
        const DataBase::UserInfo* user = users().GetUserInfo(id);
        ASSERT_NE(user, nullptr);
        // Both users joined as connected players; afterwards their connect state is the one for
        // users played by the room. Code that tells humans by that state no longer finds any in a
        // struggle.
        EXPECT_TRUE(user->thinkLikeCpu) << id;
        EXPECT_EQ(user->connectState, DataBase::USER_STATE_CPU) << id;
    }
}

TEST_F(RoomStateMachineTest, WithThreeExtraStepsACountDownStepTakesSevenFrames) {
    readyRoom(Battle::BattleMode::Offline, true);
    room().setCountDownSecOverride(2);
    room().setExtraStepCount(3);
    frame();
    ASSERT_EQ(room().getState(), Room::kStateCountDown);
    std::vector<int> at;
    for (int n = 1; n <= 40 && room().getState() == Room::kStateCountDown; ++n) {
        clearSent();
        frame();
        if (!notices(Notice::CountDown).empty() || !notices(Notice::StartBattle).empty()) at.push_back(n);
    }
    // A count normally takes 45 frames, which would give 45 and 90. The 2 announced in the entry
    // frame is not in this list; frame 7 brings the 1 and frame 14 the start.
    EXPECT_EQ(at, (std::vector<int>{7, 14}));
}

TEST_F(RoomStateMachineTest, WithoutACountDownTheBattleStartsOneStepAfterTheWait) {
    struct Case {
        Battle::BattleMode mode;
        bool noCountDownFlag;
    };
    const Case cases[] = {{Battle::BattleMode::DevelopOffline, false}, {Battle::BattleMode::Offline, true}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        readyRoom(c.mode, true);
        // The override has to lose in both cases. If it counted, the start frame would be entry +
        // 5 * 45 + 10 = entry + 235 instead of entry + 10.
        room().setCountDownSecOverride(5);
        BtlServer::BattleServerFacilitator::StartFlags flags;
        flags.noCountDown = c.noCountDownFlag;
        room().setStartFlags(flags);
        clearSent();
        frame();
        const int entry = world().getCurrentFrame();
        EXPECT_EQ(notices(Notice::StartFrame), std::vector<int>{entry + 10});
        EXPECT_TRUE(notices(Notice::CountDown).empty());
        // Even with nothing to count, the room stays in the count-down state for one step of 45
        // frames, so the state changes later than the announced start frame.
        EXPECT_EQ(runToState(Room::kStateBattle, 100), 45);
    }
}

TEST_F(RoomStateMachineTest, ATutorialPauseAtEntryPausesTheRoomAtTheStart) {
    readyRoom(Battle::BattleMode::Offline, true);
    BtlServer::BattleServerFacilitator::StartFlags flags;
    flags.pauseAtEntry = true;
    room().setStartFlags(flags);
    clearSent();
    frame();
    EXPECT_TRUE(room().isPaused());
    EXPECT_EQ(notices(Notice::PauseEnabled), std::vector<int>{1});
    const int frozen = world().getCurrentFrame();
    frames(100);
    // The unmoved counter is the real proof of the pause. The default count-down of ten takes far
    // more than 100 frames, so the state alone would look the same in a running room.
    EXPECT_EQ(world().getCurrentFrame(), frozen);
    EXPECT_EQ(room().getState(), Room::kStateCountDown);
}

TEST_F(RoomStateMachineTest, AResumedBattleStartsAtOnceWithTheKeptFrames) {
    readyRoom(Battle::BattleMode::Offline, true);
    // The kept values go out unchanged: the finish stays at 6000 instead of being worked out again
    // from the field's length, and the delay notice carries the kept 1200 instead of the room's
    // own frame.
    Battle::FrameParam kept;
    kept.tmS = 500;
    kept.tmF = 6000;
    kept.tmC = 1200;
    room().setResumeFrameParam(kept);
    clearSent();
    frame();
    // The same frame that finds everyone ready goes on to the battle, so a resumed room never
    // shows the count-down state.
    EXPECT_EQ(room().getState(), Room::kStateBattle);
    EXPECT_EQ(notices(Notice::StartFrame), std::vector<int>{500});
    EXPECT_EQ(notices(Notice::FinishFrame), std::vector<int>{6000});
    EXPECT_EQ(notices(Notice::DelayClientExecFrame), std::vector<int>{1200});
    EXPECT_EQ(notices(Notice::StartBattle).size(), 1u);
    EXPECT_EQ(world().getFrameParam().tmF, 6000);
    EXPECT_EQ(server->getCurrentFrame(), world().getCurrentFrame());
}

TEST_F(RoomStateMachineTest, TheResultStreamsItsTextsIn300CharacterPiecesThenEnds) {
    frame();
    room().changeState(Room::kStateResult);
    room().getResultTexts().push_back(std::string(650, 'r'));
    room().getResultTexts().push_back("short");
    std::vector<std::string> perFrame;
    for (int n = 0; n < 6 && room().getState() == Room::kStateResult; ++n) {
        clearSent();
        frame();
        std::string text;
        for (const Json::Value& s : sent("strm")) {
            // Only the result's own stream is counted; pieces with another index are passed over.
            if (Util::JsonValue::getInt(s, "idx") != 5) continue;
            // A piece that begins a text is written as a bar, one that appends as a plus; the
            // digit added after the loop is the number of end-of-result commands in that frame.
            text += Util::JsonValue::getInt(s, "apFlg") ? "+" : "|";
        }
        text += std::to_string(countSent("endRes"));
        perFrame.push_back(text);
    }
    // 300 characters are 5 stream pieces of 64 bytes; later pieces of the
    // same text append.
    EXPECT_EQ(perFrame, (std::vector<std::string>{"|++++0", "+++++0", "+1", "|1", "0"}));
    EXPECT_EQ(room().getState(), Room::kStateEndWait);
}

TEST_F(RoomStateMachineTest, AnEmptyResultListEndsTheResultInOneFrame) {
    frame();
    room().changeState(Room::kStateResult);
    room().setExtraStepCount(3);
    frame();
    EXPECT_EQ(room().getState(), Room::kStateEndWait);
    // The frame that ends the result also puts the extra steps back to 0, so a sped-up result does
    // not speed up what follows.
    EXPECT_EQ(room().getExtraStepCount(), 0);
}

TEST_F(RoomStateMachineTest, TheResultWaitsForHttp) {
    frame();
    room().changeState(Room::kStateResult);
    // The result list is empty, so without the pending request the first frame would already end
    // the state. The test sets the counter by hand; no request is made.
    room().setPendingHttp(1);
    frames(20);
    EXPECT_EQ(room().getState(), Room::kStateResult);
    room().setPendingHttp(0);
    frame();
    EXPECT_EQ(room().getState(), Room::kStateEndWait);
}

TEST_F(RoomStateMachineTest, TheDisconnectStateWaitsForTheUsersOrItsLimits) {
    struct Case {
        int connected;
        int framesToClose;
    };
    // No user: after 4 frames; a user still connected: after 301.
    const Case cases[] = {{0, 4}, {1, 301}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        frame();
        for (int i = 0; i < c.connected; ++i) addUser(kUserA + static_cast<unsigned>(i), DataBase::TEAM_INDEX_A);
        room().changeState(Room::kStateDisconnect);
        clearSent();
        EXPECT_EQ(runToState(Room::kStateClosing, 400), c.framesToClose);
        // The forced disconnect is sent once per stay in this state, not in every frame, however
        // long the room waits for its users.
        EXPECT_EQ(countSent("fop"), 1);
        frame();
        EXPECT_EQ(room().getState(), Room::kStateClosed);
    }
}

TEST_F(RoomStateMachineTest, ACloseRequestSendsTheClientsOutAndTheRoomStillCloses) {
    readyRoom(Battle::BattleMode::Offline, true);
    room().setCountDownSecOverride(0);
    ASSERT_GT(runToState(Room::kStateBattle, 100), 0);
    // With the users gone the disconnect state takes its short way of 4 frames. Were they still in
    // the table, it would wait out its 300 frames and the counts below would not hold.
    users().RemoveUser(kUserA);
    users().RemoveUser(kUserB);
    room().setDisconnectRequested(true);
    // A request that arrives with the close request is never executed.
    BattleClientReqCmd::ReqCmdSystem nop;
    nop.userID = kUserA;
    feed(nop);
    // Feeding only queues the request; a frame would have to execute it. The count is still 1 when
    // the room has closed, so once a close is requested the queue is left as it is.
    ASSERT_EQ(room().getRequestCount(), 1);
    clearSent();
    const int before = world().getCurrentFrame();
    frame();
    EXPECT_EQ(world().getCurrentFrame(), before + 1) << "the battle frame still runs";
    EXPECT_EQ(room().getState(), Room::kStateDisconnect);
    // The state changes at the end of this frame; the forced disconnect belongs to the first frame
    // run inside the new state.
    EXPECT_EQ(countSent("fop"), 0);
    frame();
    EXPECT_EQ(countSent("fop"), 1);
    // One of the four disconnect frames has already run: three more lead to the closing state and
    // the fourth from here closes the room.
    EXPECT_EQ(runToState(Room::kStateClosed, 20), 4);
    EXPECT_EQ(countSent("fop"), 1);
    EXPECT_EQ(room().getRequestCount(), 1);
    frames(10);
    EXPECT_EQ(room().getState(), Room::kStateClosed);
}

TEST_F(RoomStateMachineTest, APlayersCloseRequestTakesEffectInTheFrameAfterItRan) {
    readyRoom(Battle::BattleMode::Offline, true);
    room().setCountDownSecOverride(0);
    ASSERT_GT(runToState(Room::kStateBattle, 100), 0);
    BattleClientReqCmd::ReqCmdSystem close;
    close.userID = kUserA;
    close.cmdIdx = 103;
    feed(close);
    frame();  // the request runs at the end of this frame
    EXPECT_TRUE(room().isDisconnectRequested());
    // Requests run after the frame's state work, so the flag set by this one is not seen until the
    // next frame, which still plays its battle frame before it changes state.
    EXPECT_EQ(room().getState(), Room::kStateBattle);
    const int before = world().getCurrentFrame();
    clearSent();
    frame();
    EXPECT_EQ(world().getCurrentFrame(), before + 1);
    EXPECT_EQ(room().getState(), Room::kStateDisconnect);
    EXPECT_EQ(countSent("fop"), 0);
    frame();
    EXPECT_EQ(countSent("fop"), 1);
    // Both players still connected: the room closes once its 300 frames pass.
    EXPECT_EQ(runToState(Room::kStateClosing, 400), 300);
    frame();
    EXPECT_EQ(room().getState(), Room::kStateClosed);
    EXPECT_EQ(countSent("fop"), 1);
}

TEST_F(RoomStateMachineTest, StatesWithoutWorkGoToTheEndWait) {
    for (int state : {18, 19, 20, 21, 22, 23, 28, 29}) {
        // One room serves all the numbers, so from the second round on this frame runs in the end
        // wait. That state lasts 60 frames, so a single one cannot carry the room on to the
        // disconnect.
        frame();
        room().changeState(state);
        frame();
        EXPECT_EQ(room().getState(), Room::kStateEndWait) << state;
    }
}

TEST_F(RoomStateMachineTest, TheBattleHasStartedAfterTheCountDown) {
    for (int state = 0; state <= 27; ++state) {
        // No frame is run, so the answer depends on the state's number alone: everything numbered
        // above the count-down counts as started. A state's place in the numbering is therefore
        // part of its behaviour.
        room().changeState(state);
        EXPECT_EQ(room().isStepOfStartedBattle(), state > Room::kStateCountDown) << state;
    }
}

TEST_F(RoomStateMachineTest, AGroupChatTournamentWithoutEntriesGivesUpAfter1200Frames) {
    startRoom(Battle::BattleMode::GroupChatTournament);
    // Unlike the other modes, which stay in the first state until a user is connected, this one
    // moves on to its entry state with an empty user table.
    frame();
    EXPECT_EQ(room().getState(), Room::kStateTournamentEntry);
    EXPECT_EQ(runToState(Room::kStateDisconnect, 2000), 1201);
}

}  // namespace

namespace {

// An offline siege's CPU opponent comes with an empty deck: its data is
// fetched from the game server in the ready sequence, once; a battle started
// again reads the kept answer; without the data the siege ends as a failed
// set-up.
TEST_F(RoomStateMachineTest, AnOfflineSiegeFetchesItsOpponentOnceAndEndsWithoutIt) {
    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        bool kept;
        bool answered;
        int requests;
        int endState;
    };
    const Case cases[] = {
        {"fresh", false, true, 1, Room::kStateWaitAllReady},
        {"started again", true, true, 0, Room::kStateWaitAllReady},
        {"no data", false, false, 1, Room::kStateEndWait},
    };
    // Lives outside the loop because the cases build on each other: the first fills it with the
    // answer the room kept, the second hands it to a new room. Their order must stay as it is.
    std::string keptAnswer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // A new server for every case starts with an empty request list, so the second case can
        // show that nothing was asked. In the last case it gets no script for the opponent, which
        // is how the data goes missing.
        testkit::FakeGameServer game;
        testkit::FramePump net{nullptr};
        Util::HttpManager* http = Util::HttpManager::getInstance();
        http->setDomain(game.domain());
        http->addAccountHeader("AuthID", "account-7");
        if (c.answered) {
            Json::Value data;
            data["userID"] = kUserB;
            data["name"] = "Rival";
            for (int unit : roomtest::kSampleDeck) {
                Json::Value element;
                element["unitID"] = unit;
                element["unitLv"] = 2;
                data["unit"].append(element);
            }
            game.scriptBattleUserInfo(kUserB, data);
        }
        startRoom(Battle::BattleMode::SiegeOffline);
        room().setTeamMemberCounts(1, 1);
        addUser(kUserA, DataBase::TEAM_INDEX_A);
        DataBase::UserInfo* rival = addUser(kUserB, DataBase::TEAM_INDEX_B, DataBase::USER_STATE_CPU);
        // addUser gives everyone the sample deck, so it has to be emptied again for the opponent
        // to need its data.
        rival->deck.clearAllUnit();
        // Stored before the ready sequence runs, since that is where the room decides between the
        // kept answer and a request.
        if (c.kept) room().refReadyStartParams().backupUserInfoResponse(kUserB, keptAnswer);
        room().changeState(Room::kStateJoinClosed);
        for (int n = 0; n < 400 && room().getState() != c.endState; ++n) {
            frame();
            if (room().getPendingHttp() > 0) {
                // Room frames do not move the network. The pump runs in real time until the
                // pending count is back to 0, and no room frame passes meanwhile, so a slow answer
                // cannot use up the 400 frames.
                ASSERT_TRUE(net.runUntilRealTime([this] { return room().getPendingHttp() == 0; }, 10s));
            }
        }
        EXPECT_EQ(room().getState(), c.endState);
        const auto requests = game.battleUserInfoRequests();
        ASSERT_EQ(static_cast<int>(requests.size()), c.requests);
        if (!requests.empty()) {
            EXPECT_EQ(requests[0].method, "POST");
            EXPECT_EQ(requests[0].path, "/gameApi/battle");
            EXPECT_EQ(requests[0].query, "action=userInfo&online=0&battleID=0");
            EXPECT_EQ(requests[0].body, "userID=" + std::to_string(kUserB) + "&btlMode=31");
            EXPECT_EQ(requests[0].header("ViewerID"), Util::DeviceInfo::getInstance()->getUUID());
            EXPECT_EQ(requests[0].header("AuthID"), "account-7");
        }
        if (c.answered) {
            DataBase::UserInfo* read = users().GetUserInfo(kUserB);
            ASSERT_NE(read, nullptr);
            // The user was added as User202, so the new name shows that the answer was applied,
            // whether fetched or kept. The answer names no leader; the expected 10000 is the first
            // unit in its list.
            EXPECT_EQ(read->name, "Rival");
            EXPECT_NE(read->deck.getUnitInfoWithUnitID(20020), nullptr);
            EXPECT_EQ(read->leaderUnitID, 10000);
            const std::string* kept = room().refReadyStartParams().getBackupedUserInfoResponse(kUserB);
            ASSERT_NE(kept, nullptr);
            // Copied out as text, because the next round takes this room down before it uses the
            // answer.
            keptAnswer = *kept;
        } else {
            EXPECT_EQ(notices(15), (std::vector<int>{1}));
        }
    }
}

}  // namespace
