#pragma once
// The confirmation of a condition item (16 to 18 raise a unit's condition
// level by 3, 2 and 1 steps, 19 its condition mode), opened from the shop's
// worker and item list: the item and unit named, the unit's model, and its
// condition icon before and after. Yes sends "item/useItem" once through
// the player state's item-use sender; yes and no close it.

#include <string>

#include "GUI/UIDialogBase.h"

class UIConditionUpDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "dialog_condition_up";
    static constexpr const char* kLayoutFile = "dialog_worker_buy.ExportJson";
    static constexpr const char* kDialogID = "DLT_MSG_confirm_condition_up_item";

    // Opened on the town's GUI layer; unitID 0 for the unit of the first
    // training record. Null when it cannot be made.
    static UIConditionUpDialog* create(int itemID, int unitID);

    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    void playOKSE() override;
    virtual bool init(int itemID, int unitID);
    using UIDialogBase::init;
    void update(float dt) override;

    // The text id of the item's detail; null for an item that is not a condition item.
    static const char* detailTextID(int itemID);
    // The unit shown: the given one, or the first training record's.
    int shownUnitID() const;
    bool isSent() const { return mbSent; }

protected:
    UIConditionUpDialog();
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    void openUI();
    void createChar(int unitID);

    int mItemID = 0;
    int mUnitID = 0;
    bool mbSent = false;
};
