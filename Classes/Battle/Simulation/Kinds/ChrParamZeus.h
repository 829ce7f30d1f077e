#pragma once
// Kind 34: its attacks reach flying units; in place of an attack it calls a
// lightning area that strips enemies of their good states and hits them, and
// frees friends of their bad ones.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamZeus : public ChrParam {
public:
    static constexpr int kKind = 34;
    static constexpr int kStepChosen = 1;
    static constexpr int kStrikeDelay = 40;
    // The system notice of the lightning: the clients flash the field.
    static constexpr int kFlashEvent = 25;
    // An area reaches a quarter cell short of its radii.
    static constexpr float kRadiusTrim = 0.25f;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    int enumerateChrForAttackStart(Battle::FindChrInfoArray& list, const DataBase::UnitInfo* info) override;
    int enumerateChrForAttackHit(Battle::FindChrInfoArray& list, const DataBase::UnitInfo* info) override;
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;

    int32_t zeusRadiusX = 0;
    int32_t zeusRadiusY = 0;
    int32_t zeusOffsetX = 0;
};

}  // namespace BtlServer
