/*
 * Runs the raising of a unit's skill or leader skill in the laboratory. SkillTwinCtrl holds the
 * common cycle: tryStartLvUp checks, startLvUp fills the laboratory's record and sends the
 * request, update feeds the bar, and a tap on a finished job leads to its end. The two subclasses
 * supply what differs: the step's cost and length, the checks, the texts, the level to raise and
 * the result dialog. The laboratory's record is the shared state, so it must be filled before the
 * timing is refreshed and cleared when the job ends.
 */
#include "CastleTown/growth/SkillLvUpCtrl.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterLab.h"
#include "CastleTown/MasterData/MasterLeaderSkill.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/growth/ActCmdBldgLvUp.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/ui/ResBatch.h"
#include "CastleTown/ui/UISkillLvUpDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "Skit/SkitManager.h"
#include "Util/Sound/SoundManager.h"

namespace CslTown {

namespace {

constexpr int kSkitStart = 22;  // "tskit_dev_s_skill.json"
constexpr int kSkitEnd = 23;    // "tskit_dev_e_skill.json"
constexpr float kWarningSeconds = 2.0f;
const engine::Color3B kWarningColour(255, 24, 24);

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

UnitInfo* ownedUnit(int unitID) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    // An id of 0 stands for no unit, as endGrowth leaves it in the record, and gives null like a
    // unit the player does not own.
    return player && unitID > 0 ? player->mDeck.mUnits.getByUnitID(unitID) : nullptr;
}

// The skill record of exactly that level: the table gives its top level for
// any level above it.
const DataBase::MasterSkill* skillAt(int unitID, int level) {
    const DataBase::MasterSkill* record = level >= 1 ? GetUnitSkillParameter(unitID, level) : nullptr;
    return record && record->isValid() && record->nskillLevel == level ? record : nullptr;
}

const DataBase::MasterLeaderSkill* leaderSkillAt(int unitID, int level) {
    const DataBase::MasterLeaderSkill* record = level >= 1 ? GetLeaderSkillMasterData(unitID, level) : nullptr;
    return record && record->isValid() ? record : nullptr;
}

int labLevel(const LabInfo& lab) { return lab.mLv; }

}  // namespace

// --- requests ---------------------------------------------------------------------------------------

void ActCmdStSkillLvUp::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("labID")] = mLabID;
    out[Json::StaticString("unitID")] = mUnitID;
    // Tells the two kinds of level-up apart, since both start with this same request.
    out[Json::StaticString("leaderSkill")] = mLeaderSkill;
    out[Json::StaticString("rubyUseFlg")] = mRubyUseFlg;
}

void ActCmdEdSkillLvUp::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("labID")] = mLabID;
}

// --- the cycle ----------------------------------------------------------------------------------------

const UnitInfo* SkillTwinCtrl::unitOf(int unitID) { return ownedUnit(unitID); }

// The cost check, the payment and the missing amount in the warning all fill their batch here, so
// they agree on the price.
void SkillTwinCtrl::fillBatch(ResBatch& batch, const SkillLvUpStep& step) {
    // A first type of 0 is a free step.
    if (step.type1 == 0) return;
    batch.setResUnit(step.type1, step.cost1);
    batch.setResUnit(step.type2, step.cost2);
}

bool SkillTwinCtrl::init() {
    if (!LabJobCtrl::init()) return false;
    scheduleUpdate();
    // A job already running in the record gets its timing and bar title here, before the first
    // update.
    refresh(now().getPastMsec());
    return true;
}

std::string SkillTwinCtrl::getEndImmDialogMsg() const { return textOf(endImmTextID()); }

