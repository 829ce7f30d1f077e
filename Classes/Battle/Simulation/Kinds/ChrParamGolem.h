#pragma once
// Kind 35: in place of an attack, a close blow and then a quake that spreads
// step by step in front of the unit; nothing is struck twice in one use.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace Battle {
constexpr int GolemSkill_FirstFrame = 40;
constexpr int GolemSkill_FrontCell = 4;
constexpr int GolemSkill_IntervalFrame = 1;
}  // namespace Battle

namespace BtlServer {

class ChrParamGolem : public ChrParam {
public:
    static constexpr int kKind = 35;
    static constexpr int kFirstFrame = Battle::GolemSkill_FirstFrame;
    static constexpr int kFrontCell = Battle::GolemSkill_FrontCell;
    static constexpr int kIntervalFrame = Battle::GolemSkill_IntervalFrame;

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
