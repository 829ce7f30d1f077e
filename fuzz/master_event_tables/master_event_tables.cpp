// One master file loaded into the event, event effect, castle and castle
// equipment tables, then the lookups that walk what it held (the other town
// tables: master_town_tables).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../MasterText.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/DateTime.h"
#include "engine/base/ResetRegistry.h"

namespace {

using fuzzmaster::check;

int anyValue(const std::string& key) { return static_cast<int>(key.size() & 1); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzmaster::loadInput(data, size, [](DataBase::MasterData* m, const char* begin, const char* end) {
        using namespace DataBase;

        Util::DateTime now;
        now.parse("2020-06-01 00:00:00");
        m->mMasterEventArray.initWithJsonText(begin, end);
        m->mMasterEventArray.getRecordByEventTypeAndDate(9, now);
        m->mMasterEventArray.getHarvestScale(1, now, &anyValue);
        m->mMasterEventEffectArray.initWithJsonText(begin, end);
        m->mMasterEventEffectArray.getRecordByGroupIDAndCastleLevel(1, 1);

        m->mMasterCastleArray.initWithJsonText(begin, end);
        check(m->mMasterCastleArray.getRecordByExp(100, true) != nullptr);
        m->mMasterBuguCastleArray.initWithJsonText(begin, end);
        for (int id = 0; id < 8; ++id) m->mMasterBuguCastleArray.getNextMasterBuguCastleByID(id, true);

        // The tables are all an input set.
        engine::runStateReset("DataBase::MasterData");
    });
}
