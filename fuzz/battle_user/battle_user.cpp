// A battle user as the game server declares it: arbitrary bytes as the JSON
// of one user (identity, deck member) and as the comma-separated sub-leader
// text. Nothing may crash or leak; the record stays consistent afterwards.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void quiet(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink(quiet);
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json::Value json;
    Util::JsonValue::parse(text, json);

    DataBase::AllUsers users;
    users.AppendDummyUser(1);
    DataBase::UserInfo* user = users.GetUserInfo(1);
    check(user && user->initWithJson(json) == 1);
    user->deck.setSubLeaderUnitIDs(text);
    check(!text.empty() || user->deck.subLeaderUnitIDs.empty());

    std::string shout;
    user->getShoutText(shout, static_cast<int>(size % 9));

    // Handing a record to the table under its ID keeps exactly one owner
    // (it may replace the first record, which must not be touched after).
    std::unique_ptr<DataBase::UserInfo> moved(new DataBase::UserInfo());
    moved->initWithJson(json);
    const unsigned id = moved->userID;
    users.AppendUser(std::move(moved));
    check(users.GetUserInfo(id) != nullptr);
    users.ClearAllUser();

    engine::setLogSink(nullptr);
    engine::resetAllState();
    return 0;
}
