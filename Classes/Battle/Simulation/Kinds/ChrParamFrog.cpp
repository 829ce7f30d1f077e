/*
 * Runs a hopping attack as a step machine driven by the skill wait. The attack think resets all
 * state, then each neoSkillProc call performs one step and sets the wait for the next: hops, a
 * landing, and a quake that repeats every frame while it grows. Two hit lists keep a target from
 * being hit twice by the hops or twice by the quake, though it can suffer one of each. The flying
 * flag links the steps to think_First and updateSwitchSide, which handle a frog that is
 * interrupted or switches side in the air.
 */
#include "Battle/Simulation/Kinds/ChrParamFrog.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

namespace {
// Added to both radii, so a radius of 4 reaches 4.75 cells when fully spread.
constexpr float kRadiusMargin = 0.75f;
// Slightly above 1 so that rounding in the summed increments cannot leave the quake just short of
// its end and cost an extra step.
constexpr float kFullProgress = 1.01f;
constexpr int kDefaultSwitchWait = 10;
constexpr int kDefaultPostWait = 30;
constexpr int kHopHeight = 3;
constexpr int kHopWalkKind = 3;
constexpr int kLandingWalkKind = 2;

DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamFrog::kKind); }
}  // namespace

bool ChrParamFrog::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool done = ChrParam::initWithUnitInfo(info);
    const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind);
    // Applied after the base initialisation, so the record's value is the one that stays; 0 or
    // less keeps the base value.
    if (skill && skill->nskillParam4 > 0) coolTime = skill->nskillParam4;
    return done;
}

bool ChrParamFrog::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    frogStep = kStepStart;
    quakeSteps = 0;
    // One more than the recorded hops, the extra one being the landing. The sum is made in 64 bits
    // and clamped, so the largest record value cannot overflow.
    hopsLeft = clampToInt32(static_cast<int64_t>(skill->nskillParam1) + 1);
    hopFrames = kHopFrames;
    hopHitChrIDs.clear();
    quakeHitChrIDs.clear();
    // Radii of at least 1 keep the division for the increment away from zero.
    radius1 = std::max(1, skill->nskillParam3);
    radius2 = std::max(1, skill->nskillParam2);
    progress = 0.f;
    // The larger radius sets the number of quake steps: with radii 5 and 3 the increment is 0.202,
    // and the fifth step reaches 1.01 and ends the quake.
    increment = kFullProgress / static_cast<float>(std::max(radius1, radius2));
    skillPower = kinds::scaledPower(*this, skill->nskillAtkScale);
    switchWaitFrame = skill->nskillParam5 == 0 ? kDefaultSwitchWait : skill->nskillParam5;
    postWaitFrame = skill->nskillPostWaitFrame < 1 ? kDefaultPostWait : skill->nskillPostWaitFrame;
    decNeoSkillCount();
    skillAction = kKind;
    setNeoSkillWaitFrame(1);
    kinds::holdThink(*this, postWaitFrame);
    changeWaitFrameByConditionAfterSkillThink();
    noticeNeoSkillEffect(action(), 0, skill->nskillParam1, 0);
    return true;
}

bool ChrParamFrog::neoSkillProc(const DataBase::UnitInfo* info) {
    // Idle: nothing in progress (a restored wait without a hop behind it).
    if (!kinds::skillOfKind(info, kKind) || frogStep == kStepIdle) return false;
    if (frogStep != kStepQuake) {
        flying = true;
        setCancelMoveAction(true);
        // The landing hop has finished. This call only announces the quake and waits one frame;
        // the first quake damage falls in the next call.
        if (frogStep == kStepLandingHop) {
            frogStep = kStepQuake;
            noticeNeoSkillEffect(action(), 1, radius1, radius2);
            skillAction = kKind;
            setNeoSkillWaitFrame(kIntervalFrame);
        } else {
            const int before = hopsLeft;
            hopsLeft = before - 1;
            if (frogStep == kStepStart) {
                frogStep = kStepFirstHop;
            } else {
                // With 3 recorded hops the counter starts at 4. The first hop leaves 3, two more
                // leave 2 and then 1, and the next call finds 1 and lands.
                frogStep = before >= 2 ? kStepHop : kStepLandingHop;
            }
            IXYH target;
            // The step must already be updated here, since the target cell depends on it.
            getMoveTargetPos(target);
            // Damage is dealt at the target cell as the hop begins, not when the frog arrives.
            damageToOverlapObject(target, false);
            eventWalkSpecial(target, hopFrames, kHopWalkKind);
            skillAction = kKind;
            setNeoSkillWaitFrame(hopFrames);
        }
    } else {
        flying = false;
        setCancelMoveAction(false);
        ++quakeSteps;
        if (quakeSteps == 1) {
            skillAction = kKind;
            noticeNeoSkillEffect(action(), 2, radius1, radius2);
        }
        progress += increment;
        // The quake spreads from a point 2 cells ahead of the frog.
        const IXYH centre(myIPos.x + kFrontCell, myIPos.y, myIPos.h);
        const float full1 = static_cast<float>(radius1) + kRadiusMargin;
        const float full2 = static_cast<float>(radius2) + kRadiusMargin;
        // Progress may end at 1.01, so the scale is capped to keep the last circle at the full
        // radii.
        const float scale = progress < 1.f ? progress : 1.f;
        damageOfCircle(info, centre, full1 * scale, full2 * scale);
        if (progress >= 1.f) {
            // No new wait is set here, which ends the chain of calls.
            frogStep = kStepIdle;
        } else {
            skillAction = kKind;
            setNeoSkillWaitFrame(kIntervalFrame);
        }
    }
    kinds::holdThink(*this, postWaitFrame);
    changeWaitFrameByConditionAfterSkillThink();
    return true;
}

