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

namespace {

// Sends the command and reads the sent text back as the same command.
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
    if (!again) __builtin_trap();
    return cmd;
}

template <class T>
void readJson(const Json::Value& json, BattleServerInstance& host) {
    std::unique_ptr<T> cmd = sendAndRead<T>(json, host);
    if (!cmd) return;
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
    readBytes<CmdTeamInfo>(bytes);
    readBytes<CmdKeen>(bytes);
    readBytes<CmdShout>(bytes);
    readBytes<CmdBallCost>(bytes);
    readBytes<CmdBuildDeck>(bytes);
    readBytes<CmdUnitStatus>(bytes);
    readBytes<CmdUnitEquipment>(bytes);
    readBytes<CmdFieldBasicInfo>(bytes);
    readBytes<CmdKeenCalcFactor>(bytes);
    return 0;
}
