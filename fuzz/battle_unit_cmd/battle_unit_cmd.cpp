// The unit action commands from outside bytes: the input read as a command's
// JSON text through the name table, and as chunk container bytes by every
// record parser. Whatever is read must write itself out again and, for the
// chunk forms, parse back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "../CmdFuzzChecks.h"

namespace {

// Parsed bytes write a stable container, and the command sends itself.
template <class T>
void readBytes(const std::vector<uint8_t>& bytes) {
    cmdfuzz::checkParsedBytes<T>(bytes, true);
    if (std::unique_ptr<T> cmd = T::parse(bytes)) {
        BattleServerInstance host;
        cmd->sendCmd(&host);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace BattleServerCmd;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (std::unique_ptr<CmdBase> cmd = CmdBase::recvCmd(text)) {
        BattleServerInstance host;
        std::vector<Json::Value> sent;
        host.setSentServerCmdObserver([&sent](const Json::Value& json) { sent.push_back(json); });
        cmd->sendCmd(&host);
        if (sent.size() != 1) __builtin_trap();
        std::unique_ptr<CmdBase> again = CmdBase::recvCmd(sent[0]);
        if (!again || again->getCmdIdx() != cmd->getCmdIdx()) __builtin_trap();
        std::vector<uint8_t> bytes;
        cmd->serialize(bytes);
        if (const CmdRelocateAllUnit* reloc = cmd->classCmdRelocateAllUnit()) {
            // A relocation read back from its own text holds the same entries.
            if (again->classCmdRelocateAllUnit()->getEntryCount() != reloc->getEntryCount()) __builtin_trap();
        }
    }

    const std::vector<uint8_t> bytes(data, data + size);
    readBytes<CmdSummonUnit>(bytes);
    readBytes<CmdCreateUnit>(bytes);
    readBytes<CmdCreateUnitSpecial>(bytes);
    readBytes<CmdUnitWalk>(bytes);
    readBytes<CmdStartAtk>(bytes);
    readBytes<CmdUnitSlide>(bytes);
    readBytes<CmdSetParent>(bytes);
    readBytes<CmdSkillGrab>(bytes);
    readBytes<CmdNeoSkillEffect>(bytes);
    readBytes<CmdRelocateAllUnit>(bytes);
    return 0;
}
