/*
 * Shows the town HUD's help requests as cells in a scroll view and carries out the one the player
 * picks. create() asks the HUD for a fresh list, and update() then drives everything through
 * mStep: it waits for the list, lays out the cells, polls the last released button and finishes
 * the chosen action. The cells are tied to the HUD's list by position, as each button name ends in
 * its request's index, so the HUD is told to hold the list from layout until the screen exits.
 * Countdown and handled flags are written straight into the HUD's entries, not into copies.
 */
#include "BattleEntry/AuiHelp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/TouchUnits.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "Util/TextManager.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

using engine::ui::Widget;

namespace kit = AuiEntryKit;
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kBlack(0, 0, 0);
constexpr float kRowGap = 50.f;
constexpr float kColumnGap = 64.f;
// Added to the scroll height just when the rows do not fit in the present inner height.
constexpr float kInnerExtra = 40.f;
constexpr float kFirstRowDrop = 85.f;
constexpr int kNumberFontType = 1;

// Widget names of a cell: the cannon kind has its own column.
struct CellNames {
    const char* time;
    const char* unit;
    const char* userName;
    const char* button;
};
const CellNames kCannonCell = {"SV3_user_time", "SV3_unit", "SV3_user_name", "AuiHelp.SV3_help_oppose_button"};
const CellNames kOtherCell = {"SV2_user_time", "SV2_unit", "SV2_user_name", "AuiHelp.SV2_help_league_button"};
// Every kind but the cannon shares one set of widget names, matching the two templates picked in
// init().
const CellNames& namesOf(int kind) { return kind == AuiHelp::HELP_CANNON ? kCannonCell : kOtherCell; }

const char* text(const char* id) { return Util::TextManager::getInstance()->getText(id); }
InputManager* input() { return InputManager::getInstance(); }

// Points at the HUD's own list, so changes made through it outlast this screen. Null without a
// HUD, which callers must check.
HelpInfoList* helpList() {
    CslTownWidget* hud = CslTownWidget::mpInstance;
    return hud ? &hud->getHelpInfoList() : nullptr;
}

// For a screen that create() has not yet autoreleased: the release gives up the reference that
// came from new.
void discard(engine::Node* screen) {
    screen->removeFromParent();
    screen->release();
}

}  // namespace

void ActCmdHelpCannon::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString(KeyStr::KEY_TOKEN)] = Json::UInt64(mToken);
}

AuiHelp::AuiHelp() : BuiBase(kName, kLayoutFile), Singleton<AuiHelp>(this) {}

AuiHelp* AuiHelp::create() {
    // A screen still owned by the lobby is let go by it, never deleted here.
    Singleton<AuiHelp>::mpInstance = nullptr;
    // The reference from new is given up once on either path: by discard() when init() fails, or
    // by autorelease() at the end.
    auto* screen = new AuiHelp();
    if (!screen->init()) {
        discard(screen);
        return nullptr;
    }
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        WaitingMark::waitOn();
        // Remembers that this screen switched the mark on, so the destructor can switch it off if
        // the list never got as far as update().
        screen->mbBusyMarkOn = true;
        hud->holdHelpList(false);  // an earlier screen's rows are no longer answered
        hud->sendGetHelpRequest(true);
    }
    screen->autorelease();
    return screen;
}

AuiHelp::~AuiHelp() {
    // Gone before the list came: the mark would keep taking the touches.
    if (mbBusyMarkOn) WaitingMark::waitOff();
    releaseHelpList();
}

// Leaving the scene ends the hold at once, even if something still keeps a reference to the
// screen. The destructor's second call then finds the flag cleared and does nothing.
void AuiHelp::onExit() {
    releaseHelpList();
    BuiBase::onExit();
}

void AuiHelp::releaseHelpList() {
    if (!mbHoldingHelpList) return;
    // Cleared before the singleton check, so a replaced screen gives up its claim without ending
    // the hold that its successor may have taken.
    mbHoldingHelpList = false;
    if (Singleton<AuiHelp>::mpInstance != this) return;  // a newer screen holds it now
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->holdHelpList(false);
}

