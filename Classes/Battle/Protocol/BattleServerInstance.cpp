#include "Battle/Protocol/BattleServerInstance.h"

#include "Util/JsonValue.h"
#include "engine/base/ResetRegistry.h"

namespace {
BattleServerInstance* currentInstance = nullptr;
}

BattleServerInstance::BattleServerInstance() = default;

BattleServerInstance::~BattleServerInstance() {
    if (currentInstance == this) currentInstance = nullptr;
}

BattleServerInstance* BattleServerInstance::getInstanceQQ() { return currentInstance; }

void BattleServerInstance::setInstance(BattleServerInstance* host) {
    static const bool registered = [] {
        engine::registerStateReset("BattleServerInstance", [] { currentInstance = nullptr; });
        return true;
    }();
    (void)registered;
    currentInstance = host;
}

void BattleServerInstance::sendServerCmd(const Json::Value& json) {
    sentServerCmds.push_back(SentServerCmd{Util::JsonValue::getString(json, "cmd"), json});
    if (commandChannel) commandChannel("ServerCmd", json, Util::JsonValue::getUInt(json, "userID"));
}

void BattleServerInstance::sendClientCmd(const Json::Value& json, unsigned userID) {
    if (commandChannel) commandChannel("ClientCmd", json, userID);
}

std::vector<Json::Value> BattleServerInstance::getSentServerCmds(const std::string& name) const {
    std::vector<Json::Value> found;
    for (const SentServerCmd& cmd : sentServerCmds) {
        if (cmd.name == name) found.push_back(cmd.json);
    }
    return found;
}
