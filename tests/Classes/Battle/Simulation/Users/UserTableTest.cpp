#include "Battle/Simulation/UserTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "UsersFixture.h"
#include "Util/Rand.h"

namespace {

using battletest::unitRecord;
using DataBase::UserInfo;
using DataBase::UserTable;

// One counter serves the whole file. UserTableTest sets it to zero in SetUp(), while the CLDBTest
// cases that read it must do so themselves.
int gDestroyed = 0;

// Counts its destruction, so a test can see the table own its records.
class CountedUser : public UserInfo {
public:
    CountedUser(unsigned id, int team, int state, int reply) {
        userID = id;
        teamIndex = team;
        connectState = state;
        continuanceReply = reply;
    }
    ~CountedUser() override { ++gDestroyed; }
};

// The table takes the record over; the returned pointer is only borrowed and dangles once the
// record is removed, replaced under the same ID or cleared. By default the user is on team 1,
// connected (state 1) and has not replied (0).
UserInfo* add(UserTable& table, unsigned id, int team = 1, int state = 1, int reply = 0) {
    return table.AppendUser(std::make_unique<CountedUser>(id, team, state, reply));
}

// The same cases run on the battle host's table and on the client's.
enum class Which { Host, Client };

class UserTableTest : public battletest::UsersFixture, public ::testing::WithParamInterface<Which> {
protected:
    // The host table is a member and so is new for each test, but the client table is one static
    // object. The tests expect to find it empty, so nothing may be left in it from an earlier
    // test.
    UserTable& table() { return GetParam() == Which::Host ? host : CLDB::table(); }
    void SetUp() override { gDestroyed = 0; }

    DataBase::AllUsers host;
};

std::vector<unsigned> ids(const std::vector<UserInfo*>& users) {
    std::vector<unsigned> out;
    for (const UserInfo* user : users) out.push_back(user->userID);
    return out;
}

}  // namespace

// IDs 0 and 0xFFFFFFFF are the placeholders here. They raise the count of team 1 to four, together
// with users 30 and 10, but their replies 3 and 2 leave the ended count at 0. User 30 is the one
// connected user; 20 is disconnected (state 2) and 10 is the computer (state 3).
TEST_P(UserTableTest, PlaceholdersCountPerTeamButAreInNoListOrWalk) {
    UserTable& t = table();
    add(t, 0, 1, 1, 3);
    add(t, 0xFFFFFFFFu, 1, 1, 2);
    add(t, 30, 1, 1, 1);
    add(t, 20, 2, 2, 0);
    add(t, 10, 1, 3, 0);
    EXPECT_EQ(t.GetUserCountOfTeam(1), 4);
    EXPECT_EQ(t.GetUserCountOfTeam(2), 1);
    std::vector<UserInfo*> users;
    t.GetUserInfoPtrArray(users);
    EXPECT_EQ(ids(users), (std::vector<unsigned>{10, 20, 30}));
    EXPECT_EQ(t.GetContinuanceEndUserCount(), 0);
    EXPECT_EQ(t.GetContinuanceNotEndUserCount(), 1);
    EXPECT_EQ(t.GetConnectingUserCountOnUserInfo(), 1);
    EXPECT_EQ(t.GetCpuUserID(), 10u);
    // Turns just the unknown reply 0 into the refusal 2, whatever the connection state:
    // disconnected user 20 and computer user 10 change, while the 1 of user 30 stays.
    t.SetUnknownContinuanceReplyToNgOfAllUser();
    EXPECT_EQ(t.GetUserInfo(0)->continuanceReply, 3);
    EXPECT_EQ(t.GetUserInfo(20)->continuanceReply, 2);
    EXPECT_EQ(t.GetUserInfo(10)->continuanceReply, 2);
    EXPECT_EQ(t.GetUserInfo(30)->continuanceReply, 1);
}

