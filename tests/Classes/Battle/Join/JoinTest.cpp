/*
 * Checks how a room takes in join declarations, whom it admits, refuses or lets watch, when its
 * members count as complete and ready, and which notices it sends around the end of a battle. Most
 * tests work in two steps: declare() hands the room a declaration, which it queues, and
 * joinFrame() answers one queued entry, adding to the user table or the audience list. Results are
 * read from the commands the host recorded, from that table and from the room. The host's log and
 * the user table outlive a room, so tests that build several rooms in a loop empty what they
 * check. EndOfBattleTest starts from a room already filled through the same steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JoinFixture.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"

namespace jointest {
namespace {

using Names = std::vector<std::string>;

class JoinTest : public JoinFixture {};

TEST_F(JoinTest, APlayerIsAdmittedAndAnnouncedInOneFrame) {
    // A result of 1 means the request was taken as a join declaration; other requests and null
    // give 0.
    ASSERT_EQ(declare(*decl(kPlayer, 1)), 1);
    // The declaration only fixes the room's parameters; nobody is answered yet.
    EXPECT_TRUE(sentNames().empty());
    EXPECT_EQ(room->getBattleMode(), Battle::BattleMode::Offline);
    EXPECT_EQ(room->getBattleID(), kBattleID);
    EXPECT_EQ(room->getRoomID(), kRoomID);
    EXPECT_EQ(room->getTeamMemberCountA(), 1);
    EXPECT_EQ(room->getTeamMemberCountB(), 1);
    EXPECT_EQ(user(kPlayer), nullptr);

    joinFrame();
    // Named queries leave the log as it is, so both are made before sentNames(), which empties it.
    const auto accepts = host.getSentServerCmds("acceptJoin");
    ASSERT_EQ(accepts.size(), 1u);
    EXPECT_EQ(accepts[0]["userID"].asUInt(), kPlayer);
    EXPECT_EQ(accepts[0]["accept"].asInt(), 1);
    EXPECT_EQ(accepts[0]["errCode"].asInt(), 0);
    const auto basic = host.getSentServerCmds("joinCBasic");
    ASSERT_EQ(basic.size(), 1u);
    EXPECT_EQ(basic[0]["cnt"].asUInt(), 1u);
    EXPECT_EQ(basic[0]["users"][0]["userID"].asUInt(), kPlayer);
    EXPECT_EQ(basic[0]["users"][0]["teamIdx"].asUInt(), 1u);
    // A connected human is listed with 1 here; a CPU user gets 3, as the next test shows.
    EXPECT_EQ(basic[0]["users"][0]["cc"].asUInt(), 1u);
    EXPECT_EQ(basic[0]["users"][0]["name"].asString(), "User 11");
    EXPECT_EQ(sentNames(), (Names{"acceptJoin", "joinCBasic"}));

    DataBase::UserInfo* u = user(kPlayer);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->teamIndex, 1);
    EXPECT_TRUE(u->isConnectingUser());
    // decl() derives the unit from the user ID: 10100 + 11 = 10111.
    EXPECT_EQ(u->leaderUnitID, 10111);
    EXPECT_EQ(u->name, "User 11");
    EXPECT_EQ(u->battleVersion, 20150220);
    EXPECT_FALSE(u->audience);
}

// Two declarations wait in the queue at once, yet each joinFrame() settles only the older one, so
// user 22 gets a record one frame after user 11.
TEST_F(JoinTest, OneDeclarationIsExaminedPerFrame) {
    declare(*decl(kPlayer, 1));
    declare(*decl(kCpu, 2, false));
    joinFrame();
    EXPECT_NE(user(kPlayer), nullptr);
    EXPECT_EQ(user(kCpu), nullptr);
    // Called only to empty the log, so that the joinCBasic found below can come only from the
    // second frame.
    sentNames();
    joinFrame();
    ASSERT_NE(user(kCpu), nullptr);
    // A declaration that is not a real user's is played by the room.
    EXPECT_TRUE(user(kCpu)->isCpu());
    const auto basic = host.getSentServerCmds("joinCBasic");
    // Each admission sends the whole list again, not just the newcomer: the second announcement
    // counts 2 users, with the CPU user at index 1.
    ASSERT_EQ(basic.size(), 1u);
    EXPECT_EQ(basic[0]["cnt"].asUInt(), 2u);
    EXPECT_EQ(basic[0]["users"][1]["cc"].asUInt(), 3u);
    EXPECT_TRUE(room->isJoinAllClient());
    // Nothing left: a further frame sends nothing.
    sentNames();
    joinFrame();
    EXPECT_TRUE(sentNames().empty());
}

// One way to spoil a good declaration and the errCode expected for it. The change is a plain
// function pointer, so the lambdas in the table cannot capture; kRoomID and kBattleID are usable
// there because they are static constants.
struct RefusalCase {
    const char* name;
    void (*change)(Decl&);
    int code;
};

// A declaration that disagrees with the room's ID, battle or mode gets code 3, while an unusable
// joinUserID gets code 0. Code 0 also accompanies an admission, so accept is what tells the two
// apart.
TEST_F(JoinTest, MismatchedAndUnusableDeclarationsAreRefusedWithTheirCodes) {
    const RefusalCase cases[] = {
        {"room ID", [](Decl& d) { d.roomID = kRoomID + 1; }, 3},
        {"battle ID", [](Decl& d) { d.btlID = kBattleID + 1; }, 3},
        {"battle mode", [](Decl& d) { d.btlMode = static_cast<uint32_t>(Battle::BattleMode::Versus); }, 3},
        {"no user ID", [](Decl& d) { d.joinUserID = 0; }, 0},
        {"dummy user ID", [](Decl& d) { d.joinUserID = 0xFFFFFFFFu; }, 0},
    };
    for (const RefusalCase& c : cases) {
        room = std::make_unique<Room>(&host);
        users.ClearAllUser();
        // A valid player has to come first. The first player's declaration sets the room's
        // parameters, so a spoiled one sent to an empty room would define them instead of clashing
        // with them.
        declare(*decl(kPlayer, 1));
        joinFrame();
        sentNames();
        auto d = decl(kCpu, 2);
        c.change(*d);
        declare(*d);
        joinFrame();
        const auto accepts = host.getSentServerCmds("acceptJoin");
        ASSERT_EQ(accepts.size(), 1u) << c.name;
        EXPECT_EQ(accepts[0]["accept"].asInt(), 0) << c.name;
        EXPECT_EQ(accepts[0]["errCode"].asInt(), c.code) << c.name;
        // The answer carries joinUserID, not userID: in the last two cases userID is still 22
        // while the refusal names 0 or 0xFFFFFFFF.
        EXPECT_EQ(accepts[0]["userID"].asUInt(), d->joinUserID) << c.name;
        // A refusal stands alone; no joinCBasic follows, because the membership is the same as
        // before.
        EXPECT_EQ(sentNames(), Names{"acceptJoin"}) << c.name;
        // Nothing changed: the table still holds the first player alone and the room keeps its parameters.
        EXPECT_EQ(users.getUserMap().size(), 1u) << c.name;
        EXPECT_EQ(room->getRoomID(), kRoomID) << c.name;
        EXPECT_EQ(room->getBattleID(), kBattleID) << c.name;
        EXPECT_EQ(room->getBattleMode(), Battle::BattleMode::Offline) << c.name;
    }
}

// Declaring again is harmless for a joined user: it is answered with an acceptance, but the team
// and name in the new declaration are ignored and no user list is sent.
TEST_F(JoinTest, ASecondDeclarationOfAJoinedUserIsAcceptedAgainAndChangesNothing) {
    declare(*decl(kPlayer, 1));
    joinFrame();
    DataBase::UserInfo* u = user(kPlayer);
    ASSERT_NE(u, nullptr);
    // These two values are not part of any declaration, so they would be lost if the second one
    // rebuilt the record.
    u->notified = true;
    u->castleLv = 9;
    sentNames();
    auto again = decl(kPlayer, 2);
    again->dmyUserName = "Someone else";
    declare(*again);
    joinFrame();
    EXPECT_EQ(sentNames(), Names{"acceptJoin"});
    // Comparing the pointers shows that the record was neither removed nor replaced.
    ASSERT_EQ(user(kPlayer), u);
    EXPECT_EQ(u->teamIndex, 1);
    EXPECT_EQ(u->name, "User 11");
    EXPECT_TRUE(u->notified);
    EXPECT_EQ(u->castleLv, 9);
}

// An audience goes through the same queue and gets the same answer as a player, but is kept in the
// room's own list instead of the user table, and no joinCBasic announces it.
TEST_F(JoinTest, AnAudienceWatchesWithoutAUserRecord) {
    declare(*decl(kPlayer, 1));
    joinFrame();
    sentNames();
    declare(*audience(kViewer));
    declare(*audience(kViewer));
    joinFrame();
    const auto accepts = host.getSentServerCmds("acceptJoin");
    // Both declarations are queued, but this frame answers just the first; the second is answered
    // by the joinFrame() below.
    ASSERT_EQ(accepts.size(), 1u);
    EXPECT_EQ(accepts[0]["userID"].asUInt(), kViewer);
    EXPECT_EQ(accepts[0]["accept"].asInt(), 1);
    sentNames();
    joinFrame();
    // Declared twice, answered twice, listed once.
    EXPECT_EQ(sentNames(), Names{"acceptJoin"});
    EXPECT_EQ(user(kViewer), nullptr);
    ASSERT_EQ(room->getAudiences().size(), 1u);
    EXPECT_TRUE(room->isAudienceWithUserID(kViewer));
    EXPECT_FALSE(room->isAudienceWithUserID(kPlayer));
    EXPECT_EQ(room->getAudiences()[0].name, "User 33");
    EXPECT_EQ(room->getAudiences()[0].condition, 1);
    EXPECT_FALSE(room->isReadyToStartBattleAllAudience());
    // Reporting ready works only for a listed audience. For player 11 the call returns false and
    // changes nothing, and the room turns ready once viewer 33 has reported.
    EXPECT_FALSE(room->setAudienceNotifiedReadyToStartBattle(kPlayer));
    EXPECT_TRUE(room->setAudienceNotifiedReadyToStartBattle(kViewer));
    EXPECT_TRUE(room->isReadyToStartBattleAllAudience());
}

// Player and audience exclude each other for one user ID: whoever holds one role is refused the
// other, and the existing role stays in place.
TEST_F(JoinTest, AUserKeepsTheRoleItJoinedWith) {
    declare(*decl(kPlayer, 1));
    joinFrame();
    declare(*audience(kViewer));
    joinFrame();
    ASSERT_TRUE(room->isAudienceWithUserID(kViewer));
    sentNames();
    // The audience declaring as a player and the player as an audience.
    declare(*decl(kViewer, 2));
    joinFrame();
    declare(*audience(kPlayer));
    joinFrame();
    // The log is not emptied between the two frames, so it holds both refusals in the order in
    // which the declarations were made.
    const auto answers = host.getSentServerCmds("acceptJoin");
    ASSERT_EQ(answers.size(), 2u);
    for (const Json::Value& answer : answers) EXPECT_EQ(answer["accept"].asInt(), 0) << answer;
    EXPECT_EQ(answers[0]["userID"].asUInt(), kViewer);
    EXPECT_EQ(answers[1]["userID"].asUInt(), kPlayer);
    EXPECT_EQ(user(kViewer), nullptr);
    EXPECT_FALSE(room->isAudienceWithUserID(kPlayer));
    ASSERT_NE(user(kPlayer), nullptr);
    EXPECT_EQ(room->getAudiences().size(), 1u);
}

// Each pair is a step state and the expected accept value. States 0, 1 and 3 still admit an
// audience, while 4, 8 and 12 refuse it with code 3.
TEST_F(JoinTest, AnAudienceIsRefusedFromTheFourthStateOn) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {3, 1}, {4, 0}, {8, 0}, {12, 0}};
    for (const auto& c : cases) {
        room = std::make_unique<Room>(&host);
        declare(*decl(kPlayer, 1));
        // The state can be set this early because joinFrame() calls the join work directly,
        // whatever state the room is in. The first frame then settles the player and the second
        // the audience.
        room->setStepState(c.first);
        declare(*audience(kViewer));
        joinFrame();
        sentNames();
        joinFrame();
        const auto accepts = host.getSentServerCmds("acceptJoin");
        ASSERT_EQ(accepts.size(), 1u) << c.first;
        EXPECT_EQ(accepts[0]["accept"].asInt(), c.second) << c.first;
        EXPECT_EQ(accepts[0]["errCode"].asInt(), c.second ? 0 : 3) << c.first;
        // The accept value doubles as the expected list size: 1 when admitted, 0 when refused.
        EXPECT_EQ(room->getAudiences().size(), static_cast<size_t>(c.second)) << c.first;
        users.ClearAllUser();
        host.clearSentServerCmds();
    }
}

// An audience's declaration does not set the room's parameters, even when it arrives first: the
// mode stays None and the team sizes stay 0 until a player declares.
TEST_F(JoinTest, AnAudienceDeclaringFirstFixesNothing) {
    declare(*audience(kViewer));
    EXPECT_EQ(room->getBattleMode(), Battle::BattleMode::None);
    EXPECT_EQ(room->getTeamMemberCountA(), 0);
}

// Parameters are taken when a declaration is handed in, before any joinFrame(). The second one
// brings memA 5 and battle 9, yet the room keeps 2 and 500.
TEST_F(JoinTest, OnlyTheFirstDeclarationSetsTheRoom) {
    auto first = decl(kPlayer, 1);
    first->memA = 2;
    first->memB = 3;
    first->audiCnt = 1;
    first->evenLv = true;
    declare(*first);
    auto second = decl(kCpu, 2);
    second->memA = 5;
    second->btlID = 9;
    declare(*second);
    EXPECT_EQ(room->getTeamMemberCountA(), 2);
    EXPECT_EQ(room->getTeamMemberCountB(), 3);
    EXPECT_EQ(room->getAudienceMemberCount(), 1);
    EXPECT_EQ(room->getBattleID(), kBattleID);
    EXPECT_TRUE(room->isEvenLv());
}

// A declared even-level flag, the master value that may invert it, and the flag the room should
// end up with.
struct EvenCase {
    Battle::BattleMode mode;
    int reverse;  // master value, -1 absent
    bool declared;
    bool expected;
};

// Offline takes the declared flag as it is, even with the master value at 1. Versus inverts it
// when the value is 1, so true becomes false and false becomes true, and keeps it when the value
// is 0 or absent. Stadium and StVersus give false although true was declared.
TEST_F(JoinTest, TheEvenLevelFlagByMode) {
    const EvenCase cases[] = {
        {Battle::BattleMode::Offline, 1, true, true},  {Battle::BattleMode::Versus, -1, true, true},
        {Battle::BattleMode::Versus, 1, true, false},  {Battle::BattleMode::Versus, 1, false, true},
        {Battle::BattleMode::Versus, 0, false, false}, {Battle::BattleMode::Stadium, -1, true, false},
        {Battle::BattleMode::StVersus, -1, true, false},
    };
    for (const EvenCase& c : cases) {
        // Absence has to be set up explicitly, since an earlier case may have left a value behind:
        // the Stadium case follows one that set 0.
        if (c.reverse >= 0) setValues({{"REVERSE_EVEN_LEVEL_OF_VIRSUS", c.reverse}});
        else setValues({});
        room = std::make_unique<Room>(&host);
        auto d = decl(kPlayer, 1);
        d->btlMode = static_cast<uint32_t>(c.mode);
        d->evenLv = c.declared;
        declare(*d);
        EXPECT_EQ(room->isEvenLv(), c.expected) << static_cast<int>(c.mode) << " " << c.reverse;
    }
}

// Both a request of another type and a null pointer return 0 and leave the queue empty.
TEST_F(JoinTest, OtherRequestsAreNotDeclarations) {
    BattleClientReqCmd::ReqCmdSystem sys;
    EXPECT_EQ(room->execReqCmdDeclareJoinBattle(&sys, world), 0);
    EXPECT_EQ(room->execReqCmdDeclareJoinBattle(nullptr, world), 0);
    EXPECT_TRUE(room->getDeclareQueue().empty());
}

TEST_F(JoinTest, TheLeagueOneOnOnePlaceholderStandsInForAMissingOpponent) {
    setValues({{"LEAGUE_1VS1_DISCONNECT_MEASURES_FLG", 1}});
    room = std::make_unique<Room>(&host);
    EXPECT_FALSE(room->addPretenseUserInfoToDeclareArray_League1vs1());
    auto d = decl(kPlayer, 1);
    d->btlMode = static_cast<uint32_t>(Battle::BattleMode::League);
    d->enemyUserID = 44;
    declare(*d);
    ASSERT_EQ(room->getPretenseDeclares().size(), 1u);
    const BtlServer::DeclareUserInfo& p = room->getPretenseDeclares()[0];
    EXPECT_EQ(p.joinUserID, 44u);
    EXPECT_EQ(p.teamIndex, 2);
    EXPECT_EQ(p.leaderUnitID, 10000);
    EXPECT_EQ(p.name, "NoName");
    EXPECT_EQ(p.roomID, kRoomID);
    EXPECT_TRUE(p.subLeaderUnitIDs.empty());
    joinFrame();
    EXPECT_TRUE(room->addPretenseUserInfoToDeclareArray_League1vs1());
    ASSERT_EQ(room->getPretenseUserIDs().size(), 1u);
    EXPECT_EQ(room->getPretenseUserIDs()[0], 44u);
    sentNames();
    joinFrame();
    ASSERT_NE(user(44), nullptr);
    EXPECT_EQ(user(44)->teamIndex, 2);
    EXPECT_EQ(user(44)->leaderUnitID, 10000);
}

// Team sizes as declared, and the users present with their teams. The first member also serves as
// the declaring player, so the list must not be empty.
struct AllJoinedCase {
    const char* name;
    Battle::BattleMode mode;
    int memA, memB;
    std::vector<std::pair<unsigned, int>> members;  // user, team
    bool expected;
};

// Each team needs at least its declared size, so a surplus does no harm: two users on a team of
// one still pass. Sizes of 0 never count as complete. Online siege and subdue also fail with one a
// side even when both are present, whereas offline siege passes.
TEST_F(JoinTest, AllJoinedByTeamSizes) {
    using M = Battle::BattleMode;
    const AllJoinedCase cases[] = {
        {"no sizes", M::Offline, 0, 0, {{1, 1}, {2, 2}}, false},
        {"one a side, one missing", M::Offline, 1, 1, {{1, 1}}, false},
        {"one a side", M::Offline, 1, 1, {{1, 1}, {2, 2}}, true},
        {"more than enough", M::Offline, 1, 1, {{1, 1}, {2, 2}, {3, 2}}, true},
        {"two against one", M::Versus, 2, 1, {{1, 1}, {2, 2}, {3, 1}}, true},
        {"online siege alone", M::SiegeOnline, 1, 1, {{1, 1}, {2, 2}}, false},
        {"online siege pair", M::SiegeOnline, 2, 1, {{1, 1}, {2, 2}, {3, 1}}, true},
        {"online subdue alone", M::SubdueOnline, 1, 1, {{1, 1}, {2, 2}}, false},
        {"offline siege alone", M::SiegeOffline, 1, 1, {{1, 1}, {2, 2}}, true},
    };
    for (const AllJoinedCase& c : cases) {
        users.ClearAllUser();
        room = std::make_unique<Room>(&host);
        auto d = decl(c.members[0].first, static_cast<unsigned>(c.members[0].second));
        d->btlMode = static_cast<uint32_t>(c.mode);
        d->memA = c.memA;
        d->memB = c.memB;
        declare(*d);
        // Users are put straight into the table, without a joinFrame(), so the count depends on
        // this list alone and not on how declarations are judged.
        for (const auto& m : c.members) {
            users.AppendDummyUser(m.first);
            users.GetUserInfo(m.first)->teamIndex = m.second;
        }
        EXPECT_EQ(room->isJoinAllClient(), c.expected) << c.name;
    }
}

// The mode and sub mode, the number of users on team 1 and team 2, and whether the battle may
// start.
struct SubModeCase {
    Battle::BattleMode mode;
    int subMode;
    int a, b;
    bool expected;
};

// League starts at 1/1 but not at 1/2. Versus wants exactly the sub mode's number on both sides:
// sub mode 2 takes 2/2 and refuses 3/2, sub mode 3 takes 3/3 and refuses 2/3. Sub mode 0 takes 3/3
// and refuses 4/1. The offline and siege cases start even with uneven sides, such as 3/0.
TEST_F(JoinTest, StartByPlayerCountsOfTheSubMode) {
    using M = Battle::BattleMode;
    const SubModeCase cases[] = {
        {M::Offline, 2, 3, 0, true},  {M::SiegeOffline, 1, 2, 2, true}, {M::League, 1, 1, 1, true},
        {M::League, 1, 1, 2, false},  {M::Versus, 2, 2, 2, true},       {M::Versus, 2, 3, 2, false},
        {M::Versus, 3, 3, 3, true},   {M::Versus, 3, 2, 3, false},      {M::Versus, 0, 3, 3, true},
        {M::Versus, 0, 4, 1, false},  {M::SiegeOnline, 5, 1, 3, true},
    };
    for (const SubModeCase& c : cases) {
        users.ClearAllUser();
        room = std::make_unique<Room>(&host);
        room->setBattleMode(c.mode);
        room->setSubMode(c.subMode);
        // The ID runs on through both loops so that no user of team 2 reuses an ID of team 1; it
        // starts at 1 because 0 is not a usable user ID.
        unsigned id = 1;
        for (int i = 0; i < c.a; ++i, ++id) {
            users.AppendDummyUser(id);
            users.GetUserInfo(id)->teamIndex = 1;
        }
        for (int i = 0; i < c.b; ++i, ++id) {
            users.AppendDummyUser(id);
            users.GetUserInfo(id)->teamIndex = 2;
        }
        EXPECT_EQ(room->isEnableStartBattleBySubMode(), c.expected)
            << static_cast<int>(c.mode) << " sub " << c.subMode << " " << c.a << "/" << c.b;
    }
}

TEST_F(JoinTest, ReadyWhenEveryHumanIsReady) {
    declare(*decl(kPlayer, 1));
    joinFrame();
    declare(*decl(kCpu, 2, false));
    joinFrame();
    declare(*decl(44, 2));
    joinFrame();
    EXPECT_FALSE(room->isReadyToStartBattleAllClient());
    user(kPlayer)->notified = true;
    EXPECT_FALSE(room->isReadyToStartBattleAllClient());
    // A lost user still counts outside group-chat tournaments.
    user(44)->connectState = DataBase::USER_STATE_DISCONNECTED;
    EXPECT_FALSE(room->isReadyToStartBattleAllClient());
    // Now the lost user 44 is skipped. Player 11 has reported and user 22 is a CPU, so nobody is
    // left to wait for.
    room->setBattleMode(Battle::BattleMode::GroupChatTournament);
    EXPECT_TRUE(room->isReadyToStartBattleAllClient());
    // Back in Offline, user 44 counts again. It is still marked lost, but its own notified flag is
    // enough to satisfy the check.
    room->setBattleMode(Battle::BattleMode::Offline);
    user(44)->notified = true;
    // The CPU user is never waited for.
    EXPECT_TRUE(room->isReadyToStartBattleAllClient());
}

// Only audience 1 reports ready. That is not enough at first, but in a group-chat tournament the
// lost audience 2 and the CPU audience 3 no longer hold the start back.
TEST_F(JoinTest, GroupChatTournamentsDoNotWaitForLostAudiences) {
    room->appendAudience(1, "a", DataBase::USER_STATE_CONNECTING);
    room->appendAudience(2, "b", DataBase::USER_STATE_DISCONNECTED);
    room->appendAudience(3, "c", DataBase::USER_STATE_CPU);
    room->setAudienceNotifiedReadyToStartBattle(1);
    EXPECT_FALSE(room->isReadyToStartBattleAllAudience());
    room->setBattleMode(Battle::BattleMode::GroupChatTournament);
    EXPECT_TRUE(room->isReadyToStartBattleAllAudience());
}

TEST_F(JoinTest, ClosingTheJoinGivesTeamlessUsersATeamAndAnnouncesTheUsers) {
    declare(*decl(kPlayer, 1));
    joinFrame();
    declare(*decl(kCpu, 0, false));
    joinFrame();
    sentNames();
    room->closeJoinWaiting();
    // The list goes out before the close, so receivers have the final teams when the join ends.
    EXPECT_EQ(sentNames(), (Names{"joinCBasic", "closeJoin"}));
    const int team = user(kCpu)->teamIndex;
    // Either team is accepted, as the test does not fix which one a teamless user gets. Player 11
    // already had a team and must keep it.
    EXPECT_TRUE(team == 1 || team == 2);
    EXPECT_EQ(user(kPlayer)->teamIndex, 1);
}

// The table holds eight users, but the message stops at six: cnt is 6 and the last entry is user
// 6. The cap applies to the message only and does not stop the table from growing.
TEST_F(JoinTest, TheUserListHoldsAtMostSixUsers) {
    declare(*decl(1, 1));
    for (unsigned id = 1; id <= 8; ++id) {
        users.AppendDummyUser(id);
        users.GetUserInfo(id)->teamIndex = id % 2 ? 1 : 2;
    }
    room->sendJoinUserBasicInfo();
    const auto basic = host.getSentServerCmds("joinCBasic");
    ASSERT_EQ(basic.size(), 1u);
    EXPECT_EQ(basic[0]["cnt"].asUInt(), 6u);
    EXPECT_EQ(basic[0]["users"][5]["userID"].asUInt(), 6u);
}

// The team asked about, the two team IDs the room is given, and the idle frames and connect state
// forced on one user of that team. Connect state 1 is connected and 2 is lost.
struct MemberCase {
    const char* name;
    int team;
    int teamIDA, teamIDB;
    int idleFrames;
    int condition;
    bool expected;
};

// A team is complete when it has a non-zero team ID and its humans are connected and not silent
// for too long. With these master values the limit is 120 idle frames: 119 still passes, 120 does
// not. A team number other than 1 or 2 is not complete.
TEST_F(JoinTest, ATeamIsCompleteWhenAllItsHumansAreStillThere) {
    setValues({{"FRAME_OF_AITHINK_FOR_DISCONNECTED_CLIENT", 60}, {"SECONDS_BEFORE_DISCONNECT_ONLINE_BATTLE", 2}});
    const MemberCase cases[] = {
        {"complete", 1, 1, 2, 0, 1, true},
        {"no team ID", 1, 0, 2, 0, 1, false},
        {"silent too long", 1, 1, 2, 120, 1, false},
        {"silent a little", 1, 1, 2, 119, 1, true},
        {"lost", 1, 1, 2, 0, 2, false},
        {"team 2 complete", 2, 1, 2, 0, 1, true},
        {"team 2 without ID", 2, 1, 0, 0, 1, false},
        {"no such team", 3, 1, 2, 0, 1, false},
    };
    for (const MemberCase& c : cases) {
        users.ClearAllUser();
        room = std::make_unique<Room>(&host);
        auto d = decl(kPlayer, 1);
        // The team IDs come from this first declaration. The second one below carries the default
        // IDs 1 and 2, which do not replace a 0 set here.
        d->tmIDA = static_cast<uint32_t>(c.teamIDA);
        d->tmIDB = static_cast<uint32_t>(c.teamIDB);
        declare(*d);
        joinFrame();
        // decl() makes a real user unless told otherwise, so user 22 is a human here despite the
        // constant's name.
        declare(*decl(kCpu, 2));
        joinFrame();
        // For team 3 there is no matching user, so player 11 is picked merely to have a valid
        // record to write to.
        DataBase::UserInfo* u = user(c.team == 2 ? kCpu : kPlayer);
        ASSERT_NE(u, nullptr) << c.name;
        u->idleFrames = c.idleFrames;
        u->connectState = c.condition;
        EXPECT_EQ(room->isMemberAllExist(c.team), c.expected) << c.name;
    }
}

// Version 20150220 passes and 20140612 does not; a single user on the older one makes the answer
// false for the whole room.
TEST_F(JoinTest, BattleVersionsOfAllUsers) {
    declare(*decl(kPlayer, 1));
    joinFrame();
    declare(*decl(kCpu, 2));
    joinFrame();
    EXPECT_TRUE(room->isAllClientBattleVersion01Over());
    user(kCpu)->battleVersion = 20140612;
    EXPECT_FALSE(room->isAllClientBattleVersion01Over());
}

// Three players: 11 and 22 on team 1, 44 on team 2, and one audience.
class EndOfBattleTest : public JoinTest {
protected:
    void SetUp() override {
        JoinTest::SetUp();
        // A user silent for 120 frames no longer counts as present.
        setValues({{"FRAME_OF_AITHINK_FOR_DISCONNECTED_CLIENT", 60}, {"SECONDS_BEFORE_DISCONNECT_ONLINE_BATTLE", 2}});
        room = std::make_unique<Room>(&host);
        // The base SetUp gave the world a pointer to the fixture's first room, which the line
        // above has just destroyed, so it must be set again before declare() passes the world on.
        world.setFacilitator(room.get());
        auto d = decl(kPlayer, 1);
        d->memA = 2;
        declare(*d);
        joinFrame();
        declare(*decl(kCpu, 1));
        joinFrame();
        declare(*decl(44, 2));
        joinFrame();
        // The audience is added directly, with state 1 for connected, so it needs no declaration
        // or frame of its own.
        room->appendAudience(kViewer, "viewer", 1);
        sentNames();
    }

    // (user, event, value) of the system notices sent since the last call.
    std::vector<std::vector<int>> notices() {
        std::vector<std::vector<int>> out;
        for (const auto& cmd : host.getSentServerCmds("sys"))
            out.push_back({cmd["userID"].asInt(), cmd["ev"].asInt(), cmd["p0"].asInt()});
        // This drops every recorded command, not just the system notices, so a test must read
        // other kinds before it calls notices().
        host.clearSentServerCmds();
        return out;
    }
};

// A notice to everyone is a single command with user ID 0, while audiences are addressed one by
// one. The win-or-lose result is sent per user: with team 1 as winner, users 11 and 22 get 5 and
// user 44 gets 6.
TEST_F(EndOfBattleTest, ResultAndContinuanceNotices) {
    using V = std::vector<std::vector<int>>;
    room->sendDispResultWithUserID(kCpu);
    room->sendDispResult();
    room->sendDispResultToAudience();
    EXPECT_EQ(notices(), (V{{22, 21, 0}, {0, 21, 0}, {33, 21, 0}}));
    room->sendContinuanceStart();
    room->sendContinuanceTimerCount(9);
    room->sendContinuanceResult(44, 2);
    EXPECT_EQ(notices(), (V{{0, 10, 0}, {0, 11, 9}, {44, 12, 2}}));
    room->sendContinuanceResultForWinLose(1, 5, 6);
    EXPECT_EQ(notices(), (V{{11, 12, 5}, {22, 12, 5}, {44, 12, 6}}));
}

// In the status list OK shows as 1, NG as 2 and no answer as 0. OK and OK_FINAL both lead to the
// next battle, while NG leads to a disconnect.
TEST_F(EndOfBattleTest, ContinuanceAnswersDecideStatusNextBattleAndDisconnects) {
    using V = std::vector<std::vector<int>>;
    user(kPlayer)->continuanceReply = DataBase::CONTINUANCE_REPLY_OK;
    user(kCpu)->continuanceReply = DataBase::CONTINUANCE_REPLY_NG;
    user(44)->continuanceReply = DataBase::CONTINUANCE_REPLY_NONE;
    room->sendContinuanceStatusOfAllUser();
    auto status = host.getSentServerCmds("cntSts");
    ASSERT_EQ(status.size(), 1u);
    ASSERT_EQ(status[0]["cnt"].asUInt(), 3u);
    EXPECT_EQ(status[0]["arr"][0]["st"].asUInt(), 1u);
    EXPECT_EQ(status[0]["arr"][1]["st"].asUInt(), 2u);
    EXPECT_EQ(status[0]["arr"][2]["st"].asUInt(), 0u);
    // The status is requested again further down, and the check for exactly one cntSts needs an
    // empty log.
    host.clearSentServerCmds();

    user(44)->continuanceReply = DataBase::CONTINUANCE_REPLY_OK_FINAL;
    room->sendNextBattleToContinuanceOKClient(8);
    EXPECT_EQ(notices(), (V{{11, 13, 8}, {44, 13, 8}}));

    room->sendDisconnectToContinuanceNGClient();
    auto fops = host.getSentServerCmds("fop");
    ASSERT_EQ(fops.size(), 1u);
    EXPECT_EQ(fops[0]["userID"].asUInt(), kCpu);
    EXPECT_EQ(fops[0]["cmdIdx"].asInt(), 100);
    // The user is marked lost at once by the call that sends the command, without waiting for the
    // client to leave.
    EXPECT_TRUE(user(kCpu)->isDisconnectedUser());
    host.clearSentServerCmds();
    // A user who has gone counts as declined.
    room->sendContinuanceStatusOfAllUser();
    status = host.getSentServerCmds("cntSts");
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0]["arr"][1]["st"].asUInt(), 2u);
    EXPECT_EQ(status[0]["arr"][2]["st"].asUInt(), 1u);
}

// Players are cut off by one command with user ID 0, audiences by one command each, after which
// the audience list is emptied.
TEST_F(EndOfBattleTest, ForcedDisconnects) {
    room->sendDisconnectClient();
    room->sendDisconnectToAudienceAndClear();
    const auto fops = host.getSentServerCmds("fop");
    ASSERT_EQ(fops.size(), 2u);
    EXPECT_EQ(fops[0]["userID"].asUInt(), 0u);
    EXPECT_EQ(fops[1]["userID"].asUInt(), kViewer);
    EXPECT_TRUE(room->getAudiences().empty());
}

// The winning team, 0 for none, and the expected notices as (user, event, value).
struct DialogCase {
    const char* name;
    int winTeam;
    std::vector<std::vector<int>> expected;
};

// The four numbers passed in are the dialog values to choose from. Members of a complete team get
// 1, or 2 if the other team won; a user on an old client gets 3 whatever the result; an audience
// gets 4.
TEST_F(EndOfBattleTest, RematchOrExitDialogs) {
    user(44)->battleVersion = 20140612;
    const DialogCase cases[] = {
        // Team 1 is complete (two connected players); team 2's ID is set but its one user is on an old client.
        {"no winner", 0, {{11, 15, 1}, {22, 15, 1}, {44, 15, 3}, {33, 15, 4}}},
        {"team 1 won", 1, {{11, 15, 1}, {22, 15, 1}, {44, 15, 3}, {33, 15, 4}}},
        {"team 2 won", 2, {{11, 15, 2}, {22, 15, 2}, {44, 15, 3}, {33, 15, 4}}},
    };
    for (const DialogCase& c : cases) {
        room->sendErrorDialogToRematchOrExitToCastleWithWinTeamIndex(1, 2, 3, 4, c.winTeam);
        EXPECT_EQ(notices(), c.expected) << c.name;
    }
    // One lost member changes the dialog for the whole team: user 11 is still connected but gets 2
    // as well, and the lost user 22 is still sent a notice.
    user(kCpu)->connectState = DataBase::USER_STATE_DISCONNECTED;
    room->sendErrorDialogToRematchOrExitToCastle(1, 2, 3, 4);
    // A team with a lost member is no longer complete.
    EXPECT_EQ(notices(), (std::vector<std::vector<int>>{{11, 15, 2}, {22, 15, 2}, {44, 15, 3}, {33, 15, 4}}));
}

// The ready flag decides, not the connection: users 22 and 44 are connected, but without the flag
// they are marked lost.
TEST_F(EndOfBattleTest, UsersWhoNeverReportedReadyAreMarkedLost) {
    user(kPlayer)->notified = true;
    room->setDisconnectedToNotNotifiedUser();
    EXPECT_TRUE(user(kPlayer)->isConnectingUser());
    EXPECT_TRUE(user(kCpu)->isDisconnectedUser());
    EXPECT_TRUE(user(44)->isDisconnectedUser());
}

// The argument becomes the new battle ID in place of 500. The viewer added in SetUp is dropped, so
// an audience has to be added again for the next match.
TEST_F(EndOfBattleTest, TheNextMatchStartsFromCleanMembership) {
    room->clearParameterForNextBattle(777);
    EXPECT_EQ(room->getBattleID(), 777);
    EXPECT_TRUE(room->getAudiences().empty());
    EXPECT_TRUE(room->getPretenseDeclares().empty());
    EXPECT_TRUE(room->getPretenseUserIDs().empty());
    EXPECT_FALSE(room->isDisconnectRequested());
    EXPECT_EQ(room->getRequestCount(), 0);
    EXPECT_EQ(room->getEventCount(), 0);
}

}  // namespace
}  // namespace jointest
