#pragma once
// Kind 20: a skill attack that steals keen for its team from each enemy it
// hits; its attacks on buildings may be skill attacks too.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamGoblin : public ChrParam {
public:
    static constexpr int kKind = 20;

    bool neoSkillProcAtDamageToEnemy(Object* enemy, const DataBase::UnitInfo* info) override;
};

}  // namespace BtlServer
