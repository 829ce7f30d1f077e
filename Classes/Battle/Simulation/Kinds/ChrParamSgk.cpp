/*
 * Carries out a swoop on one enemy: take off, fly after it in steps, strike, jump back and wait.
 * The think method picks the target and plans the flight, then neoSkillProc advances swoopStep by
 * one stage per call and sets the wait to the next. Events from the target can break it off
 * through lostTarget, and cancels or an early think bring the unit down as well. Whatever ends it,
 * flying, height and the cancel-move flag must be put back together, which moveToGround does.
 */
#include "Battle/Simulation/Kinds/ChrParamSgk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamSgk::kKind); }
constexpr int kLandingMargin = 1;
constexpr int kFramesPerSecond = 30;

// For these cancel types the notice carries the landing frames; for others it carries 0.
bool landsWithFrames(CancelType type) { return (type >= 3 && type <= 9) || type == 16; }
}  // namespace

// Keeps the skill's numbers in fields because the cancel and event paths run without the unit's
// info.
bool ChrParamSgk::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool made = ChrParam::initWithUnitInfo(info);
    if (const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind)) {
        postWaitFrame = skill->nskillPostWaitFrame;
        lossDistanceX = skill->nskillParam5;
        lossDistanceY = skill->nskillParam6;
        lossSpeed = static_cast<float>(skill->nskillParam7);
    }
    return made;
}

// Three frames more for each height step from 6 up to 15. It reads the current height, so it must
// be called before moveToGround sets that to 0.
int ChrParamSgk::getMoveFrameOfClientLanding() const {
    if (myIPos.h < 2) return 6;
    if (myIPos.h == 2) return 9;
    if (myIPos.h == 3) return 12;
    return 15;
}

// Picks the enemy in the search box with the lowest antiSgkPer, and one at random among equals.
// Returns null when none qualifies.
ChrParam* ChrParamSgk::getTarget(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData) return nullptr;
    const int rows = skill->nskillParam2;
    // Splits the rows around the unit's own, with the odd one going below: 4 rows give 1 up and 2
    // down, 5 give 2 and 2. Fewer than 2 rows leave just its own.
    const int up = rows < 2 ? 0 : (rows - 1) / 2;
    const int down = rows < 2 ? 0 : rows - (rows - 1) / 2 - 1;
    const Battle::IChrSize box(0, std::max(skill->nskillParam3 - 1, 0), up, down);
    const IXYH at(Battle::satAdd(myIPos.x, skill->nskillParam1), myIPos.y, myIPos.h);
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, at, *this, box, false, nullptr);
    std::vector<unsigned> lowest;
    // One above the highest accepted value, so the first accepted unit replaces it.
    int lowestPer = kMostResisted + 1;
    for (unsigned id : kinds::idsOf(found)) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->isAvoidSkill(action(), 0)) continue;
        const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
        if (!master || master->antiSgkPer > kMostResisted) continue;
        // A lower value starts the list again. For 30, 10 and 10 the 30 is dropped and both tens
        // remain for the draw.
        if (master->antiSgkPer < lowestPer) {
            lowestPer = master->antiSgkPer;
            lowest.clear();
        }
        if (master->antiSgkPer == lowestPer) lowest.push_back(id);
    }
    if (lowest.empty()) return nullptr;
    return battleData->getChrParam(lowest[static_cast<size_t>(Util::Rand(static_cast<int>(lowest.size())))]);
}

bool ChrParamSgk::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    ChrParam* target = getTarget(info);
    if (!target) return false;
    targetChrID = target->getChrID();
    // Height 1 for a small ground unit, 2 for a large one, and 2 more if it flies, so 1 to 4.
    flightHeight = (target->isLargeUnit() ? 2 : 1) + (target->flying ? 2 : 0);
    const IXYH seen = kinds::seenBy(*this, *target);
    // A third of the distance ahead plus 3, with 5 as the least. At 12 cells that is 4 + 3 = 7
    // steps; at 5 cells the third is 1 and 5 steps are taken.
    const int d = static_cast<int>((static_cast<int64_t>(seen.x) - myIPos.x) / 3);
    stepsPlanned = d > 1 ? d + 3 : 5;
    stepsLeft = stepsPlanned;
    aim = IXYH(seen.x, seen.y, flightHeight);
    fractionX = 0.f;
    fractionY = 0.f;
    // Asks the target to report its death, cancels and walks to this unit; they arrive in
    // OnObjectEvent.
    target->addObjectEventID(chrID, BattleChr::OBJECT_EVENT_DEAD);
    target->addObjectEventID(chrID, BattleChr::OBJECT_EVENT_CANCEL_ALL_ACTION);
    target->addObjectEventID(chrID, BattleChr::OBJECT_EVENT_WALK);
    decNeoSkillCount();
    skillAction = kKind;
    swoopStep = kStepTakeOff;
    // The take-off wait is two frames per planned step, so 7 steps wait 14, and the think hold
    // adds the rest frames to it.
    setNeoSkillWaitFrame(2 * stepsPlanned);
    noticeNeoSkillEffect(action(), 1, static_cast<int>(targetChrID), stepsPlanned);
    kinds::holdThink(*this, Battle::satAdd(2 * stepsPlanned, postWaitFrame));
    return true;
}

