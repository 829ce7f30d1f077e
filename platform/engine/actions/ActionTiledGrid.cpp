/*
 * Moves, shrinks and blanks the tiles of a grid as time passes. A create function allocates,
 * initialises and autoreleases the action, the start sets up the state of one run, and update
 * rewrites the tiles for the given t. Tiles are computed from originalTile rather than from the
 * last frame, so the picture depends on t and on any order drawn at the start, not on earlier
 * updates. Random orders number tiles as column * rows + row.
 */
#include "engine/actions/ActionTiledGrid.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "engine/render/RandomSource.h"

namespace engine {

namespace {

// Shuffles the indices 0 to count - 1 in place by swapping each slot, from the last one down, with
// a picked one, so every index appears exactly once. When seed equals seedFromEngine, the seed is
// drawn from the shared source, which advances that source.
std::vector<unsigned int> shuffledOrder(std::size_t count, unsigned int seed, unsigned int seedFromEngine) {
    RandomSource random(seed == seedFromEngine ? RandomSource::shared().nextU32() : seed);
    std::vector<unsigned int> order(count);
    std::iota(order.begin(), order.end(), 0u);
    for (std::size_t i = count; i > 1; --i) {
        const std::size_t j = random.nextBelow(static_cast<uint32_t>(i));
        std::swap(order[i - 1], order[j]);
    }
    return order;
}

int columnsOf(const Size& s) { return static_cast<int>(s.width); }
int rowsOf(const Size& s) { return static_cast<int>(s.height); }

template <class T>
T* created(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

// --- ShuffleTiles ------------------------------------------------------------------------

ShuffleTiles* ShuffleTiles::create(float duration, const Size& gridSize, unsigned int seed) {
    auto* action = new ShuffleTiles();
    action->initWithDuration(duration, gridSize, seed);
    return created(action);
}

bool ShuffleTiles::initWithDuration(float duration, const Size& gridSize, unsigned int seed) {
    seed_ = seed;
    return TiledGrid3DAction::initWithDuration(duration, gridSize);
}

// Copies the seed, not the order: with a fixed seed the clone shuffles alike, with kSeedFromEngine
// it draws another seed at its own start.
ShuffleTiles* ShuffleTiles::clone() const { return create(getDuration(), gridSize_, seed_); }

// Reads order_, so before the start the answer is a zero offset. With 3 rows, tile (1, 2) has
// index 5; if order_[5] is 7, the destination is (7 / 3, 7 % 3) = (2, 1) and the offset (1, -1).
Point ShuffleTiles::getDelta(const Size& position) const {
    const int rows = rowsOf(gridSize_);
    const std::size_t index = static_cast<std::size_t>(position.width) * rows + static_cast<std::size_t>(position.height);
    if (rows <= 0 || index >= order_.size()) return Point();
    const unsigned int to = order_[index];
    return Point(static_cast<float>(to / rows) - position.width, static_cast<float>(to % rows) - position.height);
}

void ShuffleTiles::startWithTarget(Node* target) {
    TiledGrid3DAction::startWithTarget(target);
    // Without a grid (an unusable size) there is nothing to order.
    const bool hasGrid = getTiledGrid() != nullptr;
    const int columns = hasGrid ? columnsOf(gridSize_) : 0;
    const int rows = hasGrid ? rowsOf(gridSize_) : 0;
    const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    // Must be filled before the loop below, since getDelta looks each destination up in it.
    order_ = shuffledOrder(count, seed_, kSeedFromEngine);
    deltas_.assign(count, Point());
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            deltas_[static_cast<std::size_t>(i) * rows + j] =
                getDelta(Size(static_cast<float>(i), static_cast<float>(j)));
        }
    }
}

void ShuffleTiles::update(float t) {
    TiledGrid3D* grid = getTiledGrid();
    const int columns = columnsOf(gridSize_);
    const int rows = rowsOf(gridSize_);
    // deltas_ stays empty until a start that finds a grid; the size check keeps the indexing below
    // in range.
    if (!grid || deltas_.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) return;
    const Point step = grid->getStep();
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const Point cell(static_cast<float>(i), static_cast<float>(j));
            const Point d = deltas_[static_cast<std::size_t>(i) * rows + j] * t;
            // Offsets count cells, and the step scales them to the grid's units: with a step of 20
            // by 20, an offset of (1, -1) at t = 0.5 gives dx = 10 and dy = -10.
            const float dx = d.x * step.x, dy = d.y * step.y;
            Quad3 q = originalTile(cell);
            q.bl.x += dx; q.br.x += dx; q.tl.x += dx; q.tr.x += dx;
            q.bl.y += dy; q.br.y += dy; q.tl.y += dy; q.tr.y += dy;
            setTile(cell, q);
        }
    }
}

