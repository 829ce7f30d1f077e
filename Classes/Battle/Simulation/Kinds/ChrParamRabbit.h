#pragma once
// Kind 10: the first hit it takes throws it into a rage for a while: it
// attacks and shoots at another rhythm, walks at another pace and hits
// harder. A rage runs its course; cancels do not end it.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamRabbit : public ChrParam {
public:
    static constexpr int kKind = 10;
    static constexpr int kStepRageStart = 1;
    static constexpr int kStepRageEnd = 2;

    bool damagePreProc(const DataBase::UnitInfo* info, int& damage, Battle::DmgType type, bool knockBack,
                       unsigned attackerChrID) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    void removeConditionSkill(DataBase::ConditionIndex index) override;
    float getSkillBuchigireModeRatio_AtkInterval() const override;
    float getSkillBuchigireModeRatio_NormalMoveFrame() const override;
    void cancelNeoSkill(CancelType) override {}

    int32_t rageFrame = 0;
    float atkIntervalRatio = 1.0f;
    float moveFrameRatio = 1.0f;
};

}  // namespace BtlServer
