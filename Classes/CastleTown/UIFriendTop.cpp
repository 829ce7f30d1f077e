/*
 * Runs the friend list as a state machine on mStep, driven by update(). It asks the server for the
 * friend info, waits, rebuilds the rows from mSortedFriends and then polls for released buttons. A
 * button's name carries the index of its record, and the record chosen is copied to
 * mSelectedFriend for the dialogs, the commands and the detail page. A command that succeeds leads
 * back to the reload, so rows are rebuilt from fresh data and not edited in place.
 */
#include "CastleTown/UIFriendTop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/UIFriendBase.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/ui/UIFriendDialog.h"
#include "Chat/FriendActCmdCtrl.h"
#include "Chat/UIFriendDetail.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUILeagueIcon.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

constexpr const char* kAddButton = "FriendTop.add_friend_button";
constexpr const char* kAcceptButton = "FriendTop.approval_friend_short_button";
constexpr const char* kRefuseButton = "FriendTop.refuse_friend_short_button";
constexpr const char* kDetailButton = "FriendTop.details_friend_button";
constexpr int kFontType = 1;
constexpr int kDefaultLeaderUnitID = 10000;
constexpr size_t kRoom = 128;
const engine::Point kReqMarkPos(60.f, 56.f);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

const auto text = &UIFriendBase::text;


// Fills in the label and then renames the button inside this one row. Clones of a template share
// their button names, so without the new name updateInput() could not tell which row was released.
// A row without the button is passed over.
void setButtonLabel(engine::ui::Widget* row, const char* button, const char* textID, const char* newName) {
    engine::ui::Widget* b = GUIBase::getChildByNameRec(row, button);
    if (!b) return;
    GUIBase::setLabelText(b, "text", text(textID), true, kBlack, 0.f);
    b->setName(newName);
}

}  // namespace

UIFriendTop::UIFriendTop() : UIFriendBase(kScreenName, kLayoutFile), Singleton<UIFriendTop>(this) {
    mRowList.reserve(kRoom);
    mSortedFriends.reserve(kRoom);
}

// The dialogs are opened on the town frame, not on this screen, so removing the screen would leave
// an open one standing, and the reference held on it would not be given back.
UIFriendTop::~UIFriendTop() {
    for (UIDialogBase** d : {&mpAcceptDialog, &mpRefuseDialog, &mpDoneDialog}) removeDialog(*d);
}

UIFriendTop* UIFriendTop::create() {
    return createTakingOver<UIFriendTop>([] { return new UIFriendTop(); });
}

bool UIFriendTop::init() {
    if (!UIFriendBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "TCHR_FRIEND", nullptr);
    engine::ui::Widget* root = getRootWidget();
    setEnabledAndVisibility("FriendTop.room_renew_boutton", false, false);
    setLabelText("friend_text", text("FRI_FRIEND"), true);
    mpAddButton = getChildByNameRec(root, kAddButton);
    if (mpAddButton) setLabelText(mpAddButton, "text", text("FRI_MAKE_DESC"), true, kBlack, 0.f);
    if (engine::ui::Label* label = mpAddButton ? dynamic_cast<engine::ui::Label*>(getChildByNameRec(mpAddButton, "text"))
                                               : nullptr)
        label->setColor(kBlack);
    mpDemandTemplate = getChildByNameRec(root, "demand_list");
    mpFriendTemplate = getChildByNameRec(root, "friend_list");
    mpReceiptTemplate = getChildByNameRec(root, "receipt_list");
    mpScrollView = getChildByNameRec(root, "ScrollView");
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(mpScrollView);
    if (!scroll) {
        if (getParent()) removeFromParent();
        return false;
    }
    mInitInnerSize = scroll->getInnerContainerSize();
    // These parts start hidden. makeRow() clones two of the templates and setupFriendInfo() makes
    // the clones visible; the add button appears in step 1, once the server has answered.
    for (engine::ui::Widget* w : {mpDemandTemplate, mpFriendTemplate, mpReceiptTemplate, getChildByNameRec(root, "near"),
                                  mpAddButton})
        if (w) w->setVisible(false);
    if (const PlayerInfo* player = GetCurrentPlayerInfo()) player->getFriendSortedArr(mSortedFriends);
    scheduleUpdate();
    return true;
}

