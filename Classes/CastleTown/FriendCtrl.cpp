/*
 * Switches the friend screens by mode and returns control to the town, the bar or the battle entry
 * when they end. The factories build through make() and record in statics how a detail page was
 * opened, so that recreateDetailUI() can build it again. setMode() settles the mode and its row
 * through stepMode(), then shows a screen or runs a leaving path. The leaving paths call
 * forgetLive(), after which the controller no longer answers the frame's buttons.
 */
#include "CastleTown/FriendCtrl.h"

#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/BarTouchCtrl.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/UIBtlReport.h"
#include "CastleTown/UIFriendPages.h"
#include "CastleTown/UIFriendTop.h"
#include "Chat/UIFriendDetail.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {

// Columns are mode, back, close and battle. For {10, 23, 2, 20}, the find detail, back returns to
// the find page, close exits, and a battle enters mode 20, whose own back is 10 again.
const FriendCtrl::ModeRow FriendCtrl::kModeTable[kModeRows] = {
    {2, 2, 2, 0},   {3, 2, 2, 0},   {4, 2, 2, 0},   {5, 3, 2, 0},   {21, 5, 2, 0},  {22, 5, 2, 0},  {23, 5, 2, 0},
    {6, 3, 2, 16},  {7, 21, 2, 17}, {8, 2, 2, 18},  {9, 2, 2, 19},  {10, 23, 2, 20}, {12, 2, 2, 2}, {13, 2, 2, 2},
    {16, 6, 2, 0},  {17, 7, 2, 0},  {18, 8, 2, 0},  {19, 9, 2, 0},  {20, 10, 2, 0},
};

int FriendCtrl::sDetailMode = MODE_DETAIL_LIST;
bool FriendCtrl::sbExitBasisClose = false;
bool FriendCtrl::sbDirectOpen = false;
bool FriendCtrl::sbBarTouchCtrl = false;

namespace {

// Puts the four statics back to their start values on a state reset, so that no recorded detail
// page outlives it.
const bool kResetRegistered = (engine::registerStateReset("CslTown::FriendCtrl",
                                                          [] {
                                                              FriendCtrl::sDetailMode = FriendCtrl::MODE_DETAIL_LIST;
                                                              FriendCtrl::sbExitBasisClose = false;
                                                              FriendCtrl::sbDirectOpen = false;
                                                              FriendCtrl::sbBarTouchCtrl = false;
                                                          }),
                               true);

void setDetailStatics(int mode, bool exitBasisClose, bool directOpen) {
    FriendCtrl::sDetailMode = mode;
    FriendCtrl::sbExitBasisClose = exitBasisClose;
    FriendCtrl::sbDirectOpen = directOpen;
}

}  // namespace

// Starting on MODE_EXIT makes the exit the previous mode of the opening screen, so backMode() from
// there leaves.
FriendCtrl::FriendCtrl() : FrameScreenCtrl(MODE_EXIT), Singleton<FriendCtrl>(this) { (void)kResetRegistered; }

const FriendCtrl::ModeRow* FriendCtrl::findRow(int mode) {
    for (const ModeRow& row : kModeTable)
        if (row.mode == mode) return &row;
    return nullptr;
}

bool FriendCtrl::isDetailMode(int mode) {
    // Modes 6 to 10 are one run of detail pages; 12 and 13 are tested apart because 11 between
    // them is the bar command.
    return (mode >= MODE_DETAIL_LIST && mode <= MODE_DETAIL_FIND) || mode == MODE_DETAIL_RANKING ||
           mode == MODE_DETAIL_CHAT;
}

bool FriendCtrl::isDetail() const { return isDetailMode(mMode); }

FriendCtrl* FriendCtrl::make(int mode, bool exitBasisClose, bool directOpen) {
    // A live controller is owned by its parent: it leaves with its screen
    // rather than being deleted under them.
    if (FriendCtrl* live = mpInstance) {
        // Cleared before the removal, so that nothing run by it finds the old controller as the
        // live one.
        mpInstance = nullptr;
        live->releaseGUI();
        if (live->getParent()) live->removeFromParent();
    }
    auto* ctrl = new FriendCtrl();
    if (!ctrl->init(mode, exitBasisClose, directOpen)) {
        ctrl->releaseGUI();
        // Not yet in the autorelease pool, so a failed controller is deleted directly.
        delete ctrl;
        return nullptr;
    }
    ctrl->autorelease();
    return ctrl;
}

