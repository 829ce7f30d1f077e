/*
 * Builds the friend and group chat confirmations from one shared layout, which differ in panel,
 * icon, texts and the buttons left visible. A record is first copied into a Card by cardOf; each
 * initWith then runs initBase, which loads the layout and labels the buttons, and initCard, which
 * fills the card and hides the buttons not wanted. That order matters, because initCard looks its
 * widgets up in the loaded layout. Presses are turned into answers in one place, btnNameToType,
 * for the whole family.
 */
#include "CastleTown/ui/UIFriendDialog.h"

#include <algorithm>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/UIFriendBase.h"
#include "CastleTown/FriendInfo.h"
#include "CastleTown/HTTPDataMediator.h"
#include "Chat/FriendActCmdCtrl.h"
#include "GUI/BasisIcon.h"
#include "GUI/GUILeagueIcon.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

// These names carry the screen name as prefix. They are used both to label or hide the buttons and
// to recognise a press, so they must stay in step with the layout and kScreenName.
constexpr const char* kYes = "CstDlgFriend.dialog_yes";
constexpr const char* kNo = "CstDlgFriend.dialog_no";
constexpr const char* kOk = "CstDlgFriend.dialog_ok";
constexpr const char* kFriend = "CstDlgFriend.dialog_friend";
constexpr const char* kClose = "CstDlgFriend.dialog_close";
constexpr int kIconParty = 6;
constexpr int kIconAddFriend = 7;
constexpr int kIconDeleteFriend = 8;
constexpr int kIconInvitation = 58;
constexpr int kIconChatKick = 62;
constexpr int kIconDataNew = 88;
constexpr int kLevelFontType = 1;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

const auto text = &UIFriendBase::text;

// Buttons to hide, not to show: this list leaves yes and no. The callers pass the lengths by hand
// (2 here, 3 for the next two), so a changed list needs its counts changed too.
constexpr const char* kHideOkFriend[] = {kOk, kFriend};
constexpr const char* kHideAllButFriend[] = {kOk, kYes, kNo};
constexpr const char* kHideAllButOk[] = {kFriend, kYes, kNo};
constexpr const char* kChatDialogID = "DLT_MSG_move_data_confirm";

}  // namespace

// The priority given here is a starting value; initBase may lower it before the base init runs.
UIFriendDialogBase::UIFriendDialogBase()
    : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority) {}

namespace {
// The card fields a friend record and a found player share.
template <class Record>
UIFriendDialogBase::Card makeCard(const Record* r) {
    // Without a record the defaults are returned: leader 10000, castle level 1 and valid false.
    UIFriendDialogBase::Card c;
    if (!r) return c;
    // A leader id of 0 or below is replaced by 10000, so the card has a unit to show: 0 gives
    // 10000, while 10250 is kept.
    c.leaderUnitID = r->mLeaderUnitID > 0 ? r->mLeaderUnitID : 10000;
    c.leaderUnitName = r->mLeaderUnitName;
    c.name = r->mName;
    c.castleLv = r->mCastleLv;
    c.accessTime = r->mAccessTime;
    c.status = r->mStatus;
    c.valid = true;
    return c;
}
}  // namespace

// The league is copied here and not in makeCard, which serves both record types. A card made from
// a NearsInfo keeps the default class 1.
UIFriendDialogBase::Card UIFriendDialogBase::cardOf(const FriendInfo* r) {
    Card c = makeCard(r);
    if (r) c.leagueClass = r->mLeagueClass;
    return c;
}
UIFriendDialogBase::Card UIFriendDialogBase::cardOf(const NearsInfo* r) { return makeCard(r); }

