/*
 * Takes a player into a group chat tournament of 4 or 8: choose the size, make sure the entry can
 * be paid for, wait for the matching, then pass the battle mode to the lobby. Both screens are
 * small state machines driven by update through mStep, and each leaves through switchMode. The
 * choice screen asks the server for the entry limits before it reads buttons, and checkGctAccept
 * moves the step on when a purchase or an error dialog has to be followed. The matching screens
 * share one base and differ in the poller that makePolling builds and in their own mode values.
 */
#include "BattleEntry/AuiGct.h"

#include <string>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "BattleEntry/CslTownBtlEntryPolling.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace kit = AuiEntryKit;
using engine::ui::Widget;

namespace {

constexpr int kTitleIcon = 102;
constexpr int kMultiMenuMode = 26;
constexpr int kChatMode = 113;

bool contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

}  // namespace

// --- the choice of 4 or 8

AuiGctModeSelect::AuiGctModeSelect(bool host, int memberCount)
    : BuiBase(kScreenName, kLayoutFile), mbHost(host), mMemberCount(memberCount) {}

// A host comes with no fixed size (0), so neither frame is greyed in init.
AuiGctModeSelect* AuiGctModeSelect::create() { return kit::initialised(new AuiGctModeSelect(true, 0)); }
AuiGctModeSelectChild4* AuiGctModeSelectChild4::create() { return kit::initialised(new AuiGctModeSelectChild4()); }
AuiGctModeSelectChild8* AuiGctModeSelectChild8::create() { return kit::initialised(new AuiGctModeSelectChild8()); }

bool AuiGctModeSelect::init() {
    if (!BuiBase::init()) return false;
    // A starting value only, for the size of 4; a press on a frame replaces it before it is used.
    mNextMode = mbHost ? 101 : 104;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "GCT_TITLE", nullptr);
    Widget* root = getRootWidget();
    Widget* four = getChildByNameRec(root, "AuiGctModeSelect.frame1_button");
    Widget* eight = getChildByNameRec(root, "AuiGctModeSelect.frame2_button");
    kit::setText(four, "title", kit::text("GCT_MEMBER4"));
    kit::setText(four, "text1", kit::text("GCT_MEMBER4_DESC"));
    kit::setText(eight, "title", kit::text("GCT_MEMBER8"));
    kit::setText(eight, "text1", kit::text("GCT_MEMBER8_DESC"));
    // A guest's size is already settled, so the other frame is greyed. It stays touchable, and
    // update answers a press on it with a refusal.
    if (mMemberCount == 4) kit::grey(eight);
    if (mMemberCount == 8) kit::grey(four);
    // Both stay hidden until the server has answered, since only then is it known which of the two
    // applies.
    kit::show(getChildByNameRec(root, "tournament_obi"), false);
    kit::show(getChildByNameRec(root, "frame_comment"), false);
    mStep = 0;
    scheduleUpdate();
    return true;
}

// True means the caller may switch modes now. On false this method has already set mStep, to 3 for
// the purchase dialog or 4 for an error, and the caller must leave it as it is.
bool AuiGctModeSelect::checkGctAccept() {
    if (kit::itemCount(kTicketItem) > 0 || kit::itemCount(kFreePlayItem) > 0) return true;
    // A purchase needs both a limit of at least 1 and an entry left. With a limit of 2 and none
    // left the error speaks of the maximum; with a limit of 0 it speaks of the missing ticket.
    if (mRubyEntryMax >= 1 && kit::itemCount(kRubyEntryItem) > 0) {
        setupConfirmCtrlBuyTicketGCT(kit::masterValue(kPriceValue), mRubyEntryMax);
        mStep = 3;
        return false;
    }
    ErrorDialog::create(mRubyEntryMax >= 1 ? "DLT_ERR_GCT_RUBY_MAX" : "DLT_ERR_GCT_NO_TICKET",
                        kit::dialogLayer(), nullptr, nullptr);
    mStep = 4;
    return false;
}

void AuiGctModeSelect::update(float dt) {
    BuiBase::update(dt);
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    switch (mStep) {
    case 0:
        mStep = 1;
        // When the request cannot be sent, the wait is skipped and buttons are read at once; the
        // band and the comment then stay hidden and mRubyEntryMax keeps its earlier value.
        if (!req || !req->sendCmd_gctInfo()) mStep = 2;
        break;
    case 1: {
        if (!req || !req->isAccEnd()) break;
        if (req->getAccResult() != 0) {
            req->createErrorDialog(req->getAccResult());
            mStep = 4;
            break;
        }
        mRubyEntryMax = req->mGctRubyEntryMaxCount;
        mStep = 2;
        Widget* root = getRootWidget();
        Widget* band = getChildByNameRec(root, "tournament_obi");
        Widget* comment = getChildByNameRec(root, "frame_comment");
        const int free = kit::itemCount(kFreePlayItem);
        // Free plays go first: they are used before tickets.
        kit::show(band, free <= 0);
        kit::show(comment, free > 0);
        if (free <= 0) {
            kit::ticketNumber(band, "gctTicket", "NR_number", kit::itemCount(kTicketItem));
            kit::setText(band, "ticket_text", kit::text("GCT_TICKET"));
        } else {
            kit::setText(comment, "text_comment", kit::withNumber("GCHAT_FREE_PLAY_REMAIN", free));
        }
        break;
    }
    case 2: {
        InputManager* input = InputManager::getInstance();
        const char* released = input ? input->getLastReleasedName(false) : nullptr;
        if (!released) break;
        const std::string name = released;
        int count = 0, base = 0;
        if (contains(name, "AuiGctModeSelect.frame1_button")) {
            count = 4;
            base = 104;
        } else if (contains(name, "AuiGctModeSelect.frame2_button")) {
            count = 8;
            base = 110;
        } else {
            break;
        }
        // Only a guest is bound to a size: a guest of a room for 4 who presses the frame for 8 is
        // refused and stays in this step.
        if (!mbHost && mMemberCount != count) {
            refuse();
            break;
        }
        accept(false);
        // The host's mode lies three below the guest's: the size of 4 gives 101 or 104, the size
        // of 8 gives 107 or 110. It is kept in a member because a purchase is answered in a later
        // frame.
        mNextMode = mbHost ? base - 3 : base;
        if (checkGctAccept()) {
            kit::switchMode(this, mNextMode);
            return;
        }
        break;
    }
    case 3:
        switch (updateConfirmCtrl()) {
        // 3 means the entry was bought, so the mode chosen at the press is opened; 13 is a cancel
        // and makes the frames readable again.
        case 3: kit::switchMode(this, mNextMode); return;
        case 13: mStep = 2; break;
        default: break;
        }
        break;
    case 4:
        // The dialog gets no callbacks, so its answer is polled here until a button has been
        // pressed.
        if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) break;
        // Step 5 has no case, so a further update before the screen is gone cannot switch modes
        // twice.
        mStep = 5;
        kit::switchMode(this, mbHost ? kMultiMenuMode : kChatMode);
        return;
    default: break;
    }
}

