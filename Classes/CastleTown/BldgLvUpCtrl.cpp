/*
 * Runs a building's level-up from the request to the collected result: a shared base holds the
 * steps, and small subclasses supply price, length, texts and requests. tryStartLvUp asks
 * checkErr, then startLvUp writes end time and build flag to the record, and startSteps sets the
 * timing, sends the requests, charges the cost and plans the notice. update then moves the
 * progress until touched finds it complete and calls doEndLvUp, which raises the level in the
 * player state and clears the flag. All these steps work on the one record given to init, so init
 * must have succeeded first.
 */
#include "CastleTown/BldgLvUpCtrl.h"

#include <climits>

#include "CastleTown/ActCmdBuyShortage.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/ShopItem.h"
#include "CastleTown/TownGround.h"
#include "CastleTown/growth/ActCmdBldgLvUp.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/ui/ResBatch.h"
#include "CastleTown/ui/UIUtil.h"
#include "Skit/SkitManager.h"
#include "Util/Sound/SoundManager.h"

namespace CslTown {

namespace {

const engine::Color3B kWarnColour(255, 24, 24);
constexpr float kWarnSeconds = 2.f;

// Dereferences the shared instance directly, so the master data must exist before a controller is
// asked for a price, a length or its highest level.
const DataBase::MasterData& master() { return *DataBase::MasterData::sharedMasterData(); }

// Without a current player this counts as 0 held, so a shortage worked out from it is the full
// price.
int keenHeld() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->getKeenCount() : 0;
}

int foodHeld() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->getFoodCount() : 0;
}

// The level's record field, or `none` without a record.
template <class Array, class Field>
int fieldOf(const Array& table, int level, Field field, int none) {
    // Callers pass the level the building has now, so the row of level 3 holds the price and
    // length of going from 3 to 4.
    const auto* record = table.getRecord(level, false);
    return record ? record->*field : none;
}

// The buildings whose highest level is the table's last key.
template <class Array>
bool isLastKey(const Array& table, int level) {
    // The size test comes first because rbegin of an empty map must not be dereferenced. With keys
    // 1 to 10 only level 10 gives true; a level past the end, such as 11, gives false.
    return table.size() > 0 && table.getRecordMap().rbegin()->first == level;
}

// The buildings whose highest level is the level's record being the last one.
template <class Array>
bool isLastRecord(const Array& table, int level) {
    const auto* record = table.getRecord(level, false);
    return record && table.isLastElement(record);
}

}  // namespace

// --- the common road -----------------------------------------------------------------------------

bool BldgLvUpCtrl::init(BldgInfoBase* record) {
    // A null record fails here, and create then deletes the controller and returns null. The
    // record is stored before refresh, which returns early without one. create sets the building
    // type only after init, so mKind is still BUILDING_TYPE_NONE during these steps.
    if (!record || !GrowCtrlBase::init()) return false;
    mpRecord = record;
    scheduleUpdate();
    refresh(now().getPastMsec());
    return true;
}

bool BldgLvUpCtrl::isBuilding() const { return mpRecord && mpRecord->mIsBuild > 0; }

// The isBuilding test also guards the null record, because lvUpEndTime reads through mpRecord
// without a test of its own.
int BldgLvUpCtrl::getRemainSec() const { return isBuilding() ? secondsUntil(lvUpEndTime()) : 0; }

std::string BldgLvUpCtrl::getEndImmDialogMsg() const { return textOf("MSG_END_IMM_LVUP"); }

void BldgLvUpCtrl::refresh(int64_t nowMsec) {
    if (!mpRecord || !isBuilding()) return;
    // In 64 bits: the minutes of a long level-up overflow an int once in milliseconds.
    const int64_t cycle = static_cast<int64_t>(getEndTimeMinute()) * 60000;
    // For a 60-minute level-up with 15 minutes left, the duration is 900000 and the cycle 3600000.
    // Once the end time has passed, as after a long absence, the duration is zero or negative.
    setTiming(nowMsec, lvUpEndTime().getPastMsec() - nowMsec, cycle);
    if (RemainGauge* gauge = getRemainGauge()) {
        gauge->setVisible(true);
        gauge->setTitleStr(getRemainGaugeTitle().c_str(), true);
    }
}

