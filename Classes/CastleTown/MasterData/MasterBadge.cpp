/*
 * Loads badge records keyed by bdgID and also searches them by unit and rank, a pair the map is
 * not keyed by.
 */
#include "CastleTown/MasterData/MasterBadge.h"

namespace DataBase {

MasterBadge::MasterBadge() { clear(); }

MasterBadge::~MasterBadge() = default;

void MasterBadge::clear() {
    DATABASE_MASTER_BADGE_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterBadge::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_BADGE_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterBadge& MasterBadge::empty() {
    static const MasterBadge record;
    return record;
}

MasterBadgeArray::MasterBadgeArray() = default;

MasterBadgeArray::~MasterBadgeArray() { releaseAll(); }

bool MasterBadgeArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterBadge>(begin, end, [](const MasterBadge& r) { return r.bdgID; }, nullptr);
}

const MasterBadge* MasterBadgeArray::getRecordWithUnitIDAndRank(int unitID, int rank) const {
    // A linear walk from the lowest key. The default record under key 0 has unit 0 and rank 0, so
    // a search for 0 and 0 can return it instead of the static empty record.
    for (const auto& entry : mRecords) {
        const auto* record = static_cast<const MasterBadge*>(entry.second.get());
        if (record->bdgUnitID == unitID && record->bdgRank == rank) return record;
    }
    return &MasterBadge::empty();
}

}  // namespace DataBase
