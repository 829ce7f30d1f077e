#pragma once
// Kind 46: its skill, started at the summon, raises its maximum hit points
// (and its hit points by as much) by a share of the record's maximum.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamMage : public ChrParam {
public:
    static constexpr int kKind = 46;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
};

}  // namespace BtlServer
