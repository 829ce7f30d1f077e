/*
 * Takes a unit through a cycle of hiding, digging in, waiting underground and surfacing, with a
 * scream when it comes up. On the start cell think_MoveNormal advances moveStep from think to
 * think; once undergroundFrames is back at zero, think_First looks for enemy units in reach and
 * surfaces. The scream then runs through neoSkillProc, which deals the damage and decides between
 * survival and withering. acted remembers that the unit has attacked, chased, dug or surfaced,
 * after which a pause may come before a dig.
 */
#include "Battle/Simulation/Kinds/ChrParamMandragora.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/FindChrInfo.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr Battle::DmgType kDmgTypeSafe = static_cast<Battle::DmgType>(1);
constexpr DataBase::NeoSkillAction kAction = static_cast<DataBase::NeoSkillAction>(ChrParamMandragora::kKind);
}  // namespace

void ChrParamMandragora::notice(int event, int value) { noticeNeoSkillEffect(kAction, 0, event, value); }

bool ChrParamMandragora::isInvincible(Battle::DmgType type) const {
    // Damage of kDmgTypeSafe gets through even while invincibility frames are left.
    return type != kDmgTypeSafe && invincibleFrame > 0;
}

bool ChrParamMandragora::isTargetOfAttack(int attackerChrID) const {
    return !isHiddenStep() && ChrParam::isTargetOfAttack(attackerChrID);
}

void ChrParamMandragora::writeCollision() {
    // Asks with the unit's own ID whether it can be targeted; if not, as in the hidden steps, it
    // is taken off the grid instead of written to it.
    if (isTargetOfAttack(static_cast<int>(chrID))) {
        ChrParam::writeCollision();
    } else {
        clearCollision();
    }
}

void ChrParamMandragora::setMoveStep(int step) {
    // Stored first, because writeCollision depends on the new step through isTargetOfAttack; in
    // the other order the grid would still show the previous step.
    moveStep = step;
    writeCollision();
    if (step == kSurfaced) noticeBadgeEffect();
}

bool ChrParamMandragora::think_Attack(const DataBase::UnitInfo* info) {
    // A unit digging or underground does not break off to attack; think_First is what brings it
    // up.
    if (moveStep == kDigging || moveStep == kUnderground) return false;
    const bool attacked = ChrParam::think_Attack(info);
    if (attacked) {
        acted = true;
        if (moveStep == kHidden || moveStep == kPausing) setMoveStep(kSurfaced);
    }
    return attacked;
}

bool ChrParamMandragora::think_MoveToEnemy(const DataBase::UnitInfo* info) {
    if (moveStep == kDigging || moveStep == kUnderground) return false;
    const bool moved = ChrParam::think_MoveToEnemy(info);
    if (moved) {
        acted = true;
        if (moveStep == kHidden) setMoveStep(kSurfaced);
        notice(kAdvances);
    }
    return moved;
}

bool ChrParamMandragora::stayUnderground() {
    const int r = Util::Rand(kChunkSpread);
    // One frame longer than the hold below, so that protection does not lapse between two chunks.
    setInvincibleFrame(r + kChunkBase + 1);
    kinds::holdThink(*this, r + kChunkBase);
    // The whole chunk is taken off at its start. With 100 frames to go and two chunks of 60, the
    // count goes to 40 and then below zero, so the stay lasts 120 frames. The 64-bit subtraction
    // and the clamp keep it from overflowing.
    undergroundFrames = clampToInt32(static_cast<int64_t>(undergroundFrames) - (r + kChunkBase));
    if (undergroundFrames > 0) return false;
    notice(kTimeUnderOver);
    // Zero is the value think_First waits for. If no enemy unit is in reach by then,
    // think_MoveNormal comes back here and adds another chunk.
    undergroundFrames = 0;
    return true;
}

bool ChrParamMandragora::think_MoveNormal(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return ChrParam::think_MoveNormal(info);
    const IXYH& first = getStartMyIPos();
    if (myIPos.x != first.x || myIPos.y != first.y) {
        const bool moved = ChrParam::think_MoveNormal(info);
        // A surfaced unit that has not acted yet goes into hiding as soon as it walks.
        if (moved && !acted && moveStep == kSurfaced) {
            setMoveStep(kHidden);
            notice(kWalks);
        }
        return moved;
    }
    switch (moveStep) {
        case kHidden:
        case kSurfaced:
            // A unit that has not acted digs at once; one that has acted pauses first, provided
            // nskillParam8 is positive.
            if (acted && skill->nskillParam8 > 0) {
                setMoveStep(kPausing);
                notice(kPauses);
                kinds::holdThink(*this, skill->nskillParam8);
            } else {
                setMoveStep(kDigging);
                notice(kDigsIn);
                setInvincibleFrame(kDigInvincible);
                kinds::holdThink(*this, kDigWait);
                acted = true;
            }
            break;
        case kPausing:
            setMoveStep(kDigging);
            notice(kDigsIn);
            setInvincibleFrame(kDigInvincible);
            kinds::holdThink(*this, kDigWait);
            break;
        case kDigging:
            setMoveStep(kUnderground);
            notice(kGoesUnder);
            undergroundFrames = skill->nskillParam7;
            // The first chunk begins in the same think, so the step underground starts with its
            // own hold and invincibility.
            stayUnderground();
            break;
        default:
            stayUnderground();
            break;
    }
    if (moveStep != kPausing) notice(kWalks);
    // True even though the unit has not left its cell, because the think was spent on the cycle.
    return true;
}

