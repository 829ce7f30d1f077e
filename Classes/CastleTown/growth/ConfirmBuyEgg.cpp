/*
 * Runs the purchase confirmations of ordinary and special eggs as two small state machines. open
 * stores the price and builds the panel; update then runs one step per frame, and the step's
 * return value becomes mStep. A decide press compares mHeld with mPrice and leads to a price
 * dialog, a shortage offer or the missing-rubies notice, and a cancel there leads back to the
 * panel step. An accepted purchase sets the result, takes down the panel and dialogs and rests in
 * STEP_QUIT. ConfirmEggBase holds the price fields and the two shortage dialogs that both machines
 * use.
 */
#include "CastleTown/growth/ConfirmBuyEgg.h"

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/UIUnitDetail.h"
#include "CastleTown/lab/UISpecialEggDetail.h"
#include "CastleTown/ui/UIBuyLuckyEggDialog.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/UITextDialog.h"

namespace CslTown {

namespace {

// Heads both the shortage offer and the missing-rubies notice, for either egg.
constexpr const char* kTitle = "DLT_TITLE_confirm_egg";
// Closes the text of the price dialog that lists presents; the plain price dialogs do not add it
// here.
constexpr const char* kAgreement = "BUY_UNIT_EGG_AGREEMENT";

}  // namespace

// --- what both share ------------------------------------------------------------------------------

void ConfirmEggBase::setPrice(int held, int price, int priceKind) {
    // These numbers are a snapshot: the steps compare them on each decide press without asking for
    // the balance again, so held must be current when open is called. Only the ruby count is read
    // afresh later, through allRubies.
    mHeld = held;
    mPrice = price;
    // Kind 5 is rubies as much as 6 is: never the castle points' road.
    mPriceKind = priceKind == 5 ? kPriceRuby : priceKind;
}

// Reads the count at the moment of the call. Without player info it gives 0, so any positive need
// then counts as missing.
int ConfirmEggBase::allRubies() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->getRubyCount() : 0;
}

// The close button wins over whatever button was last recorded. A dialog that is still open and
// has no accepted button is not cancelled, so the calling step goes on waiting.
bool ConfirmEggBase::isCancelled(const UIDialogBase* dialog, std::initializer_list<int> accepted) {
    if (dialog->isClosedByCloseButton()) return true;
    return dialog->getState() == UIDialogBase::STATE_CLOSED && !isAccepted(dialog, accepted);
}

// Looks at the last button alone and ignores how the dialog closed. Callers therefore ask
// isCancelled first, or a dialog shut by its close button could pass as accepted.
bool ConfirmEggBase::isAccepted(const UIDialogBase* dialog, std::initializer_list<int> accepted) {
    for (int button : accepted)
        if (dialog->getLastButton() == button) return true;
    return false;
}

// The amount shown is mPrice - mHeld, so this is for use while mHeld < mPrice: a price of 500 with
// 320 held shows 180 missing. The rubies argument is what those 180 cost. withAgreement reaches
// only the castle-point form; the keen form ignores it.
void ConfirmEggBase::openShortageOffer(bool keen, int rubies, bool withAgreement) {
    dropDialog(mpShortageOffer);
    UILackDialog* offer = UILackDialog::create();
    if (!offer) return;
    const std::string title = UIUtil::textOf(kTitle);
    if (keen)
        offer->keenOpen("DLT_MSG_confirm_shortage_Keen", title.c_str(), mPrice - mHeld, rubies, dialogLayer());
    else
        offer->cpOpen("DLT_MSG_confirm_shortage_CP", title.c_str(), mPrice - mHeld, rubies, dialogLayer(),
                      withAgreement);
    engine::safeAssign(mpShortageOffer, offer);
}

// The caller works out missingRubies, because it differs by road: the price's own shortfall for a
// ruby price, or the rubies still lacking for a converted shortage.
void ConfirmEggBase::openRubyNotice(int missingRubies, bool paidOnly) {
    dropDialog(mpRubyNotice);
    UILackDialog* notice = UILackDialog::create();
    if (!notice) return;
    const std::string title = UIUtil::textOf(kTitle);
    notice->shopOpen("DLT_MSG_confirm_shortage_shop", title.c_str(), missingRubies, dialogLayer(), paidOnly);
    engine::safeAssign(mpRubyNotice, notice);
}

