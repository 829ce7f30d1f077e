/*
 * Runs a summoning floor on two separate clocks: stepCountdown drives the states and the
 * summoning, while arrivalTimer times the damage around each cell. One of the two start methods
 * must run first, since it loads the skill values, fills both cells and summons the first child.
 * update() then lands the damage passes, summons the second child where there is one, and erases
 * the floor. A single hitList spans both arrivals and both passes, so no target is hurt twice.
 */
#include "Battle/Simulation/Kinds/DamageFloorLilith.h"

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/Kinds/ChrParamLilithChild.h"
#include "Battle/Simulation/Kinds/FloorKind.h"

namespace BtlServer {

void DamageFloorLilith::setUp(const DataBase::UnitInfo* lilith, int unit) {
    const DataBase::MasterSkill* own = lilith ? lilith->getMasterSkill() : nullptr;
    const DataBase::MasterSkill& skill = own ? *own : floors::makerSkill(*this);
    childUnitID = unit;
    hitRadiusX = skill.nskillParam2;
    hitRadiusY = skill.nskillParam3;
    childParam1 = skill.nskillParam4;
    childParam2 = skill.nskillParam5;
    skillAction = skill.nskillAction;
    // powAtk is scaled in place, so a second start on the same floor would scale it again.
    powAtk.scaleWithPercent(skill.nskillAtkScale);
    hitList.clear();
}

void DamageFloorLilith::start1(const DataBase::UnitInfo* lilith, IXYH& cell, int childIndex, int unit) {
    setUp(lilith, unit);
    summonCell[0] = cell;
    summonCell[1] = cell;
    stepCountdown = kCircleFrames;
    // Both slots hold the same cell, so childIndex may be 0 or 1; only slot 1 is timed, because
    // one child brings one arrival and a zero timer is skipped.
    arrivalTimer[0] = 0;
    arrivalTimer[1] = kFirstArrival;
    lilithState = 3;
    noticeDamageFloorEffect(3, cell.x, cell.y, 0);
    summonChild(childIndex);
}

void DamageFloorLilith::start2(const DataBase::UnitInfo* lilith, IXYH& cell0, IXYH& cell1, int unit) {
    setUp(lilith, unit);
    summonCell[0] = cell0;
    summonCell[1] = cell1;
    stepCountdown = kSecondChildDelay;
    arrivalTimer[0] = kFirstArrival;
    // 46 is the second child's delay of 10 plus the 36 that a first arrival takes.
    arrivalTimer[1] = kSecondArrival;
    lilithState = 2;
    noticeDamageFloorEffect(2, cell0.x, cell0.y, 0);
    summonChild(0);
}

void DamageFloorLilith::update() {
    if (!battleData || isErase) return;
    for (int index = 0; index < 2; ++index) {
        if (arrivalTimer[index] <= 0) continue;
        const int was = arrivalTimer[index]--;
        // The value before the decrement is tested: a timer of 36 gives the ground pass on the
        // 32nd update and the air pass on the 36th, then stays at 0.
        if (was == kGroundPassAt) damageOfSummon(index, false);
        if (was == 1) damageOfSummon(index, true);
    }
    if (!floors::countdownActs(stepCountdown)) return;
    if (lilithState == 2) {
        stepCountdown = kCircleFrames;
        lilithState = 3;
        noticeDamageFloorEffect(3, summonCell[1].x, summonCell[1].y, 0);
        summonChild(1);
    } else if (lilithState == 3) {
        lilithState = 4;
        stepCountdown = 0;
        noticeDamageFloorEffect(4, 0, 0, 0);
        isErase = true;
    }
}

void DamageFloorLilith::summonChild(int index) {
    if (!battleData || index < 0 || index > 1) return;
    IXYH cell = summonCell[index];
    IXYH clamped = cell;
    battleData->getCollision().isValidBattleFieldArea(cell, clamped, Battle::IChrSize(0, 1, 0, 1), 1);
    ChrParam* made =
        battleData->createUnitChr(userID, childUnitID, clamped, static_cast<int>(makerChrID), makerUnitID, 0);
    // The kind must match for the downcast below to be valid.
    if (!made || made->kindNumber != ChrParamLilithChild::kKind) return;
    auto* child = static_cast<ChrParamLilithChild*>(made);
    child->setMyPosAndCollision(clamped);
    BattleServerCmd::CmdCreateUnitSpecial cmd(userID, child->getChrID(), chrID, child->getTeamIndexOfObj(),
                                              childUnitID, 0, child->getMyIPos(), kChildCreateType, childParam1,
                                              childParam2, 0);
    cmd.sendCmd(serverInstance);
    child->initLilithChild(index);
}

void DamageFloorLilith::damageOfSummon(int index, bool airPass) {
    for (unsigned id : floors::enemiesInCircle(*this, summonCell[index], static_cast<float>(hitRadiusX),
                                               static_cast<float>(hitRadiusY))) {
        Object* target = battleData->getObject(id);
        if (!target || floors::contains(hitList, id)) continue;
        if (ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || floors::resists(*unit, skillAction)) continue;
            // A flying unit met in the ground pass is left off hitList, so the air pass can still
            // take it; objects that are not units skip this test and are hit in whichever pass
            // finds them first.
            if (unit->flying != airPass) continue;
        }
        hitList.push_back(id);
        target->damageToAttack(chrID, makerUnitID, powAtk, floors::dmg(14), false, false);
    }
}

}  // namespace BtlServer
