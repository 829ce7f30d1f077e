#pragma once
// Type 20: the thrown tomahawk. It flies out in segments, turns once, comes
// back and fades out at the thrower, with a shadow on the ground below it
// and a whirring sound while it flies.

#include <cstdint>
#include <string>

#include "Battle/Client/DrawNodeDamageFloor.h"

namespace BtlClient {

class BattleFieldActor;

class DrawNodeDamageFloorCap : public DrawNodeDamageFloor {
public:
    static constexpr int kShadowKind = 1000001;
    static constexpr int kShadowZ = 9;
    static constexpr int kThrowSEUpdates = 14;
    static constexpr float kReturnShadowScale = 0.75f;
    // The shadow's fade runs a little shorter than the model's.
    static constexpr float kShadowFadeSecPerFrame = 0.03f;

    // "CAP_tomahawk" and the main equipment in two digits, "B" for the other team.
    static std::string getTomahawkAnmName(int mainEquip, bool viewerTeam);

    DrawNodeDamageFloorCap(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloor(facilitator, chrID) {}

    void update(float dt) override;
    bool addDrawNode(int type) override;
    void OnCreate() override;
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;
    // The tomahawk ends only when it is caught.
    void OnSetIntroAnm() override {}
    void OnSetEndAnm() override {}

    void updateMove(int type, int frames, int column100, int height100);
    void playOneShotSE();
    void deleteDamageFloorCap() { finish(); }
    BattleFieldActor* getShadowNode() const;

    bool isTurnPending() const { return turnPending; }
    int getThrowSECountdown() const { return throwSECountdown; }

private:
    bool turnPending = true;
    int32_t throwSECountdown = -1;
};

}  // namespace BtlClient
