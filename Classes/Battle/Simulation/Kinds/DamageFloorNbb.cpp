/*
 * Steps a box through six numbered states, each change made when stepCountdown comes due. start()
 * unpacks the skill's numbers and must run first, as state 0 has no case in update(). The damage
 * and the choice of ball targets happen together in state 3; state 4 then works ballTargets off
 * through makeHealBall() until the list is empty. Two closing notices follow, the second together
 * with the erasure.
 */
#include "Battle/Simulation/Kinds/DamageFloorNbb.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/Kinds/FloorKind.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"

namespace BtlServer {

void DamageFloorNbb::start(const DataBase::UnitInfo* nbb, int type, const IXYH& cell) {
    const DataBase::MasterSkill* own = nbb ? nbb->getMasterSkill() : nullptr;
    const DataBase::MasterSkill& skill = own ? *own : floors::makerSkill(*this);
    boxCell = cell;
    boxType = type;
    // One parameter packs both radii: 302 gives an X radius of 3 and a Y radius of 2.
    damageRadiusX = skill.nskillParam2 / 100;
    damageRadiusY = skill.nskillParam2 % 100;
    damageOffsetX = skill.nskillParam3;
    // nskillParam7 packs two percentages: 1200080 gives 120 here, and 80 for type 2, which
    // replaces it below.
    damagePercent = skill.nskillParam7 / 10000;
    if (type == 2) {
        damagePercent = skill.nskillParam7 % 10000;
        healRadiusX = skill.nskillParam4 / 100;
        healRadiusY = skill.nskillParam4 % 100;
        healOffsetX = skill.nskillParam5;
        ballCount = skill.nskillParam1 % 1000;
    }
    boxState = 1;
    stateFrames = 0;
    stepCountdown = 1;
}

void DamageFloorNbb::update() {
    if (!battleData || isErase) return;
    if (floors::countdownActs(stepCountdown)) {
        const int before = boxState;
        switch (boxState) {
        case 1:
            boxState = 2;
            stepCountdown = 1;
            break;
        case 2:
            noticeDamageFloorEffect(2, boxType, 0, 0);
            boxState = 3;
            stepCountdown = 20;
            break;
        case 3:
            damageByBox();
            pickupHealBallTarget(teamIndex, boxType);
            boxState = 4;
            stepCountdown = 19;
            break;
        case 4:
            // While targets remain the state stays at 4, so the next time the countdown is due
            // another one is handled; an empty list, as type 0 leaves it, moves on at the first
            // try.
            if (makeHealBall(teamIndex, boxType)) {
                boxState = 5;
                stepCountdown = 50;
            }
            break;
        case 5:
            noticeDamageFloorEffect(5, boxType, 0, 0);
            boxState = 6;
            stepCountdown = 90;
            break;
        case 6:
            noticeDamageFloorEffect(6, 0, 0, 0);
            isErase = true;
            break;
        default:
            break;
        }
        // Reset before the increment below, so a new state ends its first update with a count of
        // 1.
        if (boxState != before) stateFrames = 0;
    }
    ++stateFrames;
}

void DamageFloorNbb::damageByBox() {
    if (damageRadiusX <= 0 && damageRadiusY <= 0) return;
    const IXYH centre(boxCell.x + damageOffsetX, boxCell.y, boxCell.h);
    const DataBase::PowerParam power = floors::scaled(powAtk, damagePercent);
    for (unsigned id : floors::enemiesInCircle(*this, centre, static_cast<float>(damageRadiusX),
                                               static_cast<float>(damageRadiusY))) {
        if (!kinds::joinHitList(hitList, id)) continue;
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || unit->flying || !unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        unit->damageToAttack(chrID, makerUnitID, power, floors::dmg(2), false, false);
    }
}

void DamageFloorNbb::pickupHealBallTarget(int team, int type) {
    if (!battleData || !battleData->getFacilitator() || type == 0) return;
    // The thrower comes first and does not count against ballCount: with a ballCount of 3, type 2
    // can list four targets, while type 1 stops at the thrower.
    ballTargets.assign(1, makerChrID);
    pickedList.push_back(makerChrID);
    if (type != 2 || healRadiusX < 1 || healRadiusY <= 0 || ballCount <= 0) return;
    std::vector<Object*> found;
    const IXYH centre(boxCell.x + healOffsetX, boxCell.y, boxCell.h);
    battleData->enumerateOriginalTeamIndexEqualParamOfOverlapCircle(
        found, centre, *this, static_cast<float>(healRadiusX), static_cast<float>(healRadiusY), false, nullptr);
    int added = 0;
    for (unsigned id : floors::idsOf(found)) {
        if (added >= ballCount) break;
        if (id == makerChrID || floors::contains(pickedList, id)) continue;
        const ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || !unit->isTargetNbbHealBall()) continue;
        if (unit->getOriginalTeamIndex() != team) continue;
        const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
        if (master && master->antiNbbHealFlag != 0) continue;
        ballTargets.push_back(id);
        pickedList.push_back(id);
        ++added;
    }
}

bool DamageFloorNbb::makeHealBall(int, int) {
    if (!ballTargets.empty()) {
        const unsigned target = ballTargets.front();
        ballTargets.erase(ballTargets.begin());
        const ChrParam* unit = battleData->getChrParam(target);
        // The target's condition may have changed since it was picked, so it is tested again; one
        // that fails uses up its turn without a ball.
        if (unit && unit->isTargetNbbHealBall()) {
            const int bullet = target == makerChrID ? kThrowerBall : kFriendBall;
            pushBackEvent(Event_AddBulletToUnit::create(serverInstance, userID, chrID, bullet, target));
        }
    }
    // The call that takes the last target already returns true: three targets give false, false,
    // true.
    return ballTargets.empty();
}

}  // namespace BtlServer
