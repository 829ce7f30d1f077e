/*
 * Keeps the map from nodes to their grids, captures a node's drawing into a command list, and
 * draws it back as a mesh of textured tiles. In a frame, beforeDraw redirects recording into the
 * capture, the node draws, and afterDraw ends the capture and records the tiles in its place. The
 * capture is turned into pixels later, on demand, which the pending and capturing flags
 * coordinate. Grid actions move the tile corners between frames while the texture coordinates stay
 * fixed, so each tile carries its own piece of the picture.
 */
#include "engine/render/Grid.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace engine {

// Node::visit and ~Node pay one load of it when no grid is attached anywhere.
std::size_t gridcount::attached = 0;

namespace {

using GridMap = std::unordered_map<const Node*, GridBase*>;

// Created on first use and never freed, so it outlives any node or grid that still asks for it.
// The reset hook moves the entries into a local map and zeroes the count before releasing them, so
// code run by a grid's destruction sees an empty map and not one being iterated.
GridMap& grids() {
    static GridMap* map = [] {
        auto* m = new GridMap();
        registerStateReset("engine.render.grids", [m] {
            GridMap dropped;
            dropped.swap(*m);
            gridcount::attached = 0;
            for (auto& entry : dropped) entry.second->release();
        });
        return m;
    }();
    return *map;
}

}  // namespace

// --- which node has which grid ---------------------------------------------------------

GridBase* GridBase::gridOf(const Node* node) {
    // The count is tested first, so a lookup with nothing attached does not even create the map.
    if (gridcount::attached == 0 || !node) return nullptr;
    const GridMap& map = grids();
    auto it = map.find(node);
    return it == map.end() ? nullptr : it->second;
}

// Attaching, replacing and detaching all pass here, which keeps the map, the reference counts and
// gridcount::attached in step. Setting the grid a node already has changes nothing.
void GridBase::setGridOf(const Node* node, GridBase* grid) {
    if (!node) return;
    GridMap& map = grids();
    GridBase* old = nullptr;
    auto it = map.find(node);
    if (it != map.end()) {
        old = it->second;
        if (old == grid) return;
    }
    if (grid) {
        grid->retain();
        map[node] = grid;
    } else if (it != map.end()) {
        map.erase(it);
    }
    gridcount::attached = map.size();
    // Released last, once the map and the count are final: this may destroy the old grid, and
    // nothing may find it through the map by then.
    if (old) old->release();
}

GridBase* GridBase::activeAttachedGridOf(const Node* node) {
    GridBase* grid = gridOf(node);
    return grid && grid->isActive() ? grid : nullptr;
}

std::size_t GridBase::attachedGridCount() { return gridcount::attached; }

// --- GridBase --------------------------------------------------------------------------

GridBase::~GridBase() { safeRelease(texture_); }

// Fractions are cut off: 12.7 x 8 gives 12 columns and 8 rows. On false the grid is not usable and
// the caller has to release it, as create() does.
bool GridBase::initWithSize(const Size& gridSize) {
    const int columns = static_cast<int>(gridSize.width);
    const int rows = static_cast<int>(gridSize.height);
    // Written as a negated comparison so that a NaN size is refused as well.
    if (!(gridSize.width >= 1.f) || !(gridSize.height >= 1.f) || columns > kMaxGridCells || rows > kMaxGridCells) {
        log("Grid: %g x %g is not a grid size (1 to %d columns and rows)", gridSize.width, gridSize.height,
            kMaxGridCells);
        return false;
    }
    Director* director = Director::getInstance();
    windowSize_ = director->getWinSize();
    const float scale = director->getContentScaleFactor();
    // Rounded, not truncated, so a product such as 1919.9999 still gives 1920 pixels.
    pixelsWide_ = static_cast<int>(std::lround(windowSize_.width * scale));
    pixelsHigh_ = static_cast<int>(std::lround(windowSize_.height * scale));
    if (pixelsWide_ <= 0 || pixelsHigh_ <= 0) {
        log("Grid: no window to capture");
        return false;
    }
    std::vector<uint8_t> clear(static_cast<std::size_t>(pixelsWide_) * pixelsHigh_ * 4, 0);
    Texture2D* texture = Texture2D::create();
    if (!texture->initWithData(clear.data(), pixelsWide_, pixelsHigh_, true)) return false;
    safeAssign(texture_, texture);
    stencil_.assign(static_cast<std::size_t>(pixelsWide_) * pixelsHigh_, 0);

    gridSize_ = Size(static_cast<float>(columns), static_cast<float>(rows));
    step_ = Point(windowSize_.width / gridSize_.width, windowSize_.height / gridSize_.height);
    // Must come after the window size, grid size and step are set, since the override computes the
    // mesh from all three.
    calculateVertexPoints();
    return true;
}