bool AuiHelp::init() {
    if (!BuiBase::init()) return false;
    Widget* root = getRootWidget();
    if (!root) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "HELP_TXT_SOS", nullptr);
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(root, "ScrollView2"));
    Widget* others = getChildByNameRec(root, "SV2_list");
    Widget* cannon = getChildByNameRec(root, "SV3_list");
    // The scroll view and both templates are required. Without one of them create() discards the
    // screen, which lets setupHelpInfo() use all three unchecked.
    if (!mpScrollView || !others || !cannon) return false;
    mpScrollView->setEnabled(true);
    mpScrollView->setVisible(true);
    mpScrollView->setTouchEnabled(true);
    // Kept because the layout changes just the inner height and has to pass a width along with it.
    mInitialInnerWidth = mpScrollView->getInnerContainerSize().width;
    for (int kind = 0; kind < kKindCount; ++kind) mTemplates[kind] = kind == HELP_CANNON ? cannon : others;
    // The templates stay hidden as patterns; setupHelpInfo() makes each clone visible itself.
    setEnabledAndVisibility(others, false, false);
    setEnabledAndVisibility(cannon, false, false);
    mpScrollView->jumpToTop();
    scheduleUpdate();
    mStep = STEP_WAIT_INFO;
    return true;
}

// --- which requests

int AuiHelp::kindOf(const HelpInfo& help) {
    // A result of -1 keeps a request out of the count, the layout and the clock alike. Room
    // requests are sorted by mMode, so 62 and 64 both become HELP_RAID, while an unlisted mode
    // such as 15 gives -1. A room mode added here also needs a case in answer(), or its button
    // will be refused.
    switch (help.mKind) {
        case HelpInfo::KIND_ROOM:
            switch (help.mMode) {
                case 13:
                case 14: return HELP_LEAGUE;
                case 32: return HELP_SIEGE;
                case 51:
                case 52:
                case 53: return HELP_VERSUS;
                case 62:
                case 64: return HELP_RAID;
                case 72:
                case 73: return HELP_TROPHY;
                case 81:
                case 82: return HELP_GCT;
                default: return -1;
            }
        case HelpInfo::KIND_CANNON: return HELP_CANNON;
        case HelpInfo::KIND_EVENT: return help.mMode == HelpInfo::kStruggleMode ? HELP_STRUGGLE : -1;
        default: return -1;
    }
}

int AuiHelp::getDataCount() {
    const HelpInfoList* list = helpList();
    if (!list) return 0;
    int count = 0;
    for (std::size_t i = 0; i < list->size() && i < static_cast<std::size_t>(kMaxShown); ++i) {
        if (kindOf((*list)[i]) >= 0) ++count;
    }
    return count;
}

int AuiHelp::getCurrentHelpCount() {
    const HelpInfoList* list = helpList();
    return list ? countAnswerableHelp(*list) : 0;
}

// Static, so it works from the HUD's list without a live screen. The cast leaves the badge alone
// if the town has no help unit or holds some other type there.
void AuiHelp::quitProc() {
    const int count = getCurrentHelpCount();
    MainController* town = MainController::mpInstance;
    if (count > 0) {
        if (auto* unit = town ? dynamic_cast<HelpUnit*>(town->getHelpUnit()) : nullptr) unit->setBadgeCount(count);
        return;
    }
    if (town) town->frameOutHelpUnit();
}

void AuiHelp::createDummyHelpInfo(int count, HelpInfoList& list) {
#ifdef NDEBUG
    (void)count;
    (void)list;
#else
    // Whatever the list held is dropped first, and a count above kMaxHelpRequests is cut to that
    // limit.
    list.clear();
    for (int i = 0; i < count && i < static_cast<int>(CslTownWidget::kMaxHelpRequests); ++i) {
        HelpInfo help;
        help.mUserID = 1000960;
        help.mKind = HelpInfo::KIND_ROOM;
        help.mMode = 0;
        help.mLeaderUnitID = 10000;
        help.mbFriend = true;
        help.mToken = 0;
        help.mUserName = "UNKNOWN";
        help.mCreateDate.setNow();
        help.mRemainSec = HelpInfo::kDefaultRemainSec;
        help.calcTimer();
        list.push_back(std::move(help));
    }
#endif
}

