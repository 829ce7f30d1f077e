/*
 * Loads castle levels keyed by level and finds the level that a total of experience falls in by
 * walking the table in key order.
 */
#include "CastleTown/MasterData/MasterCastle.h"

namespace DataBase {

MasterCastle::MasterCastle() { clear(); }

MasterCastle::~MasterCastle() = default;

void MasterCastle::clear() {
    DATABASE_MASTER_CASTLE_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterCastle::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_CASTLE_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterCastle& MasterCastle::empty() {
    static const MasterCastle record;
    return record;
}

MasterCastleArray::MasterCastleArray() = default;

MasterCastleArray::~MasterCastleArray() { releaseAll(); }

bool MasterCastleArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterCastle>(begin, end, [](const MasterCastle& r) { return r.lv; }, nullptr);
}

const MasterCastle* MasterCastleArray::getRecordByExp(int exp, bool dummy) const {
    // Without this return, rbegin below would be dereferenced on an empty table.
    if (mRecords.empty()) return dummy ? &MasterCastle::empty() : nullptr;
    for (const auto& entry : mRecords) {
        const auto* record = static_cast<const MasterCastle*>(entry.second.get());
        // The comparison is strict: with nexp 100 and 300 on the first two records, exp 99 gives
        // the first, while 100 already gives the second. The walk stops at the first match, so it
        // relies on nexp rising with the level.
        if (record->nexp > exp) return record;
    }
    return static_cast<const MasterCastle*>(mRecords.rbegin()->second.get());
}

}  // namespace DataBase
