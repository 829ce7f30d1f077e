#pragma once
// The equipment (avatar) the tips character gave ("CstDlgTxt" on
// "dialog_avatar.ExportJson"): the dialog record's title and message over
// the equipment's icon ("ui_bgu_" and the code, from "ui_bgu_icon.plist")
// and name. The avatar code comes from a downloaded record: only a plain
// decimal number of a few digits names an icon and an equipment, anything
// else shows neither. The dialog leaves its parent once closed.

#include <string>

#include "GUI/UITextDialog.h"

class UIAvatarGetDialog : public CslTown::UITextDialog {
public:
    static constexpr const char* kLayoutFile = "dialog_avatar.ExportJson";
    static constexpr const char* kIconSheet = "ui_bgu_icon.plist";
    static constexpr const char* kIconPrefix = "ui_bgu_";
    static constexpr int kMaxCodeDigits = 9;

    // Opened on `parent` with the texts of the dialog record `dialogId`;
    // null when the layout cannot be loaded. Target and callback may be null.
    static UIAvatarGetDialog* createAndOpen(const char* dialogId, const char* avatarCode, engine::Node* parent,
                                            engine::Ref* target, SEL_DialogButton callback);

    // The equipment ID of an avatar code: 1 to kMaxCodeDigits decimal digits,
    // else 0 (no icon, no equipment).
    static int codeNumber(const std::string& code);

    void update(float dt) override;
    const std::string& getIconName() const { return mAvatarCode; }
    const std::string& getAvatarCode() const { return mAvatarCode; }

protected:
    explicit UIAvatarGetDialog(const std::string& avatarCode);
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    void showIcon();

    std::string mAvatarCode;
};
