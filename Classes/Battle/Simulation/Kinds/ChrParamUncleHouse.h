#pragma once
// The UncleHouse never fires a normal shot: where it would shoot a ground
// unit it sends out a walking guard (a damage floor) of a drawn variant.

#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/Kinds/DamageFloorUncle.h"

namespace BtlServer {

class ChrParamUncleHouse : public ChrParam {
public:
    static constexpr int kKind = 57;
    static constexpr int kFloorType = 4;

    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;

    unsigned uncleTargetChrID = 0;
    BattleChr::UncleType uncleType = BattleChr::UNCLE_TYPE_NORMAL;
};

}  // namespace BtlServer
