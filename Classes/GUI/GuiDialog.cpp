/*
 * Runs one yes/no/OK dialog from opening to its single answer. The steps opening, open, closing
 * and closed are driven by the per-frame update, which also polls the shared input manager for a
 * released button name, so no button has a callback of its own here. Opening wipes older input,
 * takes hold of the owner, fills the texts and joins the running scene. A release ends the open
 * step, and the owner is called from a later update, after the dialog has hidden itself and
 * paused.
 */
#include "GUI/GuiDialog.h"

#include <cstring>
#include <string>

#include "CastleTown/MasterData/MasterData.h"
#include "GUI/InputManager.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace {

// Layout buttons that openDialog hides and disables on each opening; names the layout lacks are
// skipped there.
const char* const kPriceButtons[] = {"Dialog.dialog_money", "Dialog.dialog_cp", "Dialog.dialog_ruby",
                                     "Dialog.dialog_food", "Dialog.dialog_friend"};

bool contains(const char* text, const char* part) { return text && std::strstr(text, part) != nullptr; }

// The display text of an id, or null when the tables do not hold it.
const char* textOrNull(const std::string& id) {
    // An empty id means the record wants no text, so it never reaches the tables; fillTexts hides
    // the label for a null result.
    if (id.empty()) return nullptr;
    Util::TextManager* texts = Util::TextManager::getInstance();
    return texts->isExist(id.c_str()) ? texts->getText(id.c_str()) : nullptr;
}

}  // namespace

GuiDialog::GuiDialog() : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), kZOrder, kTouchPriority) {}

// A dialog destroyed before it has answered still gives back the hold that setTarget took on the
// owner.
GuiDialog::~GuiDialog() { releaseTarget(); }

GuiDialog* GuiDialog::open(const char* dialogKey, engine::Ref* target, SEL_DialogCallback callback) {
    auto* dialog = new GuiDialog();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    dialog->openDialog(dialogKey, target, callback);
    return dialog;
}

GuiDialog* GuiDialog::openWithCallbackObject(const char* dialogKey, engine::Ref* target,
                                             SEL_DialogCallback callback) {
    return open(dialogKey, target, callback);
}

bool GuiDialog::init() {
    if (!GUIBase::init()) return false;
    clearFlags();
    mStep = STEP_CLOSED;
    // The result is unused: the call makes sure a manager is live before the touch set-up.
    InputManager::getInstance();
    setupTouchEvent();
    scheduleUpdate();
    setTouchEnabled(true);
    return true;
}

void GuiDialog::clearFlags() {
    mbYes = false;
    mbNo = false;
    mbClosed = false;
}

void GuiDialog::setTarget(engine::Ref* target, SEL_DialogCallback callback) {
    releaseTarget();
    // A target without a callback, or a callback without a target, is replaced as a pair by the
    // dialog and its empty handler, so finishClosing always gets two values that belong together.
    if (!target || !callback) {
        target = this;
        callback = guidialog_selector(GuiDialog::defaultCallback);
    }
    mpTarget = target;
    mCallback = callback;
    // The dialog does not retain itself: such a hold would keep its count above zero, and the
    // destructor that gives it back would never run.
    if (mpTarget != this) mpTarget->retain();
}

void GuiDialog::releaseTarget() {
    if (mpTarget && mpTarget != this) mpTarget->release();
    mpTarget = nullptr;
    mCallback = nullptr;
}

void GuiDialog::cleanup() {
    // Leaving the scene for good: no answer is owed any more.
    releaseTarget();
    GUIBase::cleanup();
}

void GuiDialog::defaultCallback(int) {}

// Buttons are looked up by their prefixed names, "Dialog." and the layout name, so this has to run
// after init has set the touch names up.
void GuiDialog::fillTexts(const char* dialogKey) {
    const DataBase::MasterDialog* record =
        DataBase::MasterData::sharedMasterData()->mMasterDialogArray.getRecord(dialogKey, true);
    Util::TextManager* texts = Util::TextManager::getInstance();

    struct ButtonText {
        const char* button;
        const char* textId;
    };
    const ButtonText buttons[] = {
        {"Dialog.dialog_ok", "BTN_OK"}, {"Dialog.dialog_no", "BTN_NO"}, {"Dialog.dialog_yes", "BTN_YES"}};
    for (const ButtonText& b : buttons) {
        engine::ui::Widget* button = getChildByNameRec(mpRootWidget, b.button);
        setLabelTextWithWidget(button, "text", texts->getText(b.textId), true, false);
        alignLabel(button, "text", 0.2f);
    }

    const struct {
        const char* label;
        const std::string& textId;
    } labels[] = {{"dialog_title_name", record->ttlTID}, {"dialog_text", record->dlgTID}};
    for (const auto& l : labels) {
        engine::ui::Label* label = getUILabel(l.label);
        if (!label) continue;
        const char* text = textOrNull(l.textId);
        // Set both ways, so a label hidden for a missing text shows again once a record supplies
        // one.
        label->setVisible(text != nullptr);
        if (!text) continue;
        label->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
        setLabelText(l.label, text, true);
    }

    engine::ui::Widget* ok = getChildByNameRec(mpRootWidget, "Dialog.dialog_ok");
    engine::ui::Widget* no = getChildByNameRec(mpRootWidget, "Dialog.dialog_no");
    engine::ui::Widget* yes = getChildByNameRec(mpRootWidget, "Dialog.dialog_yes");
    const int kinds[] = {record->b1btn, record->b2btn, record->b3btn};
    auto anyIs = [&kinds](int kind) { return kinds[0] == kind || kinds[1] == kind || kinds[2] == kind; };
    // Only the first field is tested for 1, and it then overrules the other two. With the fields
    // 2, 3, 0 the no and yes buttons are on and OK is off; with 3, 0, 0 only yes is on; with 2, 1,
    // 0 only no is on, as a 1 in the second field has no effect.
    if (record->b1btn == 1) {
        enableButton(ok, true);
        enableButton(no, false);
        enableButton(yes, false);
    } else {
        enableButton(ok, false);
        enableButton(no, anyIs(2));
        enableButton(yes, anyIs(3));
    }
}

