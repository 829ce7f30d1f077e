/*
 * Asks whether to level up a building and, when the resource falls short, whether to pay the rest
 * in rubies. The owner calls create(), then open(), which stores the figures and shows the first
 * dialog; update() then runs one step per frame until quit() sets the result. It has its own step
 * table and keeps a separate pointer for each of its three dialogs, which the steps poll and
 * readyToClose() drops. The result only reports the choice: no resource or ruby is taken here.
 */
#include "CastleTown/ConfirmBldg.h"

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UILvUpConfirmDialog.h"
#include "Util/TextManager.h"

namespace CslTown {

namespace {

std::string textOr(const char* id, const char* fallback) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    return texts->isExist(id) ? texts->getText(id) : fallback;
}

int rubiesHeld() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->getRubyCount() : 0;
}

}  // namespace

// Schedules the update itself, because ConfirmBase::initWith() does not; without it no step would
// ever run. A failed init deletes the object, which is not yet autoreleased at that point.
ConfirmBldgLvUp* ConfirmBldgLvUp::create(MainController* controller) {
    auto* confirm = new ConfirmBldgLvUp();
    if (!confirm->ConfirmBase::initWith(controller)) {
        delete confirm;
        return nullptr;
    }
    confirm->autorelease();
    confirm->scheduleUpdate();
    return confirm;
}

// Both wall types share one text. A type without a case gives null, which getDialogName() turns
// into an empty id.
const char* ConfirmBldgLvUp::getFirstTextLabel(EBuildingType kind) {
    switch (kind) {
        case BUILDING_TYPE_LAB: return "DLT_MSG_confirm_labLvUp";
        case BUILDING_TYPE_TRAINING: return "DLT_MSG_confirm_trnLvUp";
        case BUILDING_TYPE_VAULT: return "DLT_MSG_confirm_vaultLvUp";
        case BUILDING_TYPE_FOOD_STORAGE: return "DLT_MSG_confirm_strgLvUp";
        case BUILDING_TYPE_FARM: return "DLT_MSG_confirm_farmLvUp";
        case BUILDING_TYPE_SIDE_WALL:
        case BUILDING_TYPE_CENTER_WALL: return "DLT_MSG_confirm_wallLvUp";
        case BUILDING_TYPE_CANNON: return "DLT_MSG_confirm_cannonLvUp";
        default: return nullptr;
    }
}

const char* ConfirmBldgLvUp::getTitleTextLabel(EBuildingType kind) {
    switch (kind) {
        case BUILDING_TYPE_LAB: return "DLT_TITLE_confirm_labLvUp";
        case BUILDING_TYPE_TRAINING: return "DLT_TITLE_confirm_trnLvUp";
        case BUILDING_TYPE_VAULT: return "DLT_TITLE_confirm_vaultLvUp";
        case BUILDING_TYPE_FOOD_STORAGE: return "DLT_TITLE_confirm_strgLvUp";
        case BUILDING_TYPE_FARM: return "DLT_TITLE_confirm_farmLvUp";
        case BUILDING_TYPE_SIDE_WALL:
        case BUILDING_TYPE_CENTER_WALL: return "DLT_TITLE_confirm_wallLvUp";
        case BUILDING_TYPE_CANNON: return "DLT_TITLE_confirm_cannonLvUp";
        default: return nullptr;
    }
}

// The building type matters only for the resource step; the ruby step goes by mbKeen, and steps
// without a dialog give an empty name.
std::string ConfirmBldgLvUp::getDialogName(EStep step, int buildingType) const {
    switch (step) {
        case STEP_CNFM_RES: {
            const char* id = getFirstTextLabel(static_cast<EBuildingType>(buildingType));
            return id ? id : "";
        }
        case STEP_CNFM_RUBY: return mbKeen ? "DLT_MSG_confirm_shortage_keen" : "DLT_MSG_confirm_shortage_food";
        case STEP_CNFM_SHOP: return "DLT_MSG_confirm_shortage_shop";
        default: return std::string();
    }
}

// Prices only the shortage: 1000 needed with 400 held prices 600, and holding enough costs 0. It
// works from the figures given to open(), so offer, check and notice share the same shortage.
int ConfirmBldgLvUp::calcNeedRuby() const {
    const int missing = mNeed - mHeld;
    if (missing < 1) return 0;
    return mbKeen ? calcRubyForKeen(missing, true) : calcRubyForFood(missing, nullptr);
}

// Empty both for a building type without a title id and for an id the text table lacks.
std::string ConfirmBldgLvUp::titleText() const {
    const char* id = getTitleTextLabel(mKind);
    return id ? textOr(id, "") : std::string();
}

namespace {

// A dialog its own close widget closed is a cancel.
bool isCancelled(const UIDialogBase* dialog) { return dialog->isClosedByCloseButton(); }

}  // namespace

// held and need are a snapshot: later steps compare these numbers, not the player's current stock.
// The members are set before the dialog opens, since its text depends on mKind.
void ConfirmBldgLvUp::open(EBuildingType kind, bool keen, int held, int need, int minutes) {
    mKind = kind;
    mbKeen = keen;
    mHeld = held;
    mNeed = need;
    mMinutes = minutes;
    openResConfirmDlg();
    mStep = STEP_CNFM_RES;
}

void ConfirmBldgLvUp::openResConfirmDlg() {
    // Dropping the earlier dialog first lets open() be called again without leaving two on the
    // layer.
    dropDialog(mpLvUpDialog);
    const std::string id = getDialogName(STEP_CNFM_RES, mKind);
    engine::safeAssign(mpLvUpDialog, CsltUILvUpConfirmDialogCtrl::create(id.c_str(), dialogLayer()));
}

