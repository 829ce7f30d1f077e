/*
 * Leads the player from choosing a unit to a confirmed order for equipment, kibidango equipment, a
 * skill level or a leader skill level. update() runs one step function a frame, and the value it
 * returns is the next step: unit selection, the make screen, a confirmation dialog, then a ruby
 * dialog if something is short. mUnitID, mDialogKind and the chosen piece ID carry the choice
 * between steps, so they must be set before a dialog opens. Nothing is ordered or paid here:
 * finish() closes all screens and leaves the outcome in mResult. Cancelling a dialog leads back to
 * the make screen, which stays open beneath it.
 */
#include "CastleTown/lab/MakeBuguSkill.h"

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterBuguKibidango.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterLeaderSkill.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/TownMenuBadges.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/UIUnitDetail.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/lab/LabScreenUtil.h"
#include "CastleTown/ui/UISkillLvUpDialog.h"
#include "CastleTown/ui/UIMakeBuguDialog.h"
#include "CastleTown/lab/UIMakeTop.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/UITextDialog.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"

namespace CslTown {

namespace {

// Item types of the cost batch. openRubyConfirmDlg() sorts shortages by them and skips a type that
// is not in this list.
constexpr int kKeen = 1, kFood = 2, kCastlePt = 7, kDragonMedal = 11, kRareCoupon = 20, kKibidango = 40;
// Dragon medals may be bought with rubies; the exchange notice's number.
constexpr int kMedalRubyValue = 576;
constexpr int kMedalNoticeValue = 592;

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }
PlayerInfo* player() { return GetCurrentPlayerInfo(); }
// Null without a player, for an ID below 1 and for a unit the player does not own.
const UnitInfo* ownUnit(int unitID) {
    const PlayerInfo* p = player();
    return p && unitID > 0 ? p->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
}
// Guards the optional messages, so that a text missing from the loaded tables is left out of a
// dialog.
bool textExists(const char* id) {
    const Util::TextManager* texts = Util::TextManager::getInstance();
    return texts && texts->isExist(id);
}
// Records carry two cost pairs; a pair with amount 0 is unused and must not enter the batch.
void addCost(ResBatch& batch, int type, int amount) {
    if (amount > 0) batch.setResUnit(type, amount);
}

}  // namespace

// Indexed by step number, so the entries have to stand in the order of the STEP_ constants. A new
// step needs its function at the matching place.
int (MakeBuguSkill::*const MakeBuguSkill::mStepFunctions[STEP_MAX])(float) = {
    &MakeBuguSkill::stepDisable,       &MakeBuguSkill::stepSelUnit,     &MakeBuguSkill::stepSelBuguSkl,
    &MakeBuguSkill::stepCnfmRes,       &MakeBuguSkill::stepCnfmRuby,    &MakeBuguSkill::stepCnfmShop,
    &MakeBuguSkill::stepCnfmSkl,       &MakeBuguSkill::stepCnfmSklRuby, &MakeBuguSkill::stepCnfmLeaderSkl,
    &MakeBuguSkill::stepCnfmLeaderSklRuby, &MakeBuguSkill::stepQuit};

// The screens and the dialog are held by retained references, so they are closed and released here
// even when the flow is cut off midway.
MakeBuguSkill::~MakeBuguSkill() { closeAll(); }

bool MakeBuguSkill::init() { return engine::Node::init(); }

int MakeBuguSkill::getCanMakeBuguSkillCount(int unitID, int labLevel) { return calcBuguMakeCountOfUnit(unitID, labLevel); }

// Without a laboratory the level counts as 1, which keeps the badge counts and the panel
// background defined.
int MakeBuguSkill::labLevel() const { return mpLab ? mpLab->mLv : 1; }

void MakeBuguSkill::update(float dt) { mStep = runStep(this, mStep, mStepFunctions, dt); }

// --- opening and closing -------------------------------------------------------------

