/*
 * Runs a summoned child through its life by a step counter: think_First moves it from rising to
 * standing to king to gone, with a hold between the steps. A kill can instead lead to the dying
 * step, where eventUseSkillWhenDead picks a target and neoSkillProc later throws the bullet and
 * ends the child. Being a target and writing collision both depend on the step.
 */
#include "Battle/Simulation/Kinds/ChrParamNmkChild.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr int kWhenDead = 4;
constexpr int kThrowWaitSpread = 10;
// Added to the throw wait so that the hold and the invincibility outlast it; neoSkillProc ends the
// child well before that.
constexpr int kHoldBeyondThrow = 99999;
constexpr int kCannonShotUnitID = 50001;
}  // namespace

DataBase::NeoSkillAction ChrParamNmkChild::ownAction() const {
    const DataBase::MasterSkill* skill = getMasterSkill();
    return static_cast<DataBase::NeoSkillAction>(skill ? skill->nskillAction : kKind);
}

bool ChrParamNmkChild::initWithUnitInfo(const DataBase::UnitInfo& info) {
    if (const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind)) {
        const ChrParam* maker = battleData ? battleData->getChrParam(madeChrID) : nullptr;
        const int makerUnitID = maker ? maker->unitID : kDefaultMakerUnitID;
        // Strength is taken over before the base init runs. The record holds percents, so 50 is
        // passed as 0.5.
        takeOverParam(makerUnitID, unitID, static_cast<float>(skill->nskillParam3) / 100.0f,
                      static_cast<float>(skill->nskillParam1) / 100.0f, static_cast<float>(skill->nskillParam2) / 100.0f,
                      true, true, true);
    }
    const bool done = ChrParam::initWithUnitInfo(info);
    const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind);
    oneHit = skill && skill->nskillParam7 != 0;
    return done;
}

void ChrParamNmkChild::initNmkChild(int delay) {
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 1, delay, kRiseAnm);
    step = kStepRising;
}

// Each call advances one step at most. The step is changed before writeCollision because
// isEnableWriteCollition allows it only while standing or king.
bool ChrParamNmkChild::think_First(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (step == kStepRising) {
        noticeNeoSkillEffect(ownAction(), 2, 0, 0);
        step = kStepStanding;
        kinds::holdThink(*this, skill ? skill->nskillParam4 : 0);
    } else if (step == kStepStanding) {
        noticeNeoSkillEffect(ownAction(), 3, 0, 0);
        step = kStepKing;
        kinds::holdThink(*this, skill ? skill->nskillParam5 : 0);
    } else if (step == kStepKing) {
        noticeNeoSkillEffect(ownAction(), 4, 0, 0);
        clearCollision();
        step = kStepGone;
        deadProc();
        return true;
    }
    writeCollision();
    return true;
}

// With no target left the child just dies without a bullet.
bool ChrParamNmkChild::neoSkillProc(const DataBase::UnitInfo*) {
    if (throwTargetChrID != 0)
        pushBackEvent(Event_AddBulletToUnit::create(serverInstance, userID, chrID, kThrowBulletType, throwTargetChrID));
    deadProc();
    return true;
}

// Puts off the death: the child is kept at 1 HP, leaves the collision and waits for neoSkillProc.
// If the gate fails nothing is changed.
bool ChrParamNmkChild::eventUseSkillWhenDead(const DataBase::UnitInfo* info, int, unsigned attackerChrID,
                                             unsigned shooterChrID, bool) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!battleData || !skill || !isUsefulSkill(info, kWhenDead)) return false;
    hp = 1;
    skillAction = kKind;
    // Spreads the throws of children killed together: a start frame of 20 gives a wait of 20 to
    // 29.
    const int spread = Util::Rand(kThrowWaitSpread);
    // A wait of 0 would never count down: the child would stay on 1 HP for good.
    setNeoSkillWaitFrame(std::max(1, skill->nskillStartFrame + spread));
    noticeNeoSkillEffect(ownAction(), 5, spread, 0);
    clearCollision();
    throwTargetChrID = 0;
    if (const ChrParam* killer = battleData->getAtkChr(attackerChrID, shooterChrID))
        throwTargetChrID = killer->getNmkChildTargetChrID();
    const ChrParam* target = battleData->getChrParam(throwTargetChrID);
    // An ID that no longer resolves to a unit is cleared, since neoSkillProc tests only for zero.
    if (!target) throwTargetChrID = 0;
    const DataBase::MasterUnitParameter* master = target ? target->getMasterUnitParameter() : nullptr;
    // A resistance of 100 or more cancels the throw altogether.
    if (master && master->antiNmkChildPer > 99) {
        throwTargetChrID = 0;
        powerPercent = 0;
    } else {
        powerPercent = 100 - (master ? std::max(master->antiNmkChildPer, 0) : 0);
        // The king test must come before step becomes kStepDying below. A resistance of 30 leaves
        // 70, and a king with nskillParam6 150 raises that to 105.
        if (isKing()) powerPercent = static_cast<int>(static_cast<int64_t>(powerPercent) * skill->nskillParam6 / 100);
    }
    const int hold = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(skillWaitFrame) + kHoldBeyondThrow,
                                                         0x7fffffff));
    setInvincibleFrame(hold);
    kinds::holdThink(*this, hold);
    step = kStepDying;
    return true;
}

bool ChrParamNmkChild::damageWithDmgType(int amount, Battle::DmgType type, bool knockBack, unsigned attackerChrID,
                                         unsigned attacker2ChrID, bool allowDamageSkill) {
    if (const ChrParam* attacker = battleData ? battleData->getChrParam(attackerChrID) : nullptr) {
        // Cannon damage is ignored entirely, whether it comes from the cannon or its shot.
        if (attacker->unitID == kCannonUnitID || attacker->unitID == kCannonShotUnitID) return false;
    }
    // Any accepted hit is raised to full HP, so a hit of 5 on a child with 800 HP counts as 800.
    if (oneHit) amount = getMaxHp();
    return ChrParam::damageWithDmgType(amount, type, knockBack, attackerChrID, attacker2ChrID, allowDamageSkill);
}

bool ChrParamNmkChild::isTargetOfAttack(int attackerChrID) const {
    return isOnField() && ChrParam::isTargetOfAttack(attackerChrID);
}

bool ChrParamNmkChild::isEnableWriteCollition() const { return isOnField() && ChrParam::isEnableWriteCollition(); }

// The percent stays at 100 until the killing blow sets it.
DataBase::PowerParam ChrParamNmkChild::getPowAtk() const {
    DataBase::PowerParam power = ChrParam::getPowAtk();
    power.scaleWithPercent(powerPercent);
    return power;
}

void ChrParamNmkChild::restartInit() {
    // think_First has no branch for kStepNew, so a child left there would never stand up.
    if (step == kStepNew) step = kStepRising;
    noticeNeoSkillEffect(ownAction(), 6, step, 0);
}

void ChrParamNmkChild::setIndividualParameterByJson(const Json::Value& json) {
    // The step is the only value stored here, read with the first and last step as its limits.
    kinds::readClamped(json, "miStep", step, kStepNew, kStepDying);
}

void ChrParamNmkChild::getIndividualParameterToJsonValue(Json::Value& json) const { json["miStep"] = step; }

}  // namespace BtlServer
