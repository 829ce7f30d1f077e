/*
 * Runs the laboratory's crafts through one shared cycle in LabCraftCtrl, while BuguMakeCtrl and
 * BuguKibiMakeCtrl supply the item lookup, record marks, start request, receipt and completion
 * dialog. tryMake checks and starts, update follows the gauge and the working sound, and endGrowth
 * hands over the piece, frees the slot and opens the dialog. From then on update polls that dialog
 * until a button is chosen. The craft itself is kept in the laboratory's record, so steps that
 * read it must come before endGrowth clears it.
 */
#include "CastleTown/growth/BuguMakeCtrl.h"

#include <algorithm>

#include "CastleTown/ActCmdUnitDressUp.h"
#include "CastleTown/BuguInfo.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterBuguKibidango.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TrnUnitAvatar.h"
#include "CastleTown/growth/ActCmdBldgLvUp.h"
#include "CastleTown/growth/LabCraftActCmds.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/ui/ResBatch.h"
#include "CastleTown/ui/UIMakeBuguDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "Skit/SkitManager.h"
#include "Tutorial/TutorialManager.h"
#include "Util/Sound/SoundManager.h"

namespace CslTown {

namespace {

constexpr int kSkitMakeStart = 1;  // "tskit_dev_s_arms.json"
constexpr int kSkitMakeEnd = 2;    // "tskit_dev_e_arms.json"
constexpr float kWarningSeconds = 2.0f;
const engine::Color3B kWarningColour(255, 24, 24);

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

// Copies a record of either master table into one common form; both tables name these fields
// alike. A null record gives an item whose found stays false, which checkErr and startMake test
// before they rely on it.
template <class Record>
LabCraftItem itemFrom(const Record* r) {
    LabCraftItem item;
    if (!r) return item;
    item.found = true;
    item.id = r->bguID;
    item.unitID = r->bguUnitID;
    item.accessory = r->accessory;
    item.bguLv = r->bguLv;
    item.labLv = r->labLv;
    item.type1 = r->unitType;
    item.cost1 = r->bguKeen;
    item.type2 = r->unitType2;
    item.cost2 = r->bguKeen2;
    item.minutes = r->bguMinutes;
    item.nameKey = r->bguNameKey;
    return item;
}

ResBatch batchOf(const LabCraftItem& item) {
    ResBatch batch;
    batch.setResUnit(item.type1, item.cost1);
    batch.setResUnit(item.type2, item.cost2);
    return batch;
}


}  // namespace

// --- the cycle ------------------------------------------------------------------------------------

LabCraftCtrl::~LabCraftCtrl() {
    // The sound is stopped by hand because it plays in the sound manager and would go on after
    // this node is gone.
    stopCraftSound();
    engine::safeRelease(mpCompleteDialog);
}

bool LabCraftCtrl::init() {
    if (!LabJobCtrl::init()) return false;
    scheduleUpdate();
    refresh(now().getPastMsec());
    return true;
}

// An unknown item has no name key and gives an empty name, without a text lookup.
std::string LabCraftCtrl::itemName(int id) const {
    const LabCraftItem item = itemOf(id);
    return item.nameKey.empty() ? std::string() : UIUtil::textOf(item.nameKey.c_str());
}

std::string LabCraftCtrl::getEndImmDialogMsg() const { return itemName(getRecord()->mBuguID); }

std::string LabCraftCtrl::getErrStr(EGrowErr err) const {
    if (err == GROW_ERR_MAKE_NO_NEXT) return textOf("WARN_NO_MAKE_BUGU");
    if (static_cast<int>(err) == kErrLessRuby) return textOf("WARN_LESS_RUBY_BASIC");
    return GrowCtrlBase::getErrStr(err);
}

void LabCraftCtrl::refresh(int64_t nowMsec) {
    if (!isMaking()) return;
    const LabCraftItem item = craftItem();
    // The remaining time comes from the stored end and the full length from the item, both in
    // milliseconds. A 10-minute craft with 4 minutes left passes 240,000 and 600,000.
    setTiming(nowMsec, endTime().getPastMsec() - nowMsec, minutesInSec(item.minutes) * 1000);
    // A piece of no length is done at once.
    updateProgress();
    if (RemainGauge* gauge = getRemainGauge()) {
        gauge->setVisible(true);
        gauge->setTitleStr(itemName(item.id).c_str(), true);
    }
}

// The dialog is looked after in the idle branch because endGrowth clears the record before it
// opens one. If a new craft starts first, polling pauses until that craft ends.
void LabCraftCtrl::update(float) {
    if (isMaking()) updateCraft();
    else pollCompleteDialog();
}

void LabCraftCtrl::updateCraft() {
    const int64_t remain = updateProgress();
    RemainGauge* gauge = getRemainGauge();
    // The gauge is updated only while the town has the node with this controller's label tag.
    if (gauge && getController().getNodeByTag<engine::Node>(getLebelTag())) {
        if (!gauge->isVisible()) gauge->setVisible(true);
        gauge->setTitleStr(itemName(getRecord()->mBuguID).c_str(), false);
        gauge->setRemain(remain, getProgress());
    }
    if (getProgress() >= 1.f) {
        // A finished craft waits in silence for its tap. Below full progress the sound is started
        // once, as the stored handle is then no longer negative; without a sound manager the
        // handle stays negative and the next frame tries again.
        stopCraftSound();
    } else if (mCraftSound < 0) {
        if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance)
            mCraftSound = static_cast<int>(sound->playCtrlSE("SE_ENV_CRAFT", getPosition(), 0.3f, 1.0f));
    }
}

