/*
 * Drives a leap frame by frame while smoke rings spread from the take-off point. The think step
 * resets all counters and sets a wait of 1; neoSkillProc sets it again on each run, so
 * frameCounter advances once per run until landing. Ring and bound timing both hang on that
 * counter, but the rings keep to startPos while the troll moves on. A cancel only marks the leap
 * as broken off here, and think_First brings down a troll left in the air.
 */
#include "Battle/Simulation/Kinds/ChrParamTroll.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "CastleTown/MasterData/MasterData.h"

namespace BtlServer {

namespace {
constexpr int kDefaultSwitchWait = 10;
// The counter frames at which the leap's phases change, lands and holds.
constexpr int kRiseFrame = 19;
constexpr int kFallFrame = 34;
constexpr int kLastMoveFrame = 66;
constexpr int kHoldFromFrame = 67;
constexpr int kLandFrame = 70;
constexpr int kHoldFrame = 20;
constexpr int kBoundFrames = 48;
constexpr int kBoundHeight = 3;
constexpr int kBoundWalkKind = 4;
constexpr int kLandingWalkKind = 5;
// The skill whose defence-down the smoke gives.
constexpr int kDefDownKind = 40;

DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamTroll::kKind); }
}  // namespace

bool ChrParamTroll::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    // Emptied once per leap and not per ring, so a target that several rings overlap is hurt only
    // once.
    hitChrIDs.clear();
    decNeoSkillCount();
    smokeRadius1 = skill->nskillParam1;
    smokeRadius2 = skill->nskillParam2;
    // The wider of the two radii sets the number of rings, and so how long the smoke spreads.
    smokeRings = std::max(smokeRadius1, smokeRadius2);
    moves = std::min(skill->nskillParam3, kMaxMoves);
    hitFlying = skill->nskillParam4 != 0;
    clientParam = skill->nskillParam5;
    switchWaitFrame = skill->nskillParam6 == 0 ? kDefaultSwitchWait : skill->nskillParam6;
    frameCounter = 0;
    movesDone = 0;
    nextMoveFrame = kFirstMoveFrame;
    ringsDone = 0;
    // Copied now because myIPos changes with the bounds.
    startPos = IXYH(myIPos.x, myIPos.y, myIPos.h);
    skillAction = kKind;
    setNeoSkillWaitFrame(1);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    leapStep = kStepStart;
    noticeNeoSkillEffect(action(), 0, smokeRadius1, smokeRadius2);
    return true;
}

bool ChrParamTroll::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    if (leapStep == kStepStart) {
        flying = true;
        setCancelMoveAction(true);
        skillAction = kKind;
        kinds::holdThink(*this, skill->nskillPostWaitFrame);
        leapStep = kStepAir;
        noticeNeoSkillEffect(action(), 1, moves, clientParam);
        setNeoSkillWaitFrame(1);
        return true;
    }
    // No wait is set here, so a cancelled leap does not schedule itself again.
    if (leapStep == kStepCancelled) return false;

    skillAction = kKind;
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    // The phase tests use the count before it is raised, while the ring and bound tests below use
    // the raised one.
    const int before = frameCounter;
    if (before == kRiseFrame) {
        leapStep = kStepRise;
        noticeNeoSkillEffect(action(), 2, 0, 0);
    } else if (before == kFallFrame) {
        leapStep = kStepFall;
        noticeNeoSkillEffect(action(), 3, 0, 0);
    }
    frameCounter = before + 1;

    // Rings fall at fixed intervals, one per run at most. With radii 4 and 2 there are 4 rings:
    // the first has radii 0 and 0, the last 3 and 1.5.
    if (ringsDone < smokeRings && kSmokeWaitFrame + ringsDone * kSmokeFrameOfMovePerOneCell == frameCounter) {
        const float rings = static_cast<float>(smokeRings);
        damageOfCircle(info, startPos, static_cast<float>(ringsDone * smokeRadius1) / rings,
                       static_cast<float>(ringsDone * smokeRadius2) / rings);
        ++ringsDone;
    }

    if (frameCounter <= kFirstMoveFrame || (frameCounter >= kHoldFromFrame && frameCounter <= kLandFrame)) {
        kinds::holdThink(*this, kHoldFrame);
    } else if (frameCounter > kLandFrame) {
        // Landing returns without setting a new wait, which ends the chain of steps.
        flying = false;
        setCancelMoveAction(false);
        leapStep = kStepLanded;
        noticeNeoSkillEffect(action(), 4, 0, 0);
        kinds::holdThink(*this, skill->nskillPostWaitFrame);
        return true;
    } else if (movesDone < moves && frameCounter >= nextMoveFrame && frameCounter <= kLastMoveFrame) {
        const int frame = getMoveFrame(movesDone);
        ++movesDone;
        // A bound lasts from the previous mark to the new one, so the old mark must be saved
        // before it is overwritten.
        const int previous = nextMoveFrame;
        nextMoveFrame = frame;
        IXYH target;
        // movesDone is already raised, so equality means the last bound: it ends at height 0, the
        // others at 3.
        getMoveTargetPos(target, movesDone == moves ? 0 : kBoundHeight);
        eventWalkSpecial(target, frame - previous, kBoundWalkKind);
        // Held 10 frames longer than the bound, so that thinking does not resume before the walk
        // is over.
        kinds::holdThink(*this, frame - previous + 10);
    }
    setNeoSkillWaitFrame(1);
    return true;
}

