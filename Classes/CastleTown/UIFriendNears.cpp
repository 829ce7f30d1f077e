/*
 * Lists the players found near the device's location and lets the user send them friend requests.
 * mStep drives update(): the location status is checked, the location is sent, the answer is
 * awaited and the rows are built, and only then are buttons read. Most ways out of a dialog lead
 * back to STEP_SEND, so the list is fetched again rather than corrected in place. Unlike the
 * search, setupNearsInfo() makes the rows of all shown players in one go.
 */
#include "CastleTown/UIFriendNears.h"

#include <cstdio>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownLocation.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/FriendInfo.h"
#include "CastleTown/ui/UIFriendDialog.h"
#include "Chat/UIFriendDetail.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "libs/LibLocationSensing/LocationSensing.h"

namespace CslTown {

namespace {

constexpr const char* kRenewButton = "FriendNears.room_renew_boutton";
constexpr const char* kAnchorButton = "FriendNears.add_friend_button";
constexpr size_t kRoom = 16;
const engine::Color3B kBlack(0, 0, 0);

// The values of mStep. Buttons are read only in STEP_INPUT, and STEP_DETAIL has no case in
// update(), so the screen stays idle once a detail page has been asked for.
enum Step {
    STEP_CHECK = 0,
    STEP_REFUSED = 1,
    STEP_SEND = 2,
    STEP_WAIT = 3,
    STEP_INPUT = 4,
    STEP_APPLIED = 5,
    STEP_REQUEST_DIALOG = 6,
    STEP_ALLOWED = 7,
    STEP_DONE_DIALOG = 8,
    STEP_SILENT = 9,
    STEP_ERROR_DIALOG = 10,
    STEP_DETAIL = 11,
};

}  // namespace

UIFriendNears::UIFriendNears() : UIFriendBase(kScreenName, kLayoutFile), Singleton<UIFriendNears>(this) {
    mRowList.reserve(kRoom);
}

// Dialogs still open when the screen goes are closed with it, because their pointers are held
// here.
UIFriendNears::~UIFriendNears() {
    for (UIDialogBase** d : {&mpRequestDialog, &mpDoneDialog}) removeDialog(*d);
}

UIFriendNears* UIFriendNears::create() {
    return createTakingOver<UIFriendNears>([] { return new UIFriendNears(); });
}

bool UIFriendNears::init() {
    if (!UIFriendBase::init()) return false;
    if (CslTownLocation* location = CslTownLocation::mpInstance) location->setGpsLocationUpdate(true);
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "FRI_ADD", nullptr);
    engine::ui::Widget* root = getRootWidget();
    setEnabledAndVisibility(kRenewButton, true, true);
    // The button itself is never shown; setupNearsInfo() only takes the x of the left column from
    // it.
    mpAnchor = getChildByNameRec(root, kAnchorButton);
    if (mpAnchor) mpAnchor->setVisible(false);
    setFriendCountLabels();
    mpDemandTemplate = getChildByNameRec(root, "demand_list");
    mpScrollView = getChildByNameRec(root, "ScrollView");
    for (const char* name : {"demand_list", "friend_list", "receipt_list"}) setVisibility(name, false);
    if (engine::ui::Widget* near = getChildByNameRec(root, "near")) {
        near->setVisible(true);
        if (engine::ui::Widget* mark = getChildByNameRec(near, "icon_mark"))
            setLabelText(mark, "text", text("FRI_NEARS_CAP"), true, kBlack, 0.f);
        setVisibility(near, "friend", false);
    }
    if (engine::ui::Widget* renew = getChildByNameRec(root, kRenewButton))
        setLabelText(renew, "text", text("UI_TXT_UPDATE"), true, kBlack, 0.f);
    // The search screen works with the same controller, so it is reset before setupNearsInfo()
    // reads its found list.
    if (FriendActCmdCtrl* req = requests()) req->reset();
    setupNearsInfo();
    scheduleUpdate();
    return true;
}

void UIFriendNears::clearClones() { removeRows(mRowList); }

