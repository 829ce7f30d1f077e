#pragma once
// Kind 49: in place of an attack, a beam ahead that grows one cell a step,
// quickly at first and then in a slowing rhythm.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamCyclops : public ChrParam {
public:
    static constexpr int kKind = 49;
    static constexpr int kFirstFrame = 18;
    static constexpr int kHoldFrame = 84;
    // Entry k: the frame from the skill's start at which beam step k falls.
    static constexpr int kBeamTableSize = 22;
    static const int kBeamFrames[kBeamTableSize];
    // The table's entry for a beam length (the last one for longer beams).
    static int getBeamFrame(int length);

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;

    void damageOfBeam(const DataBase::UnitInfo* info, const IXYH& centre, const Battle::IChrSize& size);

    int32_t beamSteps = 0;
    int32_t beamLength = 0;
    std::vector<unsigned> hitChrIDs;
};

}  // namespace BtlServer