void MakeBuguSkill::open() {
    mResult = RESULT_NONE;
    mBuguID = mKibidangoID = 0;
    removeDialog();
    // The remembered unit may no longer be owned, in which case the default unit takes its place.
    mUnitID = Util::SaveData::getInt(kLastUnitRecord, kLastUnitKey, kDefaultUnitID);
    if (!ownUnit(mUnitID)) mUnitID = kDefaultUnitID;
    // Starting with the same value keeps the first poll from saving the unit again and reloading
    // the panel.
    mLastCheckedUnit = mUnitID;
    // The panel has to exist before openUnitSelect(), which passes it on to be switched to the
    // selection display. A panel still held from before is reused.
    if (!mpDetail) mpDetail = LabScreenUtil::openDetailPanel(mController, mUnitID, UIUnitDetail::BG_LAB, labLevel());
    openUnitSelect();
    mStep = STEP_SEL_UNIT;
    scheduleUpdate();
}

void MakeBuguSkill::openUnitSelect() {
    if (mpSelect) return;
    // The level is copied into the callback, so the badge counts do not depend on this object
    // while the list is being filled.
    const int lab = labLevel();
    mpSelect = LabScreenUtil::openUnitSelection(mController, mUnitID, "UI_TTL_MAKE_UNIT_SEL",
                                                [lab](int unitID) { return getCanMakeBuguSkillCount(unitID, lab); }, mpDetail);
}

void MakeBuguSkill::closeUnitSelect() { LabScreenUtil::closeScreen(mpSelect); }

// Does nothing while the screen is open, so a second call cannot replace the held pointer. The
// panel beside it is switched from the selection display to the unit list display.
void MakeBuguSkill::openMakeTop() {
    if (mpMakeTop) return;
    UIMakeTop* top = UIMakeTop::create(mController);
    if (!top) return;
    engine::safeAssign(mpMakeTop, top);
    mController.addNodeToGUILayer(top);
    top->setup(mUnitID, labLevel());
    top->open();
    if (mpDetail) {
        mpDetail->displaySimple();
        mpDetail->changeDisplayType(UIUnitDetail::DISPLAY_UNIT_LIST, false);
    }
}

void MakeBuguSkill::closeMakeTop() { LabScreenUtil::closeScreen(mpMakeTop); }

// The name edit box is released first, while the panel that owns the call still exists.
void MakeBuguSkill::closeDetail() {
    if (mpDetail) mpDetail->releaseEditBox();
    LabScreenUtil::closeScreen(mpDetail);
}

// Closes the screens but not the dialog; closeAll() takes the dialog away as well.
void MakeBuguSkill::close() {
    closeMakeTop();
    closeUnitSelect();
    closeDetail();
}

void MakeBuguSkill::closeAll() {
    removeDialog();
    close();
}

// Ends the flow: callers return its value as their next step, and stepQuit() then stays there
// until open() starts again. mResult is set after the closing and remains readable.
int MakeBuguSkill::finish(int result) {
    closeAll();
    mResult = result;
    return STEP_QUIT;
}

// --- dialogs ------------------------------------------------------------------------

void MakeBuguSkill::setDialog(UIDialogBase* dialog) {
    removeDialog();
    // One dialog is held at a time. Null is allowed and leaves none, which the next pollDialog()
    // reports as cancelled.
    engine::safeAssign(mpDialog, dialog);
}

void MakeBuguSkill::removeDialog() {
    if (!mpDialog) return;
    if (mpDialog->getParent()) mpDialog->removeFromParent();
    engine::safeRelease(mpDialog);
}

// Answers 0 while the dialog is still up, 1 for OK, 7 for the ruby button and -1 for anything
// else, a missing dialog included. Callers remove the dialog themselves once the answer is not 0.
int MakeBuguSkill::pollDialog() {
    if (!mpDialog) return -1;
    if (mpDialog->getState() != UIDialogBase::STATE_CLOSED) return 0;
    // Tested before the last button, so closing by the close button cancels whatever was pressed
    // earlier.
    if (mpDialog->isClosedByCloseButton()) return -1;
    const int last = mpDialog->getLastButton();
    return last == UIDialogBase::DLG_BTN_OK ? 1 : last == UIDialogBase::DLG_BTN_RUBY ? 7 : -1;
}

