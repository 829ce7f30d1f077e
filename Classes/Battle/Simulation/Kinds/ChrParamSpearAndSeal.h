#pragma once
// Two far-range kinds whose skill takes the place of a shot. Kind 71 throws
// a spear of light at a cell near an enemy; the spear leaves a floor where it
// lands. Kind 43 winds up twice, then strikes every enemy in its reach and
// seals their skills.

#include <vector>

#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/UnitInfo.h"

namespace BtlServer {

class ChrParamValkyrie : public ChrParam {
public:
    static constexpr int kKind = 71;
    static constexpr int kSpearBulletType = 36;
    // Throw notices by distance class.
    static constexpr int kStepFar = 1;
    static constexpr int kStepMiddle = 2;
    static constexpr int kStepNear = 3;
    static constexpr int kFarCells = 4;

    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool setInjectTargetPos(const DataBase::UnitInfo* info);

    IXYH injectTargetPos;
};

class ChrParamVenus : public ChrParam {
public:
    static constexpr int kKind = 43;
    static constexpr int kStepFirstWindUp = 1;
    static constexpr int kStepSecondWindUp = 2;
    static constexpr int kStepStruck = 3;
    static constexpr int kFirstWindUpFrames = 36;
    static constexpr int kSecondWindUpFrames = 22;
    static constexpr int kHoldBeyondPostWait = 150;
    static constexpr int kSealCondition = 12;
    static constexpr int kStrikeDmgType = 19;

    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    void venusSealSkillProc(const DataBase::UnitInfo* info);

    int32_t sealStep = 0;
    int32_t sealFrames = 0;
    int32_t sealPercent = 0;
    DataBase::PowerParam sealPower;
};

}  // namespace BtlServer
