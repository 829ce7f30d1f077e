#pragma once
// Kind 67: in place of an attack the flower seizes an enemy and chews it a
// few times, the chewing damage waiting for the victim's next think; a hit
// while chewing may make it spit the victim out. Done chewing, it swallows
// the victim and dies itself, giving its user a summon and some cost back.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamCrazyFlower : public ChrParam {
public:
    static constexpr int kKind = 67;
    static constexpr int kHoldAhead = 3;
    // Flower steps.
    static constexpr int kStepNone = 0;
    static constexpr int kStepSeized = 1;
    static constexpr int kStepChewing = 2;
    static constexpr int kStepSpat = 3;
    static constexpr int kStepSwallowed = 4;
    static constexpr int kStepFinished = 5;
    static constexpr int kStepCancelled = 7;
    // Connect indexes: a ground victim, a flying one near and far ahead.
    static constexpr int kConnectGround = 30;
    static constexpr int kConnectSkyNear = 31;
    static constexpr int kConnectSkyFar = 32;
    static constexpr int kSk01AnmFrame = 53;
    static constexpr int kEffectWaitFrame = 60;
    static constexpr int kEffectMoveFrame = 30;
    static constexpr int kSpitAnmFrame = 30;
    static constexpr int kSpitEnemyFrame = 20;
    static constexpr int kSpitEnemyWaitFrame = 10;
    static constexpr int kSwallowedWait = 90;
    static constexpr CancelType kCancelSeized = static_cast<CancelType>(11);

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool damageWithDmgType(int amount, Battle::DmgType type, bool knockBack, unsigned attackerChrID,
                           unsigned attacker2ChrID, bool allowDamageSkill) override;
    void removeConditionSkill(DataBase::ConditionIndex index) override;
    void cancelAllAction(CancelType type) override;
    void onAfterRemoveChild(ChrParam* child) override;
    int getParentConnectIndex() const override { return connectIndex; }
    void updateChildPos(IXYH& pos) override { pos.x -= kHoldAhead; }
    void appendChildChrIDForRestart(unsigned childChrID) override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    void spitbEatCancel();
    void recoverCost(int cost);
    void recoverSummonCount();

    int32_t flowerStep = kStepNone;
    unsigned targetChrID = 0;
    int32_t connectIndex = 0;
    int32_t eatCount = 0;
    int32_t eatRedCount = 0;
    int32_t eatFrame = 0;
    int32_t eatDamage = 0;
    int32_t eatCancelPercent = 0;
    int32_t skillPostWaitFrame = 0;
    int32_t recoverCostValue = 0;

private:
    bool isHolding() const { return flowerStep == kStepSeized || flowerStep == kStepChewing; }
    void clearOwnSpecial();
};

}  // namespace BtlServer
