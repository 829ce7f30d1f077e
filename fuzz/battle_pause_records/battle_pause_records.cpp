// The pause record: arbitrary bytes parsed and read by it. Nothing may crash;
// a record written and read back must write the same text again. The unit and
// bullet records and the lift and event sets are battle_location_records',
// the other records battle_records'.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Battle/Simulation/BattleRecords.h"
#include "Util/JsonValue.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

template <class Record, class Write, class Read>
void roundTrip(const Json::Value& in, Write write, Read read) {
    Record record;
    read(record, in);
    Json::Value first(Json::objectValue);
    write(record, first);
    const std::string text = Util::JsonValue::toCompactString(first);
    Json::Value parsed;
    check(Util::JsonValue::parse(text, parsed));
    Record back;
    read(back, parsed);
    Json::Value second(Json::objectValue);
    write(back, second);
    check(Util::JsonValue::toCompactString(second) == text);
}

void readAll(const Json::Value& v) {
    roundTrip<Battle::PauseParams>(
        v, [](const Battle::PauseParams& r, Json::Value& o) { r.getToJsonValue(o); },
        [](Battle::PauseParams& r, const Json::Value& i) { r.setByJson(i); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* begin = reinterpret_cast<const char*>(data);
    Json::Value root;
    if (!Util::JsonValue::parse(begin, begin + size, root)) return 0;
    readAll(root);
    // Records nested one level down, as the pause record and the team info carry them.
    for (const std::string& name : Util::JsonValue::memberNames(root)) readAll(Util::JsonValue::member(root, name));
    return 0;
}
