#include "CastleTown/PlayerInfo.h"

#include "Util/JsonValue.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {

int PlayerInfo::initWithJson(const Json::Value& info) {
    if (!info.isObject()) return 0;
    for (const std::string& name : Util::JsonValue::memberNames(info)) {
        mMerged[name] = Util::JsonValue::member(info, name);
    }
    return 1;
}

void PlayerInfo::release() { mMerged = Json::Value(Json::objectValue); }

PlayerInfo* GetCurrentPlayerInfo() {
    static PlayerInfo* current = nullptr;
    if (!current) {
        current = new PlayerInfo();
        engine::registerStateReset("CslTown::PlayerInfo", [] {
            delete current;
            current = nullptr;
        });
    }
    return current;
}

int UpdateCurrentUserWithJson(const Json::Value& info) { return GetCurrentPlayerInfo()->initWithJson(info); }

}  // namespace CslTown
