// The tournament's bracket JSON as a client reads it back: the input is an
// entry-list text ({"mode", "users": [...]}) or one entrant's record. Each
// entrant is read leniently; written again and read back it must give the
// same record. Nothing may crash, leak or overflow.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Battle/Server/TournamentUser.h"
#include "Util/JsonValue.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void roundTrip(const Json::Value& json) {
    BtlServer::TournamentUser user;
    user.setByJsonForTable(json);
    Json::Value written;
    user.getToJsonValueForTable(written);
    BtlServer::TournamentUser again;
    again.setByJsonForTable(written);
    Json::Value rewritten;
    again.getToJsonValueForTable(rewritten);
    check(written == rewritten);
    check(again.getBattleCount() == user.getBattleCount());
    check(again.isLost() == user.isLost());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Json::Value json;
    if (!Util::JsonValue::parse(std::string(reinterpret_cast<const char*>(data), size), json)) return 0;
    const Json::Value& users = Util::JsonValue::getArray(json, "users");
    if (users.empty()) {
        roundTrip(json);
    } else {
        for (const Json::Value& user : users) roundTrip(user);
    }
    return 0;
}
