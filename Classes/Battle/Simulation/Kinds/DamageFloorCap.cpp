/*
 * Flies a thrown body out along a row and back, striking enemies on the way. start reads the skill
 * record, strikes around the thrower and makes the first move. After that, an update that the
 * countdown lets through asks checkReturn, strikes at the current cell unless the flight is over,
 * moves on and sends the new position. Both legs share the moves counter and hitList, which are
 * reset at the turn. start has to run first, because capState begins as finished and update then
 * does nothing.
 */
#include "Battle/Simulation/Kinds/DamageFloorCap.h"

#include <cmath>

#include "Battle/Simulation/Kinds/ChrParamCap.h"
#include "Battle/Simulation/Kinds/FloorKind.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"

namespace BtlServer {

namespace {
constexpr int kDamageType = 2;
constexpr int kMostResisted = 99;
constexpr float kOutHeight = 2.5f;
// The body that stops the cap: one cell back and one row down.
const Battle::IChrSize kStopBody(0, 1, 0, 1);

// Sent as whole hundredths; rounded, so 5.1 goes out as 510.
int hundredths(float value) { return static_cast<int>(std::lround(static_cast<double>(value) * 100.0)); }
}  // namespace

void DamageFloorCap::start(const DataBase::UnitInfo* cap, IXYH& unitCell, bool whileWalking) {
    const DataBase::MasterSkill* own = cap ? cap->getMasterSkill() : nullptr;
    const DataBase::MasterSkill& skill = own ? *own : floors::makerSkill(*this);
    isWalkingThrow = whileWalking ? 1 : 0;
    Battle::IChrSize startArea;
    // A negative parameter is raised to 0 first, as the cast to unsigned would turn it into a huge
    // number.
    startArea.setWith4DigitNumber(static_cast<unsigned>(std::max(0, skill.nskillParam1)));
    bodySize.setWith4DigitNumber(static_cast<unsigned>(std::max(0, skill.nskillParam2)));
    forwardFrames = kForwardFrames;
    stepCountdown = kForwardFrames;
    returnFrames = kReturnFrames;
    capState = kStateActive;
    capPower = floors::scaled(powAtk, whileWalking ? skill.nskillParam5 : skill.nskillAtkScale);
    length = whileWalking ? skill.nskillParam4 : skill.nskillParam3;
    moves = 0;
    isReturning = 0;
    startCell = myIPos;
    hitList.clear();
    if (battleData) damageOfRect(unitCell, startArea, false);
    // Asked before the first move, so a length of 0 or a blocked start cell turns the cap where it
    // was thrown.
    checkReturn();
    FXYH at;
    updateMove(at);
    sendStep(1, at);
}

void DamageFloorCap::update() {
    if (!battleData || isErase) return;
    if (!floors::countdownActs(stepCountdown)) return;
    if (capState != kStateActive) return;
    checkReturn();
    int step;
    if (!isReturning) {
        IXYH cell = myIPos;
        damageOfRect(cell, bodySize, false);
        stepCountdown = forwardFrames;
        step = 2;
    } else if (static_cast<int64_t>(moves) < static_cast<int64_t>(turnCell.x) - startCell.x + 4) {
        IXYH cell = myIPos;
        damageOfRect(cell, bodySize, true);
        stepCountdown = returnFrames;
        step = 3;
    } else {
        capState = kStateFinished;
        // The last step makes four moves at once, three in the loop and one below, so it sends
        // four times the frames of one move back.
        stepCountdown = returnFrames * 4;
        FXYH skipped;
        for (int i = 0; i < kLastMoves; ++i) updateMove(skipped);
        isErase = true;
        step = 4;
    }
    FXYH at;
    updateMove(at);
    sendStep(step, at);
}

void DamageFloorCap::sendStep(int step, const FXYH& at) {
    noticeDamageFloorEffect(step, stepCountdown, hundredths(at.x), hundredths(at.h));
}

void DamageFloorCap::checkReturn() {
    if (isReturning) return;
    if (moves < length && !isReturnCastle() && !isReturnEnemy()) return;
    // The unused range must go out before moves is reset: a turn after 3 of 5 moves reports 2.
    if (ChrParam* maker = getShooterChrParam()) {
        if (maker->kindNumber == ChrParamCap::kKind) static_cast<ChrParamCap*>(maker)->setCapRangeLeft(length - moves);
    }
    moves = 0;
    turnCell = myIPos;
    hitList.clear();
    isReturning = 1;
}

bool DamageFloorCap::isReturnCastle() const { return battleData && myIPos.x >= battleData->getFieldWidth() - 2; }

bool DamageFloorCap::isReturnEnemy() const {
    if (!battleData) return false;
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, myIPos, *this, kStopBody, false, nullptr);
    for (const Object* object : found) {
        const ChrParam* unit = object ? object->castChrParam() : nullptr;
        if (!unit || unit->flying) continue;
        const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
        if (master && master->antiCapPenetratePer > kMostResisted) return true;
    }
    return false;
}

void DamageFloorCap::updateMove(FXYH& out) {
    const float ty = static_cast<float>(turnCell.y);
    const float tx = static_cast<float>(turnCell.x);
    if (!isReturning) {
        out = FXYH(static_cast<float>(static_cast<int64_t>(startCell.x) + 1 + moves), static_cast<float>(startCell.y),
                   kOutHeight);
    } else if (moves == 0) {
        out = FXYH(tx, ty, 3.5f);
    } else if (moves == 1) {
        out = FXYH(tx - 0.4f, ty, 4.4f);
    } else if (moves == 2) {
        out = FXYH(tx - 1.1f, ty, 5.1f);
    } else {
        out = FXYH(tx - static_cast<float>(moves - 1), ty, 5.5f);
    }
    // The cast cuts off the fraction, so the cell can differ from the position sent: with the turn
    // at x 10, moves 1, 2 and 3 give 9.6, 8.9 and 8.0, hence cells 9, 8 and 8.
    setMyPosAndCollision(IXYH(static_cast<int>(out.x), static_cast<int>(out.y), static_cast<int>(out.h)));
    ++moves;
}

void DamageFloorCap::damageOfRect(IXYH& cell, Battle::IChrSize& size, bool flyingOnly) {
    if (!battleData) return;
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, cell, *this, size, false, nullptr);
    for (unsigned id : floors::idsOf(found)) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || floors::contains(hitList, id)) continue;
        if (!unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
        if (!master || master->antiCapDamagePer > kMostResisted) continue;
        // A unit passed over here stays off hitList, so it can still be struck later in the leg if
        // its flying state changes.
        if (unit->flying != flyingOnly) continue;
        hitList.push_back(id);
        unit->damageToAttack(chrID, makerUnitID, capPower, floors::dmg(kDamageType), false, false);
    }
}

}  // namespace BtlServer
