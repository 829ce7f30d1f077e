// The team, cost, deck, status and field commands from outside bytes: the
// input read as a command's JSON text by every reader, and as chunk
// container bytes by every record parser. Whatever is read must write itself
// out again and read back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"
#include "../CmdFuzzChecks.h"

namespace {

using namespace cmdfuzz;

template <class T>
void readJson(const Json::Value& json, BattleServerInstance& host) {
    if (std::unique_ptr<T> cmd = sendAndRead<T>(json, host)) checkContainer(*cmd, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace BattleServerCmd;
    Json::Value json;
    if (Util::JsonValue::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size, json)) {
        BattleServerInstance host;
        readJson<CmdTeamInfo>(json, host);
        readJson<CmdKeen>(json, host);
        readJson<CmdShout>(json, host);
        readJson<CmdBallCost>(json, host);
        readJson<CmdBuildDeck>(json, host);
        readJson<CmdUnitStatus>(json, host);
        readJson<CmdUnitEquipment>(json, host);
        readJson<CmdFieldBasicInfo>(json, host);
        readJson<CmdKeenCalcFactor>(json, host);
        if (auto arr = sendAndRead<CmdBallCostArray>(json, host)) {
            for (int i = 0; i < CmdBallCostArray::kMaxEntries; ++i) arr->toBallCost(i);
        }
        sendAndRead<CmdBuildDeckExtend>(json, host);
        sendAndRead<CmdBuildDeckSelectedSubLeader>(json, host);
        sendAndRead<CmdBadgeShuffleInfo>(json, host);
        sendAndRead<CmdTournamentTable>(json, host);
        sendAndRead<CmdTournamentNotice>(json, host);
    }
    const std::vector<uint8_t> bytes(data, data + size);
    checkParsedBytes<CmdTeamInfo>(bytes, false);
    checkParsedBytes<CmdKeen>(bytes, false);
    checkParsedBytes<CmdShout>(bytes, false);
    checkParsedBytes<CmdBallCost>(bytes, false);
    checkParsedBytes<CmdBuildDeck>(bytes, false);
    checkParsedBytes<CmdUnitStatus>(bytes, false);
    checkParsedBytes<CmdUnitEquipment>(bytes, false);
    checkParsedBytes<CmdFieldBasicInfo>(bytes, false);
    checkParsedBytes<CmdKeenCalcFactor>(bytes, false);
    return 0;
}
