#pragma once
// Kind 36: in place of a shot it grows a row of trees (unit 50010) near
// itself, one after another; each tree strikes the enemies in its reach as
// it stands.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamTreant : public ChrParam {
public:
    static constexpr int kKind = 36;
    static constexpr int kTreeUnitID = 50010;
    static constexpr int kFirstTreeFrame = 50;
    static constexpr int kPlaceTries = 3;

    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    void getShootTargetChrID(unsigned& chrID) const override { shootTargetChrID = chrID; }
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    ChrParam* makeUnitWithNeoSkillAction(BattleData* world, int unitID, DataBase::NeoSkillAction kind) override;
    void actionAfterMadeUnit(BattleData* world, ChrParam* made) override;

    void bornOneTree();
    void attackAtBorn(ChrParam* tree);

    int32_t treeCount = 0;
    float treeHpRatio = 0.0f;
    std::vector<int32_t> treeWaits;
    bool firstTree = false;
    mutable unsigned shootTargetChrID = 0;
};

}  // namespace BtlServer
