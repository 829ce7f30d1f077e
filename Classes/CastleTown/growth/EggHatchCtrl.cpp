/*
 * Drives one egg from the start check to the finished unit, with the laboratory's record as the
 * shared state: the lab state says whether a hatch runs, and the unit ID and end time beside it
 * say which egg and until when. `tryHatch` checks and then calls `startHatch`, which writes the
 * record before it tells the server. `update` counts the gauge down from that record, and a tap or
 * a finish-now reaches `endGrowth`, which hands over the unit and frees the slot. The static
 * methods at the end keep the list of units hatched last in the save data.
 */
#include "CastleTown/growth/EggHatchCtrl.h"

#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/growth/ActCmdBldgLvUp.h"
#include "CastleTown/growth/LabCraftActCmds.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/ui/ResBatch.h"
#include "CastleTown/ui/UIUtil.h"
#include "Skit/SkitManager.h"
#include "Tutorial/TutorialManager.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"

namespace CslTown {

namespace {

constexpr int kSkitHatchStart = 20;  // "tskit_ht_s_egg.json"
constexpr int kSkitHatchEnd = 21;    // "tskit_ht_e_egg.json"
const engine::Color3B kWarningColour(255, 24, 24);

const DataBase::MasterUnitParameter* unitRecord(int unitID) {
    return DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID,
                                                                                                          false);
}


// A keen cost as a batch, so that the ruby price tested in `checkErr` and the shortage bought in
// `startHatch` are worked out from the same amount.
ResBatch keenBatch(int keen) {
    ResBatch batch;
    batch.setResUnit(DataBase::MasterItem::EItemType_Keen, keen);
    return batch;
}

}  // namespace

EggHatchCtrl::EggHatchCtrl(LabInfo* lab, MainController& controller) : LabJobCtrl(lab, controller) {
    // The tutorial finds the hatching by this name.
    setName("EggHatchCtrl");
}

// Refreshing here picks up a hatch that the record already holds, so its gauge shows without a new
// start.
bool EggHatchCtrl::init() {
    if (!LabJobCtrl::init()) return false;
    scheduleUpdate();
    refresh(now().getPastMsec());
    return true;
}

// Setting the state is what makes `isMaking` true, so this has to come before `refresh`, which
// returns at once otherwise.
void EggHatchCtrl::markStarted(int id) const {
    getRecord()->mHatchUnitID = id;
    getRecord()->mLabState = LabInfo::STATE_UNIT_HATCH;
}

// The time left comes from the stored end time and the full length from the unit's record. An egg
// of 30 minutes has a length of 1800000 ms; with its end 10 minutes away, 600000 ms of that are
// left. A unit without a record counts as length 0.
void EggHatchCtrl::refresh(int64_t nowMsec) {
    if (!isMaking()) return;
    const DataBase::MasterUnitParameter* unit = unitRecord(getRecord()->mHatchUnitID);
    const int minutes = unit ? unit->eggTime : 0;
    setTiming(nowMsec, endTime().getPastMsec() - nowMsec, minutesInSec(minutes) * 1000);
    // An egg of no hatching time is done at once.
    updateProgress();
    if (RemainGauge* gauge = getRemainGauge()) {
        gauge->setVisible(true);
        const char* name = GetUnitName(getRecord()->mHatchUnitID, false);
        gauge->setTitleStr(name ? name : "", false);
    }
}

void EggHatchCtrl::update(float) {
    if (!isMaking()) return;
    const int64_t remain = updateProgress();
    if (RemainGauge* gauge = getRemainGauge()) {
        if (!gauge->isVisible()) gauge->setVisible(true);
        const char* name = GetUnitName(getRecord()->mHatchUnitID, true);
        gauge->setTitleStr(name ? name : "", false);
        gauge->setRemain(remain, getProgress());
    }
    setAnmNodeAnm(getProgress() >= 1.f ? "std" : "act");
}

// Takes the tap once the progress has reached 1. The hatch is ended before the tutorial is called
// back, so the tutorial finds the unit handed over and the slot free.
bool EggHatchCtrl::touched() {
    if (!isTouchable() || !isMaking() || getProgress() < 1.f) return false;
    endGrowth(false);
    Sound::SoundManager::playSE4UI_Ok();
    if (TutorialManager::isTutorialManagerEnabled() && TutorialManager::mpInstance)
        TutorialManager::mpInstance->hatchEggFinishCallback();
    return true;
}

