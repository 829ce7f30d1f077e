#pragma once
// Kind 23: a deadly hit makes it fall apart instead of dying; after a while
// it stands up again with a share of its hit points. While it lies in
// pieces nothing attacks it, no side switch turns it and no well pulls it.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamSkeleton : public ChrParam {
public:
    static constexpr int kKind = 23;
    static constexpr int kStepFallApart = 1;
    static constexpr int kStepStandUp = 2;
    // A record whose two waits are both 0 would leave the skeleton lying for
    // good, untargetable: it lies this long at least.
    static constexpr int kMinLyingFrame = 1;

    bool requestSkillResurrect() override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool isTargetOfAttack(int attackerChrID) const override;
    bool updateSwitchSide(bool flag) override;
    bool isEnableGravity() const override;

    bool isLyingInPieces() const { return skillAction == kKind; }
};

}  // namespace BtlServer
