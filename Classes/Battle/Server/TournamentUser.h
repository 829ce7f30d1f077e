#pragma once
// The tournament inside a battle room: one entrant as the bracket keeps it,
// with its bracket JSON, and the room's ordered list of entrants.

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

namespace BtlServer {

class TournamentUser {
public:
    enum Status {
        kStatusNew = 0,
        kStatusRemove = 1,
        kStatusEntered = 2,
        kStatusLeft = 3,
        kStatusReEntryWaiting = 4,
    };
    static constexpr int kWin = 1;
    static constexpr int kLoss = 2;
    static constexpr uint32_t kDefaultBattleVersion = 20150220;
    static constexpr int kDefaultLeaderUnitID = 10000;

    struct EntryParam {
        uint64_t tournamentID = 0;
        uint64_t chatRoomID = 0;
        uint32_t battleVersion = kDefaultBattleVersion;
        int32_t battleRoomID = 0;
        bool host = false;
        uint32_t userID = 0;
        std::string userName;
        int32_t leaderUnitID = kDefaultLeaderUnitID;
        std::string leaderUnitName;
        int32_t castleLevel = 0;
        bool dummy = false;
    };

    // One match's result, "wl": 1 a win, 2 a loss.
    struct WinLoseResultInfo {
        int32_t wl = 0;
        void getToJsonValue(Json::Value& out) const;
        void setByJson(const Json::Value& in);
    };

    TournamentUser() = default;
    TournamentUser(uint32_t battleVersion, int32_t battleRoomID, uint64_t tournamentID, uint64_t chatRoomID, bool host,
                   uint32_t userID, const std::string& userName, int32_t leaderUnitID,
                   const std::string& leaderUnitName, int32_t castleLevel);

    void appendResultMatch(int result) { results.push_back(WinLoseResultInfo{result}); }
    int getBattleCount() const { return static_cast<int>(results.size()); }
    bool isLost() const { return !results.empty() && results.back().wl == kLoss; }

    // The bracket JSON: "posIdx", "userID", "userNm", "leaderID", "leaderNm",
    // "cslLv", "winLose".
    void getToJsonValueForTable(Json::Value& out) const;
    // Reads it back leniently; a "winLose" that is no array leaves no results.
    void setByJsonForTable(const Json::Value& in);
    // A debug hook the room calls after appending an entrant.
    void zunoLog(const char*) const {}

    int status = kStatusNew;
    EntryParam entry;
    int32_t posIdx = 0;
    std::vector<WinLoseResultInfo> results;
};

class TournamentUserArray : public std::vector<TournamentUser> {
public:
    virtual ~TournamentUserArray() = default;
    // The smallest position from 2 to the bracket size that no entrant
    // holds; 0 when all are held.
    int getNotUserPosIdxForChild(int bracketSize) const;
};

}  // namespace BtlServer
