/*
 * Loads trophy-icon records and lets callers walk them in ascending id order. A field table built
 * from the field macro reads each record, and getFirst() followed by repeated getNextRecord()
 * calls visits the whole table.
 */
#include "CastleTown/MasterData/MasterTrophyIcon.h"

namespace DataBase {

MasterTrophyIcon::MasterTrophyIcon() { clear(); }

MasterTrophyIcon::~MasterTrophyIcon() = default;

void MasterTrophyIcon::clear() {
    DATABASE_MASTER_TROPHY_ICON_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

const MasterLoad::FieldTable<MasterTrophyIcon>& MasterTrophyIcon::fieldTable() {
    DATABASE_MASTER_FIELD_TABLE(MasterTrophyIcon, DATABASE_MASTER_TROPHY_ICON_FIELDS)
}

bool MasterTrophyIcon::initWithJson(const Json::Value& element) {
    fieldTable().read(element, *this);
    return true;
}

const MasterTrophyIcon& MasterTrophyIcon::empty() {
    static const MasterTrophyIcon record;
    return record;
}

MasterTrophyIconArray::MasterTrophyIconArray() = default;

MasterTrophyIconArray::~MasterTrophyIconArray() { releaseAll(); }

bool MasterTrophyIconArray::initWithJsonText(const char* begin, const char* end) {
    return loadWideRecords<MasterTrophyIcon>(begin, end, [](const MasterTrophyIcon& r) { return r.id; }, nullptr);
}

const MasterTrophyIcon* MasterTrophyIconArray::getFirst() const {
    if (mRecords.empty()) return nullptr;
    return static_cast<const MasterTrophyIcon*>(mRecords.begin()->second.get());
}

// With keys 1, 4, 9, asking for 4 gives 9, but asking for the absent 2 gives null rather than 4.
const MasterTrophyIcon* MasterTrophyIconArray::getNextRecord(int id) const {
    auto it = mRecords.find(id);
    // The test for a missing key must come first, because advancing an end iterator is undefined.
    if (it == mRecords.end() || ++it == mRecords.end()) return nullptr;
    return static_cast<const MasterTrophyIcon*>(it->second.get());
}

}  // namespace DataBase
