// The development server's answers to the lobby's requests: rooms near the
// player, target castles (with their defence placements), the festival, the stadium, the group-chat tournament, room codes and the battle starts.

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "DevGameServer.h"
#include "Util/DateTime.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

const auto parse = &parseSample;

const auto timeFromNow = &sampleTimeFromNow;

// Builds one opponent castle. Only the ID, name and castle level differ between castles; the
// money, walls, cannon and units are the same for each, so a change to the literal reaches both
// targets() and targetOf().
Json::Value target(unsigned userID, const char* name, int castleLv) {
    Json::Value ghost = parse(R"({"money": 1200, "costOfFood": 30, "leaderUnitID": 10000, "centerWallLv": 2,
        "sideWallLv": 2, "cannonLv": 1, "btlFldID": 1, "isFriend": 0, "moneyScale": 1,
        "buguCastleCenterWall": 0, "buguCastleSideWall": 0, "leaderUnitName": "",
        "unit": [{"unitID": 10000, "buguID": []}, {"unitID": 10020, "buguID": [1]}],
        "eventName": ""})");
    ghost["defenseUnits"] = DefenceSample::kText;
    ghost["userID"] = userID;
    ghost["name"] = name;
    ghost["castleLv"] = castleLv;
    return ghost;
}

}  // namespace

// Whole seconds of the system's wall clock, with the fraction cut off. Setting the machine's clock
// moves it, so two readings need not be in order.
int64_t sampleNowSec() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string sampleTimeText(int64_t sec) {
    // The count is narrowed to 32 signed bits, so a time must not pass 2147483647, which in Unix
    // seconds falls in January 2038.
    Util::DateTime t;
    t.setPastSec(static_cast<int32_t>(sec));
    return t.toString(0);
}

// A negative offset gives a time already past: -3600 is an hour ago.
std::string sampleTimeFromNow(int64_t offsetSec) { return sampleTimeText(sampleNowSec() + offsetSec); }

Json::Value LobbySample::rooms() {
    // The tokens are above 4294967295, so they need a 64-bit integer. The records leave out
    // different keys on purpose of variety in the list: the second has no name and the third no
    // unitID.
    return parse(R"([
        {"userID": 200001, "unitID": 10000, "isFriend": 1, "mode": 11, "token": 7000000001, "restriction": 0,
         "joinMemberCount": 1, "fullMemberCount": 2, "stageID": 0, "defenseDeckBattle": 0,
         "name": "ALDER", "unitName": ""},
        {"userID": 200003, "unitID": 10020, "mode": 62, "token": 7000000002, "joinMemberCount": 2,
         "fullMemberCount": 3, "stageID": 201},
        {"userID": 200004, "mode": 51, "token": 7000000003, "joinMemberCount": 2, "fullMemberCount": 2,
         "audienceNum": 3, "audienceMax": 20, "name": "CEDAR"},
        {"userID": 200002, "unitID": 20010, "isFriend": 1, "mode": 32, "token": 7000000004, "joinMemberCount": 1,
         "fullMemberCount": 2, "name": "BRIAR"}])");
}

namespace {
// A position text of the request ("%lf"); NaN when missing or not a number.
double degrees(const Json::Value& request, const char* key) {
    const std::string text = Util::JsonValue::getString(request, key);
    // The empty text must be caught here: strtod would convert nothing, leave the end at the
    // terminator and so pass the check below as 0.
    if (text.empty() || text.size() > 32) return std::nan("");
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be the number, so "35.6x" gives NaN. strtod also takes "inf" and "nan",
    // which is why the caller still tests for finite values.
    return end && *end == '\0' ? value : std::nan("");
}
}  // namespace

Json::Value LobbySample::roomsFor(const Json::Value& request) {
    Json::Value list = rooms();
    const double lat = degrees(request, "dlat"), lon = degrees(request, "dlon");
    // A position counts only when both parts are finite and in range and they are not both zero.
    // Latitude 0 with longitude 139.7 is a position; 0 with 0 is not, nor is latitude 95.
    const bool fixed = std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90 && std::fabs(lon) <= 180 &&
                       (lat != 0.0 || lon != 0.0);
    // Without a position the answer is the four fixed rooms; with one it is five.
    if (!fixed) return list;
    Json::Value near = parse(R"({"unitID": 10000, "mode": 51, "token": 7000000005, "joinMemberCount": 1,
                                 "fullMemberCount": 2, "name": "DELL"})");
    near["userID"] = kNearHostID;
    // append adds at the end, so a new array is built to put the near room first.
    Json::Value out(Json::arrayValue);
    out.append(near);
    for (const Json::Value& room : list) out.append(room);
    return out;
}

