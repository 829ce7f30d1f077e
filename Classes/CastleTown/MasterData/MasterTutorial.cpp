/*
 * Loads the tutorial script and steps through it in ascending id order. A caller starts with
 * getFirst() and passes each record's id to getNextRecord() until it returns null.
 */
#include "CastleTown/MasterData/MasterTutorial.h"

namespace DataBase {

MasterTutorial::MasterTutorial() { clear(); }

MasterTutorial::~MasterTutorial() = default;

void MasterTutorial::clear() {
    DATABASE_MASTER_TUTORIAL_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterTutorial::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_TUTORIAL_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterTutorial& MasterTutorial::empty() {
    static const MasterTutorial record;
    return record;
}

MasterTutorialArray::MasterTutorialArray() = default;

MasterTutorialArray::~MasterTutorialArray() { releaseAll(); }

bool MasterTutorialArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterTutorial>(begin, end, [](const MasterTutorial& r) { return r.id; }, nullptr, false);
}

const MasterTutorial* MasterTutorialArray::getFirst() const {
    // An empty map has no first element to dereference, so this test must stay ahead of begin().
    if (mRecords.empty()) return nullptr;
    return static_cast<const MasterTutorial*>(mRecords.begin()->second.get());
}

// Gaps in the ids are skipped: with steps 10 and 25, asking for 10 gives 25. An id that is not in
// the script ends the walk with null.
const MasterTutorial* MasterTutorialArray::getNextRecord(int id) const {
    auto it = mRecords.find(id);
    if (it == mRecords.end() || ++it == mRecords.end()) return nullptr;
    return static_cast<const MasterTutorial*>(it->second.get());
}

}  // namespace DataBase