// --- the list

void AuiHelp::clearClones() {
    for (Widget* cell : mCells) {
        // Touch handling is taken off while the cell is surely alive, since leaving the parent may
        // free it. mCells holds bare pointers and must be emptied afterwards for the same reason.
        if (InputManager* manager = InputManager::mpInstance) manager->removeTouchEvent(cell);
        cell->removeFromParent();
    }
    mCells.clear();
}

void AuiHelp::setEmpty() {
    if (mpScrollView) mpScrollView->jumpToTop();
}

void AuiHelp::setupHelpInfo() {
    mCannonCount = 0;
    clearClones();
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        // The hold comes before the list is read: from here on the button names carry list
        // positions, and a list replaced underneath would make a press answer another request.
        hud->holdHelpList(true);
        mbHoldingHelpList = true;
    }
    const char* lead = "HELP_TXT_DESC";
    const int count = getDataCount();
    HelpInfoList* list = helpList();
    if (count == 0 || !list) {
        setLabelText("text_nodata", text("HELP_TXT_NODATA"), true);
        setEmpty();
        return;
    }
    setLabelText("text_nodata", "", true);
    // This template's size sets the spacing for all cells, the cannon ones included.
    Widget* others = mTemplates[HELP_LEAGUE];
    const float h = others->getSize().height;
    const float w = others->getSize().width;
    // Two cells to a row, rounded up: 5 requests with a height of 100 need 3 * 150 = 450. If the
    // inner height is 400 it becomes 490, the first row sits at y 405 and the second at 255.
    const float needed = static_cast<float>((count + 1) / 2) * (h + kRowGap);
    float inner = mpScrollView->getInnerContainerSize().height;
    if (inner < needed) inner = needed + kInnerExtra;
    const float firstRowY = inner - kFirstRowDrop;
    mpScrollView->jumpToTop();

    static const char* const kKindTexts[kKindCount] = {"HELP_TXT_LEAGUE", "HELP_TXT_CANNON", "HELP_TXT_SIEGE",
                                                       "HELP_TXT_VERSUS", "HELP_TXT_SUBDUE", "HELP_TXT_TROPHY",
                                                       "HELP_TXT_GCT",    "HELP_TXT_STRUGGLE"};
    int row = 0;  // cells shown so far: the rows the inner size counts
    for (int i = 0; i < kMaxShown && i < static_cast<int>(list->size()); ++i) {
        HelpInfo& help = (*list)[static_cast<std::size_t>(i)];
        const int kind = kindOf(help);
        // A cannon already fired gets no cell. Since row advances just for cells really placed, a
        // skipped request leaves no gap, while i stays the list index used in the names.
        if (kind < 0 || (kind == HELP_CANNON && help.mbHandled)) continue;
        Widget* cell = mTemplates[kind]->clone();
        if (!cell) continue;
        const char* kindText = kKindTexts[kind];
        if (kind == HELP_RAID && help.mMode == 64) kindText = "HELP_TXT_SPECIAL_SUBDUE";
        if (kind == HELP_CANNON) ++mCannonCount;
        // A single struggle request is enough to change the lead text for the whole screen.
        if (kind == HELP_STRUGGLE) lead = "HELP_TXT_DESC_STRUGGLE";
        const CellNames& names = namesOf(kind);
        Widget* button = getChildByNameRec(cell, names.button);
        if (button) setLabelTextWithWidget(button, "text", text(kindText), true, false);
        createGUIFontForNumberWithParent(cell, names.time, "clock", static_cast<int>(help.mTimer), kNumberFontType, 1,
                                         kit::kOpen);
        // Even rows of the counter go left and odd ones right: cell 3 lands in the right column,
        // one line below the top.
        const float x = mTemplates[kind]->getPositionX() + (row % 2 == 1 ? w + kColumnGap : 0.f);
        const float y = firstRowY - static_cast<float>(row / 2) * (h + kRowGap);
        ++row;
        cell->setPosition(engine::Point(x, y));
        mpScrollView->addChild(cell);
        char cellName[32];
        std::snprintf(cellName, sizeof cellName, "clone%03d", i);
        cell->setName(cellName);
        // Ties the list entry to its cell; cellOf() finds the widget by this name, for example
        // clone007 for index 7.
        help.mCellName = cellName;
        setEnabledAndVisibility(cell, true, true, true);
        setUnitIconToImageView(cell, names.unit, help.mLeaderUnitID, help.mLeaderUnitName.c_str(), true);
        setLabelTextWithWidget(cell, names.userName, help.mUserName.c_str(), true, false);
        if (button) {
            char buttonName[32];
            // Renamed after its label was set, because the layout's name no longer finds the
            // button from here on. updateInput() reads the index back from the digits.
            std::snprintf(buttonName, sizeof buttonName, "%s%d", kJoinButton, i);
            button->setName(buttonName);
        }
        if (Widget* mark = getChildByNameRec(cell, "SV2_icon_friend")) setEnabledAndVisibility(mark, help.mbFriend, help.mbFriend);
        // Requests without a countdown hide the time, and updateClock() passes over them.
        if (!help.isEnableTimer()) setVisibility(cell, names.time, false);
        input()->setupTouchEvent(cell, kName);
        mCells.push_back(cell);
    }
    createRedVortexText("lead_text", text(lead), 0, false, false, kBlack, 0.f);
    replaceTimerIcon(mpScrollView);
    mpScrollView->setInnerContainerSize(engine::Size(mInitialInnerWidth, inner));
}

