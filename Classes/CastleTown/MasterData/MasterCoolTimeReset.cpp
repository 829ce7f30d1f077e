/*
 * Loads cool-time reset records keyed by id and offers a second lookup by coolResetItemID, which
 * scans the table because that number is not the key.
 */
#include "CastleTown/MasterData/MasterCoolTimeReset.h"

namespace DataBase {

MasterCoolTimeReset::MasterCoolTimeReset() { clear(); }

MasterCoolTimeReset::~MasterCoolTimeReset() = default;

void MasterCoolTimeReset::clear() {
    DATABASE_MASTER_COOL_TIME_RESET_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterCoolTimeReset::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_COOL_TIME_RESET_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterCoolTimeReset& MasterCoolTimeReset::empty() {
    static const MasterCoolTimeReset record;
    return record;
}

MasterCoolTimeResetArray::MasterCoolTimeResetArray() = default;

MasterCoolTimeResetArray::~MasterCoolTimeResetArray() { releaseAll(); }

bool MasterCoolTimeResetArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterCoolTimeReset>(begin, end, [](const MasterCoolTimeReset& r) { return r.id; }, nullptr);
}

// If the records with ids 3 and 5 both hold coolResetItemID 9, a search for 9 returns the one with
// id 3; the other is reached only through its id. The result points into the table and is valid
// only as long as the table keeps that record.
const MasterCoolTimeReset* MasterCoolTimeResetArray::getRecordForResetItemID(int itemType, bool dummy) const {
    for (const auto& entry : mRecords) {
        const auto* record = static_cast<const MasterCoolTimeReset*>(entry.second.get());
        if (record->coolResetItemID == itemType) return record;
    }
    return dummy ? &MasterCoolTimeReset::empty() : nullptr;
}

}  // namespace DataBase
