#pragma once
// Kind 8: its skill attack kills the enemy it hits and raises a zombie of
// its own side in that place, with the victim's share of hit points; only so
// many times per unit.

#include <deque>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamZombie : public ChrParam {
public:
    static constexpr int kKind = 8;
    // The victim's notice that it is infected.
    static constexpr int kStepInfected = 1000;
    static constexpr int kAfterBiteWait = 45;

    struct BornParam {
        IXYH cell;
        float hpPercent = 100.0f;
    };

    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    bool isUsefulSkillAtAttack(const DataBase::UnitInfo* info) override;
    void nskillAttack(const DataBase::UnitInfo* info) override;
    bool neoSkillProcAtDamageToEnemy(Object* enemy, const DataBase::UnitInfo* info) override;
    ChrParam* makeUnitWithNeoSkillAction(BattleData* battle, int unitID, DataBase::NeoSkillAction action) override;
    void actionAfterMadeUnit(BattleData* battle, ChrParam* made) override;
    int getFoxChangeSkillUseCount() const override { return zombieUsesLeft; }
    void setFoxChangeSkillUseCount(int count) override { zombieUsesLeft = count; }

    void bornOneZombie(int unitID);
    void clearBornParamQueue() { bornQueue.clear(); }

    std::deque<BornParam> bornQueue;
    int32_t zombieUsesLeft = 0;
};

}  // namespace BtlServer
