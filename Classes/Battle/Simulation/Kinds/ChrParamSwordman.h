#pragma once
// Kind 44: its skill, started at the summon, raises its attack by a share
// of the record's. It is the one kind that climbs into a friendly giant
// robot, once it has left its summoning column, and it may eat food.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamSwordman : public ChrParam {
public:
    static constexpr int kKind = 44;

    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool think_First(const DataBase::UnitInfo* info) override;
    bool think_MoveToEnemy(const DataBase::UnitInfo* info) override;
    bool think_MoveNormal(const DataBase::UnitInfo* info) override;
    void cancelAllAction(CancelType type) override;
    bool isEnableRideMoveGiantRobot() const override { return foxFrame == 0; }
    bool isEnableRideGiantRobot() const override { return foxFrame == 0 && leftStart; }
    bool isEnableEatFood() const override { return foxFrame == 0 && !hasGatDebuff(); }

    IXYH startPos;
    bool leftStart = false;

private:
    void noteLeftStart() { leftStart = leftStart || myIPos.x != startPos.x; }
};

}  // namespace BtlServer