bool ChrParamFrog::think_First(const DataBase::UnitInfo* info) {
    // A frog still flying with no wait left has no step coming to bring it down, so it is landed
    // here and its remaining hops are dropped.
    if (!kinds::skillOfKind(info, kKind) || !flying || skillWaitFrame != 0) return false;
    kinds::landSafely(*this, kLandingWalkKind);
    frogStep = kStepIdle;
    hopsLeft = 0;
    return true;
}

bool ChrParamFrog::updateSwitchSide(bool flag) {
    const bool switched = ChrParam::updateSwitchSide(flag);
    // Only a switch made in mid-air replaces the hold with the skill's own switch wait.
    if (switched && flying) kinds::holdThink(*this, switchWaitFrame);
    return switched;
}

// Moves one column ahead, except for the landing, which comes down on the spot. On a field 32 wide
// and 20 deep the result stays within columns 3 .. 27 and rows 0 .. 18. Without battle data it
// falls back to column 3, row 0.
void ChrParamFrog::getMoveTargetPos(IXYH& out) const {
    const int width = battleData ? battleData->getFieldWidth() : 0;
    const int depth = battleData ? battleData->getFieldInfo().iDepth : 0;
    const int ahead = frogStep == kStepLandingHop ? 0 : 1;
    out.x = std::max(3, std::min(myIPos.x + ahead, width - 5));
    out.y = std::max(0, std::min(myIPos.y, depth - 2));
    // The first hop rises to height 3, later hops keep the current height, and the landing returns
    // to 0.
    if (frogStep == kStepFirstHop) {
        out.h = kHopHeight;
    } else if (frogStep == kStepLandingHop) {
        out.h = 0;
    } else {
        out.h = myIPos.h;
    }
}

void ChrParamFrog::damageToOverlapObject(const IXYH& centre, bool) {
    if (!battleData) return;
    // Works on a copy shifted up by one row, so the unit's own size is unchanged.
    Battle::IChrSize body = chrSize;
    body.yLow += 1;
    body.yHigh += 1;
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, centre, *this, body, true, nullptr);
    // Targets are looked up again by id, because an earlier hit in this loop may have removed one
    // of them.
    for (unsigned id : kinds::idsOf(found)) {
        Object* target = battleData->getObject(id);
        if (!target || !kinds::joinHitList(hopHitChrIDs, id)) continue;
        if (const ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        }
        target->damageToAttack(chrID, getMasterUnitID(), skillPower, kinds::kDmgSkill, false, false);
    }
}

void ChrParamFrog::damageOfCircle(const DataBase::UnitInfo*, const IXYH& centre, float r1, float r2) {
    if (!battleData) return;
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapCircle(found, centre, *this, r1, r2, true, nullptr);
    for (unsigned id : kinds::idsOf(found)) {
        Object* target = battleData->getObject(id);
        // The quake has its own list, so a target struck by a hop can still be hit here, but only
        // once over all growing circles.
        if (!target || !kinds::joinHitList(quakeHitChrIDs, id)) continue;
        if (const ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        }
        target->damageToAttack(chrID, getMasterUnitID(), skillPower, kinds::kDmgSkillArea, false, false);
    }
}

}  // namespace BtlServer
