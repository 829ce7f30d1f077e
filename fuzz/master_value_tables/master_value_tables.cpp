// One master file: arbitrary bytes loaded into the value, battle value,
// dialog and league tables, then the lookups that read what the loads derived
// (the stadium, ruby and subdue tables are master_ruby_tables', the unit
// tables master_file's, the battle tables master_battle_tables').
#include <cstdint>
#include <string>

#include "../MasterText.h"
#include "CastleTown/MasterData/MasterData.h"
#include "engine/base/ResetRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzmaster::loadInput(data, size, [](DataBase::MasterData* m, const char* begin, const char* end) {
        using namespace DataBase;

        m->mMasterValueArray.initWithJsonText(begin, end);
        m->mMasterValueArray.getRecordFloat1000("", true);
        m->mMasterBattleValueArray.initWithJsonText(begin, end);
        m->mMasterDialogArray.initWithJsonText(begin, end);
        m->mMasterDialogArray.getRecordSearchID(0, true);
        m->mMasterGroupChatLeagueArray.initWithJsonText(begin, end);

        // The tables are all an input set.
        engine::runStateReset("DataBase::MasterData");
    });
}
