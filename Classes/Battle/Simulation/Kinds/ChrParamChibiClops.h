#pragma once
// Kind 83: summons a flock of balloons (kind 84) that follow it and shoot on
// their own timer; a new flock comes only when the last balloon is gone.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamChibiClops : public ChrParam {
public:
    static constexpr int kKind = 83;
    static constexpr int kBalloonUnitID = 50080;
    static constexpr int kFirstBalloonFrame = 48;
    static constexpr int kBalloonInterval = 6;
    static constexpr int kBalloonHeight = 3;
    static constexpr int kBalloonStartFrames = 30;
    // Summon steps.
    static constexpr int kStepReady = 0;
    static constexpr int kStepSummoning = 2;
    static constexpr int kStepFlockOut = 3;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    bool think_First(const DataBase::UnitInfo* info) override;
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    int think_Move_Front(IXYH& step, const DataBase::UnitInfo* info) override;
    bool think_Last(const DataBase::UnitInfo* info) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    void cancelAllAction(CancelType type) override;
    void deadProc() override;
    void restartInit() override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    bool isSummonFuusen(const DataBase::UnitInfo* info);
    void procSkillStart();
    void summonFuusen();
    IXYH getPositionBornFuusen(int index) const;
    void receiveChildFuusenDead(unsigned chrID);

    std::vector<unsigned> fuusenChrIDs;
    int32_t summonFuusenCount = 0;
    int32_t summonFuusenIndex = 0;
    int32_t chibiSkillStep = kStepReady;
    bool usedSkillAtSummoned = false;
    int32_t flockSize = 0;
    bool summonAtOnce = false;

private:
    // Object numbers of the resume text, turned into chr IDs once every unit is back.
    std::vector<int> restoredFuusenNumbers;
};

}  // namespace BtlServer
