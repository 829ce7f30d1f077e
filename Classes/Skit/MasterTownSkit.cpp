/*
 * Expands one field list into both the clearing and the reading of a row, so a field added to the
 * list is covered by both, and loads a file's rows into a table keyed by their id.
 */
#include "Skit/MasterTownSkit.h"

namespace DataBase {

MasterTownSkit::MasterTownSkit() { clear(); }

MasterTownSkit::~MasterTownSkit() = default;

void MasterTownSkit::clear() {
    // The first macro is applied to id, the second to the eight text fields.
    DATABASE_MASTER_TOWN_SKIT_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterTownSkit::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_TOWN_SKIT_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterTownSkit& MasterTownSkit::empty() {
    static const MasterTownSkit record;
    return record;
}

MasterTownSkitArray::MasterTownSkitArray() = default;

MasterTownSkitArray::~MasterTownSkitArray() { releaseAll(); }

bool MasterTownSkitArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterTownSkit>(
        begin, end, [](const MasterTownSkit& r) { return r.id; }, "DataBase::MasterTownSkitArray : Overwrite ID=");
}

}  // namespace DataBase
