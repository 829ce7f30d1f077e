/*
 * Runs a modal dialog from opening to its answer. init builds the hidden, paused node; open stores
 * the owner, fills the widgets through openSub, takes an input layer slot and resumes the
 * schedule. From then on update drives the states: a released button or the back key moves an open
 * dialog to closing, and the end of closing hides it, pauses it and calls the owner. The slot and
 * the retained owner have to be given back on each way out, so close, closeAndRemove and cleanup
 * handle them as well.
 */
#include "GUI/UIDialogBase.h"

#include "CastleTown/MasterData/MasterData.h"
#include "GUI/BasisIcon.h"
#include "GUI/GUIFadeNode.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIStFont.h"
#include "Tutorial/TutorialManager.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace {

const DataBase::MasterDialog* dialogRecord(const std::string& id) {
    return DataBase::MasterData::sharedMasterData()->mMasterDialogArray.getRecord(id.c_str(), true);
}

const char* textOfId(const std::string& id) { return Util::TextManager::getInstance()->getText(id); }

}  // namespace

// The close button's name is built from the screen name, so "CstDlgTxt" gives
// "CstDlgTxt.dialog_close". btnNameToType and the back key both compare against or reuse this
// string, so the layout's widget has to be named the same way.
UIDialogBase::UIDialogBase(const std::string& screenName, const std::string& layoutFile,
                           const engine::Point& position, int zOrder, int touchPriority)
    : GUIBase(screenName, layoutFile, position, zOrder, touchPriority, GUI_OPEN_EFFECT_SCALE),
      mCloseButtonName(screenName + ".dialog_close") {}

UIDialogBase::UIDialogBase(const std::string& screenName, int touchPriority)
    : UIDialogBase(screenName, std::string(), engine::Point(0.f, 0.f), kZOrderDialog, touchPriority) {}

UIDialogBase::~UIDialogBase() {
    engine::safeRelease(mpTarget);
    engine::safeRelease(mpBackdrop);
}

bool UIDialogBase::init() {
    // Added before the layout so that it is drawn beneath the dialog's widgets.
    engine::safeAssign(mpBackdrop, GUIFadeNode::create(0.f));
    if (mpBackdrop) {
        mpBackdrop->setLocalZOrder(0);
        mpBackdrop->beBlack(0.5f, kBackdropAlpha);
        addChild(mpBackdrop, 0);
    }
    const bool ok = GUIBase::init();
    if (!ok) return false;
    setTouchPriority(mTouchPriority);  // also without a layout
    setupTouchEvent();
    scheduleUpdate();
    mbClosedByClose = false;
    mLastButton = DLG_BTN_NONE;
    mState = STATE_CLOSED;
    mTimer = 0.f;
    setKeypadEnabled(true);
    // The update is scheduled above but held here, so a dialog that has been built and not opened
    // does no work. open resumes it.
    pauseSchedulerAndActions();
    return ok;
}

bool UIDialogBase::open(const std::string& id, const std::string& title, const std::string& message,
                        engine::Node* parent, engine::Ref* target, SEL_DialogButton callback) {
    // Has to be stored before openSub runs, because setTitleStr looks up the title icon by this
    // id.
    mDialogID = id;
    engine::safeAssign(mpTarget, target);
    mCallback = callback;
    mTimer = 0.f;
    mState = STATE_OPENING;
    mLastButton = DLG_BTN_NONE;
    // Left empty until a button is taken. If close() ends the dialog instead, btnNameToType finds
    // no match for the empty name and the owner receives 27.
    mPushedButtonName.clear();
    resumeSchedulerAndActions();
    setVisible(true);
    setTouchEnabled(true);
    if (mpRootWidget) mpRootWidget->setVisible(true);
    openSub(id, title, message);
    playAction("stay");
    // A dialog that already has a parent stays where it is; only its z order is raised.
    if (parent && !getParent()) parent->addChild(this);
    setLocalZOrder(kOpenZOrder);
    Sound::SoundManager::playSE4UI_Open();
    releaseLayerID();  // opened again while open: one slot only
    mLayerID = InputManager::getInstance()->getLayerID(getTouchPriority());
    guiOpen();
    return true;
}

bool UIDialogBase::open(const std::string& id, engine::Node* parent, engine::Ref* target, SEL_DialogButton callback) {
    const DataBase::MasterDialog* record = dialogRecord(id);
    const char* title = textOfId(record->ttlTID);
    const char* message = textOfId(record->dlgTID);
    // A missing message refuses the opening before any state has changed, while a missing title
    // only becomes an empty one.
    if (!message) return false;
    return open(id, title ? title : "", message, parent, target, callback);
}

bool UIDialogBase::openSub(const std::string&, const std::string&, const std::string&) { return false; }

bool UIDialogBase::acceptShownButton(const std::string& name) {
    engine::ui::Widget* button = getChildByNameRec(mpRootWidget, name);
    // A name with no widget in the layout, such as that of a button made elsewhere, is accepted.
    // Only a widget that is found and is hidden or disabled refuses the press.
    if (!button || (button->isEnabled() && button->isVisible())) return true;
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
    return false;
}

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
    // Without force a closing dialog is left alone, so the answer it still owes reaches the owner.
    // Removal comes last because the parent may hold the final reference to this dialog.
    if (force || mState == STATE_OPENING || mState == STATE_OPEN) {
        engine::safeRelease(mpTarget);
        mCallback = nullptr;
        releaseLayerID();
        removeFromParent();
    }
}

