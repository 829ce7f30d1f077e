/*
 * Runs a charm skill in timed steps around a separate ball object. The think step picks the
 * target, makes and announces the ball, and notes both by chr ID; neoSkillProc then runs twice,
 * once to give notice of the kiss and once to settle hit or avoidance. Target and ball are looked
 * up again by ID when needed, since either can be gone between steps. The meter and its two
 * bonuses grow in absorb and drop to zero in removeConditionSkill.
 */
#include "Battle/Simulation/Kinds/ChrParamSuccubus.h"

#include <cmath>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/DamageFloorSuccubusBall.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamSuccubus::kKind); }
constexpr auto kAvoidEffect = static_cast<DataBase::NeoSkillAction>(0);
constexpr auto kCharm = static_cast<DataBase::ConditionIndex>(14);
}  // namespace

DamageFloorSuccubusBall* ChrParamSuccubus::getSuccubusBall(unsigned id) {
    if (id == 0 || !battleData) return nullptr;
    DamageFloorParam* floor = battleData->getDamageFloorParam(id);
    // The type test has to come before the cast, as the ID may belong to another sort of floor; in
    // that case the noted ID is kept.
    if (floor && floor->getDamageFloorType() == kFloorType) return static_cast<DamageFloorSuccubusBall*>(floor);
    if (!floor && id == ballChrID) ballChrID = 0;
    return nullptr;
}

bool ChrParamSuccubus::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info,
                                                     const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData) return false;
    // One ball at a time: a ball still out is cancelled and the call ends there, so a new kiss has
    // to wait for a later think.
    if (DamageFloorSuccubusBall* previous = getSuccubusBall(ballChrID)) {
        previous->CancelSuccubusBall(true);
        return false;
    }
    if (!isUsefulSkill(info, kinds::kWhenAttack)) return false;
    const ChrParam* target = nullptr;
    for (unsigned id : targets) {
        const ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->flying) continue;
        target = unit;
        break;
    }
    if (!target) return false;
    meterLimit = skill->nskillParam6;
    DamageFloorParam* floor =
        battleData->createDamageFloor(userID, this, static_cast<DataBase::DamageFloorType>(kFloorType));
    if (!floor || floor->getDamageFloorType() != kFloorType) return false;
    auto* ball = static_cast<DamageFloorSuccubusBall*>(floor);
    ballChrID = ball->getChrID();
    targetChrID = target->getChrID();
    // Kept because the kiss step sends the size without looking the target up again.
    targetSize = target->getSize();
    BattleServerCmd::CmdCreateDamageFloor cmd(userID, ballChrID, kFloorType, getTeamIndexOfObj(), chrID,
                                              DamageFloorSuccubusBall::kLifeFrames, ball->getMyIPos(),
                                              getMasterUnitID());
    cmd.sendCmd(serverInstance);
    ball->InitSuccubusBall(chrID, targetChrID, info);
    kinds::holdThink(*this, kThinkWait);
    skillAction = kKind;
    kissStep = kKissStepNone;
    noticeNeoSkillEffect(action(), 0, static_cast<int>(ballChrID), static_cast<int>(targetChrID));
    kissStep = kKissStepKiss;
    setNeoSkillWaitFrame(DamageFloorSuccubusBall::kFrameWaitKiss);
    return true;
}

bool ChrParamSuccubus::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData) return false;
    skillAction = kKind;
    if (kissStep == kKissStepKiss) {
        noticeNeoSkillEffect(action(), 1, targetSize, 0);
        kissStep = kKissStepDrink;
        setNeoSkillWaitFrame(DamageFloorSuccubusBall::kFrameAnmKiss);
        return true;
    }
    if (kissStep != kKissStepDrink) return true;
    // Reset before the target is looked up, so a target that has vanished ends the skill with no
    // use spent and nothing drunk.
    kissStep = kKissStepNone;
    ChrParam* target = battleData->getChrParam(targetChrID);
    if (!target) return true;
    // Worked out before absorb changes plsAtk, so the strength drunk from this kiss cannot add to
    // its own damage.
    const DataBase::PowerParam power = kinds::scaledPower(*this, skill->nskillAtkScale);
    int wait;
    // Avoidance spares the target the charm, but the Succubus drinks nothing and keeps her skill
    // use.
    if (target->isAvoidSkill(action(), 0)) {
        target->noticeNeoSkillEffect(kAvoidEffect, 0, 0, 0);
        target->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
        if (DamageFloorSuccubusBall* ball = getSuccubusBall(ballChrID)) ball->CancelSuccubusBall(true);
        wait = skill->nskillParam8;
    } else {
        target->appendCondition(kCharm, skill->nskillFrame, skill->nskillEffectivePercent);
        // A parameter of 30 leaves the target a ratio of 0.7.
        target->cond14AtkRatio = (100.f - static_cast<float>(skill->nskillParam3)) / 100.f;
        target->cond14DefRatio = (100.f - static_cast<float>(skill->nskillParam4)) / 100.f;
        absorb(info);
        decNeoSkillCount();
        target->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
        if (DamageFloorSuccubusBall* ball = getSuccubusBall(ballChrID)) ball->StartSuccubusBall();
        wait = skill->nskillParam7;
    }
    if (wait > 0) kinds::holdThink(*this, wait);
    return true;
}

bool ChrParamSuccubus::absorb(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    // A limit of 0 or less is always reached: nothing to drink, nothing divided.
    if (!skill || meter >= meterLimit) return false;
    ++meter;
    const double part = static_cast<double>(static_cast<float>(meter) / static_cast<float>(meterLimit));
    // Worked out from the record's attack each time and assigned, so steps do not compound. With
    // limit 4, parameter 50 and attack 200, the first step gives 25 and the fourth 100.
    plsAtk = Battle::ceilToInt(skill->nskillParam1 * part * info->getPowAtk().calculated / 100.0);
    plsDef = Battle::ceilToInt(skill->nskillParam2 * part * info->getPowDef() / 100.0);
    return true;
}

// The index is ignored: removal of any condition passed here empties the meter and both bonuses.
void ChrParamSuccubus::removeConditionSkill(DataBase::ConditionIndex) {
    meter = 0;
    plsAtk = 0;
    plsDef = 0;
    updateAnmMeter();
}

void ChrParamSuccubus::cancelAllAction(CancelType type) {
    ChrParam::cancelAllAction(type);
    // Only a seizing cancel passes true to the ball; the other types pass false.
    if (DamageFloorSuccubusBall* ball = getSuccubusBall(ballChrID)) ball->CancelSuccubusBall(type == kCancelSeized);
}

}  // namespace BtlServer
