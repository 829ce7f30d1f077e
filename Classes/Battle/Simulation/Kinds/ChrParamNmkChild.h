#pragma once
// Kind 91: a child of the Nmk. It rises, stands, turns king for a while and
// vanishes; killed, it holds on at 1 HP a moment and throws a bullet back at
// its killer (or the unit its killer names).

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamNmkChild : public ChrParam {
public:
    static constexpr int kKind = 91;
    // The unit a child without a maker takes its strength from.
    static constexpr int kDefaultMakerUnitID = 22120;
    static constexpr int kThrowBulletType = 44;
    static constexpr int kRiseAnm = 22;
    // Child steps.
    static constexpr int kStepNew = 0;
    static constexpr int kStepRising = 1;
    static constexpr int kStepStanding = 2;
    static constexpr int kStepKing = 3;
    static constexpr int kStepGone = 4;
    static constexpr int kStepDying = 5;

    void initNmkChild(int delay);
    bool isKing() const { return step == kStepKing; }
    bool think_First(const DataBase::UnitInfo* info) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool eventUseSkillWhenDead(const DataBase::UnitInfo* info, int deadType, unsigned attackerChrID,
                               unsigned shooterChrID, bool flag) override;
    bool damageWithDmgType(int amount, Battle::DmgType type, bool knockBack, unsigned attackerChrID,
                           unsigned attacker2ChrID, bool allowDamageSkill) override;
    bool isTargetOfAttack(int attackerChrID) const override;
    bool isEnableWriteCollition() const override;
    DataBase::PowerParam getPowAtk() const override;
    bool isCheckedCollisionFromFriendUnit_in_isAbleToMoveTo() const override { return false; }
    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    void restartInit() override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    int32_t step = kStepNew;
    int32_t powerPercent = 100;
    unsigned throwTargetChrID = 0;
    bool oneHit = false;

private:
    bool isOnField() const { return step == kStepStanding || step == kStepKing; }
    DataBase::NeoSkillAction ownAction() const;
};

}  // namespace BtlServer
