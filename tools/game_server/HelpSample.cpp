#include <memory>
#include <mutex>
#include <set>

#include "DevGameServer.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

// One request of each kind the help screen lists: a league room, a cannon,
// a raid without its stage (refused), a trophy room, the struggle and a
// kind the screen does not show.
const char* const kHelpList = R"({"helpInfo": [
    {"userID": 200001, "kind": 1, "mode": 13, "leaderUnitID": 10010, "isFriend": 1, "remainingSeconds": 170,
     "token": 7000000101, "name": "Aldric", "leaderUnitName": "Knight", "createDate": "2026-01-01 00:00:00"},
    {"userID": 200002, "kind": 2, "mode": 32, "leaderUnitID": 10020, "isFriend": 0, "remainingSeconds": 25,
     "token": 7000000102, "name": "Bryn", "leaderUnitName": "Archer", "createDate": "2026-01-01 00:00:00"},
    {"userID": 200003, "kind": 1, "mode": 62, "leaderUnitID": 10000, "isFriend": 1, "remainingSeconds": 120,
     "token": 7000000103, "name": "Cato", "createDate": "2026-01-01 00:00:00"},
    {"userID": 200004, "kind": 1, "mode": 72, "leaderUnitID": 10000, "isFriend": 0, "remainingSeconds": 8,
     "token": 7000000104, "name": "Dara", "createDate": "2026-01-01 00:00:00"},
    {"userID": 200005, "kind": 3, "mode": 100, "leaderUnitID": 10000, "isFriend": 1,
     "token": 0, "name": "Edda", "createDate": "2026-01-01 00:00:00"},
    {"userID": 200006, "kind": 1, "mode": 99, "token": 7000000106, "name": "Finn"}
]})";

// An error code for a cannon fired twice.
constexpr int kErrCannonFired = 30101;

}  // namespace

// "help/info" lists the sample requests; "help/helpCannon" fires each
// request's cannon once and refuses a token fired before or not listed.
void DevGameServer::scriptHelp() {
    game_->script("help/info", parseSample(kHelpList));
    struct Fired {
        std::mutex mutex;
        std::set<unsigned long long> tokens;
    };
    auto fired = std::make_shared<Fired>();
    game_->scriptWith("help/helpCannon", [fired](const Json::Value& action) {
        testkit::ActionScript script;
        const unsigned long long token = Util::JsonValue::getUInt64(action, "token");
        const bool listed = token == 7000000102ULL;
        std::lock_guard<std::mutex> lock(fired->mutex);
        if (!listed || !fired->tokens.insert(token).second) script.err = kErrCannonFired;
        return script;
    });
}

}  // namespace devserver