Widget* AuiHelp::cellOf(const HelpInfo& help) const {
    // An entry that was never laid out has no cell name, so callers must cope with null.
    if (help.mCellName.empty()) return nullptr;
    for (Widget* cell : mCells) {
        if (cell->getName() == help.mCellName) return cell;
    }
    return nullptr;
}

void AuiHelp::stopTimer(bool opaque, Widget* cell) {
    Widget* icon = cell ? getChildByNameRec(cell, "icon_time") : nullptr;
    if (!icon) return;
    for (engine::Node* child : icon->getChildren()) child->stopAllActions();
    if (opaque) icon->setOpacity(255);
}

void AuiHelp::updateClock(float dt) {
    HelpInfoList* list = helpList();
    if (!list) return;
    for (int i = 0; i < kMaxShown && i < static_cast<int>(list->size()); ++i) {
        HelpInfo& help = (*list)[static_cast<std::size_t>(i)];
        if (kindOf(help) < 0 || !help.isEnableTimer() || !help.mbTimerRunning) continue;
        // May be null; the countdown goes on in the list entry even when there is no cell to draw
        // it in.
        Widget* cell = cellOf(help);
        help.mTimer -= dt;
        if (help.mTimer > 0.f) {
            const int seconds = static_cast<int>(help.mTimer);
            // The colour follows whole seconds: 31 still shows the open colour, 30.9 is cut to 30
            // and turns yellow, 10 stays yellow and 9.9 is cut to 9 and turns red.
            const engine::Color3B& colour = seconds > 30 ? kit::kOpen : seconds >= 10 ? kYellow : kRed;
            if (cell) setFontASNumberAndColor(cell, "clock", seconds, colour);
            continue;
        }
        help.mTimer = 0.f;
        // With the flag down this expiry branch runs once, and updateInput() refuses a press on
        // the request.
        help.mbTimerRunning = false;
        if (cell) {
            char buttonName[48];
            std::snprintf(buttonName, sizeof buttonName, "%s.%s%d", kName, kJoinButton, i);
            if (Widget* button = getChildByNameRec(cell, buttonName)) {
                button->setColor(kit::kLocked);
                button->setTouchEnabled(false);
            }
            stopTimer(true, cell);
        }
    }
}