TEST_P(UserTableTest, ContinuanceRepliesAreCountedByStateAndTeam) {
    UserTable& t = table();
    struct Row {
        unsigned id;
        int team;
        int state;
        int reply;
    };
    // Reply 3 is ended and OK; 1 is OK but not ended; 2 is ended and NG.
    const Row rows[] = {{1, 1, 1, 0}, {2, 1, 1, 1}, {3, 1, 1, 3}, {4, 1, 1, 2},
                        {5, 1, 2, 1}, {6, 2, 1, 3}, {7, 2, 2, 0}, {8, 2, 3, 1}};
    for (const Row& r : rows) add(t, r.id, r.team, r.state, r.reply);

    EXPECT_EQ(t.GetContinuanceEndUserCount(), 3);     // 3, 4, 6
    EXPECT_EQ(t.GetContinuanceNotEndUserCount(), 2);  // 1, 2 (connected)
    EXPECT_EQ(t.GetContinuanceUserCount(1, true), 2);   // 2, 3
    // User 5 said OK but is disconnected, which weighs the same as a refusal. User 1 is connected
    // and has not answered, so it is in neither count.
    EXPECT_EQ(t.GetContinuanceUserCount(1, false), 2);  // 4, 5
    EXPECT_EQ(t.GetContinuanceUserCount(2, true), 1);   // 6; the computer's OK does not count
    EXPECT_EQ(t.GetContinuanceUserCount(2, false), 1);  // 7
    // The 99 must vanish: the list calls replace what the vector holds and do not append to it.
    // The same vector is reused below, and a team without users leaves it empty.
    std::vector<unsigned> out{99};
    EXPECT_EQ(t.GetConnectingAndContinuanceOkUsers(out, 1), 2);
    EXPECT_EQ(out, (std::vector<unsigned>{2, 3}));
    EXPECT_EQ(t.GetDisconnectingOrContinuanceNgUsers(out, 1), 2);
    EXPECT_EQ(out, (std::vector<unsigned>{4, 5}));
    EXPECT_EQ(t.GetDisconnectingOrContinuanceNgUsers(out, 0), 0);
    EXPECT_TRUE(out.empty());

    t.SetUnknownContinuanceReplyToNgOfAllUser();
    EXPECT_EQ(t.GetUserInfo(1)->continuanceReply, 2);
    EXPECT_EQ(t.GetUserInfo(7)->continuanceReply, 2);
    t.ClearContinuanceReplyOfAllUser();
    EXPECT_EQ(t.GetContinuanceEndUserCount(), 0);
    // With the replies back at 0, the five connected users 1, 2, 3, 4 and 6 are waiting again; 5
    // and 7 are disconnected and 8 is the computer.
    EXPECT_EQ(t.GetContinuanceNotEndUserCount(), 5);
}

TEST_P(UserTableTest, LookupsOfAbsentUsersGiveNothingButTheDummyIDMakesAPlaceholder) {
    UserTable& t = table();
    EXPECT_EQ(t.GetUserInfo(5), nullptr);
    EXPECT_EQ(t.GetTeamIndex(5), 0);
    // Two absent users both give team 0 and so compare as the same team. A caller that needs real
    // users has to check that they exist first.
    EXPECT_TRUE(t.IsSameTeam(5, 6));
    add(t, 5, 2);
    EXPECT_FALSE(t.IsSameTeam(5, 6));
    // Without a computer user the answer is 0, the same value as a placeholder ID.
    EXPECT_EQ(t.GetCpuUserID(), 0u);

    // Unlike the lookup of user 5 above, asking for this ID adds a record to the table, on team 0.
    // The name shows the ID as a signed number, and a second lookup returns the same record.
    UserInfo* dummy = t.GetUserInfo(0xFFFFFFFFu);
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->name, "User-1");
    EXPECT_EQ(t.GetUserInfo(0xFFFFFFFFu), dummy);
    EXPECT_EQ(t.GetUserCountOfTeam(0), 1);
}

