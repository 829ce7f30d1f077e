/*
 * Hurts what overlaps the crack's area, then moves it one cell forward, at a pace set by
 * frameMoveMst. Size, distance and scale come from the setters and are needed before the first
 * update. hitList lasts for the whole run, because the areas of successive steps can overlap and
 * meet the same object again.
 */
#include "Battle/Simulation/Kinds/DamageFloorParamCrack.h"

#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Simulation/Kinds/FloorKind.h"

namespace BtlServer {

namespace {
constexpr int kResistAction = 41;
constexpr int kDamageType = 2;
}  // namespace

void DamageFloorParamCrack::setSize(int back, int front, int up, int down) {
    // Rows above are the lower y, rows below the higher.
    chrSize = Battle::IChrSize(front, back, up, down);
}

void DamageFloorParamCrack::update() {
    if (!battleData || isErase) return;
    // This runs ahead of the isStarted test, so a wait set before the first update delays the
    // first hit too.
    if (waitFrameAfterFirstAtk >= 1) {
        --waitFrameAfterFirstAtk;
        return;
    }
    if (!isStarted) {
        isStarted = true;
        crackDamageToObject();
        moveCountdown = 1;
        return;
    }
    if (!floors::countdownActs(moveCountdown)) return;
    crackDamageToObject();
    const IXYH next(myIPos.x + 1, myIPos.y, myIPos.h);
    setMyPosAndCollision(next);
    if (next.x > battleData->getFieldWidth() - 2) {
        isErase = true;
        return;
    }
    moveCountdown = frameMoveMst;
    BattleServerCmd::CmdDamageFloorEffect cmd(userID, damageFloorChrID, 0, frameMoveMst, next.x, next.y);
    cmd.sendCmd(serverInstance);
    // Tested after the move: a distance of 2 makes three moves, with damage dealt from the
    // starting cell and the next two, not from the cell last reached.
    if (--distance < 0) isErase = true;
}

void DamageFloorParamCrack::crackDamageToObject() {
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, myIPos, *this, chrSize, true, nullptr);
    const DataBase::PowerParam power = floors::scaled(powAtk, skillAtkScale);
    for (unsigned id : floors::idsOf(found)) {
        Object* target = battleData->getObject(id);
        if (!target || floors::contains(hitList, id)) continue;
        if (const ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || floors::resists(*unit, kResistAction)) continue;
        } else if (!target->castBuildingParam()) {
            continue;
        }
        // Listed only when about to be hit, so a unit that could not be attacked at one step is
        // tried again at the next.
        hitList.push_back(id);
        target->damageToAttack(chrID, 0, power, floors::dmg(kDamageType), false, false);
    }
}

}  // namespace BtlServer