void SkillTwinCtrl::refresh(int64_t nowMsec) {
    if (!isMaking()) return;
    const SkillLvUpStep step = stepOfRunning();
    // The duration is only the time left from now, while the cycle is the step's full length, so
    // progress survives a new refresh. With 10 minutes left of a 30-minute step, the duration is
    // 600000 ms, the cycle 1800000 ms and the progress about 0.67.
    setTiming(nowMsec, endTime().getPastMsec() - nowMsec, minutesInSec(step.minutes) * 1000);
    // A step of no length is done at once.
    updateProgress();
    if (RemainGauge* gauge = getRemainGauge()) {
        gauge->setVisible(true);
        gauge->setTitleStr(gaugeTitle(getRecord()->mSkillLvUpUnitID).c_str(), false);
    }
}

void SkillTwinCtrl::update(float) {
    if (isMaking()) updateLvUp();
}

void SkillTwinCtrl::updateLvUp() {
    // Done before the bar is looked for: touched reads the stored progress, which must advance
    // even when no bar is set.
    const int64_t remain = updateProgress();
    RemainGauge* gauge = getRemainGauge();
    if (!gauge) return;
    const std::string title = gaugeTitle(getRecord()->mSkillLvUpUnitID);
    if (!gauge->isVisible()) gauge->setVisible(true);
    gauge->setTitleStr(title.c_str(), false);
    gauge->setRemain(remain, getProgress());
}

bool SkillTwinCtrl::touched() {
    // A tap ends the job only once its time is up; before that it is answered with false.
    if (!isTouchable() || !isMaking() || getProgress() < 1.f) return false;
    doEndLvUp(false);
    Sound::SoundManager::playSE4UI_Ok();
    return true;
}

void SkillTwinCtrl::setAnmNodeAnm(const char* name) {
    if (!name) return;
    auto* node = getController().getNodeByTag<AEAnm::AnmNode>(getAnmNodeTag());
    // An animation that is already playing is left alone, so repeated calls do not set it again.
    if (node && !node->isCurrentAnm(name)) node->tryAnm(name);
}

// Returns the kind of the refusal, or else what announceStart answers. The slot is tested first,
// then whether the step exists, then the job's own checks, so the first reason met is the one
// reported.
int SkillTwinCtrl::tryStartLvUp(int unitID, bool pay) {
    // One work slot: whatever job holds it, nothing else starts.
    const LabInfo* lab = getRecord();
    Refusal refusal;
    if (isMaking() || lab->isBuild() || lab->mLabState != 0) {
        // Carries the unit already in the record and not the one asked for.
        refusal = {GROW_ERR_MAKE_NOT_END, lab->mSkillLvUpUnitID};
    } else if (!stepOf(unitID).found) {
        refusal = {kErrUnknown, unitID};
    } else {
        refusal = {checkErr(unitID, pay), unitID};
    }
    // Looked at only when nothing else refuses. startLvUp writes the end time into the record, so
    // a length that would run past what it can hold must stop here.
    if (refusal.kind == 0 && !isHoldableLength(now(), stepOf(unitID).minutes)) refusal = {kErrUnknown, unitID};
    if (refuse(refusal) != 0) return refusal.kind;
    return announceStart(startLvUp(unitID, pay), kSkitStart);
}

// Tests only that the step exists; levels, cost and the free slot are for tryStartLvUp to check
// before.
bool SkillTwinCtrl::startLvUp(int unitID, bool pay) {
    const SkillLvUpStep step = stepOf(unitID);
    if (!step.found) return false;
    LabInfo* lab = getRecord();
    lab->mSkillLvUpUnitID = unitID;
    lab->mSkillLvUpEndTime = endAfter(step.minutes);
    lab->mLabState = LabInfo::STATE_SKILL_LV_UP;
    lab->mLeaderSkillFlg = leaderFlag();
    lab->mKibidangoFlg = 0;
    lab->mIsBuild = 1;
    // Comes after the record is filled, because refresh takes the unit for the bar's title from
    // it.
    refresh(now().getPastMsec());
    ResBatch batch;
    fillBatch(batch, step);
    // The lambda holds unitID and pay by reference, so it must run before this method returns.
    payAndRequestStart(batch, pay, true, notificationID(), step.minutes, [&](MainController& town) {
        town.addActCmd(ActCmdStSkillLvUp(getInfoID(), unitID, leaderFlag() != 0, pay));
    });
    return true;
}

