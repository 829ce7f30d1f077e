// One master file: arbitrary bytes loaded into the unit kind table (the
// lookups of its own are master_file's), then into the level and equipment
// tables, with the lookups that read them for each unit kind.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../MasterText.h"
#include "CastleTown/MasterData/MasterData.h"
#include "engine/base/ResetRegistry.h"

using fuzzmaster::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzmaster::loadInput(data, size, [](DataBase::MasterData* m, const char* begin, const char* end) {
        using namespace DataBase;

        MasterUnitParameterArray& units = m->mMasterUnitParameterArray;
        if (units.initWithJsonText(begin, end)) check(units.getMasterUnitParameterWithID(0, false) != nullptr);

        MasterUnitLevelArray& levels = m->mMasterUnitLevelArray;
        levels.initWithJsonText(begin, end);
        for (const MasterUnitParameter* u = units.get1stMasterUnitParameter(); u; u = units.getNextMasterUnitParameter(u))
            levels.getMatchedUnitLevelRecord(u->ID, u->eggKeen);
        levels.getMaxLevel();

        MasterUnitBuguArray& bugu = m->mMasterUnitBuguArray;
        bugu.initWithJsonText(begin, end);
        for (const MasterUnitParameter* u = units.get1stMasterUnitParameter(); u; u = units.getNextMasterUnitParameter(u)) {
            float a, d, h;
            bugu.getTotalParams(u->ID, &a, &d, &h);
        }
        m->mMasterBuguKibidangoArray.initWithJsonText(begin, end);

        // The tables are all an input set.
        engine::runStateReset("DataBase::MasterData");
    });
}
