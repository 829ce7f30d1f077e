/*
 * Runs two option screens that send typed text to the server and act on the error code that comes
 * back. On the name screen the OK button sends the text of the edit box, and both an answer and a
 * request that could not start end in finishAnswer(), which stores the new name or goes back to
 * the old one. The present code screen queues a command with the town's controller and opens a
 * dialog for the codes it knows; update() then polls that dialog until it closes. Both turn the
 * waiting mark on before the request and off when its outcome is handled.
 */
#include "Event/UIOptionNameChange.h"

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "GUI/UITextDialog.h"
#include "GUI/WaitingMark.h"
#include "SceneUtil.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "Util/TextManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "libs/TolqSdk/TolqSdkHelper.h"

namespace CslTown {

using engine::ui::Widget;
using Util::JsonValue;

namespace {

// The label has always shown at most this much of the help.
constexpr std::size_t kPresentCodeHelpBytes = 255;

int masterValueOf(const char* key) {
    DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    return master ? master->mMasterValueArray.getRecordValue(key, true) : 0;
}

// An id without a text gives "" instead of null, so the results can be used as strings without a
// check.
const char* text(const char* id) {
    const char* t = Util::TextManager::getInstance()->getText(id);
    return t ? t : "";
}

// The cast gives null for a missing widget as well as for one that is no label, so callers can
// pass the result of find() unchecked.
void setLabel(Widget* w, const std::string& value) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(w))
        GUIBase::updateLabelText(label, value.c_str(), true, engine::Color3B(0, 0, 0), 0.f);
}

engine::Node* townGuiLayer() {
    MainController* town = MainController::mpInstance;
    return town ? town->getGUILayer() : nullptr;
}

}  // namespace

