#pragma once
// Kind 100: throws its cap (a flying damage floor) when it would attack and
// while it walks, once per cell it walks from. The cap tells it the cells of
// range it left unused, and each such cell cuts the next cool time.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamCap : public ChrParam {
public:
    static constexpr int kKind = 100;
    static constexpr int kStepNone = 0;
    static constexpr int kStepChosen = 1;
    static constexpr int kNoThrowX = -99999;
    // The cap starts this far ahead of and above the Cap.
    static constexpr int kThrowAheadX = 2;
    static constexpr int kThrowAboveH = 2;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool think_MoveToEnemy(const DataBase::UnitInfo* info) override;
    bool think_MoveNormal(const DataBase::UnitInfo* info) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    int getNeoSkillAddPercent() const override;
    void SkillCoolTimeStart(int type) override;

    bool SkillUse(const DataBase::UnitInfo* info, bool whileWalking);
    // The cap turned with these forward cells unused.
    void setCapRangeLeft(int cells) { rangeLeft = cells; }

    int32_t throwStep = kStepNone;
    bool walkingThrow = false;
    int32_t walkBonusPercent = 0;
    int32_t walkCoolTime = 0;
    int32_t coolCutPerCell = 0;
    int32_t rangeLeft = 0;
    int32_t lastThrowX = kNoThrowX;
};

}  // namespace BtlServer
