/*
 * Runs a player-name entry as a small state machine: update() reads the current step each frame,
 * and the buttons, server callbacks and error dialog move it on. A decided name goes from the edit
 * box into mName, is sent one frame later, and then waits until one of two callbacks passes the
 * result to a shared handler. That handler ends in either the done step or the error step, and the
 * error step leads back to typing or to a resend. The town window frame and HUD are shared
 * singletons that may be absent, so each use tests them first. The frame is opened hidden at start
 * and shown just for the take-over page.
 */
#include "InputNameLayer.h"

#include <strings.h>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/ActCmdQorvRename.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Event/UIOptionDataChange.h"
#include "GUI/BasisIcon.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIStFont.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "libs/LibPlatformMisc/OpenUrl.h"
#include "libs/TolqSdk/TolqSdkHelper.h"

using Util::JsonValue;

namespace {

// A null id gives an empty string, so callers can pass an optional id straight through.
const char* text(const char* id) { return id ? Util::TextManager::getInstance()->getText(id) : ""; }

// Compares the whole name but ignores case, so the layout's spelling of a button may differ in
// capitals.
bool released(const std::string& name, const char* button) { return strcasecmp(name.c_str(), button) == 0; }

// The widgets the take-over page disables while it is open.
const char* const kInputWidgets[] = {"null", "rule_button", "name_decide_button", "transfer_button"};

}  // namespace

// The Singleton base takes this object as the live instance, which is why create() tests
// mpInstance before it constructs anything.
InputNameLayer::InputNameLayer()
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0, 0), 0, GUIBase::kTouchPriorityWindow),
      Singleton<InputNameLayer>(this) {}

// Receiver registration goes first, so that a request still under way has no destroyed layer to
// call back. The frame is closed and the HUD reopened only after an accepted name; a layer
// destroyed at any other step leaves both as they are.
InputNameLayer::~InputNameLayer() {
    HTTPDataMediator::forgetReceiver(this);
    removeDataChangePage();
    if (mpTitleText) mpTitleText->removeFromParent();
    if (mpTitleIcon) {
        mpTitleIcon->removeFromParent();
        // Balances the retain in setTitle(); removal from the parent drops only the parent's
        // reference.
        mpTitleIcon->release();
    }
    if (mStep == kStepDone) {
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
            frame->setBackCloseEnabled(false, false);
            frame->setVisible(false);
            frame->close(true);
        }
        if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->open();
    }
}

// The layer is made before the scene, so a refused create() costs nothing. If the scene then
// fails, the layer is left to the autorelease pool.
engine::Scene* InputNameLayer::scene() {
    InputNameLayer* layer = InputNameLayer::create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->setName(kScreenName);
    // Without this flag the done step never pops, which is what a layer added to somebody else's
    // scene needs.
    layer->mbOwnScene = true;
    scene->addChild(layer);
    return scene;
}

InputNameLayer* InputNameLayer::create() {
    // A second one would replace the live one while it is still in a scene.
    if (Singleton<InputNameLayer>::mpInstance) {
        engine::log("InputNameLayer: a name entry is open already");
        return nullptr;
    }
    auto* layer = new InputNameLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->setLocalZOrder(kZOrder);
    // The caller gets no reference of its own: it must add the layer to a parent or retain it
    // before the pool drains.
    layer->autorelease();
    return layer;
}

