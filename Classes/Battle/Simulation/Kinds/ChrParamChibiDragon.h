#pragma once
// Kind 66: in place of a shot, a special bullet lobbed at one of the
// farthest ground enemies in a box ahead.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamChibiDragon : public ChrParam {
public:
    static constexpr int kKind = 66;
    static constexpr int kBulletType = 33;

    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool setInjectTargetPos(const DataBase::UnitInfo* info);

    IXYH injectTargetCell;
};

}  // namespace BtlServer
