#pragma once
// Kind 92: in place of an attack it lays a gravity well ahead of itself.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamStn : public ChrParam {
public:
    static constexpr int kKind = 92;
    static constexpr int kFloorType = 16;
    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
};

}  // namespace BtlServer
