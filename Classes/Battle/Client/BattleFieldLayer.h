#pragma once
// The scrollable and zoomable picture of a battle field. So far what the
// sound manager reads, the live layer (the one made last) and its touch
// controller, whose screen points and scale place positional sounds, and the
// cell grid at the bottom of the field's drawing. The planes, camera presets
// and field effects come with the battle client.

#include "Util/TouchesController.h"
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace BattleFieldLayerComponent {
class Grid;
}

class BattleFieldLayer : public engine::Layer {
public:
    static constexpr int kGridZOrder = 1;

    // The layer made last by createLayer; null outside a battle.
    static BattleFieldLayer* mpInstance;
    // The field's ambient colour, which tints the units on it; white until a
    // field sets its own.
    static engine::Color3B msFieldAmbientRGB;

    // Auto-released; becomes mpInstance and is updated every frame.
    static BattleFieldLayer* createLayer(bool touchEnabled);
    virtual bool initLayer(bool touchEnabled);
    ~BattleFieldLayer() override;

    void update(float dt) override;
    void ccTouchesBegan(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesMoved(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesEnded(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesCancelled(const engine::TouchList& touches, engine::Event* event) override;

    // Off until switched on; a child of the layer.
    BattleFieldLayerComponent::Grid* getGrid() const { return grid; }
    Util::TouchesController& getTouchesController() { return touchesController; }
    const Util::TouchesController& getTouchesController() const { return touchesController; }

protected:
    BattleFieldLayer() = default;

    // Touches reach the controller only while set.
    bool touchEnabled = true;
    Util::TouchesController touchesController;
    BattleFieldLayerComponent::Grid* grid = nullptr;
};