bool InputNameLayer::init() {
    if (!GUIBase::init()) return false;
    setTouchEnabled(true);
    setupTouchEvent();
    scheduleUpdate();
    mName.clear();

    // The null lead id blanks "lead_text", so the real lead text has to be set after this call.
    setTitle(2, "INPUT_NAME_TITLE", nullptr);
    engine::ui::Widget* root = getRootWidget();
    createGUIStFont2Cache(getChildByNameRec(root, "text_consent"), text("INPUT_NAME_ENTER"));
    setLabelText("lead_text", text("INPUT_NAME_DETAIL"), true);
    createGUIStFont2Cache(getChildByNameRec(root, "text_rule"), text("INPUT_PLAY_RULE"));
    setEnabledAndVisibility("transfer_button", false, false);

    engine::ui::Widget* area = getChildByNameRec(getChildByNameRec(root, "null"), "name_text_area_skeleton");
    engine::ui::Widget* label = getChildByNameRec(area, "TextField_skeleton");
    // The two skeleton widgets serve as the model for the real edit box and are hidden once it
    // exists.
    mpEditBox = createEditBox(this, area, label, text("INPUT_NAME_INPUT_TEXT"));
    if (mpEditBox) {
        if (DataBase::MasterData* master = DataBase::MasterData::sharedMasterData()) {
            const int length = master->mMasterValueArray.getRecordValue("EDIT_BOX_USER_NAME_LEN", true);
            // A zero or negative master value is ignored and the box keeps its own limit; a value
            // of 8, say, would become the maximum length.
            if (length > 0) mpEditBox->setMaxLength(length);
        }
    }
    if (label) label->setVisible(false);
    if (area) area->setVisible(false);

    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        // The frame is opened now but kept invisible with back and close off, so
        // createDataChangePage() merely has to fill and show it.
        frame->open(true, true, true);
        if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->close();
        frame->setBackCloseEnabled(false, false);
        frame->setVisible(false);
    }
    return true;
}

// May be called repeatedly: the text object is reused, and the icon is rebuilt only when its kind
// changes. Kind 0 means no icon. Without the title label in the layout, just the lead text is
// updated.
void InputNameLayer::setTitle(int iconKind, const char* titleId, const char* leadId) {
    engine::ui::Widget* label = getChildByNameRec(getRootWidget(), "input_title_name");
    if (label) {
        label->setOpacity(0);
        if (iconKind != mTitleIconKind) {
            if (mpTitleIcon) {
                mpTitleIcon->removeFromParent();
                mpTitleIcon->release();
                mpTitleIcon = nullptr;
            }
            mTitleIconKind = iconKind;
            const char* texture = iconKind != 0 ? getIconTextureName(iconKind) : nullptr;
            if (texture) {
                mpTitleIcon = engine::ui::ImageView::create(texture, engine::ui::TextureResType::PLIST);
                // Keeps the icon alive on its own reference, as it gets a parent only further
                // down, and only if there is a title text.
                if (mpTitleIcon) mpTitleIcon->retain();
            }
        }
        const float iconWidth = mpTitleIcon ? mpTitleIcon->getSize().width : 0.f;
        if (!titleId) {
            if (mpTitleText) mpTitleText->setText(" ");
        } else if (mpTitleText) {
            mpTitleText->setText(text(titleId));
        } else {
            mpTitleText = createStFont(label, text(titleId), 30, engine::Color3B::white(), true,
                                       engine::Color3B(0, 0, 0), 0.f);
            // Shifts the text right by half the icon so that the pair stays centred. With the text
            // at x 100, 200 wide, and an icon 40 wide, the text moves to 120 and its left edge is
            // 20. The icon's centre then lands at 0, and the pair spans -20 to 220, again centred
            // on 100.
            if (mpTitleText) mpTitleText->setPosition(mpTitleText->getPosition() + engine::Point(iconWidth / 2.f, -2.f));
        }
        if (mpTitleIcon && mpTitleText) {
            const float left = mpTitleText->getPosition().x - mpTitleText->getSize().width / 2.f;
            mpTitleIcon->setPosition(engine::Point(left - iconWidth / 2.f, mpTitleText->getPosition().y));
            if (!mpTitleIcon->getParent()) label->addChild(mpTitleIcon);
        }
    }
    setLabelText("lead_text", leadId ? text(leadId) : "", true);
}

// --- the per-frame steps ----------------------------------------------------------