void LabCraftCtrl::stopCraftSound() {
    if (mCraftSound < 0) return;
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance)
        sound->stopSE(static_cast<unsigned int>(mCraftSound));
    // The negative handle means that nothing plays, which makes repeated calls from update,
    // endGrowth and the destructor harmless.
    mCraftSound = -1;
}

bool LabCraftCtrl::touched() {
    // A tap ends the craft only at full progress; earlier taps report false and leave it running.
    if (!isTouchable() || !isMaking() || getProgress() < 1.f) return false;
    endGrowth(false);
    Sound::SoundManager::playSE4UI_Ok();
    return true;
}

int LabCraftCtrl::tryMake(int id, bool pay) {
    // One work slot: whatever job holds it, nothing else starts.
    Refusal refusal;
    // A refusal pairs its kind with the item its text is about. For a busy slot that is the ID in
    // the record, not the one asked for.
    if (isMaking() || getRecord()->isBuild()) {
        refusal = {GROW_ERR_MAKE_NOT_END, getRecord()->mBuguID};
    } else if (id < 1) {
        refusal = {GROW_ERR_MAKE_NO_NEXT, id};
    } else {
        refusal = {checkErr(id, pay), id};
    }
    // Reached with a valid ID and all other checks passed. It stops a craft whose end time could
    // not be stored, before startMake computes that end.
    if (refusal.kind == 0 && !isHoldableLength(now(), itemOf(id).minutes)) refusal = {kErrUnknown, id};
    if (refuse(refusal) != 0) return refusal.kind;
    return announceStart(startMake(id, pay), kSkitMakeStart);
}

// An unknown item, a missing player and a unit absent from the player's deck all give the same
// unknown refusal. After that the laboratory's level goes before the unit's, and both before the
// costs: if a piece asks for laboratory 5 and unit 20, then laboratory 4 with unit 10 is told
// about the laboratory.
int LabCraftCtrl::checkErr(int id, bool pay) const {
    const LabCraftItem item = itemOf(id);
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* unit =
        item.found && player ? player->getDeckInfo().mUnits.getByUnitID(item.unitID) : nullptr;
    if (!unit) return kErrUnknown;
    if (getRecord()->mLv < item.labLv) return GROW_ERR_SKL_LESS_LAB_LV;
    if (unit->mLv < item.bguLv) return GROW_ERR_SKL_LESS_UNIT_LV;
    ResBatch batch = batchOf(item);
    return costErr(batch, pay, kErrLessRuby);
}