TEST_P(UserTableTest, TheTableOwnsItsRecords) {
    UserTable& t = table();
    add(t, 1);
    add(t, 2);
    add(t, 3);
    add(t, 4);
    EXPECT_TRUE(t.RemoveUser(1));
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_FALSE(t.RemoveUser(1));
    EXPECT_TRUE(t.ClearUser(2));
    EXPECT_EQ(gDestroyed, 2);
    // A placeholder replaces (and destroys) the record under its ID.
    EXPECT_TRUE(t.AppendDummyUser(3));
    EXPECT_EQ(gDestroyed, 3);
    EXPECT_EQ(t.GetUserInfo(3)->name, "User3");
    // The second record under ID 5 destroys the first, which brings the counter from 3 to 4.
    add(t, 5);
    add(t, 5);
    EXPECT_EQ(gDestroyed, 4);
    t.ClearAllUser();
    // Clearing destroys the counted records of users 4 and 5. The placeholder under ID 3 goes as
    // well, but it is no CountedUser and leaves the counter alone.
    EXPECT_EQ(gDestroyed, 6);
    EXPECT_TRUE(t.getUserMap().empty());
    EXPECT_EQ(t.AppendUser(nullptr), nullptr);
}

TEST_P(UserTableTest, EveryChangeIsWhatTheNextLookupFinds) {
    // Across the few-user and many-user sizes, each lookup after a change
    // answers as the map of entries does.
    enum Op { Add, Dummy, Remove, Clear };
    struct Step {
        Op op;
        unsigned id;
        int team;
    };
    // The steps replace records under a live ID (3, 1 and 9), grow the table to ten users, remove
    // from the end and from the middle, remove the absent ID 11, and add again after a clear.
    const Step steps[] = {
        {Add, 3, 1},    {Add, 1, 2},    {Add, 3, 2}, {Dummy, 1, 0},  {Add, 2, 1},     {Add, 4, 2},   {Add, 5, 1},
        {Add, 6, 2},    {Add, 7, 1},    {Add, 8, 2}, {Add, 9, 1},    {Add, 10, 2},    {Add, 9, 2},   {Remove, 10, 0},
        {Remove, 9, 0}, {Remove, 2, 0}, {Add, 2, 2}, {Remove, 4, 0}, {Remove, 11, 0}, {Clear, 0, 0}, {Add, 6, 1},
    };
    UserTable& t = table();
    for (const Step& step : steps) {
        switch (step.op) {
            case Add:
                add(t, step.id, step.team);
                break;
            case Dummy:
                t.AppendDummyUser(step.id);
                break;
            case Remove:
                t.RemoveUser(step.id);
                break;
            case Clear:
                t.ClearAllUser();
                break;
        }
        // Each ID is looked up after each step, so an answer remembered from before the change
        // would show up as a wrong pointer or team. IDs 0, 11 and 12 are never added and must stay
        // absent throughout.
        for (unsigned id = 0; id <= 12; ++id) {
            const auto it = t.getUserMap().find(id);
            const UserInfo* held = it == t.getUserMap().end() ? nullptr : it->second.get();
            EXPECT_EQ(t.GetUserInfo(id), held) << "step " << (&step - steps) << ", user " << id;
            EXPECT_EQ(t.GetTeamIndex(id), held ? held->teamIndex : 0) << "step " << (&step - steps) << ", user " << id;
        }
    }
}

