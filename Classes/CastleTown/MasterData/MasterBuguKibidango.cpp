/*
 * Loads unit-bound equipment and keeps a second index from unit to equipment IDs. The load
 * overloads end in the pointer-pair one, which empties both maps, fills the records and then
 * derives the index from them. The index holds IDs, not pointers, so a caller gets the record
 * through getMasterBuguKibidangoWithBuguID.
 */
#include "CastleTown/MasterData/MasterBuguKibidango.h"

namespace DataBase {

MasterBuguKibidango::MasterBuguKibidango() { clear(); }

MasterBuguKibidango::~MasterBuguKibidango() = default;

void MasterBuguKibidango::clear() {
    DATABASE_MASTER_BUGU_KIBIDANGO_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterBuguKibidango::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_BUGU_KIBIDANGO_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterBuguKibidango& MasterBuguKibidango::empty() {
    static const MasterBuguKibidango record;
    return record;
}

MasterBuguKibidangoArray::MasterBuguKibidangoArray() = default;

MasterBuguKibidangoArray::~MasterBuguKibidangoArray() { releaseAll(); }

bool MasterBuguKibidangoArray::initWithJsonFile(const char* fileName) {
    releaseAll();
    std::string bytes;
    if (!MasterLoad::readFile(fileName, bytes)) return false;
    return initWithJsonText(bytes.data(), bytes.data() + bytes.size());
}

bool MasterBuguKibidangoArray::initWithJsonText(const char* begin, const char* end) {
    // Has to clear the index as well, since the loop below appends to it and a second load would
    // otherwise list each ID twice.
    releaseAll();
    const int zero = 0;
    if (!MasterLoad::loadInto<MasterBuguKibidango>(mRecords, begin, end, [](const MasterBuguKibidango& r) { return r.bguID; }, &zero, nullptr)) return false;
    // Only positive equipment IDs of positive unit IDs are indexed.
    for (const auto& entry : mRecords) {
        // Records arrive in ascending ID order, so each list is sorted without a sort: equipment
        // 12 and 15 of unit 4 give the entry 4 with {12, 15}.
        if (entry.first > 0 && entry.second->bguUnitID > 0) mByUnit[entry.second->bguUnitID].push_back(entry.first);
    }
    return true;
}

bool MasterBuguKibidangoArray::initWithJsonText(const std::string& text) {
    return initWithJsonText(text.data(), text.data() + text.size());
}

void MasterBuguKibidangoArray::releaseAll() {
    // Both maps go together, so the index never names a record that was released.
    mByUnit.clear();
    mRecords.clear();
}

const MasterBuguKibidango* MasterBuguKibidangoArray::getMasterBuguKibidangoWithBuguID(int id, bool dummy) const {
    auto it = mRecords.find(id);
    if (it != mRecords.end()) return it->second.get();
    return dummy ? &MasterBuguKibidango::empty() : nullptr;
}

const std::vector<int>* MasterBuguKibidangoArray::getBuguIDArrByUnitID(int unitID, bool dummy) const {
    // Static because its address is returned; callers with dummy set can loop over the result
    // without a null test.
    static const std::vector<int> none;
    auto it = mByUnit.find(unitID);
    if (it != mByUnit.end()) return &it->second;
    return dummy ? &none : nullptr;
}

}  // namespace DataBase