void UIFriendTop::removeDialog(UIDialogBase*& dialog) {
    if (!dialog) return;
    if (dialog->getParent()) dialog->removeFromParent();
    engine::safeRelease(dialog);
}

void UIFriendTop::clearClones() {
    for (engine::ui::Widget* row : mRowList) {
        // The touch event goes first: mRowList holds no reference, so leaving the scroll view can
        // free the row and make the pointer stale.
        if (InputManager* input = InputManager::getInstance()) input->removeTouchEvent(row);
        if (row->getParent()) row->removeFromParent();
    }
    mRowList.clear();
}

// Clones the receipt template for a request and the friend template otherwise; null when there is
// no template or the clone fails. The index is the record's place in mSortedFriends, not its cell
// on screen, and goes into the button names: a request at index 7 gets DET0007, ACC0007 and
// REF0007.
engine::ui::Widget* UIFriendTop::makeRow(const FriendInfo& record, int index) {
    const bool request = record.mStatus == FRIEND_STATUS_REQUEST;
    engine::ui::Widget* templ = request ? mpReceiptTemplate : mpFriendTemplate;
    engine::ui::Widget* row = templ ? templ->clone() : nullptr;
    if (!row) return nullptr;
    setLabelText(row, "user_name", record.mName, true, kBlack, 0.f);
    createGUIFontWithParent(row, "SL_lv", "lv", text("UI_TXT_LV"), kFontType, 0, kWhite);
    createGUIFontForNumberWithParent(row, "NL_number", "castleLv", record.mCastleLv, kFontType, 0, kWhite);
    const int unit = record.mLeaderUnitID != 0 ? record.mLeaderUnitID : kDefaultLeaderUnitID;
    setFriendUnitIcon(row, "unit", unit, record.mLeaderUnitName.c_str());
    char name[32];
    std::snprintf(name, sizeof name, "DET%04d", index);
    setButtonLabel(row, kDetailButton, "FRI_BTN_DETAIL", name);
    if (request) {
        std::snprintf(name, sizeof name, "ACC%04d", index);
        setButtonLabel(row, kAcceptButton, "FRI_BTN_ACCEPT", name);
        std::snprintf(name, sizeof name, "REF%04d", index);
        setButtonLabel(row, kRefuseButton, "FRI_BTN_REFUSE", name);
        if (GUIFriendReqMark* mark = GUIFriendReqMark::create()) {
            mark->setPosition(kReqMarkPos);
            row->addChild(mark);
        }
    } else {
        if (engine::ui::Widget* holder = getChildByNameRec(row, "class")) {
            if (GUILeagueIcon* icon = GUILeagueIcon::create(1, record.mLeagueClass)) holder->addChild(icon);
        }
        std::string login;
        record.mAccessTime.getLastLoginFormatString(HTTPDataMediator::getVirtualServerTime(), login, true, true, true);
        setLabelText(row, "login_text", login, true, kBlack, 0.f);
    }
    return row;
}

