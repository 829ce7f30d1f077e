#pragma once
// Kind 81: after walking a while the unit may turn into a tornado and slide
// forward a cell a step, striking what it passes once, blowing enemies out
// of its way and swerving round bases; each step may raise its rank.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamPenguin : public ChrParam {
public:
    static constexpr int kKind = 81;
    static constexpr int kMaxRank = 3;
    static constexpr int kDefaultCheckInterval = 450;
    static constexpr int kDefaultStepFrames = 60;
    // A blow by this unit ends the slide.
    static constexpr int kStopperUnitID = 21090;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    int think_Move_Front(IXYH& step, const DataBase::UnitInfo* info) override;
    bool isInvincible(Battle::DmgType type) const override;
    void cancelAllAction(CancelType type) override;
    void removeConditionSkill(DataBase::ConditionIndex index) override;
    bool damageWithDmgType(int amount, Battle::DmgType type, bool knockBack, unsigned attackerChrID,
                           unsigned attacker2ChrID, bool allowDamageSkill) override;
    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    bool isBootSkillAfterNormalMove(int frames, const DataBase::UnitInfo* info);
    void startTornado(const DataBase::UnitInfo* info);
    void finishTornado();
    bool procSkillRankUp(const DataBase::UnitInfo* info);
    bool checkMoveForwardOneCell(IXYH& cell);
    bool checkMoveUpDownOneCell(IXYH& cell);
    void damageToOverlapObject();
    void damageToOverlapCharaAtSkillEnd();
    bool isContinueSkillByMyChrSizeContactObjects() const;
    int getSkillAtkRatio(int rank, const DataBase::UnitInfo* info) const;
    static int getSkillAtkAnmNumber(int rank) { return rank >= 3 ? 8 : (rank == 2 ? 7 : 6); }
    int getSkillMoveFrameByTornadoRank(const DataBase::UnitInfo* info) const;
    bool isInvincibleBySkillSetting(const DataBase::UnitInfo* info) const;

    int32_t addingMoveFrameForUseSkill = 0;
    int32_t tornadoRank = 0;
    int32_t checkInterval = -1;
    int32_t postWaitFrame = 0;
    int32_t upDownDirection = 0;
    std::vector<unsigned> hitChrIDs;

private:
    bool isSliding() const { return tornadoRank >= 1 && tornadoRank <= kMaxRank; }
};

}  // namespace BtlServer
