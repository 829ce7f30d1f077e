#pragma once
// The snow man unit kind (skill actions 76 and 77). So far it is the plain
// unit under its own class, so that the world can tell snow men apart; its
// skill comes with the unit kinds.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamSnowMan : public ChrParam {
public:
    static constexpr int kSkillActionA = 76;
    static constexpr int kSkillActionB = 77;

    ChrParamSnowMan() = default;
    ~ChrParamSnowMan() override = default;
};

}  // namespace BtlServer
