#pragma once
// Kind 82: in place of an attack a press on an area ahead that flattens the
// units it catches (condition 16) and hurts everything it reaches.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamGiantPanda : public ChrParam {
public:
    static constexpr int kKind = 82;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;

    void pressAttack(const DataBase::UnitInfo* info);
};

}  // namespace BtlServer
