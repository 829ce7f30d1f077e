#pragma once
// The development particle test: a green layer with the engine's frame
// statistics on, and graphics checks that a developer runs from it (init
// runs none of them): the baked-model cache's listing, a picture fitted to
// the window, a tilted block of text, a clipping node with a model walking
// behind a moving stencil, particle systems, and markers at the points of a
// point spreader.

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class ClippingNode;
class ParticleSystemQuad;
class Scene;
class Sprite;
}  // namespace engine

namespace Util {
class SpreadMass;
}

class TrapezoidNode;

class ParticleTest04 : public engine::LayerColor {
public:
    static constexpr const char* kClippingSheet = "UI_BTL.plist";
    static constexpr const char* kStencilFrame = "UI_BTL_can01";
    static constexpr const char* kMarkerFrame = "EFF_can_blt01";
    static constexpr const char* kTrapezoidText = "文字もじモジ門司";
    static constexpr float kTrapezoidAngle = -40.f;
    // Markers are tagged from here, one per point.
    static constexpr int kMarkerTagBase = 10000;

    static engine::Scene* scene();
    static ParticleTest04* create();
    ~ParticleTest04() override;
    void update(float dt) override;
    bool init() override;

    // Prints the baked-model cache's entries to standard output.
    void initTestQuadSetCache();
    // The picture centred and fitted inside the window, turned by `angle`
    // degrees and added at `z`; null when it cannot be made.
    engine::Sprite* createSimplePng(const std::string& file, int z, float angle);
    TrapezoidNode* initTrapezoidTest();
    engine::ClippingNode* initTestClipping();
    // A particle system from `file` at `point`, added nowhere; null when the file cannot be made.
    engine::ParticleSystemQuad* createEffect(const std::string& file, const engine::Point& point);
    // One marker child of `node` at each point, tagged kMarkerTagBase + i,
    // made on first use and moved afterwards.
    static void setSpriteWithSpreadMass(engine::Node* node, const Util::SpreadMass& spread);
    // Back to the debug menu, no transition.
    void debugMenuExit(engine::Ref* sender);
    void initDebugMenu() {}
    void debugMenuCreateEffect(engine::Ref*) {}

    engine::Size mWinSize;

protected:
    ParticleTest04() = default;
};
