/*
 * Loads boss raids and lets callers walk them in key order: getFirst gives the start, and
 * getNextRecord with the current "id" gives the one after it, until null.
 */
#include "CastleTown/MasterData/MasterSubdue.h"

namespace DataBase {

MasterSubdue::MasterSubdue() { clear(); }

MasterSubdue::~MasterSubdue() = default;

void MasterSubdue::clear() {
    DATABASE_MASTER_SUBDUE_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterSubdue::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_SUBDUE_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterSubdue& MasterSubdue::empty() {
    static const MasterSubdue record;
    return record;
}

MasterSubdueArray::MasterSubdueArray() = default;

MasterSubdueArray::~MasterSubdueArray() { releaseAll(); }

bool MasterSubdueArray::initWithJsonText(const char* begin, const char* end) {
    // The final false leaves out the default record, so getFirst returns a loaded raid.
    return loadRecords<MasterSubdue>(begin, end, [](const MasterSubdue& r) { return r.id; }, nullptr, false);
}

const MasterSubdue* MasterSubdueArray::getFirst() const {
    if (mRecords.empty()) return nullptr;
    return static_cast<const MasterSubdue*>(mRecords.begin()->second.get());
}

const MasterSubdue* MasterSubdueArray::getNextRecord(int id) const {
    auto it = mRecords.find(id);
    // The order of the tests matters, as an end iterator must not be advanced. With keys 3, 5 and
    // 9, ID 3 gives 5, while 9 and the missing 4 give null.
    if (it == mRecords.end() || ++it == mRecords.end()) return nullptr;
    return static_cast<const MasterSubdue*>(it->second.get());
}

}  // namespace DataBase