void BldgLvUpCtrl::update(float) {
    if (!mpRecord || !isBuilding()) return;
    showRemain(updateProgress());
}

bool BldgLvUpCtrl::touched() {
    if (!isTouchable() || !isBuilding() || getProgress() < 1.f) return false;
    doEndLvUp(false);
    Sound::SoundManager::playSE4UI_Ok();
    return true;
}

void BldgLvUpCtrl::playGrowEndSE() {
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance)
        sound->playSE("SE_LVUP_INSTITUTION", 1.f, 0.f);
}

// The minutes are widened to 64 bits before the multiplication, since 36000 minutes (25 days)
// already make 2160000000 ms, more than an int holds.
Util::DateTime BldgLvUpCtrl::endTimeInWholeSeconds(const Util::DateTime& now, int minutes) {
    Util::DateTime end;
    end.setPastMsec(now.getPastMsec() + static_cast<int64_t>(minutes) * 60000);
    // Through the record's text form, as the server keeps it: whole seconds.
    Util::DateTime whole;
    whole.parse(end.toString(0).c_str());
    return whole;
}

// The base refuses every start, so a building can start through tryStartLvUp only when its class
// overrides this with a real check.
int BldgLvUpCtrl::checkErr(bool) { return -1; }

// The result doubles as a flag: callers return at once on a nonzero value and go on with the
// normal start on 0.
int BldgLvUpCtrl::refuseWhileBusy(bool busy) {
    if (!busy) return 0;
    displayErr(GROW_ERR_MAKE_NOT_END);
    Sound::SoundManager::playSE4UI_Ng();
    return GROW_ERR_MAKE_NOT_END;
}

int BldgLvUpCtrl::tryStartLvUp(bool withRuby) {
    if (isBuilding()) {
        displayErr(GROW_ERR_MAKE_NOT_END);
        Sound::SoundManager::playSE4UI_Ng();
        return GROW_ERR_MAKE_NOT_END;
    }
    // Nothing has been charged, written or queued up to here, so a refusal leaves the record and
    // the player's resources as they were.
    int err = checkErr(withRuby);
    // A length from the masters that the end time cannot hold never starts.
    if (err == 0 && !isHoldableLength(now(), getEndTimeMinute())) err = -1;
    if (err != 0) {
        displayErr(err);
        Sound::SoundManager::playSE4UI_Ng();
        return err;
    }
    startLvUp(withRuby);
    Sound::SoundManager::playSE4UI_Ok();
    runSkit(true);
    return 0;
}

void BldgLvUpCtrl::startWithEnd(const Util::DateTime& end, bool withRuby, bool subtractFirst) {
    // End time and flag must both be set before startSteps, because its refresh does nothing while
    // isBuilding is false and takes the remaining time from the end time.
    mpRecord->mLvUpEndTime = end;
    mpRecord->mIsBuild = 1;
    startSteps(withRuby, subtractFirst);
}

void BldgLvUpCtrl::startSteps(bool withRuby, bool subtractFirst) {
    refresh(now().getPastMsec());
    // The requests are queued before the cost is subtracted, because addShortageCmd measures the
    // shortage against what the player still holds. Subtracting first would make it buy too much.
    addStartLvUpActCmd(withRuby);
    getController().sendActCmdForce();
    // Exactly one of the two subtractions runs; the flag only decides on which side of the
    // notification it falls.
    if (subtractFirst) subtractResources(withRuby);
    scheduleNotification(getNotificationID());
    if (!subtractFirst) subtractResources(withRuby);
}

bool BldgLvUpCtrl::startLvUp(bool withRuby) {
    startWithEnd(endTimeInWholeSeconds(now(), getEndTimeMinute()), withRuby, true);
    return true;
}

void BldgLvUpCtrl::doEndLvUp(bool immediately) {
    // Ending what does not run would raise the level a second time for nothing.
    if (!isBuilding()) return;
    // endLvUp goes first while the record still holds the old level, from which the next one is
    // computed; the building is reformed only after the new level is in the player state.
    endLvUp(immediately);
    getController().reformBuilding(mKind, 0);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->kickAllGaugesEffect(5);
    // Clearing the flag is what makes a second call return at the top for buildings that use the
    // base isBuilding.
    if (mpRecord) mpRecord->mIsBuild = 0;
    if (getLebelTag() != 0)
        if (engine::Node* label = getController().getNodeByTag<engine::Node>(getLebelTag())) label->setVisible(false);
    hideRemain();
    runSkit(false);
}

