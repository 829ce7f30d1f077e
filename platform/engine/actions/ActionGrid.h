#pragma once
// Actions that show their node through a grid (render/Grid.h).
//
// A grid action attaches a new grid of its size to its node when it starts
// (or takes over the node's grid when ReuseGrid allowed it), and bends the
// grid's mesh in update(t). The grid stays when the action ends, frozen at
// its last shape, until StopGrid takes it off and the node draws as usual
// again: the usual ending is Sequence(gridAction, ..., StopGrid).

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"
#include "engine/render/Grid.h"

namespace engine {

class GridAction : public ActionInterval {
public:
    // Grid size in columns (width) and rows (height).
    bool initWithDuration(float duration, const Size& gridSize);

    const Size& getGridSize() const { return gridSize_; }
    // A new grid of this action's kind (autoreleased), or null.
    virtual GridBase* getGrid() = 0;
    // The grid on the node being changed (null before start).
    GridBase* getTargetGrid() const;

    void startWithTarget(Node* target) override;
    // Grids do not run backwards: null and a log line.
    GridAction* reverse() const override;

protected:
    GridAction() = default;

    Size gridSize_;
};

// A grid action over a TiledGrid3D: tiles by (column, row).
class TiledGrid3DAction : public GridAction {
public:
    // The tiles do not move: a base for custom tile actions.
    static TiledGrid3DAction* create(float duration, const Size& gridSize);

    GridBase* getGrid() override;
    // The node's tiled grid; null when it has none.
    TiledGrid3D* getTiledGrid() const;

    // The tile as it is now, as it rests, and a new shape for it. Without a
    // grid, zero quads and no effect.
    Quad3 tile(const Point& position) const;
    Quad3 originalTile(const Point& position) const;
    void setTile(const Point& position, const Quad3& coords);

    TiledGrid3DAction* clone() const override;
    void update(float t) override;

protected:
    TiledGrid3DAction() = default;
};

// Takes the node's grid off; the node draws as usual again.
class StopGrid : public ActionInstant {
public:
    static StopGrid* create();
    StopGrid* clone() const override;
    StopGrid* reverse() const override;
    void update(float t) override;

protected:
    StopGrid() = default;
};

// Lets the next `times` grid actions on the node take its grid over as it
// is (their resting mesh is the current one) instead of starting anew.
class ReuseGrid : public ActionInstant {
public:
    static ReuseGrid* create(int times);
    ReuseGrid* clone() const override;
    ReuseGrid* reverse() const override;
    void update(float t) override;

protected:
    ReuseGrid() = default;
    int times_ = 1;
};

}  // namespace engine
