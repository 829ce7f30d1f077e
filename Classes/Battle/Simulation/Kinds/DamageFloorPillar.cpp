/*
 * Moves two kinds of pillar across the field one column per step and damages the enemies around
 * them. setParameters() prepares a pillar, then update() runs it with separate countdowns for
 * hitting and moving, while PillarWalk keeps the zig-zag and reports when the walk is over. Within
 * an update the hit comes before the step, so damage falls around the cell where the pillar stood.
 * The last step sets isErase, and update() does nothing from then on.
 */
#include "Battle/Simulation/Kinds/DamageFloorPillar.h"

#include <algorithm>

#include "Battle/Simulation/Kinds/FloorKind.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr int kShowFrame = 3;
constexpr int kFirstMoveAfterShow = 30;
constexpr int kSkillFirstMove = 3;
// Hits never come closer together than this.
constexpr int kShortestHitInterval = 5;
constexpr int kStartDamageType = 31;
constexpr int kSkillDamageType = 32;
constexpr int kSkillResistAction = 86;

// Zero and negative intervals also become 5; 6 is the first value kept as given.
int hitIntervalOf(int interval) { return interval < 6 ? kShortestHitInterval : interval; }

// Lowered each frame; true when it was 1 or less.
bool runsOut(int32_t& countdown) { return countdown-- <= 1; }
}  // namespace

// Works from the floor's present row, so the pillar must be placed before this is called. On a
// field 40 deep, row 10 with 4 rows gives 6 to 14, and row 2 gives 0 to 6.
void PillarWalk::setBounds(const DamageFloorParam& floor, int rows) {
    const BattleData* world = floor.getBattleData();
    const int depth = world ? world->getFieldInfo().iDepth : 0;
    const int y = floor.getMyIPos().y;
    rangeY = rows;
    maxY = std::min(y + rangeY, depth - 1);
    minY = std::max(y - rangeY, 0);
    // Without battle data the limit is 0, which step() takes as no column limit.
    limitX = world ? world->getFieldWidth() - 2 : 0;
}

bool PillarWalk::step(DamageFloorParam& floor) {
    const IXYH& at = floor.getMyIPos();
    int y = at.y + directionY * stepY;
    // An overshoot is cut to the border row and the walk turns: with maxY 14, a step of 3 from row
    // 13 lands on 14 and the next one goes to 11.
    if (y >= maxY) {
        y = maxY;
        directionY = -1;
    } else if (y <= minY) {
        y = minY;
        directionY = 1;
    }
    floor.setMyPosAndCollision(IXYH(at.x + 1, y, at.h));
    --movesLeft;
    // The count is tested below zero, so 3 moves allow four steps unless the column limit comes
    // first.
    return movesLeft < 0 || (limitX >= 1 && floor.getMyIPos().x >= limitX);
}

void DamageFloorBlueDragonStartPillar::setParameters(int radiusX, int radiusY, int hitEvery, int power, int moveEvery,
                                                     int moves, int stepY, int rangeY) {
    hitRadiusX = radiusX;
    hitRadiusY = radiusY;
    hitInterval = hitEvery;
    hitCountdown = hitEvery;
    powAtk = floors::fixedPower(power);
    moveInterval = moveEvery;
    moveCountdown = moveEvery;
    walk.movesLeft = moves;
    walk.stepY = stepY;
    walk.setBounds(*this, rangeY);
    walk.directionY = Util::Rand(2) != 0 ? -1 : 1;
}

