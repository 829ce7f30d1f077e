/*
 * Drives a timed state of invincibility through ghostStep, where each call of neoSkillProc carries
 * out the current step and sets the wait before the next one. The state can begin by chance when
 * the unit is set up, passing through a preparation, or directly from a skill attack. ghostProcEnd
 * and removeConditionSkill both lead back to kStepNone, clearing the invincibility and sending
 * effect 2.
 */
#include "Battle/Simulation/Kinds/ChrParamGhost.h"

#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamGhost::kKind); }
}  // namespace

bool ChrParamGhost::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool made = ChrParam::initWithUnitInfo(info);
    const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind);
    // A successful roll spends one skill use. It then waits 25 frames to the prepare effect and 30
    // more to the ghost state, while nskillAttack goes straight to ghostProcStart.
    if (skill && Util::Rand(100) < skill->nskillParam1) {
        skillAction = kKind;
        decNeoSkillCount();
        ghostStep = kStepPreparing;
        setNeoSkillWaitFrame(kSummonWaitFrame);
    }
    return made;
}

bool ChrParamGhost::isUsefulSkillAtAttack(const DataBase::UnitInfo* info) {
    if (ghostStep != kStepNone || skillWaitFrame > 0) return false;
    return ChrParam::isUsefulSkillAtAttack(info);
}

void ChrParamGhost::nskillAttack(const DataBase::UnitInfo* info) {
    if (const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind)) ghostProcStart(*skill);
}

void ChrParamGhost::ghostProcPrepare() {
    noticeNeoSkillEffect(action(), 0, kPrepareEffectParam, 0);
    ghostStep = kStepStarting;
    setNeoSkillWaitFrame(kPrepareFrame);
}

void ChrParamGhost::ghostProcStart(const DataBase::MasterSkill& skill) {
    // Invincibility and the skill wait get the same length, so the protection lasts as long as the
    // step that ghostProcEnd closes.
    setInvincibleFrame(skill.nskillFrame);
    noticeNeoSkillEffect(action(), 1, 0, 0);
    ghostStep = kStepGhost;
    setNeoSkillWaitFrame(skill.nskillFrame);
}

void ChrParamGhost::ghostProcEnd(const DataBase::MasterSkill& skill) {
    kinds::holdThink(*this, skill.nskillPostWaitFrame);
    setInvincibleFrame(0);
    setNeoSkillWaitFrame(skill.nskillParam2);
    noticeNeoSkillEffect(action(), 2, 0, 0);
    ghostStep = kStepNone;
}

bool ChrParamGhost::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    switch (ghostStep) {
        case kStepPreparing:
            ghostProcPrepare();
            break;
        case kStepStarting:
            ghostProcStart(*skill);
            break;
        case kStepGhost:
            ghostProcEnd(*skill);
            break;
        default:
            break;
    }
    return true;
}

// Works in the preparation steps too, and unlike ghostProcEnd it does not hold the unit's
// thinking.
void ChrParamGhost::removeConditionSkill(DataBase::ConditionIndex) {
    if (ghostStep == kStepNone) return;
    const DataBase::MasterSkill* skill = kinds::skillOfKind(getUnitInfo(), kKind);
    setInvincibleFrame(0);
    setNeoSkillWaitFrame(skill ? skill->nskillParam2 : 0);
    noticeNeoSkillEffect(action(), 2, 0, 0);
    ghostStep = kStepNone;
}

void ChrParamGhost::cancelAllAction(CancelType type) {
    ChrParam::cancelAllAction(type);
    // A running ghost state survives the cancel, while a preparation is dropped.
    if (ghostStep == kStepGhost) return;
    ghostStep = kStepNone;
    noticeNeoSkillEffect(action(), 2, 0, 0);
}

}  // namespace BtlServer
