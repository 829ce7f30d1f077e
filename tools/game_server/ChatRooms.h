#pragma once
// The sample players' group chat rooms: their members, host, notification
// bits and messages, numbered per room. A member of each room posts every
// kPostAsks times the room itself is asked (listing the rooms does not count),
// so what a script sees depends on what it did, not on how fast the machine
// ran it; each room keeps only its latest kWindow messages.

#include <json/json.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

class ChatRooms {
public:
    static constexpr int kWindow = 60;
    static constexpr int kPostAsks = 2;
    static constexpr int kMemberMax = 30;
    static constexpr int kNameMax = 16;
    static constexpr uint64_t kFirstRoomID = 1001;
    // Above 2^31: the room must reach the client whole.
    static constexpr uint64_t kBigRoomID = 3000000001ull;
    // The sample stranger who applies as soon as one of the player's rooms recruits.
    static constexpr unsigned kSampleApplicant = 200020;

    struct Message {
        int id = 0;
        unsigned userID = 0;
        std::string name;
        int leaderUnitID = 0;
        std::string text;
        int64_t time = 0;  // seconds since 1970
    };
    struct Room {
        uint64_t id = 0;
        std::string name;
        unsigned host = 0;
        std::vector<unsigned> members;
        unsigned notification = 3;
        int lastRead = 0;
        int nextID = 1;
        std::vector<Message> messages;  // oldest first, at most kWindow
        unsigned poster = 0;            // the member who keeps talking
        std::vector<unsigned> applicants;  // join applications, oldest first
        int asks = 0;  // since the last post of its talker
    };

    // The rooms of a sample player of that kind ("new" has none).
    void reset(const std::string& player, unsigned playerID);
    // The rooms again when the player or its kind changed.
    void follow(const std::string& player, unsigned playerID);
    // "joinChatRoom" of "playerinfo".
    Json::Value joinedRooms(unsigned playerID);
    // Err 10249 when the player is not in the room; else the room (posts caught up).
    Room* find(uint64_t roomID, unsigned playerID);
    void post(Room& room, unsigned userID, const std::string& text);
    static Json::Value toJson(const Message& m);
    Room* create(const std::string& name, unsigned host, const std::vector<unsigned>& members);
    // Any room by ID, the player a member or not; null when there is none.
    Room* any(uint64_t roomID);
    static bool has(const std::vector<unsigned>& ids, unsigned id);
    static void remove(std::vector<unsigned>& ids, unsigned id);

    std::mutex mutex;
    std::map<uint64_t, Room> rooms;
    // Each reset has Night raiders appointed to the player at its next first
    // fetch (which then carries "isAppointment").
    bool appointBigRoom = false;
    uint64_t appointPending = 0;

private:
    void catchUp(Room& room);
    // Seconds since 1970, later than every message posted before: rooms and
    // messages sort the same however many fall in one second.
    int64_t postTime();
    int64_t lastPostTime_ = 0;
    uint64_t nextRoomID_ = kFirstRoomID + 100;
    unsigned playerID_ = 0;
    std::string kind_;
};

}  // namespace devserver
