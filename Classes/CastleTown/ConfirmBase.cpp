/*
 * Runs the confirmations as step machines that poll a dialog once per frame. A leaf's open()
 * stores its values and goes through openCommon(), which works out the ruby price, enters
 * STEP_CNFM_RUBY and opens the leaf's shortage dialog. From then on update() runs the current
 * step; it reads mpOpenDlg, the one dialog the steps share, and returns the step for the next
 * frame. quit() sets the result the owner polls and parks the machine in STEP_QUIT. Leaves with
 * values of their own must store them before openCommon(), because the price is calculated inside
 * it.
 */
#include "CastleTown/ConfirmBase.h"

#include "CastleTown/MainController.h"

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/UITextDialog.h"
#include "Util/TextManager.h"

namespace CslTown {

namespace {

// The town's text dialog on the confirmation's own layout.
class ConfirmDialog : public UITextDialog {
public:
    explicit ConfirmDialog(const char* layoutFile)
        : UITextDialog(kScreenName, layoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityTopDialog) {}
};

}  // namespace

// Never null: without a controller or a GUI layer the confirmation itself carries the dialogs, so
// callers can pass the result on unchecked.
engine::Node* ConfirmBase::dialogLayer() {
    return mpController && mpController->getGUILayer() ? mpController->getGUILayer() : this;
}

bool ConfirmBase::initWith(MainController* controller) {
    if (!engine::Node::init()) return false;
    mpController = controller;
    // A null layout file is a valid setup, not a failure: getDialog() then stays null.
    if (!mLayoutFile) return true;
    mpDialog = new ConfirmDialog(mLayoutFile);
    if (!mpDialog->init()) {
        // The dialog has no parent yet, so the reference from new must be given back here.
        // Returning false makes create() delete the confirmation.
        mpDialog->release();
        mpDialog = nullptr;
        return false;
    }
    mpDialog->autorelease();
    // Its init registered the buttons already: a second pass would name them
    // "CstDlgTxt.CstDlgTxt.dialog_yes", and every tap would read as a cancel.
    mpDialog->setVisible(false);
    addChild(mpDialog);
    return true;
}

// --- the ruby payment controllers -----------------------------------------------------------------

const ConfirmResCtrlBase::StepFunc ConfirmResCtrlBase::mStepFunctions[] = {
    &ConfirmResCtrlBase::stepFunc_STEP_DISABLE, &ConfirmResCtrlBase::stepFunc_STEP_CNFM_RES,
    &ConfirmResCtrlBase::stepFunc_STEP_CNFM_RUBY, &ConfirmResCtrlBase::stepFunc_STEP_CNFM_SHOP,
    &ConfirmResCtrlBase::stepFunc_STEP_QUIT};

void ConfirmResCtrlBase::update(float dt) {
    ConfirmBase::update(dt);
    // The step's value is the index into the table, so the table must keep the order of EStep. The
    // entries point to virtual functions, so a leaf's override runs without a table of its own, as
    // with the trophy entry's STEP_CNFM_RUBY.
    mStep = runStep(this, mStepFunctions, mStep, dt);
}

// Without a player the count is 0, so a price above 0 leads to the missing-rubies notice.
int ConfirmResCtrlBase::rubiesHeld() const {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->getRubyCount() : 0;
}

void ConfirmResCtrlBase::closeDlg() {
    if (!mpOpenDlg) return;
    mpOpenDlg->closeAndRemove(true);
    engine::safeRelease(mpOpenDlg);
}

void ConfirmResCtrlBase::onExit() {
    closeDlg();
    ConfirmBase::onExit();
}

// The previous dialog goes even when the new one is null. A failed open therefore leaves mpOpenDlg
// null, which openCommon() and endedByClose() take as a cancel.
void ConfirmResCtrlBase::keepDialog(UIDialogBase* dialog, const std::string& title, bool titled) {
    closeDlg();
    if (!dialog) return;
    if (titled) dialog->setTitleStr(title);
    engine::safeAssign(mpOpenDlg, dialog);
}

// STEP_QUIT returns itself, so the result stays as set here until another open.
ConfirmResCtrlBase::EStep ConfirmResCtrlBase::quit(int result) {
    setResult(result);
    return STEP_QUIT;
}

// Each waiting step calls this first. False guarantees that mpOpenDlg is not null, so the step may
// read it; `next` is written only on true.
bool ConfirmResCtrlBase::endedByClose(std::initializer_list<int> accepted, EStep& next) {
    // No dialog to wait for: nothing will ever answer.
    bool ended = mpOpenDlg == nullptr || mpOpenDlg->isClosedByCloseButton();
    // A dialog already closed by an accepted button must still reach the step. With money and food
    // accepted, a dialog closed on money clears `ended` and the step handles the press; one closed
    // on the ruby button matches neither and cancels. With an empty list a closed dialog cancels
    // whatever button closed it.
    if (!ended && mpOpenDlg->getState() == UIDialogBase::STATE_CLOSED) {
        ended = true;
        for (int button : accepted) ended = ended && mpOpenDlg->getLastButton() != button;
    }
    if (!ended) return false;
    closeDlg();
    cancel();
    next = quit(RESULT_CANCEL);
    return true;
}

ConfirmResCtrlBase::EStep ConfirmResCtrlBase::stepFunc_STEP_DISABLE(float) { return STEP_DISABLE; }

ConfirmResCtrlBase::EStep ConfirmResCtrlBase::stepFunc_STEP_CNFM_RES(float) {
    EStep next = STEP_CNFM_RES;
    if (endedByClose({UIDialogBase::DLG_BTN_MONEY, UIDialogBase::DLG_BTN_FOOD}, next)) return next;
    // The button is copied before closeDlg(), which drops the dialog it is read from.
    const int button = mpOpenDlg->getLastButton();
    if (button != UIDialogBase::DLG_BTN_MONEY && button != UIDialogBase::DLG_BTN_FOOD) return STEP_CNFM_RES;
    closeDlg();
    // Holding exactly the need is enough. With the defaults, 0 held and the largest int needed,
    // the step goes on to the ruby offer.
    if (mHeld < mNeed) {
        openRubyConfirmDlg();
        return STEP_CNFM_RUBY;
    }
    accept(button);
    return quit(2);
}

ConfirmResCtrlBase::EStep ConfirmResCtrlBase::stepFunc_STEP_CNFM_RUBY(float) {
    EStep next = STEP_CNFM_RUBY;
    if (endedByClose({UIDialogBase::DLG_BTN_RUBY}, next)) return next;
    if (mpOpenDlg->getLastButton() != UIDialogBase::DLG_BTN_RUBY) return STEP_CNFM_RUBY;
    // The rubies as they are now: gained or spent meanwhile counts.
    const int rubies = rubiesHeld();
    // The price is worked out again at the press, not taken from the offer. With a need of 50, 50
    // rubies end in RESULT_PAID and 49 open the notice.
    const int need = calcNeedRuby();
    closeDlg();
    if (rubies < need) {
        openShopConfirmDlg();
        return STEP_CNFM_SHOP;
    }
    accept(UIDialogBase::DLG_BTN_RUBY);
    return quit(RESULT_PAID);
}

// No button leads on from here: the step waits until endedByClose() reports the notice closed or
// absent, and the result is then RESULT_CANCEL.
ConfirmResCtrlBase::EStep ConfirmResCtrlBase::stepFunc_STEP_CNFM_SHOP(float) {
    EStep next = STEP_CNFM_SHOP;
    if (endedByClose({}, next)) return next;
    return STEP_CNFM_SHOP;
}

ConfirmResCtrlBase::EStep ConfirmResCtrlBase::stepFunc_STEP_QUIT(float) { return STEP_QUIT; }

std::string ConfirmRubyCtrl::titleText() const { return mTitleId.empty() ? std::string() : UIUtil::textOf(mTitleId.c_str()); }

// The order matters: calcNeedRuby() may read mAmount, and the leaf's dialog shows mRubyNeed, so
// both are set before the dialog opens. What mAmount means is up to the leaf: an amount, a ticket
// kind or a price.
void ConfirmRubyCtrl::openCommon(int amount, const char* titleId) {
    mTitleId = titleId ? titleId : "";
    mAmount = amount;
    mRubyNeed = calcNeedRuby();
    mPrice = mRubyNeed;
    mStep = STEP_CNFM_RUBY;
    openRubyConfirmDlg();
    // A dialog that could not be opened must not leave the caller waiting.
    if (!mpOpenDlg) mStep = quit(RESULT_CANCEL);
}

void ConfirmRubyCtrl::openShopConfirmDlg() { openShopNotice(mRubyNeed); }

// Shows how many rubies are missing, not the price: a need of 120 with 45 held gives 75. The price
// itself stays readable through getPrice().
void ConfirmRubyCtrl::openShopNotice(int need) {
    closeDlg();
    mPrice = need;
    const std::string title = titleText();
    // The title goes in at creation, null for none, so keepDialog() is told not to set it again.
    keepDialog(UIUtil::createShortageRubyDlg(need - rubiesHeld(), title.empty() ? nullptr : title.c_str(), nullptr),
               title, false);
}

void ConfirmRubyCtrlLessFood::open(int food, const char* titleId) { openCommon(food, titleId); }

int ConfirmRubyCtrlLessFood::calcNeedRuby() const { return calcRubyForFood(mAmount, nullptr); }

void ConfirmRubyCtrlLessFood::openRubyConfirmDlg() {
    closeDlg();
    keepTitled(UIUtil::createShortageFoodDlg(mAmount, mRubyNeed, titleText().c_str(), nullptr));
}

void ConfirmRubyCtrlLessKeen::open(int keen, const char* titleId) { openCommon(keen, titleId); }

int ConfirmRubyCtrlLessKeen::calcNeedRuby() const { return calcRubyForKeen(mAmount, true); }

void ConfirmRubyCtrlLessKeen::openRubyConfirmDlg() {
    closeDlg();
    keepTitled(UIUtil::createShortageKeenDlg(mAmount, mRubyNeed, titleText().c_str(), nullptr));
}

void ConfirmRubyCtrlLessCP::open(int points, const char* titleId) { openCommon(points, titleId); }

int ConfirmRubyCtrlLessCP::calcNeedRuby() const { return calcRubyForCastlePt(mAmount); }

void ConfirmRubyCtrlLessCP::openRubyConfirmDlg() {
    closeDlg();
    keepTitled(UIUtil::createShortageCPDlg(mAmount, mRubyNeed, titleText().c_str(), nullptr));
}

// Only the keen becomes mAmount, so getAmount() leaves the food out; price and dialog use both
// members.
void ConfirmRubyCtrlLessKeenFood::open(int keen, int food, const char* titleId) {
    mKeen = keen;
    mFood = food;
    openCommon(keen, titleId);
}

// The two shortages are priced separately and added. A part below 1 costs nothing and its
// calculation is skipped: keen 0 with food 500 costs just the rubies for 500 food.
int ConfirmRubyCtrlLessKeenFood::calcNeedRuby() const {
    return (mKeen < 1 ? 0 : calcRubyForKeen(mKeen, true)) + (mFood < 1 ? 0 : calcRubyForFood(mFood, nullptr));
}

void ConfirmRubyCtrlLessKeenFood::openRubyConfirmDlg() {
    closeDlg();
    keepTitled(UIUtil::createShortageKeenFoodDlg(mKeen, mFood, mRubyNeed, titleText().c_str(), nullptr));
}

// Kinds without a case, 2 and negative ones included, get the free battle's price.
int ConfirmRubyCtrlNoTicket::priceOfKind(int kind) {
    switch (kind) {
        case 0: return DataBase::MasterData::valueOf("LEAGUE1_PLAY_RUBY");
        case 1: return DataBase::MasterData::valueOf("LEAGUE2_PLAY_RUBY");
        case 3: return DataBase::MasterData::valueOf("TROPHY1_PLAY_RUBY");
        case 4: return DataBase::MasterData::valueOf("TROPHY_MULTI_PLAY_RUBY");
        case 5: return DataBase::MasterData::valueOf(413);
        case 6: return DataBase::MasterData::valueOf(414);
        default: return DataBase::MasterData::valueOf("FREE_PLAY_RUBY");
    }
}

// The ticket kind travels as the amount, and calcNeedRuby() turns it back into a price.
void ConfirmRubyCtrlNoTicket::open(int kind, const char* titleId) { openCommon(kind, titleId); }

void ConfirmRubyCtrlNoTicket::openRubyConfirmDlg() {
    closeDlg();
    keepTitled(UIUtil::createShortageTicketDlg(mAmount, calcNeedRuby(), titleText().c_str(), nullptr));
}

// Here the amount is the price itself, so the ruby need equals what the caller passed.
void ConfirmRubyCtrlNoTicketGCT::open(int price, const char* titleId) { openCommon(price, titleId); }

void ConfirmRubyCtrlNoTicketGCT::openRubyConfirmDlg() {
    closeDlg();
    // The tournament's ticket has no kind of its own: the default ticket.
    keepTitled(UIUtil::createShortageTicketDlg(kDefaultTicketKind, mAmount, titleText().c_str(), nullptr));
}

int ConfirmRubyCtrlLessSubduePass::priceOfKind(int passKind) {
    return DataBase::MasterData::valueOf(passKind == kSoloPassKind ? 413 : 414);
}

// The amount is unused and passed as 0; the price follows from mPassKind, which must be set first.
void ConfirmRubyCtrlLessSubduePass::open(int passKind) {
    mPassKind = passKind;
    openCommon(0, kTitle);
}

void ConfirmRubyCtrlLessSubduePass::openRubyConfirmDlg() {
    closeDlg();
    MainController* town = getController();
    engine::Node* layer = town ? town->getGUILayer() : nullptr;
    // There is no fallback to the confirmation as a layer: without the town's GUI layer no dialog
    // opens, and openCommon() ends with RESULT_CANCEL.
    UITextDialog* dialog = layer ? UITextDialog::createAndOpen(kDialogID, layer, nullptr, nullptr) : nullptr;
    if (!dialog) return;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int remaining = player ? player->getItemCount(itemOfKind(mPassKind)) : 0;
    dialog->setRubyCountPlusIcon(calcNeedRuby(), false, remaining);
    // This dialog gets no title from here; kTitle still heads the missing-rubies notice through
    // mTitleId.
    keepDialog(dialog, std::string(), false);
}

int ConfirmTrophyEntryByRubyCtrl::normalPrice(bool single) {
    return DataBase::MasterData::valueOf(single ? "TROPHY1_PLAY_RUBY" : "TROPHY_MULTI_PLAY_RUBY");
}

int ConfirmTrophyEntryByRubyCtrl::bonusPrice(bool single) { return DataBase::MasterData::valueOf(single ? 603 : 604); }

// The amount is a fixed 1. openCommon() takes the normal entry's price as the ruby need, and the
// pressed button decides the final one.
void ConfirmTrophyEntryByRubyCtrl::open(int bonusPoints, bool single, const char* titleId) {
    mBonusPoints = bonusPoints;
    mbSingle = single;
    openCommon(1, titleId);
}

void ConfirmTrophyEntryByRubyCtrl::openRubyConfirmDlg() {
    closeDlg();
    keepTitled(UIUtil::createShortageTrophyTicketDlg(calcNeedRubyForTrophyEntry(true), calcNeedRubyForTrophyEntry(false),
                                                     mBonusPoints, mbSingle, titleText().c_str(), nullptr));
}

// Replaces the base step because two buttons pay. With prices of 30 and 50 and 40 rubies held, the
// first button ends in RESULT_PAID, while the second opens the notice for the missing 10.
ConfirmTrophyEntryByRubyCtrl::EStep ConfirmTrophyEntryByRubyCtrl::stepFunc_STEP_CNFM_RUBY(float) {
    EStep next = STEP_CNFM_RUBY;
    if (endedByClose({UIDialogBase::DLG_BTN_RUBY, UIDialogBase::DLG_BTN_SECOND_PRICE}, next)) return next;
    const int button = mpOpenDlg->getLastButton();
    if (button != UIDialogBase::DLG_BTN_RUBY && button != UIDialogBase::DLG_BTN_SECOND_PRICE) return STEP_CNFM_RUBY;
    const bool first = button == UIDialogBase::DLG_BTN_RUBY;
    const int need = calcNeedRubyForTrophyEntry(first);
    // The choice may be the second price, so the one set by openCommon() is replaced before the
    // owner can read it.
    mPrice = need;
    closeDlg();
    if (rubiesHeld() < need) {
        openShopConfirmDlg2(first);
        return STEP_CNFM_SHOP;
    }
    accept(button);
    return quit(first ? RESULT_PAID : RESULT_PAID_SECOND);
}

}  // namespace CslTown
