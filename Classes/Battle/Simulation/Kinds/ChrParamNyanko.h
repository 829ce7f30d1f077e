#pragma once
// Kind 58: in place of an attack it fires a beam that grows step by step
// from two cells ahead on a fixed timing table, hitting each enemy it
// touches once. Each beam draws its power; the clients are told which of
// three strength classes the draw fell into. A cancel does not stop a beam.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamNyanko : public ChrParam {
public:
    static constexpr int kKind = 58;
    static constexpr int kTableSize = 22;
    static const int kBeamTable[kTableSize];
    static constexpr int kStartFrame = 18;
    static constexpr int kThinkWait = 84;
    static constexpr int kBusyWait = 10;
    static constexpr int kClassWeak = 2;
    static constexpr int kClassMiddle = 1;
    static constexpr int kClassStrong = 0;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    void cancelNeoSkill(CancelType) override {}
    void cancelAllAction(CancelType type) override;

    void damageOfBeam(const IXYH& origin, const Battle::IChrSize& size);
    // The strength class of a power percent drawn from [least, most].
    static int strengthClass(int percent, int least, int most);

    int32_t beamLength = 0;
    int32_t stepsDone = 0;
    int32_t powerPercent = 0;
    int32_t smokeLimit = 0;
    std::vector<unsigned> hitList;
};

}  // namespace BtlServer
