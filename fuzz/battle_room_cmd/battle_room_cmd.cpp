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
#include "../CmdFuzzChecks.h"

namespace {

using namespace cmdfuzz;

// Room commands are sent without reading back: "nop" is never recorded.
template <class T>
void readJson(const Json::Value& json, BattleServerInstance& host) {
    std::unique_ptr<T> cmd(T::recvJson(json));
    if (!cmd) return;
    cmd->sendCmd(&host);
    checkContainer(*cmd, false);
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
    checkParsedBytes<CmdNoOperation>(bytes, false);
    checkParsedBytes<CmdForcedOperation>(bytes, false);
    checkParsedBytes<CmdAcceptJoin>(bytes, false);
    checkParsedBytes<CmdJoinClientBasicInfo>(bytes, false);
    checkParsedBytes<CmdCloseJoin>(bytes, false);
    checkParsedBytes<CmdSystemNotice>(bytes, false);
    checkParsedBytes<CmdFinishBattle>(bytes, false);
    checkParsedBytes<CmdEndResponse>(bytes, false);
    checkParsedBytes<CmdContinuanceStatus>(bytes, false);
    return 0;
}
