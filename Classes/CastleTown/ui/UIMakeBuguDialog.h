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

// What the crafting dialogs share: the unit and the item shown, whether it
// is the completion, the button values, and openings only with a unit and
// an item (the string openings give false and do nothing).
template <class Self>
class UICraftDialog : public UIDialogBase, public LiveDialog<Self> {
public:
    bool init() override;
    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    void playOKSE() override;

    virtual bool open(int unitID, int itemID, engine::Node* parent, engine::Ref* target,
                      SEL_DialogButton callback) = 0;
    virtual bool openComplete(int unitID, int itemID, engine::Node* parent, engine::Ref* target,
                              SEL_DialogButton callback);
    bool open(const std::string&, const std::string&, const std::string&, engine::Node*, engine::Ref*,
              SEL_DialogButton) override {
        return false;
    }
    bool open(const std::string&, engine::Node*, engine::Ref*, SEL_DialogButton) override { return false; }
    int getUnitID() const { return mUnitID; }
    bool isComplete() const { return mbComplete; }

protected:
    UICraftDialog(Self* self, const char* screenName, const char* layoutFile, const engine::Point& point, int zOrder,
                  int touchPriority);
    // Opens with the title and message of the dialog record `recordKey`, the base given `dialogKey`.
    bool openWithRecord(int unitID, int itemID, const char* recordKey, const char* dialogKey, engine::Node* parent,
                        engine::Ref* target, SEL_DialogButton callback);
    // The equip button (12) is the equipment dialogs'.
    virtual bool hasEquipButton() const { return false; }

    int mUnitID = 0;
    int mItemID = 0;  // the equipment or the kibidango
    bool mbComplete = false;
};

class UIMakeBuguDialog : public UICraftDialog<UIMakeBuguDialog> {
public:
    static constexpr const char* kScreenName = "CstDlgArm";
    static constexpr const char* kLayoutFile = "dialog_arms.ExportJson";
    static constexpr const char* kMakeKey = "DLT_MSG_cnfm_bugumk";
    static constexpr const char* kCompleteKey = "DLT_MSG_cnfm_bugucomp";
    // An amount the player lacks and a value the item raises.
    static const engine::Color3B kShortColour;
    static const engine::Color3B kRaiseColour;

    static UIMakeBuguDialog* create(const engine::Point& point, int zOrder, int touchPriority);
    bool open(int unitID, int itemID, engine::Node* parent, engine::Ref* target, SEL_DialogButton callback) override;
    using UICraftDialog::open;
    int getBuguID() const { return mItemID; }

    // A bar's percent of its maximum, cut to a whole number; 0 below a maximum of 1.
    static int barPercent(float value, float max);
    // What the player holds of an item type among those the dialog knows; 0 for others.
    static int ownedAmount(int itemType, bool kibidango);

protected:
    UIMakeBuguDialog(const engine::Point& point, int zOrder, int touchPriority)
        : UICraftDialog(this, kScreenName, kLayoutFile, point, zOrder, touchPriority) {}
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;
    bool hasEquipButton() const override { return true; }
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
};

class UIMakeBuguKibiSpdDialog : public UICraftDialog<UIMakeBuguKibiSpdDialog> {
public:
    static constexpr const char* kScreenName = "CstDlgBKSpd";
    static constexpr const char* kLayoutFile = "dialog_spdup.ExportJson";

    static UIMakeBuguKibiSpdDialog* create(const engine::Point& point, int zOrder, int touchPriority);
    bool open(int unitID, int itemID, engine::Node* parent, engine::Ref* target, SEL_DialogButton callback) override;
    using UICraftDialog::open;
    int getBuguKibiID() const { return mItemID; }

    // The gain a kibidango brings to a rate: never below 0.
    static int gainOf(int before, int after) { return after > before ? after - before : 0; }
    // The unit's kibidango in the player's order.
    static std::vector<int> unitKibidango(int unitID);

protected:
    UIMakeBuguKibiSpdDialog(const engine::Point& point, int zOrder, int touchPriority)
        : UICraftDialog(this, kScreenName, kLayoutFile, point, zOrder, touchPriority) {}
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;
};

}  // namespace CslTown
