#pragma once
// The stadium entry screens' two dialogs. The pass dialog shows a stadium
// pass, in its confirmation form before one is spent (ok 3, close 2) or in
// its information form, which removes itself once closed; it opens only
// through those two forms. The tutorial is the one-page guide of a first
// visit; its ok is a close (2). Both only show and report: getLastButton()
// stays 27 until a button was released and the dialog has closed.

#include <string>

#include "GUI/UIDialogBase.h"

namespace CslTown {

class UIStadiumPassDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgStdmPs";
    static constexpr const char* kLayoutFile = "dialog_stadium_entry.ExportJson";
    static constexpr const char* kConfirmDialogID = "DLT_MSG_cnfm_stdm_pass";
    static constexpr const char* kInfoDialogID = "DLT_MSG_info_stdm_pass";
    enum EForm { FORM_CONFIRMATION = 0, FORM_INFORMATION = 1 };

    // Initialised, not opened; null when it cannot be made.
    static UIStadiumPassDialog* create(const engine::Point& point, int z, int touchPriority);

    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    void playOKSE() override;
    virtual bool openForConfirmation(int passItemID, int held, engine::Node* parent, engine::Ref* target,
                                     SEL_DialogButton callback);
    virtual bool openForInformation(int passItemID, int held, engine::Node* parent, engine::Ref* target,
                                    SEL_DialogButton callback);
    // Only the two forms open the dialog.
    bool open(const std::string&, const std::string&, const std::string&, engine::Node*, engine::Ref*,
              SEL_DialogButton) override {
        return false;
    }
    bool open(const std::string&, engine::Node*, engine::Ref*, SEL_DialogButton) override { return false; }
    void update(float dt) override;

    int getPassItemID() const { return mPassItemID; }
    int getHeld() const { return mHeld; }
    int getForm() const { return mForm; }

protected:
    UIStadiumPassDialog(const engine::Point& point, int z, int touchPriority);
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    bool openForm(int form, int passItemID, int held, engine::Node* parent, engine::Ref* target,
                  SEL_DialogButton callback);

    int mPassItemID = 0;
    int mHeld = 0;
    int mForm = FORM_CONFIRMATION;
};

class UIStadiumTutorialDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "CsltDlgStTuto";
    static constexpr const char* kLayoutFile = "dialog_stadium_tutorial.ExportJson";
    static constexpr const char* kDialogID = "DLT_MSG_stdm_tuto_1";

    static UIStadiumTutorialDialog* create();
    EDialogButton btnNameToType(const std::string& name) override;
    virtual bool open(engine::Node* parent);
    using UIDialogBase::open;

protected:
    UIStadiumTutorialDialog();
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;
};

}  // namespace CslTown
