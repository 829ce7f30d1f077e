/*
 * Drives the flower through flowerStep: seized, chewing, swallowed, finished, with side exits to
 * spat and cancelled. The think seizes a victim and copies the skill's numbers into fields; after
 * that each neoSkillProc call does one step and sets the wait before the next. Hits, lost
 * conditions and cancelled actions arrive through the other overrides and let the victim go while
 * it is still held. The step is changed before the child is removed, so isHolding() is already
 * false during the removal.
 */
#include "Battle/Simulation/Kinds/ChrParamCrazyFlower.h"

#include <algorithm>

#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr Battle::DmgType kDmgChew = static_cast<Battle::DmgType>(2);
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamCrazyFlower::kKind); }

// The cost given back by the victim's cost: 1 or less, 2, 3, 4, 5 or more.
int costBackFor(const DataBase::MasterSkill& skill, const ChrParam& victim) {
    // A victim without master data counts as cost 0 and so gives back nskillParam4.
    const DataBase::MasterUnitParameter* master = victim.getMasterUnitParameter();
    const int cost = master ? master->cost : 0;
    if (cost <= 1) return skill.nskillParam4;
    if (cost == 2) return skill.nskillParam5;
    if (cost == 3) return skill.nskillParam6;
    if (cost == 4) return skill.nskillParam7;
    return skill.nskillParam8;
}
}  // namespace

// Leaves the thinkSpecial flag alone; the callers set that themselves.
void ChrParamCrazyFlower::clearOwnSpecial() {
    thinkSpecialWaitFrame = 0;
    thinkSpecialDamage = 0;
    thinkSpecialDamageType = 0;
}

// Gathers the targets that can be attacked and do not avoid the skill, then picks one at random.
// The skill's values are kept in fields because the later spit and cancel paths are given no
// UnitInfo to read them from.
bool ChrParamCrazyFlower::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info,
                                                         const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!battleData || !skill || isParent() || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    std::vector<ChrParam*> candidates;
    for (unsigned id : targets) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        if (unit->isAvoidSkill(action(), skill->nskillSubAntiPer)) continue;
        candidates.push_back(unit);
    }
    if (candidates.empty()) return false;
    ChrParam* victim = candidates[static_cast<size_t>(Util::Rand(static_cast<int>(candidates.size())))];
    targetChrID = victim->getChrID();
    // Must be read before the flying flag is cleared below. A flyer 2 cells ahead connects as
    // near, one 3 or more cells ahead as far.
    if (!victim->flying) {
        connectIndex = kConnectGround;
    } else {
        const int ahead = kinds::seenBy(*this, *victim).x - myIPos.x;
        connectIndex = ahead < kHoldAhead ? kConnectSkyNear : kConnectSkyFar;
    }
    flowerStep = kStepSeized;
    eatCount = skill->nskillParam1;
    eatRedCount = 3;
    eatFrame = skill->nskillParam2;
    // Whole-number share: 1000 max HP over 3 chews is 333. The first chew step deals nothing, so 3
    // chews gather 666, and it is the swallow that kills. A count of 0 skips chewing and goes
    // straight to the swallow.
    eatDamage = eatCount > 0 ? victim->getMaxHp() / eatCount : 0;
    eatCancelPercent = skill->nskillParam3;
    skillPostWaitFrame = skill->nskillPostWaitFrame;
    recoverCostValue = costBackFor(*skill, *victim);
    decNeoSkillCount();
    skillAction = kKind;
    setNeoSkillWaitFrame(kSk01AnmFrame);
    kinds::holdThink(*this, kSk01AnmFrame + skillPostWaitFrame);
    noticeNeoSkillEffect(action(), 1, connectIndex, static_cast<int>(targetChrID));
    // The victim is stripped of its action, its own children and any waiting special damage before
    // it becomes a child, so the chewing total starts from zero.
    victim->cancelAllAction(kCancelSeized);
    victim->removeAllChild();
    victim->flying = false;
    victim->thinkSpecial = false;
    victim->thinkSpecialWaitFrame = 0;
    victim->thinkSpecialDamage = 0;
    victim->thinkSpecialDamageType = 0;
    eventSetChild(victim, connectIndex);
    return true;
}

