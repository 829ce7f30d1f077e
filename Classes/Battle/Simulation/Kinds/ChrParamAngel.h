#pragma once
// Kind 22: the unit's searches for its own team keep to the team it was
// summoned for, also after it has been turned to the other side.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamAngel : public ChrParam {
public:
    static constexpr int kKind = 22;
    bool isReferenceOriginalTeamToEnumMyTeamUnit() const override { return true; }
};

}  // namespace BtlServer
