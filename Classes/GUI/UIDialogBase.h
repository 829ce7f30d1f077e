#pragma once
// The base of every modal dialog: a screen (GUIBase) with the scale-in open
// effect, built once and opened with a dialog id, texts and a member
// callback on its owner. It runs a small state machine from its per-frame
// update: opening (0.2 s), open, closing (0.2 s), closed. While open it
// takes the released button name that carries its screen name from the
// input manager (or the back key, when it is the newest input layer and the
// tutorial does not lock it) and starts closing; once closed it calls the
// owner back exactly once with the button. It sits above every screen
// (z 51000), darkens what is behind it with a backdrop and swallows every
// touch while its touch is on.
//
// The owner is retained from open until it has been called back, and let go
// without a call when the dialog is cleaned up, so the callback never
// reaches an owner that is gone.

#include <string>

#include "GUI/GUIBase.h"

class GUIFadeNode;

#define dialogbutton_selector(_SEL) static_cast<::UIDialogBase::SEL_DialogButton>(&_SEL)

class UIDialogBase : public GUIBase {
public:
    enum EDialogButton {
        DLG_BTN_YES = 0,
        DLG_BTN_NO = 1,
        DLG_BTN_CLOSE = 2,
        DLG_BTN_OK = 3,
        DLG_BTN_UNUSED = 4,
        DLG_BTN_MONEY = 5,
        DLG_BTN_FOOD = 6,
        DLG_BTN_RUBY = 7,
        DLG_BTN_SHOP = 8,
        DLG_BTN_CP = 9,
        DLG_BTN_FRIEND = 10,
        DLG_BTN_DRAGON_MEDAL = 11,
        DLG_BTN_EQUIP = 12,
        DLG_BTN_MAIL = 13,
        DLG_BTN_CHARGE_ALL = 14,
        DLG_BTN_CHARGE_ONE = 15,
        DLG_BTN_CONSENT = 16,
        DLG_BTN_POLICY = 17,
        DLG_BTN_SECOND_PRICE = 18,
        DLG_BTN_CHARA_PIVOT = 19,
        DLG_BTN_ON = 20,
        DLG_BTN_OFF = 21,
        DLG_BTN_CHARGE_ALL_2 = 22,
        DLG_BTN_CHARGE_ONE_2 = 23,
        DLG_BTN_EN = 24,
        DLG_BTN_LEFT = 25,
        DLG_BTN_RIGHT = 26,
        DLG_BTN_NONE = 27,
    };
    using SEL_DialogButton = void (engine::Ref::*)(EDialogButton button);

    enum State { STATE_OPENING = 0, STATE_OPEN = 1, STATE_CLOSING = 2, STATE_CLOSED = 3 };
    static constexpr float kStateSeconds = 0.2f;
    static constexpr int kOpenZOrder = 51000;
    static constexpr float kBackdropAlpha = 0.67f;

    bool init() override;
    ~UIDialogBase() override;

    // A dialog made with new, initialised and auto-released; null (and freed)
    // when init fails.
    template <class D>
    static D* initialised(D* dialog) {
        if (!dialog->init()) {
            dialog->release();
            return nullptr;
        }
        dialog->autorelease();
        return dialog;
    }

    virtual bool open(const std::string& id, const std::string& title, const std::string& message,
                      engine::Node* parent, engine::Ref* target, SEL_DialogButton callback);
    // The title and message of the dialog id from the text table.
    virtual bool open(const std::string& id, engine::Node* parent, engine::Ref* target, SEL_DialogButton callback);
    // Starts closing without a button (the owner then receives 27) and gives
    // the back key up; false while already closing or closed.
    virtual bool close();
    // Removes an opening or open dialog (any when forced) without a callback.
    virtual void closeAndRemove(bool force);
    // 2 for the close button, else 27.
    virtual EDialogButton btnNameToType(const std::string& name);
    virtual void closePushed() {}
    // False leaves the dialog open and the name in the input manager.
    virtual bool onButtonPushed(const std::string& name) {
        (void)name;
        return true;
    }
    // For dialogs that hide buttons: a hidden or disabled one takes no press
    // (the press is cleared).
    bool acceptShownButton(const std::string& name);
    virtual bool isKeyBackPushed(bool clear);
    // The label "dialog_text".
    virtual void setMsgText(const std::string& text);
    virtual void setMsgText(const char* labelName, const std::string& text);
    virtual void playOKSE();
    virtual void playCloseSE();
    // The button's child label "text" gets the text of `textId`, nudged by
    // alignLabel; the button or null.
    virtual engine::ui::Widget* setButtonText(const char* buttonName, const char* textId);
    // The title label "dialog_title_name": an icon-plus-text row with the
    // record's title icon when the dialog has an id, else the plain text.
    void setTitleStr(const std::string& title);

    EDialogButton getLastButton() const { return mLastButton; }
    int getState() const { return mState; }
    const std::string& getCloseButtonName() const { return mCloseButtonName; }
    const std::string& getDialogID() const { return mDialogID; }
    bool isClosedByCloseButton() const { return mbClosedByClose; }
    GUIFadeNode* getBackdrop() const { return mpBackdrop; }
    int getLayerID() const { return mLayerID; }

    void update(float dt) override;
    // Every touch is taken while the dialog's touch is on.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void keyBackClicked() override;
    void cleanup() override;

protected:
    UIDialogBase(const std::string& screenName, const std::string& layoutFile, const engine::Point& position,
                 int zOrder, int touchPriority);
    // Without a layout.
    UIDialogBase(const std::string& screenName, int touchPriority);

    // Fills the dialog for an opening; nothing in the base.
    virtual bool openSub(const std::string& id, const std::string& title, const std::string& message);
    void setState(int state) { mState = state; }
    void setLastButton(EDialogButton button) { mLastButton = button; }
    const std::string& getPushedButtonName() const { return mPushedButtonName; }

private:
    void releaseLayerID();

    bool mbClosedByClose = false;
    float mTimer = 0.f;
    int mState = STATE_CLOSED;
    engine::Ref* mpTarget = nullptr;  // retained while an answer is owed
    SEL_DialogButton mCallback = nullptr;
    std::string mDialogID;
    std::string mPushedButtonName;
    std::string mCloseButtonName;
    EDialogButton mLastButton = DLG_BTN_NONE;
    GUIFadeNode* mpBackdrop = nullptr;  // a child, retained: it may leave on its own
    bool mbKeyBackPushed = false;
    int mLayerID = 0;
};
