#pragma once
// Kind 48: in place of an attack it charges forward cell by cell, hitting
// every enemy and building it runs into once and shoving enemy units out
// of its lane.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamTrooper : public ChrParam {
public:
    static constexpr int kKind = 48;
    static constexpr int kStepCharge = 0;
    // The wait of a gate that passes while a charge still runs.
    static constexpr int kBusyWaitFrame = 10;
    static constexpr int kStartWaitFrame = 30;
    static constexpr int kEndWaitFrame = 15;
    static constexpr int kStepWaitMargin = 5;
    static constexpr int kDefaultStepFrames = 10;
    // A shoved unit clears the lane by its overlap and this many cells more.
    static constexpr int kShoveMargin = 2;

    ChrParamTrooper() { chargeHitList.reserve(24); }

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;

    // False when the next cell forward is blocked; `cell` is then the cell tried.
    bool checkMoveForwardOneCell(IXYH& cell) const;
    void damageToOverlapObject(const IXYH& cell, bool shove, const DataBase::MasterSkill& skill);

    int32_t chargeCells = 0;
    int32_t chargeStepFrames = kDefaultStepFrames;
    std::vector<unsigned> chargeHitList;

private:
    void endCharge();
};

}  // namespace BtlServer
