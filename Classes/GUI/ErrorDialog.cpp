/*
 * Builds message dialogs from master-data records, opens them and takes them down again. The
 * public factories run one of three init variants on a new dialog. The announcement and white-list
 * variants call the plain init first and then replace its message with their own content, so their
 * changes must come after it. While the dialog is open, update applies a chosen server once, as
 * the closing starts. When the dialog has closed, update stores its button in a static shared by
 * all error dialogs and removes the dialog from its parent.
 */
#include "GUI/ErrorDialog.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/BasisIcon.h"
#include "GUI/InputManager.h"
#include "Util/MirUIParser.h"
#include "Util/StringUtil.h"
#include "Util/TextManager.h"
#include "Util/net/HttpManager.h"
#include "Util/net/ServerHosts.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "libs/TolqSdk/TolqSdkHelper.h"

namespace {

// init disables all of these first and then enables the ones the record asks for, so a button
// missing from this list would keep the state the layout gives it.
const char* const kButtons[] = {"ErrorDlg.dialog_ruby",  "ErrorDlg.dialog_ok",     "ErrorDlg.dialog_no",
                                "ErrorDlg.dialog_yes",   "ErrorDlg.dialog_cp",     "ErrorDlg.dialog_friend",
                                "ErrorDlg.dialog_food",  "ErrorDlg.dialog_money",  "ErrorDlg.dialog_mail",
                                "ErrorDlg.dialog_left",  "ErrorDlg.dialog_right"};

// init has already enabled or filled some of these, such as the OK button and the message label,
// so initWhiteList switches them off after it.
const char* const kHiddenForWhiteList[] = {"ErrorDlg.dialog_close", "ErrorDlg.dialog_ok", "line_01",
                                           "line_02",               "dialog_text",        "richScrollView"};

const DataBase::MasterDialog* dialogRecord(const char* id) {
    return DataBase::MasterData::sharedMasterData()->mMasterDialogArray.getRecord(id ? id : "", true);
}

const char* textOf(const std::string& id) { return Util::TextManager::getInstance()->getText(id); }

// The nine-digit limit keeps the later atoi within a 32-bit int: 999999999 fits, while ten digits
// could reach 9999999999.
bool allDigits(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Null is accepted so that the result of a name lookup can be passed straight in.
void switchOff(engine::ui::Widget* widget) {
    if (!widget) return;
    widget->setVisible(false);
    widget->setTouchEnabled(false);
    widget->setEnabled(false);
}

}  // namespace

// One value serves all error dialogs, so initialising a second one also clears the answer of the
// first.
UIDialogBase::EDialogButton ErrorDialog::sLastButton = UIDialogBase::DLG_BTN_NONE;

ErrorDialog::ErrorDialog()
    : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), kZOrder, kTouchPriority) {}

// The static outlives the dialogs, so a state reset must clear it as well; otherwise an owner that
// polls it could read a button from before the reset.
void ErrorDialog::registerReset() {
    engine::registerStateReset("ErrorDialog", [] { sLastButton = DLG_BTN_NONE; });
}