// text[end] is the first byte that would be dropped, and it exists because the text is longer than
// maxBytes here. For the bytes 61 C3 A9 and a limit of 2, text[2] is the continuation byte A9, so
// end moves to 1, where C3 starts a character; the result is the single byte 61.
std::string cutUtf8(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    // Step back over continuation bytes to the start of the cut character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

void ActCmdInputEventCode::toJson(Json::Value& out) const {
    writeAct(out);
    // Json::StaticString makes JsonCpp keep the pointer to the key instead of copying it, which is
    // sound for a string literal because it lives as long as the program.
    out[Json::StaticString("serialCode")] = mSerialCode;
    if (!mPrefix.empty()) out[Json::StaticString("prefix")] = mPrefix;
}

// --- name change ------------------------------------------------------------------------------

UIOptionNameChange* UIOptionNameChange::create() { return made(new UIOptionNameChange()); }

UIOptionNameChange::~UIOptionNameChange() { dropEditBox(mpEditBox); }

bool UIOptionNameChange::init() {
    if (!initScreen(2, "OPTION_ITEM_NAME_CHANGE")) return false;
    setText(mpRootWidget, "text_title", "OPTION_NAME_CHANGE");
    setText(mpRootWidget, "text_lead", "OPTION_NAME_CHANGE_HELP");
    setText(mpRootWidget, "text_caution", "OPTION_NAME_CHANGE_LIMIT");
    setText(mpRootWidget, "text_ok", "UI_UNIVW_BTN_CHANGE");
    setText(mpRootWidget, "text_change", "UI_UNIVW_BTN_NAME");
    const std::string name = GetCurrentUserName();
    setName(name.c_str());
    Widget* image = find("frame_name_skeleton");
    Widget* font = find("TextField_skeleton");
    mpEditBox = createEditBoxIrregular(this, image, font, "", 0);
    if (mpEditBox) {
        // This value limits what can be typed; finishAnswer() measures the stored name against a
        // different one, USER_NAME_LEN.
        mpEditBox->setMaxLength(masterValueOf("EDIT_BOX_USER_NAME_LEN"));
        mpEditBox->setText(name);
    }
    if (image) image->setOpacity(0);
    if (font) font->setOpacity(0);
    mpOkButton = button("button_ok");
    // changeMode() works on mpEditBox and mpOkButton, so both are filled in before this first
    // call.
    changeMode(false);
    scheduleUpdate();
    return true;
}

void UIOptionNameChange::setName(const char* name) { setLabel(find("TextField"), name ? name : ""); }

// Swaps two views of the name: the edit box with its frame and the OK button, or the plain label
// with the change button. The two buttons get opposite states, so a request can be sent only from
// the editing view.
void UIOptionNameChange::changeMode(bool editing) {
    mbEditing = editing;
    if (mpEditBox) {
        mpEditBox->setVisible(editing);
        mpEditBox->setEnabled(editing);
    }
    enableButton(button("button_change"), !editing);
    enableButton(mpOkButton, editing);
    if (Widget* field = find("TextField")) field->setVisible(!editing);
    if (Widget* frame = find("frame_name")) frame->setOpacity(editing ? 255 : 0);
}

void UIOptionNameChange::update(float dt) {
    GUIBase::update(dt);
    const std::string name = releasedName();
    if (name.empty()) return;
    if (name.find("OptionNameChange.button_ok") != std::string::npos) {
        accept(false);
        // The release is dropped before it is acted on, so that a later frame does not read it
        // again.
        clearReleasedName();
        const std::string typed = mpEditBox ? mpEditBox->getText() : "";
        // An empty box counts as giving up: no request goes out and the label still shows the
        // stored name.
        if (typed.empty()) {
            changeMode(false);
            return;
        }
        WaitingMark::waitOn();
        // A request that could not start is finished here with -1, which takes the connection
        // error branch and turns the waiting mark off again.
        if (!HTTPDataMediator::requestSetUserName(typed.c_str(), this,
                                                  httpcallback_selector(UIOptionNameChange::actCmdRenameCallback)))
            finishAnswer(-1);
    } else if (name.find("OptionNameChange.button_change") != std::string::npos) {
        accept(false);
        clearReleasedName();
        changeMode(true);
    }
}

// The code is the integer under KEY_ERR in the first element of the array under KEY_ACT_RESULT.
// Each level is checked for its type before it is entered, so a null answer, an empty array or a
// code that is no integer all end as -1.
void UIOptionNameChange::actCmdRenameCallback(void* result, int, const char*, void*) {
    const auto* answer = static_cast<const Json::Value*>(result);
    const Json::Value& list = answer && answer->isObject() ? JsonValue::member(*answer, KeyStr::KEY_ACT_RESULT)
                                                           : Json::Value::nullSingleton();
    // An unreadable answer counts as a failed connection, never as success.
    const int code = list.isArray() && !list.empty() && list[0].isObject() && JsonValue::isInt(list[0], KeyStr::KEY_ERR)
                         ? JsonValue::getInt(list[0], KeyStr::KEY_ERR)
                         : -1;
    finishAnswer(code);
}

// The common end of a rename, for success and failure. Whatever the code, the label is set from
// the stored name, the screen leaves editing and the waiting mark goes off, so a new branch must
// not return early.
void UIOptionNameChange::finishAnswer(int code) {
    const std::string typed = mpEditBox ? mpEditBox->getText() : "";
    bool emptied = false;
    if (code == 0) {
        // Stored first, because the label below is filled from GetCurrentUserName() and would
        // otherwise show the old name.
        SetCurrentUserName(typed.c_str());
        if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->updateUserName();
        PlayerInfo* player = GetCurrentPlayerInfo();
        const int level = player ? player->getCastleLevel() : 1;
        // Both numbers receive the same id, name and level, and the single save() follows once all
        // of them are set.
        for (int no : {1, 12}) {
            Util::SaveData::setString(no, "AUI", HTTPDataMediator::mAuthID);
            Util::SaveData::setString(no, "UNM", typed);
            Util::SaveData::setInt(no, "CLV", level);
        }
        Util::SaveData::save();
        TolqSdkHelper* sdk = TolqSdkHelper::getInstance();
        sdk->getGameRole().mRoleName = typed;
        sdk->setGameRoleData(2);
    } else if (code == 10006) {
        ErrorDialog::createForCurScene("DLT_ENTRY_NG_NAME", code, nullptr, nullptr);
    } else if (code == 10100) {
        ErrorDialog::create("DLT_ERR_INPUT_MIN_OR_OVER", townGuiLayer(), nullptr, nullptr);
        const int limit = masterValueOf("USER_NAME_LEN");
        // The limit is raised to at least 0 before the cast, since a negative int would become a
        // huge size_t and the test would never hold. size() counts bytes. A stored name that is
        // itself too long is not put back: the box is emptied, and the flag keeps the reset below
        // from refilling it.
        if (GetCurrentUserName().size() > static_cast<std::size_t>(limit > 0 ? limit : 0) && mpEditBox) {
            mpEditBox->setText("");
            emptied = true;
        }
    } else {
        ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", code, townGuiLayer(), nullptr, nullptr);
    }
    const std::string stored = GetCurrentUserName();
    setName(stored.c_str());
    // After a failure the rejected text is replaced by the stored name, so the next edit starts
    // from the name in force.
    if (code != 0 && !emptied && mpEditBox) mpEditBox->setText(stored);
    changeMode(false);
    WaitingMark::waitOff();
}

// --- present code -----------------------------------------------------------------------------

const char* UIOptionPresentCode::dialogOf(int code) {
    switch (code) {
        case 0: return "DLT_MSG_present_code_detail_success";
        case 10900: return "DLT_MSG_present_code_digit_error";
        case 10901: return "DLT_MSG_present_code_event_none_error";
        case 10902: return "DLT_MSG_present_code_event_end_error";
        case 10903: return "DLT_MSG_present_code_get_present_error";
        case 10904: return "DLT_MSG_present_code_use_serial_error";
        case 10905: return "DLT_MSG_present_code_none_serial_error";
        default: return nullptr;
    }
}

UIOptionPresentCode* UIOptionPresentCode::create() { return made(new UIOptionPresentCode()); }

// The dialog was retained when it was opened, so it has to be given up here when the screen goes
// while the dialog is still held.
UIOptionPresentCode::~UIOptionPresentCode() {
    removeDialog();
    dropEditBox(mpEditBox);
}

bool UIOptionPresentCode::init() {
    if (!initScreen(142, "OPTION_ITEM_PRESENT_CODE")) return false;
    setText(mpRootWidget, "text_title", "OPTION_ITEM_PRESENT_CODE");
    setText(mpRootWidget, "text_lead", "OPTION_PRESENT_CODE");
    // The same length goes into the help text and into the edit box, so the limit the player reads
    // is the one the box is given.
    const int length = masterValueOf("SERIAL_CODE_LEN");
    // The help is downloaded text: filled, never used as a format.
    const std::string help = UIUtil::formatText(text("OPTION_PRESENT_CODE_HELP"), {length});
    setLabel(find("text_caution"), cutUtf8(help, kPresentCodeHelpBytes));
    setText(mpRootWidget, "text_send", "GCHAT_BTN_SEND");
    Widget* image = find("frame_code_skeleton");
    Widget* font = find("TextField_skeleton");
    mpEditBox = createEditBoxIrregular(this, image, font, text("OPTION_PRESENT_CODE_DEFAULT"), 0);
    if (mpEditBox) {
        mpEditBox->setMaxLength(length);
        mpEditBox->setVisible(true);
        mpEditBox->setEnabled(true);
    }
    if (image) image->setOpacity(0);
    if (font) font->setOpacity(0);
    scheduleUpdate();
    return true;
}

void UIOptionPresentCode::removeDialog() { removeRetained(mpDialog); }

void UIOptionPresentCode::update(float dt) {
    GUIBase::update(dt);
    if (mpDialog) {
        // The dialog counts as closed once its close button was used or its last button is no
        // longer 27. Until then the screen's own buttons are not looked at.
        if (!mpDialog->isClosedByCloseButton() && mpDialog->getLastButton() == 27) return;
        removeDialog();
        clearReleasedName();
        // Any code but 0 leaves the screen open for another try; after 0 the flag is reset and the
        // restart follows.
        if (!mbSuccess) return;
        mbSuccess = false;
        // The restart takes the system nodes along, as every start-up does.
        RestartAtEntryScene();
        return;
    }
    const std::string name = releasedName();
    if (name.find("OptionPresentCode.button_send") == std::string::npos) return;
    accept(false);
    clearReleasedName();
    recCmd_presentCode();
}

void UIOptionPresentCode::recCmd_presentCode() {
    MainController* town = MainController::mpInstance;
    // Leaves before the waiting mark goes on, because without the town no callback would come to
    // turn it off.
    if (!town) return;
    mbSuccess = false;
    WaitingMark::waitOn();
    ActCmdInputEventCode cmd(mpEditBox ? mpEditBox->getText() : "", "");
    cmd.setCallback(this, actcmd_selector(UIOptionPresentCode::recCmd_presentCodeCallBack));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

void UIOptionPresentCode::recCmd_presentCodeCallBack(const Json::Value&) {
    // Done first, since several returns follow. The response itself is not read; the outcome is
    // taken from msLastErr.
    WaitingMark::waitOff();
    const int code = ActCmdMgr::msLastErr;
    const char* id = dialogOf(code);
    engine::Node* layer = townGuiLayer();
    if (!layer) return;
    if (!id) {
        // Fatal codes are the request manager's to show; any other code the
        // table does not name still says that the code was not taken.
        if (!HTTPDataMediator::isFatalPhpErrCode(code)) ErrorDialog::createWithErrorText(code, layer, nullptr, nullptr);
        return;
    }
    // mpDialog can hold one retained dialog, so one left from an earlier answer is dropped before
    // the new one is made.
    removeDialog();
    UITextDialog* dialog = UITextDialog::create(getPosition(), 0, 5);
    if (!dialog) return;
    // Keeps the dialog alive for update(), which asks it for its state in later frames.
    dialog->retain();
    mpDialog = dialog;
    dialog->open(id, layer, nullptr, nullptr);
    dialog->setTouchEnabled(true);
    dialog->setVisible(true);
    // Set only once the dialog is up, because the restart is started by update() when this dialog
    // has closed.
    if (code == 0) mbSuccess = true;
}

}  // namespace CslTown
