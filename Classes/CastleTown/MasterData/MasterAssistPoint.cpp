/*
 * Fills assist-point records from JSON and loads their table; the field macro is expanded for both
 * clearing and reading, so the two cover the same fields, and loadRecords keys the records by id.
 */
#include "CastleTown/MasterData/MasterAssistPoint.h"

namespace DataBase {

MasterAssistPoint::MasterAssistPoint() { clear(); }

MasterAssistPoint::~MasterAssistPoint() = default;

void MasterAssistPoint::clear() {
    DATABASE_MASTER_ASSIST_POINT_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterAssistPoint::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_ASSIST_POINT_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterAssistPoint& MasterAssistPoint::empty() {
    // Built once, on the first call, and shared; lookups with `dummy` set hand out its address.
    static const MasterAssistPoint record;
    return record;
}

MasterAssistPointArray::MasterAssistPointArray() = default;

MasterAssistPointArray::~MasterAssistPointArray() { releaseAll(); }

bool MasterAssistPointArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterAssistPoint>(begin, end, [](const MasterAssistPoint& r) { return r.id; }, nullptr);
}

}  // namespace DataBase
