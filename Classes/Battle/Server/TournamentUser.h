#pragma once
// The tournament inside a battle room: one entered user, as the bracket
// keeps it.

#include <cstdint>
#include <string>
#include <vector>

namespace BtlServer {

struct TournamentUser {
    uint32_t userID = 0;
    std::string name;
    int leaderUnitID = 10000;
    int castleLevel = 1;
    // A computer entrant (a debug request adds them).
    bool dummy = false;
    // Position in the bracket; -1 until the table is made.
    int position = -1;
    // 1 per match won, 2 per match lost, in order.
    std::vector<int> results;
};

using TournamentUserArray = std::vector<TournamentUser>;

}  // namespace BtlServer
