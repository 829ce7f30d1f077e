/*
 * Loads storage-box positions from JSON text and answers two questions by scanning the loaded
 * table: how many boxes a level has, and the highest area number. Neither answer is cached, so
 * both follow a reload.
 */
#include "CastleTown/MasterData/MasterTownStgBoxPos.h"

namespace DataBase {

MasterTownStgBoxPos::MasterTownStgBoxPos() { clear(); }

MasterTownStgBoxPos::~MasterTownStgBoxPos() = default;

void MasterTownStgBoxPos::clear() {
    DATABASE_MASTER_TOWN_STG_BOX_POS_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterTownStgBoxPos::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_TOWN_STG_BOX_POS_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterTownStgBoxPos& MasterTownStgBoxPos::empty() {
    static const MasterTownStgBoxPos record;
    return record;
}

MasterTownStgBoxPosArray::MasterTownStgBoxPosArray() = default;

MasterTownStgBoxPosArray::~MasterTownStgBoxPosArray() { releaseAll(); }

bool MasterTownStgBoxPosArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterTownStgBoxPos>(begin, end, [](const MasterTownStgBoxPos& r) { return r.id; }, nullptr);
}

int MasterTownStgBoxPosArray::getBoxCount(int level) const {
    int count = 0;
    for (const auto& entry : mRecords)
        if (static_cast<const MasterTownStgBoxPos*>(entry.second.get())->level == level) ++count;
    return count;
}

// Gives the highest area number, not the number of distinct areas: areas 1, 1, 4 return 4.
int MasterTownStgBoxPosArray::getAreaCount() const {
    int areas = 0;
    bool any = false;
    for (const auto& entry : mRecords) {
        const int area = static_cast<const MasterTownStgBoxPos*>(entry.second.get())->area;
        // The flag lets the first record set the result whatever its sign; a table holding only
        // area -2 returns -2, while an empty one returns 0.
        if (!any || area > areas) areas = area;
        any = true;
    }
    return areas;
}

}  // namespace DataBase
