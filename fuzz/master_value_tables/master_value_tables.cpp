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
    const fuzzmaster::Text text = fuzzmaster::textOf(data, size);
    const char* begin = text.begin;
    const char* end = text.end;
    using namespace DataBase;
    MasterData* m = MasterData::sharedMasterData();

    m->mMasterValueArray.initWithJsonText(begin, end);
    m->mMasterValueArray.getRecordFloat1000("", true);
    m->mMasterBattleValueArray.initWithJsonText(begin, end);
    m->mMasterDialogArray.initWithJsonText(begin, end);
    m->mMasterDialogArray.getRecordSearchID(0, true);
    m->mMasterGroupChatLeagueArray.initWithJsonText(begin, end);

    // The tables are all an input set.
    engine::runStateReset("DataBase::MasterData");
    return 0;
}
