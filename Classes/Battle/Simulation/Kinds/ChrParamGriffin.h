#pragma once
// Kind 28: a skill attack of whirlwinds, one at a ground enemy in shot
// reach and one at a flying enemy in attack reach; each knocks back.

#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/FindChrInfo.h"

namespace BtlServer {

class ChrParamGriffin : public ChrParam {
public:
    static constexpr int kKind = 28;
    static constexpr int kWhirlwindBullet = 15;

    void nskillAttack(const DataBase::UnitInfo* info) override;
    void blowWhirlwind(const Battle::FindChrInfoArray& targets);
};

}  // namespace BtlServer
