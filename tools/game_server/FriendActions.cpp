// The development server's answers to the friend screens and the badge
// exchange. The sample players stand in a fixed book: two friends, one
// player whose request waits for the player's answer, and strangers the
// searches and the nearby list find. Each player's relation to the sample
// player (0 none, 1 applied, 2 asked the player, 3 friend) is kept, so that
// an accepted request or a deleted friend shows in the next "friend/info".

#include "DevGameServer.h"

#include <algorithm>
#include <cctype>

#include "Util/JsonValue.h"

namespace devserver {

namespace {

using Util::JsonValue;

constexpr int kErrRequested = 10121;
constexpr int kErrAlreadyFriends = 10122;
constexpr int kErrNobodyFound = 9999;

struct SamplePlayer {
    unsigned userID;
    const char* name;
    int leaderUnitID;
    int castleLv;
    int status;  // the sample player's relation at start-up
    int offsetSec;  // the last access, before now
    const char* details;  // the rest of the record, as JSON members
};

// Friends first, then the request, then strangers.
const SamplePlayer kBook[] = {
    {200001, "ALDER", 10000, 4, 3, -3 * 3600,
     R"("cannonLv": 2, "centerWallLv": 2, "sideWallLv": 1, "unitCount": 12, "leagueClass": 3, "umap": 120,
        "tsuyoPt": 0, "trophyCountD1": 2, "trophyCountD2": 1, "trophyCountD3": 0, "haveBadgeByRank": [3, 1, 0],
        "winLoseData": {"totalCount": 9, "winCount": 5, "drawCount": 1, "loseCount": 3})"},
    {200002, "BRIAR", 10010, 2, 3, -2 * 86400,
     R"("cannonLv": 1, "centerWallLv": 1, "sideWallLv": 1, "unitCount": 6, "leagueClass": 1, "umap": 40,
        "winLoseData": {"totalCount": 2, "winCount": 0, "drawCount": 0, "loseCount": 2})"},
    {200003, "CEDAR", 10020, 3, 2, -40 * 60,
     R"("cannonLv": 1, "centerWallLv": 2, "sideWallLv": 2, "unitCount": 8, "leagueClass": 2, "umap": 75)"},
    {200020, "DELL", 10000, 5, 0, -5 * 60,
     R"("cannonLv": 3, "centerWallLv": 2, "sideWallLv": 2, "unitCount": 15, "leagueClass": 4, "umap": 210,
        "lat": 356895, "lon": 1396917)"},
    {200021, "ELM", 10010, 2, 0, -26 * 3600,
     R"("cannonLv": 1, "centerWallLv": 1, "sideWallLv": 1, "unitCount": 4, "leagueClass": 1, "umap": 10,
        "lat": 356900, "lon": 1396920)"},
};

const SamplePlayer* findSample(unsigned userID) {
    for (const SamplePlayer& p : kBook)
        if (p.userID == userID) return &p;
    return nullptr;
}

Json::Value record(const SamplePlayer& p, int status) {
    Json::Value r = parseSample((std::string("{") + p.details + "}").c_str());
    r["userID"] = p.userID;
    r["name"] = p.name;
    r["friendCode"] = "DEV" + std::to_string(p.userID);
    r["leaderUnitID"] = p.leaderUnitID;
    r["castleLv"] = p.castleLv;
    r["status"] = status;
    r["accessTime"] = sampleTimeFromNow(p.offsetSec);
    return r;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool friendUserID(const Json::Value& request, unsigned& out) {
    const Json::Value& id = JsonValue::member(request, "friendUserID");
    if (!id.isUInt()) return false;
    out = id.asUInt();
    return findSample(out) != nullptr;
}

}  // namespace

bool DevGameServer::isSamplePlayer(unsigned userID) { return findSample(userID) != nullptr; }

int DevGameServer::friendStatusLocked(unsigned userID) {
    if (!friendsSet_) {
        friendsSet_ = true;
        friendStatus_.clear();
        // A new player knows nobody yet; the chat player has taken the
        // request already, so three friends can fill and grow a room.
        if (startup_.player != "new")
            for (const SamplePlayer& p : kBook)
                friendStatus_[p.userID] = startup_.player == "chat" && p.status == 2 ? 3 : p.status;
    }
    const auto at = friendStatus_.find(userID);
    return at == friendStatus_.end() ? 0 : at->second;
}

Json::Value DevGameServer::chatMemberRecord(unsigned userID) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (const SamplePlayer* p = findSample(userID)) return record(*p, friendStatusLocked(userID));
    Json::Value r(Json::objectValue);
    r["userID"] = userID;
    r["name"] = "YOU";
    r["leaderUnitID"] = 10000;
    r["castleLv"] = 3;
    r["status"] = 0;
    r["accessTime"] = sampleTimeFromNow(0);
    return r;
}

void DevGameServer::scriptFriends() {
    game_->scriptWith("friend/info", [this](const Json::Value&) {
        testkit::ActionScript script;
        Json::Value list(Json::arrayValue);
        std::lock_guard<std::mutex> lock(mutex_);
        for (const SamplePlayer& p : kBook)
            if (const int status = friendStatusLocked(p.userID); status != 0) {
                Json::Value r = record(p, status);
                // The friend list's records name their umap points so.
                r["umapCount"] = r["umap"];
                list.append(r);
            }
        script.response["list"] = list;
        script.response["shortBonusNum"] = 0;
        script.response["shortRemainNum"] = 0;
        script.response["longBonusNum"] = 0;
        script.response["longRemainNum"] = 0;
        return script;
    });
    // A relation change {"friendUserID"}: the statuses it starts from, the
    // one it leaves, and the error for any other (0: none).
    struct Change {
        const char* act;
        int from;
        int to;
        int otherErr;
        int friendErr;
    };
    static const Change kChanges[] = {
        {"friend/applyAllow", 2, 3, kBadRequestErr, kErrAlreadyFriends},
        {"friend/applyDeny", 2, 0, kBadRequestErr, kBadRequestErr},
        {"friend/applyCancel", 1, 0, kBadRequestErr, kBadRequestErr},
        {"friend/delete", 3, 0, kBadRequestErr, kBadRequestErr},
    };
    for (const Change& c : kChanges) {
        game_->scriptWith(c.act, [this, c](const Json::Value& request) {
            testkit::ActionScript script;
            unsigned id = 0;
            if (!friendUserID(request, id)) {
                script.err = kBadRequestErr;
                return script;
            }
            std::lock_guard<std::mutex> lock(mutex_);
            const int status = friendStatusLocked(id);
            if (status == c.from) friendStatus_[id] = c.to;
            else script.err = status == 3 ? c.friendErr : c.otherErr;
            return script;
        });
    }
    // "friend/apply" {"friendUserID", "applyType"}: a request to a stranger;
    // one who asked the player first becomes a friend (10122).
    game_->scriptWith("friend/apply", [this](const Json::Value& request) {
        testkit::ActionScript script;
        unsigned id = 0;
        if (!friendUserID(request, id) || !JsonValue::member(request, "applyType").isInt()) {
            script.err = kBadRequestErr;
            return script;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        switch (friendStatusLocked(id)) {
            case 0: friendStatus_[id] = 1; break;
            case 1: script.err = kErrRequested; break;
            case 2: friendStatus_[id] = 3; script.err = kErrAlreadyFriends; break;
            default: script.err = kErrAlreadyFriends; break;
        }
        return script;
    });
    // "friend/friendSearch": option 1 by friend code or user ID, 2 by a part
    // of the name, 3 the recent opponents (the strangers); nobody: 9999.
    game_->scriptWith("friend/friendSearch", [this](const Json::Value& request) {
        testkit::ActionScript script;
        const int option = JsonValue::getInt(request, "searchOption", 0);
        const std::string id = JsonValue::getString(request, "publicUserID");
        const std::string name = lower(JsonValue::getString(request, "name"));
        if (option < 1 || option > 3 || (option == 1 && id.empty()) || (option == 2 && name.empty())) {
            script.err = kBadRequestErr;
            return script;
        }
        Json::Value list(Json::arrayValue);
        std::lock_guard<std::mutex> lock(mutex_);
        for (const SamplePlayer& p : kBook) {
            const int status = friendStatusLocked(p.userID);
            const Json::Value r = record(p, status);
            const bool match = option == 1   ? (id == r["friendCode"].asString() || id == std::to_string(p.userID))
                               : option == 2 ? lower(p.name).find(name) != std::string::npos
                                             : status == 0;
            if (match) list.append(r);
        }
        if (list.empty()) script.err = kErrNobodyFound;
        else script.response["userList"] = list;
        return script;
    });
    // "friend/sendLocation": the strangers near the given place.
    game_->scriptWith("friend/sendLocation", [this](const Json::Value& request) {
        testkit::ActionScript script;
        if (!JsonValue::member(request, "lat").isInt() || !JsonValue::member(request, "lon").isInt()) {
            script.err = kBadRequestErr;
            return script;
        }
        script.response = Json::Value(Json::arrayValue);
        std::lock_guard<std::mutex> lock(mutex_);
        for (const SamplePlayer& p : kBook) {
            const int status = friendStatusLocked(p.userID);
            if (status == 3) continue;
            Json::Value r = record(p, status);
            r["unitID"] = p.leaderUnitID;
            r["isFriend"] = 0;
            script.response.append(r);
        }
        return script;
    });
    // "friend/getFriendBonusInfo": both bonuses open, and the strangers of
    // the book recommended for the search.
    game_->scriptWith("friend/getFriendBonusInfo", [this](const Json::Value&) {
        testkit::ActionScript script;
        script.response["shortBonusNum"] = 50;
        script.response["shortRemainNum"] = 3;
        script.response["longBonusNum"] = 100;
        script.response["longRemainNum"] = 5;
        Json::Value recommend(Json::arrayValue);
        std::lock_guard<std::mutex> lock(mutex_);
        for (const SamplePlayer& p : kBook)
            if (p.status == 0) recommend.append(record(p, friendStatusLocked(p.userID)));
        script.response["friendRecommend"] = recommend;
        return script;
    });
    // The exchange: the sample badges, the first one owned.
    game_->script("exchange/info", parseSample(R"({"haveBadgeByRank": [1, 0, 0], "badge": [
        {"bdgID": 1, "haveBadge": 1, "effectTextList": [], "gainCond": [{"flag": 1, "text": ""}]},
        {"bdgID": 2, "haveBadge": 0, "effectTextList": [], "gainCond": [{"flag": 0, "text": ""}]}]})"));
    game_->scriptWith("exchange/exchangeBadge", [](const Json::Value& request) {
        testkit::ActionScript script;
        const Json::Value& id = JsonValue::member(request, "badgeID");
        if (!id.isInt() || id.asInt() <= 0) {
            script.err = kBadRequestErr;
            return script;
        }
        script.response["badgeID"] = id.asInt();
        return script;
    });
}

std::map<unsigned, int> DevGameServer::friendStatuses() {
    std::lock_guard<std::mutex> lock(mutex_);
    friendStatusLocked(0);
    return friendStatus_;
}

}  // namespace devserver
