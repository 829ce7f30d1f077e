// The unit and bullet records a pause record carries, and the lift slots and
// event sets: arbitrary bytes parsed and read by each. Nothing may crash; a
// record written and read back must write the same text again. The pause
// record itself is battle_pause_records', the other records battle_records'.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../RecordRoundTrip.h"
#include "Battle/Simulation/BattleRecords.h"
#include "Util/JsonValue.h"

namespace {

using fuzzrecords::check;
using fuzzrecords::roundTrip;

void readAll(const Json::Value& v) {
    roundTrip<Battle::UnitLocationInfo>(
        v, [](const Battle::UnitLocationInfo& r, Json::Value& o) { r.getToJsonValue(o); },
        [](Battle::UnitLocationInfo& r, const Json::Value& i) {
            r.setByJson(i);
            // A wall read over a unit keeps the unit's values: read once more on a copy.
            Battle::UnitLocationInfo again = r;
            again.setByJson(i);
        });
    roundTrip<Battle::BulletLocationInfo>(
        v, [](const Battle::BulletLocationInfo& r, Json::Value& o) { r.getToJsonValue(o); },
        [](Battle::BulletLocationInfo& r, const Json::Value& i) { r.setByJson(i); });

    // The lift slots and event sets driven by whatever numbers arrived.
    BattleChr::KngLiftInfo lift;
    BattleChr::ObjectEvent events;
    lift.Init(Util::JsonValue::getInt(v, "maxLift"));
    int step = 0;
    for (const Json::Value& e : Util::JsonValue::getArray(v, "ops")) {
        if (++step > 64) break;
        const int n = Util::JsonValue::toInt(e);
        if (!lift.isFull()) lift.addChrID(static_cast<unsigned>(n));
        lift.clearChrID(n % 4);
        check(lift.getLiftCount() >= 0 && lift.getLiftCount() <= BattleChr::KngLiftInfo::kSlotCount);
        lift.getChrID(n);
        const bool had = events.isEnableEventID(n);
        check(events.addEventID(n) != had);
        if (n % 3 == 0) check(events.removeEventID(n));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzrecords::readInputAndMembers(data, size, readAll);
}
