#pragma once
// Kind 61: some of its shots are skill shots, which leave later than a
// plain shot; a confused Elf does not hit itself with one.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamElf : public ChrParam {
public:
    static constexpr int kKind = 61;
    static constexpr int kSkillShotFrames = 53;

    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    bool isUsefulSkillAtShootWithTargetObject(const DataBase::UnitInfo* info, const Object* target) override;
    bool requestShoot(const Object* target) override;
    bool attackToMyselfByConfuse() override;
    bool neoSkillProc(const DataBase::UnitInfo*) override { return true; }

    int32_t postSkillWaitFrame = 0;
};

}  // namespace BtlServer
