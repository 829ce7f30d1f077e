#pragma once
// Kind 38: in place of an attack the unit bites an enemy, holds it in front
// of itself and swallows it, healing. A hit that knocks it back makes it let
// go (the damage road drops a knocked-back Chimera's children).

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamChimera : public ChrParam {
public:
    static constexpr int kKind = 38;
    static constexpr int kConnectIndex = 10;
    // The victim is held this many cells ahead.
    static constexpr int kHoldAhead = 3;
    static constexpr int kBiteStepSeized = 0;
    static constexpr int kBiteStepHolding = 1;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    int getParentConnectIndex() const override { return kConnectIndex; }
    void updateChildPos(IXYH& pos) override { pos.x -= kHoldAhead; }

    unsigned targetChrID = 0;
    int32_t biteStep = kBiteStepSeized;
};

}  // namespace BtlServer
