/*
 * Clears and reads collaboration event records by expanding the header's field list, and loads
 * them into a table keyed by id, so a new field needs no change here.
 */
#include "CastleTown/MasterData/MasterCollaboEvent.h"

namespace DataBase {

MasterCollaboEvent::MasterCollaboEvent() { clear(); }

MasterCollaboEvent::~MasterCollaboEvent() = default;

void MasterCollaboEvent::clear() {
    DATABASE_MASTER_COLLABO_EVENT_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

// Reads the listed fields and then returns true; the values themselves, id included, are not
// checked here.
bool MasterCollaboEvent::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_COLLABO_EVENT_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterCollaboEvent& MasterCollaboEvent::empty() {
    static const MasterCollaboEvent record;
    return record;
}

MasterCollaboEventArray::MasterCollaboEventArray() = default;

MasterCollaboEventArray::~MasterCollaboEventArray() { releaseAll(); }

bool MasterCollaboEventArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterCollaboEvent>(begin, end, [](const MasterCollaboEvent& r) { return r.id; }, nullptr);
}

}  // namespace DataBase