// --- FadeOutTRTiles and friends ------------------------------------------------------------

FadeOutTRTiles* FadeOutTRTiles::create(float duration, const Size& gridSize) {
    auto* action = new FadeOutTRTiles();
    action->initWithDuration(duration, gridSize);
    return created(action);
}

FadeOutTRTiles* FadeOutTRTiles::clone() const { return create(getDuration(), gridSize_); }

// In a 4 x 4 grid at t = 0.5 the divisor is 4: tile (1, 1) gets 0.5^6, about 0.016, and is nearly
// gone, while tile (2, 2) gets 1 and is whole. The high power keeps the shrinking band narrow. The
// guard avoids dividing by zero at t = 0.
float FadeOutTRTiles::testFunc(const Size& position, float time) {
    const float nx = gridSize_.width * time, ny = gridSize_.height * time;
    if (nx + ny == 0.f) return 1.f;
    return std::pow((position.width + position.height) / (nx + ny), 6.f);
}

void FadeOutTRTiles::turnOnTile(const Point& position) { setTile(position, originalTile(position)); }

void FadeOutTRTiles::turnOffTile(const Point& position) { setTile(position, Quad3()); }

void FadeOutTRTiles::transformTile(const Point& position, float distance) {
    TiledGrid3D* grid = getTiledGrid();
    if (!grid) return;
    // With a step of 20 and a distance of 0.25, each side moves in by 7.5, leaving a tile 5 wide.
    const Point half = grid->getStep() * 0.5f * (1.f - distance);
    Quad3 q = originalTile(position);
    q.bl.x += half.x; q.bl.y += half.y;
    q.br.x -= half.x; q.br.y += half.y;
    q.tl.x += half.x; q.tl.y -= half.y;
    q.tr.x -= half.x; q.tr.y -= half.y;
    setTile(position, q);
}

// Runs for the subclasses too, which steer it through testFunc and transformTile. Tiles at 1 or
// more are rewritten at rest, not skipped, so they recover if t goes backwards.
void FadeOutTRTiles::update(float t) {
    if (!getTiledGrid()) return;
    const int columns = columnsOf(gridSize_);
    const int rows = rowsOf(gridSize_);
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const Point cell(static_cast<float>(i), static_cast<float>(j));
            const float distance = testFunc(Size(cell.x, cell.y), t);
            if (distance == 0.f) {
                turnOffTile(cell);
            } else if (distance < 1.f) {
                transformTile(cell, distance);
            } else {
                turnOnTile(cell);
            }
        }
    }
}

FadeOutBLTiles* FadeOutBLTiles::create(float duration, const Size& gridSize) {
    auto* action = new FadeOutBLTiles();
    action->initWithDuration(duration, gridSize);
    return created(action);
}

FadeOutBLTiles* FadeOutBLTiles::clone() const { return create(getDuration(), gridSize_); }

// The ratio is turned over and the front sum shrinks with time. In a 4 x 4 grid at t = 0.5, tile
// (3, 3) gets (4 / 6)^6, about 0.09, while tile (1, 1) gets 64 and stays whole.
float FadeOutBLTiles::testFunc(const Size& position, float time) {
    const float nx = gridSize_.width * (1.f - time), ny = gridSize_.height * (1.f - time);
    if (position.width + position.height == 0.f) return 1.f;
    return std::pow((nx + ny) / (position.width + position.height), 6.f);
}

