#pragma once
// Kind 47: once, right after it is summoned, its move frames become the
// skill's own.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamCatapult : public ChrParam {
public:
    static constexpr int kKind = 47;

    bool neoSkillProc(const DataBase::UnitInfo* info) override;
};

}  // namespace BtlServer