std::string EggHatchCtrl::getErrStr(int kind) {
    switch (kind) {
    case HATCH_ERR_LESS_KEEN: return "金币不够";
    case HATCH_ERR_LESS_KEEN_MAX: return "最高金币上限不够，请提高城池等级以扩大金币上限";
    case HATCH_ERR_NOT_END: return "还没孵化完成";
    case HATCH_ERR_NO_EGG: return "没有宠物蛋";
    case HATCH_ERR_UNKNOWN: return "不明错误";
    default: return std::string();
    }
}

int EggHatchCtrl::tryHatch(int unitID, bool pay) {
    // One work slot: whatever job holds it, no hatch starts.
    Refusal refusal;
    // Filled inside the condition below, so the deck is read when the work slot is free and
    // skipped when it is not.
    std::vector<int> eggs;
    if (isMaking() || getRecord()->isBuild()) {
        refusal = {HATCH_ERR_NOT_END, unitID};
    } else if (getEggList(eggs), eggs.empty()) {
        refusal = {HATCH_ERR_NO_EGG, unitID};
    } else {
        refusal = {checkErr(unitID, pay), unitID};
    }
    // A length from the masters that the end time cannot hold never starts.
    if (refusal.kind == 0) {
        const DataBase::MasterUnitParameter* unit = unitRecord(unitID);
        if (!isHoldableLength(now(), unit ? unit->eggTime : 0)) refusal = {HATCH_ERR_UNKNOWN, unitID};
    }
    if (refuse(refusal) != 0) return refusal.kind;
    // This method has written nothing to the record up to here, so a refused start leaves the
    // laboratory as it was.
    startHatch(unitID, pay);
    return 0;
}

// The keen maximum is tested first, because rubies cannot help when the cost does not fit under
// it. For a cost of 5000, a maximum of 4000 gives HATCH_ERR_LESS_KEEN_MAX even when paying. With a
// maximum of 6000 and 3000 held, the answer without paying is HATCH_ERR_LESS_KEEN, and with paying
// it depends on the rubies.
int EggHatchCtrl::checkErr(int unitID, bool pay) const {
    const DataBase::MasterUnitParameter* unit = unitRecord(unitID);
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!unit || !player) return HATCH_ERR_UNKNOWN;
    if (player->getKeenMax() < unit->eggKeen) return HATCH_ERR_LESS_KEEN_MAX;
    if (player->getKeenCount() >= unit->eggKeen) return HATCH_ERR_NONE;
    if (!pay) return HATCH_ERR_LESS_KEEN;
    // Paying: the rubies must cover the missing keen.
    const int price = keenBatch(unit->eggKeen).calcNeedRuby();
    // A negative price counts as one that cannot be paid.
    return price < 0 || player->getRubyCount() < price ? HATCH_ERR_LESS_KEEN : HATCH_ERR_NONE;
}

// Short keen gets a text with the missing amount: a cost of 500 with 320 held names 180. The other
// kinds use the fixed texts.
std::string EggHatchCtrl::errText(int kind, int unitID) const {
    if (kind == HATCH_ERR_NONE) return std::string();
    if (kind != HATCH_ERR_LESS_KEEN) return getErrStr(kind);
    const DataBase::MasterUnitParameter* unit = unitRecord(unitID);
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int missing = unit && player ? unit->eggKeen - player->getKeenCount() : 0;
    return UIUtil::formatText("还差%d金币", {missing});
}

// Kinds without a text, HATCH_ERR_NONE among them, show nothing.
void EggHatchCtrl::displayErr(int kind, int unitID) const {
    const std::string text = errText(kind, unitID);
    if (!text.empty()) getController().setWarningText(text.c_str(), 2.0f, kWarningColour);
}

// The order matters: the record gets its state and end time first, because `refresh` reads both,
// and the server is told afterwards. Nothing is checked here, so callers go through `tryHatch` for
// the refusals.
bool EggHatchCtrl::startHatch(int unitID, bool pay) {
    const DataBase::MasterUnitParameter* unit = unitRecord(unitID);
    const int minutes = unit ? unit->eggTime : 0;
    markStarted(unitID);
    getRecord()->mHatchUnitTime = endAfter(minutes);
    refresh(now().getPastMsec());
    MainController& town = getController();
    // The keen is the server's to take; only what is missing is bought first.
    if (pay && unit) {
        // Queued ahead of the hatch start, so that the bought keen is there when the server takes
        // the cost.
        ResBatch batch = keenBatch(unit->eggKeen);
        if (batch.isShortage(true)) batch.addShortageResCmd(town);
    }
    town.addActCmd(ActCmdStHatchEgg(getRecord()->getID(), unitID));
    town.sendActCmdForce();
    town.getSkitManager().runSkitByArgs(kSkitHatchStart, engine::Point(0.f, 0.f), unitID);
    NotificationCtrl::schedule(NOTIFICATION_ID_EGG_READY, notificationSecOf(minutesInSec(minutes)));
    return true;
}