void UIFriendTop::setupFriendInfo(bool first) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    char count[32];
    std::snprintf(count, sizeof count, "%02d/%02d", player ? player->getFriendCount() : 0,
                  player ? player->getFriendMax() : 0);
    if (mpCountLabel) mpCountLabel->removeFromParent();
    mpCountLabel = createGUIFontWithParent(getRootWidget(), "NC_number", "count", count, kFontType, 0, kWhite);

    clearClones();
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(mpScrollView);
    if (!scroll || !mpAddButton) return;
    const int n = static_cast<int>(mSortedFriends.size());
    // Two cells to a row, with the add button as one more cell, so n + 1 is halved and rounded up.
    // Four records make five cells and (4 + 2) / 2 = 3 rows, with an inner height of 3.3 * 136 =
    // 448.8.
    const int rows = (n + 2) / 2;
    // Read before the resize and put back after it, so that a reload after an accept or refuse
    // keeps the player's place in the list.
    const engine::Point kept = scroll->getInnerContainer()->getPosition();
    scroll->setInnerContainerSize(engine::Size(mInitInnerSize.width, (rows + 0.3f) * kCellHeight));
    if (first) scroll->jumpToTop();
    else scroll->getInnerContainer()->setPosition(kept);

    float y = (rows - 0.5f) * kCellHeight;
    // Lists of up to four cells are lifted by the missing rows plus 0.3 of a cell, which puts
    // their top row at one height: one record gives 68 + 1.3 * 136 = 244.8, three give 204 + 0.3 *
    // 136 = 244.8. The division is on integers, so three cells count no missing row.
    if (n + 1 <= 4) y += ((4 - (n + 1)) / 2 + 0.3f) * kCellHeight;
    const float left = mpAddButton->getPosition().x;
    mpAddButton->setPosition(engine::Point(left, y));
    // Cell 0 is the add button, so the first record lands to its right. With four records the
    // cells are right at y 340, left and right at 204, and left at 68; y drops after each right
    // cell.
    int cell = 1;
    for (int i = 0; i < n; ++i) {
        const FriendInfo& record = mSortedFriends[static_cast<size_t>(i)];
        // A record of another status takes no cell, so it leaves no gap in the grid; i still moves
        // on, which keeps the button names matched to mSortedFriends.
        if (record.mStatus != FRIEND_STATUS_REQUEST && record.mStatus != FRIEND_STATUS_FRIEND) continue;
        engine::ui::Widget* row = makeRow(record, i);
        if (!row) continue;
        const bool right = (cell % 2) == 1;
        row->setPosition(engine::Point(right ? left + kColumnGap : left, y));
        if (right) y -= kCellHeight;
        ++cell;
        char name[32];
        std::snprintf(name, sizeof name, "friend%03d", i);
        row->setName(name);
        scroll->addChild(row);
        row->setEnabled(true);
        row->setVisible(true);
        mRowList.push_back(row);
        if (InputManager* input = InputManager::getInstance()) input->setupTouchEvent(row, nullptr);
    }
}

// Takes exactly the prefix and four digits: with prefix ACC, ACC0012 gives 12, while ACC12 and
// DET0012 give -1. An index past the end of the list gives -1 too, so callers can use a result of
// 0 or more on mSortedFriends directly.
int UIFriendTop::rowIndexOf(const std::string& name, const char* prefix) const {
    const size_t len = std::strlen(prefix);
    if (name.size() != len + 4 || name.compare(0, len, prefix) != 0) return -1;
    for (size_t k = len; k < name.size(); ++k)
        if (name[k] < '0' || name[k] > '9') return -1;
    const int index = std::atoi(name.c_str() + len);
    return index < static_cast<int>(mSortedFriends.size()) ? index : -1;
}

void UIFriendTop::updateInput() {
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released || !*released) return;
    const std::string name = released;
    engine::Node* frame = CslTownBasisWindow::mpInstance;
    if (name == kAddButton) {
        accept(false);
        if (FriendCtrl* ctrl = FriendCtrl::mpInstance) ctrl->setMode(FriendCtrl::MODE_MAKE, 0);
        return;
    }
    if (const int i = rowIndexOf(name, "ACC"); i >= 0) {
        // A copy, because the dialog gets a pointer to it and step 3 reads the user ID later,
        // while mSortedFriends is refilled on every reload.
        mSelectedFriend = mSortedFriends[static_cast<size_t>(i)];
        UIFriendAcceptDialog* dialog = UIFriendAcceptDialog::create(&mSelectedFriend);
        accept(false);
        if (!dialog || !dialog->open(frame)) return;
        engine::safeAssign(mpAcceptDialog, static_cast<UIDialogBase*>(dialog));
        mStep = 3;
        return;
    }
    if (const int i = rowIndexOf(name, "REF"); i >= 0) {
        mSelectedFriend = mSortedFriends[static_cast<size_t>(i)];
        UIFriendDenyDialog* dialog = UIFriendDenyDialog::create(&mSelectedFriend);
        accept(false);
        if (!dialog || !dialog->open(frame)) return;
        engine::safeAssign(mpRefuseDialog, static_cast<UIDialogBase*>(dialog));
        mStep = 5;
        return;
    }
    if (const int i = rowIndexOf(name, "DET"); i >= 0) {
        accept(false);
        mSelectedFriend = mSortedFriends[static_cast<size_t>(i)];
        UIFriendDetail::setupInfoFromFriendInfo(
            mSelectedFriend.mStatus == FRIEND_STATUS_REQUEST ? UIFriendDetail::DETAIL_TYPE_REQUESTED
                                                             : UIFriendDetail::DETAIL_TYPE_FRIEND,
            &mSelectedFriend);
        mStep = 10;
        // The controller replaces this screen.
        retain();
        if (FriendCtrl* ctrl = FriendCtrl::mpInstance) ctrl->setMode(FriendCtrl::MODE_DETAIL_LIST, 0);
        autorelease();
    }
}

