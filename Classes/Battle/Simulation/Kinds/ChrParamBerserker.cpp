/*
 * Puts the unit into a timed rage that changes its move frames and attack and swaps its forward
 * walk for a zigzag. setConditionSkill starts it, from the attack think or after enough walking,
 * and uses the skill wait as its length; neoSkillProc ends it through removeConditionSkill.
 * berserkMode is the shared switch: it blocks a second start, selects the raging walk and makes a
 * repeated end harmless.
 */
#include "Battle/Simulation/Kinds/ChrParamBerserker.h"

#include <algorithm>
#include <cmath>

#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamBerserker::kKind); }
}  // namespace

bool ChrParamBerserker::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    if (!kinds::skillOfKind(info, kKind) || berserkMode || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    setConditionSkill(info, kEffectRageAttack);
    return true;
}

void ChrParamBerserker::setConditionSkill(const DataBase::UnitInfo* info, int step) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return;
    walkedFrames = 0;
    berserkMode = true;
    // The bonuses are kept as differences from the normal values. An nskillParam1 of 150 gives a
    // factor of -0.5, so 20 move frames yield -10 and 15 yield -7, as -7.5 is rounded up. An
    // nskillAtkScale of 150 on an attack of 100 yields 50.
    const double f = 1.0 - skill->nskillParam1 * 0.01;
    plsFrmMvN = Battle::ceilToInt(info->getFrmMoveN() * f);
    plsFrmMvA = Battle::ceilToInt(info->getFrmMoveA() * f);
    plsAtk = Battle::ceilToInt(info->getPowAtk().calculated * (skill->nskillAtkScale * 0.01 - 1.0));
    decNeoSkillCount();
    skillAction = kKind;
    noticeNeoSkillEffect(action(), step, 0, 0);
    setNeoSkillWaitFrame(skill->nskillFrame);
}

bool ChrParamBerserker::neoSkillProc(const DataBase::UnitInfo*) {
    removeConditionSkill(DataBase::ConditionIndex());
    return true;
}

void ChrParamBerserker::removeConditionSkill(DataBase::ConditionIndex) {
    // Without this test the end effect would be sent even when no rage was running.
    if (!berserkMode) return;
    berserkMode = false;
    plsFrmMvN = 0;
    plsFrmMvA = 0;
    plsAtk = 0;
    walkedFrames = 0;
    setNeoSkillWaitFrame(0);
    skillAction = kKind;
    noticeNeoSkillEffect(action(), kEffectRageEnd, 0, 0);
}

bool ChrParamBerserker::think_Attack(const DataBase::UnitInfo* info) {
    skillUsedInThink = false;
    const DataBase::MasterUnitParameter* master = info ? info->getMasterUnitParameter() : nullptr;
    if (!master || (master->atkType & kAtkTypeMelee) == 0) return false;
    // A requested skill pushes the attack event at once, without looking for an enemy.
    if (skillRequest) {
        pushBackEvent(Event_Attack::create(serverInstance, userID, chrID, false));
        kinds::holdThink(*this, kActionWaitFrame);
        return true;
    }
    if (refAttackOffsetArray().empty()) return false;
    Battle::FindChrInfoArray found;
    enumerateEnemyToAttack(found, FieldCollision::GetCollisionCheckBitForCollisionLevel(getCollisionLevel()));
    if (found.empty()) return false;
    if (!found.isTargetBuilding()) {
        // Lifts the remaining rage to at least 44 frames: 10 left becomes 44, while 60 stays 60.
        // It comes before the paralysis test, so a paralysed unit gets it too; an attack on a
        // building does not.
        if (berserkMode) setNeoSkillWaitFrame(std::max(skillWaitFrame, kRageHoldAfterAttack));
        if (!condition.isEffective_Paraly()) {
            std::vector<unsigned> targets;
            for (const Battle::FindChrInfo& entry : found.getInfos()) targets.push_back(entry.chrID);
            // Starting the rage uses up this think: it returns before the attack event is pushed.
            if (think_UseSkillWithAttackCancel(info, targets)) {
                changeWaitFrameByConditionAfterSkillThink();
                skillUsedInThink = true;
                OnSkillUse();
                return true;
            }
        }
    } else {
        skillCancel = true;
    }
    pushBackEvent(Event_Attack::create(serverInstance, userID, chrID, condition.isEffectiveByProbability_Paraly()));
    kinds::holdThink(*this, kActionWaitFrame);
    return true;
}

// Tries three steps in turn: a diagonal, a sideways slide, then straight ahead. It returns the
// frames of the first one that is free, or 0 when all are blocked.
int ChrParamBerserker::moveRaging(IXYH& step, const DataBase::MasterSkill& skill) {
    const int sign = 2 * Util::Rand(2) - 1;
    const int spread = Util::Rand(skill.nskillParam3);
    // With nskillParam2 at 2, a spread of 1 and a sign of -1, rows is -3 and the step is one cell
    // forward and three rows down the axis.
    const int rows = Battle::satMul(sign, Battle::satAdd(skill.nskillParam2, spread));
    step.set(1, rows, 0);
    if (isAbleToMoveTo(myIPos + step)) {
        sidestepDir = 0;
        return getCalculatedFrameMoveNormal();
    }
    // The slide starts opposite to the blocked diagonal, so rows of -3 gives 3. The direction is
    // kept between calls, which lets the unit follow an obstacle one way instead of jittering; a
    // free forward step clears it.
    if (sidestepDir == 0) sidestepDir = -rows;
    step.set(0, sidestepDir, 0);
    if (sidestepDir != 0 && isAbleToMoveTo(myIPos + step)) return getCalculatedFrameMoveNormal();
    step.set(1, 0, 0);
    if (isAbleToMoveTo(myIPos + step)) {
        sidestepDir = 0;
        return getCalculatedFrameMoveNormal();
    }
    // Fully blocked, so the next slide is tried the other way.
    sidestepDir = -sidestepDir;
    return 0;
}

int ChrParamBerserker::think_Move_Front(IXYH& step, const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return ChrParam::think_Move_Front(step, info);
    const DataBase::MasterUnitParameter* master = info->getMasterUnitParameter();
    // Stops the walk once the end of the field is within reach: width 30, x 24 and a reach of 6
    // returns 0. The 64-bit cast keeps the subtraction from overflowing.
    if (master && (master->atkType & kAtkTypeShootsOwnTeam) != 0 &&
        static_cast<int64_t>(getFieldWidth()) - myIPos.x <= info->shotReach) {
        return 0;
    }
    if (berserkMode) return moveRaging(step, *skill);
    const int frames = ChrParam::think_Move_Front(step, info);
    if (frames < 1) return frames;
    walkedFrames = Battle::satAdd(walkedFrames, frames);
    // The count must exceed the interval: at 60, three steps of 20 are not enough and the fourth,
    // at 80, is. If the skill is refused the count stays, so the next step asks again. The step
    // already chosen is still returned with its frames from before the rage.
    if (walkedFrames > info->getFrmShootInter() && isUsefulSkill(info, kinds::kWhenAttack)) {
        walkedFrames = 0;
        setConditionSkill(info, kEffectRageWalking);
    }
    return frames;
}

}  // namespace BtlServer