// With eatCount 3, the first call starts the chewing, the next two add damage, the fourth swallows
// and the fifth ends the flower. In any other step a call does nothing and still returns true.
bool ChrParamCrazyFlower::neoSkillProc(const DataBase::UnitInfo* info) {
    if (!kinds::skillOfKind(info, kKind)) return false;
    if (isHolding() && eatCount > 0) {
        if (flowerStep == kStepChewing && eatDamage > 0) {
            if (ChrParam* victim = battleData ? battleData->getChrParam(targetChrID) : nullptr) {
                // The damage is added up on the victim instead of being dealt here, and the sum
                // saturates instead of overflowing.
                victim->thinkSpecialDamage = Battle::satAdd(victim->thinkSpecialDamage, eatDamage);
                victim->thinkSpecialDamageType = kDmgChew;
            }
        }
        flowerStep = kStepChewing;
        skillAction = kKind;
        // The slowed wait is used for both the next step and the think hold, so the hold outlasts
        // the chew by the post wait.
        const int wait = getFrameByConditionSlow(eatFrame);
        setNeoSkillWaitFrame(wait);
        noticeNeoSkillEffect(action(), 2, eatCount, eatRedCount);
        --eatCount;
        kinds::holdThink(*this, wait + skillPostWaitFrame);
        return true;
    }
    if (isHolding()) {
        flowerStep = kStepSwallowed;
        skillAction = kKind;
        // The victim is released first and then killed. If it is already gone, the flower still
        // goes on to its own end.
        removeAllChild();
        if (ChrParam* victim = battleData ? battleData->getChrParam(targetChrID) : nullptr) {
            victim->noticeCancelToDamageFloorOniBeans(true);
            victim->deadProc();
        }
        connectIndex = 0;
        setNeoSkillWaitFrame(kEffectWaitFrame + kEffectMoveFrame);
        noticeNeoSkillEffect(action(), 4, static_cast<int>(userID), static_cast<int>(targetChrID));
        clearCollision();
        clearOwnSpecial();
        kinds::holdThink(*this, kSwallowedWait + skillPostWaitFrame);
        // Swallowing, it is no target any more.
        thinkSpecial = true;
        return true;
    }
    if (flowerStep == kStepSwallowed) {
        flowerStep = kStepFinished;
        skillAction = kKind;
        noticeNeoSkillEffect(action(), 5, 0, 0);
        kinds::holdThink(*this, skillPostWaitFrame);
        thinkSpecial = true;
        clearOwnSpecial();
        noticeCancelToDamageFloorOniBeans(true);
        recoverSummonCount();
        // Both refunds are made before the flower dies, and a cost of zero or less is not given
        // back.
        if (recoverCostValue > 0) recoverCost(recoverCostValue);
        deadProc();
    }
    return true;
}

// The base class deals the damage first, and a spit is considered after it reports success. This
// applies to the chewing step, not to the seizing before it. At 100 percent or more the spit is
// certain and no random number is drawn; at 0 or less it cannot happen; at 30, draws of 0 to 29
// cause it.
bool ChrParamCrazyFlower::damageWithDmgType(int amount, Battle::DmgType type, bool knockBack, unsigned attackerChrID,
                                            unsigned attacker2ChrID, bool allowDamageSkill) {
    const bool done =
        ChrParam::damageWithDmgType(amount, type, knockBack, attackerChrID, attacker2ChrID, allowDamageSkill);
    if (done && flowerStep == kStepChewing) {
        if (eatCancelPercent >= 100 || (eatCancelPercent > 0 && Util::Rand(100) < eatCancelPercent)) spitbEatCancel();
    }
    return done;
}

void ChrParamCrazyFlower::spitbEatCancel() {
    flowerStep = kStepSpat;
    skillAction = kKind;
    noticeNeoSkillEffect(action(), 3, 0, 0);
    kinds::holdThink(*this, getFrameByConditionSlow(skillPostWaitFrame) + kSpitAnmFrame);
    // Drops the wait left over from the interrupted chew.
    setNeoSkillWaitFrame(0);
    removeAllChild();
}