FriendCtrl* FriendCtrl::create(int mode, bool exitBasisClose, bool directOpen) {
    FriendCtrl* ctrl = make(mode, exitBasisClose, directOpen);
    if (!ctrl) return nullptr;
    // Other modes leave the recorded detail page as it was.
    if (mode == MODE_DETAIL_LIST) setDetailStatics(MODE_DETAIL_LIST, true, false);
    sbBarTouchCtrl = true;
    return ctrl;
}

FriendCtrl* FriendCtrl::createDetail(int mode, bool exitBasisClose, bool directOpen) {
    FriendCtrl* ctrl = make(mode, exitBasisClose, directOpen);
    if (!ctrl) return nullptr;
    sbBarTouchCtrl = false;
    // Must follow make(): entering MODE_DETAIL_LIST there records true and false, which would
    // overwrite the caller's two flags.
    setDetailStatics(mode, exitBasisClose, directOpen);
    return ctrl;
}

FriendCtrl* FriendCtrl::createForChat(bool inviteEnabled) {
    FriendCtrl* ctrl = make(MODE_DETAIL_CHAT, false, false);
    if (!ctrl) return nullptr;
    ctrl->mbForChat = true;
    setDetailStatics(MODE_DETAIL_CHAT, false, false);
    sbBarTouchCtrl = false;
    // make() has already entered the detail mode and created its page, so the button can be set
    // here.
    if (UIFriendDetail* page = UIFriendDetail::mpInstance) page->setInviteBtnEnabled(inviteEnabled);
    return ctrl;
}

FriendCtrl* FriendCtrl::recreateDetailUI() {
    if (!isDetailMode(sDetailMode)) return nullptr;
    // Goes through make() rather than a public factory, so sbBarTouchCtrl keeps its value.
    return make(sDetailMode, sbExitBasisClose, sbDirectOpen);
}

bool FriendCtrl::init(int mode, bool exitBasisClose, bool directOpen) {
    if (!initOnFrame()) return false;
    // Both flags are stored before the first mode is entered, since that mode may already be the
    // exit and leave() reads them.
    mbExitBasisClose = exitBasisClose;
    mbDirectOpen = directOpen;
    enterFirstMode(mode);
    return true;
}

bool FriendCtrl::frameTargets(int& back, int& close) const { return rowTargets(mpModeRow, back, close); }

void FriendCtrl::setMode(int mode, int param) {
    if (mode == MODE_NONE) return;
    if (mode == MODE_BATTLE) {
        // The battle mode is the current row's.
        if (!mpModeRow) return;
        // From mode 8 the row gives 18, which leads to enterBattle() below.
        mode = mpModeRow->battle;
    }
    // Going back from mode 21 enters 5 and makes 5's row current. A mode without a row, such as
    // MODE_BAR, keeps the row of the mode before it.
    if (!stepMode(mode, param, MODE_BACK, mpModeRow, &findRow)) return;

    // Kept alive through the switch: leaving lets its last owners go.
    retain();
    switch (mMode) {
        case MODE_EXIT: leave(); break;
        case MODE_LIST:
        case MODE_NO_FRIENDS:
        case MODE_MAKE: {
            playMusic(&Sound::SoundManager::playChatBGM);
            releaseGUI();
            GUIBase* screen = nullptr;
            if (mMode == MODE_LIST) screen = UIFriendTop::create();
            else if (mMode == MODE_NO_FRIENDS) screen = UIFriendNone::create();
            else screen = UIFriendMake::create();
            show(screen);
            break;
        }
        case MODE_DETAIL_LIST:
        case MODE_DETAIL_NEARS:
        case MODE_DETAIL_REPORT:
        case MODE_DETAIL_TOWN:
        case MODE_DETAIL_FIND:
        case MODE_DETAIL_RANKING:
        case MODE_DETAIL_CHAT:
            // Only this page records itself on entry, as it can be reached from the list without a
            // factory call; the other detail modes leave the statics alone here.
            if (mMode == MODE_DETAIL_LIST) setDetailStatics(MODE_DETAIL_LIST, true, false);
            releaseGUI();
            show(UIFriendDetail::create(0, false));
            break;
        case MODE_BAR: backToBar(); break;
        case MODE_BATTLE_LIST:
        case MODE_BATTLE_NEARS:
        case MODE_BATTLE_REPORT:
        case MODE_BATTLE_TOWN:
        case MODE_BATTLE_FIND: enterBattle(); break;
        case MODE_NEARS:
            releaseGUI();
            show(UIFriendNears::create());
            break;
        case MODE_INVITE:
            releaseGUI();
            show(QorvUIFriendInvite::create());
            break;
        case MODE_FIND: {
            releaseGUI();
            UIFriendFind* find = UIFriendFind::create();
            if (find && !mFriendRecommend.isNull()) find->setFriendRecommend(mFriendRecommend);
            show(find);
            break;
        }
        default: break;
    }
    // The leaving paths still read members after removeFromParent(), so this reference must be
    // held until they are done.
    release();
}

