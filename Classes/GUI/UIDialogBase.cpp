#include "GUI/UIDialogBase.h"

#include "GUI/InputManager.h"
#include "Util/TextManager.h"

UIDialogBase::UIDialogBase(const std::string& screenName, int touchPriority)
    : mScreenName(screenName), mCloseButtonName(screenName + ".dialog_close") {
    setTouchPriority(touchPriority);
}

UIDialogBase::~UIDialogBase() { engine::safeRelease(mpTarget); }

bool UIDialogBase::init() {
    if (!engine::Layer::init()) return false;
    setTouchMode(engine::TouchMode::ONE_BY_ONE);
    scheduleUpdate();
    mbClosedByClose = false;
    mLastButton = DLG_BTN_NONE;
    mState = STATE_CLOSED;
    mTimer = 0.f;
    setKeypadEnabled(true);
    pauseSchedulerAndActions();
    return true;
}

bool UIDialogBase::open(const std::string& id, const std::string& title, const std::string& message,
                        engine::Node* parent, engine::Ref* target, SEL_DialogButton callback) {
    mDialogID = id;
    engine::safeAssign(mpTarget, target);
    mCallback = callback;
    mTimer = 0.f;
    mState = STATE_OPENING;
    mLastButton = DLG_BTN_NONE;
    mPushedButtonName.clear();
    resumeSchedulerAndActions();
    setVisible(true);
    setTouchEnabled(true);
    mTitle = title;
    mMessage = message;
    openSub(id, title, message);
    if (parent && !getParent()) parent->addChild(this);
    setLocalZOrder(kOpenZOrder);
    releaseLayerID();  // opened again while open: one slot only
    mLayerID = InputManager::getInstance()->getLayerID(getTouchPriority());
    return true;
}

bool UIDialogBase::open(const std::string& id, engine::Node* parent, engine::Ref* target, SEL_DialogButton callback) {
    // Dialog records are not loaded yet: the id itself names the message.
    const char* message = Util::TextManager::getInstance()->getText(id);
    if (!message) return false;
    return open(id, std::string(), message, parent, target, callback);
}

bool UIDialogBase::openSub(const std::string&, const std::string&, const std::string&) { return false; }

bool UIDialogBase::close() {
    if (mState == STATE_CLOSING || mState == STATE_CLOSED) return false;
    mTimer = 0.f;
    mState = STATE_CLOSING;
    // A dialog closing without a button must not keep the back key from the
    // layers below it.
    releaseLayerID();
    return true;
}

void UIDialogBase::closeAndRemove(bool force) {
    if (force || mState == STATE_OPENING || mState == STATE_OPEN) {
        engine::safeRelease(mpTarget);
        mCallback = nullptr;
        releaseLayerID();
        removeFromParent();
    }
}

UIDialogBase::EDialogButton UIDialogBase::btnNameToType(const std::string& name) {
    return name == mCloseButtonName ? DLG_BTN_CLOSE : DLG_BTN_NONE;
}

bool UIDialogBase::isKeyBackPushed(bool clear) {
    bool pushed = mbKeyBackPushed;
    if (clear) mbKeyBackPushed = false;
    return pushed;
}

void UIDialogBase::releaseLayerID() {
    if (mLayerID > 0) {
        if (InputManager* input = Singleton<InputManager>::mpInstance) input->releaseLayerID(getTouchPriority(), mLayerID);
        mLayerID = 0;
    }
}

void UIDialogBase::update(float dt) {
    switch (mState) {
        case STATE_OPENING:
            mTimer += dt;
            if (mTimer > kStateSeconds) {
                mState = STATE_OPEN;
                mTimer = 0.f;
            }
            break;
        case STATE_OPEN: {
            InputManager* input = InputManager::getInstance();
            const char* released = input->getLastReleasedName(false);
            std::string name = released ? released : "";
            if (isKeyBackPushed(true)) name = mCloseButtonName;
            if (name.empty() || name.find(mScreenName) == std::string::npos || !onButtonPushed(name)) break;
            mPushedButtonName = name;
            mTimer = 0.f;
            mState = STATE_CLOSING;
            if (name == mCloseButtonName) {
                closePushed();
                mbClosedByClose = true;
            }
            input->clearLastReleased();
            releaseLayerID();
            break;
        }
        case STATE_CLOSING:
            mTimer += dt;
            if (mTimer > kStateSeconds) {
                mState = STATE_CLOSED;
                mTimer = 0.f;
                setVisible(false);
                setTouchEnabled(false);
                pauseSchedulerAndActions();
                mLastButton = btnNameToType(mPushedButtonName);
                engine::Ref* target = mpTarget;
                SEL_DialogButton callback = mCallback;
                mpTarget = nullptr;
                mCallback = nullptr;
                if (target && callback) {
                    retain();  // the owner may remove this dialog
                    (target->*callback)(mLastButton);
                    release();
                }
                engine::safeRelease(target);
            }
            break;
        default:
            break;
    }
}

bool UIDialogBase::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }

void UIDialogBase::keyBackClicked() {
    if (mState != STATE_OPEN) return;
    InputManager* input = Singleton<InputManager>::mpInstance;
    if (input && input->isAllowedBackButton(getTouchPriority(), mLayerID)) mbKeyBackPushed = true;
}

void UIDialogBase::cleanup() {
    engine::safeRelease(mpTarget);
    mCallback = nullptr;
    releaseLayerID();
    engine::Layer::cleanup();
}
