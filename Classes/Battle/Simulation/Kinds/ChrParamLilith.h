#pragma once
// Kind 101: in place of a shot, opens a summoning circle that calls up to
// two children next to the enemies in a search box ahead of it.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamLilith : public ChrParam {
public:
    static constexpr int kKind = 101;
    static constexpr int kChildKind = 102;
    static constexpr int kChildUnitID = 50110;
    static constexpr int kCircleType = 21;

    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    int getSpecialCreateUnitID(int n) const override;
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool summonChild(const DataBase::UnitInfo* info, ChrParam* first, ChrParam* second);
};

}  // namespace BtlServer
