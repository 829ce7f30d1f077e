#pragma once
// Kinds 69 and 97: in place of an attack a charge; every enemy in reach is
// hit, stunned for a while and tossed a number of cells. The kind number it
// was created with is the skill it answers to and the action it reports.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamRhino : public ChrParam {
public:
    static constexpr int kKindA = 69;
    static constexpr int kKindB = 97;
    // Kept inside these margins of the field when tossed.
    static constexpr int kTossMinX = 4;
    static constexpr int kTossMarginRight = 5;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
};

}  // namespace BtlServer
