/*
 * Declares the dialog record, with its members generated from a field list, and the table that
 * finds a dialog by its ID.
 */
#pragma once
// Log-in bonus dialogs ("MasterLoginBaseDialog.json"), keyed by "id".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

// The five texts are separate members, not an array, so code that walks them must name each one. A
// further text needs its own S entry, which also adds it to the reset and the read.
#define DATABASE_MASTER_LOGIN_BASE_DIALOG_FIELDS(I, S) I(id) S(tid1) S(tid2) S(tid3) S(tid4) S(tid5) S(exportJson)

namespace DataBase {

class MasterLoginBaseDialog : public MasterBase {
public:
    MasterLoginBaseDialog();
    ~MasterLoginBaseDialog() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterLoginBaseDialog& empty();

    DATABASE_MASTER_LOGIN_BASE_DIALOG_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterLoginBaseDialogArray : public MasterBaseArray {
public:
    MasterLoginBaseDialogArray();
    ~MasterLoginBaseDialogArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterLoginBaseDialog* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterLoginBaseDialog>(id, dummy); }
};

}  // namespace DataBase