void ChrParamCrazyFlower::onAfterRemoveChild(ChrParam* child) {
    if (!child) return;
    // Its next think takes the chewing damage gathered so far, then waits.
    child->thinkSpecialWaitFrame = skillPostWaitFrame + kSpitEnemyWaitFrame;
    // With a post wait of 15, the freed victim thinks again after 20 frames and its special wait
    // is 15 + 10 = 25.
    child->thinkWaitFrame = kSpitEnemyFrame;
    child->thinkSpecial = true;
}

// The condition index is ignored: whichever condition is being removed, a flower holding a victim
// spits it out.
void ChrParamCrazyFlower::removeConditionSkill(DataBase::ConditionIndex) {
    if (isHolding()) spitbEatCancel();
}

// Reports its own step and the cancel type instead of using the spit. The victim is released
// before the base class cancels the rest, which it does whether or not one was held.
void ChrParamCrazyFlower::cancelAllAction(CancelType type) {
    if (isHolding()) {
        flowerStep = kStepCancelled;
        skillAction = kKind;
        noticeNeoSkillEffect(action(), 7, static_cast<int>(type), 0);
        kinds::holdThink(*this, getFrameByConditionSlow(skillPostWaitFrame) + kSpitAnmFrame);
        removeAllChild();
    }
    ChrParam::cancelAllAction(type);
}

// Restores targetChrID, which is not among the JSON values, from the child link. An id of 0 or one
// without a unit is dropped, so the flower does not take it as its victim.
void ChrParamCrazyFlower::appendChildChrIDForRestart(unsigned childChrID) {
    if (childChrID == 0 || !battleData || !battleData->getChrParam(childChrID)) return;
    ChrParam::appendChildChrIDForRestart(childChrID);
    targetChrID = childChrID;
}

void ChrParamCrazyFlower::recoverCost(int cost) {
    DataBase::AllUsers* users = SVDB();
    if (DataBase::UserInfo* user = users ? users->GetUserInfo(userID) : nullptr) user->cost.addToPlusToHaveCost(cost);
}

void ChrParamCrazyFlower::recoverSummonCount() {
    DataBase::AllUsers* users = SVDB();
    DataBase::UserInfo* user = users ? users->GetUserInfo(userID) : nullptr;
    // A flower its user never summoned (a changed fox) gives back nothing.
    if (user && user->getSummonCount(unitID) > 0) user->addSummonCount(unitID, -1);
}

void ChrParamCrazyFlower::setIndividualParameterByJson(const Json::Value& json) {
    auto read = [&json](const char* key, int32_t& out, int low, int high) {
        kinds::readClamped(json, key, out, low, high);
    };
    // 1 << 24 is 16777216, far enough below the int limit that the fixed waits can be added to a
    // loaded frame count without overflow.
    constexpr int kBig = 1 << 24;
    read("miStep", flowerStep, kStepNone, kStepCancelled);
    read("miParentConnectIndex", connectIndex, 0, kConnectSkyFar);
    read("miEatCount", eatCount, 0, kBig);
    read("miEatRedCount", eatRedCount, 0, kBig);
    read("miEatFrame", eatFrame, 0, kBig);
    read("miEatDamage", eatDamage, 0, 0x7fffffff);
    read("miEatCancelPercent", eatCancelPercent, 0, 100);
    read("miSkillPostWaitFrame", skillPostWaitFrame, 0, kBig);
    read("miRecoverCost", recoverCostValue, -kBig, kBig);
}

// The keys must match those read by setIndividualParameterByJson, or the value is lost on a
// restart.
void ChrParamCrazyFlower::getIndividualParameterToJsonValue(Json::Value& json) const {
    json["miStep"] = flowerStep;
    json["miParentConnectIndex"] = connectIndex;
    json["miEatCount"] = eatCount;
    json["miEatRedCount"] = eatRedCount;
    json["miEatFrame"] = eatFrame;
    json["miEatDamage"] = eatDamage;
    json["miEatCancelPercent"] = eatCancelPercent;
    json["miSkillPostWaitFrame"] = skillPostWaitFrame;
    json["miRecoverCost"] = recoverCostValue;
}

}  // namespace BtlServer
