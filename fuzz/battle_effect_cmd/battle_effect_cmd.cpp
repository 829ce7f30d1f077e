// The damage, condition, building, bullet and floor commands from outside
// bytes: the input read as a command's JSON text by every reader, and as
// chunk container bytes by every record parser. Whatever is read must send
// itself again and read back; a container written from a parsed record must
// parse to the same record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"

namespace {

template <class T>
std::unique_ptr<T> sendAndRead(const Json::Value& json, BattleServerInstance& host) {
    std::unique_ptr<T> cmd(T::recvJson(json));
    if (!cmd) return nullptr;
    cmd->sendCmd(&host);
    if (host.getSentServerCmds().empty()) __builtin_trap();
    Json::Value sent;
    if (!Util::JsonValue::parse(Util::JsonValue::toCompactString(host.getSentServerCmds().back().json), sent)) {
        __builtin_trap();
    }
    std::unique_ptr<T> again(T::recvJson(sent));
    if (!again || again->getChrID() != cmd->getChrID()) __builtin_trap();
    return cmd;
}

template <class T>
void readJson(const Json::Value& json, BattleServerInstance& host) {
    std::unique_ptr<T> cmd = sendAndRead<T>(json, host);
    if (!cmd) return;
    std::vector<uint8_t> bytes;
    if (cmd->serialize(bytes) != bytes.size()) __builtin_trap();
    std::unique_ptr<T> back = T::parse(bytes);
    if (!back || back->recordBytes() != cmd->recordBytes()) __builtin_trap();
}

template <class T>
void readBytes(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<T> cmd = T::parse(bytes);
    if (!cmd) return;
    std::vector<uint8_t> again;
    cmd->serialize(again);
    std::unique_ptr<T> back = T::parse(again);
    if (!back || back->recordBytes() != cmd->recordBytes()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace BattleServerCmd;
    Json::Value json;
    if (Util::JsonValue::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size, json)) {
        BattleServerInstance host;
        readJson<CmdDamage>(json, host);
        readJson<CmdRecover>(json, host);
        readJson<CmdChangeCondition>(json, host);
        readJson<CmdBuildBuilding>(json, host);
        readJson<CmdShotBulletToCell>(json, host);
        readJson<CmdShotBulletToUnit>(json, host);
        readJson<CmdOccupy>(json, host);
        readJson<CmdCreateDamageFloor>(json, host);
        readJson<CmdDamageFloorEffect>(json, host);
        sendAndRead<CmdBuildingEvent>(json, host);
        sendAndRead<CmdFortAction>(json, host);
    }
    const std::vector<uint8_t> bytes(data, data + size);
    readBytes<CmdDamage>(bytes);
    readBytes<CmdRecover>(bytes);
    readBytes<CmdChangeCondition>(bytes);
    readBytes<CmdBuildBuilding>(bytes);
    readBytes<CmdShotBulletToCell>(bytes);
    readBytes<CmdShotBulletToUnit>(bytes);
    readBytes<CmdOccupy>(bytes);
    readBytes<CmdCreateDamageFloor>(bytes);
    readBytes<CmdDamageFloorEffect>(bytes);
    return 0;
}