// Steps: 0 send, 1 wait for the list, 2 input, 3 and 5 the accept and refuse dialogs, 4 and 6
// their answers, 7 already friends, 8 friend list full, 9 other errors, 10 leaving. Step 10 has no
// case of its own, so a screen waiting to be replaced starts nothing more.
void UIFriendTop::update(float dt) {
    UIFriendBase::update(dt);
    FriendActCmdCtrl* req = requests();
    engine::Node* frame = CslTownBasisWindow::mpInstance;
    switch (mStep) {
        case 0:
            if (!req) return;
            req->sendCmd_friendInfo();
            mStep = 1;
            break;
        case 1: {
            if (!req || !req->isAccEnd()) return;
            mSortedFriends.clear();
            if (const PlayerInfo* player = GetCurrentPlayerInfo()) player->getFriendSortedArr(mSortedFriends);
            if (mSortedFriends.empty()) {
                mStep = 10;
                // setMode() may drop the last reference to this screen while update() is still
                // running; retain() holds it until autorelease() hands that reference to the pool.
                retain();
                if (FriendCtrl* ctrl = FriendCtrl::mpInstance) ctrl->setMode(FriendCtrl::MODE_NO_FRIENDS, 0);
                autorelease();
                return;
            }
            if (mpAddButton) mpAddButton->setVisible(true);
            setupFriendInfo(mbFirstSetup);
            mbFirstSetup = false;
            mStep = 2;
            break;
        }
        case 2: updateInput(); break;
        case 3:
        case 5: {
            UIDialogBase*& dialog = mStep == 3 ? mpAcceptDialog : mpRefuseDialog;
            // A missing dialog counts as No, which leads back to the list instead of waiting for a
            // button that cannot come.
            const int button = dialog ? dialog->getLastButton() : UIDialogBase::DLG_BTN_NO;
            if (button == UIDialogBase::DLG_BTN_NONE) return;
            // The button is already copied, since removal can free the dialog. mStep is still 3 or
            // 5 here and selects the command below.
            removeDialog(dialog);
            if (button != UIDialogBase::DLG_BTN_YES || !req) {
                mStep = 2;
                return;
            }
            if (mStep == 3) {
                req->sendCmd_friendApplyAllow(mSelectedFriend.mUserID);
                mStep = 4;
            } else {
                req->sendCmd_friendApplyDeny(mSelectedFriend.mUserID);
                mStep = 6;
            }
            break;
        }
        case 4: {
            if (!req || !req->isAccEnd()) return;
            const int result = req->getResult();
            if (result == 0) {
                mStep = 0;
            } else if (result == kErrFriendsAlready || result == kErrFriendsAlready2) {
                UIFriendDoneDialog* done = UIFriendDoneDialog::create(&mSelectedFriend, true);
                // If this notice cannot be opened, mpDoneDialog stays null and step 7 moves on at
                // once.
                if (done && done->open(frame)) engine::safeAssign(mpDoneDialog, static_cast<UIDialogBase*>(done));
                mStep = 7;
            } else if (result == kErrFriendFull || result == kErrFriendFull2) {
                ErrorDialog::create(result == kErrFriendFull ? "DLT_MSG_friend_full" : "DLT_MSG_friend_full2", frame,
                                    nullptr, nullptr);
                mStep = 8;
            } else {
                mStep = 9;
            }
            break;
        }
        case 6:
            if (!req || !req->isAccEnd()) return;
            mStep = req->getResult() == 0 ? 0 : 9;
            break;
        case 7:
            if (mpDoneDialog && mpDoneDialog->getLastButton() == UIDialogBase::DLG_BTN_NONE) return;
            removeDialog(mpDoneDialog);
            mStep = 10;
            retain();
            if (FriendCtrl* ctrl = FriendCtrl::mpInstance) ctrl->backMode();
            autorelease();
            break;
        case 8:
            // No pointer to the error dialog is kept, so its answer is read from a static. The
            // list then takes input again without a reload.
            if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) return;
            mStep = 2;
            break;
        case 9: mStep = 0; break;
        default: break;
    }
}

}  // namespace CslTown
