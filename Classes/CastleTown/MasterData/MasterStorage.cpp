/*
 * Fills food-storage levels from JSON and stores them in a table keyed by level.
 */
#include "CastleTown/MasterData/MasterStorage.h"

namespace DataBase {

MasterStorage::MasterStorage() { clear(); }

MasterStorage::~MasterStorage() = default;

void MasterStorage::clear() {
    DATABASE_MASTER_STORAGE_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterStorage::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_STORAGE_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterStorage& MasterStorage::empty() {
    static const MasterStorage record;
    return record;
}

MasterStorageArray::MasterStorageArray() = default;

MasterStorageArray::~MasterStorageArray() { releaseAll(); }

bool MasterStorageArray::initWithJsonText(const char* begin, const char* end) {
    // The key is "lv", as these records have no "id" field; two entries with the same level would
    // therefore compete for one key.
    return loadRecords<MasterStorage>(begin, end, [](const MasterStorage& r) { return r.lv; }, nullptr);
}

}  // namespace DataBase
