#pragma once
// Kind 95: in place of an attack it strikes the enemies in front, lifts
// those that can be lifted onto its floor and throws them.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class DamageFloorKng;

class ChrParamKng : public ChrParam {
public:
    static constexpr int kKind = 95;
    static constexpr int kFloorType = 17;
    // Client-speed frames of the catch, the lift and the wait after it.
    static constexpr int kCatchAnmFrame = 17;
    static constexpr int kLiftAnmFrame = 9;
    static constexpr int kLiftWaitFrame = 5;
    static constexpr int kStepNone = 0;
    static constexpr int kStepCatching = 1;
    static constexpr int kStepLifting = 3;
    static constexpr int kNoLiftPercent = 99;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    void deadProc() override;
    void cancelAllAction(CancelType type) override;

    void damageToEnemy(const DataBase::UnitInfo* info, std::vector<unsigned>& liftList);
    DamageFloorKng* getDamageFloorKng();
    void cancelKngSkill();

    int32_t kngStep = kStepNone;
    unsigned floorChrID = 0;
};

}  // namespace BtlServer
