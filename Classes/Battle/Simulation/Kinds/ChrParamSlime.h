#pragma once
// Kind 21: hit, it may split: after a short wait a copy of its unit appears
// beside it with part of the hit points and the Slime's conditions, and
// walks two cells back (forward where the back is blocked).

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamSlime : public ChrParam {
public:
    static constexpr int kKind = 21;
    static constexpr int kCopyWalkFrames = 20;
    static constexpr int kCopyStepBack = 2;

    bool damagePostProc(const DataBase::UnitInfo* info, int& damage, Battle::DmgType type, bool knockBack,
                        unsigned attackerChrID) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    ChrParam* makeUnitWithNeoSkillAction(BattleData* world, int unitID, DataBase::NeoSkillAction kind) override;
    void actionAfterMadeUnit(BattleData* world, ChrParam* made) override;
};

}  // namespace BtlServer
