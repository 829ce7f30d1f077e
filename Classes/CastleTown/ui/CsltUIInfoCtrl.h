#pragma once
// The building information dialogs of the building menus' information
// buttons: one base ("dialog_info") and a dialog for each of the seven
// buildings that have one, chosen by the text key ("DLT_INF_hq_info" ...).
// Each explains its building and shows its figures; it sends nothing. The
// owner polls getLastButton() (3 ok, 2 close) and removes it.

#include <string>

#include "GUI/UIDialogBase.h"

class UIInfoDialogBase : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "dialog_info";
    static constexpr const char* kLayoutFile = "dialog_info.ExportJson";

    // Hides the frame's sections and the model place, then opens by the key.
    bool openUI(const char* key, engine::Node* parent);
    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    // "dialog_title_name": the icon with "<title> <Lv><level>".
    void setTitlePlusLv(const std::string& title, int level, bool withIcon);
    // A town model in "unit" at that scale.
    void setChar(const char* model, const char* anm, float scale);

protected:
    UIInfoDialogBase() : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), kZOrderDialog, kTouchPriorityDialog) {}
    // The base's filling: the title (when given), the message (when given)
    // and the OK button's label.
    bool openBase(const std::string& id, const std::string& title, const std::string& message);
    // The two decorated lines "dialog_text_01", "dialog_text_02" from the format's texts.
    void setTwoLines(const char* format);
    // A section's number label.
    void setNumber(engine::ui::Widget* section, const char* name, int n);
    void setNumberText(engine::ui::Widget* section, const char* name, const std::string& text);
    engine::ui::Widget* showSection(const char* name);

    int mBldgIndex = 0;
};

#define CSLT_INFO_DIALOG(NAME)                                                                       \
    class NAME : public UIInfoDialogBase {                                                           \
    public:                                                                                          \
        static NAME* create() { return initialised(new NAME()); }                                   \
                                                                                                     \
    protected:                                                                                       \
        bool openSub(const std::string& id, const std::string& title, const std::string& message) override; \
    };

CSLT_INFO_DIALOG(CsltUIInfoHeadquarters)
CSLT_INFO_DIALOG(CsltUIInfoBar)
CSLT_INFO_DIALOG(CsltUIInfoStrage)
CSLT_INFO_DIALOG(CsltUIInfoFarm)
CSLT_INFO_DIALOG(CsltUIInfoLabo)
CSLT_INFO_DIALOG(CsltUIInfoTraining)
CSLT_INFO_DIALOG(CsltUIInfoVault)
#undef CSLT_INFO_DIALOG

namespace CslTown {

class CsltUIInfoCtrl {
public:
    // The dialog of the key, opened on the layer; null for a key without a
    // dialog of its own (or without a layer).
    static UIDialogBase* create(const char* key, engine::Node* layer);
};

}  // namespace CslTown
