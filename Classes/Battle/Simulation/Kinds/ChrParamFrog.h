#pragma once
// Kind 54: in place of an attack the unit hops forward a few times, hurting
// what it lands on, comes down, and sends out a quake that spreads ahead.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace Battle {
constexpr int FrogSkill_FrontCell = 2;
constexpr int FrogSkill_IntervalFrame = 1;
}  // namespace Battle

namespace BtlServer {

class ChrParamFrog : public ChrParam {
public:
    static constexpr int kKind = 54;
    // Frog steps.
    static constexpr int kStepStart = 0;
    static constexpr int kStepFirstHop = 1;
    static constexpr int kStepHop = 2;
    static constexpr int kStepLandingHop = 3;
    static constexpr int kStepQuake = 4;
    static constexpr int kStepIdle = 5;
    static constexpr int kFrontCell = Battle::FrogSkill_FrontCell;
    static constexpr int kIntervalFrame = Battle::FrogSkill_IntervalFrame;
    static constexpr int kHopFrames = 4;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool think_First(const DataBase::UnitInfo* info) override;
    bool updateSwitchSide(bool flag) override;
    // The skill's own cool time, when its record gives one.
    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;

    void getMoveTargetPos(IXYH& out) const;
    void damageToOverlapObject(const IXYH& centre, bool flag);
    void damageOfCircle(const DataBase::UnitInfo* info, const IXYH& centre, float r1, float r2);

    int32_t frogStep = kStepIdle;
    int32_t hopsLeft = 0;
    int32_t hopFrames = 0;
    std::vector<unsigned> hopHitChrIDs;
    std::vector<unsigned> quakeHitChrIDs;
    int32_t quakeSteps = 0;
    int32_t radius1 = 0;
    int32_t radius2 = 0;
    float progress = 0.f;
    float increment = 0.f;
    DataBase::PowerParam skillPower;
    int32_t switchWaitFrame = 0;
    int32_t postWaitFrame = 0;
};

}  // namespace BtlServer
