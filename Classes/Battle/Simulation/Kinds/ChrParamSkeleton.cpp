/*
 * A deadly hit becomes a timed stay in pieces. requestSkillResurrect spends one skill count, draws
 * the wait and sets skillAction to this kind, the one value isLyingInPieces reads and on which the
 * targeting, side switch and gravity overrides turn. When neoSkillProc runs, it refills hp, drops
 * the conditions and writes back the collision that the fall cleared.
 */
#include "Battle/Simulation/Kinds/ChrParamSkeleton.h"

#include <algorithm>
#include <cstdlib>

#include "Battle/Simulation/Kinds/KindBonus.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr int kWhenDead = 4;
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamSkeleton::kKind); }
}  // namespace

bool ChrParamSkeleton::requestSkillResurrect() {
    const DataBase::UnitInfo* info = getUnitInfo();
    if (!info || !isUsefulSkill(info, kWhenDead)) return false;
    const DataBase::MasterSkill* skill = info->getMasterSkill();
    if (!skill) return false;
    shotFrame = 0;
    attackHitFrame = 0;
    // The two params may stand in either order: 60 and 90, or 90 and 60, both give low 60 and
    // spread 30.
    const int low = std::min(skill->nskillParam1, skill->nskillParam2);
    // The difference is taken in 64 bits because two int params far apart would overflow an int,
    // and is then capped to fit the int that Rand takes.
    const int spread = static_cast<int>(std::min<int64_t>(
        std::llabs(static_cast<int64_t>(skill->nskillParam2) - skill->nskillParam1), INT32_MAX));
    setNeoSkillWaitFrame(std::max(kMinLyingFrame, Battle::satAdd(low, Util::Rand(spread))));
    noticeNeoSkillEffect(action(), kStepFallApart, 0, 0);
    skillAction = kKind;
    decNeoSkillCount();
    removeAllChild();
    clearCollision();
    noticeUnitDeadToDamageFloorOniBeans();
    return true;
}

bool ChrParamSkeleton::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (!skill) return false;
    // A share of 0 would leave it standing with no hit points: neither
    // thinking nor able to be hit, never removed.
    hp = std::max(1, kinds::ceilRatio(info->getMaxHp(), skill->nskillParam3, 100));
    removeAllCondition();
    noticeNeoSkillEffect(action(), kStepStandUp, 1, 0);
    setInvincibleFrame(skill->nskillPostInvFrame);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    writeCollision();
    return true;
}

bool ChrParamSkeleton::isTargetOfAttack(int attackerChrID) const {
    return !isLyingInPieces() && ChrParam::isTargetOfAttack(attackerChrID);
}

bool ChrParamSkeleton::updateSwitchSide(bool flag) {
    if (isLyingInPieces()) return false;
    return ChrParam::updateSwitchSide(flag);
}

bool ChrParamSkeleton::isEnableGravity() const { return !isLyingInPieces() && ChrParam::isEnableGravity(); }

}  // namespace BtlServer
