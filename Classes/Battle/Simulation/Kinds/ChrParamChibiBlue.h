#pragma once
// Kind 104: in place of a shot, a rain cloud called over the enemies; the
// cloud itself is the clients' to show.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamChibiBlue : public ChrParam {
public:
    static constexpr int kKind = 104;
    // Targets farther ahead than this are shot at from afar.
    static constexpr int kNearCells = 3;

    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool summonRainCloud(const DataBase::UnitInfo* info, const Object* target);
    int getShootAtkType(const Object* target) const override;
};

}  // namespace BtlServer