void BldgLvUpCtrl::endLvUp(bool immediately) {
    Json::Value info(Json::objectValue);
    setupPlayerInfoJson(info);
    // The new level is applied before the request is queued and before the badges are counted
    // again, so neither waits for the server's answer.
    UpdateCurrentUserWithJson(info);
    addEndLvUpActCmd(immediately);
    getController().sendActCmdForce();
    getController().refreshFieldBadge();
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->setShopBadgeCount(GetShopBadgeCount(nullptr));
    // Matters for an immediate end, where the notice planned at the start would otherwise still be
    // pending for a level-up that is already collected.
    cancelNotification(getNotificationID());
    playGrowEndSE();
}

void BldgLvUpCtrl::displayErr(int err) {
    if (err == 0) return;
    std::string text = getErrStr(static_cast<EGrowErr>(err));
    // The missing amount goes in through the checked substitution: the text
    // is a downloaded table's, never a printf format.
    if (err == GROW_ERR_LESS_KEEN) text = UIUtil::formatText(text, {getNeedKeen() - keenHeld()});
    else if (err == GROW_ERR_LESS_FOOD) text = UIUtil::formatText(text, {getNeedFood() - foodHeld()});
    getController().setWarningText(text.c_str(), kWarnSeconds, kWarnColour);
}

void BldgLvUpCtrl::runSkit(bool started) { getController().getSkitManager().runLvUpSkit(mKind, started); }

void BldgLvUpCtrl::decreaseKeen(int amount, bool withRuby) {
    if (PlayerInfo* player = GetCurrentPlayerInfo()) player->decreaseKeen(amount, withRuby);
}

void BldgLvUpCtrl::decreaseFood(int amount, bool withRuby) {
    if (PlayerInfo* player = GetCurrentPlayerInfo()) player->decreaseFood(amount, withRuby, 1);
}

void BldgLvUpCtrl::scheduleNotification(ENotificationID id) {
    const int minutes = getEndTimeMinute();
    if (id == 0 || minutes <= 0) return;
    const int64_t seconds = static_cast<int64_t>(minutes) * 60;
    // The delay runs from this call over the full length, so it fits only at the moment of the
    // start. From 35791395 minutes on, the seconds (2147483700) exceed an int and are capped at
    // INT_MAX.
    NotificationCtrl::schedule(id, seconds > INT_MAX ? INT_MAX : static_cast<int>(seconds));
}

void BldgLvUpCtrl::cancelNotification(ENotificationID id) {
    if (id != 0) NotificationCtrl::cancel(id);
}

void BldgLvUpCtrl::addShortageCmd(bool withRuby, bool keen, int need) const {
    // With a need of 1000 and 700 held, a purchase of 300 is queued. Nothing is queued when the
    // holdings cover the price, even if the player agreed to pay with rubies.
    const int missing = need - (keen ? keenHeld() : foodHeld());
    if (!withRuby || missing <= 0) return;
    if (keen) getController().addActCmd(ActCmdBuyShortageMoney(missing));
    else getController().addActCmd(ActCmdBuyShortageFood(missing));
}

Json::Value& BldgLvUpCtrl::addNextLevelEntry(Json::Value& json, const char* listKey) const {
    Json::Value entry(Json::objectValue);
    entry[mpRecord->getIDKeyStr()] = mpRecord->getID();
    entry["lv"] = mpRecord->mLv + 1;
    entry["isBuild"] = 0;
    // Replaces whatever the list held before. The returned reference points at the entry inside
    // json, so a caller can add fields to it, as the laboratory does with its state; changing the
    // local entry after the append would have no effect.
    json[listKey] = Json::Value(Json::arrayValue);
    return json[listKey].append(entry);
}

template <class Start>
void BldgLvUpCtrl::queueStart(bool withRuby, bool keen, int need) {
    // The purchase goes into the queue ahead of the start that spends what it buys.
    addShortageCmd(withRuby, keen, need);
    getController().addActCmd(Start(mpRecord->getID()));
}

