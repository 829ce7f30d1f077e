#pragma once
// Kind 30: a melee blow it takes is softened, and the attacker is struck
// back with a share of it.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamClab : public ChrParam {
public:
    static constexpr int kKind = 30;

    bool damagePreProc(const DataBase::UnitInfo* info, int& damage, Battle::DmgType type, bool flag,
                       unsigned attackerChrID) override;
};

}  // namespace BtlServer
