/*
 * Fills a string-keyed table of dialog records from JSON and answers lookups by text id or by
 * number. The file loader and the string overload both end in the pointer-range overload, which
 * empties the table and hands the text to the shared loader. Each record declares, clears and
 * reads its members through one macro field list, so the three stay in step.
 */
#include "CastleTown/MasterData/MasterDialog.h"

namespace DataBase {

MasterDialog::MasterDialog() { clear(); }

MasterDialog::~MasterDialog() = default;

void MasterDialog::clear() { DATABASE_MASTER_DIALOG_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING) }

bool MasterDialog::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_DIALOG_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterDialog& MasterDialog::empty() {
    static const MasterDialog record;
    return record;
}

MasterDialogArray::MasterDialogArray() = default;

MasterDialogArray::~MasterDialogArray() = default;

bool MasterDialogArray::initWithJsonFile(const char* fileName) {
    // Released before the read, so a file that can't be read leaves no records of an earlier load
    // behind.
    releaseAll();
    std::string bytes;
    if (!MasterLoad::readFile(fileName, bytes)) return false;
    return initWithJsonText(bytes.data(), bytes.data() + bytes.size());
}

bool MasterDialogArray::initWithJsonText(const char* begin, const char* end) {
    releaseAll();
    const std::string defaultKey = kDefaultKey;
    return MasterLoad::loadInto<MasterDialog>(
        mRecords, begin, end, [](const MasterBase& r) { return static_cast<const MasterDialog&>(r).dlgTID; },
        &defaultKey, nullptr);
}

bool MasterDialogArray::initWithJsonText(const std::string& text) {
    return initWithJsonText(text.data(), text.data() + text.size());
}

const MasterDialog* MasterDialogArray::getRecord(const char* dlgTID, bool dummy) const {
    if (dlgTID) {
        // A null or unknown key falls through to the fallback below, where `dummy` decides between
        // the shared empty record and null.
        if (const MasterBase* record = findRecord(dlgTID)) return static_cast<const MasterDialog*>(record);
    }
    return dummy ? &MasterDialog::empty() : nullptr;
}

const MasterDialog* MasterDialogArray::getRecordSearchID(int id, bool dummy) const {
    // The table is keyed by dlgTID, so a number can only be found by a linear scan.
    for (const auto& entry : mRecords) {
        const auto* dialog = static_cast<const MasterDialog*>(entry.second.get());
        if (dialog->id == id) return dialog;
    }
    return dummy ? &MasterDialog::empty() : nullptr;
}

}  // namespace DataBase
