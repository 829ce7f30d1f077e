#pragma once
// Dialog definitions ("MasterDialog.json"), keyed by the message's text id
// "dlgTID"; the default record sits under "NA".

#include <string>

#include "CastleTown/MasterData/MasterBase.h"

// clang-format off
#define DATABASE_MASTER_DIALOG_FIELDS(I, S) \
    I(id) S(ttlTID) S(titleIcon) S(dlgTID) I(layout) I(b1btn) I(b2btn) I(b3btn) S(b1TID) S(b2TID) \
    S(b3TID)
// clang-format on

namespace DataBase {

class MasterDialog : public MasterBase {
public:
    MasterDialog();
    ~MasterDialog() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterDialog& empty();

    DATABASE_MASTER_DIALOG_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterDialogArray : public MasterStrBaseArray {
public:
    static constexpr const char* kDefaultKey = "NA";

    MasterDialogArray();
    ~MasterDialogArray();

    bool initWithJsonFile(const char* fileName);
    bool initWithJsonText(const char* begin, const char* end);
    bool initWithJsonText(const std::string& text);

    // The definition of a message text id; a null id finds nothing.
    const MasterDialog* getRecord(const char* dlgTID, bool dummy) const;
    // The first record, in ascending key order, whose "id" is `id`.
    const MasterDialog* getRecordSearchID(int id, bool dummy) const;
};

}  // namespace DataBase