void MakeBuguSkill::openConfirm(int kind) {
    // Kept beyond this dialog: the title, the costs, the shortage note and the ruby payment are
    // all chosen by it later.
    mDialogKind = kind;
    engine::Node* layer = mController.getGUILayer();
    const engine::Point origin(0.f, 0.f);
    UIDialogBase* dialog = nullptr;
    bool opened = false;
    switch (kind) {
    case KIND_BUGU:
        if (auto* d = UIMakeBuguDialog::create(origin, 0, kDialogTouchPriority)) {
            dialog = d;
            opened = d->open(mUnitID, mBuguID, layer, nullptr, nullptr);
        }
        break;
    case KIND_KIBIDANGO: {
        const auto* kibi = master()->mMasterBuguKibidangoArray.getMasterBuguKibidangoWithBuguID(mKibidangoID, false);
        // Kibidango equipment with the speed-up property has its own dialog; the others, and an ID
        // without a record, go to the common one.
        if (kibi && kibi->isSpdUp()) {
            if (auto* d = UIMakeBuguKibiSpdDialog::create(origin, 0, kDialogTouchPriority)) {
                dialog = d;
                opened = d->open(mUnitID, mKibidangoID, layer, nullptr, nullptr);
            }
        } else if (auto* d = UIMakeBuguKibidangoDialog::create(origin, 0, kDialogTouchPriority)) {
            dialog = d;
            opened = d->open(mUnitID, mKibidangoID, layer, nullptr, nullptr);
        }
        break;
    }
    case KIND_SKILL:
        if (auto* d = UISkillLvUpDialog::create(origin, 0, kDialogTouchPriority)) {
            dialog = d;
            opened = d->open(mUnitID, layer, nullptr, nullptr);
        }
        break;
    // Stands for the leader skill, the one kind left; fillBatch() and shortageNote() also handle
    // it without naming it.
    default:
        if (auto* d = UILeaderSkillLvUpDialog::create(origin, 0, kDialogTouchPriority)) {
            dialog = d;
            opened = d->open(mUnitID, layer, nullptr, nullptr);
        }
        break;
    }
    // A dialog that could not open counts as cancelled on the next poll.
    setDialog(opened ? dialog : nullptr);
}

const char* MakeBuguSkill::dialogTitle() const {
    switch (mDialogKind) {
    case KIND_SKILL: return "DLT_TITLE_cnfm_skillLvUp";
    case KIND_LEADER_SKILL: return "DLT_TITLE_cnfm_leader_skillLvUp";
    default: return "DLT_TITLE_cnfm_bugumk";
    }
}

// The appendix to a shortage message, by kind; both skill kinds share the last text. A missing
// text gives an empty string, and then nothing is appended.
std::string MakeBuguSkill::shortageNote() const {
    const char* id = mDialogKind == KIND_BUGU       ? "UI_MAKE_SHORTAGE_MEDAL_APD_B"
                     : mDialogKind == KIND_KIBIDANGO ? "UI_MAKE_SHORTAGE_MEDAL_APD_K"
                                                     : "UI_MAKE_SHORTAGE_MEDAL_APD_S";
    return textExists(id) ? UIUtil::textOf(id) : std::string();
}

