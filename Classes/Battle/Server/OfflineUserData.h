#pragma once
// What the room keeps of its HTTP work for offline battles: a friend's help
// received through the game server, and one user-info fetch in flight.

#include <cstdint>
#include <string>

namespace BtlServer {

// One friend-help answer, as its "data=" JSON text.
struct RecvDataVia {
    uint32_t userID = 0;
    std::string text;
};

// One offline user-info request and its answer.
struct PhpUserInfoSet {
    uint32_t userID = 0;
    bool done = false;
    std::string answer;
};

}  // namespace BtlServer
