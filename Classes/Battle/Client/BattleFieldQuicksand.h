#pragma once
// The desert's quicksand: a belt of 18 sand tiles whose corners are mapped
// onto field cells, sliding along the field's depth with a speed ramp,
// fading at the front and back edges, and wrapping around. Also the sprite
// kind both the sand tiles and the ice sheets are: a batched sprite whose
// quad is laid on field positions instead of following its transform.

#include <string>

#include "Battle/Simulation/GridVector.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"

namespace BattleFieldLayerComponent {

class GridMappedSprite : public engine::Sprite {
public:
    // The quad's corners at the layer points of these field positions
    // (vertex depth 0), written to the batch.
    void mapCorners(const FXYH& topLeft, const FXYH& topRight, const FXYH& bottomLeft, const FXYH& bottomRight);
    // Alphas of the back (top) and front (bottom) vertices; with `premultiply`
    // their colour takes the same value.
    void setEdgeAlpha(uint8_t back, uint8_t front, bool premultiply);
    // The mapped quad stays; the transform does not move it.
    void updateTransform() override;

protected:
    GridMappedSprite() = default;
};

class SpriteMappingOnGrid : public GridMappedSprite {
public:
    static SpriteMappingOnGrid* createWithSpriteFrameName(const std::string& frameName);
    ~SpriteMappingOnGrid() override;
    bool init() override;

    // Also resets the speed, the last direction and the acceleration.
    void setLoopPos(int direction, const FXYH& loopFar, const FXYH& loopNear, const FXYH& fadeFar,
                    const FXYH& fadeNear);
    void setCreatePos(const FXYH& pos);
    void changeSlideDirection(int direction);
    void setMoveSteadyValue(float value) { steady = value; }
    void calculateMoveValue(float dt);
    void calculateAlpha(float edge, bool atBack);
    void moveSprite(float dt);
    // True when the tile has left the belt and must be reconnected.
    bool checkSpritePos() const;
    void reconnectingSprite();

    int getDir() const { return dir; }
    int getLastDir() const { return lastDir; }
    float getSpeed() const { return speed; }
    float getSteady() const { return steady; }
    const FXYH& getCorner0() const { return corner0; }
    const FXYH& getCorner1() const { return corner1; }

protected:
    SpriteMappingOnGrid() = default;

    int lenY = 4;
    int lenX = 4;
    int dir = 0;
    int lastDir = 0;
    float speed = 0.f;
    float prevSpeed = 0.f;
    float steady = 0.15f;
    float accel = 0.04f;
    FXYH loopFar;
    FXYH loopNear;
    FXYH fadeFar;
    FXYH fadeNear;
    FXYH corner1;
    FXYH corner0;
};

class SpriteMappingOnGridController : public engine::SpriteBatchNode {
public:
    static constexpr int kTileCount = 18;
    static constexpr float kBeltNear = -24.f;
    static constexpr float kBeltFar = 48.f;

    static SpriteMappingOnGridController* createWithSpriteFrame(const FXYH& pos);
    ~SpriteMappingOnGridController() override;
    bool init(const FXYH& pos);
    void spreadSprite(const FXYH& pos);
    void update(float dt) override;
    void changeSlideDirection(int direction);
    void setMoveSteadyValue(float value);

protected:
    SpriteMappingOnGridController() = default;
};

}  // namespace BattleFieldLayerComponent
