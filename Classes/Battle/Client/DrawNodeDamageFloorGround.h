#pragma once
// Types 7, 13 and 16: a patch of ground covered by an animated area drawn in
// two halves, the half above the floor's row and the half below it, each
// stretched to the patch. The halves sit on a ring node of their own on the
// field layer, so they lie under everything standing on the patch.

#include <cstdint>

#include "Battle/Client/DrawNodeDamageFloor.h"

namespace BtlClient {

// The plain field node the halves of a ground area hang on.
class GroundRingNode : public BattleFieldPosNode {
public:
    static GroundRingNode* create();
};

// The shared part: the ring, held for the floor's life and taken off the
// field layer with it, and the stretch of the halves.
class DrawNodeDamageFloorGround : public DrawNodeDamageFloor {
public:
    static constexpr int kRingZ = 9;
    static constexpr float kTopRow = -2.f;
    static constexpr float kBottomMargin = 0.5f;

    DrawNodeDamageFloorGround(Facilitator* facilitator, uint32_t chrID);
    ~DrawNodeDamageFloorGround() override;
    // The ring leaves the field layer with its floor.
    void onExit() override;
    void cleanup() override;

    // Rows the upper and the lower half cover from `row`, kept inside the field.
    static float upExtent(float row, float halfDepth);
    static float downExtent(float row, float halfDepth, int rows);

    GroundRingNode* getRing() const { return ring; }
    AEAnm::AnmNode* getHalfA() const { return halfA; }
    AEAnm::AnmNode* getHalfB() const { return halfB; }

protected:
    // The ring onto the field layer (once).
    void placeRing();
    void takeRingOff();
    // Both halves from scale 0 at the ring's origin to the patch in `seconds`.
    void stretchHalves(float seconds, float scaleX, float perRow, float width, float halfDepth);
    // A half or other child off the ring.
    static void removeChild(AEAnm::AnmNode*& child);

    GroundRingNode* ring = nullptr;
    AEAnm::AnmNode* halfA = nullptr;
    AEAnm::AnmNode* halfB = nullptr;
};

// Type 7: a burning area with a fire in its middle.
class DrawNodeDamageFloorBurning2 : public DrawNodeDamageFloorGround {
public:
    static constexpr int kTagA = 10001;
    static constexpr int kTagB = 10002;
    static constexpr int kTagFire = 10003;

    DrawNodeDamageFloorBurning2(Facilitator* facilitator, uint32_t chrID)
        : DrawNodeDamageFloorGround(facilitator, chrID) {}
    // The floor keeps its own order.
    void updateZOrder() override {}
    std::string OnAddDrawNode(AEAnm::UseAnmMap& useAnmMap) override;
    void OnCreate() override;
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;
    void OnSetEndAnm() override;

    void createEffect(float width, float halfDepth);
    void endEffect();
    void deleteEffect();
    AEAnm::AnmNode* getFire() const { return fire; }

private:
    AEAnm::AnmNode* fire = nullptr;
};

// Type 13: a water ring that appears with a wave, may move, and drains away.
class DrawNodeDamageFloorBlueDragonStartPillar : public DrawNodeDamageFloorGround {
public:
    static constexpr int kTagA = 1394;
    static constexpr int kTagB = 1395;
    static constexpr float kEndWaitSec = 1.f;
    static constexpr float kEndAnmSec = 0.8333334f;

    DrawNodeDamageFloorBlueDragonStartPillar(Facilitator* facilitator, uint32_t chrID)
        : DrawNodeDamageFloorGround(facilitator, chrID) {}
    bool addDrawNode(int type) override;
    void OnCreate() override;
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;

    void createSummonPillarWaterRing();
    void appearAndScaleSummonPillarWaterRing(float width, float halfDepth);
    void addSummonPillarWaveEffect();
    void playWaterRingEndAnmA();
    void playWaterRingEndAnmB();
    void playEndAnm();
    void finishPillar();
};

// Type 16: a dark hole that opens after a while and ends in explosions.
class DrawNodeDamageFloorStn : public DrawNodeDamageFloorGround {
public:
    static constexpr int kTagA = 10001;
    static constexpr int kTagB = 10002;
    static constexpr int STN_EFFECT_SPREAD_FRAME = 5;
    static constexpr int STN_EFFECT_START_FRAME = 25;

    DrawNodeDamageFloorStn(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloorGround(facilitator, chrID) {}
    ~DrawNodeDamageFloorStn() override;
    bool addDrawNode(int type) override;
    void OnCreate() override;
    void OnSetIntroAnm() override {}
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;
    void OnSetEndAnm() override;

    void createEffect();
    void endEffect1();
    void endEffect2();
    void createEffectExplosion(float width, float halfDepth);
    void deleteEffect();

    int getPatchWidth() const { return patchWidth; }
    int getPatchHalfDepth() const { return patchHalfDepth; }

private:
    // Only the loop: the closing sound still plays.
    void stopHoleLoop();
    // Both halves play their end once.
    void playHalfEnds(const char* endA, const char* endB);

    int32_t patchWidth = 0;
    int32_t patchHalfDepth = 0;
};

}  // namespace BtlClient