void InputNameLayer::update(float dt) {
    GUIBase::update(dt);
    InputManager* input = InputManager::getInstance();
    switch (mStep) {
        case kStepInput: {
            const char* last = input->getLastReleasedName(false);
            if (!last) return;
            const std::string name = last;
            if (released(name, "InputNameLayer.name_decide_button")) {
                // Each branch clears the release it handles; otherwise the next frame would find
                // the same name and act again.
                input->clearLastReleased();
                Sound::SoundManager::playSE4UI_Ok();
                mName = mpEditBox ? mpEditBox->getText() : std::string();
                // An empty name stays in the input step, so nothing is sent.
                if (mName.empty()) return;
                engine::log("InputNameLayer: the name goes to the server");
                mStep = kStepSend;
            } else if (released(name, "InputNameLayer.rule_button")) {
                input->clearLastReleased();
                Sound::SoundManager::playSE4UI_Ok();
                libplatformmisc::openUrl(text("OPTION_INFO_AGREEMEN_URL"));
            } else if (released(name, "InputNameLayer.transfer_button")) {
                input->clearLastReleased();
                Sound::SoundManager::playSE4UI_Ok();
                createDataChangePage();
            }
            return;
        }
        case kStepDataChange: {
            CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
            if (frame && (frame->isBackPushed() || frame->isClosePushed())) {
                returnInputPage();
                // Clears the press once it is used, so it cannot close the page at once when it is
                // next opened.
                frame->clearPushed();
            }
            return;
        }
        // With a town controller the rename joins its command queue and is forced out; without one
        // it is a direct HTTP request. The two routes answer through different callbacks because
        // their results have different shapes.
        case kStepSend:
            if (CslTown::MainController* town = CslTown::MainController::mpInstance) {
                CslTown::ActCmdQorvRename cmd(mName);
                cmd.setCallback(this, actcmd_selector(InputNameLayer::actCmdRenameCallback2));
                town->addActCmd(cmd);
                town->sendActCmdForce();
            } else {
                HTTPDataMediator::requestSetUserName(mName.c_str(), this,
                                                     httpcallback_selector(InputNameLayer::actCmdRenameCallback));
            }
            // Leaves the send step so that the next frame does not send the name a second time;
            // from here a callback moves the step on.
            mStep = kStepWait;
            return;
        case kStepWait: return;
        // Close or OK returns to typing. A dialog that is closed with some other button recorded
        // sends the same mName again.
        case kStepError: {
            const UIDialogBase::EDialogButton button = ErrorDialog::sLastButton;
            if (button == UIDialogBase::DLG_BTN_CLOSE || button == UIDialogBase::DLG_BTN_OK) {
                mStep = kStepInput;
            } else if (input->dialog_isClosed()) {
                mStep = kStepSend;
            }
            return;
        }
        case kStepDone: {
            engine::Director* director = engine::Director::getInstance();
            // Only our own scene, and never the last one: the town's loading
            // scene lies below it.
            if (!mbOwnScene || mbPopped || director->getRunningScene() != getParent() ||
                director->getSceneCount() < 2) {
                return;
            }
            // Set before the pop, so a further update of this layer cannot pop a second scene.
            mbPopped = true;
            engine::log("InputNameLayer: done, back to the town's loading");
            director->popScene();
            return;
        }
        default: return;
    }
}

// --- the answers -------------------------------------------------------------------

void InputNameLayer::acceptName() {
    // The name is the player's only now that the server took it.
    CslTown::SetCurrentUserName(mName.c_str());
    Util::SaveData::setString(12, "UNM", mName);
    Util::SaveData::save();
    GameRole& role = TolqSdkHelper::getInstance()->getGameRole();
    role.mRoleName = mName;
    TolqSdkHelper::getInstance()->mbRoleCreated = true;
    // This flag is what an owner can poll through isNameAccepted(), while the done step drives the
    // pop and the clean-up in the destructor.
    mbNameAccepted = true;
    engine::log("InputNameLayer: the name was accepted");
    mStep = kStepDone;
}