// The unit ID is copied before the record is cleared, as the message below still needs it.
// Clearing the state makes `isMaking` false, so a second call returns false and hands out no
// second unit. The notification is cancelled because a finish-now can end the hatch before it is
// due.
bool EggHatchCtrl::endGrowth(bool immediately, engine::Ref* target, SEL_ActCmdCallback callback) {
    if (!isMaking()) return false;
    const int unitID = getRecord()->mHatchUnitID;
    hatchEgg(unitID, immediately, target, callback);
    getRecord()->mHatchUnitID = 0;
    getRecord()->mLabState = 0;
    MainController& town = getController();
    if (engine::Node* label = town.getNodeByTag<engine::Node>(getLebelTag())) label->setVisible(false);
    if (RemainGauge* gauge = getRemainGauge()) gauge->setVisible(false);
    const std::string line = UIUtil::formatText("【%s】get!\n在战斗中使用看看吧!!", {getUnitNameText(unitID)});
    town.setWarningText(line.c_str(), 1.5f, engine::Color3B(255, 255, 255));
    NotificationCtrl::cancel(NOTIFICATION_ID_EGG_READY);
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playSE("SE_CHIME", 1.0f, 0.f);
    town.refreshFieldBadge();
    return true;
}

// Gives the player the unit on the device first, then notes it in the last-hatched list, then
// sends the end. The callback is attached to the finish-now request; an ordinary end goes without
// one.
void EggHatchCtrl::hatchEgg(int unitID, bool immediately, engine::Ref* target, SEL_ActCmdCallback callback) {
    if (PlayerInfo* player = GetCurrentPlayerInfo()) {
        bool castleLevelUp = false;
        player->hatchEgg(unitID, &castleLevelUp, getPosition());
    }
    setLastHatchUnitID(unitID);
    MainController& town = getController();
    if (immediately) {
        ActCmdEdLabLvUpImmediately cmd(getRecord()->getID());
        if (target && callback) cmd.setCallback(target, callback);
        town.addActCmd(cmd);
    } else {
        town.addActCmd(ActCmdEdHatchEgg(getRecord()->getID()));
    }
    town.sendActCmdForce();
    town.getSkitManager().runSkitByArgs(kSkitHatchEnd, engine::Point(0.f, 0.f), unitID);
}

std::string EggHatchCtrl::getUnitNameText(int unitID) {
    const char* name = GetUnitName(unitID, false);
    return name ? name : "";
}

// Adds to `out` without clearing it, one entry for each egg, so two eggs of the same unit appear
// twice. Without a player the list stays as it came.
void EggHatchCtrl::getEggList(std::vector<int>& out) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    for (const UnitInfo* egg : player->getDeckInfo().mEggs)
        if (egg) out.push_back(egg->mUnitID);
}

// --- the last hatched units (save record 14) ------------------------------------------------------

int EggHatchCtrl::getLastHatchUnitID(int index) {
    const Json::Value* list = Util::SaveData::get(kLastHatchSaveRecord);
    if (!list || !list->isArray() || list->empty() || index < 0 || index >= static_cast<int>(list->size())) return 0;
    const Json::Value& first = (*list)[0];
    const Json::Value& entry = (*list)[static_cast<Json::ArrayIndex>(index)];
    return first.isInt() && entry.isInt() ? entry.asInt() : 0;
}

// Stores an empty array when the record exists and creates none when it does not.
void EggHatchCtrl::clearLastHatchUnitIDList() {
    if (Util::SaveData::get(kLastHatchSaveRecord)) Util::SaveData::set(kLastHatchSaveRecord, Json::Value(Json::arrayValue));
}

// Rebuilds the list with the new unit in front. Saved [5, 3, 8] and a hatched 3 give [3, 5, 3, 8];
// with 8 units saved, the oldest one falls off the end.
void EggHatchCtrl::setLastHatchUnitID(int unitID) {
    Json::Value list(Json::arrayValue);
    list.append(unitID);
    if (const Json::Value* saved = Util::SaveData::get(kLastHatchSaveRecord); saved && saved->isArray())
        for (const Json::Value& entry : *saved)
            if (entry.isInt() && static_cast<int>(list.size()) < kLastHatchUnitIDListCount) list.append(entry.asInt());
    Util::SaveData::set(kLastHatchSaveRecord, list);
}

}  // namespace CslTown
