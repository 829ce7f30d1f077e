/*
 * Runs a skill that is set off by damage and moves through hit, crying and wailing, one step per
 * neoSkillProc call. damagePreProc starts it, and damageWithDmgType adds up the hp lost while
 * crying and breaks it off at a share of max hp. If it is not broken, the wail ends in an area
 * strike. Endings go through cryingEnd, which resets the state they all share.
 */
#include "Battle/Simulation/Kinds/ChrParamGiantBaby.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"

namespace BtlServer {

namespace {
constexpr auto kAction = static_cast<DataBase::NeoSkillAction>(ChrParamGiantBaby::kKind);
// Damage of this type never starts the crying.
constexpr int kNoCryDamageType = 19;
// Think results of a unit that attacked or moved.
constexpr int kThinkAttacked = 10;
constexpr int kThinkMovedToEnemy = 14;
constexpr int kThinkMovedNormal = 15;
}  // namespace

bool ChrParamGiantBaby::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool done = ChrParam::initWithUnitInfo(info);
    if (const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind)) {
        // nskillParam4 is a percentage: 25 gives 0.25, so a unit with 2000 max hp stops crying
        // once it has lost 500 hp in that step.
        breakRatio = static_cast<float>(skill->nskillParam4) / 100.0f;
        postSkillWaitFrame = skill->nskillPostWaitFrame;
    }
    return done;
}

// Returns true only when this hit starts the crying; a hit during a running cry, or right after an
// attack or a move, returns false.
bool ChrParamGiantBaby::damagePreProc(const DataBase::UnitInfo* info, int&, Battle::DmgType type, bool flag,
                                      unsigned) {
    if (static_cast<int>(type) == kNoCryDamageType) return false;
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenDamaged)) return false;
    if (cryingState != kCryNone || !condition.isEnableAttack()) return false;
    if (lastThinkResult == kThinkAttacked || lastThinkResult == kThinkMovedToEnemy ||
        lastThinkResult == kThinkMovedNormal || flag)
        return false;
    attackHitFrame = 0;
    cryingDamage = 0.0f;
    decNeoSkillCount();
    skillAction = kKind;
    cryingState = kCryHit;
    setNeoSkillWaitFrame(1);
    // The hold covers the one frame of the hit step, the crying and the wait after it: with 90 and
    // 20 it is 90 + 20 + 1 = 111 frames.
    kinds::holdThink(*this, skill->nskillParam3 + postSkillWaitFrame + 1);
    return true;
}

bool ChrParamGiantBaby::damageWithDmgType(int amount, Battle::DmgType type, bool knockBack, unsigned attackerChrID,
                                          unsigned attacker2ChrID, bool allowDamageSkill) {
    // Comparing hp before and after the base call counts the hp really lost, not the amount asked
    // for.
    const int before = hp;
    const bool taken = ChrParam::damageWithDmgType(amount, type, knockBack, attackerChrID, attacker2ChrID,
                                                   allowDamageSkill);
    // Only the crying step adds up damage, so hits taken during the wail can no longer stop it.
    if (taken && cryingState == kCryCrying && hp < before) {
        cryingDamage += static_cast<float>(before - hp);
        if (cryingDamage >= static_cast<float>(getMaxHp()) * breakRatio) cryingEnd(postSkillWaitFrame, 4);
    }
    return taken;
}

bool ChrParamGiantBaby::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    switch (cryingState) {
    case kCryHit:
        noticeNeoSkillEffect(kAction, 2, 0, 0);
        cryingState = kCryCrying;
        skillAction = kKind;
        setNeoSkillWaitFrame(skill->nskillParam3);
        return true;
    case kCryCrying:
        noticeNeoSkillEffect(kAction, 3, skill->nskillParam6, skill->nskillParam1);
        cryingState = kCryWailing;
        skillAction = kKind;
        setNeoSkillWaitFrame(kWailFrames);
        // Holds again from here, so that the unit stays put for the wail and the full wait after
        // it.
        kinds::holdThink(*this, postSkillWaitFrame + kWailFrames);
        return true;
    case kCryWailing:
        skillUsedInThink = true;
        // The state is reset before the strike, and step 0 keeps this ending silent because the
        // wail effect was already sent.
        cryingEnd(postSkillWaitFrame, 0);
        CryingDamage(info);
        return true;
    default:
        return false;
    }
}

void ChrParamGiantBaby::CryingDamage(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return;
    kinds::strikeInEllipse(*this, myIPos, static_cast<float>(skill->nskillParam1),
                           static_cast<float>(skill->nskillParam2), kinds::scaledPower(*this, skill->nskillAtkScale),
                           kinds::kDmgSkillArea, [&](const Object& target) {
                               // Targets that are not units always pass. A unit must be attackable
                               // and must not avoid the skill, and a flying one is hit only if
                               // nskillParam5 is not 0.
                               const ChrParam* unit = target.castChrParam();
                               return !unit || (unit->isTargetOfAttack(static_cast<int>(chrID)) &&
                                                (!unit->flying || skill->nskillParam5 != 0) &&
                                                !unit->isAvoidSkill(kAction, 0));
                           });
}

// A wait of 0 leaves any earlier hold on thinking untouched, and a step of 0 sends no effect. Step
// 4 is sent when damage breaks the crying, step 5 when something else stops it.
void ChrParamGiantBaby::cryingEnd(int wait, int step) {
    cryingDamage = 0.0f;
    setNeoSkillWaitFrame(0);
    cryingState = kCryNone;
    if (wait > 0) kinds::holdThink(*this, wait);
    if (step != 0) noticeNeoSkillEffect(kAction, step, 0, 0);
}

void ChrParamGiantBaby::cancelAllAction(CancelType type) {
    cryingEnd(0, 5);
    ChrParam::cancelAllAction(type);
}

void ChrParamGiantBaby::deadProc() {
    cryingEnd(0, 0);
    ChrParam::deadProc();
}

void ChrParamGiantBaby::removeConditionSkill(DataBase::ConditionIndex) {
    if (cryingState != kCryNone) cryingEnd(postSkillWaitFrame, 5);
}

void ChrParamGiantBaby::setDebuffBat(bool on) {
    cryingEnd(postSkillWaitFrame, 5);
    ChrParam::setDebuffBat(on);
}

}  // namespace BtlServer
