#pragma once
// Kind 35: in place of an attack, a close blow and then a quake that spreads
// step by step in front of the unit; nothing is struck twice in one use.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamGolem : public ChrParam {
public:
    static constexpr int kKind = 35;
    static constexpr int kFirstFrame = 40;
    static constexpr int kFrontCell = 4;
    static constexpr int kIntervalFrame = 1;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;

    void damageOfCircleQuake(const DataBase::UnitInfo* info, const IXYH& centre, float r1, float r2);
    void damageOfNearHit(const DataBase::UnitInfo* info);

    int32_t quakeStep = 0;
    int32_t radius1 = 0;
    int32_t radius2 = 0;
    float progress = 0.f;
    float increment = 0.f;
    DataBase::PowerParam quakePower;
    DataBase::PowerParam nearPower;
    std::vector<unsigned> hitChrIDs;
};

}  // namespace BtlServer
