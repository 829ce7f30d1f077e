#pragma once
// The terms-of-use dialog of the start-up scene: a text dialog on
// "dialog_policy.ExportJson" with the consent and policy buttons of the
// record "DLT_MSG_Agreement_update" and no close button. It never closes
// itself: every frame its last button is 27, or the button just released
// (16 consent, 17 policy), which its owner reads and acts on.

#include "GUI/UITextDialog.h"

class UIAgreementDialog : public CslTown::UITextDialog {
public:
    static constexpr const char* kLayoutFile = "dialog_policy.ExportJson";
    static constexpr const char* kDialogID = "DLT_MSG_Agreement_update";

    static UIAgreementDialog* create(engine::Node* layer);

    virtual bool init(engine::Node* layer);
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    UIAgreementDialog();
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    using CslTown::UITextDialog::init;
};
