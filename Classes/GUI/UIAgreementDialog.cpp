/*
 * Shows the terms and reports button presses by polling instead of by callback. Creation already
 * opens the dialog, with no target and no callback, and each update then replaces the last button,
 * which the owner has to read before the next one.
 */
#include "GUI/UIAgreementDialog.h"

#include "GUI/InputManager.h"

UIAgreementDialog::UIAgreementDialog()
    : CslTown::UITextDialog(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), kZOrderDialog, kTouchPriorityDialog) {}

UIAgreementDialog* UIAgreementDialog::create(engine::Node* layer) {
    auto* dialog = new UIAgreementDialog();
    if (!dialog->init(layer)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool UIAgreementDialog::init(engine::Node* layer) {
    if (!CslTown::UITextDialog::init()) return false;
    open(kDialogID, layer, nullptr, nullptr);
    return true;
}

bool UIAgreementDialog::openSub(const std::string& id, const std::string& title, const std::string& message) {
    CslTown::UITextDialog::openSub(id, title, std::string());
    setLabelText("dialog_text", message, true);
    if (engine::ui::Widget* close = getChildByNameRec(mpRootWidget, getCloseButtonName())) {
        close->setTouchEnabled(false);
        close->setVisible(false);
    }
    return true;
}

void UIAgreementDialog::update(float dt) {
    // Skips UIDialogBase::update on purpose: that state machine would start closing on the first
    // press. The timer therefore never runs, the state stays at opening, and keyBackClicked, which
    // needs the open state, ignores the back key.
    GUIBase::update(dt);
    InputManager* input = Singleton<InputManager>::mpInstance;
    if (!input) return;
    setLastButton(DLG_BTN_NONE);
    if (const char* released = input->getLastReleasedName(false)) {
        setLastButton(btnNameToType(released));
        input->clearLastReleased();
    }
}

bool UIAgreementDialog::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    return UIDialogBase::ccTouchBegan(touch, event);
}
