/*
 * Turns the tournament's JSON texts into plain structs and answers questions about the bracket's
 * drawing from constant tables. The texts are parsed afresh on each call and nothing is remembered
 * between calls. For drawing, the player count picks a table and the place picks a row; the row's
 * entries index the line list, and each line there joins two pivots. A player's leading wins,
 * given to getHookIdx, tell how far along that row the won path reaches.
 */
#include "Battle/Scene/TournamentBracket.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Util/JsonValue.h"

namespace BtlClient {

namespace {

using Util::JsonValue;

// Player points first, then the stage points, the final point and the champion's.
const std::vector<TMTLinePivot> kLines4 = {{1, 5}, {2, 7},  {3, 8},  {4, 10},  {5, 6},  {7, 6},
                                           {8, 9}, {10, 9}, {6, 11}, {9, 11}, {11, 12}};
// Pivots count from 1 but lines count from 0, by their position in this list. The rows below refer
// to those positions, so inserting or reordering a line means renumbering them, and
// GetTournamentFinalLine too.
const std::vector<TMTLinePivot> kLines8 = {
    {1, 9},   {2, 11},  {3, 12},  {4, 14},  {5, 15},  {6, 17},  {7, 18},  {8, 20},  {9, 10},
    {11, 10}, {12, 13}, {14, 13}, {15, 16}, {17, 16}, {18, 19}, {20, 19}, {10, 21}, {13, 23},
    {16, 24}, {19, 26}, {21, 22}, {23, 22}, {24, 25}, {26, 25}, {22, 27}, {25, 27}, {27, 28}};
const std::vector<TMTLinePivot> kNoLines;

constexpr uint16_t H = TMTExtendLineIndexs::kHook;
const TMTExtendLineIndexs kRows4[] = {
    {{0, 0, 0, 0}},
    {{H | 0, 4, H | 8, 10}},
    {{H | 1, 5, H | 8, 10}},
    {{H | 2, 6, H | 9, 10}},
    {{H | 3, 7, H | 9, 10}},
};
const TMTExtendLineIndexs kRows8[] = {
    {{0, 0, 0, 0, 0, 0}},
    {{H | 0, 8, 16, H | 20, H | 24, 26}},
    {{H | 1, 9, 16, H | 20, H | 24, 26}},
    {{H | 2, 10, 17, H | 21, H | 24, 26}},
    {{H | 3, 11, 17, H | 21, H | 24, 26}},
    {{H | 4, 12, 18, H | 22, H | 25, 26}},
    {{H | 5, 13, 18, H | 22, H | 25, 26}},
    {{H | 6, 14, 19, H | 23, H | 25, 26}},
    {{H | 7, 15, 19, H | 23, H | 25, 26}},
};

bool parseObject(const std::string& text, Json::Value& json) {
    return !text.empty() && JsonValue::parse(text, json) && json.isObject();
}

UITournamentRewardItem readItem(const Json::Value& item) {
    UITournamentRewardItem out;
    out.kind = JsonValue::getInt(item, "itemKind");
    out.itemID = JsonValue::getInt(item, "itemID");
    out.count = JsonValue::getInt(item, "itemNum");
    return out;
}

void readUserParam(const Json::Value& user, UIUserListParam& param) {
    param.userID = JsonValue::getUInt(user, "userID");
    param.userName = JsonValue::getString(user, "userNm");
    param.leaderUnitID = JsonValue::getInt(user, "leaderID");
    param.leaderUnitName = JsonValue::getString(user, "leaderNm");
    param.castleLevel = JsonValue::getInt(user, "cslLv");
}

bool holdsUserID(const Json::Value& json, const char* key, uint32_t userID) {
    const Json::Value& list = JsonValue::getArray(json, key);
    for (const Json::Value& id : list) {
        // The id is widened to 64 bits and the fallback is -1, so a number that does not convert
        // cannot match any user, not even 4294967295.
        if (id.isNumeric() && JsonValue::toInt64(id, -1) == static_cast<int64_t>(userID)) return true;
    }
    return false;
}

}  // namespace

bool ReadTournamentBracket(const std::string& text, int placeCount, TournamentBracket& out) {
    Json::Value json;
    if (!parseObject(text, json)) return false;
    // Filled apart and moved out at the end, so `out` is replaced as a whole and no entrants of an
    // earlier read remain in it.
    TournamentBracket read;
    read.hasMode = JsonValue::has(json, "mode");
    read.mode = JsonValue::getInt(json, "mode");
    for (const Json::Value& user : JsonValue::getArray(json, "users")) {
        // A place outside the table picks no place at all.
        const int64_t place = JsonValue::getInt64(user, "posIdx", 0);
        // The place is compared at 64 bits, before the cast to int: 4294967297 is refused here and
        // does not wrap to 1. An entrant without "posIdx" reads as 0 and is counted as ignored.
        if (place < 1 || place > placeCount) {
            ++read.ignoredPlaces;
            continue;
        }
        TournamentEntrant entrant;
        entrant.place = static_cast<int>(place);
        readUserParam(user, entrant.param);
        for (const Json::Value& wl : JsonValue::getArray(user, "winLose"))
            entrant.winLose.push_back(JsonValue::getInt(wl, "wl"));
        // Places are not checked for duplicates; two entrants with the same place both stay, in
        // the order of the text.
        read.users.push_back(std::move(entrant));
    }
    for (const Json::Value& id : JsonValue::getArray(json, "rewardUserList")) {
        if (id.isNumeric()) read.rewardUserList.push_back(JsonValue::toUInt(id));
    }
    const Json::Value& rewards = JsonValue::getArray(json, "rewardList");
    // Only the first element is used, and it must be an object; further rewards in the list are
    // passed over.
    if (!rewards.empty() && JsonValue::at(rewards, 0).isObject()) {
        read.hasReward = true;
        read.reward = readItem(JsonValue::at(rewards, 0));
    }
    out = std::move(read);
    return true;
}

TournamentCeremony ReadTournamentCeremony(const std::string& text) {
    TournamentCeremony out;
    Json::Value json;
    if (!parseObject(text, json)) return out;
    const Json::Value& victor = JsonValue::getObject(json, "vicUser");
    if (victor.isObject()) readUserParam(victor, out.champion);
    const Json::Value& equip = JsonValue::getObject(json, "unitEquip");
    if (equip.isObject()) {
        if (JsonValue::isString(equip, "nm")) out.modelName = JsonValue::getString(equip, "nm");
        // These are added behind the default pair, which stays first: one element with "tp" "Sub"
        // and "idx" 2 gives Main 1, then Sub 2.
        for (const Json::Value& eq : JsonValue::getArray(equip, "eq"))
            out.equipment.emplace_back(JsonValue::getString(eq, "tp"), JsonValue::getInt(eq, "idx"));
    }
    for (const Json::Value& item : JsonValue::getArray(json, "rewardList")) out.prizes.push_back(readItem(item));
    // Needs the champion's id, so it has to come after "vicUser" is read.
    if (!holdsUserID(json, "rewardUserList", out.champion.userID)) out.prizes.clear();
    return out;
}

bool IsDispRewardByWinnerUserID(const std::string& text, const char* key, uint32_t userID) {
    Json::Value json;
    return parseObject(text, json) && holdsUserID(json, key, userID);
}

int ParsePlaceAfterPrefix(const char* name, const char* prefix, int placeCount) {
    if (name == nullptr || prefix == nullptr) return 0;
    const size_t n = strlen(prefix);
    if (strncasecmp(name, prefix, n) != 0) return 0;
    const char* digits = name + n;
    // strtol would skip leading blanks and accept a sign, so the first character must be a digit.
    // With prefix "no" and 4 places, "NO3" gives 3 since case is ignored, while "no+3", "no3a" and
    // "no5" give 0.
    if (*digits < '0' || *digits > '9') return 0;
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    const long place = strtol(digits, &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') return 0;
    return place >= 1 && place <= placeCount ? static_cast<int>(place) : 0;
}

int TMTExtendLineIndexs::getLength() const {
    int n = 0;
    while (n < 8 && idx[n] != 0) ++n;
    return n;
}

// For place 1 of 8 the result is 0, 3, 4 and 6 for n of 0 to 3: with one win the first three
// entries are won, and with three wins the whole row, as no fourth mark exists and the length is
// returned.
int TMTExtendLineIndexs::getHookIdx(int n) const {
    const int length = getLength();
    int seen = 0;
    for (int i = 0; i < length; ++i) {
        if ((idx[i] & kHook) == 0) continue;
        if (seen == n) return i;
        ++seen;
    }
    return length;
}

int GetTournamentMaxUserCount(int userCount) { return userCount == 4 || userCount == 8 ? userCount : 0; }
int GetTournamentPivotCount(int userCount) { return userCount == 4 ? 12 : userCount == 8 ? 28 : 0; }
// -1 and not 0 for other sizes, because 0 is a valid line index.
int GetTournamentFinalLine(int userCount) { return userCount == 4 ? 10 : userCount == 8 ? 26 : -1; }

const std::vector<TMTLinePivot>& GetTournamentLines(int userCount) {
    return userCount == 4 ? kLines4 : userCount == 8 ? kLines8 : kNoLines;
}

// Returns a copy of the row, so changing it does not touch the table. The zero row has length 0.
TMTExtendLineIndexs GetTournamentExtendLine(int userCount, int place) {
    if (userCount == 4 && place >= 1 && place <= 4) return kRows4[place];
    if (userCount == 8 && place >= 1 && place <= 8) return kRows8[place];
    return TMTExtendLineIndexs();
}

// Counting stops at the first entry that is not a win: {1, 1, 2} gives 2, and {1, 0, 1} gives 1.
int GetTournamentWinCount(const std::vector<int>& winLose) {
    int wins = 0;
    while (wins < static_cast<int>(winLose.size()) && winLose[wins] == kTmtWin) ++wins;
    return wins;
}

// Only the last result counts, so a player with no matches yet has not lost.
bool IsTournamentLose(const std::vector<int>& winLose) { return !winLose.empty() && winLose.back() == kTmtLose; }

}  // namespace BtlClient