// Both routes end here. Code 10006 or 10100 shows its own message and empties the box. Any other
// failure, including code 0 with accepted false, shows the connection error with its code and
// keeps the typed text.
void InputNameLayer::onRenameResult(int err, bool accepted) {
    if (err == kErrNgName || err == kErrLength) {
        ErrorDialog::create(err == kErrNgName ? "DLT_ENTRY_NG_NAME" : "DLT_ERR_INPUT_MIN_OR_OVER", this, nullptr,
                            nullptr);
        if (mpEditBox) mpEditBox->setText("");
        mStep = kStepError;
        return;
    }
    if (err == 0 && accepted) {
        acceptName();
        return;
    }
    ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", err, this, nullptr, nullptr);
    mStep = kStepError;
}

// Expects an object whose result member is a non-empty array of objects, and reads just the first
// entry. A null or non-object answer becomes the null value, which fails the array test and so
// takes the same error path.
void InputNameLayer::actCmdRenameCallback(void* result, int, const char*, void*) {
    const auto* answer = static_cast<const Json::Value*>(result);
    const Json::Value& list = answer && answer->isObject() ? JsonValue::member(*answer, KeyStr::KEY_ACT_RESULT)
                                                           : Json::Value::nullSingleton();
    if (!list.isArray() || list.empty() || !list[0].isObject()) {
        // Without a dialog to close the player could never type again.
        ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", -1, this, nullptr, nullptr);
        mStep = kStepError;
        return;
    }
    const Json::Value& entry = list[0];
    // The presence of a response member counts as acceptance, so an entry with code 0 but no
    // response is still a failure.
    onRenameResult(JsonValue::getInt(entry, KeyStr::KEY_ERR), JsonValue::has(entry, KeyStr::KEY_RESPONSE));
}

void InputNameLayer::actCmdRenameCallback2(const Json::Value&) {
    // The response itself is not read: the queue's last error alone decides, and 0 accepts the
    // name.
    onRenameResult(CslTown::ActCmdMgr::msLastErr, true);
}

// --- the take-over page ------------------------------------------------------------

void InputNameLayer::setInputEnabled(bool on) {
    setVisibility("null", on);
    for (const char* name : kInputWidgets) setEnabled(name, on);
    if (mpEditBox) {
        mpEditBox->setEnabled(on);
        mpEditBox->setVisible(on);
    }
}

void InputNameLayer::createDataChangePage() {
    // Drops an earlier page first, so that its reference is released before the pointer is
    // overwritten.
    removeDataChangePage();
    setInputEnabled(false);
    mpDataChange = CslTown::UIOptionDataChange::create(false);
    if (mpDataChange) {
        // Holds the page independently of the frame or layer that displays it;
        // removeDataChangePage() gives this reference back.
        mpDataChange->retain();
        mpDataChange->viewMode(1);
    }
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        // If the page could not be made, this passes null, and the frame still appears with back
        // and close enabled, so the player can return.
        frame->setContent(mpDataChange);
        frame->setVisible(true);
        frame->setBackCloseEnabled(true, true);
    } else if (mpDataChange) {
        addChild(mpDataChange);
    }
    mStep = kStepDataChange;
}

void InputNameLayer::returnInputPage() {
    removeDataChangePage();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->setVisible(false);
        frame->setBackCloseEnabled(false, false);
    }
    setInputEnabled(true);
    mStep = kStepInput;
}

// Does nothing without a page, so the destructor and both page methods can call it freely. The
// frame is emptied only while it still shows this page; content set by others is left alone.
void InputNameLayer::removeDataChangePage() {
    if (!mpDataChange) return;
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (frame && frame->getContent() == mpDataChange) {
        frame->setContent(nullptr);
    } else {
        mpDataChange->removeFromParent();
    }
    // Released last, since the page must stay valid while it is being detached.
    mpDataChange->release();
    mpDataChange = nullptr;
}
