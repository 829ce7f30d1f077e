#pragma once
// Kind 79: in place of an attack it challenges one ground enemy to a duel:
// the two stand apart from the battle and strike only each other, the
// beetle with a bonus and its own hit frame, until one falls, either is
// interrupted or the duel's time runs out.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamSamuraiBeetle : public ChrParam {
public:
    static constexpr int kKind = 79;
    static constexpr int kStepOwnHp = 1;
    static constexpr int kStepEnemyHp = 2;
    static constexpr int kStepEnemy = 3;
    static constexpr int kStepEnemyFell = 5;
    static constexpr int kStepBeetleFell = 6;
    static constexpr int kStepTimeUp = 7;
    static constexpr int kStepOwnCell = 8;
    static constexpr int kStepEnemyCell = 9;
    // The timer of a beetle that runs no duel of its own.
    static constexpr int kNoDuel = -1;
    static constexpr CancelType kCancelChallenged = static_cast<CancelType>(15);

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    int thinkForBattle() override;
    bool think_duel(const DataBase::UnitInfo* info) override;
    bool isDuelTimeUp() const override;
    void duelEnd(bool byCancel) override;
    int getDuelHitFrame(const DataBase::UnitInfo* info) const override;

    void duelSkillEnd(int step);
    // Whether this beetle started the duel it stands in and its time still runs.
    bool isOwnDuelRunning() const { return duelTimer != kNoDuel && duelTimer != 0; }
    bool isDuelInitiator() const { return duelTimer != kNoDuel; }

    int32_t duelTimer = kNoDuel;
    int32_t postWaitFrame = 0;
};

}  // namespace BtlServer
