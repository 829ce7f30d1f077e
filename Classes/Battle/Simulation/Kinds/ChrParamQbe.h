#pragma once
// Kind 96: in place of an attack it lays its sweeping floor at the top edge
// of the field ahead of itself.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamQbe : public ChrParam {
public:
    static constexpr int kKind = 96;
    static constexpr int kFloorType = 18;
    static constexpr int kMoveLengthNear = 4;
    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    void cancelAllAction(CancelType type) override;
};

}  // namespace BtlServer
