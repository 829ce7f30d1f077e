#pragma once
// Kind 29: a skill attack whose touch kills the enemy it hits, unless the
// enemy can rise again.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamDevil : public ChrParam {
public:
    static constexpr int kKind = 29;
    // The step the enemy hit sends.
    static constexpr int kTouchedStep = 1000;

    void nskillAttack(const DataBase::UnitInfo* info) override;
    bool neoSkillProcAtDamageToEnemy(Object* enemy, const DataBase::UnitInfo* info) override;
};

}  // namespace BtlServer