void FriendCtrl::forgetLive() {
    // Gone from the screens from now on, though it lives to the end of the frame.
    mbLeft = true;
    // make() may already have cleared the pointer and set up a successor, which an older
    // controller must not wipe out.
    if (mpInstance == this) mpInstance = nullptr;
}

// The short way out to the bar: unlike leave(), it takes no step of its own on the frame, the HUD
// or the music.
void FriendCtrl::backToBar() {
    releaseGUI();
    forgetLive();
    if (getParent()) removeFromParent();
    if (BarTouchCtrl* bar = BarTouchCtrl::mpInstance) bar->closeFriend(false);
}

void FriendCtrl::enterBattle() {
    releaseGUI();
    AuiCtrl::create(12, 0, 0);
    auto barSteps = [] {
        if (BarTouchCtrl* bar = BarTouchCtrl::mpInstance) {
            if (bar->isMenuOpen()) bar->closeMenuForBattle();
            bar->closeFriend(false);
        }
    };
    forgetLive();
    // The list, nears and report battles (16 to 18) detach the controller before the bar is told;
    // the town and find battles (19 and 20) tell the bar first.
    if (mMode <= MODE_BATTLE_REPORT) {
        if (getParent()) removeFromParent();
        barSteps();
    } else {
        barSteps();
        if (getParent()) removeFromParent();
    }
}

void FriendCtrl::leave() {
    // After a change of friendship the whole town is entered again, so none of the separate steps
    // below run. They serve as the fallback when there is no town.
    if (mbReentry) {
        if (CastleTownMain* town = CastleTownMain::mpInstance) {
            forgetLive();
            town->reentry(false, false);
            return;
        }
    }
    releaseGUI();
    forgetLive();
    if (mbExitBasisClose) {
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
    }
    if (BarTouchCtrl* bar = BarTouchCtrl::mpInstance) {
        bar->closeFriend(mbClosedByClose);
        // Leaving by back from screens opened through create() touches the bar again, unless its
        // menu is already open. The close button skips this.
        if (!mbClosedByClose && sbBarTouchCtrl && !bar->isMenuOpen()) bar->touched();
    }
    if (mbDirectOpen) {
        if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->open();
    }
    if (getParent()) removeFromParent();
    // The close button also ends a live battle report, closing the frame and opening the HUD
    // whatever the two opening flags say. Leaving by back keeps the report.
    if (mbClosedByClose) {
        if (UIBtlReport* report = UIBtlReport::mpInstance) {
            report->close();
            if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
            if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->open();
        }
    }
    // The signboard turns the ruby button off for the friend screens: an open
    // town HUD gets it back.
    if (CslTownWidget* hud = CslTownWidget::mpInstance; hud && hud->isOpen()) hud->setRubyButtonEnabled(true);
    // A chat member's page leaves the music as it is.
    if (!mbForChat) playMusic(&Sound::SoundManager::playTownBGM);
}

}  // namespace CslTown
