#pragma once
// Kind 60: sets the ground on fire (the second fire floor), once on its own
// spot shortly after it is created and, in place of an attack, on the spot
// of a chosen enemy. Its normal attacks strike flyers only when its best
// target flies, else ground units, or buildings when nothing else is near.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamRedDragon : public ChrParam {
public:
    static constexpr int kKind = 60;
    static constexpr int kFloorType = 7;
    static constexpr int kFireStepOpening = 0;
    static constexpr int kFireStepOpeningDone = 1;
    static constexpr int kFireStepSkill = 2;
    static constexpr int kFireStepSkillDone = 3;
    static constexpr int kOpeningFireFrame = 10;
    static constexpr int kModeGround = 0;
    static constexpr int kModeFlying = 1;
    static constexpr int kModeBuildings = 2;
    static constexpr int kFlyingAtkType = 7;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    int enumerateChrForAttackStart(Battle::FindChrInfoArray& list, const DataBase::UnitInfo* info) override;
    int enumerateChrForAttackHit(Battle::FindChrInfoArray& list, const DataBase::UnitInfo* info) override;
    int getAttackAtkType() const override { return attackMode == kModeFlying ? kFlyingAtkType : 0; }
    void cancelAllAction(CancelType type) override;

    bool startDamageFloor(int dx, int dy, int a3, int a4, int a5, int a6, int a7, int a8, int a9);

    int32_t attackMode = kModeGround;
    int32_t fireStep = kFireStepOpening;
    uint32_t targetChrID = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
};

}  // namespace BtlServer
