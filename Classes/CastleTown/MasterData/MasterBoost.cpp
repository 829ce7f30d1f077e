/*
 * Fills a boost record from JSON and stores boosts by id, with clearing and reading both driven by
 * the one field list, so the two cannot cover different fields.
 */
#include "CastleTown/MasterData/MasterBoost.h"

namespace DataBase {

MasterBoost::MasterBoost() { clear(); }

MasterBoost::~MasterBoost() = default;

void MasterBoost::clear() {
    DATABASE_MASTER_BOOST_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterBoost::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_BOOST_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterBoost& MasterBoost::empty() {
    // Built once, on the first call, and shared by later callers, so a reference to it stays valid
    // after an array releases its records.
    static const MasterBoost record;
    return record;
}

MasterBoostArray::MasterBoostArray() = default;

MasterBoostArray::~MasterBoostArray() { releaseAll(); }

bool MasterBoostArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterBoost>(begin, end, [](const MasterBoost& r) { return r.id; }, nullptr);
}

}  // namespace DataBase
