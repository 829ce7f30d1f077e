#pragma once
// Kind 31: after a hit it repairs itself by a fixed amount and stays
// invincible for a moment; some kinds of healing do not reach it.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamRobot : public ChrParam {
public:
    static constexpr int kKind = 31;
    static constexpr int kStepRepairStart = 0;
    static constexpr int kStepRepairShown = 1;

    bool damagePostProc(const DataBase::UnitInfo* info, int& damage, Battle::DmgType type, bool knockBack,
                        unsigned attackerChrID) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool recover(int amount, Battle::DmgType type) override;

    int32_t healAmount = 0;
    int32_t hpAfterHeal = 0;
};

}  // namespace BtlServer
