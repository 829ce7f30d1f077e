#pragma once
// Kind 45: once, right after it is summoned, its defence rises.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamArcher : public ChrParam {
public:
    static constexpr int kKind = 45;

    bool neoSkillProc(const DataBase::UnitInfo* info) override;
};

}  // namespace BtlServer
