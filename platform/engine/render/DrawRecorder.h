#pragma once
// The draw recorder: what a GPU would have been asked to draw this frame.
//
// Every frame the director visits the running scene; the outermost visit
// (Node::visit at depth 0, not inside a render texture) clears the frame's
// CommandList, and each drawing node appends commands to it. Tests read
// DrawRecorder::getInstance().getLastFrame(); the rasteriser turns a list into
// pixels (screenshots, render textures).
//
// How a node records its draw
// ---------------------------
// Node::visit keeps the model-view transform: a VisitScope pushes the node's
// node-to-parent transform on entry and pops it on exit, so inside draw() the
// recorder's current transform is the node's node-to-world transform. A
// node's draw() builds its vertices in its own space and hands them over:
//
//     void MyNode::draw() {
//         DrawState state = DrawState::forNode(this);   // program, node
//         state.texture = texture_;
//         state.blend = blendFunc_;
//         DrawRecorder::getInstance().drawQuads(state, &quad_, 1);
//     }
//
// drawQuads / drawTriangles / drawLines / drawPoints transform the vertices to
// world space (design units, y up), snapshot the program's uniform values and
// stamp the command with the current clip. A node that overrides visit() must
// open a VisitScope itself (DrawRecorder::VisitScope scope(this);) before
// drawing and visiting children.
//
// Clipping: pushScissor(worldRect)/popScissor() nest (each intersects the
// enclosing one). Stencils: beginStencilMask(inverted, alphaThreshold)
// records a ClearStencil command for a new stencil layer and makes every
// following command a stencil write (no colour) for that layer, where the
// fragment's alpha is above the threshold (every covered pixel when the
// threshold is 1 or more); endStencilMask() switches back to colour drawing
// with the test "every layer up to this one is set"; popStencil() leaves the
// layer. With `inverted` the drawn shape is cut out instead. Eight layers at
// most; beginStencilMask returns -1 (and clips nothing) beyond that.
//
// Tilts: pushTiltX(pivot, degrees) ... popTilt() turn what is drawn between
// them about the line through `pivot` (the current node space) along the x
// axis and project it as the usual 3D projection does (the eye over the
// window's centre at height / 1.1566, a 60-degree view): the vertices are
// recorded already projected, and their uv interpolate across them as any
// others. Inside a tilt getTransform() is relative to the tilt (it starts
// again from identity), so clip rectangles there are not tilted.
//
// Render targets: beginTarget(list, ...) sends commands to another list (a
// render texture's) with a fresh transform and clip; endTarget() returns.
//
// Batching: consecutive quads of the same texture, program, uniform values,
// blend, clip and stencil are one batch, whichever nodes drew them, as a
// batching renderer would send them; the rasteriser draws batches(). Which
// node drew what stays known: commands() lists the draws per node (a node's
// consecutive quads in one state are one command), cut out of the batches.
//
// Cost: batches, vertices and node spans live in vectors that keep their
// capacity from frame to frame, so a steady frame allocates nothing. Textures and programs
// a frame refers to are retained by the list until it is cleared; nodes are
// kept only as pointers to compare (never dereference DrawCommand::node).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Ref;
class ShaderProgram;
class Texture2D;

enum class Primitive : uint8_t {
    // 4 vertices per quad in the order tl, bl, tr, br.
    Quads,
    // 3 vertices per triangle.
    Triangles,
    // 2 vertices per segment.
    Lines,
    // 1 vertex per point.
    Points,
    // No vertices: sets the command's stencil write bits over the whole target.
    ClearStencil,
};

struct StencilState {
    // Bits this command writes instead of colour (0: a colour command).
    uint8_t writeMask = 0;
    // Whether the written bits become 1 or 0.
    bool writeValue = false;
    // Fragments with alpha at or below this do not write (>= 1: every covered pixel writes).
    float alphaThreshold = 1.f;
    // Bits that must all be 1 for a fragment to be drawn (0: no test).
    uint8_t testMask = 0;

    bool operator==(const StencilState& o) const {
        return writeMask == o.writeMask && writeValue == o.writeValue && alphaThreshold == o.alphaThreshold &&
               testMask == o.testMask;
    }
};

