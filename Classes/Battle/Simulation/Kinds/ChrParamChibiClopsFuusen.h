#pragma once
// Kind 84: a balloon of the one-eyed summoner's flock. It floats after its
// summoner in a staggered formation and shoots on a timer of its own; when
// the summoner dies it drifts on, still shooting, and bursts.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamChibiClopsFuusen : public ChrParam {
public:
    static constexpr int kKind = 84;
    // No summoner: the distances read as this.
    static constexpr int kNoParent = 999;
    static constexpr int kTakeoffResult = 8;

    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    void initFuusen(int index);
    int thinkForBattle() override;
    bool think_First(const DataBase::UnitInfo* info) override;
    bool think_ShootToUnit(const DataBase::UnitInfo* info) override;
    int think_Move_Front(IXYH& step, const DataBase::UnitInfo* info) override;
    bool requestShoot(const Object* target) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    void cancelAllAction(CancelType type) override;
    void deadProc() override;
    void restartInit() override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    void receiveParentDead();
    bool isWaitingDeadByParentDead() const { return deadFrameByParentDead > 0; }
    // The summoner's column minus the balloon's, kNoParent without summoner.
    int getDiffCellFromParentToFuusen() const;
    // The summoner's row minus the balloon's, 0 when under 2 apart.
    int getYDirDiffCellFromParentToFuusen() const;
    bool isStartChaseParentChibiClops() const;
    bool isFinishChaseParentChibiClops() const;
    bool isChaseYDirection(IXYH& step);
    void setCellDistanceToStartChase();

    int32_t fuusenIndex = 0;
    int32_t cellDistanceToStartChase = 2;
    int32_t cellDistanceToFinishChase = 1;
    bool chasingParent = false;
    bool erasedCollisionAtStartFlying = false;
    int32_t deadFrameByParentDead = 0;
    bool mayShoot = true;
    bool shootsCastle = false;
    int32_t burstDelay = 0;

private:
    int restoredParentNumber = 0;
};

}  // namespace BtlServer
