#pragma once
// Kind 51: in place of a shot, a bomb dropped under itself that blasts an
// area growing around it step by step.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamBalloon : public ChrParam {
public:
    static constexpr int kKind = 51;
    static constexpr int kChosenToFallFrames = 20;
    static constexpr int kFallFrames = 12;
    static constexpr int kHoldBeyondPostWait = 150;
    static constexpr int kBlastStepHold = 11;

    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    void damageOfCircleBalloonBom(const DataBase::UnitInfo* info, const IXYH& centre, float r1, float r2);

    // 0 none, 1 chosen, 2 falling, 3 and 4 blasting.
    int32_t blastStep = 0;
    int32_t radius1 = 0;
    int32_t radius2 = 0;
    float blastProgress = 0.0f;
    float blastIncrement = 0.0f;
    DataBase::PowerParam blastPower;
    std::vector<unsigned> blastHitList;
};

}  // namespace BtlServer
