/*
 * Defines the campaign dialog record and its table, which passes JSON text to the shared loader
 * and keys the records by "id".
 */
#include "CastleTown/MasterData/MasterLoginCampaignDialog.h"

namespace DataBase {

MasterLoginCampaignDialog::MasterLoginCampaignDialog() { clear(); }

MasterLoginCampaignDialog::~MasterLoginCampaignDialog() = default;

void MasterLoginCampaignDialog::clear() {
    DATABASE_MASTER_LOGIN_CAMPAIGN_DIALOG_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterLoginCampaignDialog::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_LOGIN_CAMPAIGN_DIALOG_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterLoginCampaignDialog& MasterLoginCampaignDialog::empty() {
    static const MasterLoginCampaignDialog record;
    return record;
}

MasterLoginCampaignDialogArray::MasterLoginCampaignDialogArray() = default;

// The call is made here because virtual dispatch in a destructor stops at the class being
// destroyed; a class derived from this one would have to release its own additions in its own
// destructor.
MasterLoginCampaignDialogArray::~MasterLoginCampaignDialogArray() { releaseAll(); }

bool MasterLoginCampaignDialogArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterLoginCampaignDialog>(begin, end, [](const MasterLoginCampaignDialog& r) { return r.id; }, nullptr);
}

}  // namespace DataBase