bool LabCraftCtrl::startMake(int id, bool pay) {
    const LabCraftItem item = itemOf(id);
    if (!item.found) return false;
    LabInfo* lab = getRecord();
    // Goes before the refresh, which does nothing until the record says a craft is running. The
    // end time must be in place by then too, as the timing is taken from it.
    markStarted(id);
    lab->mBuguEndTime = endAfter(item.minutes);
    refresh(now().getPastMsec());
    ResBatch batch = batchOf(item);
    // The derived class's request is passed in as a function. It captures this call's variables by
    // reference, so it must be run before startMake returns and must not be kept.
    payAndRequestStart(batch, pay, takesDragonMedalExchange(), notificationID(), item.minutes,
                       [&](MainController&) { queueStart(id, pay); });
    return true;
}

// Fills the one number each refusal needs: the missing amount for a short cost, or the level the
// item asks for. A piece that needs unit level 20 puts 20 in the text, not the levels still to
// gain. Other kinds keep their text unchanged.
std::string LabCraftCtrl::errText(int kind, int id) const {
    if (kind == 0) return std::string();
    const std::string text = getErrStr(static_cast<EGrowErr>(kind));
    const LabCraftItem item = itemOf(id);
    if (kind == GROW_ERR_LESS_KEEN || kind == GROW_ERR_LESS_FOOD) {
        // The missing amount of the cost that is short, whichever it is.
        ResBatch batch = batchOf(item);
        return UIUtil::formatText(text, {missingOf(batch, kind)});
    }
    if (kind == GROW_ERR_SKL_LESS_UNIT_LV) return UIUtil::formatText(text, {item.bguLv});
    if (kind == GROW_ERR_SKL_LESS_LAB_LV) return UIUtil::formatText(text, {item.labLv});
    return text;
}

void LabCraftCtrl::displayErr(int kind, int id) const {
    const std::string text = errText(kind, id);
    if (!text.empty()) getController().setWarningText(text.c_str(), kWarningSeconds, kWarningColour);
}

bool LabCraftCtrl::endGrowth(bool immediately, engine::Ref* target, SEL_ActCmdCallback callback) {
    if (!isMaking()) return false;
    // Taken before the record is cleared, because the dialog and the completed hook further down
    // still need the item.
    const LabCraftItem item = craftItem();
    // Has to come before the ID is set to 0: it returns without a receipt for an ID below 1, and
    // the kibidango receipt reads the record as well.
    unlockBugu(immediately, target, callback);
    LabInfo* lab = getRecord();
    lab->mBuguID = 0;
    lab->mKibidangoFlg = 0;
    lab->mLabState = 0;
    // With the build flag down and the state reset, the slot is free and tryMake can accept the
    // next job.
    lab->mIsBuild = 0;
    MainController& town = getController();
    if (engine::Node* label = town.getNodeByTag<engine::Node>(getLebelTag())) label->setVisible(false);
    // Removes a dialog left from an earlier craft before the new one takes its place in the
    // member.
    closeCompleteDialog();
    // The chime and the completed hook go with the dialog and are left out when none could be
    // made; the clean-up after them happens either way.
    if (UIDialogBase* dialog = openCompleteDialog(item)) {
        engine::safeAssign(mpCompleteDialog, dialog);
        if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playSE("SE_CHIME", 1.0f, 0.f);
        completed(item);
    }
    if (RemainGauge* gauge = getRemainGauge()) gauge->setVisible(false);
    // A craft finished early still had its sound running.
    stopCraftSound();
    NotificationCtrl::cancel(notificationID());
    town.refreshFieldBadge();
    town.getSkitManager().runSkit(kSkitMakeEnd);
    return true;
}

void LabCraftCtrl::unlockBugu(bool immediately, engine::Ref* target, SEL_ActCmdCallback callback) {
    const int id = getRecord()->mBuguID;
    if (id < 1) return;
    // The player's data gets the piece before the request is sent, so the dialog opened afterwards
    // can already find it.
    applyReceipt(itemOf(id));
    MainController& town = getController();
    if (immediately) {
        ActCmdEdLabLvUpImmediately cmd(getInfoID());
        // The caller's callback is attached to the ruby-paid request alone; the ordinary receipt
        // is sent without one.
        if (target && callback) cmd.setCallback(target, callback);
        town.addActCmd(cmd);
    } else {
        town.addActCmd(ActCmdUnlockBugu(getInfoID()));
    }
    town.sendActCmdForce();
}