bool SkillTwinCtrl::endGrowth(bool immediately, engine::Ref* target, SEL_ActCmdCallback callback) {
    if (!isMaking()) return false;
    LabInfo* lab = getRecord();
    // Kept in a local because the record is cleared below, while the result dialog still needs the
    // unit.
    const int unitID = lab->mSkillLvUpUnitID;
    // The unit has its new level before the result dialog reads it.
    if (UnitInfo* unit = ownedUnit(unitID)) raiseUnitLevel(*unit);
    MainController& town = getController();
    // Only the finish-now request carries the callback; an ordinary end ignores target and
    // callback.
    if (immediately) {
        ActCmdEdLabLvUpImmediately cmd(getInfoID());
        if (target && callback) cmd.setCallback(target, callback);
        town.addActCmd(cmd);
    } else {
        town.addActCmd(ActCmdEdSkillLvUp(getInfoID()));
    }
    town.sendActCmdForce();
    lab->mSkillLvUpUnitID = 0;
    // tryStartLvUp refuses while this state is not 0, so clearing it is part of freeing the slot
    // for the next job.
    lab->mLabState = 0;
    lab->mIsBuild = 0;
    lab->mLeaderSkillFlg = 0;
    if (engine::Node* label = town.getNodeByTag<engine::Node>(getLebelTag())) label->setVisible(false);
    if (RemainGauge* gauge = getRemainGauge()) gauge->setVisible(false);
    town.getSkitManager().runSkit(kSkitEnd);
    NotificationCtrl::cancel(notificationID());
    town.refreshFieldBadge();
    openResultDialog(unitID);
    return true;
}

// The text comes from the virtual getErrStr, so each subclass can word a kind its own way; the
// numbers are filled in afterwards.
std::string SkillTwinCtrl::errText(int kind, int unitID) const {
    if (kind == 0) return std::string();
    const std::string text = getErrStr(static_cast<EGrowErr>(kind));
    if (kind == GROW_ERR_LESS_KEEN || kind == GROW_ERR_LESS_FOOD) {
        // The missing amount of the cost that is short, whichever it is.
        ResBatch batch;
        fillBatch(batch, stepOf(unitID));
        return UIUtil::formatText(text, {missingOf(batch, kind)});
    }
    if (kind == GROW_ERR_SKL_LESS_UNIT_LV || kind == GROW_ERR_SKL_LESS_LAB_LV || kind == kErrLessUmap) {
        const int number = errNumber(kind, unitID);
        // Without a number the kind's text stands as it is.
        if (number >= 0) return UIUtil::formatText(text, {number});
    }
    return text;
}

void SkillTwinCtrl::displayErr(int kind, int unitID) const {
    const std::string text = errText(kind, unitID);
    // Kind 0 gives an empty text and so shows no warning.
    if (!text.empty()) getController().setWarningText(text.c_str(), kWarningSeconds, kWarningColour);
}

// --- the unit's skill -----------------------------------------------------------------------------------

SkillLvUpStep SkillLvUpCtrl::stepOf(int unitID) const {
    SkillLvUpStep step;
    const UnitInfo* unit = unitOf(unitID);
    // The record of the current level leads to the next.
    const DataBase::MasterSkill* record = unitID > 0 ? skillAt(unitID, unit ? unit->mSkillLevel : 1) : nullptr;
    // The step goes back with `found` unset, which callers must test before using its cost or
    // length. A unit not owned is treated as level 1.
    if (!record) return step;
    step.found = true;
    step.type1 = record->unitType;
    step.cost1 = record->nskillLvUpKeen;
    step.type2 = record->unitType2;
    step.cost2 = record->nskillLvUpKeen2;
    step.minutes = record->nskillLvUpTime;
    step.unitLv = record->nskillUnitLv;
    return step;
}