void UIDialogBase::setMsgText(const std::string& text) { setMsgText("dialog_text", text); }

void UIDialogBase::setMsgText(const char* labelName, const std::string& text) { setLabelText(labelName, text, true); }

void UIDialogBase::playOKSE() { Sound::SoundManager::playSE4UI_Decide(); }

void UIDialogBase::playCloseSE() { Sound::SoundManager::playSE4UI_Close(); }

engine::ui::Widget* UIDialogBase::setButtonText(const char* buttonName, const char* textId) {
    engine::ui::Widget* button = getChildByNameRec(mpRootWidget, buttonName);
    if (!button) return nullptr;
    setLabelTextWithWidget(button, "text", Util::TextManager::getInstance()->getText(textId), true, false);
    alignLabel(button, "text", 0.1f);
    return button;
}

void UIDialogBase::setTitleStr(const std::string& title) {
    engine::ui::Widget* label = getChildByNameRec(mpRootWidget, "dialog_title_name");
    if (!label) return;
    if (!mDialogID.empty()) {
        const DataBase::MasterDialog* record = dialogRecord(mDialogID);
        // A new title takes the place of the one the opening wrote.
        std::vector<engine::Node*> written;
        // The old title nodes are collected first and removed afterwards, since removing a child
        // while walking the child list would change the list under the loop.
        for (engine::Node* child : label->getChildren())
            if (dynamic_cast<GUIStFont*>(child)) written.push_back(child);
        for (engine::Node* old : written) old->removeFromParent();
        createIconPlusText(label, getIconTextureName(record->titleIcon.c_str()), title.c_str(), 1, true,
                           engine::Color3B(0, 0, 0), 0.f);
        return;
    }
    if (auto* text = dynamic_cast<engine::ui::Label*>(label)) text->setText(title);
    label->setVisible(true);
    label->setOpacity(255);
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
    // Zero means no slot is held, which makes repeated calls from close, update and cleanup
    // harmless.
    if (mLayerID > 0) {
        if (InputManager* input = Singleton<InputManager>::mpInstance) input->releaseLayerID(getTouchPriority(), mLayerID);
        mLayerID = 0;
    }
}

void UIDialogBase::update(float dt) {
    GUIBase::update(dt);
    switch (mState) {
        case STATE_OPENING:
            mTimer += dt;
            // The time has to exceed 0.2 s, so steps of 0.06 s give 0.06, 0.12, 0.18 and 0.24, and
            // the fourth update opens the dialog. Presses are not looked at before that.
            if (mTimer > kStateSeconds) {
                mState = STATE_OPEN;
                mTimer = 0.f;
            }
            break;
        case STATE_OPEN: {
            InputManager* input = InputManager::getInstance();
            const char* released = input->getLastReleasedName(false);
            std::string name = released ? released : "";
            // The back key stands in for the close button and wins over a button released in the
            // same frame. Its flag is consumed here even if onButtonPushed then refuses.
            if (isKeyBackPushed(true)) name = mCloseButtonName;
            // The input manager is shared, so only names containing this dialog's screen name are
            // taken; others stay there for their own screen. After a refusal by onButtonPushed the
            // name is offered again on the next update unless the override cleared it.
            if (name.empty() || name.find(getScreenName()) == std::string::npos || !onButtonPushed(name)) break;
            mPushedButtonName = name;
            mTimer = 0.f;
            mState = STATE_CLOSING;
            if (name == mCloseButtonName) {
                closePushed();
                mbClosedByClose = true;
                playCloseSE();
            } else {
                playOKSE();
            }
            input->clearLastReleased();
            releaseLayerID();
            playAction("Stop");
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
                // The owner's reference moves into a local and the members are emptied before the
                // call. The callback may therefore open this dialog again with a new owner, and
                // nothing after the call overwrites or releases that new one.
                engine::Ref* target = mpTarget;
                SEL_DialogButton callback = mCallback;
                mpTarget = nullptr;
                mCallback = nullptr;
                if (target && callback) {
                    retain();  // the owner may remove this dialog
                    (target->*callback)(mLastButton);
                    release();
                }
                // Balances the retain taken in open, also when there was no callback. Only the
                // local is used here, because the release above may have freed the dialog.
                engine::safeRelease(target);
            }
            break;
        default:
            break;
    }
}

bool UIDialogBase::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    engine::ui::TouchGroup::ccTouchBegan(touch, event);
    return true;
}

// Only records the key; the next update turns it into a press of the close button. The layer check
// lets just the dialog allowed by the input manager react when several are stacked, and a tutorial
// lock on the close button holds for the back key too.
void UIDialogBase::keyBackClicked() {
    if (mState != STATE_OPEN) return;
    InputManager* input = Singleton<InputManager>::mpInstance;
    if (!input || !input->isAllowedBackButton(getTouchPriority(), mLayerID)) return;
    if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance) {
        if (tutorial->isBasisLocked() || tutorial->isLockedButton(mCloseButtonName.c_str())) return;
    }
    mbKeyBackPushed = true;
}

void UIDialogBase::cleanup() {
    engine::safeRelease(mpTarget);
    mCallback = nullptr;
    releaseLayerID();
    GUIBase::cleanup();
}
