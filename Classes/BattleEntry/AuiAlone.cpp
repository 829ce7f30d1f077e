/*
 * Fills the solo battle entry once in init and then turns button releases into lobby mode changes.
 * init decides from the player's special subdue state whether the layout has three or four frames,
 * and that choice steers the texts, tickets and timers set up after it. The league and the subdues
 * hand their open or closed state to helpers inherited from AuiPeriodScreen. After that, update
 * runs a small step machine in mStep: 0 waits for a button, 1 for the server's answer about the
 * league room, 2 for the error dialog to be closed.
 */
#include "BattleEntry/AuiAlone.h"

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ui/CsltBattleEventBorad.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

namespace kit = AuiEntryKit;

namespace {
constexpr int kTitleIcon = 2;
constexpr int kSpecialSubdueEvent = 2001;

// The order matters: init writes the first six entries for a three-frame layout and the full eight
// for four frames, so the special subdue's two texts have to stay last.
const GUIBase::LabelTextEntry kTexts[] = {
    {"title1", "AUI_TXT_ATK"},      {"title2", "AUI_TXT_LG"},      {"title3", "AUI_TXT_SUBDUE"},
    {"text1", "AUI_TXT_ATK_DESC"},  {"text2", "AUI_TXT_LG_DESC"},  {"text3", "AUI_TXT_SUBDUE_DESC"},
    {"title4", "AUI_TXT_SPECIAL_SUBDUE"}, {"text4", "AUI_TXT_SPECIAL_SUBDUE_DESC"},
};
// The count goes to saveColours as a plain 6, so a change of length here needs a change there.
const char* const kSavedLabels[] = {"title1", "title2", "title3", "text1", "text2", "text3"};

bool contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }
}  // namespace

AuiAlone::AuiAlone()
    : AuiPeriodScreen(kScreenName, kLayoutFile, {2, "league_ribbon"}, {3, "subdue_ribbon"}, {4, "subdue_s_ribbon"}),
      Singleton<AuiAlone>(this) {}

AuiAlone::~AuiAlone() = default;

AuiAlone* AuiAlone::create() { return AuiEntryKit::makeScreen<AuiAlone>([] { return new AuiAlone(); }); }