// The new dialog starts with one reference. A failed init gives it back here; a successful one
// leaves it to the autorelease, so the dialog must get a parent or be retained before the pool is
// emptied.
template <class Init>
ErrorDialog* ErrorDialog::makeWith(Init init) {
    auto* dialog = new ErrorDialog();
    if (!init(dialog)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

ErrorDialog* ErrorDialog::make(const char* id, int code) {
    return makeWith([&](ErrorDialog* d) { return d->init(id, code); });
}

// A null dialog passes through, so the factories need not test the result of makeWith. Without a
// layer the dialog is returned initialised but not opened, and the caller has to keep it alive.
ErrorDialog* ErrorDialog::openMade(ErrorDialog* dialog, const char* id, engine::Node* layer, engine::Ref* target,
                                   SEL_DialogButton callback) {
    if (dialog && layer) {
        layer->addChild(dialog);
        dialog->open(id ? id : "", layer, target, callback);
        engine::log("ErrorDialog: %s", id ? id : "");
    }
    return dialog;
}

bool ErrorDialog::init(const char* id, int code) {
    registerReset();
    // Cleared before anything can fail, so an owner polling for an answer does not take the
    // previous dialog's button for this one's.
    sLastButton = DLG_BTN_NONE;
    if (!UIDialogBase::init()) return false;
    mErrorCode = code;
    const DataBase::MasterDialog* record = dialogRecord(id);

    for (const char* name : kButtons) setEnabledAndVisibility(name, false, true, true);
    setEnabledAndVisibility("dialog_title_name", true, true, true);

    if (engine::ui::Widget* title = getChildByNameRec(mpRootWidget, "dialog_title_name")) {
        // An empty titleIcon selects the caution icon by its id. A filled one is looked up by
        // code, and a code without a table row gives a null frame name, not the caution icon.
        const char* icon = record->titleIcon.empty() ? getIconTextureName(kCautionIcon)
                                                     : getIconTextureName(record->titleIcon.c_str());
        createIconPlusText(title, icon, textOf(record->ttlTID), 1, true, engine::Color3B(0, 0, 0), 0.f);
    }

    // The text lookup may give null, from which a std::string must not be built, so an absent text
    // becomes an empty message.
    std::string message = textOf(record->dlgTID) ? textOf(record->dlgTID) : "";
    // Negative means that no code was given, and the message then keeps its "%d". Zero is a real
    // code: "Error %d" becomes "Error 0".
    if (code >= 0) {
        std::string filled;
        CslTown::UIUtil::replaceString(message, "%d", std::to_string(code), filled);
        message = filled;
    }
    if (engine::ui::Label* label = getUILabel("dialog_text")) {
        label->setText(message);
        label->setOpacity(255);
        label->setVisible(true);
        label->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    }

    // b1btn chooses the button set: 2 gives yes and no, 1 gives OK. With another value the buttons
    // disabled above all stay disabled.
    switch (record->b1btn) {
        case 2:
            setButtonText("ErrorDlg.dialog_yes", "BTN_YES");
            setButtonText("ErrorDlg.dialog_no", "BTN_NO");
            setEnabledAndVisibility("ErrorDlg.dialog_yes", true, true, true);
            setEnabledAndVisibility("ErrorDlg.dialog_no", true, true, true);
            break;
        case 1:
            setButtonText("ErrorDlg.dialog_ok", "BTN_OK");
            setEnabledAndVisibility("ErrorDlg.dialog_ok", true, true, true);
            break;
        default: break;
    }

    // The server list and its template belong to the white-list variant, which enables both again
    // after this init.
    if (engine::ui::Widget* list = getChildByNameRec(mpRootWidget, "whiteListView")) {
        list->setVisible(false);
        list->setEnabled(false);
    }
    if (engine::ui::Widget* item = getChildByNameRec(mpRootWidget, kWhiteListTemplate)) item->setEnabled(false);
    return true;
}

// Returns true even when there is no announcement or no scroll view. The plain message is hidden
// by then, so the dialog shows its title and buttons without a text.
bool ErrorDialog::initAnnounce(const char* id, int code, const char* announcement) {
    if (!init(id, code)) return false;
    setVisibility("dialog_text", false);
    auto* view = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(mpRootWidget, "richScrollView"));
    engine::ui::RichText* rich =
        announcement ? MirRichTextMgr::getInstance()->parseRichText(announcement, -1) : nullptr;
    if (rich && view) {
        rich->setAnchorPoint(engine::Point(0.f, 0.f));
        rich->setPosition(engine::Point(0.f, 0.f));
        // The order matters: the text needs the view's size before formatText can lay it out, and
        // its own size is only right for the inner container after that. The jump to the top comes
        // last because it depends on the container's size.
        rich->setSize(view->getSize());
        rich->formatText();
        view->setVisible(true);
        view->setTouchEnabled(true);
        view->setClippingEnabled(true);
        view->addChild(rich, 999);
        view->setInnerContainerSize(rich->getSize());
        view->jumpToTop();
    }
    return true;
}

// With appVersion 3080000, "head,7:D:3000000,8:D:3090000" gives one entry, zone 7, if D is an
// allowed domain: "head" is skipped by position and 3090000 is above the application's version.
// Fields are cut at each colon, so a domain must not contain one.
std::vector<ErrorDialog::WhiteListEntry> ErrorDialog::parseWhiteList(const std::string& whiteList, int appVersion) {
    std::vector<WhiteListEntry> entries;
    const std::vector<std::string> pieces = Util::StringUtil::split(whiteList, ",");
    // Starting at 1 skips the head piece. An empty string or a lone head leaves the result empty.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::vector<std::string> fields = Util::StringUtil::split(pieces[i], ":");
        if (fields.size() < 3) continue;
        // A version that is not a number, or one too large for an int, is not met.
        const std::string& version = fields[2];
        char* end = nullptr;
        // strtol stops at the first character that is not a digit, so "3000000b" counts as
        // 3000000. A number too large for a long comes back as LONG_MAX, which is above the
        // application's version and so drops the entry.
        const long minimum = std::strtol(version.c_str(), &end, 10);
        if (version.empty() || end == version.c_str() || minimum > appVersion) continue;
        // A chosen domain becomes the HTTP manager's domain, so one that isAllowedServerDomain
        // refuses is dropped here, before it can be listed.
        if (!Util::isAllowedServerDomain(fields[1])) continue;
        entries.push_back({fields[0], fields[1]});
    }
    return entries;
}

