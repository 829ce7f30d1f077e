#pragma once
// Kinds 76 and 77: a snowman a SnowChild builds. It never attacks or moves,
// blocks its cells for its life and then melts; destroyed, it holds on at
// 1 HP a moment and bursts.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamSnowMan : public ChrParam {
public:
    static constexpr int kSkillActionA = 76;
    static constexpr int kSkillActionB = 77;
    // The unit a snowman without a maker takes its strength from.
    static constexpr int kDefaultMakerUnitID = 24310;
    static constexpr int kCannonShotUnitID = 50001;

    void initSnowMan(int type);
    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    bool think_First(const DataBase::UnitInfo* info) override;
    bool damageWithDmgType(int amount, Battle::DmgType type, bool knockBack, unsigned attackerChrID,
                           unsigned attacker2ChrID, bool allowDamageSkill) override;
    bool eventUseSkillWhenDead(const DataBase::UnitInfo* info, int deadType, unsigned attackerChrID,
                               unsigned shooterChrID, bool flag) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    int getWriteCollisionInterval() const override { return 99999; }
    bool isCheckedCollisionFromFriendUnit_in_isAbleToMoveTo() const override { return false; }
    // An NmkChild this snowman kills throws at the SnowChild that built it.
    unsigned getNmkChildTargetChrID() const override { return madeChrID; }
    void restartInit() override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    int32_t lifeFrame = 0;
    int32_t snowManType = 0;
    bool oneHit = false;
    bool cannonImmune = false;

private:
    int ownAction() const;
};

}  // namespace BtlServer
