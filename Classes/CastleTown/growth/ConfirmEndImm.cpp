/*
 * Runs the confirmation as a small state machine. `open` shows the finish-now dialog and enters
 * the ruby step; after that `update` runs the current step once a frame and keeps the step it
 * returns as the next one. The ruby step waits for a button and then ends, or swaps to the
 * missing-rubies notice, whose closing also ends it. An ending goes through `quit`, which stores
 * the result for the opener's polling and parks the machine in its last step.
 */
#include "CastleTown/growth/ConfirmEndImm.h"

#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIUtil.h"

namespace CslTown {

namespace {

int rubiesHeld() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->getRubyCount() : 0;
}

}  // namespace

// Listed in the order of EStep, since a step's value selects its function; a new step needs its
// entry at the same place in both.
const ConfirmEndImm::StepFunc ConfirmEndImm::mStepFunctions[] = {
    &ConfirmEndImm::stepDisable, &ConfirmEndImm::stepCnfmRuby, &ConfirmEndImm::stepCnfmShop,
    &ConfirmEndImm::stepQuit};

ConfirmEndImm* ConfirmEndImm::create(MainController* controller) {
    ConfirmEndImm* confirm = ConfirmBase::create<ConfirmEndImm>(controller);
    if (confirm) confirm->scheduleUpdate();
    return confirm;
}

ConfirmEndImm::~ConfirmEndImm() {
    engine::safeRelease(mpSavingTimeDialog);
    engine::safeRelease(mpLackDialog);
}

void ConfirmEndImm::open(int price, const char*) {
    mPrice = price;
    // Kind 0 (the initial value), 3 and those above 18 create no dialog. The ruby step then finds
    // a null pointer and stays where it is.
    if (mEndImmKind >= 1 && mEndImmKind <= 18 && mEndImmKind != 3) {
        mDialogParam = UISavingTimeDialog::SAVEING_DIALOG_PARAM();
        mDialogParam.mode = UISavingTimeDialog::MODE_END_IMM;
        mDialogParam.kind = mEndImmKind;
        mDialogParam.price = price;
        mDialogParam.currency = UISavingTimeDialog::CURRENCY_RUBY;
        dropDialog(mpSavingTimeDialog);
        if (UISavingTimeDialog* dialog = UISavingTimeDialog::create()) {
            engine::safeAssign(mpSavingTimeDialog, dialog);
            dialog->openUI(mDialogParam, dialogLayer());
        }
    }
    mStep = STEP_CNFM_RUBY;
}

void ConfirmEndImm::update(float dt) {
    ConfirmBase::update(dt);
    mStep = runStep(this, mStepFunctions, mStep, dt);
}

ConfirmEndImm::EStep ConfirmEndImm::quit(int result) {
    setResult(result);
    return STEP_QUIT;
}

ConfirmEndImm::EStep ConfirmEndImm::stepDisable(float) { return STEP_DISABLE; }

ConfirmEndImm::EStep ConfirmEndImm::stepCnfmRuby(float) {
    UISavingTimeDialog* dialog = mpSavingTimeDialog;
    // A newer finish-now dialog has taken this one's place: it went with it.
    if (dialog && !UISavingTimeDialog::isLive(dialog)) {
        // The dialog is already gone from the screen, so just the retain is given back here
        // instead of going through `dropDialog`.
        engine::safeRelease(mpSavingTimeDialog);
        return quit(RESULT_CANCEL);
    }
    if (!dialog) return STEP_CNFM_RUBY;
    if (dialog->isClosedByCloseButton()) {
        dropDialog(mpSavingTimeDialog);
        return quit(RESULT_CANCEL);
    }
    if (dialog->getLastButton() != UIDialogBase::DLG_BTN_RUBY) return STEP_CNFM_RUBY;
    dropDialog(mpSavingTimeDialog);
    // Read at the press and not in `open`, so rubies gained or spent while the dialog was up
    // count. With a price of 30, holding 30 passes, while holding 12 opens the notice for the
    // missing 18.
    const int rubies = rubiesHeld();
    if (rubies < mPrice) {
        if (UILackDialog* notice = UILackDialog::create()) {
            engine::safeAssign(mpLackDialog, notice);
            notice->shopOpen("DLT_MSG_confirm_shortage_shop", UIUtil::textOf("DLT_TITLE_end_immediately").c_str(),
                             mPrice - rubies, dialogLayer(), false);
        }
        return STEP_CNFM_SHOP;
    }
    return quit(RESULT_END_IMM);
}

// Closing the notice cancels even if the player has enough rubies by then; finishing now has to be
// asked for again.
ConfirmEndImm::EStep ConfirmEndImm::stepCnfmShop(float) {
    if (!mpLackDialog) return STEP_CNFM_SHOP;
    if (mpLackDialog->isClosedByCloseButton()) {
        dropDialog(mpLackDialog);
        return quit(RESULT_CANCEL);
    }
    return STEP_CNFM_SHOP;
}

ConfirmEndImm::EStep ConfirmEndImm::stepQuit(float) { return STEP_QUIT; }

void ConfirmEndImm::dropDialogs() {
    dropDialog(mpSavingTimeDialog);
    dropDialog(mpLackDialog);
}

// Removed by its owner with a dialog still up: the dialog goes too.
void ConfirmEndImm::cleanup() {
    dropDialogs();
    ConfirmBase::cleanup();
}

}  // namespace CslTown
