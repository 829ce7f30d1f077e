#include "Battle/Protocol/BattleReqCmd.h"

#include "Battle/Protocol/BattleCmdFactory.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"

namespace BattleClientReqCmd {

ReqCmdBase::~ReqCmdBase() = default;

void ReqCmdBase::writeMembers(Json::Value&) const {}

Json::Value ReqCmdBase::toJson() const {
    Json::Value json(Json::objectValue);
    writeMembers(json);
    json["cmd"] = getCmdName();
    json["userID"] = static_cast<Json::UInt>(userID);
    return json;
}

void ReqCmdBase::send(Json::Value& json, bool) {
    json["cmd"] = getCmdName();
    json["userID"] = static_cast<Json::UInt>(getUserID());
    if (BattleServerInstance* host = BattleServerInstance::getInstanceQQ()) host->sendClientCmd(json, getUserID());
}

std::unique_ptr<ReqCmdBase> ReqCmdBase::recvCmd(const Json::Value& json) {
    if (!json.isObject()) return nullptr;
    const Json::Value& name = Util::JsonValue::member(json, "cmd");
    if (!name.isString()) return nullptr;
    const ReqTableEntry* entry = findReqByPrefix(name.asString());
    if (!entry || !entry->read) return nullptr;
    return std::unique_ptr<ReqCmdBase>(entry->read(json));
}

std::unique_ptr<ReqCmdBase> ReqCmdBase::recvCmd(const std::string& jsonText) {
    Json::Value json;
    if (!Util::JsonValue::parse(jsonText, json)) return nullptr;
    return recvCmd(json);
}

}  // namespace BattleClientReqCmd