// Either sign of closing is enough, the closed state or the close button. With no notice the
// answer is false.
bool ConfirmEggBase::isRubyNoticeClosed() const {
    return mpRubyNotice &&
           (mpRubyNotice->getState() == UIDialogBase::STATE_CLOSED || mpRubyNotice->isClosedByCloseButton());
}

void ConfirmEggBase::dropOffers() {
    dropDialog(mpShortageOffer);
    dropDialog(mpRubyNotice);
}

// --- the ordinary egg -----------------------------------------------------------------------------

ConfirmBuyEgg* ConfirmBuyEgg::mpInstance = nullptr;

// The entries stand in the order of EStep, and runStep receives mStep together with this table. A
// new step has to be inserted at the same place in both.
const ConfirmBuyEgg::StepFunc ConfirmBuyEgg::mStepFunctions[] = {
    &ConfirmBuyEgg::stepDisable,     &ConfirmBuyEgg::stepCnfmRes,    &ConfirmBuyEgg::stepCnfmRuby,
    &ConfirmBuyEgg::stepCnfmShop,    &ConfirmBuyEgg::stepCnfmRubyBuy, &ConfirmBuyEgg::stepCnfmCpBuy,
    &ConfirmBuyEgg::stepCnfmBonusCheck, &ConfirmBuyEgg::stepQuit};

ConfirmBuyEgg::ConfirmBuyEgg() { takeOverLive(mpInstance, this); }

// Only the step changes here; the panel and dialogs come down on the next update, when stepQuit
// calls readyToClose.
void ConfirmBuyEgg::endAsReplaced() {
    ConfirmBase::endAsReplaced();
    mStep = STEP_QUIT;
}

ConfirmBuyEgg::~ConfirmBuyEgg() {
    // The panel and dialogs are retained members, so they must be given back here even if cleanup
    // did not run before.
    readyToClose();
    // A newer confirmation may already have taken the pointer; clearing it without the test would
    // lose the live one.
    if (mpInstance == this) mpInstance = nullptr;
}

ConfirmBuyEgg* ConfirmBuyEgg::create(MainController* controller) {
    ConfirmBuyEgg* confirm = ConfirmBase::create<ConfirmBuyEgg>(controller);
    // The steps run only from update, so without this the confirmation would never react to a
    // press.
    if (confirm) confirm->scheduleUpdate();
    return confirm;
}

void ConfirmBuyEgg::open(int unitID, int held, int price, int priceKind, bool precede, int boardNumber, bool paidOnly) {
    mUnitID = unitID;
    setPrice(held, price, priceKind);
    mbPrecede = precede;
    mBoardNumber = boardNumber;
    mbPaidOnly = paidOnly;
    // openPanel reads the unit, price, board and paid-only fields set above, and the presents from
    // setShopBonus, so it has to follow them.
    openPanel();
    // Until now mStep is STEP_DISABLE, so updates that come before open do nothing.
    mStep = STEP_CNFM_RES;
}

void ConfirmBuyEgg::openPanel() {
    // A panel that is already up is kept as it was set up.
    if (mpPanel) return;
    UIUnitDetail* panel = UIUnitDetail::create(getController());
    if (!panel) return;
    dialogLayer()->addChild(panel);
    UIUnitDetail::Config config;
    config.mUnitID = mUnitID;
    config.mDisplayType = UIUnitDetail::DISPLAY_EGG_BUY;
    config.mbSimple = false;
    config.mBgKind = UIUnitDetail::BG_EGG;
    config.mBgRecordID = 1;
    config.condButtonAllowed = false;
    config.arrowsAllowed = true;
    panel->setup(config);
    panel->setPositionX(panel->getPositionX() - UIUtil::getCorrectWidthByScreen() / 2.f);
    // The castle-point price goes with a flag that tells whether the player is short: 300 held of
    // 500 gives true. For rubies the flag's place holds a fixed false, and other kinds put no
    // price on the panel here.
    if (mPriceKind == kPriceCastlePt) panel->setCP(mPrice, mHeld < mPrice, mBoardNumber);
    else if (mPriceKind == kPriceRuby) panel->setRuby(mPrice, false, mbPrecede, mBoardNumber, mbPaidOnly);
    if (!mBonus.empty()) panel->visiblePresentBox();
    panel->open();
    engine::safeAssign(mpPanel, panel);
}