FadeOutUpTiles* FadeOutUpTiles::create(float duration, const Size& gridSize) {
    auto* action = new FadeOutUpTiles();
    action->initWithDuration(duration, gridSize);
    return created(action);
}

FadeOutUpTiles* FadeOutUpTiles::clone() const { return create(getDuration(), gridSize_); }

// Only the row counts, so a whole row changes together. With 4 rows at t = 0.5, row 1 gets 0.5^6
// and row 2 gets 1.
float FadeOutUpTiles::testFunc(const Size& position, float time) {
    const float ny = gridSize_.height * time;
    if (ny == 0.f) return 1.f;
    return std::pow(position.height / ny, 6.f);
}

// x is left alone, so the tile closes to a horizontal line of full width.
void FadeOutUpTiles::transformTile(const Point& position, float distance) {
    TiledGrid3D* grid = getTiledGrid();
    if (!grid) return;
    const float half = grid->getStep().y * 0.5f * (1.f - distance);
    Quad3 q = originalTile(position);
    q.bl.y += half;
    q.br.y += half;
    q.tl.y -= half;
    q.tr.y -= half;
    setTile(position, q);
}

FadeOutDownTiles* FadeOutDownTiles::create(float duration, const Size& gridSize) {
    auto* action = new FadeOutDownTiles();
    action->initWithDuration(duration, gridSize);
    return created(action);
}

FadeOutDownTiles* FadeOutDownTiles::clone() const { return create(getDuration(), gridSize_); }

// Turns the ratio of FadeOutUpTiles over, so higher rows shrink first.
float FadeOutDownTiles::testFunc(const Size& position, float time) {
    const float ny = gridSize_.height * (1.f - time);
    if (position.height == 0.f) return 1.f;
    return std::pow(ny / position.height, 6.f);
}

// --- TurnOffTiles --------------------------------------------------------------------------

TurnOffTiles* TurnOffTiles::create(float duration, const Size& gridSize, unsigned int seed) {
    auto* action = new TurnOffTiles();
    action->initWithDuration(duration, gridSize, seed);
    return created(action);
}

bool TurnOffTiles::initWithDuration(float duration, const Size& gridSize, unsigned int seed) {
    seed_ = seed;
    return TiledGrid3DAction::initWithDuration(duration, gridSize);
}

TurnOffTiles* TurnOffTiles::clone() const { return create(getDuration(), gridSize_, seed_); }

void TurnOffTiles::turnOnTile(const Point& position) { setTile(position, originalTile(position)); }

void TurnOffTiles::turnOffTile(const Point& position) { setTile(position, Quad3()); }

void TurnOffTiles::startWithTarget(Node* target) {
    TiledGrid3DAction::startWithTarget(target);
    // Without a grid (an unusable size) there is nothing to order.
    const bool hasGrid = getTiledGrid() != nullptr;
    const int columns = hasGrid ? columnsOf(gridSize_) : 0;
    const int rows = hasGrid ? rowsOf(gridSize_) : 0;
    const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    order_ = shuffledOrder(count, seed_, kSeedFromEngine);
}

void TurnOffTiles::update(float t) {
    const int rows = rowsOf(gridSize_);
    if (rows <= 0 || order_.empty()) return;
    // The cast drops the fraction: 12 tiles at t = 0.3 give 3.6, so 3 are off. A negative t is
    // raised to 0 because the count is unsigned; beyond t = 1 every tile is off.
    const std::size_t off = static_cast<std::size_t>(std::max(0.f, t) * static_cast<float>(order_.size()));
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const unsigned int index = order_[i];
        const Point cell(static_cast<float>(index / rows), static_cast<float>(index % rows));
        if (i < off) {
            turnOffTile(cell);
        } else {
            turnOnTile(cell);
        }
    }
}

}  // namespace engine
