/*
 * Defines the log-in bonus dialog record and its table; loading text fills each record through the
 * field list and files it under "id".
 */
#include "CastleTown/MasterData/MasterLoginBaseDialog.h"

namespace DataBase {

MasterLoginBaseDialog::MasterLoginBaseDialog() { clear(); }

MasterLoginBaseDialog::~MasterLoginBaseDialog() = default;

void MasterLoginBaseDialog::clear() {
    DATABASE_MASTER_LOGIN_BASE_DIALOG_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterLoginBaseDialog::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_LOGIN_BASE_DIALOG_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

// The const record has no initializer, which C++ accepts because the class supplies its own
// default constructor. That constructor calls clear(), so the fields start out reset.
const MasterLoginBaseDialog& MasterLoginBaseDialog::empty() {
    static const MasterLoginBaseDialog record;
    return record;
}

MasterLoginBaseDialogArray::MasterLoginBaseDialogArray() = default;

MasterLoginBaseDialogArray::~MasterLoginBaseDialogArray() { releaseAll(); }

bool MasterLoginBaseDialogArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterLoginBaseDialog>(begin, end, [](const MasterLoginBaseDialog& r) { return r.id; }, nullptr);
}

}  // namespace DataBase
