#pragma once
// Kind 74: in place of a shot, a bomb thrown at the first ground enemy in
// reach; the bomb becomes a bomb floor that jumps from enemy to enemy.

#include <json/json.h>

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamBommerFather : public ChrParam {
public:
    static constexpr int kKind = 74;
    static constexpr int kFloorType = 12;
    // Where the bomb is shown to leave from, from its own cell.
    static constexpr float kThrowOffsetX = 1.0f;
    static constexpr float kThrowOffsetY = 6.0f;

    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override { return Thowbomb(info); }
    bool Thowbomb(const DataBase::UnitInfo* info);
    void getIndividualParameterToJsonValue(Json::Value& out) const override;
    void setIndividualParameterByJson(const Json::Value& in) override;

    IXYH targetCell;
};

}  // namespace BtlServer
