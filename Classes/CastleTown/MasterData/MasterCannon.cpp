/*
 * Fills a cannon record from JSON and loads a table of such records, with the header's field list
 * driving both the clear and the read, so the two cover the same fields.
 */
#include "CastleTown/MasterData/MasterCannon.h"

namespace DataBase {

MasterCannon::MasterCannon() { clear(); }

MasterCannon::~MasterCannon() = default;

void MasterCannon::clear() {
    DATABASE_MASTER_CANNON_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterCannon::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_CANNON_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterCannon& MasterCannon::empty() {
    static const MasterCannon record;
    return record;
}

MasterCannonArray::MasterCannonArray() = default;

MasterCannonArray::~MasterCannonArray() { releaseAll(); }

bool MasterCannonArray::initWithJsonText(const char* begin, const char* end) {
    // The lambda supplies the key, so records are stored under their level.
    return loadRecords<MasterCannon>(begin, end, [](const MasterCannon& r) { return r.lv; }, nullptr);
}

}  // namespace DataBase
