// The pause record: arbitrary bytes parsed and read by it. Nothing may crash;
// a record written and read back must write the same text again. The unit and
// bullet records and the lift and event sets are battle_location_records',
// the other records battle_records'.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../RecordRoundTrip.h"
#include "Battle/Simulation/BattleRecords.h"
#include "Util/JsonValue.h"

namespace {

using fuzzrecords::roundTrip;

void readAll(const Json::Value& v) {
    roundTrip<Battle::PauseParams>(
        v, [](const Battle::PauseParams& r, Json::Value& o) { r.getToJsonValue(o); },
        [](Battle::PauseParams& r, const Json::Value& i) { r.setByJson(i); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzrecords::readInputAndMembers(data, size, readAll);
}
