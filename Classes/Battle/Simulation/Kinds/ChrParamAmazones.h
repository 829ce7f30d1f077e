#pragma once
// Kind 41: a skill attack that opens a crack running forward along the
// ground and strikes a first blow on the area ahead.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamAmazones : public ChrParam {
public:
    static constexpr int kKind = 41;
    static constexpr int kCrackType = 1;
    static constexpr int kCrackOffsetX = 4;

    void nskillAttack(const DataBase::UnitInfo* info) override;
    void amazonesFirstSkillAtkToArea();

    int32_t firstBlowPercent = 0;
};

}  // namespace BtlServer
