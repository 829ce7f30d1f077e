#pragma once
// Kind 88: in place of an attack, one quake around the unit's own cell.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamaGLM : public ChrParam {
public:
    static constexpr int kKind = 88;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;

    void damageOfCircleQuake(const DataBase::UnitInfo* info);
};

}  // namespace BtlServer
