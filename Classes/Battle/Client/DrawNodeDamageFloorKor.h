#pragma once
// Type 15: the volley. Eight balls thrown from the maker's hands in high
// arcs onto scattered points of an ellipse in front of it, each bursting on
// landing with the sound of the maker's weapon. The floor has no model: each
// ball is an effect node on the field layer that waits, flies and bursts.

#include <cstdint>
#include <string>

#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeDamageFloor.h"

namespace BtlClient {

class KorEffectNode : public BattleEffectNode {
public:
    static constexpr int kBallTag = 100;
    static constexpr int kEquipCount = 5;

    static KorEffectNode* create();
    void initEffect(int index, int kind, const engine::Point& startOffset, const FXYH& target, int delay,
                    int flightFrames, bool ownTeam, int mainEquip, int body, int head, int sub, int face,
                    const std::string& model, const std::string& sound);
    // Launches the ball; nothing without its model.
    void createEffect();
    void playExplosion();
    void update(float dt) override;

    int getIndex() const { return index; }
    int getKind() const { return kind; }
    int getDelay() const { return delay; }
    int getFlightFrames() const { return flightFrames; }
    const FXYH& getTarget() const { return target; }
    const std::string& getModelName() const { return modelName; }
    const std::string& getBurstSound() const { return burstSound; }

protected:
    KorEffectNode() = default;

    int32_t index = 0;
    int32_t kind = 0;
    engine::Point startOffset;
    FXYH target;
    int32_t delay = 30;
    int32_t flightFrames = 0;
    bool ownTeam = false;
    int32_t equip[kEquipCount] = {0, 0, 0, 0, 0};
    std::string modelName;
    std::string burstSound;
};

class DrawNodeDamageFloorKor : public DrawNodeDamageFloor {
public:
    static constexpr int kBallCount = 8;
    static constexpr int kSoundBulletID = 43;

    DrawNodeDamageFloorKor(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloor(facilitator, chrID) {}

    bool addDrawNode(int) override { return true; }
    void OnCreate() override;
    void OnSetIntroAnm() override;
    void OnSetEndAnm() override { finish(); }
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;

    using DrawNodeDamageFloor::createEffect;
    void createEffect(float radiusX, float radiusY, float forward, int delayFrames, int flightFrames);
};

}  // namespace BtlClient
