#pragma once
// The development server's waiting rooms: the matching actions of every
// entry kind make or join rooms (by host token or room code), bots join after
// a few polls, the room actions (start, expel, team, even level, recruitment)
// change the room, and a host who leaves closes it ("state" 20). A started
// room runs a tools/battle_server of its own, with its bots as computer
// players, and answers its address in "roomInfo"; the server is stopped when
// the room closes. One player (the development machine's) at a time: a new
// entry first leaves the room the player was in, so rooms never pile up.
//
// Thread-safe: the game server's handlers call it from its threads.

#include <json/json.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testkit {
class ChildProcess;
}

namespace devserver {

struct MatchingSettings {
    // The battle server program started per room; empty: rooms never start
    // (a start answers an error).
    std::string battleServerProgram;
    // Polls before the first bot joins; then one bot a poll.
    int botPolls = 2;
    // "debug/battleRoomClear" is obeyed (otherwise refused).
    bool allowRoomClear = false;
    // A bot host leaves its room after this many of the player's polls (0: never).
    int botHostLeavesAfter = 0;
};

class MatchingRooms {
public:
    static constexpr unsigned kFirstBotUserID = 200001;
    static constexpr unsigned long long kFirstToken = 8000000001ULL;
    static constexpr int kFirstEntryCode = 10001;
    // Errors of the matching answers (601 also answers a team change to a full side).
    static constexpr int kNoRoomErr = 601;
    static constexpr int kNoBattleServerErr = 10000;

    MatchingRooms();
    ~MatchingRooms();
    MatchingRooms(const MatchingRooms&) = delete;
    MatchingRooms& operator=(const MatchingRooms&) = delete;

    void setSettings(const MatchingSettings& settings);
    MatchingSettings settings() const;
    void setPlayer(unsigned userID, const std::string& name);
    // HOST:PORT of the game server the rooms' battle servers ask for their users' battle data.
    void setGameServer(const std::string& address);

    // One matching action of the player: its "response" and the action's err.
    Json::Value handle(const Json::Value& action, int& err);
    // Every action path handle() answers.
    static const std::vector<std::string>& actions();

    // What tests and the log read.
    size_t roomCount() const;
    // The battle server port of the player's room, 0 while none runs.
    int battleServerPort() const;
    // Battle servers running now.
    int runningBattleServers() const;
    // Closes every room and stops every battle server.
    void clear();

private:
    struct Member {
        unsigned userID = 0;
        std::string name;
        int leaderUnitID = 10000;
        int castleLv = 1;
        bool bot = true;
        // When the member came in; rooms list members in this order.
        std::string entryDate;
    };
    struct Room {
        int id = 0;
        int webMode = 0;
        unsigned long long token = 0;
        int entryCode = 0;
        unsigned hostUserID = 0;
        // Side A (index 0) and side B; the enemy side of a siege or raid is its target.
        std::vector<Member> sides[2];
        std::vector<unsigned> audience;
        int perSide = 1;
        int roomMode = 1;
        bool evenLv = false;
        bool random = false;
        bool started = false;
        bool closed = false;
        int polls = 0;
        unsigned long long chatRoomID = 0;
        int stageID = 0;
        std::string createDate;
        std::unique_ptr<testkit::ChildProcess> battleServer;
        int port = 0;
    };

    Json::Value entry(const std::string& act, const Json::Value& action, int& err);
    Json::Value wait(int& err);
    Json::Value start(int& err);
    Room* playerRoom();
    Room& makeRoom(int webMode, unsigned hostUserID, unsigned long long token);
    void leavePlayer();
    void closeRoom(int id);
    void addBot(Room& room, int side);
    bool fillOneBot(Room& room);
    void fillAll(Room& room);
    bool isFull(const Room& room) const;
    bool startBattle(Room& room, int& err);
    void tick(Room& room);
    Json::Value status(Room& room, int& err);
    int sideOf(const Room& room, unsigned userID) const;
    Json::Value memberList(const std::vector<Member>& side) const;
    static int perSideOf(int webMode);
    static bool isTeamVersusMode(int webMode);
    static bool isRaidMode(int webMode);
    static bool isTournamentMode(int webMode);

    mutable std::mutex mutex_;
    MatchingSettings settings_;
    unsigned player_ = 100001;
    std::string playerName_ = "YOU";
    std::string gameServer_;
    bool playerWatching_ = false;
    std::map<int, Room> rooms_;
    int playerRoomID_ = 0;
    int nextRoomID_ = 1;
    unsigned nextBot_ = 0;
    unsigned long long nextToken_ = kFirstToken;
    int nextEntryCode_ = kFirstEntryCode;
};

}  // namespace devserver
