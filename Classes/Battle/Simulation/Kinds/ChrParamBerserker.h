#pragma once
// Kind 56: goes berserk (its move frames and attack changed, zig-zagging
// forward) when it starts an attack, or once it has walked longer than its
// shot interval; each attack it starts keeps the rage a while longer.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamBerserker : public ChrParam {
public:
    static constexpr int kKind = 56;
    // Frames the rage lasts at least after each attack started.
    static constexpr int kRageHoldAfterAttack = 44;
    static constexpr int kEffectRageWalking = 0;
    static constexpr int kEffectRageAttack = 1;
    static constexpr int kEffectRageEnd = 2;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_Attack(const DataBase::UnitInfo* info) override;
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    int think_Move_Front(IXYH& step, const DataBase::UnitInfo* info) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    void removeConditionSkill(DataBase::ConditionIndex index) override;
    bool isConditionSkill(DataBase::ConditionIndex) const override { return berserkMode; }
    void cancelNeoSkill(CancelType) override {}

    void setConditionSkill(const DataBase::UnitInfo* info, int step);

    int32_t walkedFrames = 0;

private:
    int moveRaging(IXYH& step, const DataBase::MasterSkill& skill);
};

}  // namespace BtlServer