// Performs the stage named by swoopStep and then sets the next one with its wait. Without a skill
// or battle it returns false and leaves the stage alone.
bool ChrParamSgk::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData) return false;
    skillAction = kKind;
    ChrParam* target = battleData->getChrParam(targetChrID);
    switch (swoopStep) {
        case kStepTakeOff:
        case kStepFirstFlight:
        case kStepFlight:
            if (stepsLeft >= 2) {
                // The aim follows the target while it exists; without one the flight goes on to
                // the last known cell.
                if (target) {
                    const IXYH seen = kinds::seenBy(*this, *target);
                    aim = IXYH(seen.x, seen.y, flightHeight);
                }
                flying = true;
                setCancelMoveAction(true);
                const IXYH d = aim - myIPos;
                // Divides what is left by the steps left and carries the fraction over, since
                // positions are whole cells. With 10 cells and 4 steps the move is 2.5: the unit
                // goes 2 and keeps 0.5, and the next is 8 / 3 + 0.5, so 3.
                const float moveX = static_cast<float>(d.x) / static_cast<float>(stepsLeft) + fractionX;
                const float moveY = static_cast<float>(d.y) / static_cast<float>(stepsLeft) + fractionY;
                const int wholeX = static_cast<int>(moveX);
                const int wholeY = static_cast<int>(moveY);
                fractionX = moveX - static_cast<float>(wholeX);
                fractionY = moveY - static_cast<float>(wholeY);
                // Height is not divided: the first step takes the unit all the way up.
                setMyPosAndCollision(myIPos + IXYH(wholeX, wholeY, d.h));
                const bool first = swoopStep == kStepTakeOff;
                swoopStep = first ? kStepFirstFlight : kStepFlight;
                // The first step waits 1 frame and later ones 2.
                const int wait = first ? 1 : 2;
                noticeNeoSkillEffect(action(), swoopStep, wait, stepsLeft);
                setNeoSkillWaitFrame(wait);
                --stepsLeft;
            } else {
                // With one step left the flight ends and the landing cell is settled, nskillParam4
                // cells back from the target, or from the unit itself if the target is gone.
                const IXYH base = target ? kinds::seenBy(*this, *target) : myIPos;
                const IXYH wanted(Battle::satAdd(base.x, -skill->nskillParam4), base.y, 0);
                landingCell = wanted;
                battleData->getCollision().isValidBattleFieldArea(wanted, landingCell, chrSize, kLandingMargin);
                swoopStep = kStepStrike;
                noticeNeoSkillEffect(action(), kStepStrike, landingCell.x, landingCell.y);
                setNeoSkillWaitFrame(kHitFrame);
            }
            break;
        case kStepStrike:
            // Damage comes after kHitFrame frames, so the target is looked up and tested again in
            // damageToTarget.
            damageToTarget(info);
            swoopStep = kStepBackJump;
            setNeoSkillWaitFrame(kHitBackstepInterval);
            break;
        case kStepBackJump:
            // The unit leaves the air here, landing on the cell chosen before the strike rather
            // than on its present one.
            flying = false;
            setCancelMoveAction(false);
            setMyPosAndCollision(landingCell);
            swoopStep = kStepLandingWait;
            setNeoSkillWaitFrame(kEndWaitFrame);
            break;
        case kStepLandingWait:
            swoopStep = kStepNone;
            break;
        default:
            break;
    }
    // Renews the hold after each stage, because think_First breaks off a swoop it finds
    // unfinished.
    kinds::holdThink(*this, postWaitFrame);
    return true;
}

void ChrParamSgk::damageToTarget(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    ChrParam* target = battleData && skill ? battleData->getChrParam(targetChrID) : nullptr;
    // A target that has gone, can no longer be attacked or avoids the skill takes no damage, but
    // the swoop still runs to its end.
    if (!target || !target->isTargetOfAttack(static_cast<int>(chrID)) || target->isAvoidSkill(action(), 0)) return;
    target->damageToAttack(chrID, getMasterUnitID(), kinds::scaledPower(*this, skill->nskillAtkScale), kinds::kDmgSkill,
                           false, false);
}

void ChrParamSgk::moveToGround() {
    flying = false;
    setCancelMoveAction(false);
    setMyPosAndCollision(IXYH(myIPos.x, myIPos.y, 0));
}

