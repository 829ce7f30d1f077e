#pragma once
// The battle host's table of the users of one battle room.

#include "Battle/Simulation/UserTable.h"

namespace DataBase {

class AllUsers : public UserTable {
public:
    AllUsers() = default;
    ~AllUsers() override;

    void ClearSummonDelayFrameOfAllUser();
    // The cost held by the users of that team.
    int GetHaveCostCountWithTeamIndex(int team) const;
    void debugLog(const char*) const {}
};

}  // namespace DataBase
