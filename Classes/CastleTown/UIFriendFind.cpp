/*
 * Runs the player search as a state machine: each update() acts on mStep, with buttons read only
 * in step 1, while the other steps wait for an answer or for a dialog to close. Requests go
 * through FriendActCmdCtrl, whose found list feeds the rows and is what the numbers in the row
 * button names point into. setupNearsInfo() sizes the scroll area and notes which players to show,
 * and makeRowsInView() then adds rows frame by frame as they near the view. The search kind, the
 * typed texts and sbClear are static, so a screen made anew after a detail page can carry on where
 * the last one stopped.
 */
#include "CastleTown/UIFriendFind.h"

#include <cstdio>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/FriendInfo.h"
#include "CastleTown/ui/UIFriendDialog.h"
#include "Chat/UIFriendDetail.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

int UIFriendFind::sbFindType = UIFriendFind::kFindByName;
bool UIFriendFind::sbClear = true;
std::string UIFriendFind::sCode;
std::string UIFriendFind::sName;
std::string UIFriendFind::sReport;

namespace {

// The comma operator runs the registration while this constant is initialised and then yields
// true, so the value itself carries no result.
const bool kResetRegistered = (engine::registerStateReset("CslTown::UIFriendFind",
                                                          [] {
                                                              UIFriendFind::sbFindType = UIFriendFind::kFindByName;
                                                              UIFriendFind::sbClear = true;
                                                              UIFriendFind::forgetAccountRecords();
                                                          }),
                               true);

constexpr const char* kSearchButton = "UIFriendFind.search_friend_button";
// The three tables below are indexed by search kind (0 ID, 1 name, 2 battle), and updateInput()
// stores the index straight into sbFindType, so their order must match the kFindBy constants.
constexpr const char* kTabsOn[] = {"UIFriendFind.id_search_on", "UIFriendFind.name_search_on",
                                   "UIFriendFind.name_report_on"};
constexpr const char* kTabsOff[] = {"UIFriendFind.id_search_off", "UIFriendFind.name_search_off",
                                    "UIFriendFind.name_report_off"};
constexpr const char* kTabTexts[] = {"FRI_TAB_ID", "FRI_TAB_NAME", "FRI_TAB_BATTE"};
constexpr size_t kRoom = 64;
const engine::Color3B kBlack(0, 0, 0);

}  // namespace

void UIFriendFind::forgetAccountRecords() {
    sCode.clear();
    sName.clear();
    sReport.clear();
}

UIFriendFind::UIFriendFind() : UIFriendBase(kScreenName, kLayoutFile), Singleton<UIFriendFind>(this) {
    (void)kResetRegistered;
    mRowList.reserve(kRoom);
}

// The text is saved before the box is released, because tempSaveText() reads it from the box and
// the next screen fills its own box from the saved copy.
UIFriendFind::~UIFriendFind() {
    for (UIDialogBase** d : {&mpRequestDialog, &mpDoneDialog}) removeDialog(*d);
    if (mpEditBox) {
        tempSaveText(sbFindType);
        if (mpEditBox->getParent()) mpEditBox->removeFromParent();
        engine::safeRelease(mpEditBox);
    }
}

UIFriendFind* UIFriendFind::create() {
    UIFriendFind* screen = createTakingOver<UIFriendFind>([] { return new UIFriendFind(); });
    // sbClear is true for a fresh visit, which drops the controller's old results. It is false
    // after a detail page was opened from here, and then init() has already built rows from that
    // same list.
    if (screen && sbClear) {
        if (FriendActCmdCtrl* req = requests()) req->clearNearsList();
    }
    return screen;
}

