#pragma once
// Kind 90: calls small children out of the ground around itself, once at
// its first think and again whenever the gate passes while it walks or
// attacks (the attack still happens).

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamNmk : public ChrParam {
public:
    static constexpr int kKind = 90;
    static constexpr int kChildKind = 91;
    static constexpr int kChildUnitID = 50090;
    static constexpr int kRiseDelayStep = 5;
    static constexpr int kCoolTimeType = 4;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    int getSpecialCreateUnitID(int index) const override;
    bool think_First(const DataBase::UnitInfo* info) override;
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool think_MoveToEnemy(const DataBase::UnitInfo* info) override;
    bool think_MoveNormal(const DataBase::UnitInfo* info) override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    bool SkillUse(const DataBase::UnitInfo* info);
    bool isValidSummonPos(const IXYH& pos, const std::vector<ChrParam*>& children) const;
    void summonNmkChild(const DataBase::UnitInfo* info, const IXYH& pos, int index);

    bool firstSummonEnd = false;
};

}  // namespace BtlServer
