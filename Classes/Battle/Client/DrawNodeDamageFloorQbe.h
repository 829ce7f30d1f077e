#pragma once
// Type 18: the rush. The unit takes off, hovers and rushes down the depth of
// the field along one column, nine after-images behind it in three waves;
// the first leaves cut sparks on its way and the last scatters hit sparks
// over the field. The floor shows no model of its own: everything plays in
// effect nodes on the field layer that go once their model is gone.

#include <cstdint>
#include <string>

#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeDamageFloor.h"

namespace BtlClient {

class QbeEffectNode : public BattleEffectNode {
public:
    static QbeEffectNode* create();

    // Cut sparks every 5 frames along the rush, from the moment it starts.
    void startParticleCut(int width, int length, float direction);
    void playParticleCut();
    // One hit spark a frame from this node's own start, the last without offsets.
    void startParticleHit(int width, int length, float direction);
    void playParticleHit(bool last);
    void playParticleHit_Normal() { playParticleHit(false); }
    void playParticleHit_Last() { playParticleHit(true); }
    // Each index moves to another of 0..2; from -1 to any of them.
    void updateHitIndex();

    // Where a hit spark at `column` lands: pulled in from the edges towards the middle.
    static float pullColumnIntoField(float column, int width);
    // A spark's size at `row` of a rush `length` rows long; 0 past the last row.
    static float sizeAtRow(float row, int length);

    void setModelName(const std::string& name) { modelName = name; }
    void setStartDelay(float frames) { startDelay = frames; }

protected:
    QbeEffectNode() = default;
    // A one-animation spark of the model on the field layer, gone after its
    // frames and a second; null without the layer or the model.
    AEAnm::AnmNode* spark(const char* anm, const FXYH& at, float scaleX, float scaleY);

    std::string modelName;
    float width = 0.f;
    float length = 0.f;
    float direction = 1.f;
    float startDelay = 0.f;
    int32_t hitIndex[2] = {-1, -1};
    int32_t hitCount = 0;
};

class DrawNodeDamageFloorQbe : public DrawNodeDamageFloor {
public:
    static constexpr int kImageCount = 10;
    static constexpr int kStagger = 3;

    DrawNodeDamageFloorQbe(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloor(facilitator, chrID) {}

    bool addDrawNode(int) override { return true; }
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;
    void OnSetIntroAnm() override {}
    void OnSetEndAnm() override { finish(); }

    void createEff();
    // One image's rush; null without the field layer or the model.
    QbeEffectNode* playMoveEff(int image, float startDelayFrames, float first);
    void playMoveEff1() { playMoveEff(1, 35.f, 0.f); }
    void playMoveEff2() { playMoveEff(2, 32.f, 0.f); }
    void playMoveEff3() { playMoveEff(3, 29.f, 0.f); }
    void playMoveEff4() { playMoveEff(4, 33.f, 0.f); }
    void playMoveEff5() { playMoveEff(5, 30.f, 0.f); }
    void playMoveEff6() { playMoveEff(6, 27.f, 0.f); }
    void playMoveEff7() { playMoveEff(7, 31.f, 0.f); }
    void playMoveEff8() { playMoveEff(8, 28.f, 0.f); }
    void playMoveEff9();

private:
    float side() const { return isViewerTeam() ? 1.f : -1.f; }

    int32_t fieldWidth = 0;
    int32_t rushLength = 0;
    int32_t stagger = kStagger;
    float columnOffset = 0.f;
};

}  // namespace BtlClient
