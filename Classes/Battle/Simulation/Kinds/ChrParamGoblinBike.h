#pragma once
// Kind 70: rides in and drops goblins around itself, at its first think and
// again in place of a shot while few of its goblins are alive.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamGoblinBike : public ChrParam {
public:
    static constexpr int kKind = 70;
    static constexpr int kOwnUnitIDOfSecondGoblin = 60803;
    static constexpr int kSecondGoblinUnitID = 60807;
    static constexpr int kGoblinUnitID = 50040;

    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    bool think_First(const DataBase::UnitInfo* info) override;
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    int getSpecialCreateUnitID(int n) const override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    void summonChildStart(const DataBase::UnitInfo* info);
    void summonChild(const DataBase::UnitInfo* info, int index);
    // The drop offset of the goblin of that index from the GoblinBike's cell.
    static IXYH dropOffset(int index);

    int32_t summonCount = 0;
    bool firstSummonEnd = false;
};

}  // namespace BtlServer
