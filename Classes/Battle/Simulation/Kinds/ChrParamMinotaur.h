#pragma once
// Kind 37: in place of an attack a rampage, equally spaced strikes on the
// area ahead and then a final blow that knocks ground enemies back.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamMinotaur : public ChrParam {
public:
    static constexpr int kKind = 37;
    static constexpr int kFirstFrame = 41;
    static constexpr int kHoldExtraFrame = 84;
    static constexpr int kNoticeCountdown = 15;
    static constexpr int kFinalFrame = 25;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;

    void minoProcStart() {}
    void minoProcLoop();
    void minoAtkLoop();
    void minoProcFinish();
    void minoAtkLast();
    // The chr IDs of the enemy units in the strike area (or the final one) at the unit's cell.
    void enumerateRangeEnemy(std::vector<unsigned>& out, bool final) const;

    int32_t rampageStep = 0;
    int32_t strikeCount = 0;
    int32_t strikesLeft = 0;
    int32_t strikeInterval = 0;
    int32_t strikePercent = 0;
    int32_t finalPercent = 0;
    int32_t noticeCountdown = 0;
    int32_t strikeArea = 0;
    int32_t finalArea = 0;
    int32_t finalOffsetX = 0;
    int32_t finalBlowCells = 0;
};

}  // namespace BtlServer
