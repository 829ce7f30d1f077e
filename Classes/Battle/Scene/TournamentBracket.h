#pragma once
// What the battle host's tournament texts say, read apart from the panels
// that show them: the bracket of 4 or 8 places with its entrants, their
// match results and the prize, and the champion's ceremony. Also the fixed
// line tables of the two bracket sizes. Places come from outside input:
// only 1..placeCount are ever taken.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Battle/Scene/UIBase.h"

namespace BtlClient {

// Match results in a win/lose list.
constexpr int kTmtWin = 1;
constexpr int kTmtLose = 2;

struct UITournamentRewardItem {
    int kind = 0;
    int itemID = 0;
    int count = 0;
};
using UITournamentRewardItemArray = std::vector<UITournamentRewardItem>;

struct TournamentEntrant {
    int place = 0;
    UIUserListParam param;
    std::vector<int> winLose;
};

struct TournamentBracket {
    bool hasMode = false;
    int mode = 0;
    std::vector<TournamentEntrant> users;
    std::vector<uint32_t> rewardUserList;
    bool hasReward = false;
    UITournamentRewardItem reward;
    // Entrants dropped for a place outside 1..placeCount.
    int ignoredPlaces = 0;
};

// False, `out` untouched, when the text is not a JSON object.
bool ReadTournamentBracket(const std::string& text, int placeCount, TournamentBracket& out);

struct TournamentCeremony {
    UIUserListParam champion;
    std::string modelName = "FIT";
    std::vector<std::pair<std::string, int>> equipment{{"Main", 1}};
    UITournamentRewardItemArray prizes;
};

// Never fails: a text that is empty or not JSON gives the default ceremony.
// Prizes stay only when the champion is in "rewardUserList".
TournamentCeremony ReadTournamentCeremony(const std::string& text);

// The text parses, holds an array under `key` and a numeric element equals `userID`.
bool IsDispRewardByWinnerUserID(const std::string& json, const char* key, uint32_t userID);

// The place a refusal button's name picks: "<prefix><n>" with n in
// 1..placeCount; 0 for anything else.
int ParsePlaceAfterPrefix(const char* name, const char* prefix, int placeCount);

// The pivots joined by one bracket line.
struct TMTLinePivot {
    int from = 0;
    int to = 0;
};

// The line indexes a player's path uses; bit 15 marks a won match's first line.
struct TMTExtendLineIndexs {
    static constexpr uint16_t kHook = 0x8000;
    uint16_t idx[8] = {};
    // Position of the (n+1)-th marked entry; the end of the list when fewer.
    int getHookIdx(int n) const;
    int getIdxValue(int i) const { return i >= 0 && i < 8 ? idx[i] & 0x7fff : 0; }
    int getLength() const;
};

// 4 or 8 players, else 0.
int GetTournamentMaxUserCount(int userCount);
int GetTournamentPivotCount(int userCount);
int GetTournamentFinalLine(int userCount);
const std::vector<TMTLinePivot>& GetTournamentLines(int userCount);
// The row of a place (1..userCount); a row of zeros otherwise.
TMTExtendLineIndexs GetTournamentExtendLine(int userCount, int place);
// Number of leading wins; the list ends in a loss.
int GetTournamentWinCount(const std::vector<int>& winLose);
bool IsTournamentLose(const std::vector<int>& winLose);

}  // namespace BtlClient
