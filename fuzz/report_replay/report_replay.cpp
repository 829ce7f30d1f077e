// A battle report's replay answer ("battle/getReplayData"): any text, read
// as JSON; a string is taken as the Base64 of a saved replay. A refusal keeps
// no replay; an accepted one is a replay to watch that holds commands.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Battle/Scene/BattleClientInfo.h"
#include "CastleTown/UIBtlReport.h"
#include "Util/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Json::Value answer;
    const char* text = reinterpret_cast<const char*>(data);
    if (!Util::JsonValue::parse(text, text + size, answer)) answer = Json::Value(std::string(text, size));
    gBattleClientInfo.clear(1);
    const bool ok = CslTown::UIBtlReport::loadReplayText(answer);
    if (ok != gBattleClientInfo.replayData.isEffective()) __builtin_trap();
    if (ok && gBattleClientInfo.battleMode != Battle::BattleMode::Replay) __builtin_trap();
    if (!ok && !answer.isString() && gBattleClientInfo.replayData.isEffective()) __builtin_trap();
    return 0;
}