// --- the steps

void AuiHelp::update(float dt) {
    BuiBase::update(dt);
    // The clocks keep running behind the cannon dialog and during the struggle request; before
    // STEP_INPUT there are no cells yet.
    if (mStep >= STEP_INPUT && mStep <= STEP_STRUGGLE_WAIT) updateClock(dt);
    AuiCtrl* lobby = AuiCtrl::getInstance();
    switch (mStep) {
        case STEP_WAIT_INFO: {
            const CslTownWidget* hud = CslTownWidget::mpInstance;
            // Without a HUD there is nothing to wait for, and setupHelpInfo() shows the no-data
            // text.
            if (hud && hud->isHelpRequestPending()) break;
            mStep = STEP_INPUT;
            setupHelpInfo();
            WaitingMark::waitOff();
            // The mark is off now, so the destructor must not switch it off a second time.
            mbBusyMarkOn = false;
            break;
        }
        case STEP_INPUT: updateInput(); break;
        case STEP_CANNON:
            // Stays here until the dialog has recorded a button; just then is the help character's
            // badge brought up to date and the town shown.
            if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) break;
            if (mCannonCount > 0) --mCannonCount;
            quitProc();
            leaveForTown();
            break;
        case STEP_STRUGGLE:
            // answer() sets mFrames to 2, so the first update after the press only counts down to
            // 1 and the second sends the request.
            if (--mFrames > 0) break;
            if (AuiActCmdCtrl* requests = AuiActCmdCtrl::mpInstance) {
                // The leader is set from the defense units before the command goes out.
                requests->setLeaderUnitIDFromDefenseUnits();
                requests->sendCmd_struggle1vs1();
            }
            mStep = STEP_STRUGGLE_WAIT;
            break;
        case STEP_STRUGGLE_WAIT: {
            const AuiActCmdCtrl* requests = AuiActCmdCtrl::mpInstance;
            if (requests && !requests->isAccEnd()) break;
            const int result = requests ? requests->getAccResult() : 0;
            if (result != 0) {
                ErrorDialog::createWithErrorText(result, CslTownBasisWindow::mpInstance, nullptr, nullptr);
                // Undoes the lock that answer() put on the window's back and close buttons, since
                // no battle follows.
                if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setBackCloseEnabled(true, true);
                mStep = STEP_ERROR;
            } else {
                mStep = STEP_DONE;
                if (lobby) lobby->setMode(116);
            }
            break;
        }
        case STEP_ERROR:
            if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) break;
            leaveForTown();
            break;
        default: break;
    }
}

void AuiHelp::leaveForTown() {
    // Set first, so that further updates do nothing while the screen is being replaced.
    mStep = STEP_DONE;
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) {
        lobby->setMode(3);
    } else {
        removeFromParent();
    }
}

void AuiHelp::updateInput() {
    const char* released = input()->getLastReleasedName(false);
    if (!released) return;
    const char* at = std::strstr(released, kJoinButton);
    // Releases of other widgets return before clearLastReleased(), which leaves them for other
    // readers.
    if (!at) return;
    at += std::strlen(kJoinButton);
    // Demanding a digit keeps strtol from accepting a sign or spaces: AuiHelp.joinbtn12 gives 12,
    // while a bare joinbtn is ignored.
    if (*at < '0' || *at > '9') return;
    char* end = nullptr;
    const long index = std::strtol(at, &end, 10);
    input()->clearLastReleased();
    HelpInfoList* list = helpList();
    if (!list || index < 0 || index >= static_cast<long>(list->size()) || index >= kMaxShown) return;
    HelpInfo& help = (*list)[static_cast<std::size_t>(index)];
    Widget* cell = cellOf(help);
    char buttonName[48];
    std::snprintf(buttonName, sizeof buttonName, "%s.%s%ld", kName, kJoinButton, index);
    Widget* button = cell ? getChildByNameRec(cell, buttonName) : nullptr;
    // A timed request whose clock has stopped is refused, whether it ran out or its cannon was
    // already fired.
    if (help.isEnableTimer() && !help.mbTimerRunning) {
        refuse();
        return;
    }
    if (answer(static_cast<int>(index), button)) return;
    refuse();
}

