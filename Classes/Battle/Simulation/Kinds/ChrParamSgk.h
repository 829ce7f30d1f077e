#pragma once
// Kind 85: in place of an attack it picks one enemy in a box ahead, flies to
// it in steps, strikes it and jumps back to land behind the spot. While it
// flies it watches the target: a death, certain interruptions or a walk too
// far or too fast lose it, and the Sgk lands at once. It is never kept in
// the air by a resume record.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamSgk : public ChrParam {
public:
    static constexpr int kKind = 85;
    static constexpr int kStepNone = 0;
    static constexpr int kStepTakeOff = 1;
    static constexpr int kStepFirstFlight = 3;
    static constexpr int kStepFlight = 4;
    static constexpr int kStepStrike = 6;
    static constexpr int kStepBackJump = 8;
    static constexpr int kStepLandingWait = 11;
    static constexpr int kHitFrame = 20;
    static constexpr int kHitBackstepInterval = 6;
    static constexpr int kEndWaitFrame = 10;
    static constexpr int kMostResisted = 99;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool think_First(const DataBase::UnitInfo* info) override;
    bool OnObjectEvent(BattleChr::ObjectEventID id, const BattleChr::ObjectEventParam& param) override;
    void setDebuffBat(bool held) override;
    void cancelAllAction(CancelType type) override;
    bool setToUnitLocationInfo(Battle::UnitLocationInfo& record) const override;

    // The enemy to swoop on; null for none. May draw.
    ChrParam* getTarget(const DataBase::UnitInfo* info);
    void damageToTarget(const DataBase::UnitInfo* info);
    void moveToGround();
    void lostTarget();
    int getMoveFrameOfClientLanding() const;

    int32_t swoopStep = kStepNone;
    uint32_t targetChrID = 0;
    int32_t flightHeight = 0;
    int32_t stepsLeft = 0;
    int32_t stepsPlanned = 0;
    IXYH aim;
    IXYH landingCell;
    int32_t postWaitFrame = 0;
    int32_t lossDistanceX = 0;
    int32_t lossDistanceY = 0;
    float lossSpeed = 0.f;
    float fractionX = 0.f;
    float fractionY = 0.f;

private:
    bool isWalkTooFar(const BattleChr::ObjectEventParam& param) const;
};

}  // namespace BtlServer
