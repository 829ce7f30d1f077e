#pragma once
// Kind 68: in place of an attack it flies onto one ground enemy, clings to
// it and bites it at a fixed rhythm for a while, then lets go and lands two
// cells behind it. While it clings it takes no conditions, its own target
// cannot hit it, and a Gat neither stops on it, pushes nor stabs it.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamBat : public ChrParam {
public:
    static constexpr int kKind = 68;
    static constexpr int kStepNone = 0;
    static constexpr int kStepFlying = 1;
    static constexpr int kStepClinging = 2;
    static constexpr int kStepLettingGo = 3;
    // Effect steps.
    static constexpr int kEffectTarget = 1;
    static constexpr int kEffectLanded = 2;
    static constexpr int kEffectLetGo = 3;
    static constexpr int kEffectBrokenOff = 4;
    static constexpr int kFlightFrame = 18;
    static constexpr int kResumeWaitFrame = 30;
    static constexpr Battle::DmgType kDmgBite = static_cast<Battle::DmgType>(29);
    // Cells kept between the landing cell and either end of the field.
    static constexpr int kLandingMargin = 2;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    void cancelAllAction(CancelType type) override;
    void deadProc() override;
    void removeConditionSkill(DataBase::ConditionIndex index) override;
    bool setParent(unsigned parentChrID, bool detach) override;
    bool isTargetOfAttack(int attackerChrID) const override;
    using ChrParam::appendCondition;
    void appendCondition(DataBase::ConditionIndex index, int frames, int percent) override;
    bool isInvalidGatsPushStopCheck(const ChrParam* gat) const override;
    bool isInvalidGatsPush(const ChrParam* gat) const override;
    bool isInvalidGatsStab(const ChrParam* gat) const override;
    void getIndividualParameterToJsonValue(Json::Value& out) const override;
    void setIndividualParameterByJson(const Json::Value& in) override;

    void cancelBatSkill(bool land);
    bool getBatStep() const { return batStep >= kStepFlying && batStep <= kStepLettingGo; }

    int32_t batStep = kStepNone;
    uint32_t targetChrID = 0;
    int32_t holdFrame = 0;
    int32_t biteWait = kFlightFrame;
    int32_t nextBiteWait = 0;
    int32_t postWaitFrame = 0;
    // The target's cell in its own coordinates, and in the Bat's.
    IXYH targetCell;
    IXYH targetCellOnBatSide;

private:
    void resetSkill(int wait);
    bool isTargetLost(const ChrParam* target) const;
    void bite(ChrParam& target, int percent, bool scaled);
};

}  // namespace BtlServer
