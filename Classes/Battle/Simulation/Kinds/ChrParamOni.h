#pragma once
// Kind 103: scatters beans (bean floors) on free cells around itself, as
// its skill in place of an attack (with a stamp 30 frames later) and by
// chance while it walks. Its throws are counted and go along a fox change.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class DamageFloorParam;

class ChrParamOni : public ChrParam {
public:
    static constexpr int kKind = 103;
    static constexpr int kBeanType = 22;
    static constexpr int kFoodType = 11;
    static constexpr int kStampFrames = 30;
    static constexpr int kBeanSearchInterval = 3;
    static constexpr int kWalkCoolTimeType = 5;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool think_MoveToEnemy(const DataBase::UnitInfo* info) override;
    bool think_MoveNormal(const DataBase::UnitInfo* info) override;
    void takeOverParam_FoxChangeOtherUnit(ChrParam* other) override;
    void takeOverParam_OtherUnitReturnFox(ChrParam* other) override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    bool isThrowBeansByWalk(const DataBase::UnitInfo* info) const;
    void procThrowBeans(const DataBase::UnitInfo* info, bool byWalk);
    void makeSomeBeans(const DataBase::UnitInfo* info, int count);
    void makeOneBean(const DataBase::UnitInfo* info, const IXYH& cell);
    bool isValidSummonPos(const IXYH& cell, const std::vector<DamageFloorParam*>& beans,
                          const std::vector<DamageFloorParam*>& foods) const;
    void damageOfRect(const DataBase::UnitInfo* info, const IXYH& pos, const Battle::IChrSize& size);

    int32_t minBeans = 0;
    int32_t maxBeans = 0;
    int32_t makeBeansLimit = 0;
    int32_t explosionRadius = 0;
    int32_t beanPowerPercent = 0;
    int32_t walkThrowPercent = 0;
    int32_t beanLifeFrames = 0;
    int32_t beanLandValue = 100;
    int32_t bornBeansCount = 0;
    std::vector<unsigned> stampHitList;
};

}  // namespace BtlServer
