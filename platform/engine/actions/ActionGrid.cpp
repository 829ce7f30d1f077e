/*
 * Puts a mesh grid on a node for an action to bend, and provides instant helpers that take the
 * grid off or allow its reuse. The grid is the shared state: it belongs to the node rather than to
 * the action, and is looked up through GridBase::gridOf() at each access. Starting an action puts
 * the grid in place, so tile reads and writes count only after startWithTarget(). ReuseGrid must
 * run before the action that is to take the grid over, because the count it raises is read at that
 * start.
 */
#include "engine/actions/ActionGrid.h"

#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// --- GridAction --------------------------------------------------------------------------

bool GridAction::initWithDuration(float duration, const Size& gridSize) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    gridSize_ = gridSize;
    return true;
}

GridBase* GridAction::getTargetGrid() const { return GridBase::gridOf(getTarget()); }

void GridAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    GridBase* current = GridBase::gridOf(target);
    // Reuse needs a positive count, an active grid and an equal size. A 16 by 12 action cannot
    // take over an 8 by 6 grid, so it falls through to a new one.
    if (current && current->getReuseGrid() > 0) {
        if (current->isActive() && current->getGridSize() == gridSize_) {
            current->reuse();
            return;
        }
        log("GridAction: the node's grid cannot be reused (inactive or of another size); starting a new one");
    }
    GridBase* grid = getGrid();
    if (!grid) {
        log("GridAction: no grid; the action changes nothing");
        return;
    }
    GridBase::setGridOf(target, grid);
    grid->setActive(true);
}

GridAction* GridAction::reverse() const {
    // The null spreads outward: Sequence, Spawn and Repeat return null from reverse() when a child
    // does.
    log("GridAction: grid actions have no reverse");
    return nullptr;
}

// --- TiledGrid3DAction -------------------------------------------------------------------

TiledGrid3DAction* TiledGrid3DAction::create(float duration, const Size& gridSize) {
    auto* action = new TiledGrid3DAction();
    action->initWithDuration(duration, gridSize);
    action->autorelease();
    return action;
}

GridBase* TiledGrid3DAction::getGrid() { return TiledGrid3D::create(gridSize_); }

// Null also when the node carries a grid of another kind, hence the checks in the tile methods
// below.
TiledGrid3D* TiledGrid3DAction::getTiledGrid() const { return dynamic_cast<TiledGrid3D*>(getTargetGrid()); }

Quad3 TiledGrid3DAction::tile(const Point& position) const {
    TiledGrid3D* grid = getTiledGrid();
    return grid ? grid->tile(position) : Quad3();
}

Quad3 TiledGrid3DAction::originalTile(const Point& position) const {
    TiledGrid3D* grid = getTiledGrid();
    return grid ? grid->originalTile(position) : Quad3();
}

void TiledGrid3DAction::setTile(const Point& position, const Quad3& coords) {
    if (TiledGrid3D* grid = getTiledGrid()) grid->setTile(position, coords);
}

TiledGrid3DAction* TiledGrid3DAction::clone() const {
    // Custom tile actions derive from this one; they copy through copyWithZone.
    if (typeid(*this) != typeid(TiledGrid3DAction)) return dynamic_cast<TiledGrid3DAction*>(copyThroughZone());
    return create(getDuration(), gridSize_);
}

void TiledGrid3DAction::update(float) {}

// --- StopGrid / ReuseGrid ----------------------------------------------------------------

StopGrid* StopGrid::create() {
    auto* action = new StopGrid();
    action->autorelease();
    return action;
}

StopGrid* StopGrid::clone() const { return create(); }

StopGrid* StopGrid::reverse() const { return create(); }

void StopGrid::update(float) {
    if (Node* target = getTarget()) GridBase::setGridOf(target, nullptr);
}

ReuseGrid* ReuseGrid::create(int times) {
    auto* action = new ReuseGrid();
    action->times_ = times;
    action->autorelease();
    return action;
}

ReuseGrid* ReuseGrid::clone() const { return create(times_); }

ReuseGrid* ReuseGrid::reverse() const { return create(times_); }

void ReuseGrid::update(float) {
    GridBase* grid = GridBase::gridOf(getTarget());
    if (grid && grid->isActive()) {
        // Adds to the count instead of replacing it: with 1 reuse left, create(2) makes it 3.
        grid->setReuseGrid(grid->getReuseGrid() + times_);
    } else {
        log("ReuseGrid: the node has no active grid");
    }
}

}  // namespace engine
