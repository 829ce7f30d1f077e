/*
 * Picks one ground enemy, flies the Bat onto it, bites it on a timer and then puts the Bat down
 * again, with batStep holding the stage. The attack think chooses the target and loads the timers;
 * neoSkillProc moves the stage on and asks for the next frame with a skill wait of 1. The target
 * carries a debuffBat flag meanwhile, so cancelBatSkill and setParent clear it before resetSkill
 * forgets targetChrID.
 */
#include "Battle/Simulation/Kinds/ChrParamBat.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamBat::kKind); }

// The hold of the Bat kind's skill at the unit's skill level.
int holdFramesOf(const DataBase::UnitInfo& info) {
    const DataBase::MasterData* md = BattleData::MDPtr();
    const DataBase::MasterSkill* skill =
        md ? md->mMasterSkillArray.getMasterSkillWithNeoSkillAction(ChrParamBat::kKind, info.getSkillLevel())
           : nullptr;
    // Without a skill row the hold is 0. The first clinging frame then counts it to -1, so the Bat
    // lets go on the frame it lands.
    return skill ? skill->nskillFrame : 0;
}
}  // namespace

// Takes the first listed unit that passes the checks, so the order of targets decides. When none
// passes, no skill is spent.
bool ChrParamBat::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info,
                                                 const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || targets.empty() || !battleData || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    ChrParam* chosen = nullptr;
    for (unsigned id : targets) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || !unit->isOnLand()) continue;
        // The debuffBat test keeps a second Bat off a unit that one already holds.
        if (unit->isAvoidSkill(action(), 0) || unit->debuffBat) continue;
        if (unit->condition.isEffective(DataBase::CONDITION_PRESS)) continue;
        // Another Bat in the middle of its own skill is passed over. The cast relies on the
        // kindNumber test before it.
        if (unit->kindNumber == kKind && static_cast<const ChrParamBat*>(unit)->getBatStep()) continue;
        chosen = unit;
        break;
    }
    if (!chosen) {
        targetChrID = 0;
        return false;
    }
    targetChrID = chosen->getChrID();
    batStep = kStepFlying;
    holdFrame = holdFramesOf(*info);
    // The flight counts down from 18: 17 calls of neoSkillProc return early and the 18th lands the
    // Bat.
    biteWait = kFlightFrame;
    nextBiteWait = skill->nskillParam1;
    postWaitFrame = skill->nskillPostWaitFrame;
    chosen->setDebuffBat(true);
    // Two views of one cell are kept: targetCell is compared with the target's own position later,
    // while targetCellOnBatSide is used to place the Bat. For a unit of the same team the two are
    // equal.
    targetCell = chosen->getMyIPos();
    targetCellOnBatSide = chosen->getTeamIndexOfObj() == getTeamIndexOfObj() ? chosen->getMyIPos()
                                                                            : chosen->getMyIPosOnEnemy();
    decNeoSkillCount();
    noticeNeoSkillEffect(action(), kEffectTarget, static_cast<int>(targetChrID), 0);
    setNeoSkillWaitFrame(1);
    kinds::holdThink(*this, Battle::satAdd(holdFrame, kFlightFrame));
    setCancelMoveAction(true);
    return true;
}

// The target must stay on the exact cell where it was chosen; a move of a single cell ends the
// skill. The null test comes first because the later ones read the target.
bool ChrParamBat::isTargetLost(const ChrParam* target) const {
    if (!target || target->isEnableErase()) return true;
    if (target->getParentChrID() != 0 || target->heldState != 0) return true;
    const IXYH& at = target->getMyIPos();
    if (at.x != targetCell.x || at.y != targetCell.y || at.h != targetCell.h) return true;
    return target->condition.isEffective(DataBase::CONDITION_PRESS);
}

// Scaling works on a local copy of the attack power. An unscaled bite deals the full attack, which
// is how an nskillAtkScale of 0 is handled.
void ChrParamBat::bite(ChrParam& target, int percent, bool scaled) {
    DataBase::PowerParam power = getPowAtk();
    if (scaled) power.scaleWithPercent(percent);
    target.damageToAttack(chrID, getMasterUnitID(), power, kDmgBite, false, false);
}

