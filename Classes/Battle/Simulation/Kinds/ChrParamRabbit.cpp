/*
 * Turns a hit into a timed rage and undoes it again. damagePreProc sets the bonuses and ratios and
 * starts the skill wait; neoSkillProc ends the rage through removeConditionSkill. berserkMode is
 * the shared switch that guards both ends and decides whether the ratios apply.
 */
#include "Battle/Simulation/Kinds/ChrParamRabbit.h"

#include "Battle/Simulation/Kinds/KindBonus.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

namespace {
// A damage of this type never enrages.
constexpr int kDmgTypeNoRage = 19;
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamRabbit::kKind); }
}  // namespace

// A hit during a rage returns early, so it neither restarts the wait nor spends another use.
bool ChrParamRabbit::damagePreProc(const DataBase::UnitInfo* info, int&, Battle::DmgType type, bool, unsigned) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || static_cast<int>(type) == kDmgTypeNoRage || berserkMode) return false;
    berserkMode = true;
    rageFrame = skill->nskillFrame;
    atkIntervalRatio = static_cast<float>(skill->nskillParam1) * 0.01f;
    moveFrameRatio = static_cast<float>(skill->nskillParam2) * 0.01f;
    // The parameters are percentages of the normal value, while the pls fields hold differences.
    // With nskillParam2 at 60 and 10 move frames, the ratio is 0.6 and the difference is -4
    // frames.
    plsFrmMvN = kinds::ceilRatio(info->getFrmMoveN(), skill->nskillParam2 - 100, 100);
    plsFrmMvA = kinds::ceilRatio(info->getFrmMoveA(), skill->nskillParam2 - 100, 100);
    plsAtk = kinds::ceilRatio(info->getPowAtk().calculated, skill->nskillAtkScale - 100, 100);
    decNeoSkillCount();
    skillAction = kKind;
    noticeNeoSkillEffect(action(), kStepRageStart, 0, 0);
    setNeoSkillWaitFrame(skill->nskillFrame);
    return true;
}

bool ChrParamRabbit::neoSkillProc(const DataBase::UnitInfo*) {
    removeConditionSkill(kinds::kOwnLastingState);
    return true;
}

// The index is ignored: a call with another condition ends the rage too. Outside a rage nothing
// happens, so no second end notice goes out.
void ChrParamRabbit::removeConditionSkill(DataBase::ConditionIndex) {
    if (!berserkMode) return;
    berserkMode = false;
    skillAction = kKind;
    plsFrmMvN = 0;
    plsFrmMvA = 0;
    plsAtk = 0;
    setNeoSkillWaitFrame(0);
    noticeNeoSkillEffect(action(), kStepRageEnd, 0, 0);
}

// The ratio fields keep their last values after a rage, so the flag has to be tested here.
float ChrParamRabbit::getSkillBuchigireModeRatio_AtkInterval() const {
    return berserkMode ? atkIntervalRatio : 1.0f;
}

float ChrParamRabbit::getSkillBuchigireModeRatio_NormalMoveFrame() const {
    return berserkMode ? moveFrameRatio : 1.0f;
}

}  // namespace BtlServer
