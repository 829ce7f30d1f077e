/*
 * Reads equipment sets and turns each set's comma-separated ID text into a number list; the array
 * stores the sets by id.
 */
#include "CastleTown/MasterData/MasterBuguSet.h"

namespace DataBase {

MasterBuguSet::MasterBuguSet() { clear(); }

MasterBuguSet::~MasterBuguSet() = default;

void MasterBuguSet::clear() {
    DATABASE_MASTER_BUGU_SET_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
    weaponIDs.clear();
}

bool MasterBuguSet::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_BUGU_SET_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    weaponIDs.clear();
    // Splits the text the field read above has just stored, so it must follow it: "101,205" gives
    // {101, 205}. Order and repeated IDs are kept.
    for (const std::string& piece : MasterLoad::split(getWeaponIDs, ","))
        weaponIDs.push_back(MasterLoad::textToInt(piece));
    return true;
}

const MasterBuguSet& MasterBuguSet::empty() {
    static const MasterBuguSet record;
    return record;
}

MasterBuguSetArray::MasterBuguSetArray() = default;

MasterBuguSetArray::~MasterBuguSetArray() { releaseAll(); }

bool MasterBuguSetArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterBuguSet>(begin, end, [](const MasterBuguSet& r) { return r.id; }, nullptr);
}

}  // namespace DataBase
