/*
 * Loads the members' card records by "id" and lets a caller walk them in table order:
 * get1stElement starts the walk, and getNextElement continues it until null.
 */
#include "CastleTown/MasterData/MasterMembersCard.h"

namespace DataBase {

MasterMembersCard::MasterMembersCard() { clear(); }

MasterMembersCard::~MasterMembersCard() = default;

void MasterMembersCard::clear() {
    DATABASE_MASTER_MEMBERS_CARD_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterMembersCard::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_MEMBERS_CARD_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterMembersCard& MasterMembersCard::empty() {
    static const MasterMembersCard record;
    return record;
}

MasterMembersCardArray::MasterMembersCardArray() = default;

MasterMembersCardArray::~MasterMembersCardArray() { releaseAll(); }

bool MasterMembersCardArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterMembersCard>(begin, end, [](const MasterMembersCard& r) { return r.id; }, nullptr);
}

const MasterMembersCard* MasterMembersCardArray::get1stElement() const {
    if (mRecords.empty()) return nullptr;
    return static_cast<const MasterMembersCard*>(mRecords.begin()->second.get());
}

// The position is found again from the record's "id", so the caller keeps no iterator. With keys
// 0, 2 and 5, the record 2 leads to 5, and 5 leads to null.
const MasterMembersCard* MasterMembersCardArray::getNextElement(const MasterMembersCard* record) const {
    if (!record) return nullptr;
    auto it = mRecords.find(record->id);
    // The end test must come first, as an end iterator cannot be advanced.
    if (it == mRecords.end() || ++it == mRecords.end()) return nullptr;
    return static_cast<const MasterMembersCard*>(it->second.get());
}

}  // namespace DataBase