// With a price of 500 and 320 held, the 180 missing points are converted to rubies. An exact or
// larger balance gives 0 without calling the conversion.
int ConfirmBuyEgg::calcNeedRuby() const { return mPrice - mHeld < 1 ? 0 : calcRubyForCastlePt(mPrice - mHeld); }

// Writes one formatted line per present, from its name and value. An item without a record or a
// name still gets its line, with an empty name, so the number of lines matches mBonus. The two
// leading line breaks set the list apart from what precedes it.
std::string ConfirmBuyEgg::getBonusItemText(int withoutHelp) const {
    std::string text = "\n\n";
    const std::string format = UIUtil::textOf("DLT_MSG_shop_bonus_detail");
    DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    for (const ShopItem::shopBonusItems& bonus : mBonus) {
        const DataBase::MasterItem* item = master ? master->mMasterItemArray.getRecord(bonus.itemID, true) : nullptr;
        const std::string name = item && !item->nameTid.empty() ? UIUtil::textOf(item->nameTid.c_str()) : "";
        text += UIUtil::formatText(format, {name, bonus.value});
    }
    if (withoutHelp == 0) text += UIUtil::textOf("DLT_MSG_shop_bonus_help");
    return text;
}

// The dialog may fail to open, which is why stepCnfmRes tests mpTextDialog before setting the
// count on it.
void ConfirmBuyEgg::openTextDialog(const char* dialogID) {
    dropDialog(mpTextDialog);
    engine::safeAssign(mpTextDialog, UITextDialog::createAndOpen(dialogID, dialogLayer(), nullptr, nullptr));
}

namespace {

// Puts the dialog on the layer before opening it. The caller sets the text and keeps the result in
// mpTextDialog; on null it has nothing to fill.
UITextDialog* openScrollDialog(const char* dialogID, engine::Node* layer) {
    UITextScrollDialog* dialog = UITextScrollDialog::create(engine::Point(0.f, 0.f), 0, 5);
    if (!dialog) return nullptr;
    layer->addChild(dialog);
    dialog->open(dialogID, layer, nullptr, nullptr);
    return dialog;
}

}  // namespace

// kind decides the message and the count icon together, and must agree with the buy step that
// follows, since that step accepts only the ruby or only the castle-point button. A kind other
// than kPriceRuby is treated as castle points.
void ConfirmBuyEgg::createBuyAddBonusDialog(int kind) {
    dropDialog(mpTextDialog);
    const char* id = kind == kPriceRuby ? (mbPaidOnly ? "DLT_MSG_confirm_ruby_paid" : "DLT_MSG_confirm_ruby")
                                        : "DLT_MSG_confirm_egg";
    UITextDialog* dialog = openScrollDialog(id, dialogLayer());
    if (!dialog) return;
    // The order is presents, help line, then agreement. The agreement belongs here because
    // accepting this dialog is the purchase itself.
    dialog->setMsgStr(getBonusItemText(0) + "\n" + UIUtil::textOf(kAgreement));
    if (kind == kPriceRuby) dialog->setRubyCountPlusIcon(mPrice, false, 0);
    else dialog->setCpCountPlusIcon(mPrice, false);
    engine::safeAssign(mpTextDialog, dialog);
}

// Shown when the egg has presents but the player cannot pay yet. Nothing is bought from it, so it
// carries no price, help line or agreement.
void ConfirmBuyEgg::createBonusCheckDialog() {
    dropDialog(mpTextDialog);
    UITextDialog* dialog = openScrollDialog("DLT_MSG_confirm_bonus", dialogLayer());
    if (!dialog) return;
    dialog->setMsgStr(getBonusItemText(1));
    engine::safeAssign(mpTextDialog, dialog);
}

void ConfirmBuyEgg::update(float dt) {
    ConfirmBase::update(dt);
    // A step that returns its own value waits for another frame; any other value is the step run
    // on the next update.
    mStep = runStep(this, mStepFunctions, mStep, dt);
}