void ConfirmBldgLvUp::openRubyConfirmDlg() {
    dropDialog(mpShortageOffer);
    const std::string id = getDialogName(STEP_CNFM_RES, mKind);
    UILackDialog* dialog = UILackDialog::create();
    if (!dialog) return;
    const std::string title = titleText();
    if (mbKeen) dialog->keenOpen(id.c_str(), title.c_str(), mNeed - mHeld, calcNeedRuby(), dialogLayer());
    else dialog->foodOpen(id.c_str(), title.c_str(), mNeed - mHeld, calcNeedRuby(), dialogLayer());
    engine::safeAssign(mpShortageOffer, dialog);
}

void ConfirmBldgLvUp::openShopConfirmDlg() {
    dropDialog(mpRubyNotice);
    const std::string id = getDialogName(STEP_CNFM_RES, mKind);
    UILackDialog* dialog = UILackDialog::create();
    if (!dialog) return;
    // The notice shows the missing rubies: a price of 40 with 25 held gives 15. The step opens it
    // only when the player holds fewer than the price, so the number is above 0.
    dialog->shopOpen(id.c_str(), titleText().c_str(), calcNeedRuby() - rubiesHeld(), dialogLayer(), false);
    engine::safeAssign(mpRubyNotice, dialog);
}

const ConfirmBldgLvUp::StepFunc ConfirmBldgLvUp::mStepFunctions[] = {
    &ConfirmBldgLvUp::stepDisable, &ConfirmBldgLvUp::stepCnfmRes, &ConfirmBldgLvUp::stepCnfmRuby,
    &ConfirmBldgLvUp::stepCnfmShop, &ConfirmBldgLvUp::stepQuit};

void ConfirmBldgLvUp::update(float dt) {
    ConfirmBase::update(dt);
    // mStep indexes the table directly, so a new step must take the same position in EStep and in
    // mStepFunctions.
    mStep = runStep(this, mStepFunctions, mStep, dt);
}

ConfirmBldgLvUp::EStep ConfirmBldgLvUp::quit(int result) {
    setResult(result);
    return STEP_QUIT;
}

ConfirmBldgLvUp::EStep ConfirmBldgLvUp::stepDisable(float) { return STEP_DISABLE; }

// The close button is checked before the last button, so a closed dialog cancels whatever was
// pressed earlier. Money and food both simply mean yes: which resource is priced was fixed by
// open().
ConfirmBldgLvUp::EStep ConfirmBldgLvUp::stepCnfmRes(float) {
    if (!mpLvUpDialog) return STEP_CNFM_RES;
    if (isCancelled(mpLvUpDialog)) {
        dropDialog(mpLvUpDialog);
        return quit(RESULT_CANCEL);
    }
    const int button = mpLvUpDialog->getLastButton();
    if (button != UIDialogBase::DLG_BTN_MONEY && button != UIDialogBase::DLG_BTN_FOOD) return STEP_CNFM_RES;
    // Kind and maximum are read before dropDialog(), which releases the dialog and clears the
    // pointer.
    const int kind = mpLvUpDialog->getResourceKind();
    // A need equal to the maximum still passes; a need of 5000 against a maximum of 4000 warns and
    // cancels.
    const bool overMax = mNeed > mpLvUpDialog->getResourceMax();
    dropDialog(mpLvUpDialog);
    if (overMax) {
        // Never payable, not even with rubies.
        if (MainController* town = getController()) town->setWarnTextCost(kind);
        return quit(RESULT_CANCEL);
    }
    // Reached only when the need fits the maximum. A shortage then leads to the ruby offer, and
    // holding exactly the need counts as enough.
    if (mHeld < mNeed) {
        openRubyConfirmDlg();
        return STEP_CNFM_RUBY;
    }
    return quit(RESULT_LV_UP);
}

ConfirmBldgLvUp::EStep ConfirmBldgLvUp::stepCnfmRuby(float) {
    if (!mpShortageOffer) return STEP_CNFM_RUBY;
    if (isCancelled(mpShortageOffer)) {
        dropDialog(mpShortageOffer);
        return quit(RESULT_CANCEL);
    }
    if (mpShortageOffer->getLastButton() != UIDialogBase::DLG_BTN_RUBY) return STEP_CNFM_RUBY;
    dropDialog(mpShortageOffer);
    // The rubies are counted at the press, not when the offer opened. The dialog can already be
    // gone, because the price comes from the members alone.
    if (rubiesHeld() < calcNeedRuby()) {
        openShopConfirmDlg();
        return STEP_CNFM_SHOP;
    }
    return quit(RESULT_LV_UP_RUBY);
}

ConfirmBldgLvUp::EStep ConfirmBldgLvUp::stepCnfmShop(float) {
    if (!mpRubyNotice) return STEP_CNFM_SHOP;
    // Unlike the earlier steps, this one leaves its dialog in place; readyToClose() drops it.
    if (isCancelled(mpRubyNotice)) return quit(RESULT_CANCEL);
    return STEP_CNFM_SHOP;
}

ConfirmBldgLvUp::EStep ConfirmBldgLvUp::stepQuit(float) { return STEP_QUIT; }

// dropDialog() skips null pointers, so this works at any step and may run twice, as when the owner
// calls it and cleanup() follows.
void ConfirmBldgLvUp::readyToClose() {
    dropDialog(mpLvUpDialog);
    dropDialog(mpShortageOffer);
    dropDialog(mpRubyNotice);
}

// The dialogs may sit on the town's GUI layer instead of under this node, so removing the node
// would not take them along; they are dropped here even if the owner never called readyToClose().
void ConfirmBldgLvUp::cleanup() {
    readyToClose();
    ConfirmBase::cleanup();
}

}  // namespace CslTown
