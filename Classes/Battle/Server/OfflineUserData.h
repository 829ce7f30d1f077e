#pragma once
// What the room keeps of its HTTP work for offline battles: a friend's help
// received through the game server, and one user-info fetch in flight.

#include <cstdint>
#include <string>

namespace BtlServer {

// One friend's help: the team it helps (0 none), the friend, the action
// (50000 a castle cannon shot) and its power, whether the friend has been
// named on the field, the shots left and the frames until the next one.
struct RecvDataVia {
    static constexpr int kActionCannonShot = 50000;
    int team = 0;
    uint32_t userID = 0;
    std::string userName;
    int action = kActionCannonShot;
    int power = 1;
    bool announced = false;
    int shotsLeft = 0;
    int intervalFrames = 1;
};

// One offline user-info request and its answer.
struct PhpUserInfoSet {
    uint32_t userID = 0;
    bool done = false;
    std::string answer;
};

}  // namespace BtlServer