std::string SkillLvUpCtrl::getErrStr(EGrowErr err) const {
    // The same kind means something else for each subclass, so its text is replaced here before
    // the base is asked.
    if (err == GROW_ERR_MAKE_NO_NEXT) return textOf("WARN_SKL_LV_MAX");
    if (static_cast<int>(err) == kErrLessRuby) return textOf("WARN_LESS_RUBY_BASIC");
    return GrowCtrlBase::getErrStr(err);
}

int SkillLvUpCtrl::checkErr(int unitID, bool pay) const {
    const UnitInfo* unit = unitOf(unitID);
    if (!unit) return kErrUnknown;
    const SkillLvUpStep step = stepOf(unitID);
    // The step alone does not show that a next level exists, as it comes from the current level's
    // record. If 10 is the top level, a unit at 10 still finds its step, but the search for level
    // 11 gives null and the raise is refused.
    if (!step.found || !skillAt(unitID, unit->mSkillLevel + 1)) return GROW_ERR_MAKE_NO_NEXT;
    if (unit->mLv < step.unitLv) return GROW_ERR_SKL_LESS_UNIT_LV;
    const DataBase::MasterLab* lab = master()->mMasterLabArray.getRecord(labLevel(*getRecord()), true);
    // The limit is the highest level the laboratory can raise to: with a limit of 5, a unit at 4
    // may go to 5 and a unit at 5 is refused.
    if (unit->mSkillLevel >= lab->skillLv) return GROW_ERR_SKL_LESS_LAB_LV;
    ResBatch batch;
    fillBatch(batch, step);
    // Cost comes last, so a shortage is reported only when the levels would allow the raise.
    return costErr(batch, pay, kErrLessRuby);
}

int SkillLvUpCtrl::errNumber(int kind, int unitID) const {
    const UnitInfo* unit = unitOf(unitID);
    if (kind == GROW_ERR_SKL_LESS_UNIT_LV) return stepOf(unitID).unitLv;
    if (kind == GROW_ERR_SKL_LESS_LAB_LV) {
        const DataBase::MasterLab* lab =
            master()->mMasterLabArray.getRecordBySkillLevel((unit ? unit->mSkillLevel : 1) + 1, false);
        return lab ? lab->skillLv : -1;
    }
    return -1;
}

std::string SkillLvUpCtrl::gaugeTitle(int unitID) const {
    const UnitInfo* unit = unitOf(unitID);
    std::string text;
    // Names the level being worked towards, since the unit keeps its old level until endGrowth
    // raises it.
    GetSkillText(unitID, text, true, (unit ? unit->mSkillLevel : 1) + 1);
    return text;
}

void SkillLvUpCtrl::raiseUnitLevel(UnitInfo& unit) const { ++unit.mSkillLevel; }

void SkillLvUpCtrl::openResultDialog(int unitID) const {
    UISkillLvUpDialog* dialog = UISkillLvUpDialog::create(engine::Point(0.f, 0.f), 0, 5);
    if (!dialog) return;
    dialog->openFinish(unitID, getController().getGUILayer(), nullptr, nullptr);
    // The chime is played only when the dialog could be created and a sound manager exists.
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playSE("SE_CHIME", 1.0f, 0.f);
}

// --- the leader skill -------------------------------------------------------------------------------------

SkillLvUpStep LeaderSkillLvUpCtrl::stepOf(int unitID) const {
    // Unlike the unit's skill, a leader skill can start from level 0: a unit at 0, or one not
    // owned, takes its cost and length from the record of level 1.
    SkillLvUpStep step;
    const UnitInfo* unit = unitOf(unitID);
    // The record of the next level holds the step.
    const DataBase::MasterLeaderSkill* record =
        unitID > 0 ? leaderSkillAt(unitID, (unit ? unit->mLeaderSkillLevel : 0) + 1) : nullptr;
    if (!record) return step;
    step.found = true;
    step.type1 = record->unitType;
    step.cost1 = record->leaderSkillLvUpKeen;
    step.type2 = record->unitType2;
    step.cost2 = record->leaderSkillLvUpKeen2;
    step.minutes = record->leaderSkillLvUpTime;
    step.unitLv = record->leaderSkillUnitLv;
    return step;
}