template <class End, class Now>
void BldgLvUpCtrl::queueEnd(bool immediately, SEL_ActCmdCallback callback) {
    End end(mpRecord->getID());
    Now now(mpRecord->getID());
    // The two commands have different types, so both are cast to their common base to let one
    // reference pick either without copying or slicing it. Only the chosen one gets the callback
    // and is queued.
    ActCmdBase& cmd = immediately ? static_cast<ActCmdBase&>(now) : static_cast<ActCmdBase&>(end);
    if (callback) cmd.setCallback(this, callback);
    getController().addActCmd(cmd);
}

// --- the buildings priced in keen --------------------------------------------------------------

template <class Self, EBuildingType Kind, class Record>
int KeenLvUpCtrlOf<Self, Kind, Record>::checkErr(bool withRuby) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return -1;
    const int need = this->getNeedKeen();
    // The capacity is tested first because rubies cannot help there: a price of 1000 with room for
    // 800 is refused even when the player would pay. A level without a master row has the price
    // 2147483647 and so is refused here for any smaller capacity.
    if (player->getKeenMax() < need) return BldgLvUpCtrl::GROW_ERR_LESS_KEEN_MAX;
    if (player->getKeenCount() >= need) return 0;
    // Rubies pay the shortage only when they cover it: the confirmation
    // checked it, but the level-up must not start unpaid from any caller.
    const int rubies = calcRubyForKeen(need - player->getKeenCount(), true);
    // With a price of 1000 and 700 held, rubies must cover 300. A negative ruby price counts as
    // not payable.
    if (!withRuby || rubies < 0 || player->getRubyCount() < rubies) return BldgLvUpCtrl::GROW_ERR_LESS_KEEN;
    return 0;
}

// checkErr is defined in this source file, so other files see only its declaration. These lines
// emit its code for them; a new building priced in keen needs its own line here.
template class KeenLvUpCtrlOf<LabLvUpCtrl, BUILDING_TYPE_LAB, LabInfo>;
template class KeenLvUpCtrlOf<TrnLvUpCtrl, BUILDING_TYPE_TRAINING, TrainingInfo>;
template class KeenLvUpCtrlOf<StorageLvUpCtrl, BUILDING_TYPE_FOOD_STORAGE, FoodStorageInfo>;
template class KeenLvUpCtrlOf<FarmLvUpCtrl, BUILDING_TYPE_FARM, FarmInfo>;

// --- the laboratory ----------------------------------------------------------------------------

bool LabLvUpCtrl::init(LabInfo* lab) {
    // The typed pointer must be set before the base init, whose refresh calls the isBuilding
    // below; with it still null, a level-up already running would get no timing.
    mpLab = lab;
    // The qualified call skips virtual dispatch. A plain call with the base pointer would reach
    // the override that casts back to LabInfo and calls this method again, without end.
    return BldgLvUpCtrl::init(static_cast<BldgInfoBase*>(lab));
}

std::string LabLvUpCtrl::getEndImmDialogMsg() const { return textOf("UI_TXT_END_IMM_LAB"); }
std::string LabLvUpCtrl::getRemainGaugeTitle() const { return textOf("UI_TM_GAUGE_LAB"); }
int LabLvUpCtrl::getNeedKeen() const {
    return fieldOf(master().mMasterLabArray, getLevel(), &DataBase::MasterLab::money, 2147483647);
}
int LabLvUpCtrl::getEndTimeMinute() const {
    return fieldOf(master().mMasterLabArray, getLevel(), &DataBase::MasterLab::endTime, 2147483647);
}
bool LabLvUpCtrl::isLevelMax() const { return isLastKey(master().mMasterLabArray, getLevel()); }
// Narrower than the isBuild used by tryStartLvUp: this one is about the level-up alone, so another
// job in the laboratory does not show up as a running level-up or let a tap end one.
bool LabLvUpCtrl::isBuilding() const { return mpLab && mpLab->isBuildLvUp(); }

// One work slot: a craft, hatch or skill level-up holds it as well.
int LabLvUpCtrl::tryStartLvUp(bool withRuby) {
    if (const int busy = refuseWhileBusy(mpLab && mpLab->isBuild())) return busy;
    return BldgLvUpCtrl::tryStartLvUp(withRuby);
}

