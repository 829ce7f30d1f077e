/*
 * Holds the shared steps of the waiting rooms' step machines, which a room calls from its own
 * update. The methods work on mStep, mStartTimer and the poller, and most return true once they
 * have moved the room on, so the caller can stop for that frame. addPoller has to run first,
 * because the poller is used elsewhere without a null check. Lobby calls go through three small
 * helpers that do nothing without a lobby.
 */
#include "BattleEntry/AuiRoomSteps.h"

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "CastleTown/CsltUICodeDialog.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"

namespace CslTown {

void AuiRoomSteps::addPoller(CslTownBtlEntryPolling* poller) {
    poller->setPosition(engine::Point(kPollerX, kPollerY));
    addChild(poller, kPollerZ, kPollerTag);
    mpPolling = poller;
}

bool AuiRoomSteps::maintenanceOrFailure(int maintenanceStep, int failedStep) {
    // Maintenance is tested before the poller, so when both apply only the maintenance dialog
    // opens and maintenanceStep wins.
    if (AuiEntryKit::battleMaintenance()) {
        if (CsltUICodeDialog* dialog = CsltUICodeDialog::mpInstance) dialog->removeFromParent();
        ErrorDialog::createForCurScene("DLT_ERR_BTL_MAINTE", -1, nullptr, nullptr);
        mStep = maintenanceStep;
        return true;
    }
    if (mpPolling->mPollingMode == CslTownBtlEntryPolling::POLLING_MODE_FAILED) {
        if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) req->createErrorDialog(mpPolling->mErrorCode);
        mStep = failedStep;
        return true;
    }
    return false;
}

bool AuiRoomSteps::membersChanged() {
    if (!mpPolling->mbMemberInfoUpdated) return false;
    // Cleared before the redraw, so one update from the poller gives one redraw.
    mpPolling->mbMemberInfoUpdated = false;
    redrawMembers(true);
    return true;
}

bool AuiRoomSteps::rejectPressed() {
    const int slot = getPushedRejectButton();
    if (slot < 1) return false;
    for (ClientInfo& member : mMemberInfoArr) {
        if (member.mIndex != slot || member.mUserID == 0) continue;
        mpPolling->mExpelQueue.push_back(static_cast<int>(member.mUserID));
        // A user ID of 0 marks the entry as empty, so a second press on the same slot queues
        // nobody.
        member.mUserID = 0;
        redrawMembers(false);
        acceptCloseVoice2();
        setAttackButtonBright(false);
        break;
    }
    // Cleared even when the slot held no member, or the same press would be read again on the next
    // call.
    if (InputManager* input = InputManager::getInstance()) input->clearLastReleased();
    return true;
}

void AuiRoomSteps::hostOpeningStep() {
    if (mStep == 0) kickCountDown(mpPolling->mCreateDate.c_str(), false);
    // Each call adds one, so a room calls this only in steps 0 and 1 and arrives at step 2.
    ++mStep;
}

bool AuiRoomSteps::hostWaitOver() {
    if (maintenanceOrFailure(6, 5)) return true;
    if (!countDownOver()) return false;
    cancel();
    backToChat(25);
    return true;
}

void AuiRoomSteps::waitForBattle(int step) {
    backClose(false);
    startWait();
    mStep = step;
}

bool AuiRoomSteps::startWaitOver(float dt) {
    // Each call takes dt off, so call this or battleStarted once per frame, not both.
    mStartTimer -= dt;
    return mStartTimer <= 0.f;
}

bool AuiRoomSteps::battleStarted(float dt) {
    if (!startWaitOver(dt)) return false;
    toMode(mShape.battleStartMode);
    return true;
}

bool AuiRoomSteps::errorDialogOpen() { return ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE; }

bool AuiRoomSteps::leftAfterDialog(int next, int doneStep, bool reopenBack) {
    if (errorDialogOpen()) return false;
    if (reopenBack) backClose(true);
    mStep = doneStep;
    toMode(next);
    return true;
}

void AuiRoomSteps::toMode(int mode) {
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->setMode(mode, 0);
}

void AuiRoomSteps::backToChat(int mode) {
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->setBackModeForChat(mode, 0);
}

void AuiRoomSteps::backClose(bool on) {
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->setBackCloseEnable(on, on);
}

}  // namespace CslTown
