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
#include "../CmdFuzzChecks.h"

namespace {

using namespace cmdfuzz;

template <class T>
void readJson(const Json::Value& json, BattleServerInstance& host) {
    if (std::unique_ptr<T> cmd = sendAndRead<T>(json, host, true)) checkContainer(*cmd, true);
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
        sendAndRead<CmdBuildingEvent>(json, host, true);
        sendAndRead<CmdFortAction>(json, host, true);
    }
    const std::vector<uint8_t> bytes(data, data + size);
    checkParsedBytes<CmdDamage>(bytes, true);
    checkParsedBytes<CmdRecover>(bytes, true);
    checkParsedBytes<CmdChangeCondition>(bytes, true);
    checkParsedBytes<CmdBuildBuilding>(bytes, true);
    checkParsedBytes<CmdShotBulletToCell>(bytes, true);
    checkParsedBytes<CmdShotBulletToUnit>(bytes, true);
    checkParsedBytes<CmdOccupy>(bytes, true);
    checkParsedBytes<CmdCreateDamageFloor>(bytes, true);
    checkParsedBytes<CmdDamageFloorEffect>(bytes, true);
    return 0;
}
