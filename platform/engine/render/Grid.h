#pragma once
// Grids: a node's drawing captured into a window-sized texture and drawn
// back as a mesh that grid actions bend. The tiled grid (TiledGrid3D) cuts
// the window into columns x rows independent tiles, each a quad that can be
// moved, shrunk or switched off.
//
// While a node has an active grid, Node::visit sends the node's own drawing
// and its children's into the grid's capture list (beforeDraw) and records
// the tiles, textured with the grid's texture, instead (afterDraw). The
// capture keeps world coordinates, so tiles are in world units (design
// points) over the whole window, whatever the node's transform: tile (i, j)
// rests on x in [i * step.x, (i + 1) * step.x], y in [j * step.y, (j + 1) *
// step.y], with step = window size / grid size. The texture has the window
// size times the content scale factor in pixels.
//
// Rasterising a window-sized capture every frame would cost far more than
// the rest of a frame, and nothing needs the pixels unless a frame is
// rasterised; so the capture is rasterised (over transparent) only when its
// pixels are asked for: getTexture(), or flushPendingCaptures(), which
// whatever rasterises a frame list calls first.
//
// A node has at most one grid, retained here (GridBase::setGridOf); grid
// actions attach one when they start, StopGrid takes it off. A node's grid
// goes when the node dies.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Node;
class Texture2D;

// A tile's corners, bottom-left, bottom-right, top-left, top-right.
struct Quad3 {
    Vertex3F bl;
    Vertex3F br;
    Vertex3F tl;
    Vertex3F tr;
    constexpr bool operator==(const Quad3& o) const { return bl == o.bl && br == o.br && tl == o.tl && tr == o.tr; }
    constexpr bool operator!=(const Quad3& o) const { return !(*this == o); }
};

namespace gridcount {
// Mirrors the node-to-grid map's size (Grid.cpp keeps it).
extern std::size_t attached;
}  // namespace gridcount

class GridBase : public Ref {
public:
    // Columns and rows each at most this many.
    static constexpr int kMaxGridCells = 256;

    ~GridBase() override;

    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    // How many more grid actions may take this grid over as it is (ReuseGrid).
    int getReuseGrid() const { return reuseGrid_; }
    void setReuseGrid(int times) { reuseGrid_ = times; }
    // Columns (width) and rows (height).
    const Size& getGridSize() const { return gridSize_; }
    // One tile's size in world units.
    const Point& getStep() const { return step_; }
    // Holding the node's last drawing (rasterised now when it was not yet).
    Texture2D* getTexture();
    // What the node drew into the grid in the last frame.
    const CommandList& getCapturedCommands() const { return capture_; }
    // Whether the last capture still waits to be rasterised.
    bool hasPendingCapture() const { return pending_; }
    // Rasterises the pending capture of every grid attached to a node.
    static void flushPendingCaptures();

    // Called by Node::visit around the node's drawing.
    virtual void beforeDraw();
    virtual void afterDraw(Node* target);
    // Records the mesh (world space).
    virtual void blit(const Node* target) = 0;
    // The current mesh becomes the resting one (a grid action taking over).
    virtual void reuse() = 0;

    // --- which node has which grid -----------------------------------------
    static GridBase* gridOf(const Node* node);
    // Retains `grid` (null takes the node's grid off).
    static void setGridOf(const Node* node, GridBase* grid);
    // The node's grid when it is active: what Node::visit asks (inline: with
    // no grid attached anywhere, one load and no call).
    static GridBase* activeGridOf(const Node* node) {
        return gridcount::attached == 0 ? nullptr : activeAttachedGridOf(node);
    }
    // Node's destructor: drops the node's grid.
    static void forgetNode(const Node* node) {
        if (gridcount::attached != 0) setGridOf(node, nullptr);
    }
    static std::size_t attachedGridCount();

protected:
    GridBase() = default;
    // False for a grid size outside 1..kMaxGridCells or a window the texture
    // cannot hold.
    bool initWithSize(const Size& gridSize);
    virtual void calculateVertexPoints() = 0;

    Size gridSize_;
    Point step_;
    Size windowSize_;

    // The texture as drawn with (no rasterising).
    Texture2D* rawTexture() const { return texture_; }

private:
    void rasterizeCapture();
    static GridBase* activeAttachedGridOf(const Node* node);

    Texture2D* texture_ = nullptr;
    CommandList capture_;
    std::vector<uint8_t> stencil_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool active_ = false;
    int reuseGrid_ = 0;
    bool capturing_ = false;
    bool pending_ = false;
};

class TiledGrid3D : public GridBase {
public:
    // Null (and a log line) for an unusable size.
    static TiledGrid3D* create(const Size& gridSize);

    // Tiles by (column, row); outside the grid a tile is all zero and
    // setTile does nothing.
    Quad3 tile(const Point& position) const;
    Quad3 originalTile(const Point& position) const;
    void setTile(const Point& position, const Quad3& coords);

    // The quads of the last blit, tile by tile (column-major), in world space.
    const std::vector<V3F_C4B_T2F_Quad>& getQuads() const { return quads_; }

    void blit(const Node* target) override;
    void reuse() override;

protected:
    TiledGrid3D() = default;
    void calculateVertexPoints() override;

private:
    int indexOf(const Point& position) const;

    std::vector<Quad3> vertices_;
    std::vector<Quad3> originalVertices_;
    // uv of each tile's resting corners (tl, bl, tr, br).
    std::vector<Tex2F> texCoords_;
    std::vector<V3F_C4B_T2F_Quad> quads_;
};

}  // namespace engine
