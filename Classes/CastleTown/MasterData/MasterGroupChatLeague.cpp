/*
 * Defines one record type and its table: the record expands a single field list to reset itself
 * and to read a JSON element, while the table hands raw JSON text to the shared loader with a
 * small function that names "id" as the key.
 */
#include "CastleTown/MasterData/MasterGroupChatLeague.h"

namespace DataBase {

MasterGroupChatLeague::MasterGroupChatLeague() { clear(); }

MasterGroupChatLeague::~MasterGroupChatLeague() = default;

void MasterGroupChatLeague::clear() {
    DATABASE_MASTER_GROUP_CHAT_LEAGUE_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterGroupChatLeague::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_GROUP_CHAT_LEAGUE_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

// Built on the first call and kept until the program ends, so its address may be held.
const MasterGroupChatLeague& MasterGroupChatLeague::empty() {
    static const MasterGroupChatLeague record;
    return record;
}

MasterGroupChatLeagueArray::MasterGroupChatLeagueArray() = default;

MasterGroupChatLeagueArray::~MasterGroupChatLeagueArray() { releaseAll(); }

bool MasterGroupChatLeagueArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterGroupChatLeague>(
        begin, end, [](const MasterGroupChatLeague& r) { return r.id; }, nullptr);
}

}  // namespace DataBase
