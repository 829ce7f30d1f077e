/*
 * Loads the festival resource records through the shared loader, with the field list of the header
 * driving both clearing and reading.
 */
#include "CastleTown/MasterData/MasterFestivalEventRes.h"

namespace DataBase {

MasterFestivalEventRes::MasterFestivalEventRes() { clear(); }

MasterFestivalEventRes::~MasterFestivalEventRes() = default;

void MasterFestivalEventRes::clear() {
    DATABASE_MASTER_FESTIVAL_EVENT_RES_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterFestivalEventRes::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_FESTIVAL_EVENT_RES_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterFestivalEventRes& MasterFestivalEventRes::empty() {
    // Built on the first call and shared from then on; its fields hold whatever clear() sets,
    // because the constructor runs it.
    static const MasterFestivalEventRes record;
    return record;
}

MasterFestivalEventResArray::MasterFestivalEventResArray() = default;

MasterFestivalEventResArray::~MasterFestivalEventResArray() { releaseAll(); }

bool MasterFestivalEventResArray::initWithJsonText(const char* begin, const char* end) {
    // The key is taken from eventID, the record's own field, so getRecord() expects an event ID
    // rather than a row number.
    return loadRecords<MasterFestivalEventRes>(begin, end, [](const MasterFestivalEventRes& r) { return r.eventID; }, nullptr);
}

}  // namespace DataBase
