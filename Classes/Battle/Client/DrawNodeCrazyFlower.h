#pragma once
// The crazy flower (kind 67): it swallows an enemy, counts down over its head
// while digesting it and either spits it out or dives into the ground with
// it. When it was the viewer's flower, a glow then flies from it to its icon
// on the summon bar, and the icon shows the summon that is given back.

#include <cstdint>

#include "Battle/Client/DrawNodeChr.h"

class EffectWithParticle;

namespace BtlClient {

class DrawNodeCrazyFlower : public DrawNodeChr {
public:
    static constexpr int kEffectWaitFrames = 60;  // BattleChr::CZF_EFFECT_WAIT_FRAME
    static constexpr int kEffectMoveFrames = 30;  // BattleChr::CZF_EFFECT_MOVE_FRAME
    static constexpr float kCountFontSize = 110.f;
    static constexpr int kCountZOrder = 10;
    static constexpr int kReplenishZOrder = 3;
    static constexpr int kVacuumDelayFrames = 15;
    static constexpr int kCancelVictimActions = 11;

    DrawNodeCrazyFlower(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    ~DrawNodeCrazyFlower() override;

    void update(float dt) override;
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    bool requestAnm_NormalSpecial() override;
    int requestAnm_BlowOff() override;
    void requestAnm_dead() override;
    void requestAnm_Rhino_Skill(float seconds, const FXYH& to, int jumpHeight, int angle, int backCells,
                                int returnFrames, int returnHeight) override;

    void hideCountLabels();

    bool isRecovery() const { return recovery; }
    int getRecoveryWait() const { return recoveryWait; }
    int getFlyCounter() const { return flyCounter; }
    int getFlyLength() const { return flyLength; }
    EffectWithParticle* getFlyEffect() const { return flyEffect; }
    const engine::Point& getFlyStart() const { return flyStart; }
    const engine::Point& getFlyControl() const { return flyControl; }
    const engine::Point& getFlyEnd() const { return flyEnd; }
    bool isSkillAnm() const { return skillAnm; }

private:
    void showCount(int count, int threshold);
    void createFlyEffect();
    void removeFlyEffect();
    void showRecovery();

    EffectWithParticle* flyEffect = nullptr;
    int flyCounter = -1;
    int flyLength = 0;
    engine::Point flyStart;
    engine::Point flyControl;
    engine::Point flyEnd;
    bool recovery = false;
    int recoveryWait = -1;
    int recoveryMoveLength = 0;
    bool skillAnm = false;
};

}  // namespace BtlClient