std::string LeaderSkillLvUpCtrl::getErrStr(EGrowErr err) const {
    if (err == GROW_ERR_MAKE_NO_NEXT) return textOf("WARN_LEADER_SKL_NONE");
    if (static_cast<int>(err) == kErrLessUmap) return textOf("WARN_SKL_LESS_UMAP");
    if (static_cast<int>(err) == kErrLessRuby) return textOf("WARN_LESS_RUBY_BASIC");
    return GrowCtrlBase::getErrStr(err);
}

// The next level's record supplies all the limits, so a missing record means there is nothing to
// raise to. The laboratory's level is tested before the unit's, which decides the warning when
// both are too low.
int LeaderSkillLvUpCtrl::checkErr(int unitID, bool pay) const {
    const UnitInfo* unit = unitOf(unitID);
    if (!unit) return kErrUnknown;
    const DataBase::MasterLeaderSkill* record = leaderSkillAt(unitID, unit->mLeaderSkillLevel + 1);
    if (!record) return GROW_ERR_MAKE_NO_NEXT;
    if (labLevel(*getRecord()) < record->leaderSkillLabLv) return GROW_ERR_SKL_LESS_LAB_LV;
    if (unit->mLv < record->leaderSkillUnitLv) return GROW_ERR_SKL_LESS_UNIT_LV;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Tested apart from the other costs because fillBatch puts only the step's two resource types
    // into the batch.
    if (!player || player->mUmapCount < record->leaderSkillUmap) return kErrLessUmap;
    ResBatch batch;
    fillBatch(batch, stepOf(unitID));
    return costErr(batch, pay, kErrLessRuby);
}

int LeaderSkillLvUpCtrl::errNumber(int kind, int unitID) const {
    const UnitInfo* unit = unitOf(unitID);
    // Reads the same next-level record as checkErr, so the number in the warning is the limit that
    // caused the refusal.
    const DataBase::MasterLeaderSkill* record = leaderSkillAt(unitID, (unit ? unit->mLeaderSkillLevel : 0) + 1);
    if (!record) return -1;
    if (kind == GROW_ERR_SKL_LESS_UNIT_LV) return record->leaderSkillUnitLv;
    if (kind == GROW_ERR_SKL_LESS_LAB_LV) return record->leaderSkillLabLv;
    if (kind == kErrLessUmap) return record->leaderSkillUmap;
    return -1;
}

std::string LeaderSkillLvUpCtrl::gaugeTitle(int unitID) const {
    const UnitInfo* unit = unitOf(unitID);
    std::string text;
    // Must be asked before the level is raised; afterwards it would name the level after the one
    // reached.
    GetLeaderSkillText(unitID, (unit ? unit->mLeaderSkillLevel : 0) + 1, text);
    return text;
}

void LeaderSkillLvUpCtrl::raiseUnitLevel(UnitInfo& unit) const { ++unit.mLeaderSkillLevel; }

// endGrowth calls this after raising the level and clearing the record, so the unit comes in as an
// argument.
void LeaderSkillLvUpCtrl::openResultDialog(int unitID) const {
    UILeaderSkillLvUpDialog* dialog = UILeaderSkillLvUpDialog::create(engine::Point(0.f, 0.f), 0, 5);
    if (!dialog) return;
    dialog->openFinish(unitID, getController().getGUILayer(), nullptr, nullptr);
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playSE("SE_CHIME", 1.0f, 0.f);
}

}  // namespace CslTown
