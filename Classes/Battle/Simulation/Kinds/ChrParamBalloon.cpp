/*
 * Runs the bomb as a small state machine. think_UseSkillWithShootCancel picks the moment and fills
 * the blast state; neoSkillProc then advances blastStep, setting a new wait for each further step,
 * until the blast has reached full size. The radii, power and hit list stay in members because the
 * blast is spread over several calls.
 */
#include "Battle/Simulation/Kinds/ChrParamBalloon.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"

namespace BtlServer {

namespace {
constexpr float kRadiusMargin = 0.75f;
constexpr float kSpread = 0.6f;
constexpr auto kAction = static_cast<DataBase::NeoSkillAction>(ChrParamBalloon::kKind);
}  // namespace

bool ChrParamBalloon::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenShoot)) return false;
    const Battle::FindChrInfoArray found = kinds::enemiesToShootOnLand(*this);
    // Returns before anything is changed, so a refused bomb does not use up a skill count.
    if (found.empty() || found.isTargetBuilding()) return false;
    radius1 = std::max(1, skill->nskillParam2);
    radius2 = std::max(1, skill->nskillParam1);
    blastProgress = 0.0f;
    // The larger radius sets the pace: with 2 the increment is 0.3, so the blast takes four steps
    // (0.3, 0.6, 0.9, 1.2). The minimum radius of 1 above keeps the divisor from being 0.
    blastIncrement = kSpread / static_cast<float>(std::max(radius1, radius2));
    // Power is fixed when the bomb is chosen, and every step of the blast uses this value.
    blastPower = kinds::scaledPower(*this, skill->nskillAtkScale);
    blastHitList.clear();
    decNeoSkillCount();
    skillAction = kKind;
    blastStep = 1;
    // A long hold to cover the fall; the blast steps set their own.
    kinds::holdThink(*this, skill->nskillPostWaitFrame + kHoldBeyondPostWait);
    noticeNeoSkillEffect(kAction, 1, 0, 0);
    setNeoSkillWaitFrame(kChosenToFallFrames);
    return true;
}

bool ChrParamBalloon::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    switch (blastStep) {
    case 1:
        noticeNeoSkillEffect(kAction, 2, kFallFrames, 0);
        blastStep = 2;
        skillAction = kKind;
        setNeoSkillWaitFrame(kFallFrames);
        return true;
    // Two one-frame steps announce 3 and 4 with the radii; damage starts only on the call after
    // that, when blastStep is 4.
    case 2:
    case 3:
        ++blastStep;
        noticeNeoSkillEffect(kAction, blastStep, radius1, radius2);
        skillAction = kKind;
        setNeoSkillWaitFrame(1);
        return true;
    case 4: {
        blastProgress += blastIncrement;
        const float r1 = static_cast<float>(radius1) + kRadiusMargin;
        const float r2 = static_cast<float>(radius2) + kRadiusMargin;
        // Capped at 1, so a last step of 1.2 still strikes with exactly the full radii plus
        // margin.
        const float scale = blastProgress < 1.0f ? blastProgress : 1.0f;
        damageOfCircleBalloonBom(info, myIPos, r1 * scale, r2 * scale);
        skillAction = kKind;
        if (blastProgress >= 1.0f) {
            // The last step sets no new skill wait and leaves only the normal wait after the
            // skill.
            blastStep = 0;
            kinds::holdThink(*this, skill->nskillPostWaitFrame);
            changeWaitFrameByConditionAfterSkillThink();
        } else {
            kinds::holdThink(*this, kBlastStepHold);
            setNeoSkillWaitFrame(1);
        }
        return true;
    }
    default:
        return false;
    }
}

void ChrParamBalloon::damageOfCircleBalloonBom(const DataBase::UnitInfo*, const IXYH& centre, float r1, float r2) {
    kinds::strikeInEllipse(*this, centre, r1, r2, blastPower, kinds::kDmgSkillArea, [&](const Object& target) {
        // The ellipses overlap from step to step, so the list lets each target through once. It is
        // consulted before the other tests, which therefore run only for a target's first contact.
        // Flying units are not hurt; objects that are not units need pass no further test.
        if (!kinds::joinHitList(blastHitList, target.getChrID())) return false;
        const ChrParam* unit = target.castChrParam();
        return !unit ||
               (unit->isTargetOfAttack(static_cast<int>(chrID)) && !unit->flying && !unit->isAvoidSkill(kAction, 0));
    });
}

}  // namespace BtlServer
