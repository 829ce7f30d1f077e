/*
 * Loads the growth animations by id and collects those of one food kind. A kind can have several
 * animations, so the collecting method fills a list instead of returning a single record.
 */
#include "CastleTown/MasterData/MasterFoodAnm.h"

namespace DataBase {

MasterFoodAnm::MasterFoodAnm() { clear(); }

MasterFoodAnm::~MasterFoodAnm() = default;

void MasterFoodAnm::clear() {
    DATABASE_MASTER_FOOD_ANM_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterFoodAnm::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_FOOD_ANM_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterFoodAnm& MasterFoodAnm::empty() {
    static const MasterFoodAnm record;
    return record;
}

MasterFoodAnmArray::MasterFoodAnmArray() = default;

MasterFoodAnmArray::~MasterFoodAnmArray() { releaseAll(); }

bool MasterFoodAnmArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterFoodAnm>(begin, end, [](const MasterFoodAnm& r) { return r.id; }, nullptr);
}

void MasterFoodAnmArray::getRecordsByFoodType(int type, std::vector<const MasterFoodAnm*>& out) const {
    for (const auto& entry : mRecords) {
        const auto* record = static_cast<const MasterFoodAnm*>(entry.second.get());
        // No match leaves `out` as it was. The pointers stay owned by the table and end with its
        // records, so callers must drop them before a reload.
        if (record->type == type) out.push_back(record);
    }
}

}  // namespace DataBase