TEST_P(UserTableTest, UsersWithoutATeamAreSpreadAtRandom) {
    UserTable& t = table();
    add(t, 0, 0);
    add(t, 1, 2);
    for (unsigned id = 2; id < 40; ++id) add(t, id, 0);
    // The fixed seed makes the draw repeatable. The bounds below are loose, more than 5 of 38
    // users on either team, so they test that both teams are drawn and not an exact split.
    Util::InitRand(6u);
    EXPECT_TRUE(t.SetRandomTeamIndexOfTeamNullUser());
    EXPECT_EQ(t.GetTeamIndex(0), 0) << "placeholders keep their team";
    int a = 0;
    int b = 0;
    for (unsigned id = 2; id < 40; ++id) {
        const int team = t.GetTeamIndex(id);
        ASSERT_TRUE(team == 1 || team == 2);
        (team == 1 ? a : b) += 1;
    }
    EXPECT_GT(a, 5);
    EXPECT_GT(b, 5);
    // The result tells whether some user was given a team. Placeholder 0 is still on team 0 here,
    // yet it does not count as one left to assign.
    EXPECT_FALSE(t.SetRandomTeamIndexOfTeamNullUser());
}

TEST_P(UserTableTest, UnitRecordsAreFoundThroughTheirUser) {
    setUnits({unitRecord(1), unitRecord(2)});
    UserTable& t = table();
    UserInfo* user = add(t, 8);
    user->deck.appendUnitWithUnitID(1, master());
    DataBase::UnitInfo* second = user->deck.appendUnitWithUnitID(2, master());
    int index = -1;
    EXPECT_EQ(t.GetUnitInfoWithUnitID(8, 2, index), second);
    EXPECT_EQ(index, 1);
    // A failed lookup must leave the index as it was, so -1 has to survive both the unknown unit 3
    // and the unknown user 9.
    index = -1;
    EXPECT_EQ(t.GetUnitInfoWithUnitID(8, 3, index), nullptr);
    EXPECT_EQ(t.GetUnitInfoWithUnitID(9, 1, index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(t.GetUnitInfoWithUnitID(8, 1), user->deck.getUnitInfoWithDeckIndex(0));

    user->deck.setLeaderWithUnitID(1);
    user->continuanceReply = 2;
    // Empties the deck and resets the reply but keeps the user record, so `user` is still valid
    // while the unit pointers taken from the deck are not.
    t.ClearToContinuanceBattle();
    EXPECT_EQ(user->deck.getUnitCount(), 0);
    EXPECT_EQ(user->continuanceReply, 0);
}

// The TEST_P bodies run only through this line. The lambda ends each test name with the table it
// ran on.
INSTANTIATE_TEST_SUITE_P(BothTables, UserTableTest, ::testing::Values(Which::Host, Which::Client),
                         [](const ::testing::TestParamInfo<Which>& info) {
                             return info.param == Which::Host ? "AllUsers" : "CLDB";
                         });

namespace {

class AllUsersTest : public battletest::UsersFixture {};
class CLDBTest : public battletest::UsersFixture {};

}  // namespace

TEST_F(AllUsersTest, SummonDelaysClearAndHeldCostAddsUpPerTeam) {
    DataBase::AllUsers users;
    UserInfo* a = add(users, 1, 1);
    UserInfo* b = add(users, 2, 1);
    UserInfo* c = add(users, 3, 2);
    // The placeholder is on team 1 with a cost of 100, yet the sum stays 10 + 7 = 17, although
    // GetUserCountOfTeam() does count placeholders.
    UserInfo* placeholder = add(users, 0, 1);
    a->cost.init(10, 0.f);
    b->cost.init(7, 0.f);
    c->cost.init(4, 0.f);
    placeholder->cost.init(100, 0.f);
    a->summonDelayFrame = 5;
    c->summonDelayFrame = 9;
    EXPECT_EQ(users.GetHaveCostCountWithTeamIndex(1), 17);
    EXPECT_EQ(users.GetHaveCostCountWithTeamIndex(2), 4);
    EXPECT_EQ(users.GetHaveCostCountWithTeamIndex(0), 0);
    users.ClearSummonDelayFrameOfAllUser();
    EXPECT_EQ(a->summonDelayFrame, 0);
    EXPECT_EQ(c->summonDelayFrame, 0);
}

TEST_F(CLDBTest, TheCurrentUserIsTheSignedInPlayerUnlessAReplayStandInIsSet) {
    CslTown::SetCurrentUserID(500);
    EXPECT_EQ(CLDB::GetCurrentUserID(), 500u);
    CLDB::AppendUser(std::make_unique<CountedUser>(500, 2, 1, 0));
    CLDB::AppendUser(std::make_unique<CountedUser>(600, 1, 1, 0));
    EXPECT_EQ(CLDB::GetTeamIndexForCuurentUser(), 2);
    EXPECT_EQ(CLDB::GetEnemyTeamIndexForCuurentUser(), 1);
    EXPECT_TRUE(CLDB::IsSameTeamForCurrentUser(500));
    EXPECT_FALSE(CLDB::IsSameTeamForCurrentUser(600));
    EXPECT_EQ(CLDB::GetCurrentUserInfo()->userID, 500u);

    CLDB::SetDummyCurrentUserIDForCheckReplay(600);
    CLDB::SetCurrentUserID(700);
    EXPECT_EQ(CLDB::GetCurrentUserID(), 600u);
    EXPECT_EQ(CLDB::GetSourceCurrentUserID(), 500u);
    EXPECT_EQ(CLDB::GetTeamIndexForCuurentUser(), 1);

    // A current user the table lacks gets a placeholder on demand.
    CLDB::SetDummyCurrentUserIDForCheckReplay(777);
    // The plain lookup adds nothing for an absent ID; only GetCurrentUserInfo() creates the
    // record, so the order of these two calls matters.
    EXPECT_EQ(CLDB::GetUserInfo(777), nullptr);
    UserInfo* made = CLDB::GetCurrentUserInfo();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "User777");
    EXPECT_EQ(CLDB::GetUserInfo(777), made);
    EXPECT_EQ(CLDB::GetEnemyTeamIndexForCuurentUser(), 1) << "a user without a team faces team 1";

    CLDB::ClearDummyCurrentUserIDForCheckReplay();
    EXPECT_EQ(CLDB::GetCurrentUserID(), 500u);
}

TEST_F(CLDBTest, TheStaticOperationsReachTheOneClientTable) {
    gDestroyed = 0;
    CLDB::AppendUser(std::make_unique<CountedUser>(3, 1, 3, 2));
    CLDB::AppendDummyUser(4);
    EXPECT_TRUE(CLDB::IsExistUser(4));
    EXPECT_EQ(CLDB::GetCpuUserID(), 3u);
    // The computer's refusal counts as an ended reply, so this count is not limited to connected
    // users.
    EXPECT_EQ(CLDB::GetContinuanceEndUserCount(), 1);
    EXPECT_EQ(CLDB::GetUserCountOfTeam(0), 1);
    std::vector<UserInfo*> users;
    CLDB::GetUserInfoPtrArray(users);
    // User 4 came from AppendDummyUser() and is still listed. What keeps a record out of the lists
    // is the ID 0 or 0xFFFFFFFF, not the way it was made.
    EXPECT_EQ(ids(users), (std::vector<unsigned>{3, 4}));
    EXPECT_TRUE(CLDB::RemoveUser(4));
    EXPECT_FALSE(CLDB::ClearUser(4));
    CLDB::ClearAllUser();
    EXPECT_EQ(gDestroyed, 1) << "the counted record went with the table";
}

TEST_F(CLDBTest, AnEngineResetEmptiesTheClientTableAndTheStandIn) {
    gDestroyed = 0;
    CLDB::AppendUser(std::make_unique<CountedUser>(9, 1, 1, 0));
    CLDB::SetDummyCurrentUserIDForCheckReplay(9);
    engine::resetAllState();
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_FALSE(CLDB::IsExistUser(9));
    CslTown::SetCurrentUserID(12);
    EXPECT_EQ(CLDB::GetCurrentUserID(), 12u);
}