bool AuiAlone::init() {
    if (!BuiBase::init()) return false;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    Util::DateTime start, end;
    // Without a player the state is 0, which gives the three-frame layout; 1 is the one value that
    // brings in the fourth frame.
    mSpecialSubdueState = player ? player->getSpecialSubdueEventStartEndDate(kSpecialSubdueEvent, start, end, false) : 0;
    const bool four = mSpecialSubdueState == 1;
    engine::ui::Widget* three = widget("only");
    engine::ui::Widget* wide = widget("only_s");
    if (four) {
        if (wide) wide->setVisible(true);
        if (auto* scroll = dynamic_cast<engine::ui::ScrollView*>(widget("ScrollView"))) {
            engine::ui::Widget* fourth = frameButton(4);
            const engine::Size inner = scroll->getInnerContainerSize();
            // Makes room for the fourth frame by its own width: an inner width of 900 and a button
            // of 300 give 1200. A missing button adds nothing.
            scroll->setInnerContainerSize(
                engine::Size(inner.width + (fourth ? fourth->getSize().width : 0.f), inner.height));
            scroll->setTouchEnabled(true);
            scroll->jumpToLeft();
        }
        if (three) three->removeFromParent();
    } else if (wide) {
        wide->removeFromParent();
    }

    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "AUI_TXT_ALONE", nullptr);
    const int labels = four ? 8 : 6;
    for (int i = 0; i < labels; ++i) kit::setText(getRootWidget(), kTexts[i].name, kit::text(kTexts[i].textId));
    mStep = 0;
    for (int i = 1; i <= 3; ++i) {
        if (engine::ui::Widget* button = frameButton(i)) {
            button->setEnabled(true);
            button->setVisible(true);
        }
    }
    kit::addChara(widget("chara1"), "MENU_btl", "btl_que01");
    kit::addChara(widget("chara2"), "MENU_btl", "btl_leag01");
    kit::addChara(widget("chara3"), "MENU_btl", "btl_tbt");
    // Taken ahead of the league and subdue setup, while the labels still have their first colours;
    // colorPartReset goes back to these.
    saveColours(kSavedLabels, 6);

    setupLeague();

    const int passes = kit::itemCount(27);
    kit::badge(widget("frame3"), "ticketBadge03", passes);
    ticketBand("subdue_obi", "subdueTicket", passes, "AUI_TXT_SUBDUE_S_TICKET");
    mSubdueState = player ? player->getSubdueStartEndDate(start, end, false) : 0;
    if (mSubdueState == 1) openSubdue(start, end, mSubdueState);
    else closeSubdue(start, end, mSubdueState);

    if (four) {
        Util::DateTime specialStart, specialEnd;
        // Asked a second time into its own pair of dates, because start and end have since been
        // used for the plain subdue's period.
        if (player) player->getSpecialSubdueEventStartEndDate(kSpecialSubdueEvent, specialStart, specialEnd, false);
        kit::setText(widget("subdue_s_ribbon"), "text_information", kit::text("AT_SUBDUE_END"));
        kit::addChara(widget("chara4"), "MENU_btl", "btl_tbtsp");
        const int special = kit::itemCount(48);
        kit::badge(widget("frame4"), "ticketBadge03", special);
        ticketBand("subdue_s_obi", "subdueTicket", special, "AUI_TXT_SPECIAL_SUBDUE_S_TICKET");
        mbSpecialSubdueTimerActive = true;
        openSpecialSubdue(specialStart, specialEnd, mSpecialSubdueState);
    } else {
        mbSpecialSubdueTimerActive = false;
    }

    setupEventBoards();
    scheduleUpdate();
    return true;
}

// Picks one of four forms in a fixed order: level lock, maintenance, open period, closed. The
// level comes first, so a castle below the unlock level shows that lock even during maintenance.
// Without a player there are 0 tickets, and unless one of the two locks applies the league is
// closed.
void AuiAlone::setupLeague() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int tickets = player ? player->mLeagueTicketCount : 0;
    leagueBands(tickets, 50, "AUI_TXT_1vs1_TICKET_DESC");
    const int unlock = kit::leagueUnlockLevel();
    const bool below = kit::castleLevel() < unlock;
    // The badge gets 0 while the league is locked, so it doesn't announce tickets that can't be
    // spent; the bands above still get the real count.
    kit::badge(widget("frame2"), "ticketBadge01", (kit::battleMaintenance() || below) ? 0 : tickets);
    kit::setText(widget("league_ribbon"), "text_information", kit::text("RANKING_NOW_LEAGUE_END"));
    kit::setText(widget("subdue_ribbon"), "text_information", kit::text("AT_SUBDUE_END"));
    if (below) {
        lockLeagueByLevel(unlock, false);
    } else if (kit::battleMaintenance()) {
        const char* hidden[] = {"league_obi", "league_obi_dtl"};
        lockForMaintenance(mLeague, hidden, 2);
    } else if (player && player->mLeaguePeriodInfo.mEndDate > HTTPDataMediator::getVirtualServerTime()) {
        openLeague(false);
    } else {
        closeLeague();
    }
}

void AuiAlone::setupEventBoards() {
    CsltBattleEventBoradCtrl* boards = CsltBattleEventBoradCtrl::create();
    if (!boards) return;
    const int attack[] = {0};
    addBoards(boards, attack, 1, "pivot_attack_signboard", 0, kSkippedBoardEvent);
    boards->setUp();
}

