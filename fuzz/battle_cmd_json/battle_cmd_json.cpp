// A command or request's JSON text as the channel hands it over: both name
// tables read it, and whatever they build is sent again, which must give a
// text that reads back to a command of the same name.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (std::unique_ptr<BattleServerCmd::CmdBase> cmd = BattleServerCmd::CmdBase::recvCmd(text)) {
        BattleServerInstance host;
        std::vector<Json::Value> sent;
        host.setSentServerCmdObserver([&](const Json::Value& json) { sent.push_back(json); });
        cmd->sendCmd(&host);
        if (sent.size() != 1) __builtin_trap();
        std::unique_ptr<BattleServerCmd::CmdBase> again = BattleServerCmd::CmdBase::recvCmd(sent[0]);
        if (!again || std::string(again->getCmdName()) != cmd->getCmdName()) __builtin_trap();
    }

    if (std::unique_ptr<BattleClientReqCmd::ReqCmdBase> req = BattleClientReqCmd::ReqCmdBase::recvCmd(text)) {
        std::unique_ptr<BattleClientReqCmd::ReqCmdBase> again = BattleClientReqCmd::ReqCmdBase::recvCmd(req->toJson());
        if (!again || std::string(again->getCmdName()) != req->getCmdName()) __builtin_trap();
        if (again->getUserID() != req->getUserID()) __builtin_trap();
    }
    return 0;
}
