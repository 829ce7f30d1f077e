/*
 * Fills stadium unit records from JSON and stores them under their "id". Clearing and reading
 * expand the same field list from the header, so the two cannot cover different fields.
 */
#include "CastleTown/MasterData/MasterStadiumUnit.h"

namespace DataBase {

MasterStadiumUnit::MasterStadiumUnit() { clear(); }

MasterStadiumUnit::~MasterStadiumUnit() = default;

// Called by the constructor too, so a new record, the shared empty one included, starts cleared.
void MasterStadiumUnit::clear() {
    DATABASE_MASTER_STADIUM_UNIT_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterStadiumUnit::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_STADIUM_UNIT_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterStadiumUnit& MasterStadiumUnit::empty() {
    static const MasterStadiumUnit record;
    return record;
}

MasterStadiumUnitArray::MasterStadiumUnitArray() = default;

MasterStadiumUnitArray::~MasterStadiumUnitArray() { releaseAll(); }

bool MasterStadiumUnitArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterStadiumUnit>(
        begin, end, [](const MasterStadiumUnit& r) { return r.id; },
        "DataBase::MasterStadiumUnitArray : Overwrite ID=");
}

}  // namespace DataBase