void GridBase::flushPendingCaptures() {
    if (gridcount::attached == 0) return;
    // The candidates are gathered before any rasterising, so the map is not iterated while that
    // work runs. A grid in the middle of capturing is left out because its command list is still
    // being filled.
    std::vector<GridBase*> pending;
    for (const auto& entry : grids()) {
        if (entry.second->pending_ && !entry.second->capturing_) pending.push_back(entry.second);
    }
    // Rasterising one capture may flush the others first (a grid inside
    // another one's drawing), so each is checked again.
    for (GridBase* grid : pending) {
        if (grid->pending_) grid->rasterizeCapture();
    }
}

Texture2D* GridBase::getTexture() {
    // Asked for during a capture, the texture keeps the pixels of the last rasterised one, since
    // the new list is incomplete.
    if (pending_ && !capturing_) rasterizeCapture();
    return texture_;
}

void GridBase::rasterizeCapture() {
    // First, so that a flush from inside the rasteriser does not come back here.
    pending_ = false;
    uint8_t* pixels = texture_->getMutablePixels();
    // Texture and stencil buffer are reused from capture to capture, so both are cleared or the
    // previous picture would show through.
    std::fill(pixels, pixels + static_cast<std::size_t>(pixelsWide_) * pixelsHigh_ * 4, uint8_t{0});
    std::fill(stencil_.begin(), stencil_.end(), uint8_t{0});
    rasterize(capture_, pixels, stencil_.data(), pixelsWide_, pixelsHigh_);
}

void GridBase::beforeDraw() {
    DrawRecorder& recorder = DrawRecorder::getInstance();
    // The node keeps its place in the window: the capture starts from its world transform.
    const AffineTransform world = recorder.getTransform();
    recorder.beginTarget(&capture_, pixelsWide_, pixelsHigh_, Director::getInstance()->getContentScaleFactor());
    recorder.pushAbsoluteTransform(world);
    capturing_ = true;
}

void GridBase::afterDraw(Node* target) {
    // Without a matching beforeDraw there is no target to end and nothing to show.
    if (!capturing_) return;
    capturing_ = false;
    DrawRecorder& recorder = DrawRecorder::getInstance();
    recorder.endTarget();
    // A capture nobody looked at is simply replaced by this one.
    pending_ = true;
    // Tile corners are already in world units; under the node's own transform they would be moved
    // twice.
    recorder.pushAbsoluteTransform(AffineTransform::identity());
    blit(target);
    recorder.popTransform();
}

// --- TiledGrid3D -------------------------------------------------------------------------

TiledGrid3D* TiledGrid3D::create(const Size& gridSize) {
    auto* grid = new TiledGrid3D();
    if (grid->initWithSize(gridSize)) {
        grid->autorelease();
        return grid;
    }
    grid->release();
    return nullptr;
}