void UIFriendNears::setupNearsInfo() {
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(mpScrollView);
    if (!scroll) return;
    clearClones();
    int m = 0;
    const std::vector<NearsInfo>& found = foundPlayers(m);
    // A single space blanks the label when there are players to show.
    setLabelText("friend_desc", m > 0 ? " " : text("FRI_NOT_FOUND"), true);
    const int rows = (m + 1) / 2;
    const engine::Size inner = scroll->getInnerContainerSize();
    // Leaves 0.3 of a cell beyond the rows: 5 players make 3 rows and a height of 3.3 * 136 =
    // 448.8.
    scroll->setInnerContainerSize(engine::Size(inner.width, (rows + 0.3f) * kCellHeight));
    scroll->jumpToTop();
    float y = (rows - 0.5f) * kCellHeight;
    // Lifts short lists so that the first row always starts at the same height. With 1 player y is
    // 68 and gains (3 / 2 + 0.3) * 136 = 176.8, with 3 players it is 204 and gains 40.8, and both
    // reach 244.8. The integer division is needed for this, as it counts whole missing rows.
    if (m <= 4) y += ((4 - m) / 2 + 0.3f) * kCellHeight;
    const float left = mpAnchor ? mpAnchor->getPosition().x : 0.f;
    int cell = 0;
    for (size_t j = 0; j < found.size(); ++j) {
        const NearsInfo& n = found[j];
        if (!isShownPlayer(n)) continue;
        engine::ui::Widget* row =
            makeFoundRow(mpDemandTemplate, n, static_cast<int>(j), "demand_friend_short_button", "FRI_REQ", false);
        if (!row) continue;
        setLabelText(row, "user_name", n.mName, true, kBlack, 0.f);
        // j names the row after its place in the found list, while cell counts only the rows
        // really placed, so skipped players leave no gap in the grid. y is passed on from row to
        // row, and placeFoundRow() lowers it after each right cell.
        placeFoundRow(scroll, row, static_cast<int>(j), cell++, left, y, mRowList);
    }
}

void UIFriendNears::updateInput() {
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released || !*released) return;
    const std::string name = released;
    FriendActCmdCtrl* req = requests();
    if (name == kRenewButton) {
        accept(false);
        // A refused location is asked for again rather than sent.
        mStep = mbLocationRefused ? STEP_CHECK : STEP_SEND;
        return;
    }
    // A count of 0 without a controller makes both index lookups fail, so req is not used when
    // null.
    const size_t count = req ? req->getNearsList().size() : 0;
    if (const int j = rowIndexOf(name, "ACC", count); j >= 0) {
        accept(false);
        // Copied, since the list is fetched again while later steps and dialogs still refer to
        // this player.
        mSelected = req->getNearsList()[static_cast<size_t>(j)];
        // True means the player's own pending request was accepted, which makes a friendship;
        // otherwise a new request was sent. The two waits differ in how they take a result of 0.
        mStep = answerFoundPlayer(*req, mSelected, kApplyType) ? STEP_ALLOWED : STEP_APPLIED;
        return;
    }
    if (const int j = rowIndexOf(name, "DET", count); j >= 0) {
        accept(false);
        mSelected = req->getNearsList()[static_cast<size_t>(j)];
        UIFriendDetail::setupInfoFromNearsInfo(UIFriendDetail::DETAIL_TYPE_NOT_FRIEND, &mSelected);
        mStep = STEP_DETAIL;
        // Keeps the screen alive through setMode(), which may replace it before this method has
        // returned.
        retain();
        if (FriendCtrl* ctrl = FriendCtrl::mpInstance) ctrl->setMode(FriendCtrl::MODE_DETAIL_NEARS, 0);
        autorelease();
    }
}