bool ChrParamTroll::think_First(const DataBase::UnitInfo* info) {
    // A running leap has a wait pending, so flying with none means it was broken off in the air.
    if (!kinds::skillOfKind(info, kKind) || !flying || skillWaitFrame != 0) return false;
    kinds::landSafely(*this, kLandingWalkKind);
    return true;
}

void ChrParamTroll::cancelAllAction(CancelType type) {
    // Set before the base class cancels, so that a later skill step finds the leap already over.
    leapStep = kStepCancelled;
    noticeNeoSkillEffect(action(), 5, static_cast<int>(type), 0);
    ChrParam::cancelAllAction(type);
}

bool ChrParamTroll::updateSwitchSide(bool flag) {
    const bool switched = ChrParam::updateSwitchSide(flag);
    // Only a change of side in mid-leap needs the hold.
    if (switched && flying) kinds::holdThink(*this, switchWaitFrame);
    return switched;
}

// Sums the weights of the first n bounds. The weight starts at 9, falls by 1 per bound in the
// first half, not below 6, and climbs back to at most 9 after it; the first two bounds get 2 and 1
// extra. One bound gives 11, two give 20, three give 29.
int ChrParamTroll::getMoveFrameVal(int n) {
    int sum = 0;
    int a = 9;
    for (int i = 0; i < n; ++i) {
        sum += a + (i == 0 ? 2 : (i == 1 ? 1 : 0));
        a = i < n / 2 ? std::max(6, a - 1) : std::min(9, a + 1);
    }
    return sum;
}

int ChrParamTroll::getMoveFrame(int i) const {
    if (i < 0) return 0;
    const int whole = getMoveFrameVal(moves);
    // No bounds, no rhythm: the frame after the bounding.
    if (whole <= 0) return kFirstMoveFrame + kBoundFrames;
    // Scales the weights so that all bounds together fill 48 frames. With 3 moves the marks lie
    // 18, 33 and 48 frames after kFirstMoveFrame, so the bounds last 18, 15 and 15.
    return static_cast<int>(static_cast<double>(getMoveFrameVal(i + 1)) * kBoundFrames / whole +
                            static_cast<double>(kFirstMoveFrame));
}

void ChrParamTroll::getMoveTargetPos(IXYH& out, int h) const {
    const int width = battleData ? battleData->getFieldWidth() : 0;
    const int depth = battleData ? battleData->getFieldInfo().iDepth : 0;
    // One column on, kept between 3 and width - 5: at width 20, a troll at 15 stays at 15. The
    // lower bound wins on a narrow field, and without battle data the result is column 3, row 0.
    out.x = std::max(3, std::min(myIPos.x + 1, width - 5));
    out.y = std::max(0, std::min(myIPos.y, depth - 2));
    out.h = h;
}

void ChrParamTroll::damageOfCircle(const DataBase::UnitInfo* info, const IXYH& centre, float radiusA, float radiusB) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData) return;
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapCircle(found, centre, *this, radiusA, radiusB, true, nullptr);
    const DataBase::PowerParam power = kinds::scaledPower(*this, skill->nskillAtkScale);
    const DataBase::MasterData* md = BattleData::MDPtr();
    const DataBase::MasterSkill* defDown =
        md ? md->mMasterSkillArray.getMasterSkillWithNeoSkillAction(kDefDownKind, info->getSkillLevel()) : nullptr;
    // A row found for another action is dropped, and the smoke then hurts without lowering
    // defence.
    if (defDown && defDown->nskillAction != kDefDownKind) defDown = nullptr;
    for (unsigned id : kinds::idsOf(found)) {
        Object* target = battleData->getObject(id);
        if (!target || !kinds::joinHitList(hitChrIDs, id)) continue;
        // Targets that are not units, such as buildings, skip these tests and take the damage
        // alone.
        if (ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
            if (!hitFlying && !unit->isOnLand()) continue;
            if (defDown)
                unit->defDownByNeoSkillAction(static_cast<DataBase::NeoSkillAction>(kDefDownKind),
                                              defDown->nskillParam1, defDown->nskillParam2, defDown->nskillFrame);
        }
        target->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkillArea, false, false);
    }
}

}  // namespace BtlServer
