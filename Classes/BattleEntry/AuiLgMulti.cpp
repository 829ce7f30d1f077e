/*
 * Offers two team entries on one screen and takes the pressed one through ticket, purchase or
 * refusal. enterLeague supplies the step that follows a press, and mBoughtMode carries the chosen
 * mode over to the later frames in which a purchase is confirmed. Tickets, entry limit and paid
 * entries are shared by both team sizes.
 */
#include "BattleEntry/AuiLgMulti.h"

#include <string>

#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "BattleEntry/AuiLgEntry.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ui/CsltBattleEventBorad.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"

namespace CslTown {

namespace kit = AuiEntryKit;

namespace {
// The order matters: update turns index 0 into mode 35 and index 1 into mode 41.
const char* const kFrames[] = {"AuiLgMulti.frame1_button", "AuiLgMulti.frame2_button"};
}  // namespace

AuiLgMulti::AuiLgMulti() : BuiBase(kScreenName, kLayoutFile), Singleton<AuiLgMulti>(this) {}

AuiLgMulti::~AuiLgMulti() = default;

AuiLgMulti* AuiLgMulti::create() { return kit::makeScreen<AuiLgMulti>([] { return new AuiLgMulti(); }); }

bool AuiLgMulti::init() {
    if (!BuiBase::init()) return false;
    engine::ui::Widget* root = getRootWidget();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "AUI_TXT_LG", nullptr);
    engine::ui::Widget* two = getChildByNameRec(root, "AuiLgMulti.frame1_button");
    kit::setText(two, "title", kit::text("AUI_TXT_TEAM2vs2_ENTRY"));
    kit::setText(two, "text1", kit::text("AUI_TXT_TEAM2vs2_DESC"));
    engine::ui::Widget* three = getChildByNameRec(root, "AuiLgMulti.frame2_button");
    kit::setText(three, "title", kit::text("AUI_TXT_TEAM3vs3_ENTRY"));
    kit::setText(three, "text1", kit::text("AUI_TXT_TEAM3vs3_DESC"));
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (engine::ui::Widget* band = getChildByNameRec(root, "team_obi")) {
        // Without player data the band shows 0 tickets.
        kit::ticketNumber(band, "leagueTicket", "NR_number", player ? player->mLeagueTeamTicketCount : 0);
        kit::setText(band, "ticket_text", kit::text("AUI_TXT_MULTI_TICKET"));
    }
    if (CsltBattleEventBoradCtrl* boards = CsltBattleEventBoradCtrl::create()) {
        const int twoKinds[] = {3}, threeKinds[] = {4};
        kit::addBoards(boards, getChildByNameRec(root, "pivot_2vs2_signboard"), twoKinds, 1, 0, 0);
        kit::addBoards(boards, getChildByNameRec(root, "pivot_3vs3_signboard"), threeKinds, 1, 1, 0);
        // Called once, after the boards of both entries have been added.
        boards->setUp();
    }
    mStep = 0;
    scheduleUpdate();
    return true;
}

void AuiLgMulti::update(float dt) {
    BuiBase::update(dt);
    AuiCtrl* lobby = AuiCtrl::getInstance();
    switch (mStep) {
    // The first update only moves the step on, so buttons are read from the second one.
    case 0: mStep = 1; break;
    case 1: {
        // Without a lobby no press is taken, because a ticket entry could not open its mode.
        const int frame = lobby ? kit::releasedButton(kFrames, 2) : -1;
        if (frame < 0) break;
        const int chosen = frame == 0 ? 35 : 41;
        accept(false);
        const PlayerInfo* player = GetCurrentPlayerInfo();
        if (!player) break;
        const LeaguePeriodInfo& period = player->mLeaguePeriodInfo;
        // Kept in a member because step 2 runs in later frames, when the local is gone. A press on
        // the second frame stores 41; if enterLeague returns 2, that 41 is what ticketConfirmStep
        // receives.
        mBoughtMode = chosen;
        mStep = enterLeague(this, chosen,
                            {period.mEntryLimitMulti, player->mLeagueTeamTicketCount, period.mMLeaguePayCount,
                             kit::itemCount(kRubyPurchaseItem), 1, "DLT_ERR_MLG_NO_TICKET",
                             "DLT_ERR_MLG_RUBY_MAX"});
        if (mStep == 0) return;
        break;
    }
    case 2:
        if (kit::ticketConfirmStep(this, mBoughtMode, mStep)) return;
        break;
    case 3:
        if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) break;
        // Moving to a step without a case makes the return to mode 26 happen once.
        mStep = 4;
        if (lobby) lobby->setMode(26, 0);
        return;
    default: break;
    }
}

}  // namespace CslTown
