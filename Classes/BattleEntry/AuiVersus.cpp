/*
 * Turns a choice of team size into the lobby mode to open, once the entry is covered. The init
 * method fills the three frames, decides whether this is an event entry and greys the sizes the
 * festival refuses. From then on update runs a step machine on mStep: a press on a frame sets
 * mChosenMode and leads to that mode, to the purchase confirmation or to the missing-ticket
 * dialog.
 */
#include "BattleEntry/AuiVersus.h"

#include <string>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ui/CsltBattleEventBorad.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "engine/ui/Button.h"

namespace CslTown {

namespace kit = AuiEntryKit;

namespace {
// These arrays and those in Constants share one index, the team size less one, so a change of
// order in one has to be made in the others too.
const char* const kButtons[] = {"AuiVersus.frame1_button", "AuiVersus.frame2_button", "AuiVersus.frame3_button"};
const char* const kTitles[] = {"AUI_TXT_1vs1", "AUI_TXT_2vs2", "AUI_TXT_3vs3"};
const char* const kDescs[] = {"AUI_TXT_1vs1_VS_DESC", "AUI_TXT_2vs2_VS_DESC", "AUI_TXT_3vs3_VS_DESC"};
const char* const kPivots[] = {"pivot_1vs1_signboard", "pivot_2vs2_signboard", "pivot_3vs3_signboard"};
}  // namespace

const AuiVersusEntry::Constants AuiVersus::kConstants = {"AUI_TXT_VS", {48, 54, 60}, {5, 6, 7}};
const AuiVersusEntry::Constants AuiStVersus::kConstants = {"ST_VERSUS_TITLE", {134, 138, 142}, {22, 23, 24}};

AuiVersusEntry::AuiVersusEntry(const Constants& constants)
    : BuiBase(kScreenName, kLayoutFile), mConstants(constants) {}

AuiVersus::AuiVersus() : AuiVersusEntry(kConstants), Singleton<AuiVersus>(this) {}

AuiVersus* AuiVersus::create() { return kit::makeScreen<AuiVersus>([] { return new AuiVersus(); }); }

AuiStVersus::AuiStVersus() : AuiVersusEntry(kConstants), Singleton<AuiStVersus>(this) {}

AuiStVersus* AuiStVersus::create() { return kit::makeScreen<AuiStVersus>([] { return new AuiStVersus(); }); }

bool AuiVersusEntry::eventAllows(int size) {
    // Expects 0 to 2, as the index is not checked. A flag other than zero lets the size in;
    // without the request controller every size is refused.
    const AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    if (!req) return false;
    const FestivalInfo& festival = req->mFestivalInfo;
    const int flags[] = {festival.mSoloEntry, festival.mTagEntry, festival.mTrioEntry};
    return flags[size] != 0;
}

bool AuiVersusEntry::init() {
    if (!BuiBase::init()) return false;
    engine::ui::Widget* root = getRootWidget();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(kTitleIcon, mConstants.titleID, "AUI_TXT_SEL_MODE");
    for (int i = 0; i < 3; ++i) {
        auto* button = dynamic_cast<engine::ui::Button*>(getChildByNameRec(root, kButtons[i]));
        if (!button) continue;
        kit::setText(button, "title", kit::text(kTitles[i]));
        kit::setText(button, "text1", kit::text(kDescs[i]));
        kit::setText(button, "text2", kit::text("AUI_TXT_VS_TICKET_USE"));
    }
    const PlayerInfo* player = GetCurrentPlayerInfo();
    AuiCtrl* lobby = AuiCtrl::getInstance();
    // Settled once here and then read by update, so the entry rule stays the same while the screen
    // is open.
    mbEventMode = AuiCtrl::siRoomMode == kCodeRoom && player && player->mBattleEventSchedule.isMyRealEvent();
    kit::freePlayBand(root, mbEventMode, lobby ? lobby->getFreeBattlePassCount() : 0);
    if (CsltBattleEventBoradCtrl* boards = CsltBattleEventBoradCtrl::create()) {
        for (int i = 0; i < 3; ++i)
            kit::addBoards(boards, getChildByNameRec(root, kPivots[i]), &mConstants.boardKinds[i], 1, i, 0);
        boards->setUp();
    }
    if (mbEventMode) {
        for (int i = 0; i < 3; ++i)
            if (!eventAllows(i)) kit::grey(getChildByNameRec(root, kButtons[i]));
    }
    // Cleared on opening, so a flag left from an earlier visit does not carry over; update sets it
    // again once an event ticket is found.
    if (lobby) lobby->mbRealEvent = false;
    mStep = 0;
    mChosenMode = 3;
    scheduleUpdate();
    return true;
}

void AuiVersusEntry::update(float dt) {
    BuiBase::update(dt);
    AuiCtrl* lobby = AuiCtrl::getInstance();
    switch (mStep) {
    case 0: mStep = 1; break;
    case 1: {
        // Without a lobby no press is read, which is why the rest of this step can use lobby
        // unchecked.
        const int size = lobby ? kit::releasedButton(kButtons, 3) : -1;
        if (size < 0) break;
        if (mbEventMode && !eventAllows(size)) {
            if (InputManager* input = InputManager::getInstance()) input->clearLastReleased();
            break;
        }
        // The second frame gives size 1, so mode 54 in the free versus and 138 in the stadium one.
        mChosenMode = mConstants.modes[size];
        accept(false);
        if (mbEventMode) {
            if (kit::itemCount(kEventTicketItem) > 0) {
                lobby->mbRealEvent = true;
                lobby->setMode(mChosenMode, 0);
                return;
            }
            ErrorDialog::createForCurScene("DLT_MSG_no_event_ticket", -1, nullptr, nullptr);
            mStep = 3;
            break;
        }
        const PlayerInfo* player = GetCurrentPlayerInfo();
        const int tickets = player ? player->mVersusTicketCount : 0;
        // One versus ticket or one free pass is enough; with neither, the confirmation opens and
        // step 2 handles its answer.
        if (!mbNeedTicket || tickets > 0 || lobby->getFreeBattlePassCount() > 0) {
            lobby->setMode(mChosenMode, 0);
            return;
        }
        // The versus entry is bought without a purchase limit.
        setupConfirmCtrlBuyTicket(2, 0);
        mStep = 2;
        break;
    }
    case 2:
        if (kit::ticketConfirmStep(this, mChosenMode, mStep)) return;
        break;
    case 3:
        // Once the dialog is answered, the frames can be pressed again.
        if (ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE) mStep = 1;
        break;
    default: break;
    }
}

}  // namespace CslTown
