#pragma once
// Kind 33: its own attack. When the skill gate passes it spins webs at the
// enemies around it and those it was about to attack; otherwise it attacks
// and then lays an egg ahead from which a small spider hatches, while the
// user has fewer of them than allowed. It never attacks buildings, and it
// moves by a move test of its own.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamSpider : public ChrParam {
public:
    static constexpr int kKind = 33;
    static constexpr int kModeBrood = 1;
    static constexpr int kModeWeb = 2;
    static constexpr int kStepFrame = 18;
    static constexpr int kEggBullet = 24;
    static constexpr int kWebBullet = 25;
    static constexpr int kOwnChildUnitID = 60806;
    static constexpr int kOwnSpiderUnitID = 60805;
    static constexpr int kChildUnitID = 50020;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool isAbleToMoveTo(const IXYH& cell) override;
    int getSpecialCreateUnitID(int index) const override;

    void spdProcBornChild(const DataBase::UnitInfo* info);
    void spdProcSkillWeb(const DataBase::UnitInfo* info);

    int32_t attackMode = 0;
    DataBase::PowerParam skillPower;
    bool paralysed = false;
    int32_t webLength = 0;
    int32_t webRows = 0;
    int32_t webCount = 0;
    int32_t broodLimit = 0;
    float childRatio = 0.f;
    int32_t mostNegativeX = 0;
    std::vector<unsigned> keptTargets;

private:
    bool isFreeCell(const IXYH& cell) const;
    void strengthenChild(const DataBase::UnitInfo* info);
};

}  // namespace BtlServer
