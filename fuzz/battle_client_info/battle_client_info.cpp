// A "bci" text of the restart record: arbitrary bytes parsed as JSON and read
// into the battle start parameters. Nothing may crash, leak or overflow; the
// address stays empty, and writing the record, reading that back and writing
// again must give the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Battle/Scene/BattleClientInfo.h"
#include "Util/JsonValue.h"

namespace {
void check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Json::Value json;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!Util::JsonValue::parse(text, json)) json = Json::Value();
    gBattleClientInfo.clear(7);
    gBattleClientInfo.setByJson(json);
    check(!gBattleClientInfo.hasServerAddress());
    Json::Value first;
    gBattleClientInfo.getToJsonValue(first);
    gBattleClientInfo.setByJson(first);
    Json::Value second;
    gBattleClientInfo.getToJsonValue(second);
    check(Util::JsonValue::toCompactString(first) == Util::JsonValue::toCompactString(second));
    // The offline start answer and the field answer read the same bytes leniently.
    gBattleClientInfo.setBtlEventParameterForOffline(json);
    gBattleClientInfo.setBtlFieldIDByJson(json);
    gBattleClientInfo.clear(0);
    return 0;
}
