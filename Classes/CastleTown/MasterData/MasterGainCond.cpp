/*
 * Loads the gain conditions into a table keyed by id, using the shared loader and the header's
 * field list.
 */
#include "CastleTown/MasterData/MasterGainCond.h"

namespace DataBase {

MasterGainCond::MasterGainCond() { clear(); }

MasterGainCond::~MasterGainCond() = default;

void MasterGainCond::clear() {
    DATABASE_MASTER_GAIN_COND_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterGainCond::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_GAIN_COND_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterGainCond& MasterGainCond::empty() {
    // Initialized once, on first use, and returned by reference, so callers share one constant
    // record and must not free it.
    static const MasterGainCond record;
    return record;
}

MasterGainCondArray::MasterGainCondArray() = default;

MasterGainCondArray::~MasterGainCondArray() { releaseAll(); }

bool MasterGainCondArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterGainCond>(begin, end, [](const MasterGainCond& r) { return r.id; }, nullptr);
}

}  // namespace DataBase