ConfirmBuyEgg::EStep ConfirmBuyEgg::stepDisable(float) { return STEP_DISABLE; }

ConfirmBuyEgg::EStep ConfirmBuyEgg::stepCnfmRes(float) {
    if (!mpPanel || !mpPanel->isDecidePushed(true)) return STEP_CNFM_RES;
    const bool bonus = !mBonus.empty();
    // Example without presents: 300 held, price 500. Kind 7 offers the 200 missing points for
    // calcNeedRuby() rubies; kind 6 reports 200 missing rubies.
    if (mHeld < mPrice) {
        if (mPriceKind != kPriceCastlePt && mPriceKind != kPriceRuby) return STEP_CNFM_RES;
        // The presents are shown first and the shortage afterwards. stepCnfmBonusCheck then makes
        // the same choice between offer and notice as the lines below, so a change to one belongs
        // in the other too.
        if (bonus) {
            createBonusCheckDialog();
            return STEP_CNFM_BONUS_CHECK;
        }
        if (mPriceKind == kPriceCastlePt) {
            openShortageOffer(false, calcNeedRuby(), true);
            return STEP_CNFM_RUBY;
        }
        openRubyNotice(mPrice - mHeld, mbPaidOnly);
        return STEP_CNFM_SHOP;
    }
    // From here the balance covers the price, an exact match included. Each dialog is paired with
    // the step that listens for its button.
    if (mPriceKind == kPriceRuby) {
        if (bonus) {
            createBuyAddBonusDialog(kPriceRuby);
        } else {
            openTextDialog(mbPaidOnly ? "DLT_MSG_confirm_ruby_unit_paid" : "DLT_MSG_confirm_ruby_unit");
            if (mpTextDialog) mpTextDialog->setRubyCountPlusIcon(mPrice, false, 0);
        }
        return STEP_CNFM_RUBY_BUY;
    }
    if (bonus) {
        createBuyAddBonusDialog(kPriceCastlePt);
    } else {
        openTextDialog("DLT_MSG_confirm_egg_unit");
        if (mpTextDialog) mpTextDialog->setCpCountPlusIcon(mPrice, false);
    }
    return STEP_CNFM_CP_BUY;
}

ConfirmBuyEgg::EStep ConfirmBuyEgg::backToPanel() {
    dropOffers();
    dropDialog(mpTextDialog);
    // The panel step acts as long as isDecidePushed holds, so a press left standing would reopen a
    // dialog at once.
    if (mpPanel) mpPanel->clearDecidePush();
    return STEP_CNFM_RES;
}

ConfirmBuyEgg::EStep ConfirmBuyEgg::stepCnfmRuby(float) {
    if (!mpShortageOffer) return STEP_DISABLE;
    // The ruby button is the one answer this step takes; closing on anything else is a cancel.
    if (isCancelled(mpShortageOffer, {UIDialogBase::DLG_BTN_RUBY})) return backToPanel();
    if (mpShortageOffer->getLastButton() != UIDialogBase::DLG_BTN_RUBY) return STEP_CNFM_RUBY;
    // The offer goes first, so that the notice below does not open on top of it.
    dropDialog(mpShortageOffer);
    if (mpPanel) mpPanel->clearDecidePush();
    // The rubies as they are now, not as they were when the offer opened.
    if (allRubies() < calcNeedRuby()) {
        // With a need of 30 and 12 rubies in hand the notice names 18.
        openRubyNotice(calcNeedRuby() - allRubies(), mbPaidOnly);
        return STEP_CNFM_SHOP;
    }
    // Tells the poller that the shortage is to be paid in rubies, unlike RESULT_BUY, which stands
    // for the full price in its own kind.
    setResult(RESULT_BUY_RUBY);
    readyToClose();
    return STEP_QUIT;
}

// The notice leads to no purchase result: once it closes, the player has to press decide again.
ConfirmBuyEgg::EStep ConfirmBuyEgg::stepCnfmShop(float) {
    return isRubyNoticeClosed() ? backToPanel() : STEP_CNFM_SHOP;
}

