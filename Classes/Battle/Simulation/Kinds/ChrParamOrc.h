#pragma once
// Kind 25: a guard that takes off a share of the damage of a hit.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamOrc : public ChrParam {
public:
    static constexpr int kKind = 25;
    static constexpr int kStepGuard = 0;

    bool damagePreProc(const DataBase::UnitInfo* info, int& damage, Battle::DmgType type, bool knockBack,
                       unsigned attackerChrID) override;
};

}  // namespace BtlServer
