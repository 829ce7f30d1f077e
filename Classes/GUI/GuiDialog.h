#pragma once
// A plain yes/no dialog on the screen base, built from "dialog_text.ExportJson"
// and a dialog record of the master dialog table: title and message texts,
// and the OK button alone or the no and yes buttons the record asks for. It
// sits on the running scene, takes every touch, waits 0.2 s after opening,
// then takes the first released name that carries its name ("Dialog"),
// closes and calls its owner back once with 0 for yes, 1 for no and 2 for
// anything else. The input manager's dialog flags report the same answer.
// A closed dialog stays hidden in the scene with its updates paused.

#include "GUI/GUIBase.h"

class GuiDialog;

#define guidialog_selector(_SEL) static_cast<::GuiDialog::SEL_DialogCallback>(&_SEL)

class GuiDialog : public GUIBase {
public:
    using SEL_DialogCallback = void (engine::Ref::*)(int button);

    static constexpr const char* kScreenName = "Dialog";
    static constexpr const char* kLayoutFile = "dialog_text.ExportJson";
    static constexpr int kZOrder = 3000;
    static constexpr int kTouchPriority = -200;
    static constexpr float kOpenSeconds = 0.2f;
    static constexpr float kCloseSeconds = 0.001f;

    enum EStep { STEP_OPENING = 0, STEP_OPEN = 1, STEP_CLOSING = 2, STEP_CLOSED = 3 };
    enum EButton { BUTTON_YES = 0, BUTTON_NO = 1, BUTTON_OTHER = 2 };

    // Creates the dialog for the record of `dialogKey` and opens it on the
    // running scene; null when the layout cannot be loaded. Without a target
    // or a callback the answer goes nowhere.
    static GuiDialog* open(const char* dialogKey, engine::Ref* target, SEL_DialogCallback callback);
    static GuiDialog* openWithCallbackObject(const char* dialogKey, engine::Ref* target,
                                             SEL_DialogCallback callback);

    ~GuiDialog() override;

    bool init() override;
    void update(float dt) override;
    // Every touch is taken.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void cleanup() override;

    int getStep() const { return mStep; }
    bool isYes() const { return mbYes; }
    bool isNo() const { return mbNo; }
    bool isClosed() const { return mbClosed; }

    // The answer sink used when the opener gives none.
    void defaultCallback(int button);

protected:
    GuiDialog();
    void openDialog(const char* dialogKey, engine::Ref* target, SEL_DialogCallback callback);

private:
    void clearFlags();
    void setTarget(engine::Ref* target, SEL_DialogCallback callback);
    void releaseTarget();
    void fillTexts(const char* dialogKey);
    void takeReleasedName();
    void finishClosing();

    bool mbYes = false;
    bool mbNo = false;
    bool mbClosed = false;
    engine::Ref* mpTarget = nullptr;  // retained while an answer is owed (unless it is the dialog)
    SEL_DialogCallback mCallback = nullptr;
    int mStep = STEP_CLOSED;
    float mStepTimer = 0.f;
};