// Shared by both price dialogs, which differ only in the step to stay in and the button that buys.
// Cancel is tested before the button, so a closed dialog cannot buy.
ConfirmBuyEgg::EStep ConfirmBuyEgg::buyStep(EStep step, int accepted) {
    if (!mpTextDialog) return step;
    if (isCancelled(mpTextDialog, {accepted})) return backToPanel();
    if (mpTextDialog->getLastButton() != accepted) return step;
    if (mpPanel) mpPanel->clearDecidePush();
    setResult(RESULT_BUY);
    readyToClose();
    return STEP_QUIT;
}

ConfirmBuyEgg::EStep ConfirmBuyEgg::stepCnfmRubyBuy(float) {
    return buyStep(STEP_CNFM_RUBY_BUY, UIDialogBase::DLG_BTN_RUBY);
}

ConfirmBuyEgg::EStep ConfirmBuyEgg::stepCnfmCpBuy(float) { return buyStep(STEP_CNFM_CP_BUY, UIDialogBase::DLG_BTN_CP); }

ConfirmBuyEgg::EStep ConfirmBuyEgg::stepCnfmBonusCheck(float) {
    if (!mpTextDialog) return STEP_CNFM_BONUS_CHECK;
    // The list's backing array lives as long as this local, so it can be handed to both calls
    // below.
    const std::initializer_list<int> accepted = {UIDialogBase::DLG_BTN_YES, UIDialogBase::DLG_BTN_OK};
    if (isCancelled(mpTextDialog, accepted)) return backToPanel();
    if (!isAccepted(mpTextDialog, accepted)) return STEP_CNFM_BONUS_CHECK;
    if (mpPanel) mpPanel->clearDecidePush();
    dropDialog(mpTextDialog);
    // This step is entered only while mHeld < mPrice, so the shortfall is at least 1 on either
    // road.
    if (mPriceKind == kPriceRuby) {
        openRubyNotice(mPrice - mHeld, mbPaidOnly);
        return STEP_CNFM_SHOP;
    }
    openShortageOffer(false, calcNeedRuby(), true);
    return STEP_CNFM_RUBY;
}

// Also closes a confirmation that was replaced, since endAsReplaced sets nothing but the step.
ConfirmBuyEgg::EStep ConfirmBuyEgg::stepQuit(float) {
    readyToClose();
    return STEP_QUIT;
}

// Reached from the steps, cleanup and the destructor, often more than once for one object, hence
// the test on the panel. The panel leaves its parent before the release, so the retained reference
// keeps it alive through both calls.
void ConfirmBuyEgg::readyToClose() {
    if (mpPanel) {
        mpPanel->close();
        mpPanel->removeFromParent();
        engine::safeRelease(mpPanel);
    }
    dropOffers();
    dropDialog(mpTextDialog);
}

void ConfirmBuyEgg::cleanup() {
    readyToClose();
    ConfirmBase::cleanup();
}

// --- the special egg ------------------------------------------------------------------------------

ConfirmBuyEggSpecial* ConfirmBuyEggSpecial::mpInstance = nullptr;

// Follows this class's own EStep, which has no bonus check: STEP_QUIT is 6 here and 7 in
// ConfirmBuyEgg, so the two tables are not interchangeable.
const ConfirmBuyEggSpecial::StepFunc ConfirmBuyEggSpecial::mStepFunctions[] = {
    &ConfirmBuyEggSpecial::stepDisable,     &ConfirmBuyEggSpecial::stepCnfmRes,   &ConfirmBuyEggSpecial::stepCnfmRuby,
    &ConfirmBuyEggSpecial::stepCnfmShop,    &ConfirmBuyEggSpecial::stepCnfmRubyBuy, &ConfirmBuyEggSpecial::stepCnfmCpBuy,
    &ConfirmBuyEggSpecial::stepQuit};

ConfirmBuyEggSpecial::ConfirmBuyEggSpecial() { takeOverLive(mpInstance, this); }

void ConfirmBuyEggSpecial::endAsReplaced() {
    ConfirmBase::endAsReplaced();
    mStep = STEP_QUIT;
}

ConfirmBuyEggSpecial::~ConfirmBuyEggSpecial() {
    readyToClose();
    if (mpInstance == this) mpInstance = nullptr;
}

