// The room and lifecycle commands from outside bytes: the input read as a
// command's JSON text by every reader, and as chunk container bytes by every
// record parser. Whatever is read must write itself out again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"

namespace {

template <class T>
void readJson(const Json::Value& json, BattleServerInstance& host) {
    std::unique_ptr<T> cmd(T::recvJson(json));
    if (!cmd) return;
    cmd->sendCmd(&host);
    std::vector<uint8_t> bytes;
    if (cmd->serialize(bytes) != bytes.size()) __builtin_trap();
    if (!T::parse(bytes)) __builtin_trap();
}

template <class T>
void readBytes(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<T> cmd = T::parse(bytes);
    if (!cmd) return;
    std::vector<uint8_t> again;
    cmd->serialize(again);
    if (!T::parse(again)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace BattleServerCmd;
    Json::Value json;
    if (Util::JsonValue::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size, json)) {
        BattleServerInstance host;
        readJson<CmdNoOperation>(json, host);
        readJson<CmdForcedOperation>(json, host);
        readJson<CmdAcceptJoin>(json, host);
        readJson<CmdJoinClientBasicInfo>(json, host);
        readJson<CmdCloseJoin>(json, host);
        readJson<CmdSystemNotice>(json, host);
        readJson<CmdFinishBattle>(json, host);
        readJson<CmdEndResponse>(json, host);
        readJson<CmdContinuanceStatus>(json, host);
        std::unique_ptr<CmdPlayClientInfo> info(CmdPlayClientInfo::recvJson(json));
        if (info) info->sendCmd(&host);
    }
    const std::vector<uint8_t> bytes(data, data + size);
    readBytes<CmdNoOperation>(bytes);
    readBytes<CmdForcedOperation>(bytes);
    readBytes<CmdAcceptJoin>(bytes);
    readBytes<CmdJoinClientBasicInfo>(bytes);
    readBytes<CmdCloseJoin>(bytes);
    readBytes<CmdSystemNotice>(bytes);
    readBytes<CmdFinishBattle>(bytes);
    readBytes<CmdEndResponse>(bytes);
    readBytes<CmdContinuanceStatus>(bytes);
    return 0;
}