// --- the matching screens

AuiGctMatching::AuiGctMatching(int battleMode)
    : BuiBase(kScreenName, kLayoutFile), Singleton<AuiGctMatching>(this), mBattleMode(battleMode) {
    // Nothing to leave by: the battle or an error ends the wait.
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->setBackCloseEnable(false, false);
    else if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setBackCloseEnabled(false, false);
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitleDirect(0, "", "");
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->closeGauges();
}

AuiGctMatching::~AuiGctMatching() = default;

bool AuiGctMatching::init() {
    if (!BuiBase::init()) return false;
    // Called from init and not from the constructor, because a virtual call made while the base is
    // being constructed would not reach the subclass. A null poller fails init, and makeScreen
    // then releases the screen and returns null.
    mpPolling = makePolling();
    if (!mpPolling) return false;
    // The leader is handed over before the poller joins the scene tree, so it is in place when
    // polling starts.
    if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) mpPolling->mLeaderUnitID = req->mLeaderUnitID;
    kit::addPoller(this, mpPolling);
    mStep = 0;
    scheduleUpdate();
    return true;
}

void AuiGctMatching::update(float dt) {
    BuiBase::update(dt);
    switch (mStep) {
    case 0:
        if (!mpPolling) break;
        switch (mpPolling->mPollingMode) {
        case CslTownBtlEntryPolling::POLLING_MODE_MATCHED:
            // Leaving step 0 first keeps a later update from reporting the same match again.
            mStep = 1;
            kit::switchMode(this, mBattleMode);
            return;
        // A closed or ended room has no battle either; with back and
        // close off, only the way back to the chat is left.
        case CslTownBtlEntryPolling::POLLING_MODE_ROOM_CLOSED:
        case CslTownBtlEntryPolling::POLLING_MODE_END:
        case CslTownBtlEntryPolling::POLLING_MODE_FAILED:
            if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) req->createErrorDialog(mpPolling->mErrorCode);
            mStep = 2;
            break;
        default: break;
        }
        break;
    case 2:
        if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) break;
        mStep = 3;
        kit::switchMode(this, kChatMode);
        return;
    default: break;
    }
}

namespace {
// 0 without a lobby, as for roomHostID below.
unsigned long long chatRoomID() {
    const AuiCtrl* lobby = AuiCtrl::getInstance();
    return lobby ? lobby->mChatRoomID : 0;
}
unsigned long long roomHostID() {
    const AuiCtrl* lobby = AuiCtrl::getInstance();
    return lobby ? lobby->mRoomHostID : 0;
}
}  // namespace

// makeScreen clears the live-instance pointer before constructing, so an earlier matching screen
// still waiting to be freed is no longer the live one. The lambda sits inside the member function
// and so can reach a constructor that is not public.
AuiGct4PMatching* AuiGct4PMatching::create() {
    return kit::makeScreen<AuiGct4PMatching>([] { return new AuiGct4PMatching(); });
}
AuiGct4CMatching* AuiGct4CMatching::create() {
    return kit::makeScreen<AuiGct4CMatching>([] { return new AuiGct4CMatching(); });
}
AuiGct8PMatching* AuiGct8PMatching::create() {
    return kit::makeScreen<AuiGct8PMatching>([] { return new AuiGct8PMatching(); });
}
AuiGct8CMatching* AuiGct8CMatching::create() {
    return kit::makeScreen<AuiGct8CMatching>([] { return new AuiGct8CMatching(); });
}

// The parent pollers are given the chat room's ID, the child pollers the ID of the room's host;
// swapping them would compile, as both are plain integers.
CslTownBtlEntryPolling* AuiGct4PMatching::makePolling() {
    return CslTownBtlEntryPolling::createGroupChatTournament_4_Parent(chatRoomID());
}
CslTownBtlEntryPolling* AuiGct4CMatching::makePolling() {
    return CslTownBtlEntryPolling::createGroupChatTournament_4_Child(roomHostID());
}
CslTownBtlEntryPolling* AuiGct8PMatching::makePolling() {
    return CslTownBtlEntryPolling::createGroupChatTournament_8_Parent(chatRoomID());
}
CslTownBtlEntryPolling* AuiGct8CMatching::makePolling() {
    return CslTownBtlEntryPolling::createGroupChatTournament_8_Child(roomHostID());
}

}  // namespace CslTown
