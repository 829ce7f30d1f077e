#pragma once
// The equipment-reward dialog ("CstDlgAvatar" on "dialog_avatar.ExportJson"):
// the title and message of a dialog record over the icon of what was given,
// closed by its OK. The least of its screen: the text dialog's buttons and
// texts, with the named icon from the frame cache in "avatar_icon".

#include <string>

#include "GUI/UITextDialog.h"

class UIAvatarGetDialog : public CslTown::UITextDialog {
public:
    static constexpr const char* kScreenName = "CstDlgAvatar";
    static constexpr const char* kLayoutFile = "dialog_avatar.ExportJson";
    static constexpr const char* kIconWidget = "avatar_icon";

    // Opened on `parent` with the texts of the dialog record `textId` and
    // the icon `iconName`; null when the layout cannot be loaded or there is
    // no parent. Target and callback may be null.
    static UIAvatarGetDialog* createAndOpen(const char* textId, const char* iconName, engine::Node* parent,
                                            engine::Ref* target, SEL_DialogButton callback);

    const std::string& getIconName() const { return mIconName; }

protected:
    UIAvatarGetDialog();

private:
    // The icon when its frame is loaded; else the icon stays empty.
    void showIcon(const std::string& iconName);

    std::string mIconName;
};
