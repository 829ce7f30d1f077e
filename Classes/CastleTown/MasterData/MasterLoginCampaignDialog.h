/*
 * Declares the campaign dialog record and its table as types of their own, so campaign IDs are
 * looked up apart from those of the base dialogs.
 */
#pragma once
// Log-in campaign bonus dialogs ("MasterLoginCampaignDialog.json"), keyed by "id".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

// The entries match those of the base dialog list, but the two lists are independent: a field
// added to one does not appear in the other.
#define DATABASE_MASTER_LOGIN_CAMPAIGN_DIALOG_FIELDS(I, S) I(id) S(tid1) S(tid2) S(tid3) S(tid4) S(tid5) S(exportJson)

namespace DataBase {

class MasterLoginCampaignDialog : public MasterBase {
public:
    MasterLoginCampaignDialog();
    ~MasterLoginCampaignDialog() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterLoginCampaignDialog& empty();

    DATABASE_MASTER_LOGIN_CAMPAIGN_DIALOG_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterLoginCampaignDialogArray : public MasterBaseArray {
public:
    MasterLoginCampaignDialogArray();
    ~MasterLoginCampaignDialogArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterLoginCampaignDialog* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterLoginCampaignDialog>(id, dummy); }
};

}  // namespace DataBase