// Forgets the target and ends the swoop according to its stage. On take-off there is no landing to
// play; in flight the unit comes down at its current cell.
void ChrParamSgk::lostTarget() {
    targetChrID = 0;
    int frames = 0;
    switch (swoopStep) {
        case kStepTakeOff:
            noticeNeoSkillEffect(action(), 2, 0, 0);
            break;
        case kStepFirstFlight:
        case kStepFlight:
            // Read before moveToGround, which would make the height 0 and the answer 6.
            frames = getMoveFrameOfClientLanding();
            moveToGround();
            noticeNeoSkillEffect(action(), 5, frames, 0);
            break;
        // Too late to turn back: the stage stays as it is, so the back jump to the landing cell
        // follows.
        case kStepStrike:
            noticeNeoSkillEffect(action(), 7, 0, 0);
            return;
        default:
            return;
    }
    kinds::holdThink(*this, Battle::satAdd(frames, postWaitFrame));
    swoopStep = kStepLandingWait;
    setNeoSkillWaitFrame(kEndWaitFrame);
}

// Thinking again during a swoop means it was not finished, so the unit is grounded and the stage
// cleared. It returns false in either case.
bool ChrParamSgk::think_First(const DataBase::UnitInfo*) {
    if (swoopStep == kStepNone) return false;
    const int frames = getMoveFrameOfClientLanding();
    moveToGround();
    noticeNeoSkillEffect(action(), 10, frames, 0);
    swoopStep = kStepNone;
    kinds::holdThink(*this, Battle::satAdd(frames, postWaitFrame));
    return false;
}

// Tells whether the target's walk shakes the unit off, by distance or by speed on either axis. A
// limit of 0 or less turns its test off. Speed is in cells per second: 4 cells in 60 frames give 4
// * 30 / 60 = 2, and reaching the limit already counts as too far.
bool ChrParamSgk::isWalkTooFar(const BattleChr::ObjectEventParam& param) const {
    const float dx = std::fabs(static_cast<float>(param.param[0]));
    const float dy = std::fabs(static_cast<float>(param.param[1]));
    const int frames = param.param[3];
    const bool nearX = lossDistanceX <= 0 || dx < static_cast<float>(lossDistanceX);
    const bool nearY = lossDistanceY <= 0 || dy < static_cast<float>(lossDistanceY);
    // A walk of no frames has no speed: only its distance counts.
    const bool slow = lossSpeed <= 0.f || frames < 1 ||
                      (dx * kFramesPerSecond / static_cast<float>(frames) < lossSpeed &&
                       dy * kFramesPerSecond / static_cast<float>(frames) < lossSpeed);
    return !(nearX && nearY && slow);
}

// Returns true when no swoop is left to break off or the target has just been given up, and false
// while the pursuit goes on.
bool ChrParamSgk::OnObjectEvent(BattleChr::ObjectEventID id, const BattleChr::ObjectEventParam& param) {
    if (swoopStep == kStepNone || swoopStep == kStepLandingWait) return true;
    bool lose = false;
    switch (id) {
        case BattleChr::OBJECT_EVENT_DEAD:
            lose = true;
            break;
        case BattleChr::OBJECT_EVENT_CANCEL_ALL_ACTION: {
            const int type = param.param[0];
            // Cancel types 0, 1 and 3 to 5 of the target do not shake the unit off.
            lose = type == 2 || type > 5;
            break;
        }
        case BattleChr::OBJECT_EVENT_WALK:
            lose = isWalkTooFar(param);
            break;
        default:
            break;
    }
    if (lose) lostTarget();
    return lose;
}

// The swoop is broken off first, for either value of held, and the base class then sets the state.
void ChrParamSgk::setDebuffBat(bool held) {
    lostTarget();
    ChrParam::setDebuffBat(held);
}

// Grounds the unit before the base cancel runs. A swoop already in its landing wait is just
// reported, as the unit is down by then.
void ChrParamSgk::cancelAllAction(CancelType type) {
    if (swoopStep == kStepLandingWait) {
        noticeNeoSkillEffect(action(), 12, 0, type);
    } else if (swoopStep != kStepNone) {
        const int frames = landsWithFrames(type) ? getMoveFrameOfClientLanding() : 0;
        moveToGround();
        noticeNeoSkillEffect(action(), 9, frames, type);
        swoopStep = kStepLandingWait;
        setNeoSkillWaitFrame(kEndWaitFrame);
    }
    ChrParam::cancelAllAction(type);
}

// Records the unit as standing on the ground even in mid-swoop, since its height and flying flag
// last no longer than the skill.
bool ChrParamSgk::setToUnitLocationInfo(Battle::UnitLocationInfo& record) const {
    if (!ChrParam::setToUnitLocationInfo(record)) return false;
    record.pos.h = 0;
    record.fly = false;
    return true;
}

}  // namespace BtlServer