bool ErrorDialog::initWhiteList(const char* id, int code, const char* whiteList) {
    mbWhiteListMode = true;
    if (!init(id, code)) return false;
    setVisibility("dialog_text", false);
    for (const char* name : kHiddenForWhiteList) switchOff(getChildByNameRec(mpRootWidget, name));

    // The two lists run in parallel: index j is the zone and domain of one entry, and also the
    // number in its button's name. They must be filled and cleared together.
    mDomains.clear();
    mZoneIds.clear();
    for (const WhiteListEntry& entry : parseWhiteList(whiteList ? whiteList : "", kAppVersion)) {
        mDomains.push_back(entry.domain);
        mZoneIds.push_back(entry.zoneId);
    }

    auto* list = dynamic_cast<engine::ui::ListView*>(getChildByNameRec(mpRootWidget, "whiteListView"));
    engine::ui::Widget* item = getChildByNameRec(mpRootWidget, kWhiteListTemplate);
    if (list) {
        list->setVisible(true);
        list->setEnabled(true);
    }
    // Without the list or the template no server can be offered, yet the dialog still counts as
    // initialised and opens.
    if (!list || !item) return true;
    // init disabled the template. It is enabled for the cloning and switched off again after the
    // loop, so only the clones remain usable.
    item->setEnabled(true);
    InputManager* input = InputManager::getInstance();
    for (std::size_t j = 0; j < mDomains.size(); ++j) {
        engine::ui::Widget* clone = item->clone();
        // A failed clone is skipped without shifting the numbers, so later buttons still match
        // their entries.
        if (!clone) continue;
        clone->setVisible(true);
        // Named before it is registered, because the pushed name is built from it: entry 0 is
        // reported as "ErrorDlg.dialog_whitelist_0". That contains kWhiteListTemplate, by which
        // update recognises a server choice.
        clone->setName("dialog_whitelist_" + std::to_string(j));
        input->setupTouchEvent(clone, kScreenName);
        if (engine::ui::Widget* text = clone->getChildByName("text")) {
            // The label lies on the button and would otherwise take the touch meant for it.
            text->setTouchEnabled(false);
            if (auto* label = dynamic_cast<engine::ui::Label*>(text)) label->setText(mDomains[j]);
        }
        list->pushBackCustomItem(clone);
    }
    switchOff(item);
    list->jumpToTop();
    return true;
}

// "ErrorDlg.dialog_whitelist_2" splits at the underscores and its last piece, "2", is the index. A
// name ending in "whitelist" or an index past the lists returns false before the zone or the
// domain is changed.
bool ErrorDialog::whiteListButtonTouchEvent() {
    const std::vector<std::string> pieces = Util::StringUtil::split(getPushedButtonName(), "_");
    if (pieces.empty() || !allDigits(pieces.back())) return false;
    const std::size_t index = static_cast<std::size_t>(std::atoi(pieces.back().c_str()));
    if (index >= mDomains.size() || index >= mZoneIds.size()) return false;
    TolqSdkHelper::getInstance()->getGameRole().setZoneId(mZoneIds[index].c_str());
    Util::HttpManager::getInstance()->setDomain(mDomains[index]);
    return true;
}