void GuiDialog::openDialog(const char* dialogKey, engine::Ref* target, SEL_DialogCallback callback) {
    // Comes first so that a name released before the dialog opened, or the flags of an earlier
    // dialog, cannot be taken for this one's answer.
    InputManager::getInstance()->reset();
    clearFlags();
    setTarget(target, callback);
    fillTexts(dialogKey);

    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        // The extra hold keeps the dialog alive between leaving its old parent and joining the
        // scene. The removal passes false because a cleanup would run releaseTarget and lose the
        // owner set a few lines above.
        retain();
        if (getParent()) removeFromParentAndCleanup(false);
        scene->addChild(this, kZOrder);
        release();
    }
    mStep = STEP_OPENING;
    mStepTimer = 0.f;
    setVisible(true);
    setTouchEnabled(true);
    // Undoes the pause made by finishClosing; without running updates the steps would never
    // advance.
    resumeSchedulerAndActions();

    for (const char* name : kPriceButtons) {
        if (engine::ui::Widget* button = getChildByNameRec(mpRootWidget, name)) {
            button->setVisible(false);
            button->setEnabled(false);
        }
    }
    playAction("Stay");
    Sound::SoundManager::playSE4UI_Open();
}

bool GuiDialog::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The base still gets the touch, which its widgets need, but its answer is dropped: claiming
    // the touch is what keeps it from the layers below.
    GUIBase::ccTouchBegan(touch, event);
    return true;
}

void GuiDialog::takeReleasedName() {
    InputManager* input = InputManager::getInstance();
    const char* name = input->getLastReleasedName(false);
    // A null name fails this test too. Names of other screens are left recorded for their own
    // pollers.
    if (!contains(name, kScreenName)) return;
    // Any name carrying "Dialog" starts the closing, even one that matches no branch below; the
    // flags then stay false and the owner gets BUTTON_OTHER.
    mStep = STEP_CLOSING;
    mStepTimer = 0.f;
    if (contains(name, "Dialog.dialog_yes")) {
        mbYes = true;
        mbClosed = true;
        // Pollers of the input manager see the answer from here on, at least one update before the
        // owner's callback runs.
        input->setDialogResult(true, false, true);
        Sound::SoundManager::playSE4UI_Ok();
    } else if (contains(name, "Dialog.dialog_no")) {
        mbNo = true;
        mbClosed = true;
        input->setDialogResult(false, true, true);
        Sound::SoundManager::playSE4UI_Cancel();
    } else if (contains(name, "Dialog.dialog_ok") || contains(name, "Dialog.dialog_close")) {
        mbClosed = true;
        input->setDialogResult(false, false, true);
        Sound::SoundManager::playSE4UI_Close();
    }
    // Consumes the release so that no later poll acts on it again. The pointer in name refers to
    // the manager's separate copy, which this leaves alone.
    input->clearLastReleased();
    playAction("Stop");
}

void GuiDialog::finishClosing() {
    mStep = STEP_CLOSED;
    setVisible(false);
    setTouchEnabled(false);
    pauseSchedulerAndActions();
    // Empty when cleanup has already let the owner go; the dialog then closes without calling
    // anyone.
    if (!mpTarget || !mCallback) return;
    const int button = mbYes ? BUTTON_YES : (mbNo ? BUTTON_NO : BUTTON_OTHER);
    // The owner may drop its last hold on the dialog from the callback.
    engine::Ref* target = mpTarget;
    SEL_DialogCallback callback = mCallback;
    mpTarget = nullptr;
    mCallback = nullptr;
    retain();
    (target->*callback)(button);
    if (target != this) target->release();
    release();
}

void GuiDialog::update(float dt) {
    GUIBase::update(dt);
    switch (mStep) {
        case STEP_OPENING:
            mStepTimer += dt;
            // The comparison is strict and one step is handled per update: with frames of 0.1 s
            // the third update opens the dialog and the fourth is the first to poll. A button
            // released during the wait stays recorded and is read then, unless a later release
            // replaces it.
            if (mStepTimer > kOpenSeconds) mStep = STEP_OPEN;
            break;
        case STEP_OPEN: takeReleasedName(); break;
        case STEP_CLOSING:
            mStepTimer += dt;
            if (mStepTimer > kCloseSeconds) finishClosing();
            break;
        default: break;
    }
}
