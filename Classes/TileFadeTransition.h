#pragma once
// The game's standard scene change: the incoming scene appears over the
// outgoing one in tiles that grow from the bottom-left corner outward, each
// from a horizontal line to its full height. The first frames show only the
// outgoing scene; the incoming one is drawn from the frame after its grid
// action has started, so it never shows whole before its tiles.

#include "engine/actions/ActionGrid.h"
#include "engine/scene/TransitionScene.h"

namespace Test {

class TileFadeTransition : public engine::TransitionScene, public engine::TransitionEaseScene {
public:
    enum DrawStage {
        kStageOutOnly = 0,      // only the outgoing scene is drawn
        kStageInVisible = 1,    // the incoming scene became visible in this frame
        kStageTransition = 2,   // both scenes, the incoming one on top
    };

    // Null when the initialisation fails.
    static TileFadeTransition* create(float duration, engine::Scene* scene);

    void onEnter() override;
    void draw() override;
    // ⌊window width / window height × 32⌋ columns by 16 rows.
    static engine::Size gridSizeForWindow(const engine::Size& window);
    virtual engine::ActionInterval* actionWithSize(const engine::Size& gridSize);
    engine::ActionInterval* easeActionWithAction(engine::ActionInterval* action) override { return action; }
    // Only moves stage 0 on to 1.
    void setVisibleInScene();

    int getDrawStage() const { return mDrawStage; }

protected:
    TileFadeTransition() = default;
    void sceneOrder() override;

private:
    int mDrawStage = kStageOutOnly;
};

// Shows the tiles of its node's grid from the bottom-left corner outward.
class FadeInTRTiles : public engine::TiledGrid3DAction {
public:
    static FadeInTRTiles* create(float duration, const engine::Size& gridSize);

    void update(float progress) override;
    // ((i + j) / ((columns + rows) × t))^8; 0 when t is 0.
    virtual float testFunc(const engine::Size& position, float time);
    // The resting tile squeezed vertically towards its middle line by `distance` of half a step.
    virtual void transformTile(const engine::Point& position, float distance);
    void turnOnTile(const engine::Point& position);
    void turnOffTile(const engine::Point& position);

    FadeInTRTiles* clone() const override;

protected:
    FadeInTRTiles() = default;
};

}  // namespace Test
