/*
 * Loads treasure-hunt field records from JSON text into a table keyed by id, expanding one field
 * macro for both the reset and the read.
 */
#include "CastleTown/MasterData/MasterTreasureHuntIcon.h"

namespace DataBase {

MasterTreasureHuntIcon::MasterTreasureHuntIcon() { clear(); }

MasterTreasureHuntIcon::~MasterTreasureHuntIcon() = default;

void MasterTreasureHuntIcon::clear() {
    DATABASE_MASTER_TREASURE_HUNT_ICON_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterTreasureHuntIcon::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_TREASURE_HUNT_ICON_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterTreasureHuntIcon& MasterTreasureHuntIcon::empty() {
    // One shared constant record, created on first use; callers get a reference and must not try
    // to free it or treat it as a table entry.
    static const MasterTreasureHuntIcon record;
    return record;
}

MasterTreasureHuntIconArray::MasterTreasureHuntIconArray() = default;

MasterTreasureHuntIconArray::~MasterTreasureHuntIconArray() { releaseAll(); }

bool MasterTreasureHuntIconArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterTreasureHuntIcon>(begin, end, [](const MasterTreasureHuntIcon& r) { return r.id; }, nullptr);
}

}  // namespace DataBase