bool UIFriendFind::init() {
    if (!UIFriendBase::init()) return false;
    engine::ui::Widget* root = getRootWidget();
    if (engine::ui::Widget* line = getChildByNameRec(root, "line")) mLinePosition = line->getPosition();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(kTitleIcon, "FRI_TTL_FIND", nullptr);
    if (engine::ui::Widget* mark = getChildByNameRec(root, "icon_mark"))
        setLabelText(mark, "text", text("FRI_FIND_TEXT"), true, kBlack, 0.f);
    setFriendCountLabels();
    for (int k = 0; k < 3; ++k) {
        for (const char* tab : {kTabsOn[k], kTabsOff[k]})
            if (engine::ui::Widget* b = getChildByNameRec(root, tab))
                setLabelText(b, "text", text(kTabTexts[k]), true, kBlack, 0.f);
    }
    if (engine::ui::Widget* search = getChildByNameRec(root, kSearchButton))
        setLabelText(search, "text", text("FRI_FIND_BTN"), true, kBlack, 0.f);
    mpDemandTemplate = getChildByNameRec(root, "demand_list");
    mpReceiptTemplate = getChildByNameRec(root, "receipt_list");
    for (engine::ui::Widget* t : {mpDemandTemplate, mpReceiptTemplate})
        if (t) t->setVisible(false);

    engine::ui::Widget* area = getChildByNameRec(root, "search_text_area_skeleton");
    engine::ui::Widget* label = getChildByNameRec(root, "TextField_skeleton");
    // The battle kind gets the name prompt here, but only until setupTab() below sets the prompt
    // of the actual kind.
    const char* placeholder =
        text(sbFindType == kFindByID ? "FRI_PLACE_HOLDER_SEARCH_ID" : "FRI_PLACE_HOLDER_SEARCH_NAME");
    mpEditBox = area ? createEditBox(this, area, label, placeholder) : nullptr;
    if (mpEditBox) {
        // This reference is the screen's own, so the box can still be read in the destructor,
        // which gives the reference back.
        mpEditBox->retain();
        mpEditBox->setMaxLength(kMaxTextLength);
    }
    setupTab();

    mpScrollView = getChildByNameRec(root, "ScrollView");
    // The layout's own size has to be noted before setupNearsInfo() resizes the container, since
    // later heights and row positions are worked out from it.
    if (auto* scroll = dynamic_cast<engine::ui::ScrollView*>(mpScrollView))
        mInitInnerSize = scroll->getInnerContainerSize();
    scheduleUpdate();
    // Coming back from a detail page, the rows are rebuilt at once. The step must then be 1,
    // because step 0 would clear them on the first update.
    if (!sbClear) {
        setupNearsInfo();
        mStep = 1;
    }
    return true;
}

// Hides all six tab images, then shows one per kind. With sbFindType 1 that is the ID tab off, the
// name tab on and the battle tab off.
void UIFriendFind::setUpButton() {
    for (int k = 0; k < 3; ++k) {
        setVisibility(kTabsOn[k], false);
        setVisibility(kTabsOff[k], false);
    }
    for (int k = 0; k < 3; ++k) setVisibility(k == sbFindType ? kTabsOn[k] : kTabsOff[k], true);
}

void UIFriendFind::setupTab() {
    setUpButton();
    // Whatever was saved for the battle kind is replaced by the fixed prompt. As this text goes
    // into the box, a battle search gets past the empty-text check in updateInput() although
    // nothing can be typed.
    sReport = text("FRI_PLACE_HOLDER_SEARCH_BATTLE");
    if (!mpEditBox) return;
    switch (sbFindType) {
        case kFindByID:
            mpEditBox->setText(sCode);
            mpEditBox->setPlaceHolder(text("FRI_PLACE_HOLDER_SEARCH_ID"));
            break;
        case kFindByBattle:
            mpEditBox->setText(sReport);
            mpEditBox->setPlaceHolder(sReport);
            break;
        default:
            mpEditBox->setText(sName);
            mpEditBox->setPlaceHolder(text("FRI_PLACE_HOLDER_SEARCH_NAME"));
            break;
    }
    // The battle tab searches without a text.
    mpEditBox->setEnabled(sbFindType != kFindByBattle);
}

// Files the box's text under the given kind. Callers pass the kind the box was showing, so this
// has to run before sbFindType changes.
void UIFriendFind::tempSaveText(int kind) {
    if (!mpEditBox) return;
    const std::string& typed = mpEditBox->getText();
    if (kind == kFindByID) sCode = typed;
    else if (kind == kFindByName) sName = typed;
    else if (kind == kFindByBattle) sReport = typed;
}

void UIFriendFind::clearClones() {
    removeRows(mRowList);
    mShownPlayers.clear();
}

// Shows recommended players as if they had been searched for: the list is wrapped as "userList"
// and read by the search answer's own reader. Step 1 is set so that step 0 does not clear the new
// rows.
void UIFriendFind::setFriendRecommend(const Json::Value& recommend) {
    clearClones();
    mStep = 1;
    FriendActCmdCtrl* req = requests();
    if (!req) return;
    Json::Value answer(Json::objectValue);
    answer["userList"] = recommend;
    req->readSearchAnswer(answer);
    setupNearsInfo();
}

