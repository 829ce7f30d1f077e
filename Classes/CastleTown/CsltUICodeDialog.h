#pragma once
// The room-code dialog ("CodeDlg" on "dialog_code.ExportJson"): the five
// digits of a private battle room under the texts of its dialog record, with
// an ok button. The one live instance is reached through the registration;
// the lobby removes a live one from its parent before it shows an error or
// leaves the room, and the dialog removes itself once it has closed, leaving
// its answer in sLastButton.

#include <string>

#include "GUI/UIDialogBase.h"
#include "Util/Singleton.h"

class GUIFadeNode;

class CsltUICodeDialog : public UIDialogBase, public Singleton<CsltUICodeDialog> {
public:
    static constexpr const char* kScreenName = "CodeDlg";
    static constexpr const char* kLayoutFile = "dialog_code.ExportJson";
    static constexpr int kTouchPriority = -200;

    // The answer of the last code dialog: 27 before one has closed and from
    // the start of every init.
    static int sLastButton;

    // Auto-released and live (an earlier live one leaves its parent first);
    // added to `layer` and opened there when a layer is given. Null when the
    // layout cannot be loaded.
    static CsltUICodeDialog* createWithCode(const char* dialogId, int code, engine::Node* layer,
                                            engine::Ref* target = nullptr, SEL_DialogButton callback = nullptr);
    // Built for "DLT_MSG_code" and code 0, not opened.
    static CsltUICodeDialog* create();

    bool init(const char* dialogId, int code);
    void update(float dt) override;
    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void setText(const std::string& text);
    static const char* getButtonPrefix() { return kScreenName; }
    int getCode() const { return mCode; }

    ~CsltUICodeDialog() override;

protected:
    CsltUICodeDialog();

private:
    using UIDialogBase::init;

    int mCode = 0;
    GUIFadeNode* mpSecondBackdrop = nullptr;  // a child, retained
};
