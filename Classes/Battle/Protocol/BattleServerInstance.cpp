#include "Battle/Protocol/BattleServerInstance.h"

#include "Util/JsonValue.h"

BattleServerInstance::BattleServerInstance() = default;

BattleServerInstance::~BattleServerInstance() = default;

void BattleServerInstance::sendServerCmd(const Json::Value& json) {
    sentServerCmds.push_back(SentServerCmd{Util::JsonValue::getString(json, "cmd"), json});
}

std::vector<Json::Value> BattleServerInstance::getSentServerCmds(const std::string& name) const {
    std::vector<Json::Value> found;
    for (const SentServerCmd& cmd : sentServerCmds) {
        if (cmd.name == name) found.push_back(cmd.json);
    }
    return found;
}