// Adds the costs of the chosen kind to the batch and tells through `exchangeable` whether its
// missing medals may be bought. False means that the master record is missing, and confirmCosts()
// then drops the order.
bool MakeBuguSkill::fillBatch(int kind, ResBatch& batch, bool& exchangeable) const {
    exchangeable = false;
    const UnitInfo* unit = ownUnit(mUnitID);
    switch (kind) {
    case KIND_BUGU: {
        const DataBase::MasterUnitBugu* bugu = master()->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(mBuguID, false);
        if (!bugu) return false;
        addCost(batch, bugu->unitType, bugu->bguKeen);
        addCost(batch, bugu->unitType2, bugu->bguKeen2);
        exchangeable = bugu->bguExchMedal != 0;
        return true;
    }
    // `exchangeable` stays false for this kind, so its missing medals get a notice without a ruby
    // offer.
    case KIND_KIBIDANGO: {
        const auto* kibi = master()->mMasterBuguKibidangoArray.getMasterBuguKibidangoWithBuguID(mKibidangoID, false);
        if (!kibi) return false;
        addCost(batch, kibi->unitType, kibi->bguKeen);
        addCost(batch, kibi->unitType2, kibi->bguKeen2);
        return true;
    }
    case KIND_SKILL: {
        // A skill's cost stands in the record of the level it has now: going from 3 to 4 reads
        // record 3. The leader skill below reads the record of the level to be reached, so the
        // same step there reads record 4.
        const DataBase::MasterSkill* skill = GetUnitSkillParameter(mUnitID, unit ? unit->mSkillLevel : 1);
        if (!skill) return false;
        addCost(batch, skill->unitType, skill->nskillLvUpKeen);
        addCost(batch, skill->unitType2, skill->nskillLvUpKeen2);
        exchangeable = skill->nskillExchMedal != 0;
        return true;
    }
    default: {
        const DataBase::MasterLeaderSkill* next =
            unit ? GetLeaderSkillMasterData(mUnitID, unit->mLeaderSkillLevel + 1) : nullptr;
        if (!next) return true;  // no costs
        addCost(batch, next->unitType, next->leaderSkillLvUpKeen);
        addCost(batch, next->unitType2, next->leaderSkillLvUpKeen2);
        exchangeable = next->leaderSkillExchMedal != 0;
        return true;
    }
    }
}

