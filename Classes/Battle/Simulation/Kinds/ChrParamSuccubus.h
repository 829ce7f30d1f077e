#pragma once
// Kind 59: in place of an attack it blows a kiss at one ground enemy; when
// it lands the enemy is charmed (its attack and defence lowered) and hurt,
// the kiss ball flies back, and the Succubus drinks strength in steps up to
// a limit shown on a meter. A kiss that is avoided still hurts.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class DamageFloorSuccubusBall;

class ChrParamSuccubus : public ChrParam {
public:
    static constexpr int kKind = 59;
    static constexpr int kFloorType = 6;
    static constexpr int kKissStepNone = 0;
    static constexpr int kKissStepKiss = 1;
    static constexpr int kKissStepDrink = 2;
    static constexpr int kThinkWait = 104;
    static constexpr int kEffectMeter = 4;
    static constexpr CancelType kCancelSeized = static_cast<CancelType>(11);

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    void removeConditionSkill(DataBase::ConditionIndex index) override;
    void cancelAllAction(CancelType type) override;

    bool absorb(const DataBase::UnitInfo* info);
    // The ball of that chr ID; null for none (and the noted ball forgotten once gone).
    DamageFloorSuccubusBall* getSuccubusBall(unsigned id);
    void playAnmMeter(int value) { noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), kEffectMeter, value, 0); }
    void updateAnmMeter() { playAnmMeter(meter); }

    uint32_t ballChrID = 0;
    uint32_t targetChrID = 0;
    int32_t targetSize = 0;
    int32_t kissStep = kKissStepNone;
    int32_t meter = 0;
    int32_t meterLimit = 1;
};

}  // namespace BtlServer
