#pragma once
// Kind 64: a skill shot leaves on a fixed frame and holds the owl for its
// post-skill wait.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamOwl : public ChrParam {
public:
    static constexpr int kKind = 64;
    // The frame on which a skill shot leaves.
    static constexpr int kSkillShotFrame = 22;

    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    bool requestShoot(const Object* target) override;

    int32_t postWaitFrame = 0;
};

}  // namespace BtlServer
