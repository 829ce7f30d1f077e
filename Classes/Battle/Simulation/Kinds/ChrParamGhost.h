#pragma once
// Kind 52: a lasting ghost state in which it cannot be hurt, reached by a
// chance at summon (after a short preparation) or through a skill attack.
// A cancel of the skill clock does not end it; effects that end lasting
// skill states do.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamGhost : public ChrParam {
public:
    static constexpr int kKind = 52;
    static constexpr int kStepNone = 0;
    static constexpr int kStepPreparing = 1;
    static constexpr int kStepStarting = 2;
    static constexpr int kStepGhost = 3;
    static constexpr int kSummonWaitFrame = 25;
    static constexpr int kPrepareFrame = 30;
    static constexpr int kPrepareEffectParam = 6;

    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    bool isUsefulSkillAtAttack(const DataBase::UnitInfo* info) override;
    void nskillAttack(const DataBase::UnitInfo* info) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool isConditionSkill(DataBase::ConditionIndex) const override { return ghostStep == kStepGhost; }
    void removeConditionSkill(DataBase::ConditionIndex index) override;
    void cancelNeoSkill(CancelType) override {}
    void cancelAllAction(CancelType type) override;

    void ghostProcPrepare();
    void ghostProcStart(const DataBase::MasterSkill& skill);
    void ghostProcEnd(const DataBase::MasterSkill& skill);

    int32_t ghostStep = kStepNone;
};

}  // namespace BtlServer
