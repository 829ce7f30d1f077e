#pragma once
// Kind 99: in place of an attack it drops a healing box of one of two types
// on its own cell.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamNbb : public ChrParam {
public:
    static constexpr int kKind = 99;
    static constexpr int kFloorType = 19;
    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    int decideNbbBoxType(const DataBase::UnitInfo* info) const;
};

}  // namespace BtlServer