// Being held is not enough: a dialog that has been discarded is still in memory through this
// reference, so the live check decides what callers get to see.
UIDialogBase* LabCraftCtrl::getCompleteDialog() const {
    return isLive(mpCompleteDialog) ? mpCompleteDialog : nullptr;
}

void LabCraftCtrl::closeCompleteDialog() {
    if (!mpCompleteDialog) return;
    // A dialog a newer one has discarded is gone from the screen: only let it go.
    if (isLive(mpCompleteDialog) && mpCompleteDialog->getParent()) mpCompleteDialog->removeFromParent();
    engine::safeRelease(mpCompleteDialog);
}

// Works by asking each frame, since the dialogs are opened with no callback. A discarded dialog is
// let go without an answer, and one with no button pressed is left for the next frame.
void LabCraftCtrl::pollCompleteDialog() {
    if (!mpCompleteDialog) return;
    if (!isLive(mpCompleteDialog)) {
        closeCompleteDialog();
        return;
    }
    const int button = mpCompleteDialog->getLastButton();
    if (button == UIDialogBase::DLG_BTN_NONE) return;
    // Must come before the close, as the answer reads the piece and the unit out of the dialog.
    dialogAnswered(mpCompleteDialog, button);
    closeCompleteDialog();
}

// --- equipment ------------------------------------------------------------------------------------

LabCraftItem BuguMakeCtrl::itemOf(int id) const {
    return itemFrom(master()->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(id, false));
}

void BuguMakeCtrl::markStarted(int id) const {
    getRecord()->mBuguID = id;
    getRecord()->mLabState = LabInfo::STATE_BUGU_CREATE;
    // Both kinds of craft share the same ID field and state, and this flag is what tells them
    // apart: 0 for equipment, 1 for kibidango.
    getRecord()->mKibidangoFlg = 0;
}

void BuguMakeCtrl::queueStart(int id, bool pay) const {
    getController().addActCmd(ActCmdMakeBugu(getInfoID(), id, pay));
}

void BuguMakeCtrl::applyReceipt(const LabCraftItem& item) const {
    Json::Value bugu(Json::arrayValue);
    Json::Value piece(Json::objectValue);
    piece["buguID"] = item.id;
    bugu.append(piece);
    if (item.accessory > 0) {
        // append stored a copy, so the same object can be changed and added again. Piece 12 with
        // accessory 34 gives two entries, 12 and 34.
        piece["buguID"] = item.accessory;
        bugu.append(piece);
    }
    Json::Value info(Json::objectValue);
    info["bugu"] = bugu;
    UpdateCurrentUserWithJson(info);
    if (PlayerInfo* player = GetCurrentPlayerInfo()) {
        // An accessory ID of 0 means there is none, and it is skipped without a search.
        for (int id : {item.id, item.accessory})
            if (BuguInfo* owned = id > 0 ? player->getBuguInfo(id) : nullptr) owned->initWithSaveData();
    }
}

UIDialogBase* BuguMakeCtrl::openCompleteDialog(const LabCraftItem& item) {
    UIMakeBuguDialog* dialog = UIMakeBuguDialog::create(engine::Point(0.f, 0.f), 0, 5);
    if (dialog) dialog->openComplete(item.unitID, item.id, getController().getGUILayer(), nullptr, nullptr);
    return dialog;
}

bool BuguMakeCtrl::isLive(const UIDialogBase* dialog) const {
    return LiveDialog<UIMakeBuguDialog>::isLive(dynamic_cast<const UIMakeBuguDialog*>(dialog));
}

void BuguMakeCtrl::dialogAnswered(UIDialogBase* dialog, int button) {
    // The cast relies on openCompleteDialog of this class, which makes no other kind of dialog.
    auto* made = static_cast<UIMakeBuguDialog*>(dialog);
    const int buguID = made->getBuguID(), unitID = made->getUnitID();
    if (button != UIDialogBase::DLG_BTN_EQUIP || buguID < 1 || unitID < 1) return;
    const LabCraftItem item = itemOf(buguID);
    // The accessory is put on together with its piece, both in the request and in the player's
    // data. The request is queued here without being forced out at once.
    std::vector<int> pieces = {buguID};
    if (item.accessory > 0) pieces.push_back(item.accessory);
    getController().addActCmd(ActCmdUnitDressUp(unitID, pieces));
    if (PlayerInfo* player = GetCurrentPlayerInfo())
        for (int id : pieces) player->changeUnitEquip(unitID, id);
    changeTrnUnitAvatar(unitID);
}