// Picks one dialog for all that is short, in a fixed order: medals, coupons, kibidango, keen and
// food, castle points. The kinds that rubies may not cover come first, so a price for keen is not
// offered while a coupon is still missing. The batch must already have been checked by
// confirmCosts().
void MakeBuguSkill::openRubyConfirmDlg(ResBatch& batch, bool exchangeable) {
    // A kind without an error keeps 0, so the tests below read "above 0" as "short".
    int k = 0, f = 0, m = 0, c = 0, d = 0, cp = 0;
    for (const ResBatchError& error : batch.getErrors()) {
        switch (error.itemType) {
        case kKeen: k = error.shortage; break;
        case kFood: f = error.shortage; break;
        case kDragonMedal: m = error.shortage; break;
        case kRareCoupon: c = error.shortage; break;
        case kKibidango: d = error.shortage; break;
        case kCastlePt: cp = error.shortage; break;
        default: break;
        }
    }
    const std::string title = UIUtil::textOf(dialogTitle());
    const char* t = title.c_str();
    // A master value of 0 switches the purchase of medals off altogether; the first branch then
    // shows the plain notice.
    const bool medalsForRubies = master()->mMasterValueArray.getRecordValueByID(kMedalRubyValue, true) != 0;
    const int remain = player() ? player()->mDragonMedalRemainExchange : 0;
    const std::string note = shortageNote();
    // Joins a message and the note with a line break, or returns the message alone when the note
    // is empty.
    auto withNote = [&note](const char* id) {
        std::string text = UIUtil::textOf(id);
        if (!note.empty()) text += "\n" + note;
        return text;
    };
    UIDialogBase* dialog = nullptr;
    if (m > 0 && !medalsForRubies) {
        dialog = UIUtil::createShortageDMedalDlg(m, t, nullptr);
    } else if (m > 0 && exchangeable && remain >= m) {
        // Medals can be bought here, since the remaining exchanges cover them. Short of 500 keen
        // and 3 medals with 10 exchanges left, the dialog shows keen 500 and medals 3 at
        // calcRubyForKeen(500, true) plus calcRubyForDragonMedal(3). With medals alone short, the
        // first kind stays 0 and adds no price.
        int typeA = 0, countA = 0, priceA = 0;
        if (k > 0) {
            typeA = kKeen;
            countA = k;
            priceA = calcRubyForKeen(k, true);
        } else if (f > 0) {
            typeA = kFood;
            countA = f;
            priceA = calcRubyForFood(f, nullptr);
        }
        // Coupons and kibidango get no ruby price here, so buying the medals would not complete
        // the order; the notice without a price is shown.
        if (typeA == 0 && (c > 0 || d > 0))
            dialog = UIUtil::createShortageDMedalDlg(m, t, nullptr);
        else
            dialog = UIUtil::createShortage2KindsDlg(typeA, countA, kDragonMedal, m, priceA + calcRubyForDragonMedal(m),
                                                     remain, t, nullptr);
    } else if (m > 0 && exchangeable) {
        // Medals could be exchanged, but too few exchanges remain, as with 5 short and 3 left. The
        // message gains the notice with its number from the master table when that text exists.
        UITextDialog* text = UIUtil::createShortageDMedalDlg(m, t, nullptr);
        if (text && textExists("DLT_MSG_shortage_dmedal")) {
            std::string message = UIUtil::textOf("DLT_MSG_shortage_dmedal") + "\n";
            if (textExists("UI_MAKE_EXC_MEDAL_NOTICE_FMT"))
                message += UIUtil::formatText(UIUtil::textOf("UI_MAKE_EXC_MEDAL_NOTICE_FMT"),
                                              {master()->mMasterValueArray.getRecordValueByID(kMedalNoticeValue, true)});
            text->setMsgStr(message);
        }
        dialog = text;
    } else if (m > 0) {
        UITextDialog* text = UIUtil::createShortageDMedalDlg(m, t, nullptr);
        if (text && !note.empty()) text->setMsgStr(withNote("DLT_MSG_shortage_dmedal"));
        dialog = text;
    } else if (c > 0) {
        // The note about medals is added to coupon and kibidango notices only while medals can be
        // bought for rubies.
        UITextDialog* text = UIUtil::createShortageRareBuguCouponDlg(c, t, nullptr);
        if (text && medalsForRubies) text->setMsgStr(withNote("DLT_MSG_shortage_rare_bugu_coupon"));
        dialog = text;
    } else if (d > 0) {
        UITextDialog* text = UIUtil::createShortageKibidangoDlg(d, t, nullptr);
        if (text && medalsForRubies) text->setMsgStr(withNote("DLT_MSG_shortage_kibidango"));
        dialog = text;
    } else if (k > 0 && f > 0) {
        // Both shortages are paid in one go, so the price is the sum of the two.
        dialog = UIUtil::createShortageKeenFoodDlg(k, f, calcRubyForKeen(k, true) + calcRubyForFood(f, nullptr), t,
                                                   nullptr);
    } else if (k > 0) {
        dialog = UIUtil::createShortageKeenDlg(k, calcRubyForKeen(k, true), t, nullptr);
    } else if (f > 0) {
        dialog = UIUtil::createShortageFoodDlg(f, calcRubyForFood(f, nullptr), t, nullptr);
    } else if (cp > 0) {
        // Only castle points short: the lack dialog offers them for rubies
        // instead of leaving the order on a ruby step with nothing to press.
        if (UILackDialog* lack = UILackDialog::create()) {
            // The dialog is kept only if it really opened; otherwise null goes to setDialog() and
            // the ruby step returns to the make screen.
            if (lack->cpOpen("DLT_MSG_cnfm_ruby_shortage_cp", t, cp, calcRubyForCastlePt(cp), mController.getGUILayer(),
                             false))
                dialog = lack;
        }
    }
    setDialog(dialog);
}

// Called after OK in a confirmation. It ends in one of three ways: back to the make screen when
// the order is impossible, on to `rubyStep` when something is short, or finished with `okResult`
// when all costs are covered.
int MakeBuguSkill::confirmCosts(int okResult, int rubyStep) {
    removeDialog();
    ResBatch batch;
    bool exchangeable = false;
    if (!fillBatch(mDialogKind, batch, exchangeable)) {
        Sound::SoundManager::playSE4UI_Ng();
        return STEP_SEL_BUGUSKL;
    }
    // A cost above what the storage can ever hold cannot be paid, not even with rubies.
    if (mDialogKind != KIND_KIBIDANGO && batch.isOverageThanMaxRes(true)) {
        // One warning is enough, so the loop stops at the first keen or food error.
        for (const ResBatchError& error : batch.getErrors())
            if (error.itemType == kKeen || error.itemType == kFood) {
                mController.setWarnTextCost(error.itemType);
                break;
            }
        return STEP_SEL_BUGUSKL;
    }
    // Checked after the storage limit, because a ruby offer makes sense only for a cost that can
    // be held at all.
    if (batch.isShortage(true)) {
        openRubyConfirmDlg(batch, exchangeable);
        return rubyStep;
    }
    return finish(okResult);
}

