/*
 * Declares a unit whose skills are first queued in pillarStep and carried out later by
 * neoSkillProc, so at most one of them is pending at a time.
 */
#pragma once
// Kind 86: raises a summon pillar right after it is made, and in place of
// an attack two skill pillars walking apart.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamBlueDragon : public ChrParam {
public:
    static constexpr int kKind = 86;
    // Used only to look up the summon pillar's own skill row; its effects are still sent under
    // kKind.
    static constexpr int kSummonPillarKind = 87;
    static constexpr int kSummonPillarType = 13;
    static constexpr int kSkillPillarType = 14;
    // Negative because 0 is a real step.
    static constexpr int kStepNone = -1;
    static constexpr int kStepSummonPillar = 0;
    static constexpr int kStepSkillPillars = 4;

    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    void cancelAllAction(CancelType type) override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    void createSummonPillar(const DataBase::UnitInfo* info);
    // A direction of 1 or -1 is used as given, and 0 picks one of them at random.
    void createSkillPillar(const DataBase::UnitInfo* info, int direction);

    int32_t pillarStep = kStepNone;
    bool usedSummonPillar = false;
};

}  // namespace BtlServer
