/*
 * Drives a three-page form for moving an account between devices: buttons change the page or send
 * one of three requests, and the answers open dialogs or replace the account saved here. update()
 * polls the open dialog first and then the released widget name, so an open dialog holds back the
 * buttons. A request leaves through send(), by the town's queue or alone, and both routes meet
 * again in onCode(), onInfo() or onReplace(), which take down the waiting mark. The code page runs
 * as look-up, confirmation, transfer; its edit boxes are hidden after the look-up and must be
 * shown again on each path that does not finish the transfer.
 */
#include "Event/UIOptionDataChange.h"

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIFriendDialog.h"
#include "Event/UIOptionContact.h"
#include "GUI/ErrorDialog.h"
#include "GUI/UITextDialog.h"
#include "GUI/WaitingMark.h"
#include "SceneUtil.h"
#include "Tutorial/TutorialManager.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"
#include "libs/LibPlatformMisc/OpenUrl.h"
#include "libs/LibPlatformMisc/UriEncode.h"

namespace CslTown {

using engine::ui::Widget;
using Util::JsonValue;

namespace {

// onReplace() writes the same three account entries to both records, so the two agree on which
// account this device holds.
constexpr int kSavedAccountRecords[] = {1, 12};
constexpr int kLeaderRecord = 18;  // the leaders last chosen per battle mode

// Turns a null text into an empty string, because building a std::string from a null pointer is
// undefined.
std::string textOf(const char* id) {
    const char* t = Util::TextManager::getInstance()->getText(id);
    return t ? t : "";
}

// A missing box reads as an empty text, so a request still goes out with an empty field and the
// answer decides what the player sees.
std::string boxText(const engine::EditBox* box) { return box ? box->getText() : std::string(); }

// Searches below one holder. Names such as "TextField_skeleton" and "text_title" occur under
// several holders, so a search from the root could not tell them apart.
Widget* under(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

}  // namespace

// The queued form, with the action written beside the two fields. The one-action route sends
// fields() instead, since send() hands over the action string separately; a new field has to go
// into both.
void ActCmdDataTransfer::toJson(Json::Value& out) const {
    writeAct(out);
    out[mFirstKey] = mFirst;
    out[mSecondKey] = mSecond;
}

Json::Value ActCmdDataTransfer::fields() const {
    Json::Value out(Json::objectValue);
    out[mFirstKey] = mFirst;
    out[mSecondKey] = mSecond;
    return out;
}

UIOptionDataChange* UIOptionDataChange::create(bool contact) { return made(new UIOptionDataChange(contact)); }

UIOptionDataChange::~UIOptionDataChange() {
    // Both dialogs are retained and sit on another layer, so they do not go away with this
    // screen's children.
    removeRetained(mpIssueDialog);
    removeRetained(mpConfirmDialog);
    // A one-action request may still be unanswered, and it was given this screen as its receiver.
    HTTPDataMediator::forgetReceiver(this);
}

bool UIOptionDataChange::init() {
    if (!initScreen(87, "OPTION_ITEM_TRANSFER_DATA")) return false;
    setUp();
    // Comes after setUp(), which makes the edit boxes: showBox() skips null boxes, so an earlier
    // call would leave the boxes of the other two pages showing.
    viewMode(0);
    // Buttons and dialogs are polled in update(), so without this the screen would not react to a
    // tap.
    scheduleUpdate();
    return true;
}

void UIOptionDataChange::setUp() {
    setText(mpRootWidget, "text_explanatory", "OPTION_TRANSFER_DATA_FRAME_TITLE");
    setText(find("icon_mark"), "text_lead", "OPTION_TRANSFER_DATA");

    // Widget names and text IDs run crosswise: button_data_old takes the BTN_NEW texts and
    // button_data_new the BTN_OLD ones. update() goes by the widget name, so button_data_old leads
    // to the password page (2) and button_data_new to the code page (1).
    Widget* oldDevice = button("button_data_old");
    setText(oldDevice, "text_title", "OPTION_TRANSFER_DATA_BTN_NEW");
    setText(oldDevice, "text_lead", "OPTION_TRANSFER_DATA_BTN_NEW_HELP");
    setText(oldDevice, "text_caution", "OPTION_TRANSFER_DATA_BTN_NEW_CHECK");
    Widget* newDevice = button("button_data_new");
    setText(newDevice, "text_title", "OPTION_TRANSFER_DATA_BTN_OLD");
    setText(newDevice, "text_lead", "OPTION_TRANSFER_DATA_BTN_OLD_HELP");
    if (mbContact) {
        Widget* contact = find("frame_contact");
        setText(contact, "text_lead", "OPTION_DATA_CAHNGE_ERROR");
        setText(contact, "text_contact", "OPTION_CONTACT_TITLE");
    }

    const std::string placeholder = textOf("OPTION_TRANSFER_DATA_DEFAULT_INPUT");
    // Makes an edit box from two placeholder widgets of the layout, the frame image and the text
    // field, then turns both transparent so that they do not show behind it. The result may be
    // null; showBox() and boxText() allow for that.
    auto makeBox = [&](Widget* holder, const char* frame, int length, bool password) -> engine::EditBox* {
        Widget* image = under(holder, frame);
        Widget* font = under(holder, "TextField_skeleton");
        engine::EditBox* box = createEditBoxIrregular(this, image, font, placeholder.c_str(), 0);
        if (box) {
            box->setMaxLength(length);
            if (password) box->setInputFlag(engine::EditBoxInputFlag::PASSWORD);
        }
        if (image) image->setOpacity(0);
        if (font) font->setOpacity(0);
        return box;
    };

    Widget* change = find("data_change");
    Widget* code = under(change, "icon_code");
    setText(code, "text_title", "OPTION_TRANSFER_DATA_MAIL_TITLE");
    setLabelText(code, "text_caution", textOf("OPTION_WARN_PASS4") + "\n" + textOf("OPTION_WARN_PASS5"), true,
                 engine::Color3B(0, 0, 0), 0.f);
    Widget* codePassword = under(change, "icon_pw_input");
    setText(codePassword, "text_title", "OPTION_HEADING_PASS_ENTER");
    setText(change, "text_change", "OPTION_TRANSFER_DATA_MOVE");
    mpCodeBox = makeBox(code, "frame_password_skeleton", kCodeLength, false);
    mpCodePasswordBox = makeBox(codePassword, "frame_password_skeleton_input", kPasswordLength, true);

    Widget* password = find("data_password");
    Widget* pw = under(password, "icon_pw");
    setText(pw, "text_title", "OPTION_HEADING_PASS");
    setLabelText(pw, "text_caution",
                 textOf("OPTION_WARN_PASS1") + "\n" + textOf("OPTION_WARN_PASS2") + "\n" + textOf("OPTION_WARN_PASS3"),
                 true, engine::Color3B(0, 0, 0), 0.f);
    Widget* pwRe = under(password, "icon_pw_re");
    setText(pwRe, "text_title", "OPTION_HEADING_PASS_R");
    setText(password, "text_change", "OPTION_PASS_BTN_REGIST");
    mpNewPasswordBox = makeBox(pw, "frame_password_skeleton", kPasswordLength, true);
    mpRePasswordBox = makeBox(pwRe, "frame_password_skeleton_re", kPasswordLength, true);
}

// Visibility and input are switched together, so a hidden box cannot keep taking input.
void UIOptionDataChange::showBox(engine::EditBox* box, bool on) {
    if (!box) return;
    box->setVisible(on);
    box->setEnabled(on);
}

// The contact frame needs both the request here and the flag given at creation; without the flag,
// viewMode(0) still leaves the frame hidden and its button off.
void UIOptionDataChange::activeContact(bool on) {
    const bool shown = on && mbContact;
    if (Widget* frame = find("frame_contact")) frame->setVisible(shown);
    enableButton(button("button_contact"), shown);
}

void UIOptionDataChange::setTitleText(int mode) {
    static const char* const kTitles[] = {"OPTION_TRANSFER_DATA", "OPTION_TITLE_CODE_ENTER", "OPTION_TITLE_PASS_ENTER"};
    // Keeps the index inside the table; any other mode leaves the last title standing.
    if (mode < 0 || mode > 2) return;
    setText(find("icon_mark"), "text_lead", kTitles[mode]);
}

void UIOptionDataChange::viewMode(int mode) {
    // Stored before the range check, so a mode such as 3 is remembered while the page stays as it
    // was. The later tests of mMode against 1 and 2 then keep the boxes hidden.
    mMode = mode;
    if (mode < 0 || mode > 2) return;
    Widget* data = find("data");
    Widget* change = find("data_change");
    Widget* password = find("data_password");
    if (data) data->setVisible(mode == 0);
    enableButton(button("button_data_old"), mode == 0);
    enableButton(button("button_data_new"), mode == 0);
    activeContact(mode == 0);

    if (change) setEnabledAndVisibility(change, mode == 1, mode == 1);
    enableButton(button("button_change"), mode == 1);
    showBox(mpCodeBox, mode == 1);
    showBox(mpCodePasswordBox, mode == 1);

    if (password) setEnabledAndVisibility(password, mode == 2, mode == 2);
    enableButton(button("button_password"), mode == 2);
    // Both password boxes start empty on each entry to this page. The code page's boxes are not
    // cleared, so what was typed there is still present after a change of page.
    if (mode == 2) {
        if (mpNewPasswordBox) mpNewPasswordBox->setText("");
        if (mpRePasswordBox) mpRePasswordBox->setText("");
    }
    showBox(mpNewPasswordBox, mode == 2);
    showBox(mpRePasswordBox, mode == 2);
    setTitleText(mode);
}

// --- per frame ----------------------------------------------------------------------------------

void UIOptionDataChange::update(float dt) {
    GUIBase::update(dt);
    if (mpConfirmDialog) {
        // A last button of 27 leaves the dialog up, unless its close button was used; 0 is Yes,
        // and any other value dismisses it.
        const int pressed = mpConfirmDialog->getLastButton();
        // Sent before the dialog is removed. If the request cannot even start, onReplace() runs
        // inside this call and shows the boxes again itself, which is why the block below leaves
        // them alone after 0.
        if (pressed == 0) sendCmd_replaceData2();
        if (mpConfirmDialog->isClosedByCloseButton() || pressed != 27) {
            // Yes keeps the code entry locked until the transfer's answer.
            if (pressed != 0) {
                showBox(mpCodeBox, mMode == 1);
                showBox(mpCodePasswordBox, mMode == 1);
            }
            removeRetained(mpConfirmDialog);
        }
        return;
    }
    if (mpIssueDialog) {
        const int pressed = mpIssueDialog->getLastButton();
        // Button 13 opens the mail draft and, being different from 27, also closes the dialog
        // below. The draft reads mIssuedCode, which stays until the next code request.
        if (pressed == 13) callMailer();
        if (mpIssueDialog->isClosedByCloseButton() || pressed != 27) {
            removeRetained(mpIssueDialog);
            clearReleasedName();
            // After a code was issued the mode is already 0, so both calls keep the boxes hidden.
            showBox(mpNewPasswordBox, mMode == 2);
            showBox(mpRePasswordBox, mMode == 2);
        }
        return;
    }
    const std::string name = releasedName();
    if (name.empty()) return;
    // Matches on a part of the released name, so a longer path in front of the screen name does no
    // harm. The texts here must follow kScreenName.
    auto is = [&](const char* widget) { return name.find(widget) != std::string::npos; };
    if (is("OptionDataChange.button_data_old")) {
        Sound::SoundManager::playSE4UI_Ok();
        viewMode(2);
    } else if (is("OptionDataChange.button_data_new")) {
        Sound::SoundManager::playSE4UI_Ok();
        viewMode(1);
    } else if (is("OptionDataChange.button_change")) {
        Sound::SoundManager::playSE4UI_Ok();
        sendCmd_replaceDataInfo2();
    } else if (is("OptionDataChange.button_contact")) {
        Sound::SoundManager::playSE4UI_Ok();
        UIOptionContact::openMail(3);
    } else if (is("OptionDataChange.button_password")) {
        Sound::SoundManager::playSE4UI_Ok();
        sendCmd_getReplaceDataCode2();
    } else {
        // A name that is not handled here stays set, as the clearing below is skipped.
        return;
    }
    clearReleasedName();
}

// --- requests -----------------------------------------------------------------------------------

void UIOptionDataChange::send(ActCmdDataTransfer& cmd, SEL_ActCmdCallback queued, Util::SEL_HttpCallBack alone) {
    WaitingMark::waitOn();
    if (MainController* town = MainController::mpInstance) {
        // openMoveConfirm() passes this on to the dialog, so it has to describe the route of the
        // latest request.
        mbSentAlone = false;
        cmd.setCallback(this, queued);
        town->addActCmd(cmd);
        town->sendActCmdForce();
        return;
    }
    mbSentAlone = true;
    if (!HTTPDataMediator::requestOne(ActCmdMgr::ActIDToActString(cmd.getCmdID()), cmd.fields(), this, alone, false))
        (this->*alone)(nullptr, 0, nullptr, nullptr);
}

// For example, {"actResult":[{"err":10110}]} gives 10110 and a null response, while an element
// without "err" counts as 0, a success. The response is reset first, so a return of -1 never
// leaves an old one behind.
int UIOptionDataChange::readAlone(const Json::Value* answer, Json::Value& response) {
    response = Json::Value();
    const Json::Value& list = answer && answer->isObject() ? JsonValue::member(*answer, KeyStr::KEY_ACT_RESULT)
                                                           : Json::Value::nullSingleton();
    // No element carries neither a code nor a response: a failed request,
    // never a success.
    if (!list.isArray() || list.empty() || !list[0].isObject()) return -1;
    response = JsonValue::member(list[0], "response");
    return JsonValue::getInt(list[0], KeyStr::KEY_ERR, 0);
}

// Each member is checked for its type before it is read, so a wrong type counts as absent.
// {"name":"abc","castleLv":7} gives level 7, leader unit 10000, league class 0 and an access time
// left as constructed.
FriendInfo UIOptionDataChange::readAccount(const Json::Value& response) {
    FriendInfo found;
    found.mName = JsonValue::isString(response, "name") ? JsonValue::getString(response, "name") : "";
    found.mLeaderUnitName = JsonValue::isString(response, "unitName") ? JsonValue::getString(response, "unitName") : "";
    found.mLeaderUnitID = JsonValue::isInt(response, "unitID") ? JsonValue::getInt(response, "unitID") : 10000;
    found.mCastleLv = JsonValue::isInt(response, "castleLv") ? JsonValue::getInt(response, "castleLv") : 1;
    found.mLeagueClass = JsonValue::isInt(response, "leagueClass") ? JsonValue::getInt(response, "leagueClass") : 0;
    if (JsonValue::isString(response, "accessTime"))
        found.mAccessTime.parse(JsonValue::getString(response, "accessTime").c_str());
    return found;
}

// A missing name becomes "UNKNOWN" and a missing level stays 1, but a missing auth ID stays empty:
// onReplace() takes that as no account at all.
UIOptionDataChange::MovedAccount UIOptionDataChange::readMoved(const Json::Value& response) {
    MovedAccount moved;
    if (JsonValue::isString(response, "authID")) moved.authID = JsonValue::getString(response, "authID");
    moved.name = JsonValue::isString(response, "name") ? JsonValue::getString(response, "name") : "UNKNOWN";
    if (JsonValue::isInt(response, "castleLv")) moved.castleLevel = JsonValue::getInt(response, "castleLv");
    return moved;
}

void UIOptionDataChange::sendCmd_getReplaceDataCode2() {
    // Cleared before sending, because onCode() tells a missing code by this string being empty. An
    // old code left here would be shown as if it were new.
    mIssuedCode.clear();
    ActCmdGetDataReplacePassword2 cmd(boxText(mpNewPasswordBox), boxText(mpRePasswordBox));
    send(cmd, actcmd_selector(UIOptionDataChange::recCmd_getReplaceDataCode2CallBack),
         httpcallback_selector(UIOptionDataChange::httpGetReplaceDataCode2));
}

void UIOptionDataChange::sendCmd_replaceDataInfo2() {
    ActCmdDataReplacementUserInfo2 cmd(boxText(mpCodeBox), boxText(mpCodePasswordBox));
    send(cmd, actcmd_selector(UIOptionDataChange::recCmd_replaceDataInfo2CallBack),
         httpcallback_selector(UIOptionDataChange::httpReplaceDataInfo2));
}

void UIOptionDataChange::sendCmd_replaceData2() {
    // Reads the boxes again after the confirmation; onInfo() hid them but kept their texts.
    ActCmdDataReplace2 cmd(boxText(mpCodeBox), boxText(mpCodePasswordBox));
    send(cmd, actcmd_selector(UIOptionDataChange::recCmd_replaceData2CallBack),
         httpcallback_selector(UIOptionDataChange::httpReplaceData2));
}

// The queue hands over the response alone, so the error code is taken from the shared msLastErr
// while the callback runs.
void UIOptionDataChange::recCmd_getReplaceDataCode2CallBack(const Json::Value& response) {
    onCode(ActCmdMgr::msLastErr, response);
}
void UIOptionDataChange::recCmd_replaceDataInfo2CallBack(const Json::Value& response) {
    onInfo(ActCmdMgr::msLastErr, response);
}
void UIOptionDataChange::recCmd_replaceData2CallBack(const Json::Value& response) {
    onReplace(ActCmdMgr::msLastErr, response);
}

// The result is the parsed answer, or null when the request failed; send() also calls this
// directly with null.
void UIOptionDataChange::httpGetReplaceDataCode2(void* result, int, const char*, void*) {
    Json::Value response;
    const int err = readAlone(static_cast<const Json::Value*>(result), response);
    onCode(err, response);
}
void UIOptionDataChange::httpReplaceDataInfo2(void* result, int, const char*, void*) {
    Json::Value response;
    const int err = readAlone(static_cast<const Json::Value*>(result), response);
    onInfo(err, response);
}
void UIOptionDataChange::httpReplaceData2(void* result, int, const char*, void*) {
    Json::Value response;
    const int err = readAlone(static_cast<const Json::Value*>(result), response);
    onReplace(err, response);
}

// --- answers ------------------------------------------------------------------------------------

void UIOptionDataChange::onCode(int err, const Json::Value& response) {
    WaitingMark::waitOff();
    if (err != 0) {
        ErrorDialog::createWithErrorText(err, dialogLayer(), nullptr, nullptr);
        return;
    }
    if (JsonValue::isString(response, "code")) mIssuedCode = JsonValue::getString(response, "code");
    // A success without a code issued nothing the player could write down.
    if (mIssuedCode.empty()) {
        ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", -1, dialogLayer(), nullptr, nullptr);
        return;
    }
    for (engine::EditBox* box : {mpNewPasswordBox, mpRePasswordBox})
        if (box) box->setText("");
    // Returns to the choice page before the dialog opens, so closing the dialog does not bring the
    // password boxes back.
    viewMode(0);
    showBox(mpNewPasswordBox, false);
    showBox(mpRePasswordBox, false);
    openIdIssueWindow2();
}

void UIOptionDataChange::onInfo(int err, const Json::Value& response) {
    WaitingMark::waitOff();
    // These two codes have their own dialogs and must be tested before the general error. On all
    // three error paths the boxes stay shown, so the player can correct the entry.
    if (err == kErrCodeMismatch) {
        openCodeErrorWindow();
        return;
    }
    if (err == kErrSameUser) {
        openSameUserErrorWindow();
        return;
    }
    if (err != 0) {
        ErrorDialog::createWithErrorText(err, dialogLayer(), nullptr, nullptr);
        return;
    }
    // Hidden but not emptied while the player confirms: the transfer takes code and password from
    // them.
    showBox(mpCodeBox, false);
    showBox(mpCodePasswordBox, false);
    mFound = readAccount(response);
    openMoveConfirm();
}

void UIOptionDataChange::onReplace(int err, const Json::Value& response) {
    WaitingMark::waitOff();
    // The boxes have been hidden since the look-up and Yes left them so. Without this a failed
    // transfer would leave the code page with nothing to type into.
    auto reopen = [this] {
        showBox(mpCodeBox, mMode == 1);
        showBox(mpCodePasswordBox, mMode == 1);
    };
    const MovedAccount moved = readMoved(response);
    if (err == kErrCodeMismatch || err == kErrSameUser) {
        reopen();
        if (err == kErrCodeMismatch) openCodeErrorWindow();
        else openSameUserErrorWindow();
        return;
    }
    // A success that names no account would sign this device out of its own:
    // nothing is replaced.
    if (err != 0 || moved.authID.empty()) {
        // Shows the error code received, or -1 when the answer was a success without an auth ID,
        // as 0 would not read as an error.
        ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", err != 0 ? err : -1, dialogLayer(), nullptr, nullptr);
        reopen();
        return;
    }
    for (int no : kSavedAccountRecords) {
        Util::SaveData::setString(no, "AUI", moved.authID);
        Util::SaveData::setString(no, "UNM", moved.name);
        Util::SaveData::setInt(no, "CLV", moved.castleLevel);
    }
    // Removing forgets only a record held in memory: load it first.
    Util::SaveData::get(kLeaderRecord);
    Util::SaveData::remove(kLeaderRecord);
    // Saved once, after the account entries and the removal, so both go out together and before
    // the restart.
    Util::SaveData::save();
    // The running session is switched as well as the saved records, so that requests from here on
    // do not use the old account's ID. The restart comes last, once the old player's data is
    // cleared and a running tutorial has ended.
    HTTPDataMediator::mAuthID = moved.authID;
    ClearCurrentPlayerInfo();
    if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance) tutorial->quit();
    RestartAtEntryScene();
}

// --- dialogs ------------------------------------------------------------------------------------

engine::Node* UIOptionDataChange::dialogLayer() const {
    // A town without an interface layer falls through to the running scene, as does the name
    // entry, which has no town.
    if (MainController* town = MainController::mpInstance)
        if (engine::Node* layer = town->getGUILayer()) return layer;
    return engine::Director::getInstance()->getRunningScene();
}

void UIOptionDataChange::openIdIssueWindow2() {
    // Drops an earlier dialog first; overwriting the pointer would lose the reference retained on
    // it.
    removeRetained(mpIssueDialog);
    engine::Node* layer = dialogLayer();
    UITextDialog* dialog = layer ? UITextDialog::create(getPosition(), 0, 5) : nullptr;
    if (!dialog) return;
    // Retained because update() keeps asking the dialog for its button, even after it has closed
    // itself; removeRetained() gives the reference back.
    dialog->retain();
    mpIssueDialog = dialog;
    dialog->open("DLT_MSG_change_data2", layer, nullptr, nullptr);
    // The issued code stands between two fixed texts, so the message is put together here and set
    // on the opened dialog.
    dialog->setMsgStr(textOf("OPTION_TRANSFER_DATA_CNFM_1") + mIssuedCode + textOf("OPTION_TRANSFER_DATA_CNFM_3"));
}

void UIOptionDataChange::openMoveConfirm() {
    removeRetained(mpConfirmDialog);
    engine::Node* layer = dialogLayer();
    // The dialog is given the address of a member, not of a local, so the account outlasts this
    // call.
    UIDataMoveConfirmDialog* dialog = layer ? UIDataMoveConfirmDialog::create(&mFound, !mbSentAlone) : nullptr;
    if (!dialog) {
        // onInfo() has just hidden the boxes, and with no dialog there is no answer that would
        // show them again.
        showBox(mpCodeBox, mMode == 1);
        showBox(mpCodePasswordBox, mMode == 1);
        return;
    }
    dialog->retain();
    mpConfirmDialog = dialog;
    dialog->open(layer);
}

void UIOptionDataChange::openCodeErrorWindow() {
    ErrorDialog::create("DLT_MSG_move_data_error", dialogLayer(), nullptr, nullptr);
}

void UIOptionDataChange::openSameUserErrorWindow() {
    ErrorDialog::create("DLT_MSG_same_user_error", dialogLayer(), nullptr, nullptr);
}

// Each text is encoded on its own while "?subject=" and "&body=" stay plain. An "&" inside a text
// would otherwise begin a new field of the mailto address and cut the body short.
std::string UIOptionDataChange::mailerUrl(const std::string& code) {
    return "mailto:?subject=" + libplatformmisc::uriEncode(textOf("OPTION_TRANSFER_DATA_MAIL_TITLE")) +
           "&body=" + libplatformmisc::uriEncode(textOf("OPTION_TRANSFER_DATA_MAIL_BODY_TOP")) +
           libplatformmisc::uriEncode(code) + libplatformmisc::uriEncode(textOf("OPTION_TRANSFER_DATA_MAIL_BODY_BOTTOM"));
}

void UIOptionDataChange::callMailer() { libplatformmisc::openUrl(mailerUrl(mIssuedCode)); }

}  // namespace CslTown
