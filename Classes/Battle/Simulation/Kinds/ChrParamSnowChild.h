#pragma once
// Kind 75: builds snowmen, in place of a shot in front of its target or in
// an ellipse ahead of itself, and on its own after standing idle a while.

#include <vector>

#include "Battle/Simulation/AreaOfs.h"
#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamSnowMan;

class ChrParamSnowChild : public ChrParam {
public:
    static constexpr int kKind = 75;
    static constexpr int kSmallUnitID = 50060;
    static constexpr int kBigUnitID = 50070;
    static constexpr int kBigType = 3;
    static constexpr int kBuiltInvincibleFrames = 56;

    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    int thinkForBattle() override;
    bool think_First(const DataBase::UnitInfo* info) override;
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;

    bool summonSnowMan(const DataBase::UnitInfo* info, const ChrParam* target);
    bool getSummonFrontPos(const DataBase::UnitInfo* info, IXYH& cell, int type, const ChrParam& target) const;
    bool getSummonPos(const DataBase::UnitInfo* info, IXYH& cell, int type) const;
    bool isValidSummonPos(const IXYH& cell, const std::vector<ChrParamSnowMan*>& snowMen, int type) const;

    DataBase::AttackOfsArray summonOffsets;
    int32_t idleCounter = 0;
    int32_t idleLimit = 0;
};

}  // namespace BtlServer
