/*
 * Keeps one process-wide user table and answers questions about the current user. Most methods
 * pass straight through to the table, which state() creates on first use and empties again on a
 * registered reset. The current user normally comes from CslTown, but a non-zero dummy ID takes
 * its place during replay checks. The methods about the current user go through GetCurrentUserID,
 * so they all follow that override.
 */
#include "Battle/Simulation/CLDB.h"

#include "CastleTown/PlayerInfo.h"
#include "engine/base/ResetRegistry.h"

namespace {

// The table and the override belong together: a reset clears both, so no dummy ID outlives the
// users it referred to.
struct ClientUsers {
    DataBase::UserTable users;
    // 0: none.
    uint32_t dummyCurrentUserID = 0;
};

// The first call also registers the reset, and the flag keeps later calls from registering it
// again. The reset empties the object in place, so references to the table stay valid, while
// pointers to its users should not be kept across it.
ClientUsers& state() {
    static ClientUsers instance;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::registerStateReset("CLDB", [] {
            instance.users.ClearAllUser();
            instance.dummyCurrentUserID = 0;
        });
    }
    return instance;
}

}  // namespace

DataBase::UserTable& CLDB::table() { return state().users; }

DataBase::UserInfo* CLDB::GetUserInfo(unsigned id) { return table().GetUserInfo(id); }
// Ownership moves into the table; the caller's pointer is empty afterwards and the returned raw
// pointer does not own the user.
DataBase::UserInfo* CLDB::AppendUser(std::unique_ptr<DataBase::UserInfo> user) {
    return table().AppendUser(std::move(user));
}
bool CLDB::AppendDummyUser(unsigned id) { return table().AppendDummyUser(id); }
bool CLDB::RemoveUser(unsigned id) { return table().RemoveUser(id); }
bool CLDB::ClearUser(unsigned id) { return table().ClearUser(id); }
void CLDB::ClearAllUser() { table().ClearAllUser(); }
bool CLDB::IsExistUser(unsigned id) { return table().IsExistUser(id); }

int CLDB::GetTeamIndex(unsigned id) { return table().GetTeamIndex(id); }
bool CLDB::IsSameTeam(unsigned a, unsigned b) { return table().IsSameTeam(a, b); }
int CLDB::GetUserCountOfTeam(int team) { return table().GetUserCountOfTeam(team); }
bool CLDB::SetRandomTeamIndexOfTeamNullUser() { return table().SetRandomTeamIndexOfTeamNullUser(); }
DataBase::UnitInfo* CLDB::GetUnitInfoWithUnitID(unsigned user, int unitID, int& index) {
    return table().GetUnitInfoWithUnitID(user, unitID, index);
}
DataBase::UnitInfo* CLDB::GetUnitInfoWithUnitID(unsigned user, int unitID) {
    return table().GetUnitInfoWithUnitID(user, unitID);
}
void CLDB::GetUserInfoPtrArray(std::vector<DataBase::UserInfo*>& out) { table().GetUserInfoPtrArray(out); }
int CLDB::GetConnectingUserCountOnUserInfo() { return table().GetConnectingUserCountOnUserInfo(); }
unsigned CLDB::GetCpuUserID() { return table().GetCpuUserID(); }

void CLDB::ClearContinuanceReplyOfAllUser() { table().ClearContinuanceReplyOfAllUser(); }
void CLDB::SetUnknownContinuanceReplyToNgOfAllUser() { table().SetUnknownContinuanceReplyToNgOfAllUser(); }
int CLDB::GetContinuanceEndUserCount() { return table().GetContinuanceEndUserCount(); }
int CLDB::GetContinuanceNotEndUserCount() { return table().GetContinuanceNotEndUserCount(); }
int CLDB::GetContinuanceUserCount(int team, bool ok) { return table().GetContinuanceUserCount(team, ok); }
int CLDB::GetConnectingAndContinuanceOkUsers(std::vector<unsigned>& out, int team) {
    return table().GetConnectingAndContinuanceOkUsers(out, team);
}
int CLDB::GetDisconnectingOrContinuanceNgUsers(std::vector<unsigned>& out, int team) {
    return table().GetDisconnectingOrContinuanceNgUsers(out, team);
}
void CLDB::ClearToContinuanceBattle() { table().ClearToContinuanceBattle(); }

// A dummy of 7 makes this return 7 whoever is logged in; with 0 the real ID is used.
unsigned CLDB::GetCurrentUserID() {
    const uint32_t dummy = state().dummyCurrentUserID;
    return dummy != 0 ? dummy : GetSourceCurrentUserID();
}

// Bypasses the override, for callers that need the real user even during a replay check.
unsigned CLDB::GetSourceCurrentUserID() { return CslTown::GetCurrentUserID(); }

// Passing 0 has the same effect as clearing the override.
void CLDB::SetDummyCurrentUserIDForCheckReplay(unsigned id) { state().dummyCurrentUserID = id; }

void CLDB::ClearDummyCurrentUserIDForCheckReplay() { state().dummyCurrentUserID = 0; }

// Not a plain lookup: if the current ID is missing, a dummy user is added to the table and the
// lookup is repeated. The result is null only if the second lookup finds nothing either.
DataBase::UserInfo* CLDB::GetCurrentUserInfo() {
    const unsigned id = GetCurrentUserID();
    DataBase::UserInfo* user = table().GetUserInfo(id);
    if (user) return user;
    table().AppendDummyUser(id);
    return table().GetUserInfo(id);
}

bool CLDB::IsSameTeamForCurrentUser(unsigned id) { return IsSameTeam(GetCurrentUserID(), id); }

// Unlike GetCurrentUserInfo, this adds no user when the current one is missing; the table's answer
// for an unknown ID is passed on, and the enemy team is derived from that same answer.
int CLDB::GetTeamIndexForCuurentUser() { return GetTeamIndex(GetCurrentUserID()); }

int CLDB::GetEnemyTeamIndexForCuurentUser() { return DataBase::GetEnemyTeamIndex(GetTeamIndexForCuurentUser()); }
