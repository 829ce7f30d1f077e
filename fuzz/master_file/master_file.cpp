// One master file: arbitrary bytes loaded into the unit kind table, then the
// lookups that read what the load derived. The level and equipment tables
// take the same files in master_unit_level_tables, the other tables in
// master_battle_tables and master_value_tables: one target loading them all
// touched so much code per input that libFuzzer's own bookkeeping took most
// of its time.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../MasterText.h"
#include "CastleTown/MasterData/MasterData.h"
#include "engine/base/ResetRegistry.h"

namespace {

int anyCue(const char* name) { return static_cast<int>(std::string(name).size() % 3); }

using fuzzmaster::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzmaster::loadInput(data, size, [](DataBase::MasterData* m, const char* begin, const char* end) {
        using namespace DataBase;

        MasterUnitParameter::setCueIDLookup(&anyCue);
        MasterUnitParameterArray& units = m->mMasterUnitParameterArray;
        if (units.initWithJsonText(begin, end)) check(units.getMasterUnitParameterWithID(0, false) != nullptr);
        units.setupVoice();
        for (const MasterUnitParameter* u = units.get1stMasterUnitParameter(); u; u = units.getNextMasterUnitParameter(u)) {
            std::vector<int> list;
            u->getWeakUnitTable(list);
            u->getAtkDownUnitTable(list);
            for (int g = -1; g <= 6; ++g) u->getVoiceID(g, g & 1);
            u->getChgEquipVoiceID(u->eggEqType);
            u->getSearchAreaStr(MasterUnitParameter::SearchArea(u->kind));
            u->getScaleOfAtkUpByCondition(u->kind);
            int atk, def, hp;
            units.getBattlePotentialParam(u->ID, {u->ID, 0}, &atk, &def, &hp);
            units.getBuguKibidangoPotentialParam(u->ID, {u->ID}, &atk, &def, &hp);
            units.getCslUnitScale(u->ID);
        }

        // What an input set: the tables and the cue lookup.
        engine::runStateReset("DataBase::MasterData");
        engine::runStateReset("DataBase::MasterUnitParameter cue lookup");
    });
}