void UIFriendFind::setupNearsInfo() {
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(mpScrollView);
    if (!scroll) return;
    clearClones();
    int m = 0;
    const std::vector<NearsInfo>& found = foundPlayers(m);
    if (m == 0) {
        scroll->setInnerContainerSize(mInitInnerSize);
        scroll->jumpToTop();
        return;
    }
    // Rounds up to whole rows of two: 5 players take 3 rows, which gives a height of 60 + 3 * 136
    // = 468.
    const int rows = (m + 1) / 2;
    const float height = kTopMargin + rows * kCellHeight;
    scroll->setInnerContainerSize(engine::Size(mInitInnerSize.width, height));
    scroll->jumpToTop();
    const engine::Point origin = mpDemandTemplate ? mpDemandTemplate->getPosition() : engine::Point();
    // The template's y belongs to the layout's original height. Adding the difference keeps the
    // first row equally far from the top: if the container grew from 400 to 468, the row would
    // move up by 68.
    mFirstRowY = origin.y + (height - mInitInnerSize.height);
    for (size_t j = 0; j < found.size(); ++j)
        if (isShownPlayer(found[j])) mShownPlayers.push_back(j);
    makeRowsInView();
}

// Continues where the last call stopped: the number of rows made is also the number of the next
// cell. It runs on every update, so scrolling down brings further rows, and rows already made stay
// until clearClones().
void UIFriendFind::makeRowsInView() {
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(mpScrollView);
    FriendActCmdCtrl* req = requests();
    if (!scroll || !req || mRowList.size() >= mShownPlayers.size()) return;
    const std::vector<NearsInfo>& found = req->getNearsList();
    // The view's lower edge in the scroll view's own coordinates, a row lower still.
    const float bottom = -scroll->getInnerContainer()->getPosition().y - 2.f * kCellHeight;
    const float left = mpDemandTemplate ? mpDemandTemplate->getPosition().x : 0.f;
    while (mRowList.size() < mShownPlayers.size()) {
        const int cell = static_cast<int>(mRowList.size());
        // Both cells of a row share one y: cells 4 and 5 each give 2, so they sit 272 below the
        // first row. It is worked out anew each pass, so the change placeFoundRow() makes to y is
        // not carried on.
        float y = mFirstRowY - static_cast<float>(cell / 2) * kCellHeight;
        // y grows upwards and later cells are never higher, so the first one below the limit ends
        // the work for this frame. With the container at -500 the limit is 500 - 272 = 228: a row
        // at 228 is made, one at 200 waits.
        if (y < bottom) return;
        // The cell is the place in the grid, while j is the place in the found list, and the
        // buttons are named after j. If the second of three players is not shown, the third sits
        // in cell 1 but has index 2.
        const size_t j = mShownPlayers[static_cast<size_t>(cell)];
        if (j >= found.size()) return;
        const NearsInfo& n = found[j];
        const bool received = n.mStatus == FRIEND_STATUS_REQUEST;
        engine::ui::Widget* row =
            received ? makeFoundRow(mpReceiptTemplate, n, static_cast<int>(j), "approval_friend_short_button",
                                    "FRI_BTN_ACCEPT", true)
                     : makeFoundRow(mpDemandTemplate, n, static_cast<int>(j), "demand_friend_short_button", "FRI_REQ",
                                    false);
        if (!row) {
            mShownPlayers.resize(mRowList.size());  // no template: nothing more can be made
            return;
        }
        placeFoundRow(scroll, row, static_cast<int>(j), cell, left, y, mRowList);
    }
}

// A negative code selects the dialog without an error code; 0 and above are passed on to it.
void UIFriendFind::openErrorDialog(const char* id, int code) {
    engine::Node* frame = CslTownBasisWindow::mpInstance;
    if (code >= 0) ErrorDialog::createWithErrorCode(id, code, frame, nullptr, nullptr);
    else ErrorDialog::create(id, frame, nullptr, nullptr);
}

void UIFriendFind::updateInput() {
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released || !*released) return;
    const std::string name = released;
    FriendActCmdCtrl* req = requests();
    if (name == kSearchButton) {
        const std::string typed = mpEditBox ? mpEditBox->getText() : std::string();
        if (typed.empty() || !req) {
            refuse();
            return;
        }
        accept(false);
        if (sbFindType == kFindByName) {
            sName = typed;
            req->sendCmd_friendSearchByName(typed.c_str());
        } else if (sbFindType == kFindByBattle) {
            sReport = typed;
            req->sendCmd_friendSearchByBattle();
        } else {
            sCode = typed;
            req->sendCmd_friendSearchByID(typed.c_str());
        }
        mStep = 2;
        return;
    }
    // Only the "off" images are tested, so releasing the tab already in use does nothing here.
    for (int k = 0; k < 3; ++k) {
        if (name != kTabsOff[k]) continue;
        accept(false);
        // The old kind's text must be saved first, since setupTab() overwrites the box with the
        // new kind's text.
        tempSaveText(sbFindType);
        sbFindType = k;
        setupTab();
        return;
    }
    // Without a controller the count is 0, so no row index can match and req is not dereferenced
    // below.
    const size_t count = req ? req->getNearsList().size() : 0;
    if (const int j = rowIndexOf(name, "ACC", count); j >= 0) {
        accept(false);
        // A copy, because the dialogs and later steps still need this player after the list has
        // been read anew or rebuilt.
        mSelected = req->getNearsList()[static_cast<size_t>(j)];
        mStep = answerFoundPlayer(*req, mSelected, 0) ? 5 : 3;
        return;
    }
    if (const int j = rowIndexOf(name, "DET", count); j >= 0) {
        accept(false);
        mSelected = req->getNearsList()[static_cast<size_t>(j)];
        UIFriendDetail::setupInfoFromNearsInfo(UIFriendDetail::DETAIL_TYPE_FOUND, &mSelected);
        mStep = 8;
        // setMode() may remove this screen while its own method is still running. The extra
        // reference keeps it alive, and autorelease() gives that reference back later.
        retain();
        if (FriendCtrl* ctrl = FriendCtrl::mpInstance) ctrl->setMode(FriendCtrl::MODE_DETAIL_FIND, 0);
        // Makes the next search screen keep the found list instead of emptying it.
        sbClear = false;
        autorelease();
    }
}

