#pragma once
// Kind 50: in place of a shot, a special bullet lobbed at a ground enemy in
// reach, chosen with a leaning to the front of the list.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamDrgrider : public ChrParam {
public:
    static constexpr int kKind = 50;
    static constexpr int kBulletType = 17;

    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool setInjectTargetPos(const DataBase::UnitInfo* info);

    IXYH injectTargetCell;
};

}  // namespace BtlServer
