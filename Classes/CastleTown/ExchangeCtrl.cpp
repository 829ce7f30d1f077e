/*
 * Runs the badge exchange as a small mode machine inside the town's window frame, with a top, a
 * holder and a detail screen. create() retires a live controller, builds the new one and enters
 * its first mode; after that setMode() swaps the screens, and the end and stadium modes take the
 * controller off the screen. Two static flags outlive the controller and tell how it was opened
 * and left. The badge list serves the screens, which ask it for units, grades and the badge to
 * show.
 */
#include "CastleTown/ExchangeCtrl.h"

#include <algorithm>

#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/BarTouchCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterBadge.h"
#include "CastleTown/UIExchangeBadgeDetail.h"
#include "CastleTown/UIExchangeBase.h"
#include "CastleTown/UIExchangeBadgeHolder.h"
#include "CastleTown/UIExchangeTop.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {

// Each row is a mode followed by its two targets. The second column steps from detail to holder to
// top to end, while the third leads straight to the end.
const ExchangeCtrl::ModeRow ExchangeCtrl::kModeTable[kModeRows] = {
    {EXCHANGE_MODE_END, EXCHANGE_MODE_END, EXCHANGE_MODE_END},
    {EXCHANGE_MODE_TOP, EXCHANGE_MODE_END, EXCHANGE_MODE_END},
    {EXCHANGE_MODE_HOLDER, EXCHANGE_MODE_TOP, EXCHANGE_MODE_END},
    {EXCHANGE_MODE_DETAIL, EXCHANGE_MODE_HOLDER, EXCHANGE_MODE_END},
};

bool ExchangeCtrl::sbBarTouchCtrl = false;
bool ExchangeCtrl::sbJumpToStadium = false;

namespace {

// The comma expression runs the registration during static initialisation and then yields true.
// The reset touches only the two flags, not a live controller.
const bool kResetRegistered = (engine::registerStateReset("CslTown::ExchangeCtrl",
                                                          [] {
                                                              ExchangeCtrl::sbBarTouchCtrl = false;
                                                              ExchangeCtrl::sbJumpToStadium = false;
                                                          }),
                               true);

// Grade 0 stands for a badge without master data and ranks below the real grades.
int gradeOf(const CharaBadgeInfo& info) { return info.mpBadge ? info.mpBadge->bdgRank : 0; }

}  // namespace

ExchangeCtrl::ExchangeCtrl() : FrameScreenCtrl(EXCHANGE_MODE_END), Singleton<ExchangeCtrl>(this) {
    (void)kResetRegistered;
    mCharaBadgeIDList.reserve(kListRoom);
}

// Null for a mode without a row, such as EXCHANGE_MODE_STADIUM.
const ExchangeCtrl::ModeRow* ExchangeCtrl::findRow(int mode) {
    for (const ModeRow& row : kModeTable)
        if (row.mode == mode) return &row;
    return nullptr;
}

ExchangeCtrl* ExchangeCtrl::create(int mode, bool closeWindow) {
    // A live controller is owned by its parent: it leaves with its screen
    // rather than being deleted under them.
    if (ExchangeCtrl* live = mpInstance) {
        // Cleared before the teardown, so code reached from it no longer finds the old controller.
        mpInstance = nullptr;
        live->mbLeft = true;
        if (BarTouchCtrl* bar = BarTouchCtrl::mpInstance; bar && bar->getExchangeCtrl() == live) bar->closeExchange(false);
        live->releaseGUI();
        if (live->getParent()) live->removeFromParent();
    }
    // Not yet autoreleased, so a failed init has to delete it directly.
    auto* ctrl = new ExchangeCtrl();
    if (!ctrl->init(mode, closeWindow)) {
        ctrl->releaseGUI();
        delete ctrl;
        return nullptr;
    }
    sbJumpToStadium = false;
    sbBarTouchCtrl = true;
    ctrl->autorelease();
    // Entering the first mode can already end the controller; mbLeft then keeps it from being
    // added to the town's layer after it has left.
    if (MainController* town = MainController::mpInstance; town && !ctrl->getParent() && !ctrl->mbLeft)
        town->addNodeToGUILayer(ctrl);
    return ctrl;
}

bool ExchangeCtrl::init(int mode, bool closeWindow) {
    if (!initOnFrame()) return false;
    mCharaBadgeList.reserve(kListRoom);
    mCharaBadgeList.clear();
    std::fill(std::begin(mHaveBadgeByRank), std::end(mHaveBadgeByRank), 0);
    // Set before the first mode is entered, because leave() reads it.
    mbCloseWindow = closeWindow;
    enterFirstMode(mode);
    return true;
}

bool ExchangeCtrl::frameTargets(int& back, int& close) const { return rowTargets(mpModeRow, back, close); }

void ExchangeCtrl::setMode(int mode, int param) {
    if (mode == EXCHANGE_MODE_NONE) return;
    // When the step is refused, the current screen stays untouched.
    if (!stepMode(mode, param, EXCHANGE_MODE_BACK, mpModeRow, &findRow)) return;

    // Kept alive through the switch: leaving lets its last owners go.
    retain();
    // Tests mMode rather than the argument, which may be EXCHANGE_MODE_BACK and then names no
    // screen itself.
    switch (mMode) {
        case EXCHANGE_MODE_END: leave(); break;
        case EXCHANGE_MODE_STADIUM: jumpToStadium(); break;
        case EXCHANGE_MODE_TOP:
            playMusic(&Sound::SoundManager::playChatBGM);
            releaseGUI();
            show(UIExchangeTop::create());
            break;
        case EXCHANGE_MODE_HOLDER:
            releaseGUI();
            show(UIExchangeBadgeHolder::create());
            break;
        case EXCHANGE_MODE_DETAIL:
            releaseGUI();
            show(UIExchangeBadgeDetail::create());
            break;
        default: break;
    }
    release();
}