Json::Value LobbySample::targets() {
    Json::Value answer(Json::objectValue);
    answer["costOfPaging"] = 50;
    answer["stealth"] = 0;
    // The key does not exist yet: the first append turns its null value into an array.
    answer["opponentInfo"].append(target(300001, "DUNE", 3));
    answer["opponentInfo"].append(target(300002, "EMBER", 5));
    answer["opponentInfo"].append(target(300003, "FJORD", 2));
    return answer;
}

// The ID is not looked up in targets(): any ID gets a castle of level 4, and 300001 comes back as
// RIVAL. 200001 keeps the name that rooms() gives the same user.
Json::Value LobbySample::targetOf(unsigned userID) {
    Json::Value answer(Json::objectValue);
    answer["costOfPaging"] = 0;
    answer["opponentInfo"].append(target(userID, userID == 200001 ? "ALDER" : "RIVAL", 4));
    return answer;
}

Json::Value LobbySample::battleStart() {
    return parse(R"({"btlFldID": 1, "downCoefficient": 10, "castleDownMoney": 500, "fortDownMoney": 20,
                     "castleHP": 3000})");
}

Json::Value LobbySample::festival() {
    Json::Value answer = parse(R"({"eventID": 4000, "resultOpenFlg": 0, "entry": 1, "soloEntry": 1, "tagEntry": 0,
                                   "trioEntry": 0, "customer": 0, "eventName": "VORNHALL FES"})");
    // The periods are set around the moment of asking, so opening, entry and festival are all
    // under way in each answer. Entry and festival both end a day ahead.
    answer["openDate"] = timeFromNow(-86400);
    answer["closeDate"] = timeFromNow(86400 * 7);
    answer["entryStartDate"] = timeFromNow(-86400);
    answer["entryEndDate"] = timeFromNow(86400);
    answer["fesStartDate"] = timeFromNow(-3600);
    answer["fesEndDate"] = timeFromNow(86400);
    return answer;
}

Json::Value LobbySample::stadium() {
    return parse(R"({"passInfo": {"single": {"ticketID": 0, "winCount": 0, "loseCount": 0, "isBattleEntry": 0},
                                  "multi": {"ticketID": 0, "winCount": 0, "loseCount": 0, "isBattleEntry": 0}}})");
}

Json::Value LobbySample::entryCode(const std::string& code) {
    // The comparison is exact, including upper and lower case. A refused code gets the flag alone,
    // without mode, team or token.
    if (code != kEntryCode) return parse(R"({"validEntryCode": 0})");
    return parse(R"({"validEntryCode": 1, "battleMode": 51, "teamID": 3, "token": 7000000009})");
}

void DevGameServer::scriptLobby() {
    const Json::Value empty(Json::objectValue);
    // Answers given to script() are built once, here; those given to scriptWith() are built anew
    // for each request. The handlers below capture nothing and touch no server state, so they take
    // no lock.
    game_->script("gps/sendLocation", empty);
    // "gps/info2" is the trophy sample's (TrophySample.cpp), which lists these for the other modes.
    game_->script("battle/getCastleAttackUser", LobbySample::targets());
    game_->scriptWith("battle/getCastleAttackForUserID", [](const Json::Value& action) {
        testkit::ActionScript script;
        script.response = LobbySample::targetOf(Util::JsonValue::getUInt(action, "targetUserID"));
        return script;
    });
    for (const char* start : {"battle/questMultiStart", "battle/subdueStart", "battle/subdueSpecialStart",
                              "battle/struggleStart"}) {
        game_->script(start, LobbySample::battleStart());
    }
    game_->script("matching/isRoomUse", parse(R"({"entryPossible": 1, "rate": 100.0})"));
    game_->script("battle/getLeaderBattle", parse(R"({"eventSchedule": []})"));
    // The raid states are RaidSample's.
    game_->script("matching/switchRecruitmentCond", empty);
    game_->script("matching/switchRecruitmentCond2", empty);
    game_->script("groupChatTournament/info", parse(R"({"tournamentInfo": {"rubyEntryMaxCount": 3}})"));
    // Built per request because of its dates: an answer made once at start-up would show the
    // festival as over after a day of running.
    game_->scriptWith("battle/festivalInfo", [](const Json::Value&) {
        testkit::ActionScript script;
        script.response = LobbySample::festival();
        return script;
    });
    game_->script("stadium/getInfo", LobbySample::stadium());
    game_->script("stadium/usePass", empty);
    game_->scriptWith("matching/checkEntryCode", [](const Json::Value& action) {
        testkit::ActionScript script;
        script.response = LobbySample::entryCode(Util::JsonValue::getString(action, "entryCode"));
        return script;
    });
}

}  // namespace devserver
