/*
 * Plays the bite out over several waits. The think seizes a victim and makes it a child, the first
 * neoSkillProc call announces the hold, and the second kills the victim and heals the unit.
 * biteStep tells those two calls apart, and targetChrID carries the victim between them as an id
 * that is looked up again at the end.
 */
#include "Battle/Simulation/Kinds/ChrParamChimera.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

namespace {
constexpr Battle::DmgType kDmgHeal = static_cast<Battle::DmgType>(5);
constexpr int kHoldFrames = 48;
constexpr int kSwallowFrames = 10;
constexpr int kAfterSwallowWait = 50;
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamChimera::kKind); }
}  // namespace

bool ChrParamChimera::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info,
                                                     const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!battleData || !skill || isParent() || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    ChrParam* victim = nullptr;
    // Targets are tried in list order and the first that can be attacked and does not avoid the
    // skill is taken.
    for (unsigned id : targets) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        if (unit->isAvoidSkill(action(), skill->nskillSubAntiPer)) continue;
        victim = unit;
        break;
    }
    if (!victim) return false;
    targetChrID = victim->getChrID();
    biteStep = kBiteStepSeized;
    decNeoSkillCount();
    skillAction = kKind;
    setNeoSkillWaitFrame(kHoldFrames);
    // The hold spans both waits, 48 + 10 = 58 frames, so no new think falls due before the
    // swallow.
    kinds::holdThink(*this, kHoldFrames + kSwallowFrames);
    noticeNeoSkillEffect(action(), 0, static_cast<int>(targetChrID), 0);
    eventSetChild(victim, kConnectIndex);
    return true;
}

bool ChrParamChimera::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    if (biteStep == kBiteStepSeized) {
        noticeNeoSkillEffect(action(), 1, static_cast<int>(targetChrID), kConnectIndex);
        skillAction = kKind;
        setNeoSkillWaitFrame(kSwallowFrames);
        kinds::holdThink(*this, kSwallowFrames + kSwallowFrames);
        biteStep = kBiteStepHolding;
        return true;
    }
    noticeNeoSkillEffect(action(), 2, static_cast<int>(targetChrID), 0);
    // The victim is let go as a child before it is killed. The healing and the reset below run
    // even if it no longer exists.
    removeAllChild();
    if (ChrParam* victim = battleData ? battleData->getChrParam(targetChrID) : nullptr) {
        victim->noticeCancelToDamageFloorOniBeans(true);
        victim->deadProc();
    }
    recover(skill->nskillParam1, kDmgHeal);
    kinds::holdThink(*this, kAfterSwallowWait);
    changeWaitFrameByConditionAfterSkillThink();
    targetChrID = 0;
    biteStep = kBiteStepSeized;
    return true;
}

}  // namespace BtlServer