// The two branches that change the lobby mode return at once, so no timer or member of this screen
// is touched after the change; the other paths go on to updatePeriodTimers.
void AuiAlone::update(float dt) {
    BuiBase::update(dt);
    InputManager* input = InputManager::getInstance();
    AuiCtrl* lobby = AuiCtrl::getInstance();
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    switch (mStep) {
    case 0: {
        const char* released = input ? input->getLastReleasedName(false) : nullptr;
        if (!released || !lobby) break;
        const std::string name = released;
        int next = 0;
        if (contains(name, "AuiAlone.frame1_button")) {
            next = 9;
        } else if (contains(name, "AuiAlone.frame2_button")) {
            const int unlock = kit::leagueUnlockLevel();
            if (kit::castleLevel() < unlock) {
                kit::refuseLeague(this, unlock);
            } else {
                mStep = 1;
                // Step 1 is taken back when the request can't be sent; otherwise the screen would
                // wait for an answer to nothing.
                if (!req || !req->sendCmd_RoomInfo(true)) mStep = 0;
                accept(false);
            }
        } else if (contains(name, "AuiAlone.frame3_button")) {
            // Both subdue buttons lead to mode 66, so this shared flag has to be set before
            // leaving to tell the two apart.
            AuiCtrl::mbSpecialSubdue = false;
            next = 66;
        } else if (contains(name, "AuiAlone.frame4_button")) {
            AuiCtrl::mbSpecialSubdue = true;
            next = 66;
        }
        if (next != 0) {
            kit::leaveFor(this, next);
            return;
        }
        break;
    }
    case 1:
        if (!req || !req->isAccEnd()) break;
        if (req->mEntryPossible != 0 && lobby) {
            lobby->setMode(20, 0);
            return;
        }
        ErrorDialog::createForCurScene("DLT_BTLERR_CANNOT_CONNECT_SERVER", -1, nullptr, nullptr);
        mStep = 2;
        break;
    case 2:
        if (ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE) mStep = 0;
        break;
    default:
        break;
    }
    updatePeriodTimers(false);
}

// The flag next chooses the entry flag and the end date together, so that both come from the same
// period. setupLeague opens the running one.
void AuiAlone::openLeague(bool next) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    const LeaguePeriodInfo& period = player->mLeaguePeriodInfo;
    const bool open = (next ? period.mNextEntryPossibleSingle : period.mEntryPossibleSingle) != 0;
    const int kinds[] = {2};
    openLeagueForm(open, next ? period.mNextEndDate : period.mEndDate, kinds, 1, "ENTRY_IMPOSSIBLE_EVENT_LEAGUE_ONLY");
}

void AuiAlone::closeLeague() { closeLeagueForm(); }

void AuiAlone::openSubdue(const Util::DateTime&, const Util::DateTime& end, int state) {
    openPeriod(mSubdue, mSubdueTimer, mbSubdueTimerActive, end, state);
}

// A closed period is handed its start and an open one its end, which is why the other date stays
// unnamed in both methods.
void AuiAlone::closeSubdue(const Util::DateTime& start, const Util::DateTime&, int state) {
    closePeriod(mSubdue, mSubdueTimer, mbSubdueTimerActive, start, state, "AUI_TXT_NOSUBDUE1", "AUI_TXT_NOSUBDUE2",
                "SUBDUE_PREPARATION");
}

void AuiAlone::openSpecialSubdue(const Util::DateTime&, const Util::DateTime& end, int state) {
    openPeriod(mSpecial, mSpecialSubdueTimer, mbSpecialSubdueTimerActive, end, state);
}

void AuiAlone::closeSpecialSubdue(const Util::DateTime& start, const Util::DateTime&, int state) {
    closePeriod(mSpecial, mSpecialSubdueTimer, mbSpecialSubdueTimerActive, start, state, "AUI_TXT_NOSUBDUE1",
                "AUI_TXT_NOSUBDUE2", "SUBDUE_PREPARATION");
}

// The argument isn't the frame number of the layout: 1 gives the league's index 2, and any other
// value gives the subdue's 3.
void AuiAlone::colorPartReset(int frame) { restoreColours(frame == 1 ? mLeague.index : mSubdue.index); }

}  // namespace CslTown
