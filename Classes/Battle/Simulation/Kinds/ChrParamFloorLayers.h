#pragma once
// Kinds 92, 96 and 99: in place of an attack each lays a floor of its own
// type ahead of itself or on its own cell and leaves the rest to the floor.
// The Stn's gravity well, the Qbe's sweep from the top edge, the Nbb's
// healing box.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamStn : public ChrParam {
public:
    static constexpr int kKind = 92;
    static constexpr int kFloorType = 16;
    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
};

class ChrParamQbe : public ChrParam {
public:
    static constexpr int kKind = 96;
    static constexpr int kFloorType = 18;
    static constexpr int kMoveLengthNear = 4;
    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    void cancelAllAction(CancelType type) override;
};

class ChrParamNbb : public ChrParam {
public:
    static constexpr int kKind = 99;
    static constexpr int kFloorType = 19;
    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    int decideNbbBoxType(const DataBase::UnitInfo* info) const;
};

}  // namespace BtlServer
