#pragma once
// Kind 72: drops food on a free cell near itself when it is hit or after it
// walks; a Swordman that eats the food becomes a new FattySwordMan, maybe
// strengthened.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamFattySwordMan : public ChrParam {
public:
    static constexpr int kKind = 72;
    static constexpr int kFoodType = 11;
    static constexpr int kDropWait = 5;

    bool damagePreProc(const DataBase::UnitInfo* info, int& amount, Battle::DmgType type, bool knockBack,
                       unsigned attackerChrID) override;
    bool think_MoveNormal(const DataBase::UnitInfo* info) override;
    bool think_MoveToEnemy(const DataBase::UnitInfo* info) override;
    bool neoSkillProc(const DataBase::UnitInfo*) override { return true; }
    void restartInit() override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    bool SkillUse(const DataBase::UnitInfo* info);
    void setParamUp(float ratio, const DataBase::UnitInfo* info);

    bool originalFlag = true;
    bool rareGetCheck = false;
};

}  // namespace BtlServer
