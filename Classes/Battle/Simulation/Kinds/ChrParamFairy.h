#pragma once
// Kind 55: as the Angel, its own-team searches keep to its original team.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamFairy : public ChrParam {
public:
    static constexpr int kKind = 55;
    bool isReferenceOriginalTeamToEnumMyTeamUnit() const override { return true; }
};

}  // namespace BtlServer
