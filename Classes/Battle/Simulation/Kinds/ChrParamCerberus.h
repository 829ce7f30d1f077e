#pragma once
// Kind 27: in place of an attack three bites on one enemy, each stripping
// its conditions; when the enemy is gone from reach the next one in reach is
// bitten instead.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamCerberus : public ChrParam {
public:
    static constexpr int kKind = 27;
    static constexpr int kFirstFrame = 22;
    static constexpr int kHoldFrame = 65;
    static constexpr int kSecondBiteFrame = 8;
    static constexpr int kThirdBiteFrame = 7;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;

    void attackToEnemy(const DataBase::UnitInfo* info, int percent);
    bool damageToEnemy(int percent);
    // Whether the unit stands in this unit's attack reach on land.
    bool isInReach(unsigned chrID) const;

    int32_t biteStep = 0;
    unsigned targetChrID = 0;
};

}  // namespace BtlServer
