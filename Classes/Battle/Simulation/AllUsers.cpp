/*
 * Applies room-wide operations by handing a lambda to the inherited forEachUser.
 */
#include "Battle/Simulation/AllUsers.h"

namespace DataBase {

AllUsers::~AllUsers() = default;

void AllUsers::ClearSummonDelayFrameOfAllUser() {
    forEachUser([](UserInfo& user) { user.summonDelayFrame = 0; });
}

int AllUsers::GetHaveCostCountWithTeamIndex(int team) const {
    // Stays 0 when no user's teamIndex matches, for example for an empty table.
    int sum = 0;
    forEachUser([&](UserInfo& user) {
        if (user.teamIndex == team) sum += user.cost.getHaveCost();
    });
    return sum;
}

}  // namespace DataBase
