#pragma once
// The laboratory's crafting dialogs, once before a craft starts (what it
// costs, how long it takes, what it does to the unit) and once when it is
// done (the unit's values with the new item and its model):
// UIMakeBuguDialog for equipment, UIMakeBuguKibidangoDialog for kibidango
// that raise battle values (both "CstDlgArm"), UIMakeBuguKibiSpdDialog for
// speed kibidango ("CstDlgBKSpd"). They show and report; the opener polls
// the last button (3 go ahead, 12 equip, 2 close) and removes the dialog.
// One of each screen name lives at a time.

#include <string>
#include <vector>

#include "GUI/LiveDialog.h"
#include "GUI/UIDialogBase.h"

namespace CslTown {

class UIMakeBuguDialog : public UIDialogBase, public LiveDialog<UIMakeBuguDialog> {
public:
    static constexpr const char* kScreenName = "CstDlgArm";
    static constexpr const char* kLayoutFile = "dialog_arms.ExportJson";
    static constexpr const char* kMakeKey = "DLT_MSG_cnfm_bugumk";
    static constexpr const char* kCompleteKey = "DLT_MSG_cnfm_bugucomp";
    // An amount the player lacks and a value the item raises.
    static const engine::Color3B kShortColour;
    static const engine::Color3B kRaiseColour;

    static UIMakeBuguDialog* create(const engine::Point& point, int zOrder, int touchPriority);
    ~UIMakeBuguDialog() override;
    bool init() override;
    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    void playOKSE() override;

    virtual bool open(int unitID, int itemID, engine::Node* parent, engine::Ref* target, SEL_DialogButton callback);
    virtual bool openComplete(int unitID, int itemID, engine::Node* parent, engine::Ref* target,
                              SEL_DialogButton callback);
    int getUnitID() const { return mUnitID; }
    int getBuguID() const { return mBuguID; }
    bool isComplete() const { return mbComplete; }
    // These dialogs open only with a unit and an item.
    bool open(const std::string&, const std::string&, const std::string&, engine::Node*, engine::Ref*,
              SEL_DialogButton) override {
        return false;
    }
    bool open(const std::string&, engine::Node*, engine::Ref*, SEL_DialogButton) override { return false; }

    // A bar's percent of its maximum, cut to a whole number; 0 below a maximum of 1.
    static int barPercent(float value, float max);
    // What the player holds of an item type among those the dialog knows; 0 for others.
    static int ownedAmount(int itemType, bool kibidango);

protected:
    UIMakeBuguDialog(const char* screenName, const char* layoutFile, const engine::Point& point, int zOrder,
                     int touchPriority);
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;
    // The item's dialog record and the key given to the base.
    virtual const char* recordKey() const { return mbComplete ? kCompleteKey : kMakeKey; }
    bool openWithRecord(int unitID, int itemID, engine::Node* parent, engine::Ref* target, SEL_DialogButton callback);
    // Title and message of the opening.
    void setupHead(const std::string& title, const std::string& message);
    // One row "attack", "defense" or "hp" of the panel.
    void setupBuguParam(engine::ui::Widget* row, int now, int after, int barNow, int barAfter, int barMax);
    // The three rows from the lists before and after.
    void setupBattleRows(engine::ui::Widget* panel, const std::vector<int>& buguBefore,
                         const std::vector<int>& buguAfter, const std::vector<int>& kibiBefore,
                         const std::vector<int>& kibiAfter);
    // The unit's model in "unit", with the equipment parts given.
    void setupModel(const std::vector<std::pair<std::string, int>>& parts);

    int mUnitID = 0;
    int mBuguID = 0;  // the kibidango's in the kibidango dialog
    bool mbComplete = false;
};

class UIMakeBuguKibidangoDialog : public UIMakeBuguDialog {
public:
    static constexpr const char* kMakeRecord = "DLT_MSG_cnfm_bugu_kibi_mk";
    static constexpr const char* kCompleteRecord = "DLT_MSG_cnfm_bugu_kibi_comp";

    static UIMakeBuguKibidangoDialog* create(const engine::Point& point, int zOrder, int touchPriority);
    bool open(int unitID, int itemID, engine::Node* parent, engine::Ref* target, SEL_DialogButton callback) override;
    using UIMakeBuguDialog::open;

protected:
    using UIMakeBuguDialog::UIMakeBuguDialog;
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;
    const char* recordKey() const override { return mbComplete ? kCompleteRecord : kMakeRecord; }
};

class UIMakeBuguKibiSpdDialog : public UIDialogBase, public LiveDialog<UIMakeBuguKibiSpdDialog> {
public:
    static constexpr const char* kScreenName = "CstDlgBKSpd";
    static constexpr const char* kLayoutFile = "dialog_spdup.ExportJson";

    static UIMakeBuguKibiSpdDialog* create(const engine::Point& point, int zOrder, int touchPriority);
    ~UIMakeBuguKibiSpdDialog() override;
    bool init() override;
    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    void playOKSE() override;

    virtual bool open(int unitID, int itemID, engine::Node* parent, engine::Ref* target, SEL_DialogButton callback);
    virtual bool openComplete(int unitID, int itemID, engine::Node* parent, engine::Ref* target,
                              SEL_DialogButton callback);
    int getUnitID() const { return mUnitID; }
    int getBuguKibiID() const { return mKibiID; }
    bool isComplete() const { return mbComplete; }
    bool open(const std::string&, const std::string&, const std::string&, engine::Node*, engine::Ref*,
              SEL_DialogButton) override {
        return false;
    }
    bool open(const std::string&, engine::Node*, engine::Ref*, SEL_DialogButton) override { return false; }

    // The gain a kibidango brings to a rate: never below 0.
    static int gainOf(int before, int after) { return after > before ? after - before : 0; }
    // The unit's kibidango in the player's order.
    static std::vector<int> unitKibidango(int unitID);

protected:
    UIMakeBuguKibiSpdDialog(const engine::Point& point, int zOrder, int touchPriority);
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    int mUnitID = 0;
    int mKibiID = 0;
    bool mbComplete = false;
};

}  // namespace CslTown
