#pragma once
// Kind 26: in place of a shot it grabs up to two enemy units and carries
// them as its children.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamWyvern : public ChrParam {
public:
    static constexpr int kKind = 26;
    static constexpr size_t kMostCarried = 2;
    // How many shot targets are looked at for a grab.
    static constexpr size_t kTargetsLookedAt = 2;
    static constexpr int kFirstConnect = 1;
    static constexpr int kSecondConnect = 2;

    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    // 1 for its first child, 2 for its second, 0 for any other unit.
    int getParentConnectIndex(unsigned childChrID) const;
    // False when it already carries two or the unit is reserved already.
    bool addChildRsv(unsigned childChrID);

    std::vector<unsigned> childReserve;
};

}  // namespace BtlServer