// Shared by the three ruby steps. While the dialog is open it returns mStep, so each caller stays
// in its own step without passing it in.
int MakeBuguSkill::payWithRubies(int rubyResult) {
    const int answer = pollDialog();
    if (answer == 0) return mStep;
    removeDialog();
    // Only the ruby button goes on. OK on a plain shortage notice also leads back to the make
    // screen.
    if (answer != 7) return STEP_SEL_BUGUSKL;
    // Kibidango equipment has no ruby order: paying would start some other job.
    if (mDialogKind == KIND_KIBIDANGO) {
        Sound::SoundManager::playSE4UI_Ng();
        return STEP_SEL_BUGUSKL;
    }
    // The costs are gathered anew, so the price is worked out when the button is pressed and not
    // taken from the dialog.
    ResBatch batch;
    bool exchangeable = false;
    fillBatch(mDialogKind, batch, exchangeable);
    const int need = batch.calcNeedRuby();
    // A negative need is taken as a cost that rubies cannot settle, and the order is refused with
    // the error sound.
    if (need < 0) {
        Sound::SoundManager::playSE4UI_Ng();
        return STEP_SEL_BUGUSKL;
    }
    const int held = player() ? player()->getRubyCount() : 0;
    // With 30 needed and 12 held, the dialog reports 18 missing and the order is not finished.
    // Holding exactly the amount needed is enough.
    if (held < need) {
        const std::string title = UIUtil::textOf(dialogTitle());
        setDialog(UIUtil::createShortageRubyDlg(need - held, title.c_str(), nullptr));
        return STEP_CNFM_SHOP;
    }
    return finish(rubyResult);
}

// --- steps --------------------------------------------------------------------------

int MakeBuguSkill::stepDisable(float) { return STEP_DISABLE; }
int MakeBuguSkill::stepQuit(float) { return STEP_QUIT; }

// Closes the selection before the make screen opens, so that the two do not lie over each other;
// the detail panel stays for both. An ID below 1 changes nothing and returns the caller's step.
int MakeBuguSkill::decideUnit(int unitID, int step) {
    if (unitID < 1) return step;
    mUnitID = unitID;
    if (mpDetail) mpDetail->releaseEditBox();
    closeUnitSelect();
    openMakeTop();
    return STEP_SEL_BUGUSKL;
}

int MakeBuguSkill::stepSelUnit(float) {
    if (!mpSelect) return STEP_SEL_UNIT;
    // The result is either a unit above 0 or a code of 0 and below, so one int carries both
    // without overlap.
    const int unit = LabScreenUtil::pollUnitSelection(mpSelect, mpDetail, mLastCheckedUnit, kLastUnitKey);
    if (unit == LabScreenUtil::UNIT_SELECTION_BACK) return finish(RESULT_BACK);
    if (unit == LabScreenUtil::UNIT_SELECTION_CLOSE) return finish(RESULT_CLOSE);
    return unit > 0 ? decideUnit(unit, STEP_SEL_UNIT) : STEP_SEL_UNIT;
}