bool LabLvUpCtrl::startLvUp(bool withRuby) {
    // Set ahead of startWithEnd, because the refresh in there asks isBuilding, which goes by the
    // laboratory's own record rather than the base flag alone.
    mpLab->mLabState = LabInfo::STATE_LV_UP;
    // The laboratory schedules its notice before it takes the keen.
    startWithEnd(endTimeInWholeSeconds(now(), getEndTimeMinute()), withRuby, false);
    return true;
}

void LabLvUpCtrl::addStartLvUpActCmd(bool withRuby) { queueStart<ActCmdStLabLvUp>(withRuby, true, getNeedKeen()); }

void LabLvUpCtrl::addEndLvUpActCmd(bool immediately) { queueEnd<ActCmdEdLabLvUp, ActCmdEdLabLvUpImmediately>(immediately); }

void LabLvUpCtrl::setupPlayerInfoJson(Json::Value& json) {
    Json::Value& entry = addNextLevelEntry(json, "lab");
    // Resets the laboratory's state together with the build flag and the level, in the same
    // player-state update.
    entry["labState"] = 0;
}

// --- the training ground -----------------------------------------------------------------------

std::string TrnLvUpCtrl::getEndImmDialogMsg() const { return textOf("UI_TXT_END_IMM_TRAINING"); }
std::string TrnLvUpCtrl::getRemainGaugeTitle() const { return textOf("UI_TM_GAUGE_TRAINING"); }
int TrnLvUpCtrl::getNeedKeen() const {
    return fieldOf(master().mMasterTrainingArray, getLevel(), &DataBase::MasterTraining::money, 2147483647);
}
int TrnLvUpCtrl::getEndTimeMinute() const {
    return fieldOf(master().mMasterTrainingArray, getLevel(), &DataBase::MasterTraining::endTime, 2147483647);
}
bool TrnLvUpCtrl::isLevelMax() const { return isLastKey(master().mMasterTrainingArray, getLevel()); }

void TrnLvUpCtrl::addStartLvUpActCmd(bool withRuby) { queueStart<ActCmdStTrnLvUp>(withRuby, true, getNeedKeen()); }

void TrnLvUpCtrl::addEndLvUpActCmd(bool immediately) { queueEnd<ActCmdEdTrnLvUp, ActCmdEdTrnLvUpImmediately>(immediately); }

void TrnLvUpCtrl::setupPlayerInfoJson(Json::Value& json) { addNextLevelEntry(json, "training"); }

// --- the food storage --------------------------------------------------------------------------

std::string StorageLvUpCtrl::getEndImmDialogMsg() const { return textOf("UI_TXT_END_IMM_STORAGE"); }
std::string StorageLvUpCtrl::getRemainGaugeTitle() const { return textOf("UI_TM_GAUGE_STORAGE"); }
int StorageLvUpCtrl::getNeedKeen() const {
    return fieldOf(master().mMasterStorageArray, getLevel(), &DataBase::MasterStorage::money, 2147483647);
}
int StorageLvUpCtrl::getEndTimeMinute() const {
    return fieldOf(master().mMasterStorageArray, getLevel(), &DataBase::MasterStorage::endTime, 2147483647);
}
// Compares the row itself with the table's last element instead of its key; a level without a row
// is not the highest.
bool StorageLvUpCtrl::isLevelMax() const { return isLastRecord(master().mMasterStorageArray, getLevel()); }

void StorageLvUpCtrl::addStartLvUpActCmd(bool withRuby) { queueStart<ActCmdStStrgLvUp>(withRuby, true, getNeedKeen()); }

void StorageLvUpCtrl::addEndLvUpActCmd(bool immediately) { queueEnd<ActCmdEdStrgLvUp, ActCmdEdStrgLvUpImmediately>(immediately); }

void StorageLvUpCtrl::setupPlayerInfoJson(Json::Value& json) { addNextLevelEntry(json, "storage"); }

// --- the farm ----------------------------------------------------------------------------------

std::string FarmLvUpCtrl::getEndImmDialogMsg() const { return textOf("UI_TXT_END_IMM_FARM"); }
std::string FarmLvUpCtrl::getRemainGaugeTitle() const { return textOf("UI_TM_GAUGE_FARM"); }
int FarmLvUpCtrl::getNeedKeen() const {
    return fieldOf(master().mMasterFarmArray, getLevel(), &DataBase::MasterFarm::money, 2147483647);
}
int FarmLvUpCtrl::getEndTimeMinute() const {
    return fieldOf(master().mMasterFarmArray, getLevel(), &DataBase::MasterFarm::endTime, 2147483647);
}
bool FarmLvUpCtrl::isLevelMax() const { return isLastRecord(master().mMasterFarmArray, getLevel()); }

