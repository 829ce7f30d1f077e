/*
 * Moves thrown beans through flight, lying, pickup, carrying and ending, with setState() changing
 * the state and its countdown together. update() looks for a carrier while the beans lie, then
 * acts on the countdown. Carrying has no timed exit: it ends through notifyDeadFromUnit() or
 * notifyOniBeansCancelFromUnit(), and both act only while the beans are held. The carrier's
 * oniBeansFloorChrID and the floor's carrierChrID link the two.
 */
#include "Battle/Simulation/Kinds/DamageFloorOniBeans.h"

#include "Battle/Simulation/Kinds/FloorKind.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr int kOniKind = 103;
constexpr int kDefaultLandValue = 150;
constexpr int kPickUpFrames = 16;
constexpr int kEndingFrames = 30;
constexpr int kDamageType = 2;
constexpr int kNoDamageAbove = 99;
// The unit's own step telling its draw node that it holds the beans.
constexpr int kHoldStep = 3;
}  // namespace

void DamageFloorOniBeans::start(const IXYH& cell, int life, int interval, int phase, int radius, int value) {
    landCell = cell;
    lifeFrames = life;
    // The last phase is about three tenths of the life and is taken out of the first, so the total
    // stays the same: with a life of 100 and a draw of 1, the countdowns are 69 and then 31.
    lastPhaseFrames = Util::Rand(3) + lifeFrames * 3 / 10;
    beanState = kFlying;
    stateFrames = 0;
    stateCountdown = kFlightFrames;
    searchInterval = interval;
    searchPhase = phase;
    explosionRadius = radius;
    noticeDamageFloorEffect(1, landCell.x, landCell.y, kFlightFrames);
    landValue = value >= 1 ? value : kDefaultLandValue;
    setMyPosAndCollision(landCell);
}

void DamageFloorOniBeans::setState(int state, int countdown) {
    beanState = state;
    stateCountdown = countdown;
    stateFrames = 0;
}

void DamageFloorOniBeans::update() {
    if (!battleData || isErase) return;
    // An interval below 1 (no interval) searches every frame.
    const bool searchFrame = searchInterval <= 0 || stateCountdown % searchInterval == searchPhase;
    // With an interval of 5 and a phase of 2 the search runs at countdowns such as 12, 7 and 2; a
    // phase at or above a positive interval matches none. isFound is not cleared here, so the
    // beans are picked up once at most.
    if (searchFrame && !isFound && (beanState == kLying || beanState == kLyingLast) && findTargetUnit())
        isFound = true;
    // A pickup just above has replaced both state and countdown, so beans whose time was up in
    // this same update go on to be carried instead of ending.
    if (floors::countdownActs(stateCountdown)) {
        switch (beanState) {
            case kFlying:
                setMyPosAndCollision(landCell);
                setState(kLying, lifeFrames - lastPhaseFrames);
                noticeDamageFloorEffect(2, landValue, 0, 0);
                break;
            case kLying:
                setState(kLyingLast, lastPhaseFrames);
                noticeDamageFloorEffect(5, 0, 0, 0);
                break;
            case kPickingUp:
                setState(kCarried, -1);
                // The carrier may be gone by the time the pickup finishes, so it is looked up by
                // ID and tested.
                if (ChrParam* carrier = battleData->getChrParam(carrierChrID))
                    carrier->noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, kHoldStep, 1,
                                                  static_cast<int>(chrID));
                break;
            case kLyingLast:
                setState(kEnding, 1);
                break;
            case kEnding:
                procErase();
                break;
            default:
                break;
        }
    }
    ++stateFrames;
}

void DamageFloorOniBeans::procErase() {
    noticeDamageFloorEffect(6, 0, 0, 0);
    isErase = true;
}

bool DamageFloorOniBeans::isTargetOniBeans(const ChrParam* unit) {
    return unit && unit->getParentChrID() == 0 && unit->duelPartnerChrID == 0 && unit->heldState == 0 &&
           unit->debuffGatsChrID == 0;
}

bool DamageFloorOniBeans::findTargetUnit() {
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapFriendUnit(found, myIPos, *this, Battle::IChrSize(), false, nullptr);
    for (unsigned id : floors::idsOf(found)) {
        if (id == 0) return false;
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || unit->flying || id == makerChrID || unit->invincibleFrame > 0 ||
            !unit->isTargetOfAttack(static_cast<int>(chrID)) || !isTargetOniBeans(unit) ||
            unit->oniBeansFloorChrID != 0 || floors::resists(*unit, kOniKind))
            continue;
        // Marks the unit as taken, which the test above uses to keep a second set of beans off the
        // same carrier.
        unit->oniBeansFloorChrID = chrID;
        setState(kPickingUp, kPickUpFrames);
        carrierChrID = id;
        noticeDamageFloorEffect(7, 0, 0, 0);
        return true;
    }
    return false;
}

void DamageFloorOniBeans::notifyDeadFromUnit(IXYH& cell, bool switchedSide) {
    if (!isHeld()) return;
    explosionCell = cell;
    // The side changes before the notice and the damage, so that both run with the new teamIndex.
    if (switchedSide) changeTeamIndexChangeForSwitchSide();
    noticeDamageFloorEffect(switchedSide ? 9 : 8, cell.x, cell.y, explosionRadius);
    explodedList.clear();
    damageByExplosion();
    // Leaving the held states makes a repeated call return at once, so one carrier gives one
    // explosion.
    setState(kEnding, kEndingFrames);
}

void DamageFloorOniBeans::damageByExplosion() {
    if (explosionRadius <= 0 || !battleData) return;
    const float radius = static_cast<float>(explosionRadius);
    for (unsigned id : floors::enemiesInCircle(*this, explosionCell, radius, radius)) {
        if (!kinds::joinHitList(explodedList, id)) continue;
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
        const int per = master ? master->antiOniBeansDamagePer : 0;
        if (per > kNoDamageAbove) continue;
        // powAtk is copied for each target so that reductions do not add up: a value of 30 leaves
        // 70 percent, 0 or less leaves the full power, and 100 or more was skipped above.
        DataBase::PowerParam power = powAtk;
        if (per > 0) power.scaleWithPercent(100 - per);
        unit->damageToAttack(chrID, makerUnitID, power, floors::dmg(kDamageType), false, false);
    }
}

void DamageFloorOniBeans::notifyOniBeansCancelFromUnit(bool end) {
    if (!isHeld()) return;
    noticeDamageFloorEffect(10, 0, 0, 0);
    // With end false only the notice goes out and the state stays as it was.
    if (end) setState(kEnding, kEndingFrames);
}

void DamageFloorOniBeans::changeTeamIndexChangeForSwitchSide() {
    // An index that is neither A nor B is left as it is.
    if (teamIndex == DataBase::TEAM_INDEX_A)
        teamIndex = DataBase::TEAM_INDEX_B;
    else if (teamIndex == DataBase::TEAM_INDEX_B)
        teamIndex = DataBase::TEAM_INDEX_A;
}

void DamageFloorOniBeans::noticeTeamIndexChangeToClient() { noticeDamageFloorEffect(11, 0, 0, 0); }

}  // namespace BtlServer
