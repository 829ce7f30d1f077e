#include "Battle/Protocol/BattleServerCmd.h"

#include "Battle/Protocol/BattleServerInstance.h"

namespace BattleServerCmd {

CmdBase::~CmdBase() = default;

void CmdBase::setCommonJson(BattleServerInstance*, Json::Value& json) {
    json["cmd"] = getCmdName();
    json["chrID"] = static_cast<Json::UInt>(getChrID());
    json["cn"] = getCmdNumber();
    json["exf"] = getExecFrame();
}

void CmdBase::send(BattleServerInstance* host, Json::Value& json, bool) {
    json["userID"] = static_cast<Json::UInt>(getUserID());
    if (host) host->sendServerCmd(json);
}

CmdChangeCondition::CmdChangeCondition(unsigned user, unsigned chr, int speedUp) {
    userID = user;
    chrID = chr;
    spdUp = speedUp;
}

uint32_t CmdChangeCondition::getBit(int index) {
    return index >= 0 && index < 32 ? (1u << index) : 0u;
}

void CmdChangeCondition::append(int index) {
    if (index == 0) return;
    appBit |= getBit(index);
    remBit &= ~getBit(index);
}

void CmdChangeCondition::remove(int index) {
    if (index == 0) return;
    remBit |= getBit(index);
    appBit &= ~getBit(index);
}

void CmdChangeCondition::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["appBit"] = static_cast<Json::UInt>(appBit);
    json["remBit"] = static_cast<Json::UInt>(remBit);
    json["spdUp"] = spdUp;
    send(host, json, true);
}

}  // namespace BattleServerCmd