void ExchangeCtrl::forgetLive() {
    // Gone from the screens from now on, though it lives to the end of the frame.
    mbLeft = true;
    if (mpInstance == this) mpInstance = nullptr;
}

// Reached through setMode(), whose extra reference keeps this object alive past
// removeFromParent(), so the music call at the end still has a valid object.
void ExchangeCtrl::leave() {
    BarTouchCtrl* bar = BarTouchCtrl::mpInstance;
    if (bar && bar->getExchangeCtrl() == this) bar->closeExchange(false);
    releaseGUI();
    if (mbCloseWindow) {
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
    }
    if (bar) {
        bar->closeFriend(mbClosedByClose);
        // The bar is touched only when the player went back, the flag from create() still stands
        // and the menu is not open already. The flag must therefore be cleared after this test.
        if (!mbClosedByClose && sbBarTouchCtrl && !bar->isMenuOpen()) bar->touched();
    }
    sbBarTouchCtrl = false;
    forgetLive();
    if (getParent()) removeFromParent();
    playMusic(&Sound::SoundManager::playTownBGM);
}

// Unlike leave(), this closes neither the bar's exchange nor the frame and starts no town music,
// as the stadium entry takes over. sbJumpToStadium stays set until the next create() or a state
// reset.
void ExchangeCtrl::jumpToStadium() {
    sbJumpToStadium = true;
    releaseGUI();
    AuiCtrl::create(kStadiumEntryMode, 0, 0);
    sbBarTouchCtrl = false;
    forgetLive();
    if (getParent()) removeFromParent();
}

// Returns false for an ID the list does not hold; nothing is added then. Grades 1 to 3 map to
// indices 0 to 2, so a grade 2 badge raises mHaveBadgeByRank[1], and other grades are not counted.
bool ExchangeCtrl::addCharaBadge(int badgeID) {
    for (CharaBadgeInfo& info : mCharaBadgeList) {
        if (info.mBadgeID != badgeID) continue;
        info.mbHave = true;
        const int grade = gradeOf(info);
        if (grade >= 1 && grade <= 3) ++mHaveBadgeByRank[grade - 1];
        return true;
    }
    return false;
}

// The pointer leads into mCharaBadgeList and dies when that list is cleared or reallocated.
const CharaBadgeInfo* ExchangeCtrl::findCharaBadgeInfo(int badgeID) const {
    for (const CharaBadgeInfo& info : mCharaBadgeList)
        if (info.mBadgeID == badgeID) return &info;
    return nullptr;
}

// Units come in the order they first appear, each once: badges of units 7, 7, 3 give 7, 3. Badges
// without master data are skipped.
std::vector<int> ExchangeCtrl::getUnitIDList() const {
    std::vector<int> units;
    for (const CharaBadgeInfo& info : mCharaBadgeList) {
        if (!info.mpBadge) continue;
        const int unit = info.mpBadge->bdgUnitID;
        if (std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
    }
    return units;
}

// Shows the highest owned badge of the unit, or the lowest unowned one if none is owned; null if
// the unit has no badge. With grade 1 owned and 2 and 3 unowned, in that order, grade 1 is shown,
// grade 2 becomes the candidate and its mbComplete is the flag. Grade 3 is passed over because it
// is not below grade 2.
const CharaBadgeInfo* ExchangeCtrl::getCurrentCharaBadgeInfoWithUnitID(int unitID, bool* nextObtainable) const {
    const CharaBadgeInfo* bestOwned = nullptr;
    const CharaBadgeInfo* lowestUnowned = nullptr;
    const CharaBadgeInfo* candidate = nullptr;
    size_t candidateAt = 0;
    size_t bestAt = 0;
    for (size_t i = 0; i < mCharaBadgeList.size(); ++i) {
        const CharaBadgeInfo& info = mCharaBadgeList[i];
        if (!info.mpBadge || info.mpBadge->bdgUnitID != unitID) continue;
        const int grade = gradeOf(info);
        if (info.mbHave) {
            if (!bestOwned || grade > gradeOf(*bestOwned)) {
                bestOwned = &info;
                bestAt = i;
            }
        } else if (!lowestUnowned || grade < gradeOf(*lowestUnowned)) {
            lowestUnowned = &info;
            if (!bestOwned || grade > gradeOf(*bestOwned)) {
                candidate = &info;
                candidateAt = i;
            }
        }
    }
    bool flag = false;
    const CharaBadgeInfo* shown = nullptr;
    if (!bestOwned) {
        shown = lowestUnowned;
        flag = shown && shown->mbComplete;
    } else {
        shown = bestOwned;
        // The candidate was compared with the best badge known at that point of the loop, so it
        // counts only if it stands after the final best one in the list.
        flag = candidate && candidateAt > bestAt && candidate->mbComplete;
    }
    if (nextObtainable) *nextObtainable = flag;
    return shown;
}

// Replaces the IDs held, keeping the order and any repeats of the given list.
void ExchangeCtrl::createCharaBadgeIDLIst(const CharaBadgeDispInfoList& list) {
    mCharaBadgeIDList.clear();
    for (const CharaBadgeDispInfo& entry : list) mCharaBadgeIDList.push_back(entry.mBadgeID);
}

}  // namespace CslTown
