#pragma once
// Kind 102: a child the Lilith's circle calls. Killed, it holds on at 1 HP
// a moment and then bursts, hurting everything in an ellipse around it.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamLilithChild : public ChrParam {
public:
    static constexpr int kKind = 102;
    // The unit a child without a maker takes its strength from.
    static constexpr int kDefaultMakerUnitID = 32040;

    void initLilithChild(int type);
    int getWriteCollisionInterval() const override { return 99999; }
    bool eventUseSkillWhenDead(const DataBase::UnitInfo* info, int deadType, unsigned attackerChrID,
                               unsigned shooterChrID, bool flag) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    void restartInit() override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    int32_t lilithChildType = 0;
};

}  // namespace BtlServer
