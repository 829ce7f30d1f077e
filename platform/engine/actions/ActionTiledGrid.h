#pragma once
// Tile actions: each drives a TiledGrid3D of columns x rows tiles over its
// node (see ActionGrid.h for how the grid comes and goes).
//
// Random orders (ShuffleTiles, TurnOffTiles) come from the engine's random
// source: a fixed seed gives the same order every time; kSeedFromEngine
// takes a seed from RandomSource::shared() when the action starts.

#include <vector>

#include "engine/actions/ActionGrid.h"

namespace engine {

// Every tile slides to the resting place of another one, in a random
// permutation, arriving at t = 1.
class ShuffleTiles : public TiledGrid3DAction {
public:
    static constexpr unsigned int kSeedFromEngine = 0xffffffffu;

    static ShuffleTiles* create(float duration, const Size& gridSize, unsigned int seed = kSeedFromEngine);
    bool initWithDuration(float duration, const Size& gridSize, unsigned int seed);

    // Where the tile at `position` goes (grid cells).
    Point getDelta(const Size& position) const;

    ShuffleTiles* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ShuffleTiles() = default;

private:
    unsigned int seed_ = kSeedFromEngine;
    std::vector<unsigned int> order_;
    std::vector<Point> deltas_;
};

// Tiles shrink to their centres and vanish in a front that sweeps from the
// bottom-left corner to the top-right one: tile (i, j) is shown whole while
// testFunc > 1, shrinks by transformTile while it is in (0, 1), and is off at 0.
class FadeOutTRTiles : public TiledGrid3DAction {
public:
    static FadeOutTRTiles* create(float duration, const Size& gridSize);

    // ((i + j) / ((columns + rows) * t))^6; 1 at t = 0.
    virtual float testFunc(const Size& position, float time);
    // The tile at rest.
    void turnOnTile(const Point& position);
    // All four corners at (0, 0, 0).
    void turnOffTile(const Point& position);
    // The resting tile shrunk towards its centre by (1 - distance) of half a step.
    virtual void transformTile(const Point& position, float distance);

    FadeOutTRTiles* clone() const override;
    void update(float t) override;

protected:
    FadeOutTRTiles() = default;
};

// The same front from the top-right corner to the bottom-left one.
class FadeOutBLTiles : public FadeOutTRTiles {
public:
    static FadeOutBLTiles* create(float duration, const Size& gridSize);
    float testFunc(const Size& position, float time) override;
    FadeOutBLTiles* clone() const override;

protected:
    FadeOutBLTiles() = default;
};

// Rows from the bottom up; tiles flatten vertically.
class FadeOutUpTiles : public FadeOutTRTiles {
public:
    static FadeOutUpTiles* create(float duration, const Size& gridSize);
    float testFunc(const Size& position, float time) override;
    void transformTile(const Point& position, float distance) override;
    FadeOutUpTiles* clone() const override;

protected:
    FadeOutUpTiles() = default;
};

// Rows from the top down; tiles flatten vertically.
class FadeOutDownTiles : public FadeOutUpTiles {
public:
    static FadeOutDownTiles* create(float duration, const Size& gridSize);
    float testFunc(const Size& position, float time) override;
    FadeOutDownTiles* clone() const override;

protected:
    FadeOutDownTiles() = default;
};

// Tiles switch off one by one in a random order: at t, the first
// floor(t * tiles) of the order are off and the others on.
class TurnOffTiles : public TiledGrid3DAction {
public:
    static constexpr unsigned int kSeedFromEngine = 0xffffffffu;

    static TurnOffTiles* create(float duration, const Size& gridSize, unsigned int seed = kSeedFromEngine);
    bool initWithDuration(float duration, const Size& gridSize, unsigned int seed);

    void turnOnTile(const Point& position);
    void turnOffTile(const Point& position);
    // Tile indices (column * rows + row) in switching-off order (after start).
    const std::vector<unsigned int>& getOrder() const { return order_; }

    TurnOffTiles* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TurnOffTiles() = default;

private:
    unsigned int seed_ = kSeedFromEngine;
    std::vector<unsigned int> order_;
};

}  // namespace engine
