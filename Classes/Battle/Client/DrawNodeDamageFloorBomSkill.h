#pragma once
// Type 12: the bouncing bomb. It bounces from enemy to enemy, homing on each
// target while it is near the bounce's end, bursts a little on each hit and
// finally explodes in a spray of balloons (and, for the big one, a shower of
// smaller explosions).

#include <cstdint>

#include "Battle/Client/DrawNodeDamageFloor.h"

namespace BtlClient {

class DrawNodeDamageFloorBomSkill : public DrawNodeDamageFloor {
public:
    static constexpr float kStartSpeed = 0.5f;
    static constexpr float kSpeedStep = 0.075f;
    static constexpr float kHomingCells = 2.f;

    DrawNodeDamageFloorBomSkill(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloor(facilitator, chrID) {}

    std::string OnAddDrawNode(AEAnm::UseAnmMap& useAnmMap) override;
    void OnCreate() override { ended = false; }
    void OnSetIntroAnm() override;
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;
    // The bounce first, then the base clock.
    void update(float dt) override;

    void updateMove();
    // Both the column and the row difference strictly within ±limit.
    static bool isDiffPosCheck(const FXYH& delta, float limit);
    void BoundExplos();
    void BomExpload(float spreadX, float spreadY, int big);
    void Delete() { finish(); }

    int getBoundFramesLeft() const { return boundFramesLeft; }
    float getBoundSpeed() const { return boundSpeed; }

private:
    FXYH boundTarget;
    uint32_t targetUnit = 0;
    int32_t boundFramesLeft = 0;
    float boundSpeed = kStartSpeed;
};

}  // namespace BtlClient
