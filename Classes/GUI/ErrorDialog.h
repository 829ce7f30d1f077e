#pragma once
// The error and notice dialog through which every subsystem reports server
// errors, connection failures and other blocking messages. The message is the
// display text of the dialog id, with its first "%d" replaced by the error
// code when one is given. It removes itself once it has closed and leaves its
// last button in sLastButton for owners that passed no callback.

#include "GUI/UIDialogBase.h"

class ErrorDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "ErrorDlg";
    static constexpr const char* kLayoutFile = "dialog_text.ExportJson";
    static constexpr int kTouchPriority = -200;

    // 27 from the moment an error dialog is initialised until it has closed;
    // then the button that closed it.
    static EDialogButton sLastButton;

    // Opens on `layer` when one is given. Target and callback may be null.
    static ErrorDialog* create(const char* id, engine::Node* layer, engine::Ref* target, SEL_DialogButton callback);
    static ErrorDialog* createWithErrorCode(const char* id, int code, engine::Node* layer, engine::Ref* target,
                                            SEL_DialogButton callback);
    // Opens on the running scene; null when no scene runs.
    static ErrorDialog* createForCurScene(const char* id, int code, engine::Ref* target, SEL_DialogButton callback);

    static const char* getButtonPrefix() { return kScreenName; }

    bool init(const char* id, int code);
    int getErrorCode() const { return mErrorCode; }

    // The close button 2, "ErrorDlg.dialog_no" 1, "ErrorDlg.dialog_yes" 0,
    // "ErrorDlg.dialog_ok" 3, anything else 27.
    EDialogButton btnNameToType(const std::string& name) override;
    void update(float dt) override;

protected:
    ErrorDialog();
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    using UIDialogBase::init;
    static ErrorDialog* make(const char* id, int code);
    static void registerReset();

    int mErrorCode = -1;
    bool mbOpened = false;
};
