/*
 * Clears and reads wall records through expansions of the shared field list, and loads the table
 * with each record filed under its ID.
 */
#include "CastleTown/MasterData/MasterWall.h"

namespace DataBase {

MasterWall::MasterWall() { clear(); }

MasterWall::~MasterWall() = default;

void MasterWall::clear() {
    DATABASE_MASTER_WALL_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterWall::initWithJson(const Json::Value& element) {
    // The field names double as the JSON names, so renaming a field in the list also changes what
    // is read.
    DATABASE_MASTER_WALL_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterWall& MasterWall::empty() {
    static const MasterWall record;
    return record;
}

MasterWallArray::MasterWallArray() = default;

MasterWallArray::~MasterWallArray() { releaseAll(); }

bool MasterWallArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterWall>(begin, end, [](const MasterWall& r) { return r.id; }, nullptr);
}

}  // namespace DataBase