// What a node passes along with its vertices.
struct DrawState {
    const Texture2D* texture = nullptr;
    ShaderProgram* program = nullptr;
    BlendFunc blend = BlendFunc::alphaPremultiplied();
    const Node* node = nullptr;
    // Pixels.
    float lineWidth = 1.f;
    float pointSize = 1.f;

    // The node and its program (Node::getGLProgram).
    static DrawState forNode(const Node* node) {
        DrawState state;
        state.node = node;
        state.program = node ? node->getGLProgram() : nullptr;
        return state;
    }
};

struct DrawCommand {
    // Every member has its initialiser: a new command (one per draw) is not
    // zeroed as a whole before they run.
    DrawCommand() {}
    // Every member given: the recorder's new command, one store for each.
    DrawCommand(Primitive primitive_, uint32_t firstVertex_, uint32_t vertexCount_, const Texture2D* texture_,
                const ShaderProgram* program_, BlendFunc blend_, const Node* node_, float lineWidth_, float pointSize_,
                bool scissorEnabled_, const Rect& scissor_, const StencilState& stencil_, int32_t uniformOffset_)
        : primitive(primitive_), firstVertex(firstVertex_), vertexCount(vertexCount_), texture(texture_),
          program(program_), blend(blend_), node(node_), lineWidth(lineWidth_), pointSize(pointSize_),
          scissorEnabled(scissorEnabled_), scissor(scissor_), stencil(stencil_), uniformOffset(uniformOffset_) {}

    Primitive primitive = Primitive::Quads;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    const Texture2D* texture = nullptr;
    const ShaderProgram* program = nullptr;
    BlendFunc blend;
    const Node* node = nullptr;
    float lineWidth = 1.f;
    float pointSize = 1.f;
    bool scissorEnabled = false;
    // World space (design units).
    Rect scissor;
    StencilState stencil;
    // Into the list's uniform values (the program's block when recorded); -1: none.
    int32_t uniformOffset = -1;

    // Quads: vertexCount / 4, triangles: / 3 ...
    std::size_t primitiveCount() const;
};

// A list's vertices: a growable array that hands out room for a draw's
// vertices, written once in place; it keeps its capacity when cleared.
class VertexBuffer {
public:
    VertexBuffer() = default;
    ~VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    const V3F_C4B_T2F* data() const { return data_; }
    const V3F_C4B_T2F* begin() const { return data_; }
    const V3F_C4B_T2F* end() const { return data_ + size_; }
    const V3F_C4B_T2F& operator[](std::size_t i) const { return data_[i]; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }

    // Room for `count` more vertices at the end: each must be constructed
    // (placement new) before the buffer is read.
    V3F_C4B_T2F* extend(std::size_t count) {
        if (capacity_ - size_ < count) grow(size_ + count);
        V3F_C4B_T2F* at = data_ + size_;
        size_ += count;
        return at;
    }

private:
    void grow(std::size_t needed);

    V3F_C4B_T2F* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// One frame's (or one render-texture pass's) commands and where they land.
class CommandList {
public:
    CommandList() = default;
    ~CommandList();
    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;

    void clear();

    // The draws per node, in order (built from the batches when first asked for).
    std::size_t size() const { return commands().size(); }
    bool empty() const { return batches_.empty(); }
    const DrawCommand& operator[](std::size_t i) const { return commands()[i]; }
    const std::vector<DrawCommand>& commands() const;
    // What is drawn: per-node draws merged where the state allows. A batch's
    // node is the node that started it.
    const std::vector<DrawCommand>& batches() const { return batches_; }
    const VertexBuffer& vertices() const { return vertices_; }
    // The command's vertices (world space).
    const V3F_C4B_T2F* verticesOf(const DrawCommand& command) const { return vertices_.data() + command.firstVertex; }
    // Quad `i` of a Quads command.
    V3F_C4B_T2F_Quad quadOf(const DrawCommand& command, std::size_t i = 0) const;
    // The uniform's component as the command recorded it; `fallback` when absent.
    float uniformOf(const DrawCommand& command, const char* name, int component = 0, float fallback = 0.f) const;
    const float* uniformBlockOf(const DrawCommand& command) const;

    // Commands recorded by `node`, in order.
    std::vector<const DrawCommand*> commandsFor(const Node* node) const;
    const DrawCommand* firstFor(const Node* node) const;
    std::size_t totalVertexCount() const { return vertices_.size(); }

