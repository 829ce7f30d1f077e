#pragma once
// Kind 32: a close-range hit makes it pull into its shell, which lessens the
// hit; a moment later it blows the attacker back along its lane.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamTurtleCannon : public ChrParam {
public:
    static constexpr int kKind = 32;
    static constexpr int kStepIdle = 0;
    static constexpr int kStepShellClosed = 1;
    static constexpr int kStepAboutToBlow = 2;
    // How long a blown attacker stays knocked back.
    static constexpr int kBlownFrames = 60;

    bool damagePreProc(const DataBase::UnitInfo* info, int& damage, Battle::DmgType type, bool knockBack,
                       unsigned attackerChrID) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;

    void startSkillproc();
    void endSkillproc(const DataBase::MasterSkill& skill);
    void blowOffEnemy(const DataBase::MasterSkill& skill);

    int32_t shellStep = kStepIdle;
    int32_t shellWaitFrames = 0;
    uint32_t blowTargetChrID = 0;
};

}  // namespace BtlServer