int MakeBuguSkill::stepSelBuguSkl(float) {
    if (!mpMakeTop) return STEP_SEL_BUGUSKL;
    // The panel's unit change button does the same as back: the selection is opened again with the
    // present unit checked.
    if (mpMakeTop->isBackPushed() || (mpDetail && mpDetail->isUnitChgPushed(true))) {
        closeMakeTop();
        openUnitSelect();
        return STEP_SEL_UNIT;
    }
    if (mpMakeTop->isClosePushed()) return finish(RESULT_CLOSE);
    if (mpDetail && mpDetail->isDetailToggled(true)) {
        mpDetail->toggleMode();
        // The make screen is hidden while the panel shows its full view and comes back with the
        // simple one. The step goes on afterwards, so a press in the same frame is still served.
        if (mpDetail->mbSimple) UIUtil::unhideUI(mpMakeTop);
        else UIUtil::hideUI(mpMakeTop);
    }
    switch (mpMakeTop->getResult()) {
    case UIMakeTop::RESULT_SKILL:
        // Cleared before the dialog opens; otherwise the old press would still be there after a
        // cancel and open the dialog again. The pushed piece IDs below are cleared for the same
        // reason.
        mpMakeTop->clearResult();
        openConfirm(KIND_SKILL);
        return STEP_CNFM_SKL;
    case UIMakeTop::RESULT_LEADER_SKILL:
        mpMakeTop->clearResult();
        openConfirm(KIND_LEADER_SKILL);
        return STEP_CNFM_LEADER_SKL;
    default: break;
    }
    if (const int bugu = mpMakeTop->getPushedBuguID(); bugu > 0) {
        // Remembered here because the screen forgets its pushed ID on the next line, while the
        // dialog and the cost check still need it.
        mBuguID = bugu;
        mpMakeTop->clearPushedBuguID();
        openConfirm(KIND_BUGU);
        return STEP_CNFM_RES;
    }
    if (const int kibi = mpMakeTop->getPushedBuguKibiID(); kibi > 0) {
        mKibidangoID = kibi;
        mpMakeTop->clearPushedBuguKibiID();
        openConfirm(KIND_KIBIDANGO);
        return STEP_CNFM_RES;
    }
    return STEP_SEL_BUGUSKL;
}

int MakeBuguSkill::stepCnfmRes(float) {
    const int answer = pollDialog();
    if (answer == 0) return STEP_CNFM_RES;
    if (answer != 1) {
        removeDialog();
        return STEP_SEL_BUGUSKL;
    }
    // Both kinds of equipment share this step and the ruby step after it; mDialogKind tells them
    // apart and chooses the result.
    return confirmCosts(mDialogKind == KIND_KIBIDANGO ? RESULT_KIBIDANGO : RESULT_BUGU, STEP_CNFM_RUBY);
}

int MakeBuguSkill::stepCnfmSkl(float) {
    const int answer = pollDialog();
    if (answer == 0) return STEP_CNFM_SKL;
    if (answer != 1) {
        removeDialog();
        return STEP_SEL_BUGUSKL;
    }
    return confirmCosts(RESULT_SKILL, STEP_CNFM_SKL_RUBY);
}

int MakeBuguSkill::stepCnfmLeaderSkl(float) {
    const int answer = pollDialog();
    if (answer == 0) return STEP_CNFM_LEADER_SKL;
    if (answer != 1) {
        removeDialog();
        return STEP_SEL_BUGUSKL;
    }
    return confirmCosts(RESULT_LEADER_SKILL, STEP_CNFM_LEADER_SKL_RUBY);
}

// Kibidango equipment can reach this step too, but payWithRubies() turns it away before
// RESULT_BUGU_RUBY is set.
int MakeBuguSkill::stepCnfmRuby(float) { return payWithRubies(RESULT_BUGU_RUBY); }
int MakeBuguSkill::stepCnfmSklRuby(float) { return payWithRubies(RESULT_SKILL_RUBY); }
int MakeBuguSkill::stepCnfmLeaderSklRuby(float) { return payWithRubies(RESULT_LEADER_SKILL_RUBY); }

// Waits for the notice about missing rubies to close. Whichever button closed it, the make screen
// follows and mResult is left as it was.
int MakeBuguSkill::stepCnfmShop(float) {
    if (pollDialog() == 0) return STEP_CNFM_SHOP;
    removeDialog();
    return STEP_SEL_BUGUSKL;
}

}  // namespace CslTown