bool ChrParamBat::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || batStep == kStepNone) return false;
    ChrParam* target = battleData->getChrParam(targetChrID);
    // A lost target skips both stages below and goes straight to the landing. It also means that
    // target is not null inside the flying stage.
    if (isTargetLost(target)) batStep = kStepLettingGo;

    if (batStep == kStepFlying) {
        if (--biteWait > 0) {
            setNeoSkillWaitFrame(1);
            return true;
        }
        setMyPosAndCollision(targetCellOnBatSide);
        batStep = kStepClinging;
        noticeNeoSkillEffect(action(), kEffectLanded, 0, 0);
        if (skill->nskillParam2 > 0) bite(*target, skill->nskillParam2, true);
        // A bite may end the target; the next frame's check sees it.
        target = battleData->getChrParam(targetChrID);
    }
    // The landing frame falls through to here and counts as the first clinging frame. With a hold
    // of 30 and a bite wait of 10, bites fall on clinging frames 10, 20 and 30; the last one still
    // happens because the bite comes before the hold check.
    if (batStep == kStepClinging) {
        --holdFrame;
        if (--nextBiteWait <= 0) {
            if (target && !isTargetLost(target)) bite(*target, skill->nskillAtkScale, skill->nskillAtkScale > 0);
            nextBiteWait = skill->nskillParam1;
        }
        if (holdFrame > 0) {
            setNeoSkillWaitFrame(1);
            return true;
        }
        batStep = kStepLettingGo;
    }
    cancelBatSkill(true);
    return true;
}

// Clearing targetChrID turns later cancelBatSkill calls into no-ops. The timers keep their old
// values, since the next choice of a target sets them again.
void ChrParamBat::resetSkill(int wait) {
    targetChrID = 0;
    batStep = kStepNone;
    setNeoSkillWaitFrame(0);
    kinds::holdThink(*this, wait);
    setCancelMoveAction(false);
}

// Does nothing when no target is held, so the death and cancel paths can call it at any time. With
// land false the Bat stays on its present cell.
void ChrParamBat::cancelBatSkill(bool land) {
    if (targetChrID == 0) return;
    if (ChrParam* target = battleData ? battleData->getChrParam(targetChrID) : nullptr) target->setDebuffBat(false);
    if (land && battleData) {
        const int width = battleData->getFieldWidth();
        // Lands two cells behind the target, kept inside the margins. In a field 30 wide, a target
        // at x 10 gives 8, one at x 3 gives 2 instead of 1, and the largest result is 28.
        const int x = std::max(kLandingMargin, std::min(targetCellOnBatSide.x - 2, width - kLandingMargin));
        const IXYH landing(x, targetCellOnBatSide.y, 0);
        // The effect carries x as team A sees it, so for the other team it is mirrored: 8 in a
        // field of 30 becomes 21.
        const int seenFromA = getTeamIndexOfObj() == DataBase::TEAM_INDEX_A ? x : width - 1 - x;
        noticeNeoSkillEffect(action(), kEffectLetGo, seenFromA, landing.y);
        setMyPosAndCollision(landing);
    } else {
        noticeNeoSkillEffect(action(), kEffectBrokenOff, 0, 0);
    }
    resetSkill(postWaitFrame);
}

void ChrParamBat::cancelAllAction(CancelType type) {
    cancelBatSkill(false);
    ChrParam::cancelAllAction(type);
}

void ChrParamBat::deadProc() {
    cancelBatSkill(true);
    ChrParam::deadProc();
}

void ChrParamBat::removeConditionSkill(DataBase::ConditionIndex) { cancelBatSkill(true); }

// Ends the skill in place before the base class takes the new parent. The test here is on the
// step, where cancelBatSkill tests the target's ID.
bool ChrParamBat::setParent(unsigned parent, bool detach) {
    if (getBatStep()) {
        if (ChrParam* target = battleData ? battleData->getChrParam(targetChrID) : nullptr)
            target->setDebuffBat(false);
        noticeNeoSkillEffect(action(), kEffectBrokenOff, 0, 0);
        resetSkill(postWaitFrame);
    }
    return ChrParam::setParent(parent, detach);
}

bool ChrParamBat::isTargetOfAttack(int attacker) const {
    if (getBatStep() && attacker != 0 && static_cast<unsigned>(attacker) == targetChrID) return false;
    return ChrParam::isTargetOfAttack(attacker);
}

// getBatStep is true from the moment a target is chosen, so conditions are dropped during the
// flight as well. Those already in effect are left alone.
void ChrParamBat::appendCondition(DataBase::ConditionIndex index, int frames, int percent) {
    if (getBatStep()) return;
    ChrParam::appendCondition(index, frames, percent);
}

bool ChrParamBat::isInvalidGatsPushStopCheck(const ChrParam* gat) const {
    return getBatStep() || ChrParam::isInvalidGatsPushStopCheck(gat);
}

bool ChrParamBat::isInvalidGatsPush(const ChrParam* gat) const {
    return getBatStep() || ChrParam::isInvalidGatsPush(gat);
}

bool ChrParamBat::isInvalidGatsStab(const ChrParam* gat) const {
    return getBatStep() || ChrParam::isInvalidGatsStab(gat);
}

void ChrParamBat::getIndividualParameterToJsonValue(Json::Value& out) const { out["iBatStep"] = batStep; }

void ChrParamBat::setIndividualParameterByJson(const Json::Value&) {
    // A resumed Bat does not go on clinging: it starts fresh after a wait.
    resetSkill(kResumeWaitFrame);
}

}  // namespace BtlServer
