/*
 * Carries commands both ways between objects and JSON. For sending, setCommonJson stamps the name,
 * number and frame, and send then adds the user and passes the result to deliver, which feeds the
 * replay record and the channel. For receiving, the recvCmd overloads end in one that finds the
 * reader by command name and restores number and frame.
 */
#include "Battle/Protocol/BattleCmdBase.h"

#include "Battle/Protocol/BattleCmdFactory.h"
#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Util/JsonValue.h"

#include <new>

namespace BattleServerCmd {

CmdBase::~CmdBase() = default;

BattleServerLayer* CmdBase::getBattleServerLayer(BattleServerInstance* host) const {
    return host ? host->getBattleServerLayer() : nullptr;
}

void CmdBase::setCommonJson(BattleServerInstance* host, Json::Value& json) { writeCommonJson(host, json); }

void CmdBase::setCommonJson(BattleServerInstance* host, KeptJson::Lease& json) { writeCommonJson(host, json); }

// One body serves both kinds of JSON target, so the two forms can't drift apart.
template <class Members>
void CmdBase::writeCommonJson(BattleServerInstance* host, Members& json) {
    // The names are the classes' own constants: no copy is needed.
    json["cmd"] = Json::StaticString(getCmdName());
    json["chrID"] = static_cast<Json::UInt>(getChrID());
    if (BattleServerLayer* server = getBattleServerLayer(host)) {
        // Effective commands take the counter's value and move it on; others get 0 and leave it
        // alone. With the counter at 7, an effective, a plain and another effective command get 7,
        // 0 and 8. Without a server layer, the number and frame already held are written.
        if (isEffectiveCmdNumberAndExecFrame()) {
            setCmdNumber(server->getCmdNumber());
            server->increaseCmdNumber();
        } else {
            setCmdNumber(0);
        }
        setExecFrame(server->getFrame());
    }
    json["cn"] = getCmdNumber();
    json["exf"] = getExecFrame();
}

void CmdBase::send(BattleServerInstance* host, Json::Value& json, bool record) {
    json["userID"] = static_cast<Json::UInt>(getUserID());
    deliver(host, json, record);
}

void CmdBase::send(BattleServerInstance* host, KeptJson::Lease& json, bool record) {
    json["userID"] = static_cast<Json::UInt>(getUserID());
    deliver(host, json.json(), record);
}

void CmdBase::deliver(BattleServerInstance* host, Json::Value& json, bool record) {
    // Without a host the command is dropped, neither recorded nor sent.
    if (!host) return;
    BattleServerLayer* server = record ? host->getBattleServerLayer() : nullptr;
    // A binary form goes on the channel but not into the record: two texts.
    if (!host->hasCommandTextChannel() || (json.isObject() && json.isMember("bin"))) {
        if (server) server->appendJsonProtocolToRec(json);
        host->sendServerCmd(json);
        return;
    }
    // The text is written once: the record keeps it, the channel carries it.
    const std::string line = Util::JsonValue::toCompactString(json, true);
    // The recording check is made here because this path writes to the replay data directly, not
    // through the layer's JSON call.
    if (server && server->getReplayData().isRecEnabled()) server->getReplayData().appendTextProtocolToRec(line);
    // The channel gets the text without its last character, which only the record keeps. The view
    // points into the local string, so it is valid only during this call.
    host->sendServerCmd(json, std::string_view(line.data(), line.size() - 1));
}

size_t CmdBase::serialize(std::vector<uint8_t>&) const { return 0; }

void CmdBase::setCommandIndexAndExecuteFrame(const Json::Value& json) {
    // Sent signed, read unsigned: a negative or non-number value reads as 0.
    setCmdNumber(static_cast<int>(Util::JsonValue::getUInt(json, "cn")));
    setExecFrame(static_cast<int>(Util::JsonValue::getUInt(json, "exf")));
}

// Returns null for anything but an object with a string name that the table knows and can read.
// The unique_ptr takes over the reader's raw pointer, and the common fields are filled in
// afterwards, so readers needn't handle them.
std::unique_ptr<CmdBase> CmdBase::recvCmd(const Json::Value& json) {
    if (!json.isObject()) return nullptr;
    const Json::Value& name = Util::JsonValue::member(json, "cmd");
    if (!name.isString()) return nullptr;
    const CmdTableEntry* entry = findCmdByName(name.asString());
    if (!entry || !entry->read) return nullptr;
    std::unique_ptr<CmdBase> cmd(entry->read(json));
    if (cmd) cmd->setCommandIndexAndExecuteFrame(json);
    return cmd;
}

std::unique_ptr<CmdBase> CmdBase::recvCmd(const std::string& jsonText) {
    Json::Value json;
    if (!Util::JsonValue::parse(jsonText, json)) return nullptr;
    return recvCmd(json);
}

std::unique_ptr<CmdBase> CmdBase::recvCmd(const BattleCommand& message) { return recvCmd(message.param); }

}  // namespace BattleServerCmd
