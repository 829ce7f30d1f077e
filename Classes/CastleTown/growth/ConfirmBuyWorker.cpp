/*
 * Confirms a shop purchase paid in keen, dragon medals, rubies or a free boost ticket, and reports
 * the answer as a result without carrying out the purchase. open looks up the master record, notes
 * balance and price, picks one dialog by item kind and category and sets the first step. update
 * then runs one step per frame, which reads the last button of whichever dialog pointer is set. A
 * shortage leads on to an offer and, when rubies are lacking too, to a notice. A cancel at any
 * stage ends the confirmation and does not return to an earlier dialog.
 */
#include "CastleTown/growth/ConfirmBuyWorker.h"

#include <algorithm>

#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/ShopItem.h"
#include "CastleTown/ui/UIBuyLuckyEggDialog.h"
#include "CastleTown/ui/UIClubCardDialog.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UISavingTimeDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "CastleTown/ui/UIWorkerBuyDialog.h"
#include "CastleTown/CastleTownMain.h"
#include "GUI/ErrorDialog.h"
#include "GUI/UITextDialog.h"

namespace CslTown {

namespace {

// The kKind values are compared with itemKind, what is bought, and the kPrice values with
// unitType, what it is paid in. Both sets contain 1, so they must not be mixed.
constexpr int kKindWorker = 8;
constexpr int kKindKeen = 1;
constexpr int kKindTrainingBoost = 10;
constexpr int kPriceKeen = 1;
constexpr int kPriceFood = 2;
constexpr int kPriceDragonMedal = 11;
// Lets a dragon-medal shortage be bought with rubies when not 0.
constexpr int kTuningDragonMedalRuby = 576;

// Looked up on each call, so balances read through it are current. It can be null, and the users
// below test for that.
const PlayerInfo* player() { return GetCurrentPlayerInfo(); }
DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

bool isRubyKind(int kind) { return kind == 5 || kind == 6; }

// A dialog its close button or the back key closed is a cancel.
bool isCancelled(const UIDialogBase* dialog) { return dialog->isClosedByCloseButton(); }

// Without master data the answer is false, which hides the ruby button on the medal notice.
bool dragonMedalsForRubies() {
    DataBase::MasterData* m = master();
    return m && m->mMasterValueArray.getRecordValueByID(kTuningDragonMedalRuby, true) != 0;
}

// The position matters: entry i belongs to ticket kind TICKET_S + i in open.
const char* const kTrainingBoostKeys[] = {"BOOST_TRAINING_1440", "BOOST_TRAINING_4320", "BOOST_TRAINING_10080"};

}  // namespace

ConfirmBuyWorker* ConfirmBuyWorker::mpInstance = nullptr;

// runStep receives mStep together with this table, so the order here has to match the step enum.
const ConfirmBuyWorker::StepFunc ConfirmBuyWorker::mStepFunctions[] = {
    &ConfirmBuyWorker::stepDisable,  &ConfirmBuyWorker::stepCnfmRes,  &ConfirmBuyWorker::stepCnfmResAndRuby,
    &ConfirmBuyWorker::stepCnfmRuby, &ConfirmBuyWorker::stepCnfmShop, &ConfirmBuyWorker::stepQuit};

ConfirmBuyWorker::ConfirmBuyWorker() : ConfirmBase(nullptr) { takeOverLive(mpInstance, this); }

void ConfirmBuyWorker::endAsReplaced() {
    ConfirmBase::endAsReplaced();
    mStep = STEP_QUIT;
}

ConfirmBuyWorker::~ConfirmBuyWorker() {
    readyToClose();
    // A newer confirmation may hold the pointer by now and must keep it.
    if (mpInstance == this) mpInstance = nullptr;
}

ConfirmBuyWorker* ConfirmBuyWorker::create(MainController* controller) {
    ConfirmBuyWorker* confirm = ConfirmBase::create<ConfirmBuyWorker>(controller);
    if (confirm) confirm->scheduleUpdate();
    return confirm;
}

// Price kinds and ticket kinds share this one switch. An unknown kind, or no player, counts as 0
// held.
int ConfirmBuyWorker::getResCustom(int kind) const {
    const PlayerInfo* p = player();
    if (!p) return 0;
    switch (kind) {
        case kPriceKeen: return p->getKeenCount();
        case kPriceFood: return p->getFoodCount();
        case 5:
        case 6: return p->getRubyCount();
        case 7: return p->getCastlePt();
        // Dragon medals count none: a medal price always goes to the medal notice.
        case TICKET_S:
        case TICKET_M:
        // Turns the kind into an index from 0 to 2, which relies on the three ticket kinds being
        // consecutive.
        case TICKET_L: return p->mFreeBoostTicketCount[kind - TICKET_S];
        default: return 0;
    }
}

int ConfirmBuyWorker::getResCount() const { return mpMaster ? getResCustom(mpMaster->unitType) : 0; }

// Converts only the shortfall: a price of 1000 with 400 held converts 600. Medals have their own
// rate, and other kinds go by the keen rate.
int ConfirmBuyWorker::calcNeedRuby() const {
    const int missing = mPrice - mHeld;
    if (missing < 1) return 0;
    if (mpMaster && mpMaster->unitType == kPriceDragonMedal) return calcRubyForDragonMedal(missing);
    return calcRubyForKeen(missing, true);
}

// For a paid-only item just the paid rubies count, so a player with enough rubies in total can
// still be short.
int ConfirmBuyWorker::rubiesHeld() const {
    const PlayerInfo* p = player();
    if (!p) return 0;
    return mbPaidOnly ? p->mPaidRubyCount : p->getRubyCount();
}

// Gives the rubies the purchase takes, which depends on the price kind. A ruby price is needed in
// full, with mPriceOverride going first when positive; keen, medals and food need only their
// shortfall converted. For the rest a positive override counts, otherwise 0. openShopConfirmDlg
// subtracts rubiesHeld from this.
int ConfirmBuyWorker::rubiesNeeded() const {
    const int kind = mpMaster ? mpMaster->unitType : 0;
    const int missing = mPrice - mHeld;
    if (isRubyKind(kind)) return mPriceOverride > 0 ? mPriceOverride : mPrice;
    if (kind == kPriceKeen || kind == kPriceDragonMedal) return calcNeedRuby();
    if (kind == kPriceFood) return missing < 1 ? 0 : calcRubyForFood(missing, nullptr);
    return std::max(mPriceOverride, 0);
}

void ConfirmBuyWorker::open(int shopItemID, const ShopItem* item) {
    mShopItemID = shopItemID;
    DataBase::MasterData* m = master();
    mpMaster = m ? m->mMasterShopArray.getRecord(shopItemID, false) : nullptr;
    if (!mpMaster) {
        // Nothing to price it by.
        mStep = quit(RESULT_CANCEL);
        return;
    }
    // Noted once; stepCnfmRes and the shortage sums use this number, while the ruby checks read
    // the balance again at the press.
    mHeld = getResCount();
    mPrice = mpMaster->prime;
    if (item) {
        mCategory = item->cat1;
        mbPaidOnly = item->paidRubyOnly;
    }
    // A worker is priced from the master record alone, so it is handled before the test that
    // demands an item.
    if (mpMaster->itemKind == kKindWorker) {
        openWorker();
        return;
    }
    if (!item) {
        mStep = quit(RESULT_CANCEL);
        return;
    }
    switch (mCategory) {
        case CAT_KEEN_PACK: {
            auto* dialog = UIBuyLuckyEggDialog::create();
            if (!dialog) return;  // stays idle
            std::string message;
            const DataBase::MasterDialog* record = m->mMasterDialogArray.getRecord("DLT_MSG_buy_keen", true);
            const std::string text = record && !record->dlgTID.empty() ? UIUtil::textOf(record->dlgTID.c_str()) : "";
            const std::string title = record && !record->ttlTID.empty() ? UIUtil::textOf(record->ttlTID.c_str()) : "";
            std::string once;
            // The percentage goes in first and the amount second, the second call working on the
            // first one's output. This relies on replaceString filling one %d per call.
            UIUtil::replaceString(text, "%d", std::to_string(item->percent), once);
            UIUtil::replaceString(once, "%d", std::to_string(item->itemNum), message);
            engine::safeAssign(mpCurrentDialog, static_cast<UIDialogBase*>(dialog));
            dialog->open("DLT_MSG_buy_keen", title, message, dialogLayer(), nullptr, nullptr);
            dialog->setRubyCountPlusIcon(item->prime, false, 0);
            dialog->setItem(item->mdl, item->anm);
            const PlayerInfo* p = player();
            // Without a player or a running discount the pointer is null and the balloon is left
            // out.
            if (const DataBase::MasterEventEffect* discount = p ? p->checkRookieRubyDiscount() : nullptr)
                dialog->setRookieRubyDiscountBalloon(discount->lvMax);
            // From here the ruby step and the notice go by the item's price and not by the
            // record's prime.
            mPriceOverride = item->prime;
            mStep = STEP_CNFM_RUBY;
            return;
        }
        // This category gets no dialog; the opener receives its cancel at once.
        case CAT_UNIT_HOLD: mStep = quit(RESULT_CANCEL); return;
        case CAT_CLUB_CARD: {
            UIClubCardDialog* dialog = UIClubCardDialog::create();
            if (!dialog) {
                mStep = quit(RESULT_CANCEL);
                return;
            }
            engine::safeAssign(mpCurrentDialog, static_cast<UIDialogBase*>(dialog));
            dialog->openUI(*item, UIClubCardDialog::VIEW_PURCHASE);
            mStep = STEP_CNFM_RUBY;
            return;
        }
        default: break;
    }
    bool ticket = false;
    if (item->itemKind == kKindTrainingBoost) {
        for (int i = 0; i < 3; ++i) {
            // Finds which boost length this item is. If its ID is the value stored under the
            // second key, i is 1 and the tickets of kind TICKET_S + 1 are counted.
            if (m->mMasterValueArray.getRecordValue(kTrainingBoostKeys[i], true) != item->id) continue;
            if (getResCustom(TICKET_S + i) > 0) {
                mTicketKind = TICKET_S + i;
                ticket = true;
            }
            // The matching length is found, so the search ends whether or not a ticket is held;
            // without one the item is sold at its price.
            break;
        }
    }
    UIWorkerBuyDialog::WORKER_BUY_PARAM param;
    param.shopItemID = shopItemID;
    param.kind = mpMaster->itemKind;
    param.freeTicket = ticket;
    param.magnification = item->effScale;
    UIWorkerBuyDialog* dialog = UIWorkerBuyDialog::create();
    if (!dialog || !dialog->openUI(param, dialogLayer())) {
        // A kind the dialog has no page for.
        mStep = quit(RESULT_CANCEL);
        return;
    }
    engine::safeAssign(mpPurchaseDialog, dialog);
    // The ticket page is answered in this step too; stepCnfmRuby tells the cases apart by
    // hasFreeTicket.
    mStep = STEP_CNFM_RUBY;
}

void ConfirmBuyWorker::openWorker() {
    UISavingTimeDialog::SAVEING_DIALOG_PARAM param;
    param.mode = UISavingTimeDialog::MODE_WORKER;
    param.kind = mpMaster->itemNum;
    param.price = mpMaster->prime;
    param.currency = mpMaster->unitType;
    param.extra[0] = mpMaster->prime2;
    param.extra[1] = mpMaster->unitType2;
    const int kind = mpMaster->unitType;
    if (kind != kPriceKeen && kind != kPriceDragonMedal && !isRubyKind(kind)) {
        // No dialog prices it: give the opener its answer.
        mStep = quit(RESULT_CANCEL);
        return;
    }
    // Kinds 5 and 6 become the dialog's single ruby currency.
    if (isRubyKind(kind)) param.currency = UISavingTimeDialog::CURRENCY_RUBY;
    UISavingTimeDialog* dialog = UISavingTimeDialog::create();
    if (!dialog || !dialog->openUI(param, dialogLayer())) {
        mStep = quit(RESULT_CANCEL);
        return;
    }
    engine::safeAssign(mpWorkerDialog, dialog);
    // A ruby price goes straight to the ruby check. Keen and medals pass through stepCnfmRes
    // first, where a shortage can still be turned into rubies.
    mStep = isRubyKind(kind) ? STEP_CNFM_RUBY : STEP_CNFM_RES;
}

void ConfirmBuyWorker::openResAndRubyConfirmDlg() {
    const std::string title = UIUtil::textOf("DLT_TITLE_confirm_wrk");
    if (mpMaster->unitType == kPriceDragonMedal) {
        UITextDialog* notice = UIUtil::createShortageDMedalDlg(mPrice - mHeld, title.c_str(), nullptr, nullptr);
        if (!notice) return;
        // Without the tuning value the shortage cannot be bought.
        if (!dragonMedalsForRubies()) notice->setEnabledAndVisibility("CstDlgTxt.dialog_ruby", false, false);
        else notice->setRubyCountPlusIcon(calcNeedRuby(), false, 0);
        // Kept in mpCurrentDialog and not in mpShortageOffer: stepCnfmResAndRuby uses that
        // difference to accept the OK button from the medal notice alone.
        engine::safeAssign(mpCurrentDialog, static_cast<UIDialogBase*>(notice));
        return;
    }
    UILackDialog* offer = UILackDialog::create();
    if (!offer) return;
    // With a price of 1000 and 400 held, the offer names 600 missing keen and the rubies for them.
    offer->keenOpen("DLT_MSG_confirm_shortage_keen", title.c_str(), mPrice - mHeld, calcNeedRuby(), dialogLayer());
    engine::safeAssign(mpShortageOffer, offer);
}

void ConfirmBuyWorker::openShopConfirmDlg() {
    const std::string title =
        UIUtil::textOf(mpMaster && mpMaster->itemKind == kKindKeen ? "DLT_TITLE_buy_keen" : "DLT_TITLE_confirm_wrk");
    UILackDialog* notice = UILackDialog::create();
    if (!notice) return;
    // Both sides of the difference honour mbPaidOnly: 250 needed and 100 countable rubies give
    // 150.
    notice->shopOpen("DLT_MSG_confirm_shortage_keen", title.c_str(), rubiesNeeded() - rubiesHeld(), dialogLayer(),
                     mbPaidOnly);
    engine::safeAssign(mpRubyNotice, notice);
}

void ConfirmBuyWorker::update(float dt) {
    ConfirmBase::update(dt);
    mStep = runStep(this, mStepFunctions, mStep, dt);
}

// Sets the result and names the next step, but closes nothing. Steps drop their dialogs before
// they return through it.
ConfirmBuyWorker::EStep ConfirmBuyWorker::quit(int result) {
    setResult(result);
    return STEP_QUIT;
}

ConfirmBuyWorker::EStep ConfirmBuyWorker::stepDisable(float) { return STEP_DISABLE; }

ConfirmBuyWorker::EStep ConfirmBuyWorker::stepCnfmRes(float) {
    if (!mpWorkerDialog) return STEP_CNFM_RES;
    // Cancel comes before the button, so a closed dialog is not taken for an answer.
    if (isCancelled(mpWorkerDialog)) {
        dropDialog(mpWorkerDialog);
        return quit(RESULT_CANCEL);
    }
    const int button = mpWorkerDialog->getLastButton();
    // The money button answers for keen, the other for dragon medals. Any other value means there
    // is no answer yet.
    if (button != UIDialogBase::DLG_BTN_MONEY && button != UIDialogBase::DLG_BTN_DRAGON_MEDAL) return STEP_CNFM_RES;
    dropDialog(mpWorkerDialog);
    if (mHeld < mPrice) {
        openResAndRubyConfirmDlg();
        return STEP_CNFM_RES_AND_RUBY;
    }
    return quit(RESULT_BUY);
}

ConfirmBuyWorker::EStep ConfirmBuyWorker::payWithRubies(int held, int price) {
    // An exact balance is enough: 100 against 100 buys, 99 against 100 opens the notice.
    if (held >= price) return quit(RESULT_BUY);
    openShopConfirmDlg();
    return STEP_CNFM_SHOP;
}

ConfirmBuyWorker::EStep ConfirmBuyWorker::stepCnfmResAndRuby(float) {
    // openResAndRubyConfirmDlg fills one of these two, depending on the price kind.
    UIDialogBase* dialog = mpShortageOffer ? static_cast<UIDialogBase*>(mpShortageOffer) : mpCurrentDialog;
    if (!dialog) return STEP_CNFM_RES_AND_RUBY;
    if (isCancelled(dialog)) {
        readyToClose();
        return quit(RESULT_CANCEL);
    }
    const int button = dialog->getLastButton();
    // OK on the medal notice merely acknowledges the shortage, so it ends as a cancel.
    if (button == UIDialogBase::DLG_BTN_OK && dialog == mpCurrentDialog) {
        dropDialog(mpCurrentDialog);
        return quit(RESULT_CANCEL);
    }
    if (button != UIDialogBase::DLG_BTN_RUBY) return STEP_CNFM_RES_AND_RUBY;
    // The button was read above because dialog must not be used once its owner has been dropped.
    dropDialog(mpShortageOffer);
    dropDialog(mpCurrentDialog);
    // The rubies are counted now, not when the offer opened. This result sets a shortage covered
    // by rubies apart from a plain purchase.
    if (rubiesHeld() >= calcNeedRuby()) return quit(RESULT_BUY_RUBY);
    openShopConfirmDlg();
    return STEP_CNFM_SHOP;
}

ConfirmBuyWorker::EStep ConfirmBuyWorker::stepCnfmRuby(float) {
    if (mpPurchaseDialog) {
        // The purchase dialog has a No button besides its close button, and both mean cancel.
        if (isCancelled(mpPurchaseDialog) || mpPurchaseDialog->getLastButton() == UIDialogBase::DLG_BTN_NO) {
            dropDialog(mpPurchaseDialog);
            return quit(RESULT_CANCEL);
        }
        const int button = mpPurchaseDialog->getLastButton();
        // On a ticket page only Yes buys, and no rubies are compared.
        if (mpPurchaseDialog->hasFreeTicket()) {
            if (button != UIDialogBase::DLG_BTN_YES) return STEP_CNFM_RUBY;
            dropDialog(mpPurchaseDialog);
            // The tickets are counted again, since the last one may have gone after open. With
            // none left an error is shown and the purchase ends as a cancel.
            if (getResCustom(mTicketKind) > 0) return quit(RESULT_BUY);
            engine::Node* scene = CastleTownMain::mpInstance;
            ErrorDialog::create("DLT_MSG_less_free_bst_ticket", scene ? scene : dialogLayer(), nullptr, nullptr);
            return quit(RESULT_CANCEL);
        }
        if (button != UIDialogBase::DLG_BTN_RUBY) return STEP_CNFM_RUBY;
        dropDialog(mpPurchaseDialog);
        // Compares in the price's own unit, with the balance as it is at the press and not the one
        // noted in open.
        return payWithRubies(getResCount(), mPrice);
    }
    // A worker priced in rubies answers through its own dialog's ruby button.
    UIDialogBase* dialog = mpCurrentDialog ? mpCurrentDialog : static_cast<UIDialogBase*>(mpWorkerDialog);
    if (!dialog) return STEP_CNFM_RUBY;
    if (isCancelled(dialog)) {
        readyToClose();
        return quit(RESULT_CANCEL);
    }
    if (dialog->getLastButton() != UIDialogBase::DLG_BTN_RUBY) return STEP_CNFM_RUBY;
    dropDialog(mpCurrentDialog);
    dropDialog(mpWorkerDialog);
    // A keen pack is checked against its item price through the override; a worker falls back to
    // the record's prime.
    return payWithRubies(rubiesHeld(), mPriceOverride > 0 ? mPriceOverride : mPrice);
}

// The notice offers no way on to a purchase here: closing it gives a cancel, and until then the
// step waits.
ConfirmBuyWorker::EStep ConfirmBuyWorker::stepCnfmShop(float) {
    if (!mpRubyNotice) return STEP_CNFM_SHOP;
    if (isCancelled(mpRubyNotice)) {
        dropDialog(mpRubyNotice);
        return quit(RESULT_CANCEL);
    }
    return STEP_CNFM_SHOP;
}

// Unlike the egg confirmations, this step closes nothing; cleanup and the destructor call
// readyToClose.
ConfirmBuyWorker::EStep ConfirmBuyWorker::stepQuit(float) { return STEP_QUIT; }

// Names all five dialog pointers, because which of them is set depends on the item and on how far
// the steps have come. A new dialog member has to be added here as well.
void ConfirmBuyWorker::readyToClose() {
    dropDialog(mpCurrentDialog);
    dropDialog(mpWorkerDialog);
    dropDialog(mpShortageOffer);
    dropDialog(mpRubyNotice);
    dropDialog(mpPurchaseDialog);
}

void ConfirmBuyWorker::cleanup() {
    // This class's dialogs are given up before the base cleans up the object they belong to.
    readyToClose();
    ConfirmBase::cleanup();
}

}  // namespace CslTown