    // --- where the list lands ------------------------------------------------
    // Target size in pixels, and the part of it that world space maps onto:
    // pixel = viewport.origin + world * scale (y up from the bottom row).
    Size targetSizeInPixels;
    Rect viewport;
    float scaleX = 1.f;
    float scaleY = 1.f;
    // The director's frame counter when the list was started.
    unsigned long frameNumber = 0;

private:
    friend class DrawRecorder;
    void keep(Ref* object);

    // A node's part of a batch.
    struct NodeSpan {
        const Node* node;
        uint32_t batch;
        uint32_t firstVertex;
        uint32_t vertexCount;
    };

    std::vector<DrawCommand> batches_;
    std::vector<NodeSpan> spans_;
    mutable std::vector<DrawCommand> perNode_;
    mutable bool perNodeStale_ = false;
    VertexBuffer vertices_;
    std::vector<float> uniforms_;
    std::vector<Ref*> retained_;
    uint64_t epoch_ = 0;
};

class DrawRecorder {
public:
    static DrawRecorder& getInstance() {
        static DrawRecorder& instance = create();
        return instance;
    }
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    // The main list: the last frame the director (or a root visit) drew.
    const CommandList& getLastFrame() const { return frame_; }
    // Frames started since the start (or the last reset).
    unsigned long getFramesRecorded() const { return framesRecorded_; }
    // Clears the main list and takes the director's view (frame size, viewport).
    void beginFrame();

    // --- transforms ------------------------------------------------------
    class VisitScope {
    public:
        // Starts a frame at the outermost visit; pushes the node's transform.
        explicit VisitScope(const Node* node);
        // The same with the node's node-to-parent transform given.
        explicit VisitScope(const AffineTransform& nodeToParent) : VisitScope(getInstance(), nodeToParent) {}
        // The same for a visit that already holds the recorder.
        VisitScope(DrawRecorder& recorder, const AffineTransform& nodeToParent) : recorder_(recorder) {
            recorder.enter(nodeToParent);
        }
        ~VisitScope() { recorder_.leave(); }
        VisitScope(const VisitScope&) = delete;
        VisitScope& operator=(const VisitScope&) = delete;

    private:
        DrawRecorder& recorder_;
    };
    // The node-to-world transform of what is being drawn.
    const AffineTransform& getTransform() const { return transforms_.back(); }
    // top = top * nodeToParent.
    void pushTransform(const AffineTransform& nodeToParent) {
        transforms_.push_back(transforms_.back().concat(nodeToParent));
    }
    // top = world (render textures start from identity).
    void pushAbsoluteTransform(const AffineTransform& world) { transforms_.push_back(world); }
    void popTransform() {
        // The bottom identity always stays.
        if (transforms_.size() > 1) transforms_.pop_back();
    }
    int getVisitDepth() const { return visitDepth_; }

    // --- tilts ---------------------------------------------------------------
    // Degrees as the usual rotation about (1, 0, 0): negative leans the part
    // above the pivot away from the eye.
    void pushTiltX(const Point& pivot, float degrees);
    void popTilt();
    int getTiltDepth() const { return static_cast<int>(tilts_.size()); }

    // --- recording (vertices in the node's space) ----------------------------
    void drawQuads(const DrawState& state, const V3F_C4B_T2F_Quad* quads, std::size_t count) {
        drawQuads(state, state.texture, quads, count);
    }
    // The same with the texture given apart (an atlas draws with its own).
    void drawQuads(const DrawState& state, const Texture2D* texture, const V3F_C4B_T2F_Quad* quads,
                   std::size_t count);
    void drawTriangles(const DrawState& state, const V3F_C4B_T2F* vertices, std::size_t count);
    void drawLines(const DrawState& state, const V3F_C4B_T2F* vertices, std::size_t count);
    void drawPoints(const DrawState& state, const V3F_C4B_T2F* vertices, std::size_t count);

    // --- clipping --------------------------------------------------------
    void pushScissor(const Rect& worldRect);
    void popScissor();
    bool isScissorEnabled() const { return !scissors_.empty(); }
    // The effective scissor (world space); meaningful when enabled.
    Rect getScissor() const { return scissors_.empty() ? Rect() : scissors_.back(); }

