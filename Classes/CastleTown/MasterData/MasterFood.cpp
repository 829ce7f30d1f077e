/*
 * Loads the food kinds into a table keyed by id; records are filled and cleared through the
 * header's field list, and one shared blank record serves as empty().
 */
#include "CastleTown/MasterData/MasterFood.h"

namespace DataBase {

MasterFood::MasterFood() { clear(); }

MasterFood::~MasterFood() = default;

void MasterFood::clear() {
    DATABASE_MASTER_FOOD_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterFood::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_FOOD_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterFood& MasterFood::empty() {
    static const MasterFood record;
    return record;
}

MasterFoodArray::MasterFoodArray() = default;

MasterFoodArray::~MasterFoodArray() { releaseAll(); }

bool MasterFoodArray::initWithJsonText(const char* begin, const char* end) {
    // The null last argument passes no default-record pointer of its own kind here; the lambda
    // alone decides the key.
    return loadRecords<MasterFood>(begin, end, [](const MasterFood& r) { return r.id; }, nullptr);
}

}  // namespace DataBase