void UIFriendNears::update(float dt) {
    UIFriendBase::update(dt);
    FriendActCmdCtrl* req = requests();
    engine::Node* frame = CslTownBasisWindow::mpInstance;
    auto errorDialog = [&](const char* id) {
        ErrorDialog::create(id, frame, nullptr, nullptr);
        mStep = STEP_ERROR_DIALOG;
    };
    auto doneDialog = [&] {
        UIFriendDoneDialog* done = UIFriendDoneDialog::create(&mSelected, true);
        if (done && done->open(frame)) engine::safeAssign(mpDoneDialog, static_cast<UIDialogBase*>(done));
        mStep = STEP_DONE_DIALOG;
    };
    switch (mStep) {
        case STEP_CHECK: {
            LibLocationSensing::LocationSensing* sensing = LibLocationSensing::LocationSensing::getInstance();
            // A missing location service counts as unavailable. A status that is neither of the
            // two tested below leaves mStep alone, so the check is repeated on the next update
            // until it settles.
            const int status = sensing ? sensing->getStatus() : LibLocationSensing::LocationSensing::kStatusUnavailable;
            if (status == LibLocationSensing::LocationSensing::kStatusAvailable) {
                mbLocationRefused = false;
                mStep = STEP_SEND;
            } else if (status == LibLocationSensing::LocationSensing::kStatusUnavailable) {
                mbLocationRefused = true;
                ErrorDialog::createForCurScene("DLT_ERR_GPS_SETTING", -1, nullptr, nullptr);
                mStep = STEP_REFUSED;
            }
            break;
        }
        case STEP_REFUSED:
            if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) return;
            // Without the right to a location nothing is sent: nobody is near.
            if (req) req->reset();
            setupNearsInfo();
            mStep = STEP_INPUT;
            break;
        case STEP_SEND:
            // With the location refused, sending goes back to the check, which either clears the
            // flag or shows the settings dialog again.
            if (mbLocationRefused) {
                mStep = STEP_CHECK;
                return;
            }
            clearClones();
            // Without a controller the step stays the same, and sending is tried again on the next
            // update.
            if (!req) return;
            req->sendCmd_friendSendLocation();
            mStep = STEP_WAIT;
            break;
        case STEP_WAIT:
            // Polled on each update; the rows are built only when the request has ended.
            if (!req || !req->isAccEnd()) return;
            setupNearsInfo();
            mStep = STEP_INPUT;
            break;
        case STEP_INPUT: updateInput(); break;
        case STEP_APPLIED: {
            if (!req || !req->isAccEnd()) return;
            const int result = req->getResult();
            if (result == 0) {
                UIFriendRequestDialog* dialog = UIFriendRequestDialog::create(&mSelected);
                if (dialog && dialog->open(frame)) engine::safeAssign(mpRequestDialog, static_cast<UIDialogBase*>(dialog));
                // Tells the controller that the request is out. The rows were built before that
                // and are renewed by the fetch that follows the dialog.
                req->setRequestedStatus(mSelected.mUserID);
                mStep = STEP_REQUEST_DIALOG;
            } else if (result == kErrFriendsAlready || result == kErrFriendsAlready2) {
                doneDialog();
            } else if (result == kErrFriendFull) {
                errorDialog("DLT_MSG_friend_full");
            } else if (result == kErrFriendFull2) {
                errorDialog("DLT_MSG_friend_full2");
            } else {
                // Other failures show no dialog: STEP_SILENT leads back to input on the next
                // update, with the present rows kept and nothing sent.
                mStep = STEP_SILENT;
            }
            break;
        }
        case STEP_REQUEST_DIALOG:
            // A dialog that could not be opened leaves the pointer null, so this step does not
            // wait for it.
            if (mpRequestDialog && mpRequestDialog->getLastButton() == UIDialogBase::DLG_BTN_NONE) return;
            removeDialog(mpRequestDialog);
            mStep = STEP_SEND;
            break;
        case STEP_ALLOWED: {
            if (!req || !req->isAccEnd()) return;
            const int result = req->getResult();
            // An accepted request and "already friends" end alike, since the two players are
            // friends in both cases.
            if (result == 0 || result == kErrFriendsAlready || result == kErrFriendsAlready2) doneDialog();
            else if (result == kErrFriendFull) errorDialog("DLT_MSG_friend_full");
            else if (result == kErrFriendFull2) errorDialog("DLT_MSG_friend_full2");
            else mStep = STEP_SILENT;
            break;
        }
        case STEP_DONE_DIALOG:
            if (mpDoneDialog && mpDoneDialog->getLastButton() == UIDialogBase::DLG_BTN_NONE) return;
            // Called once the dialog is answered and before the list is fetched again, just as the
            // search does after a new friendship.
            if (FriendCtrl* ctrl = FriendCtrl::mpInstance) ctrl->setReentry();
            removeDialog(mpDoneDialog);
            mStep = STEP_SEND;
            break;
        case STEP_SILENT: mStep = STEP_INPUT; break;
        case STEP_ERROR_DIALOG:
            // The dialog is known only through its static last button, as no pointer to it is kept
            // here.
            if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) return;
            mStep = STEP_SEND;
            break;
        default: break;
    }
}

}  // namespace CslTown
