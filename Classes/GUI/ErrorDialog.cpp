#include "GUI/ErrorDialog.h"

#include <string>

#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

UIDialogBase::EDialogButton ErrorDialog::sLastButton = UIDialogBase::DLG_BTN_NONE;

ErrorDialog::ErrorDialog() : UIDialogBase(kScreenName, kTouchPriority) {}

void ErrorDialog::registerReset() {
    engine::registerStateReset("ErrorDialog", [] { sLastButton = DLG_BTN_NONE; });
}

ErrorDialog* ErrorDialog::make(const char* id, int code) {
    auto* dialog = new ErrorDialog();
    if (!dialog->init(id, code)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool ErrorDialog::init(const char* id, int code) {
    registerReset();
    sLastButton = DLG_BTN_NONE;
    if (!UIDialogBase::init()) return false;
    (void)id;
    mErrorCode = code;
    return true;
}

ErrorDialog* ErrorDialog::create(const char* id, engine::Node* layer, engine::Ref* target, SEL_DialogButton callback) {
    return createWithErrorCode(id, -1, layer, target, callback);
}

ErrorDialog* ErrorDialog::createWithErrorCode(const char* id, int code, engine::Node* layer, engine::Ref* target,
                                              SEL_DialogButton callback) {
    ErrorDialog* dialog = make(id, code);
    if (dialog && layer) {
        layer->addChild(dialog);
        dialog->open(id ? id : "", layer, target, callback);
    }
    return dialog;
}

ErrorDialog* ErrorDialog::createForCurScene(const char* id, int code, engine::Ref* target, SEL_DialogButton callback) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    ErrorDialog* dialog = make(id, code);
    if (dialog) dialog->open(id ? id : "", scene, target, callback);
    return dialog;
}

bool ErrorDialog::openSub(const std::string&, const std::string&, const std::string& message) {
    mbOpened = true;
    std::string text = message;
    if (mErrorCode >= 0) {
        size_t at = text.find("%d");
        if (at != std::string::npos) text.replace(at, 2, std::to_string(mErrorCode));
    }
    setMsgText(text);
    return true;
}

UIDialogBase::EDialogButton ErrorDialog::btnNameToType(const std::string& name) {
    EDialogButton base = UIDialogBase::btnNameToType(name);
    if (base != DLG_BTN_NONE) return base;
    if (name == "ErrorDlg.dialog_no") return DLG_BTN_NO;
    if (name == "ErrorDlg.dialog_yes") return DLG_BTN_YES;
    if (name == "ErrorDlg.dialog_ok") return DLG_BTN_OK;
    return DLG_BTN_NONE;
}

void ErrorDialog::update(float dt) {
    UIDialogBase::update(dt);
    if (mbOpened && getState() == STATE_CLOSED) {
        mbOpened = false;
        sLastButton = getLastButton();
        removeFromParent();
    }
}