// Looks at the first training alone: the figure on the ground is redrawn when that training
// belongs to the unit just dressed, and otherwise nothing changes.
void BuguMakeCtrl::changeTrnUnitAvatar(int unitID) const {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player || player->mTrainings.empty() || !player->mTrainings[0] ||
        player->mTrainings[0]->mUnitID != unitID)
        return;
    refreshTrnUnitAvatar(getController(), unitID);
}

// Tells a running tutorial about one particular piece; for other pieces, or with no tutorial, it
// does nothing.
void BuguMakeCtrl::completed(const LabCraftItem& item) const {
    TutorialManager* tutorial = TutorialManager::isTutorialManagerEnabled() ? TutorialManager::mpInstance : nullptr;
    if (tutorial && item.id == kIronArmorBuguID) tutorial->completedIronArmorCallback();
}

// --- kibidango ------------------------------------------------------------------------------------

LabCraftItem BuguKibiMakeCtrl::itemOf(int id) const {
    const DataBase::MasterBuguKibidango* record =
        master()->mMasterBuguKibidangoArray.getMasterBuguKibidangoWithBuguID(id, false);
    LabCraftItem item = itemFrom(record);
    // This mark picks the completion dialog later on. A missing record leaves it false.
    item.speedUp = record && record->isSpdUp();
    return item;
}

void BuguKibiMakeCtrl::markStarted(int id) const {
    getRecord()->mBuguID = id;
    getRecord()->mLabState = LabInfo::STATE_BUGU_CREATE;
    getRecord()->mKibidangoFlg = 1;
}

// The payment choice is not used, because this request is built from the laboratory and the piece
// alone.
void BuguKibiMakeCtrl::queueStart(int id, bool) const {
    getController().addActCmd(ActCmdMakeBuguKibidango(getInfoID(), id));
}

void BuguKibiMakeCtrl::applyReceipt(const LabCraftItem& item) const {
    Json::Value piece(Json::objectValue);
    // The ID is taken from the record, so this has to run before endGrowth clears it. The unit is
    // added only when the item was found.
    piece["buguID"] = getRecord()->mBuguID;
    if (item.found) piece["unitID"] = item.unitID;
    Json::Value info(Json::objectValue);
    info["buguKibidango"].append(piece);
    UpdateCurrentUserWithJson(info);
}

UIDialogBase* BuguKibiMakeCtrl::openCompleteDialog(const LabCraftItem& item) {
    engine::Node* layer = getController().getGUILayer();
    const engine::Point origin(0.f, 0.f);
    // Speed-up items have a dialog class of their own; all others get the general kibidango one.
    if (item.speedUp) {
        UIMakeBuguKibiSpdDialog* dialog = UIMakeBuguKibiSpdDialog::create(origin, 0, 5);
        if (dialog) dialog->openComplete(item.unitID, item.id, layer, nullptr, nullptr);
        return dialog;
    }
    UIMakeBuguKibidangoDialog* dialog = UIMakeBuguKibidangoDialog::create(origin, 0, 5);
    if (dialog) dialog->openComplete(item.unitID, item.id, layer, nullptr, nullptr);
    return dialog;
}

bool BuguKibiMakeCtrl::isLive(const UIDialogBase* dialog) const {
    // Each family of dialogs keeps its own live check, so the speed-up type is tried first and the
    // rest are asked about as UIMakeBuguDialog.
    if (const auto* speed = dynamic_cast<const UIMakeBuguKibiSpdDialog*>(dialog))
        return LiveDialog<UIMakeBuguKibiSpdDialog>::isLive(speed);
    return LiveDialog<UIMakeBuguDialog>::isLive(dynamic_cast<const UIMakeBuguDialog*>(dialog));
}

}  // namespace CslTown