void FarmLvUpCtrl::addStartLvUpActCmd(bool withRuby) { queueStart<ActCmdStFarmLvUp>(withRuby, true, getNeedKeen()); }

void FarmLvUpCtrl::addEndLvUpActCmd(bool immediately) {
    // The farm's end requests name their answer's callback, which reads nothing.
    queueEnd<ActCmdEdFarmLvUp, ActCmdEdFarmLvUpImmediately>(
        immediately, static_cast<SEL_ActCmdCallback>(&FarmLvUpCtrl::actCmdCallback));
}

void FarmLvUpCtrl::setupPlayerInfoJson(Json::Value& json) { addNextLevelEntry(json, "farm"); }

// --- the vault ---------------------------------------------------------------------------------

bool VaultLvUpCtrl::init(VaultInfo* vault) {
    // Same order as in the laboratory: isBuilding reads mpVault during the base init, and a null
    // vault is then refused there.
    mpVault = vault;
    return BldgLvUpCtrl::init(static_cast<BldgInfoBase*>(vault));
}

std::string VaultLvUpCtrl::getEndImmDialogMsg() const { return textOf("UI_TXT_END_IMM_VAULT"); }
std::string VaultLvUpCtrl::getRemainGaugeTitle() const { return textOf("UI_TM_GAUGE_VAULT"); }
int VaultLvUpCtrl::getNeedFood() const {
    return fieldOf(master().mMasterVaultArray, getLevel(), &DataBase::MasterVault::food, 2147483647);
}
int VaultLvUpCtrl::getEndTimeMinute() const {
    return fieldOf(master().mMasterVaultArray, getLevel(), &DataBase::MasterVault::endTime, 2147483647);
}
bool VaultLvUpCtrl::isLevelMax() const { return isLastKey(master().mMasterVaultArray, getLevel()); }
bool VaultLvUpCtrl::isBuilding() const { return mpVault && mpVault->isBuildLvUp(); }

// One work slot: a hunt, a castle part's level-up or a craft holds it as well.
int VaultLvUpCtrl::tryStartLvUp(bool withRuby) {
    if (const int busy = refuseWhileBusy(mpVault && mpVault->isBuild())) return busy;
    return BldgLvUpCtrl::tryStartLvUp(withRuby);
}

int VaultLvUpCtrl::checkErr(bool withRuby) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return -1;
    const int need = getNeedFood();
    // The keen check's rules applied to food: capacity first, then holdings, then rubies for the
    // shortage. With a price of 600 and 450 held, the ruby price of 150 food decides.
    if (player->getFoodMax() < need) return GROW_ERR_LESS_FOOD_MAX;
    if (player->getFoodCount() >= need) return 0;
    const int rubies = calcRubyForFood(need - player->getFoodCount(), nullptr);
    if (!withRuby || rubies < 0 || player->getRubyCount() < rubies) return GROW_ERR_LESS_FOOD;
    return 0;
}

bool VaultLvUpCtrl::startLvUp(bool withRuby) {
    // The vault keeps its end time exactly, milliseconds and all.
    Util::DateTime end;
    end.setPastMsec(now().getPastMsec() + static_cast<int64_t>(getEndTimeMinute()) * 60000);
    // The state is written before startWithEnd for the sake of the refresh inside it, which needs
    // isBuilding to be true already.
    mpVault->mVaultState = VaultInfo::STATE_LV_UP;
    startWithEnd(end, withRuby, true);
    return true;
}

// The false selects food, so the shortage is measured against the food held and bought as food.
void VaultLvUpCtrl::addStartLvUpActCmd(bool withRuby) { queueStart<ActCmdStVaultLvUp>(withRuby, false, getNeedFood()); }

void VaultLvUpCtrl::addEndLvUpActCmd(bool immediately) { queueEnd<ActCmdEdVaultLvUp, ActCmdEdVaultLvUpImmediately>(immediately); }

void VaultLvUpCtrl::setupPlayerInfoJson(Json::Value& json) { addNextLevelEntry(json, "vault"); }

}  // namespace CslTown