void DamageFloorBlueDragonStartPillar::update() {
    if (!battleData || isErase) return;
    // The fourth update shows the pillar and restarts the move countdown, which is already lowered
    // in this same update, so the next step comes 29 updates later.
    if (frameCount == kShowFrame) {
        noticeDamageFloorEffect(1, hitRadiusX, hitRadiusY, 0);
        moveCountdown = kFirstMoveAfterShow;
    }
    ++frameCount;
    if (runsOut(hitCountdown)) {
        for (unsigned id : floors::enemiesInCircle(*this, myIPos, static_cast<float>(hitRadiusX),
                                                   static_cast<float>(hitRadiusY))) {
            Object* target = battleData->getObject(id);
            if (!target) continue;
            if (const ChrParam* unit = target->castChrParam()) {
                if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->flying) continue;
            } else if (!target->castBuildingParam()) {
                continue;
            }
            target->damageToAttack(chrID, makerUnitID, powAtk, floors::dmg(kStartDamageType), false, false);
        }
        hitCountdown = hitIntervalOf(hitInterval);
    }
    if (runsOut(moveCountdown)) {
        moveCountdown = moveInterval;
        const bool done = walk.step(*this);
        noticeDamageFloorEffect(2, moveInterval, myIPos.x, myIPos.y);
        if (done) finishPillar();
    }
}

void DamageFloorBlueDragonStartPillar::finishPillar() {
    isErase = true;
    noticeDamageFloorEffect(3, moveInterval, myIPos.x, myIPos.y);
}

void DamageFloorBlueDragonSkillPillar::setParameters(int radiusX, int radiusY, int every, int moves, int stepY,
                                                     int rangeY, int power, int directionY, int offsetX,
                                                     float firstRadius) {
    hitRadiusX = radiusX;
    hitRadiusY = radiusY;
    interval = every;
    moveCountdown = kSkillFirstMove;
    // A pillar heading for higher rows hits first on its second update, the other on its first;
    // both come before the first step, on the third.
    hitCountdown = directionY > 0 ? 2 : 1;
    walk.directionY = directionY < 1 ? -1 : 1;
    walk.movesLeft = moves;
    walk.stepY = stepY;
    walk.setBounds(*this, rangeY);
    powAtk = floors::fixedPower(power);
    firstHitOffsetX = offsetX;
    firstHitRadius = firstRadius;
}

void DamageFloorBlueDragonSkillPillar::update() {
    if (!battleData || isErase) return;
    procDamageByPillar();
    if (runsOut(moveCountdown)) {
        moveCountdown = interval;
        const bool done = walk.step(*this);
        noticeDamageFloorEffect(5, interval, myIPos.x, myIPos.y);
        if (done) finishPillar();
    }
}

void DamageFloorBlueDragonSkillPillar::procDamageByPillar() {
    if (!runsOut(hitCountdown)) return;
    if (!isFirstHitDone) {
        isFirstHitDone = true;
        // A negative radius means no extra circle. Both circles share hitList, so an object inside
        // the two is hit once.
        if (firstHitRadius >= 0.0f)
            hitAround(IXYH(myIPos.x + firstHitOffsetX, myIPos.y, myIPos.h), firstHitRadius, firstHitRadius);
    }
    hitAround(myIPos, static_cast<float>(hitRadiusX), static_cast<float>(hitRadiusY));
    // Only the hits have a lower bound: with an interval of 3 the pillar steps every 3 frames but
    // hits every 5.
    hitCountdown = hitIntervalOf(interval);
}

void DamageFloorBlueDragonSkillPillar::hitAround(const IXYH& centre, float rx, float ry) {
    for (unsigned id : floors::enemiesInCircle(*this, centre, rx, ry)) {
        Object* target = battleData->getObject(id);
        if (!target || floors::contains(hitList, id)) continue;
        if (const ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || floors::resists(*unit, kSkillResistAction))
                continue;
        } else if (!target->castBuildingParam()) {
            continue;
        }
        hitList.push_back(id);
        target->damageToAttack(chrID, makerUnitID, powAtk, floors::dmg(kSkillDamageType), false, false);
    }
}

void DamageFloorBlueDragonSkillPillar::finishPillar() {
    noticeDamageFloorEffect(6, interval, myIPos.x, myIPos.y);
    isErase = true;
}

}  // namespace BtlServer