// Builds the flat mesh, column by column. With a 960 x 640 window and a 12 x 8 grid, step is 80 x
// 80; tile (1, 2) has index 8 * 1 + 2 = 10 and covers x 80 to 160, y 160 to 240.
void TiledGrid3D::calculateVertexPoints() {
    const int columns = static_cast<int>(gridSize_.width);
    const int rows = static_cast<int>(gridSize_.height);
    const std::size_t count = static_cast<std::size_t>(columns) * rows;
    vertices_.assign(count, Quad3());
    texCoords_.assign(count * 4, Tex2F());
    quads_.assign(count, V3F_C4B_T2F_Quad());
    // World y points up while texture rows run from the top, so v is flipped: y 160 in a 640 high
    // window gives v 0.75.
    auto uv = [this](float x, float y) { return Tex2F{x / windowSize_.width, 1.f - y / windowSize_.height}; };
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const std::size_t i = static_cast<std::size_t>(rows) * x + y;
            const float x1 = step_.x * static_cast<float>(x);
            const float x2 = x1 + step_.x;
            const float y1 = step_.y * static_cast<float>(y);
            const float y2 = y1 + step_.y;
            Quad3& q = vertices_[i];
            q.bl = {x1, y1, 0.f};
            q.br = {x2, y1, 0.f};
            q.tl = {x1, y2, 0.f};
            q.tr = {x2, y2, 0.f};
            // Four entries per tile in the order tl, bl, tr, br; blit() reads them back in the
            // same order.
            texCoords_[i * 4] = uv(x1, y2);
            texCoords_[i * 4 + 1] = uv(x1, y1);
            texCoords_[i * 4 + 2] = uv(x2, y2);
            texCoords_[i * 4 + 3] = uv(x2, y1);
        }
    }
    originalVertices_ = vertices_;
}

// Fractions are dropped, so (2.9, 1) means tile (2, 1). The sign is tested on the float because
// -0.5 would truncate to 0 and pass as a valid column; NaN fails the same test.
int TiledGrid3D::indexOf(const Point& position) const {
    const int x = static_cast<int>(position.x);
    const int y = static_cast<int>(position.y);
    const int columns = static_cast<int>(gridSize_.width);
    const int rows = static_cast<int>(gridSize_.height);
    if (!(position.x >= 0.f) || !(position.y >= 0.f) || x >= columns || y >= rows) return -1;
    return rows * x + y;
}

Quad3 TiledGrid3D::tile(const Point& position) const {
    const int i = indexOf(position);
    return i < 0 ? Quad3() : vertices_[static_cast<std::size_t>(i)];
}

Quad3 TiledGrid3D::originalTile(const Point& position) const {
    const int i = indexOf(position);
    return i < 0 ? Quad3() : originalVertices_[static_cast<std::size_t>(i)];
}

// Changes the current mesh only. The resting corners stay as they were, and the change shows at
// the next blit.
void TiledGrid3D::setTile(const Point& position, const Quad3& coords) {
    const int i = indexOf(position);
    if (i >= 0) vertices_[static_cast<std::size_t>(i)] = coords;
}

// Each call uses up one permitted takeover; with none left the resting mesh is kept.
void TiledGrid3D::reuse() {
    if (getReuseGrid() <= 0) return;
    originalVertices_ = vertices_;
    setReuseGrid(getReuseGrid() - 1);
}

// Copies the current corners into the quads with the fixed texture coordinates. White at full
// alpha leaves the captured colours as they are.
void TiledGrid3D::blit(const Node* target) {
    const Color4B white(255, 255, 255, 255);
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const Quad3& v = vertices_[i];
        V3F_C4B_T2F_Quad& q = quads_[i];
        q.tl.vertices = v.tl;
        q.bl.vertices = v.bl;
        q.tr.vertices = v.tr;
        q.br.vertices = v.br;
        q.tl.texCoords = texCoords_[i * 4];
        q.bl.texCoords = texCoords_[i * 4 + 1];
        q.tr.texCoords = texCoords_[i * 4 + 2];
        q.br.texCoords = texCoords_[i * 4 + 3];
        q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = white;
    }
    DrawState state;
    state.node = target;
    // Taken raw, because getTexture() would rasterise the capture every frame, even when nobody
    // needs the pixels.
    state.texture = rawTexture();
    state.program = ShaderCache::getInstance()->programForKey(kShaderPositionTexture);
    // The texture was set up with premultiplied alpha, so the blend must not multiply by alpha
    // again.
    state.blend = BlendFunc::alphaPremultiplied();
    DrawRecorder::getInstance().drawQuads(state, quads_.data(), quads_.size());
}

}  // namespace engine
