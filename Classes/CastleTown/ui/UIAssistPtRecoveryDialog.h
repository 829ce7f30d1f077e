#pragma once
// The assist-point recovery dialog ("CstAssistPtRecovery"): buttons that
// spend single (item 26) or full (item 15) recovery items, greyed when the
// player holds too few, and the fast friend-training setting with its unit.
// With master value 631 set the extended layout steps the setting through
// off, fast and faster without closing, and the faster level shows the
// second row of recoveries (max x max singles, max fulls). Its owner polls
// getLastButton().

#include <string>

#include "GUI/UIDialogBase.h"

namespace CslTown {

class UIAssistPtRecoveryDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "CstAssistPtRecovery";
    static constexpr const char* kLayoutFile = "dialog_charge.ExportJson";
    static constexpr const char* kExtendedLayoutFile = "dialog_charge_2.ExportJson";
    static constexpr const char* kDialogID = "DLT_MSG_friend_assist_use";
    static constexpr int kTouchPriority = -200;
    // The assist-point level from which the fast setting is open.
    static constexpr int kUnlockLevel = 5;

    // One recovery button of the dialog.
    struct Row {
        bool extended;
        const char* parent;
        const char* button;
        const char* textID;
        int itemID;
    };
    static const Row kRows[4];
    // The items a row needs with `max` assist points at most.
    static int itemsNeeded(int row, int max);

    // Auto-released, or null when its layout cannot be read.
    static UIAssistPtRecoveryDialog* create();
    bool init() override;
    EDialogButton btnNameToType(const std::string& name) override;
    bool onButtonPushed(const std::string& name) override;

    void setToggleButton(int level);
    void updateVisibleUseButton();
    bool isExtended() const { return mbExtended; }
    int getUnitID() const { return mUnitID; }
    int getLevelShown() const { return mLevelShown; }
    int getLevelAtOpening() const { return mLevelAtOpening; }

protected:
    explicit UIAssistPtRecoveryDialog(bool extended);
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    void setupRows();
    void setupFastSetting();
    void setText(const char* parent, const char* label, const char* textID);

    bool mbExtended;
    int mUnitID = 0;
    int mLevelShown = 0;
    int mLevelAtOpening = 0;
};

}  // namespace CslTown