    int beginStencilMask(bool inverted, float alphaThreshold = 1.f);
    void endStencilMask();
    void popStencil();
    // The number of stencil layers in use.
    int getStencilDepth() const { return stencilLayers_; }
    const StencilState& getStencilState() const { return stencil_; }

    // --- render targets --------------------------------------------------
    // `list` is cleared and given the target's geometry; `pixelsPerUnit` maps
    // world units to its pixels.
    void beginTarget(CommandList* list, int widthInPixels, int heightInPixels, float pixelsPerUnit);
    void endTarget();
    bool isRedirected() const { return !targets_.empty(); }
    // The target list being filled (null outside a target).
    CommandList* getCurrentTarget() const { return targets_.empty() ? nullptr : targets_.back().list; }
    // Empties the current target list, keeping its geometry (after its
    // commands were drawn, so later ones do not draw twice).
    void restartTarget();

    // Back to the start state (the test kit's reset).
    void reset();

private:
    DrawRecorder();
    static DrawRecorder& create();

    // What a VisitScope does on entry and on exit.
    void enter(const AffineTransform& nodeToParent) {
        if (visitDepth_ == 0 && targets_.empty()) beginFrame();
        ++visitDepth_;
        pushTransform(nodeToParent);
    }
    void leave() {
        popTransform();
        if (visitDepth_ > 0) --visitDepth_;
    }

    // A 4x4 column-major matrix into the space before the projection, and the projection.
    struct Tilt {
        float m[16];
        Point eye;
        float zEye;
    };

    struct SavedTarget {
        CommandList* list;
        std::vector<Tilt> tilts;
        std::size_t transformDepth;
        std::vector<Rect> scissors;
        StencilState stencil;
        int stencilLayers;
    };

    CommandList& list() { return targets_.empty() ? frame_ : *targets_.back().list; }
    // A new command for the draw.
    void begin(CommandList& list, Primitive primitive, const DrawState& state, const Texture2D* texture,
               std::size_t vertexCount);
    // Adds a quads draw to the list's last batch when it may join it; false when it needs a command of its own.
    bool extendQuads(CommandList& list, const DrawState& state, const Texture2D* texture, uint32_t vertexCount);
    // The same, comparing the whole clip of the last batch (the clip changed since the open batch was noted).
    bool extendQuadsChecked(CommandList& list, const DrawState& state, const Texture2D* texture,
                            uint32_t vertexCount);
    // Adds the draw's vertices to the last batch and its node span.
    static void joinLast(CommandList& list, const Node* node, uint32_t vertexCount);
    // Notes the list's last batch as the open one (quads that may still join it).
    void noteOpenBatch(const CommandList& list);
    // Any change of scissor, stencil or target: the open batch's clip must be compared again.
    void clipChanged() { ++clipRevision_; }
    // The uniform block offset of the program's values in `list`, copied there when they changed.
    static int32_t uniformsFor(CommandList& list, ShaderProgram* program);
    static void snapshotUniforms(CommandList& list, ShaderProgram* program);
    void startList(CommandList& list);
    // A vertex of the node's space to world space.
    V3F_C4B_T2F place(const V3F_C4B_T2F& v) const;
    // Room for the draw's vertices in the current list, each placed there.
    void placeAll(CommandList& list, const V3F_C4B_T2F* vertices, std::size_t count);

    CommandList frame_;
    std::vector<AffineTransform> transforms_;
    std::vector<Tilt> tilts_;
    std::vector<Rect> scissors_;
    StencilState stencil_;
    int stencilLayers_ = 0;
    bool stencilWriting_ = false;
    std::vector<SavedTarget> targets_;
    int visitDepth_ = 0;
    unsigned long framesRecorded_ = 0;
    uint64_t nextEpoch_ = 1;

    // The last quads batch of a list as it was when last drawn into: a quads
    // draw in the same state joins it after a few compares. Valid while the
    // list is the same started list and has not grown since.
    struct OpenBatch {
        const CommandList* list = nullptr;
        uint64_t epoch = 0;
        uint32_t endVertex = 0;
        int32_t uniformOffset = -1;
        const Texture2D* texture = nullptr;
        const ShaderProgram* program = nullptr;
        BlendFunc blend;
        uint64_t clipRevision = 0;
    };
    OpenBatch open_;
    uint64_t clipRevision_ = 0;
};

}  // namespace engine
