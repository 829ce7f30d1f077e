/*
 * Loads the daily leader icons into a table keyed by id, with each record cleared on construction
 * before its JSON is read.
 */
#include "CastleTown/MasterData/MasterDailyLeaderIcon.h"

namespace DataBase {

// During construction a virtual call reaches this class's own clear, not an override further down,
// so it is this class's field list that is set.
MasterDailyLeaderIcon::MasterDailyLeaderIcon() { clear(); }

MasterDailyLeaderIcon::~MasterDailyLeaderIcon() = default;

void MasterDailyLeaderIcon::clear() {
    DATABASE_MASTER_DAILY_LEADER_ICON_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterDailyLeaderIcon::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_DAILY_LEADER_ICON_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

// Built once, on the first call, and shared by all callers, so a pointer to it stays valid until
// the process shuts down.
const MasterDailyLeaderIcon& MasterDailyLeaderIcon::empty() {
    static const MasterDailyLeaderIcon record;
    return record;
}

MasterDailyLeaderIconArray::MasterDailyLeaderIconArray() = default;

MasterDailyLeaderIconArray::~MasterDailyLeaderIconArray() { releaseAll(); }

bool MasterDailyLeaderIconArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterDailyLeaderIcon>(begin, end, [](const MasterDailyLeaderIcon& r) { return r.id; }, nullptr);
}

}  // namespace DataBase