// The dialog is handed to the autorelease pool only after initBase succeeds, so on failure it is
// deleted by hand. The record is not read here and no card is filled in.
UIFriendDialogBase* UIFriendDialogBase::create(const FriendInfo*) {
    auto* dialog = new UIFriendDialogBase();
    if (!dialog->initBase()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// The priority is settled before the base init. With a window frame at 4 it becomes min(5, 2) = 2;
// with one at 10 it stays min(5, 8) = 5; without a frame it keeps the constructor's value.
bool UIFriendDialogBase::initBase() {
    // Asked before the screens on the window frame (and its buttons), which
    // take the frame's priority.
    if (const CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        mTouchPriority = std::min(kTouchPriority, frame->getTouchPriority() - 2);
    if (!UIDialogBase::init()) return false;
    for (const auto& [button, id] : {std::pair{kOk, "BTN_OK"}, std::pair{kNo, "BTN_NO"}, std::pair{kYes, "BTN_YES"}})
        setButtonText(button, id);
    const FriendCtrl* ctrl = FriendCtrl::mpInstance;
    // The return text needs a controller that reports the list as not reachable; without a
    // controller the go-to-list text is used.
    setButtonText(kFriend, ctrl && !ctrl->mbListReachable ? "FRI_RETURN" : "FRI_GOTO_LIST");
    return true;
}

// Needs a successful initBase first. A missing widget is skipped, not treated as a failure, so the
// result is always true.
bool UIFriendDialogBase::initCard(const Card& card, bool friendPanel, int icon, const char* titleID,
                                  const char* messageID, const char* const* hidden, int hiddenCount, bool withUnit) {
    engine::ui::Widget* root = getRootWidget();
    engine::ui::Widget* shown = getChildByNameRec(root, friendPanel ? "friend_list" : "receipt_list");
    engine::ui::Widget* other = getChildByNameRec(root, friendPanel ? "receipt_list" : "friend_list");
    // One panel is switched on and the other off, so the outcome does not depend on which of them
    // the layout shows at first.
    setEnabledAndVisibility(shown, true, true, true);
    setEnabledAndVisibility(other, false, false);
    if (engine::ui::Widget* title = getChildByNameRec(root, "dialog_title_name"))
        createIconPlusText(title, static_cast<EBasisIcon>(icon), text(titleID), 1, true, kBlack, 0.f);
    if (engine::ui::Widget* message = getChildByNameRec(root, "text"))
        createRedVortexText(message, text(messageID), 1, true, true, kBlack, 0.f);
    if (shown) {
        // The fields are looked up below the shown panel, not the root, so the other panel is not
        // filled by mistake. Without the unit, the caller has to supply the picture itself.
        if (withUnit)
            setUnitIconToImageViewWithDir(shown, "unit", card.leaderUnitID, card.leaderUnitName.c_str(), true, false);
        setLabelText(shown, "user_name", card.name, true, kBlack, 0.f);
        createGUIFontWithParent(shown, "SL_lv", "lv", text("UI_TXT_LV"), kLevelFontType, 0, kWhite);
        createGUIFontForNumberWithParent(shown, "NL_number", "castleLv", card.castleLv, kLevelFontType, 0, kWhite);
        std::string login;
        // Measured against the server's time, so a wrong device clock does not distort how long
        // ago the player was seen.
        card.accessTime.getLastLoginFormatString(HTTPDataMediator::getVirtualServerTime(), login, true, true, true);
        setLabelText(shown, "login_text", login, true, kBlack, 0.f);
    }
    // The names in the list are switched off last; buttons not in it keep the state the layout
    // gave them.
    for (int i = 0; i < hiddenCount; ++i) setEnabledAndVisibility(hidden[i], false, false);
    return true;
}

bool UIFriendDialogBase::open(engine::Node* layer, const char* dialogID) {
    return UIDialogBase::open(dialogID, layer, nullptr, nullptr);
}

UIDialogBase::EDialogButton UIFriendDialogBase::btnNameToType(const std::string& name) {
    // The base class answers first. The names below count only when it returns none, so an answer
    // it already gives cannot be changed here.
    const EDialogButton base = UIDialogBase::btnNameToType(name);
    if (base != DLG_BTN_NONE) return base;
    if (name == kNo) return DLG_BTN_NO;
    if (name == kYes) return DLG_BTN_YES;
    if (name == kFriend) return DLG_BTN_FRIEND;
    if (name == kClose) return DLG_BTN_CLOSE;
    if (name == kOk) return DLG_BTN_OK;
    return DLG_BTN_NONE;
}

// --- the members

bool UIFriendAcceptDialog::initWith(const FriendInfo* r) {
    // The && keeps initCard from running on a layout that failed to load; make then deletes the
    // dialog and create returns null.
    return initBase() && initCard(cardOf(r), false, kIconAddFriend, "DLT_TITLE_friend_accept",
                                  "DLT_MSG_friend_accept", kHideOkFriend, 2);
}
bool UIFriendAcceptDialog::open(engine::Node* layer) { return UIFriendDialogBase::open(layer, "DLT_MSG_friend_accept"); }

bool UIFriendDeleteDialog::initWith(const FriendInfo* r) {
    return initBase() && initCard(cardOf(r), true, kIconDeleteFriend, "DLT_TITLE_friend_delete",
                                  "DLT_MSG_friend_delete", kHideOkFriend, 2);
}
bool UIFriendDeleteDialog::open(engine::Node* layer) { return UIFriendDialogBase::open(layer, "DLT_MSG_friend_accept"); }
void UIFriendDeleteDialog::playOKSE() { Sound::SoundManager::playSE4UI_Decide(); }
void UIFriendDeleteDialog::playCloseSE() { Sound::SoundManager::playSE4UI_Cancel(); }

bool UIFriendRequestDialog::initWith(const NearsInfo* r) {
    // Of the four answer buttons handled here, just the friend-list one remains.
    return initBase() && initCard(cardOf(r), false, kIconAddFriend, "DLT_TITLE_friend_request",
                                  "DLT_MSG_friend_request", kHideAllButFriend, 3);
}
bool UIFriendRequestDialog::open(engine::Node* layer) { return UIFriendDialogBase::open(layer, "DLT_MSG_friend_request"); }

bool UIFriendDoneDialog::initWith(const Card& card, bool toList) {
    mbToList = toList;
    if (!initBase()) return false;
    // Leaves a single answer button: the friend-list one when toList is set, otherwise ok. The
    // array may be local because initCard reads it only during the call.
    const char* hidden[] = {kYes, kNo, toList ? kOk : kFriend};
    if (!initCard(card, true, kIconParty, "DLT_TITLE_friend_done", "DLT_MSG_friend_done", hidden, 3)) return false;
    // Must follow initBase, which has already given this button one of its two list texts.
    setButtonText(kFriend, "BTN_FRIEND");
    return true;
}
bool UIFriendDoneDialog::open(engine::Node* layer) { return UIFriendDialogBase::open(layer, "DLT_MSG_friend_done"); }

bool UIFriendDenyDialog::initWith(const FriendInfo* r) {
    return initBase() && initCard(cardOf(r), false, kIconDeleteFriend, "DLT_TITLE_friend_refuse",
                                  "DLT_MSG_friend_refuse", kHideOkFriend, 2);
}
bool UIFriendDenyDialog::open(engine::Node* layer) { return UIFriendDialogBase::open(layer, "DLT_MSG_friend_refuse"); }

bool UIAdmissionDenyDialog::initWith(const FriendInfo* r) {
    const Card card = cardOf(r);
    // The status picks the panel: a friend gets the friend panel, anyone else the receipt one. The
    // card is made beforehand so that its status can be read.
    return initBase() && initCard(card, card.status == FRIEND_STATUS_FRIEND, kIconInvitation,
                                  "GCHAT_RECRUIT_DENY_DIALOG_TITLE", "GCHAT_RECRUIT_DENY_DIALOG_DETAIL",
                                  kHideOkFriend, 2);
}
bool UIAdmissionDenyDialog::open(engine::Node* layer) {
    return UIFriendDialogBase::open(layer, "DLT_MSG_move_data_confirm");
}

bool UIAdmissionAcceptDialog::initWith(const FriendInfo* r) {
    const Card card = cardOf(r);
    return initBase() && initCard(card, card.status == FRIEND_STATUS_FRIEND, kIconInvitation,
                                  "GCHAT_RECRUIT_ACCEPT_DIALOG_TITLE", "GCHAT_RECRUIT_ACCEPT_DIALOG_DETAIL",
                                  kHideOkFriend, 2);
}
bool UIAdmissionAcceptDialog::open(engine::Node* layer) {
    return UIFriendDialogBase::open(layer, "DLT_MSG_move_data_confirm");
}

// Does not call initBase itself; each caller does so first in the same && chain.
bool UIFriendDialogBase::initChatCard(const FriendInfo* r, int icon, const char* titleID, const char* messageID,
                                      const char* const* hidden, int hiddenCount) {
    const Card card = cardOf(r);
    return initCard(card, card.status == FRIEND_STATUS_FRIEND, icon, titleID, messageID, hidden, hiddenCount);
}

bool UIChatDeportationDialog::initWith(const FriendInfo* r) {
    return initBase() && initChatCard(r, kIconDeleteFriend, "DLT_TITLE_GCHAT_MEMBER_DEPORTATION",
                                      "DLT_MSG_GCHAT_MEMBER_DEPORTATION", kHideOkFriend, 2);
}
bool UIChatDeportationDialog::open(engine::Node* layer) { return UIFriendDialogBase::open(layer, kChatDialogID); }

bool UIChatAppointmentDialog::initWith(const FriendInfo* r) {
    return initBase() && initChatCard(r, kIconChatKick, "DLT_TITLE_GCHAT_MEMBER_APPOINTMENT",
                                      "DLT_MSG_GCHAT_MEMBER_APPOINTMENT", kHideOkFriend, 2);
}
bool UIChatAppointmentDialog::open(engine::Node* layer) { return UIFriendDialogBase::open(layer, kChatDialogID); }

bool UIChatAppointmentResultDialog::initWith(const FriendInfo* r) {
    // Shares icon and title with the appointment question, but only ok is left, since there is
    // nothing to decide.
    return initBase() && initChatCard(r, kIconChatKick, "DLT_TITLE_GCHAT_MEMBER_APPOINTMENT",
                                      "DLT_MSG_GCHAT_MEMBER_APPOINT", kHideAllButOk, 3);
}
bool UIChatAppointmentResultDialog::open(engine::Node* layer) {
    return UIFriendDialogBase::open(layer, kChatDialogID);
}

bool UIDataMoveConfirmDialog::initWith(const FriendInfo* r, bool withUnit) {
    if (!initBase()) return false;
    const Card card = cardOf(r);
    // Always the friend panel, whatever the record's status. withUnit is passed on so that
    // initCard leaves the leader picture out when it is false.
    if (!initCard(card, true, kIconDataNew, "DLT_TITLE_move_data", "DLT_MSG_move_data_confirm", kHideOkFriend, 2,
                  withUnit))
        return false;
    // The league and the default picture sit on the layout beside the card.
    engine::ui::Widget* panel = getRootWidget();
    if (withUnit) {
        // The icon is made only if its holder exists. Without a record the class is the card's
        // default of 1, and a missing holder or icon does not fail the dialog.
        if (engine::ui::Widget* holder = getChildByNameRec(panel, "class"))
            if (GUILeagueIcon* league = GUILeagueIcon::create(1, card.leagueClass)) holder->addChild(league);
        return true;
    }
    // Reached only without the unit: the default name and picture stand in for the leader that
    // initCard left out.
    setLabelText(panel, "text_default", text("OPTION_DATA_CAHNGE_DEFAULT_UNIT_NAME"), true, kBlack, 0.f);
    if (engine::ui::Widget* picture = getChildByNameRec(panel, "unit_default")) picture->setVisible(true);
    return true;
}
bool UIDataMoveConfirmDialog::open(engine::Node* layer) {
    return UIFriendDialogBase::open(layer, "DLT_MSG_move_data_confirm");
}

}  // namespace CslTown