ErrorDialog* ErrorDialog::create(const char* id, engine::Node* layer, engine::Ref* target, SEL_DialogButton callback) {
    // -1 stands for no error code, so a "%d" in the message is not replaced.
    return createWithErrorCode(id, -1, layer, target, callback);
}

ErrorDialog* ErrorDialog::createWithErrorCode(const char* id, int code, engine::Node* layer, engine::Ref* target,
                                              SEL_DialogButton callback) {
    return openMade(make(id, code), id, layer, target, callback);
}

// Code 1001 first tries the record "DLT_PHPERR_1001". That dialog is made without a code, so its
// getErrorCode answers -1; only the connection error carries the number.
ErrorDialog* ErrorDialog::createWithErrorText(int code, engine::Node* layer, engine::Ref* target,
                                              SEL_DialogButton callback) {
    const std::string id = "DLT_PHPERR_" + std::to_string(code);
    if (DataBase::MasterData::sharedMasterData()->mMasterDialogArray.getRecord(id.c_str(), false)) {
        return create(id.c_str(), layer, target, callback);
    }
    return createWithErrorCode("DLT_ERR_CONNECT", code, layer, target, callback);
}

ErrorDialog* ErrorDialog::createForCurScene(const char* id, int code, engine::Ref* target, SEL_DialogButton callback) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Tested before the dialog is made, so without a running scene sLastButton is not cleared
    // either.
    if (!scene) return nullptr;
    ErrorDialog* dialog = make(id, code);
    if (dialog) {
        dialog->open(id ? id : "", scene, target, callback);
        engine::log("ErrorDialog: %s", id ? id : "");
    }
    return dialog;
}

ErrorDialog* ErrorDialog::createWithAnnounce(const char* id, int code, engine::Node* layer, engine::Ref* target,
                                             SEL_DialogButton callback, const char* announcement) {
    ErrorDialog* dialog = makeWith([&](ErrorDialog* d) { return d->initAnnounce(id, code, announcement); });
    return openMade(dialog, id, layer, target, callback);
}

ErrorDialog* ErrorDialog::createWithWhiteList(const char* id, int code, const char* whiteList, engine::Node* layer,
                                              engine::Ref* target, SEL_DialogButton callback) {
    ErrorDialog* dialog = makeWith([&](ErrorDialog* d) { return d->initWhiteList(id, code, whiteList); });
    return openMade(dialog, id, layer, target, callback);
}

// The base class is asked first, and its answer wins unless it is DLG_BTN_NONE. The names of
// white-list entries have no type here; update recognises them by name instead.
UIDialogBase::EDialogButton ErrorDialog::btnNameToType(const std::string& name) {
    EDialogButton base = UIDialogBase::btnNameToType(name);
    if (base != DLG_BTN_NONE) return base;
    if (name == "ErrorDlg.dialog_no") return DLG_BTN_NO;
    if (name == "ErrorDlg.dialog_yes") return DLG_BTN_YES;
    if (name == "ErrorDlg.dialog_ok") return DLG_BTN_OK;
    return DLG_BTN_NONE;
}

void ErrorDialog::update(float dt) {
    UIDialogBase::update(dt);
    // whiteListButtonTouchEvent stands last because it changes the zone and the domain, so it runs
    // only when all the other tests hold. If it refuses the name, the flag stays false and nothing
    // has been switched.
    if (mbWhiteListMode && !mbWhiteListApplied && getState() == STATE_CLOSING &&
        getPushedButtonName().find(kWhiteListTemplate) != std::string::npos && whiteListButtonTouchEvent()) {
        // Once per choice: the server is switched when the closing starts.
        mbWhiteListApplied = true;
        setState(STATE_CLOSING);
    }
    if (getState() == STATE_CLOSED) {
        // The button is stored before the removal, which may drop the last reference and destroy
        // the dialog. No member may be used after removeFromParent.
        sLastButton = getLastButton();
        removeFromParent();
    }
}

bool ErrorDialog::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    return UIDialogBase::ccTouchBegan(touch, event);
}