void UIFriendFind::update(float dt) {
    UIFriendBase::update(dt);
    makeRowsInView();
    FriendActCmdCtrl* req = requests();
    engine::Node* frame = CslTownBasisWindow::mpInstance;
    // If the dialog can't be opened, mpDoneDialog stays null, and step 6 then passes without
    // waiting.
    auto doneDialog = [&](int next) {
        UIFriendDoneDialog* done = UIFriendDoneDialog::create(&mSelected, true);
        if (done && done->open(frame)) engine::safeAssign(mpDoneDialog, static_cast<UIDialogBase*>(done));
        mStep = next;
    };
    // A full list (either side) or another failure: its dialog, then the list.
    auto requestError = [&](int result) {
        if (result == kErrFriendFull) openErrorDialog("DLT_MSG_friend_full", -1);
        else if (result == kErrFriendFull2) openErrorDialog("DLT_MSG_friend_full2", -1);
        else openErrorDialog("DLT_ERR_CONNECT", result);
        mStep = 7;
    };
    switch (mStep) {
        case 0:
            clearClones();
            mStep = 1;
            break;
        case 1: updateInput(); break;
        case 2:
            // Leaving without touching mStep repeats this test on the next update, until the
            // controller reports the end of the request.
            if (!req || !req->isAccEnd()) return;
            setupNearsInfo();
            mStep = 1;
            break;
        case 3: {
            if (!req || !req->isAccEnd()) return;
            const int result = req->getResult();
            if (result == 0) {
                UIFriendRequestDialog* dialog = UIFriendRequestDialog::create(&mSelected);
                if (dialog && dialog->open(frame)) engine::safeAssign(mpRequestDialog, static_cast<UIDialogBase*>(dialog));
                // The controller learns of the sent request now, but the rows follow only in step
                // 4, when the dialog has closed and setupNearsInfo() reads the list again.
                req->setRequestedStatus(mSelected.mUserID);
                mStep = 4;
            } else if (result == kErrFriendsAlready || result == kErrFriendsAlready2) {
                doneDialog(6);
            } else {
                requestError(result);
            }
            break;
        }
        case 4:
            if (mpRequestDialog && mpRequestDialog->getLastButton() == UIDialogBase::DLG_BTN_NONE) return;
            removeDialog(mpRequestDialog);
            setupNearsInfo();
            mStep = 1;
            break;
        case 5: {
            // As the detail page does: only a made friendship is done.
            if (!req || !req->isAccEnd()) return;
            const int result = req->getResult();
            // Here a result of 0 means that a received request was accepted, so the two are
            // friends. In step 3 it only means that a request was sent, hence the other dialog
            // there.
            if (result == 0 || result == kErrFriendsAlready || result == kErrFriendsAlready2) doneDialog(6);
            else requestError(result);
            break;
        }
        case 6:
            if (mpDoneDialog && mpDoneDialog->getLastButton() == UIDialogBase::DLG_BTN_NONE) return;
            // Has to come before setupNearsInfo(), which builds the rows from the controller's
            // list.
            if (req) req->ignoreUser(mSelected.mUserID);
            if (FriendCtrl* ctrl = FriendCtrl::mpInstance) ctrl->setReentry();
            removeDialog(mpDoneDialog);
            setupNearsInfo();
            mStep = 1;
            break;
        case 7:
            // The screen keeps no pointer to its error dialog, so the dialog's static last button
            // tells when it was answered.
            if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) return;
            mStep = 1;
            break;
        // Step 8 ends up here: once a detail page has been asked for, the screen takes no more
        // input.
        default: break;
    }
}

}  // namespace CslTown
