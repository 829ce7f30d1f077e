#pragma once
// The client's table of the battle users: process-wide, emptied when a
// battle scene starts waiting for a battle and filled from the battle
// host's join and deck commands. It owns its records: removing or clearing
// destroys them. While a replay is verified a stand-in user ID can take the
// place of the signed-in player.

#include <cstdint>
#include <memory>
#include <vector>

#include "Battle/Simulation/UserTable.h"

namespace DataBase {
class UnitInfo;
class UserInfo;
}  // namespace DataBase

class CLDB {
public:
    CLDB() = delete;

    static DataBase::UserInfo* GetUserInfo(unsigned id);
    static DataBase::UserInfo* AppendUser(std::unique_ptr<DataBase::UserInfo> user);
    static bool AppendDummyUser(unsigned id);
    static bool RemoveUser(unsigned id);
    static bool ClearUser(unsigned id);
    static void ClearAllUser();
    static bool IsExistUser(unsigned id);

    static int GetTeamIndex(unsigned id);
    static bool IsSameTeam(unsigned a, unsigned b);
    static int GetUserCountOfTeam(int team);
    static bool SetRandomTeamIndexOfTeamNullUser();
    static DataBase::UnitInfo* GetUnitInfoWithUnitID(unsigned user, int unitID, int& index);
    static DataBase::UnitInfo* GetUnitInfoWithUnitID(unsigned user, int unitID);
    static void GetUserInfoPtrArray(std::vector<DataBase::UserInfo*>& out);
    static int GetConnectingUserCountOnUserInfo();
    static unsigned GetCpuUserID();

    static void ClearContinuanceReplyOfAllUser();
    static void SetUnknownContinuanceReplyToNgOfAllUser();
    static int GetContinuanceEndUserCount();
    static int GetContinuanceNotEndUserCount();
    static int GetContinuanceUserCount(int team, bool ok);
    static int GetConnectingAndContinuanceOkUsers(std::vector<unsigned>& out, int team);
    static int GetDisconnectingOrContinuanceNgUsers(std::vector<unsigned>& out, int team);
    static void ClearToContinuanceBattle();

    // The stand-in user when one is set, else the signed-in player.
    static unsigned GetCurrentUserID();
    // Always the signed-in player.
    static unsigned GetSourceCurrentUserID();
    // Does nothing: the current user is the signed-in player or the stand-in.
    static void SetCurrentUserID(unsigned) {}
    static void SetDummyCurrentUserIDForCheckReplay(unsigned id);
    static void ClearDummyCurrentUserIDForCheckReplay();
    // The current user's record; a placeholder is made for it when there is none.
    static DataBase::UserInfo* GetCurrentUserInfo();
    static bool IsSameTeamForCurrentUser(unsigned id);
    static int GetTeamIndexForCuurentUser();
    static int GetEnemyTeamIndexForCuurentUser();
    static void debugLog(const char*) {}

    // The table itself, for walks the operations above do not offer.
    static DataBase::UserTable& table();
};