ConfirmBuyEggSpecial* ConfirmBuyEggSpecial::create(MainController* controller) {
    ConfirmBuyEggSpecial* confirm = ConfirmBase::create<ConfirmBuyEggSpecial>(controller);
    if (confirm) confirm->scheduleUpdate();
    return confirm;
}

void ConfirmBuyEggSpecial::open(int held, int price, int priceKind, const ShopItem* item) {
    setPrice(held, price, priceKind);
    // A copy, so the confirmation does not depend on how long the caller's item lives. With null
    // the earlier content of mItem stays.
    if (item) mItem = *item;
    if (!mpPanel) {
        UISpecialEggDetail* panel = UISpecialEggDetail::create();
        if (panel) {
            // Without the town's window frame it goes on the town's GUI layer.
            if (!panel->getParent()) dialogLayer()->addChild(panel);
            // The panel receives the address of the member and not of the argument, so the copy
            // above has to be made first.
            panel->setUp(&mItem);
            engine::safeAssign(mpPanel, panel);
        }
    }
    mStep = STEP_CNFM_RES;
}

int ConfirmBuyEggSpecial::calcNeedRuby() const { return mPrice - mHeld < 1 ? 0 : calcRubyForCastlePt(mPrice - mHeld); }

// The keen counterpart of calcNeedRuby, with the same rule that nothing missing costs 0. Which of
// the two applies is decided by mPriceKind in the steps.
int ConfirmBuyEggSpecial::calcNeedRubyMoney() const {
    return mPrice - mHeld < 1 ? 0 : calcRubyForKeen(mPrice - mHeld, true);
}

// The dialog learns the egg's ID only after it has opened. If it cannot be created the method
// returns early, and callers test the pointer before setting a count.
void ConfirmBuyEggSpecial::openLuckyEggDialog(const char* dialogID) {
    dropDialog(mpLuckyEggDialog);
    UIBuyLuckyEggDialog* dialog = UIBuyLuckyEggDialog::createAndOpen(dialogID, dialogLayer(), nullptr, nullptr);
    if (!dialog) return;
    dialog->setEggID(mItem.eggExchange);
    engine::safeAssign(mpLuckyEggDialog, dialog);
}

void ConfirmBuyEggSpecial::update(float dt) {
    ConfirmBase::update(dt);
    mStep = runStep(this, mStepFunctions, mStep, dt);
}

ConfirmBuyEggSpecial::EStep ConfirmBuyEggSpecial::stepDisable(float) { return STEP_DISABLE; }

ConfirmBuyEggSpecial::EStep ConfirmBuyEggSpecial::stepCnfmRes(float) {
    if (!mpPanel || !mpPanel->isDecidePushed(true)) return STEP_CNFM_RES;
    const bool rubies = mPriceKind == kPriceRuby;
    if (mHeld < mPrice) {
        // Missing keen or castle points can be covered with rubies, so they get an offer; missing
        // rubies can only be reported.
        if (mPriceKind == kPriceKeen || mPriceKind == kPriceCastlePt) {
            const bool keen = mPriceKind == kPriceKeen;
            openShortageOffer(keen, keen ? calcNeedRubyMoney() : calcNeedRuby(), false);
            return STEP_CNFM_RUBY;
        }
        if (!rubies) return STEP_CNFM_RES;
        openRubyNotice(mPrice - mHeld, paidOnly());
        return STEP_CNFM_SHOP;
    }
    if (rubies) {
        openLuckyEggDialog(paidOnly() ? "DLT_MSG_confirm_ruby_in_present_paid" : "DLT_MSG_confirm_ruby_in_present");
        if (mpLuckyEggDialog) mpLuckyEggDialog->setRubyCountPlusIcon(mPrice, false, 0);
        return STEP_CNFM_RUBY_BUY;
    }
    if (mPriceKind == kPriceCastlePt) {
        openLuckyEggDialog("DLT_MSG_confirm_cp_in_present");
        if (mpLuckyEggDialog) mpLuckyEggDialog->setCpCountPlusIcon(mPrice, false);
        return STEP_CNFM_CP_BUY;
    }
    if (mPriceKind == kPriceKeen) {
        openLuckyEggDialog("DLT_MSG_confirm_keen_in_present");
        if (mpLuckyEggDialog) mpLuckyEggDialog->setKeenCountPlusIcon(mPrice, false);
        // Keen has no step of its own: stepCnfmCpBuy also listens for the money button.
        return STEP_CNFM_CP_BUY;
    }
    return STEP_CNFM_RES;
}