bool ChrParamMandragora::think_First(const DataBase::UnitInfo* info) {
    if (moveStep != kUnderground || undergroundFrames != 0 || !battleData) return false;
    const DataBase::AttackOfsArray& ofs = refAttackOffsetArray();
    if (!ofs.empty()) {
        Battle::FindChrInfoArray found;
        battleData->getCollision().enumerateEnemyToAttack(found, *this, myIPos, ofs,
                                                          FieldCollision::COLLICHECKBIT_LAND_OR_SKY);
        // Buildings alone do not bring it up: 3 found of which 3 are buildings stays under, 4
        // found with 3 buildings surfaces.
        if (found.size() > found.getBuildingCount()) setMoveStep(kSurfaced);
    }
    if (moveStep != kSurfaced) return false;
    if (isUsefulSkill(info, kinds::kWhenAttack)) {
        startMandragoraSkill(info);
    } else {
        notice(kSurfacedQuietly);
        // Ends whatever is left of the underground protection, so a unit that surfaces without a
        // scream can be hurt while it waits.
        setInvincibleFrame(0);
        kinds::holdThink(*this, kSurfaceWait);
    }
    acted = true;
    return true;
}

void ChrParamMandragora::startMandragoraSkill(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return;
    // Copied into fields now and used when the scream strikes, after kScreamDelay. A radius of
    // zero or less becomes 1.
    screamRadiusA = std::max(skill->nskillParam2, 1);
    screamRadiusB = std::max(skill->nskillParam1, 1);
    screamOffsetX = skill->nskillParam3;
    screamHitsFlying = skill->nskillParam4 != 0;
    skillAction = kKind;
    notice(kScreamStarts, screamRadiusA);
    screamStep = kScreamPending;
    setNeoSkillWaitFrame(kScreamDelay);
    kinds::holdThink(*this, kScreamHold);
    setInvincibleFrame(kScreamHold);
    changeWaitFrameByConditionAfterSkillThink();
    skillUsedInThink = true;
    OnSkillUse();
}

bool ChrParamMandragora::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!battleData || !skill) return false;
    if (screamStep == kScreamPending) {
        ScreamAtDamageToEnemy(info);
        skillAction = kKind;
        // nskillParam6 is the chance to survive in percent: at 30, rolls 0 to 29 survive and 30 to
        // 99 wither. kAlwaysSurvives is tested first, so no random number is drawn for it.
        if (skill->nskillParam6 != kAlwaysSurvives && Util::Rand(100) >= skill->nskillParam6) {
            notice(kScreamDone, 0);
            screamStep = kWitherPending;
            setNeoSkillWaitFrame(kWitherDelay);
        } else {
            notice(kScreamDone, 1);
            screamStep = kNoScream;
            kinds::holdThink(*this, kSurviveWait);
            setInvincibleFrame(kSurviveWait);
        }
    } else if (screamStep == kWitherPending) {
        // Second run of the clock, set by the branch above: the unit dies only now, after
        // kWitherDelay, and the cancel notice goes out before deadProc.
        noticeCancelToDamageFloorOniBeans(true);
        notice(kWithers);
        deadProc();
    }
    return true;
}

void ChrParamMandragora::ScreamAtDamageToEnemy(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return;
    DataBase::PowerParam power = getPowAtk();
    // A scale of zero or less leaves the attack power unscaled; it does not cancel the damage.
    if (skill->nskillAtkScale > 0) power.scaleWithPercent(skill->nskillAtkScale);
    // Added in 64 bits and clamped, so that a large offset cannot overflow the column.
    const IXYH centre(clampToInt32(static_cast<int64_t>(myIPos.x) + screamOffsetX), myIPos.y, myIPos.h);
    const int subtract = skill->nskillParam5;
    const bool flyers = screamHitsFlying;
    const int self = static_cast<int>(chrID);
    kinds::strikeInEllipse(*this, centre, static_cast<float>(screamRadiusA) - kRadiusTrim,
                           static_cast<float>(screamRadiusB) - kRadiusTrim, power, kinds::kDmgSkill,
                           [&](const Object& target) {
                               const ChrParam* unit = target.castChrParam();
                               // Anything that is not a unit is accepted without further tests. A
                               // unit must be targetable, must not be flying unless
                               // screamHitsFlying is set, and must fail to avoid the skill, a
                               // check that takes nskillParam5 into account.
                               if (!unit) return true;
                               return unit->isTargetOfAttack(self) && (flyers || !unit->flying) &&
                                      !unit->isAvoidSkill(kAction, subtract);
                           });
}

}  // namespace BtlServer