bool AuiHelp::answer(int index, Widget* button) {
    // The caller must have checked the index and the list. Each return of false comes before
    // anything is changed, so the caller can simply refuse the press.
    HelpInfo& help = (*helpList())[static_cast<std::size_t>(index)];
    AuiCtrl* lobby = AuiCtrl::getInstance();
    AuiActCmdCtrl* requests = AuiActCmdCtrl::mpInstance;
    if (!lobby || !requests) return false;
    if (help.mKind == HelpInfo::KIND_ROOM) {
        int mode = 0;
        // Translates the request's room mode into the lobby mode to open, for example 52 into 57.
        // Both raid modes open 73 and need a stage.
        switch (help.mMode) {
            case 13: mode = 38; break;
            case 14: mode = 44; break;
            case 32: mode = 31; break;
            case 51: mode = 51; break;
            case 52: mode = 57; break;
            case 53: mode = 63; break;
            case 72: mode = 89; break;
            case 73: mode = 95; break;
            case 81: mode = 104; break;
            case 82: mode = 110; break;
            case 62:
            case 64:
                if (help.mStageID == 0) return false;
                mode = 73;
                break;
            default: return false;
        }
        // The requester's details and the room token are handed over before setMode(), so they are
        // in place when the lobby changes mode.
        requests->createNearParent(help.mUserID, help.mUserName.c_str(), help.mLeaderUnitID,
                                   help.mLeaderUnitName.c_str(), help.mbFriend ? 1 : 0,
                                   static_cast<long long>(help.mToken));
        lobby->mRoomHostID = help.mToken;
        if (mode == 73) {
            // Written for both raid modes, so that a 62 clears a true left by an earlier 64.
            AuiCtrl::mbSpecialSubdue = help.mMode == 64;
            requests->mSubdueStageID = help.mStageID;
        }
        accept(false);
        // Set before setMode(), after which no member of this screen is touched.
        mStep = STEP_DONE;
        lobby->setMode(mode);
        return true;
    }
    if (help.mKind == HelpInfo::KIND_CANNON) {
        if (help.mbHandled) return false;
        if (MainController* town = MainController::mpInstance) {
            town->addActCmd(ActCmdHelpCannon(help.mToken));
            town->sendActCmdForce();
        }
        // Keeps the cannon from being fired twice for this request: a second answer() returns
        // false and a new layout skips it.
        help.mbHandled = true;
        help.mbTimerRunning = false;
        if (button) {
            button->setColor(kit::kLocked);
            button->setTouchEnabled(false);
            setVisibility(button, "text", false);
            setLabelTextWithWidget(button, "text_plus", text("HELP_TXT_FIRED"), true, false);
            setVisibility(button, "text_plus", true);
        }
        if (Widget* cell = cellOf(help)) {
            stopTimer(false, cell);
            setVisibility(cell, namesOf(HELP_CANNON).time, false);
        }
        accept(false);
        const std::string message = kit::withText("DLT_MSG_help_cannon", help.mUserName);
        if (ErrorDialog* dialog = ErrorDialog::create("DLT_MSG_help_cannon", CslTownBasisWindow::mpInstance, nullptr, nullptr)) {
            // The dialog is created by its text id, then its text is replaced with the one that
            // has the requester's name filled in.
            dialog->setText(message);
        }
        mStep = STEP_CANNON;
        return true;
    }
    if (help.isStruggle()) {
        accept(false);
        help.mbHandled = true;
        requests->setupStruggleBattle(help.mUserID);
        // The player cannot leave the window while the battle request is under way;
        // STEP_STRUGGLE_WAIT unlocks it again on an error.
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setBackCloseEnabled(false, false);
        mFrames = 2;
        mStep = STEP_STRUGGLE;
        return true;
    }
    return false;
}

}  // namespace CslTown