ConfirmBuyEggSpecial::EStep ConfirmBuyEggSpecial::backToPanel() {
    dropOffers();
    dropDialog(mpLuckyEggDialog);
    if (mpPanel) mpPanel->clearDecidePush();
    return STEP_CNFM_RES;
}

ConfirmBuyEggSpecial::EStep ConfirmBuyEggSpecial::stepCnfmRuby(float) {
    if (!mpShortageOffer) return STEP_DISABLE;
    if (isCancelled(mpShortageOffer, {UIDialogBase::DLG_BTN_RUBY})) return backToPanel();
    if (mpShortageOffer->getLastButton() != UIDialogBase::DLG_BTN_RUBY) return STEP_CNFM_RUBY;
    dropDialog(mpShortageOffer);
    if (mpPanel) mpPanel->clearDecidePush();
    // The offer's price is worked out again by kind and compared with the rubies held now. A need
    // of 30 against 12 in hand opens the notice for 18; 30 against 30 buys.
    const int need = mPriceKind == kPriceCastlePt ? calcNeedRuby()
                     : mPriceKind == kPriceKeen                   ? calcNeedRubyMoney()
                                                                  : 0;
    if (allRubies() < need) {
        openRubyNotice(need - allRubies(), paidOnly());
        return STEP_CNFM_SHOP;
    }
    setResult(RESULT_BUY_RUBY);
    readyToClose();
    return STEP_QUIT;
}

ConfirmBuyEggSpecial::EStep ConfirmBuyEggSpecial::stepCnfmShop(float) {
    return isRubyNoticeClosed() ? backToPanel() : STEP_CNFM_SHOP;
}

// Takes a list where the ordinary egg takes one button, because one step here serves two
// currencies.
ConfirmBuyEggSpecial::EStep ConfirmBuyEggSpecial::buyStep(EStep step, std::initializer_list<int> accepted) {
    if (!mpLuckyEggDialog) return step;
    if (isCancelled(mpLuckyEggDialog, accepted)) return backToPanel();
    if (!isAccepted(mpLuckyEggDialog, accepted)) return step;
    if (mpPanel) mpPanel->clearDecidePush();
    setResult(RESULT_BUY);
    readyToClose();
    return STEP_QUIT;
}

ConfirmBuyEggSpecial::EStep ConfirmBuyEggSpecial::stepCnfmRubyBuy(float) {
    return buyStep(STEP_CNFM_RUBY_BUY, {UIDialogBase::DLG_BTN_RUBY});
}

ConfirmBuyEggSpecial::EStep ConfirmBuyEggSpecial::stepCnfmCpBuy(float) {
    // The castle-point button answers for kind 7, the money button for keen.
    return buyStep(STEP_CNFM_CP_BUY, {UIDialogBase::DLG_BTN_CP, UIDialogBase::DLG_BTN_MONEY});
}

ConfirmBuyEggSpecial::EStep ConfirmBuyEggSpecial::stepQuit(float) {
    readyToClose();
    return STEP_QUIT;
}

void ConfirmBuyEggSpecial::readyToClose() {
    if (mpPanel) {
        // The frame keeps its content's pointer: it must let go of it too.
        CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
        // Only one of the two roads is taken: the frame lets go of its content itself, while a
        // panel placed directly on the layer is removed here. The retained reference is released
        // last in both cases.
        if (frame && frame->getContent() == mpPanel) frame->setContent(nullptr);
        else mpPanel->removeFromParent();
        engine::safeRelease(mpPanel);
    }
    dropOffers();
    dropDialog(mpLuckyEggDialog);
}

void ConfirmBuyEggSpecial::cleanup() {
    readyToClose();
    ConfirmBase::cleanup();
}

}  // namespace CslTown
