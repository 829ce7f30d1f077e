/*
 * Times the recovery of one Succubus through the states of a ball. InitSuccubusBall() prepares it,
 * update() ignores it until it is started or cancelled, and a cancelled ball skips the recovery
 * but is still erased by update().
 */
#include "Battle/Simulation/Kinds/DamageFloorSuccubusBall.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/ChrParamSuccubus.h"
#include "CastleTown/MasterData/MasterSkill.h"

namespace BtlServer {

void DamageFloorSuccubusBall::InitSuccubusBall(unsigned succubus, unsigned target, const DataBase::UnitInfo* info) {
    succubusChrID = succubus;
    targetChrID = target;
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    recoverHp = skill ? skill->nskillParam5 : 0;
    ballCountdown = 0;
    ballState = kStateCreated;
}

void DamageFloorSuccubusBall::StartSuccubusBall() {
    noticeDamageFloorEffect(0, 0, 0, 0);
    // 20 + 15 = 35, so the recovery comes on the 35th update; the ball then stays 26 more.
    ballCountdown = kFrameMoveBall + kFrameAnmDrink;
    ballState = kStateFlying;
}

void DamageFloorSuccubusBall::CancelSuccubusBall(bool whileFlying) {
    // A ball not yet started has countdown 0 and goes at the next update; one cancelled in flight
    // goes when its remaining frames are over.
    if (ballState == kStateCreated || (ballState == kStateFlying && whileFlying)) ballState = kStateDone;
}

void DamageFloorSuccubusBall::update() {
    if (!battleData || ballState == kStateCreated || ballState == kStateErased) return;
    if (ballCountdown > 0 && --ballCountdown != 0) return;
    if (ballState == kStateFlying) {
        ChrParam* chr = battleData->getChrParam(succubusChrID);
        // The kind is tested first because the static_cast below checks nothing.
        if (chr && chr->kindNumber == ChrParamSuccubus::kKind) {
            auto* succubus = static_cast<ChrParamSuccubus*>(chr);
            succubus->updateAnmMeter();
            if (succubus->hp > 0) succubus->recover(recoverHp, kRecoverType);
        }
        ballCountdown = kFrameAnmMeter;
        ballState = kStateDone;
    } else if (ballState == kStateDone) {
        isErase = true;
        ballState = kStateErased;
    }
}

}  // namespace BtlServer
