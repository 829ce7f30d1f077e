#pragma once
// Type 6: the succubus's kiss. The floor shows nothing itself: it puts the
// kiss on the target, flies a ball of juice from the target into the
// succubus's mouth on a raised arc, and lets her drink it.

#include <cstdint>
#include <string>

#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeDamageFloor.h"

namespace BtlClient {

class DrawNodeChr;

// The flying ball: the ball model (tag 1) and its particles (tag 2).
class SuccubusBallNode : public BattleFieldPosNode {
public:
    static constexpr int kModelTag = 1;
    static constexpr int kParticleTag = 2;
    static constexpr int kZ = 13;
    static SuccubusBallNode* create();
    void InitBall(const FXYH& pos, const engine::Point& offset, int makerUnitID);
    void UpdateBall(const FXYH& pos, const engine::Point& offset);
    void DeleteBall();
};

class DrawNodeDamageFloorSuccubusBall : public DrawNodeDamageFloor {
public:
    static constexpr int SUCCUBUS_FRAME_MOVE_BALL = 20;
    static constexpr int SUCCUBUS_FRAME_ANM_KISS = 28;
    static constexpr int SUCCUBUS_FRAME_ANM_DRINK = 15;
    static constexpr int kVariantMaker = 60703;
    static constexpr int kKissTag = 1303;
    static constexpr int kDrinkTag = 1304;
    static constexpr int kEffectZ = 13;

    // The ball's lift in thousandths of four cells, by frames left (1 to 20).
    static int getLift(int framesLeft);
    static float getKissScale(int type);

    DrawNodeDamageFloorSuccubusBall(Facilitator* facilitator, uint32_t chrID);
    ~DrawNodeDamageFloorSuccubusBall() override;
    // The ball leaves the field with its floor.
    void onExit() override;
    void cleanup() override;

    void update(float dt) override;
    std::string OnAddDrawNode(AEAnm::UseAnmMap& useAnmMap) override;
    void OnCreate() override;
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;
    void OnSetEndAnm() override { finish(); }

    void initBall(unsigned target);
    void playAnmKiss(int type);
    void deadModeON() { dead = true; }
    DrawNodeChr* getTarget() const;
    DrawNodeChr* getSuccubus() const;

    SuccubusBallNode* getBallNode() const { return ballNode; }
    int getBallFrames() const { return ballFrames; }
    float getLiftHeight() const { return lift; }
    bool isKissOn() const { return kissOn; }
    bool isDead() const { return dead; }
    const engine::Point& getKissPoint() const { return kissPoint; }

private:
    bool isVariant() const { return makerUnitID == kVariantMaker; }
    // The point between the unit's "move" and "debuff" points; false without both.
    static bool kissPointOf(const DrawNodeChr* unit, engine::Point& out);
    void updateAnmKiss();
    void playAnmBall();
    void moveBall();
    void playAnmDrink();
    void takeBallOff();

    uint32_t target = 0;
    int32_t ballFrames = -1;
    engine::Point kissPoint;
    SuccubusBallNode* ballNode = nullptr;
    float lift = 0.f;
    engine::Point ballStart;
    bool kissOn = false;
    bool dead = false;
};

}  // namespace BtlClient
