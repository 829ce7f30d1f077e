/*
 * Records draw calls as lists of commands, with vertices already moved into the target's space and
 * a copy of the state each draw needs. Quads that follow each other in the same state grow one
 * batch, while spans remember which node drew which vertices so that a view per node can be
 * rebuilt on request. Transforms, tilts, scissors and stencil layers apply to whatever is drawn
 * while they are in force, so pushes and pops must be paired. beginFrame starts the frame's list;
 * beginTarget sends drawing to another list, with clean clipping, until endTarget brings the saved
 * state back. Epoch numbers tell textures, programs and the open batch which filling of a list
 * they were last used in.
 */
#include "engine/render/DrawRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Each layer owns one bit of an 8-bit mask, so this cannot be raised without widening the masks.
constexpr int kMaxStencilLayers = 8;

bool sameRect(const Rect& a, const Rect& b) {
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

// One set bit for each active layer: 0 layers give 0, 3 give 7 and 8 give 255. The shift is done
// in unsigned int, so 8 does not overflow before the narrowing.
uint8_t layersMask(int layers) { return static_cast<uint8_t>((1u << layers) - 1u); }

// Rectangles that do not meet give a size of zero, not a negative one: x ranges 0 to 10 and 20 to
// 30 yield origin 20 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    const float maxX = std::min(a.getMaxX(), b.getMaxX());
    const float maxY = std::min(a.getMaxY(), b.getMaxY());
    return Rect(minX, minY, std::max(0.f, maxX - minX), std::max(0.f, maxY - minY));
}
}  // namespace

// Counts whole shapes from the vertices stored, where quads take four vertices and no indices.
// Clearing the stencil has no vertices of its own.
std::size_t DrawCommand::primitiveCount() const {
    switch (primitive) {
        case Primitive::Quads: return vertexCount / 4;
        case Primitive::Triangles: return vertexCount / 3;
        case Primitive::Lines: return vertexCount / 2;
        case Primitive::Points: return vertexCount;
        case Primitive::ClearStencil: return 0;
    }
    return 0;
}

// --- VertexBuffer ----------------------------------------------------------------------

VertexBuffer::~VertexBuffer() { std::allocator<V3F_C4B_T2F>().deallocate(data_, capacity_); }

// At least doubles the storage, so repeated appends stay cheap: from 64, a need of 65 gives 128
// and a need of 1000 gives 1000. Existing vertices are copied and the old block is freed, so
// pointers into the buffer do not survive a call.
void VertexBuffer::grow(std::size_t needed) {
    const std::size_t capacity = std::max<std::size_t>({needed, capacity_ * 2, 64});
    V3F_C4B_T2F* data = std::allocator<V3F_C4B_T2F>().allocate(capacity);
    for (std::size_t i = 0; i < size_; ++i) new (data + i) V3F_C4B_T2F(data_[i]);
    std::allocator<V3F_C4B_T2F>().deallocate(data_, capacity_);
    data_ = data;
    capacity_ = capacity;
}

// --- CommandList -----------------------------------------------------------------------

CommandList::~CommandList() { clear(); }

void CommandList::clear() {
    batches_.clear();
    spans_.clear();
    perNode_.clear();
    perNodeStale_ = false;
    vertices_.clear();
    uniforms_.clear();
    // The references are moved out before any is released, so code run by a release that looks at
    // this list finds it already empty.
    std::vector<Ref*> retained;
    retained.swap(retained_);
    for (Ref* r : retained) r->release();
    // Keep the capacity for the next frame.
    retained.clear();
    retained_.swap(retained);
}

void CommandList::keep(Ref* object) {
    if (!object) return;
    // Catches only an object repeated straight away. A later duplicate is harmless, because each
    // entry stands for one retain and gets one release.
    if (!retained_.empty() && retained_.back() == object) return;
    object->retain();
    retained_.push_back(object);
}

// Returns a default quad for another primitive or an index past the end. With 8 vertices, i = 1 is
// the last that is read. The corner order here must match the one drawQuads writes.
V3F_C4B_T2F_Quad CommandList::quadOf(const DrawCommand& command, std::size_t i) const {
    V3F_C4B_T2F_Quad quad;
    if (command.primitive != Primitive::Quads || (i + 1) * 4 > command.vertexCount) return quad;
    const V3F_C4B_T2F* v = verticesOf(command) + i * 4;
    quad.tl = v[0];
    quad.bl = v[1];
    quad.tr = v[2];
    quad.br = v[3];
    return quad;
}

// A negative offset marks a program without uniform values. The pointer leads into the list's
// shared storage, so recording more into the list may invalidate it.
const float* CommandList::uniformBlockOf(const DrawCommand& command) const {
    if (command.uniformOffset < 0) return nullptr;
    return uniforms_.data() + command.uniformOffset;
}

// The program gives the uniform's place within the block and the command gives the block's start.
// The fallback covers a missing block, program or name; component is not checked and must lie
// within the uniform.
float CommandList::uniformOf(const DrawCommand& command, const char* name, int component, float fallback) const {
    const float* block = uniformBlockOf(command);
    if (!block || !command.program) return fallback;
    const int offset = command.program->getUniformOffset(name);
    return offset < 0 ? fallback : block[offset + component];
}

// Rebuilds the per-node view when something was recorded since the last call. Each span copies its
// batch's command and narrows it to its own node and vertices: a batch of 12 vertices, two quads
// by A and one by B, becomes a command at 0 with 8 and another at 8 with 4.
const std::vector<DrawCommand>& CommandList::commands() const {
    if (perNodeStale_) {
        perNode_.clear();
        perNode_.reserve(spans_.size());
        for (const NodeSpan& span : spans_) {
            perNode_.push_back(batches_[span.batch]);
            DrawCommand& c = perNode_.back();
            c.node = span.node;
            c.firstVertex = span.firstVertex;
            c.vertexCount = span.vertexCount;
        }
        perNodeStale_ = false;
    }
    return perNode_;
}

// The pointers lead into the cached view, so they hold until the list is cleared or the view is
// rebuilt after more drawing.
std::vector<const DrawCommand*> CommandList::commandsFor(const Node* node) const {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : commands()) {
        if (c.node == node) out.push_back(&c);
    }
    return out;
}

const DrawCommand* CommandList::firstFor(const Node* node) const {
    for (const DrawCommand& c : commands()) {
        if (c.node == node) return &c;
    }
    return nullptr;
}

// --- DrawRecorder ----------------------------------------------------------------------

DrawRecorder& DrawRecorder::create() {
    // The reset callback holds this pointer, so the recorder has to outlive its registration.
    auto* r = new DrawRecorder();
    registerStateReset("engine.render.drawRecorder", [r] { r->reset(); });
    return *r;
}

// The bottom identity must stay on the stack: placing vertices reads the top transform without
// checking for an empty stack.
DrawRecorder::DrawRecorder() { transforms_.push_back(AffineTransform::identity()); }

// Drops any open targets without restoring what they saved, since all of that state is reset here
// too. The epoch counter is left running, so marks on textures and programs from before cannot
// match a list started later.
void DrawRecorder::reset() {
    frame_.clear();
    targets_.clear();
    transforms_.assign(1, AffineTransform::identity());
    tilts_.clear();
    scissors_.clear();
    stencil_ = StencilState();
    stencilLayers_ = 0;
    stencilWriting_ = false;
    visitDepth_ = 0;
    framesRecorded_ = 0;
    open_ = OpenBatch();
    clipChanged();
}

// The new epoch must go with the clearing. Textures and programs remember the epoch in which they
// were retained or had their uniforms copied; under the old number they would be skipped, though
// the list has just dropped them.
void DrawRecorder::startList(CommandList& list) {
    list.clear();
    list.epoch_ = nextEpoch_++;
}

// Empties the previous frame and releases what it held, then copies the window's measures so that
// the list can be read without asking the director again.
void DrawRecorder::beginFrame() {
    startList(frame_);
    const Director* director = Director::getInstance();
    frame_.targetSizeInPixels = director->getFrameSize();
    frame_.viewport = director->getViewportRect();
    frame_.scaleX = director->getScaleX();
    frame_.scaleY = director->getScaleY();
    frame_.frameNumber = director->getTotalFrames();
    ++framesRecorded_;
}

// --- transforms --------------------------------------------------------------------------

DrawRecorder::VisitScope::VisitScope(const Node* node)
    : VisitScope(node ? node->nodeToParentTransform() : AffineTransform::identity()) {}

// --- tilts -------------------------------------------------------------------------------

namespace {
// out = a * b, column-major 4x4.
void multiply(const float a[16], const float b[16], float out[16]) {
    // Element (row, col) sits at col * 4 + row. The output must not be one of the inputs, which
    // are still being read while it is written.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.f;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
            out[col * 4 + row] = sum;
        }
}
}  // namespace

// Builds enclosing tilt * current transform * turn, then pushes an identity transform. Nodes
// visited inside the tilt therefore gather their transforms in the tilted plane, and place()
// applies this matrix after them. With pivot y 100 and 60 degrees, a point at y 200 goes to y 150
// and z about 86.6, before the matrices outside the turn.
void DrawRecorder::pushTiltX(const Point& pivot, float degrees) {
    const AffineTransform& t = transforms_.back();
    const float affine[16] = {t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1};
    const float radians = degrees * 3.14159265358979f / 180.f;
    const float c = std::cos(radians), s = std::sin(radians);
    // Translate to the pivot, turn about x, translate back.
    const float turn[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, pivot.y - c * pivot.y, -s * pivot.y, 1};
    Tilt tilt;
    float outer[16];
    if (tilts_.empty()) {
        std::copy(affine, affine + 16, outer);
    } else {
        multiply(tilts_.back().m, affine, outer);
    }
    multiply(outer, turn, tilt.m);
    const Size win = Director::getInstance()->getWinSize();
    // The eye stands over the middle of the window, at a distance proportional to its height.
    // Points left at z = 0 keep their position, since their scale works out as 1.
    tilt.eye = Point(win.width / 2.f, win.height / 2.f);
    tilt.zEye = win.height / 1.1566f;
    tilts_.push_back(tilt);
    pushAbsoluteTransform(AffineTransform::identity());
}

void DrawRecorder::popTilt() {
    // The transform popped below is the identity that pushTiltX added, so the two stacks must
    // shrink together. With no tilt open, nothing is popped.
    if (tilts_.empty()) return;
    popTransform();
    tilts_.pop_back();
}

// Applies the current transform and then, if there is one, the innermost tilt, whose matrix
// already contains the outer ones. Without a tilt z passes through unchanged.
V3F_C4B_T2F DrawRecorder::place(const V3F_C4B_T2F& v) const {
    const AffineTransform& t = transforms_.back();
    V3F_C4B_T2F out = v;
    const float x = t.a * v.vertices.x + t.c * v.vertices.y + t.tx;
    const float y = t.b * v.vertices.x + t.d * v.vertices.y + t.ty;
    if (tilts_.empty()) {
        out.vertices.x = x;
        out.vertices.y = y;
        return out;
    }
    const Tilt& tilt = tilts_.back();
    const float* m = tilt.m;
    const float z = v.vertices.z;
    const float px = m[0] * x + m[4] * y + m[8] * z + m[12];
    const float py = m[1] * x + m[5] * y + m[9] * z + m[13];
    const float pz = m[2] * x + m[6] * y + m[10] * z + m[14];
    // Points at or behind the eye would flip: keep them just in front of it.
    const float depth = std::max(tilt.zEye - pz, tilt.zEye * 1e-3f);
    // Nearer points spread away from the eye's axis: with zEye 1000 and pz 200, k is 1.25 and a
    // point 100 from the axis lands at 125. The lower limit on depth keeps k at about 1000 or
    // less.
    const float k = tilt.zEye / depth;
    out.vertices.x = tilt.eye.x + (px - tilt.eye.x) * k;
    out.vertices.y = tilt.eye.y + (py - tilt.eye.y) * k;
    out.vertices.z = pz;
    return out;
}

// --- recording ---------------------------------------------------------------------------

// Out of line: uniformsFor stays small enough to inline into every draw.
[[gnu::noinline]] void DrawRecorder::snapshotUniforms(CommandList& l, ShaderProgram* p) {
    // The stamps let later draws share this block while the values stay the same. A program has
    // one set of stamps, so using it in another list in between causes a fresh copy here, with a
    // new offset that also starts a new batch. An offset is kept, not a pointer, because the
    // storage may move as it grows.
    p->snapshotEpoch_ = l.epoch_;
    p->snapshotRevision_ = p->revision_;
    p->snapshotOffset_ = static_cast<int32_t>(l.uniforms_.size());
    l.uniforms_.insert(l.uniforms_.end(), p->values_.begin(), p->values_.end());
}

[[gnu::always_inline]] inline int32_t DrawRecorder::uniformsFor(CommandList& l, ShaderProgram* p) {
    if (!p || p->values_.empty()) return -1;
    // Copy the values only when they changed since this list last copied them.
    if (p->snapshotEpoch_ != l.epoch_ || p->snapshotRevision_ != p->revision_) snapshotUniforms(l, p);
    return p->snapshotOffset_;
}

[[gnu::always_inline]] inline void DrawRecorder::joinLast(CommandList& l, const Node* node, uint32_t count) {
    // Needs an existing batch and span, and must run before the new vertices are appended. The new
    // part's start is taken before the count grows: if A drew 4 vertices and B adds 4, the batch
    // has 8 and B gets a span at 4 with 4.
    DrawCommand& last = l.batches_.back();
    const uint32_t firstVertex = last.firstVertex + last.vertexCount;
    l.perNodeStale_ = true;
    last.vertexCount += count;
    const uint32_t batch = static_cast<uint32_t>(l.batches_.size() - 1);
    CommandList::NodeSpan& span = l.spans_.back();
    if (span.node == node && span.batch == batch) {
        span.vertexCount += count;
    } else {
        CommandList::NodeSpan& added = l.spans_.emplace_back();
        added.node = node;
        added.batch = batch;
        added.firstVertex = firstVertex;
        added.vertexCount = count;
    }
}

// Remembers the last quad batch for the quick test in extendQuads. The end counts vertices that
// drawQuads has yet to append, and the clip revision stands for the whole scissor and stencil
// state.
void DrawRecorder::noteOpenBatch(const CommandList& l) {
    const DrawCommand& last = l.batches_.back();
    open_.list = &l;
    open_.epoch = l.epoch_;
    open_.endVertex = last.firstVertex + last.vertexCount;
    open_.uniformOffset = last.uniformOffset;
    open_.texture = last.texture;
    open_.program = last.program;
    open_.blend = last.blend;
    open_.clipRevision = clipRevision_;
}

inline bool DrawRecorder::extendQuads(CommandList& l, const DrawState& state, const Texture2D* texture,
                                      uint32_t count) {
    // Quads drawn right after each other in the same state are one batch,
    // whichever node drew them; one command of the node when it is the same node.
    const OpenBatch& o = open_;
    // When the remembered batch does not fit, the last command is compared in full. This still
    // joins quads where a clip was pushed and popped with nothing drawn in between, as the
    // revision differs but the clip is the same.
    if (o.list != &l || o.epoch != l.epoch_ || o.endVertex != l.vertices_.size() || o.clipRevision != clipRevision_) {
        return extendQuadsChecked(l, state, texture, count);
    }
    // The uniforms come last because looking them up may copy them into the list. If the batch is
    // then refused, begin() reuses that copy.
    if (o.texture != texture || o.program != state.program || o.blend != state.blend ||
        o.uniformOffset != uniformsFor(l, state.program)) {
        return false;
    }
    joinLast(l, state.node, count);
    open_.endVertex += count;
    return true;
}

bool DrawRecorder::extendQuadsChecked(CommandList& l, const DrawState& state, const Texture2D* texture,
                                      uint32_t count) {
    if (l.batches_.empty()) return false;
    const DrawCommand& last = l.batches_.back();
    // Line width and point size are left out, as they do not shape quads.
    if (last.primitive != Primitive::Quads || last.texture != texture || last.program != state.program ||
        last.blend != state.blend) {
        return false;
    }
    if (last.uniformOffset != uniformsFor(l, state.program)) return false;
    // Compares the clip values themselves, not the revision. The rectangles matter only when
    // scissoring is on.
    const bool scissorEnabled = !scissors_.empty();
    if (last.scissorEnabled != scissorEnabled || (scissorEnabled && !sameRect(last.scissor, scissors_.back())) ||
        !(last.stencil == stencil_)) {
        return false;
    }
    // A batch is one unbroken run of vertices, so it can grow only if it ends where the buffer
    // ends.
    if (last.firstVertex + last.vertexCount != l.vertices_.size()) return false;
    joinLast(l, state.node, count);
    noteOpenBatch(l);
    return true;
}

void DrawRecorder::begin(CommandList& l, Primitive primitive, const DrawState& state, const Texture2D* texture,
                         std::size_t vertexCount) {
    const int32_t uniformOffset = uniformsFor(l, state.program);
    const bool scissorEnabled = !scissors_.empty();
    // The new command starts at the buffer's present end, so the caller must append exactly
    // vertexCount vertices after this call and not before.
    const uint32_t firstVertex = static_cast<uint32_t>(l.vertices_.size());
    const uint32_t count = static_cast<uint32_t>(vertexCount);
    l.perNodeStale_ = true;
    // Field by field: a span built whole on the stack is read back before its
    // narrow stores land.
    CommandList::NodeSpan& span = l.spans_.emplace_back();
    span.node = state.node;
    span.batch = static_cast<uint32_t>(l.batches_.size());
    span.firstVertex = firstVertex;
    span.vertexCount = count;
    // Built in place from its values: a default command assigned field by
    // field stored each field twice.
    l.batches_.emplace_back(primitive, firstVertex, count, texture, state.program, state.blend, state.node,
                            state.lineWidth, state.pointSize, scissorEnabled,
                            scissorEnabled ? scissors_.back() : Rect(), stencil_, uniformOffset);
    // One reference per list for each texture and program, however many commands use it.
    if (texture && texture->keptEpoch_ != l.epoch_) {
        texture->keptEpoch_ = l.epoch_;
        l.keep(const_cast<Texture2D*>(texture));
    }
    ShaderProgram* p = state.program;
    if (p && p->keptEpoch_ != l.epoch_) {
        p->keptEpoch_ = l.epoch_;
        l.keep(p);
    }
    // Only quads are joined. Another primitive in the same list ends the remembered batch, and the
    // full check then refuses to join across it.
    if (primitive == Primitive::Quads) {
        noteOpenBatch(l);
    } else if (open_.list == &l) {
        open_.list = nullptr;
    }
}

namespace {
static_assert(sizeof(V3F_C4B_T2F_Quad) == 4 * sizeof(V3F_C4B_T2F), "a quad is its four vertices");

// Where `from` is after `extend` moved the buffer it may point into (a list's
// own vertices drawn again into it).
template <class T>
const T* rebased(const T* from, const V3F_C4B_T2F* oldData, std::size_t oldSize, const V3F_C4B_T2F* newData) {
    // The addresses are compared as integers, since the pointers may belong to unrelated arrays
    // and the old block may already be freed. A source inside the old block keeps its byte offset
    // in the new one, where grow() copied the same vertices.
    const auto at = reinterpret_cast<std::uintptr_t>(from);
    const auto begin = reinterpret_cast<std::uintptr_t>(oldData);
    if (oldData == newData || at < begin || at >= begin + oldSize * sizeof(V3F_C4B_T2F)) return from;
    return reinterpret_cast<const T*>(reinterpret_cast<std::uintptr_t>(newData) + (at - begin));
}

// The vertices' positions moved by t in place: x' = a x + c y + tx and
// y' = b x + d y + ty, summed in that order on either path, so both give the
// same bits. Two vertices at a time where the SIMD unit is there.
[[gnu::always_inline]] inline void moveInPlace(V3F_C4B_T2F* v, std::size_t n, const AffineTransform& t) {
    // The index is shared by both loops: with 5 vertices the SIMD loop moves 4 and the plain loop
    // the last one.
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128 ab = _mm_setr_ps(t.a, t.b, t.a, t.b);
    const __m128 cd = _mm_setr_ps(t.c, t.d, t.c, t.d);
    const __m128 txy = _mm_setr_ps(t.tx, t.ty, t.tx, t.ty);
    for (; i + 2 <= n; i += 2) {
        float* first = &v[i].vertices.x;
        float* second = &v[i + 1].vertices.x;
        // x0 y0 x1 y1
        const __m128 xy = _mm_loadh_pi(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(first))),
                                       reinterpret_cast<const __m64*>(second));
        // Spreads the pairs to x0 x0 x1 x1 and, below, y0 y0 y1 y1, so that one multiplication by
        // a b a b serves both output coordinates of both vertices.
        const __m128 x = _mm_shuffle_ps(xy, xy, _MM_SHUFFLE(2, 2, 0, 0));
        const __m128 y = _mm_shuffle_ps(xy, xy, _MM_SHUFFLE(3, 3, 1, 1));
        const __m128 moved = _mm_add_ps(_mm_add_ps(_mm_mul_ps(ab, x), _mm_mul_ps(cd, y)), txy);
        // Writes back x and y alone; z, colour and texture coordinates stay as copied. This relies
        // on y following x directly in memory.
        _mm_storel_pi(reinterpret_cast<__m64*>(first), moved);
        _mm_storeh_pi(reinterpret_cast<__m64*>(second), moved);
    }
#endif
    for (; i < n; ++i) {
        const float x = v[i].vertices.x;
        const float y = v[i].vertices.y;
        v[i].vertices.x = t.a * x + t.c * y + t.tx;
        v[i].vertices.y = t.b * x + t.d * y + t.ty;
    }
}
}  // namespace

void DrawRecorder::placeAll(CommandList& l, const V3F_C4B_T2F* vertices, std::size_t count) {
    // The old address and size are taken before extend(), which may move the buffer that the
    // source points into.
    const V3F_C4B_T2F* oldData = l.vertices_.data();
    const std::size_t oldSize = l.vertices_.size();
    V3F_C4B_T2F* out = l.vertices_.extend(count);
    vertices = rebased(vertices, oldData, oldSize, l.vertices_.data());
    if (tilts_.empty()) {
        const AffineTransform t = transforms_.back();
        std::memcpy(static_cast<void*>(out), vertices, count * sizeof(V3F_C4B_T2F));
        moveInPlace(out, count, t);
        return;
    }
    // Perspective depends on each point's depth, so tilted vertices go one by one through place().
    for (std::size_t i = 0; i < count; ++i) new (out + i) V3F_C4B_T2F(place(vertices[i]));
}

void DrawRecorder::drawQuads(const DrawState& state, const Texture2D* texture, const V3F_C4B_T2F_Quad* quads,
                             std::size_t count) {
    if (!quads || count == 0) return;
    CommandList& l = list();
    const uint32_t vertexCount = static_cast<uint32_t>(count * 4);
    // Must come before the buffer is extended, because both calls take its current size as the
    // place where the new vertices start.
    if (!extendQuads(l, state, texture, vertexCount)) begin(l, Primitive::Quads, state, texture, vertexCount);
    const V3F_C4B_T2F* oldData = l.vertices_.data();
    const std::size_t oldSize = l.vertices_.size();
    V3F_C4B_T2F* out = l.vertices_.extend(vertexCount);
    quads = rebased(quads, oldData, oldSize, l.vertices_.data());
    // Under a tilt each corner is projected on its own, in the same order tl, bl, tr, br that the
    // byte copy below gives.
    if (!tilts_.empty()) {
        for (std::size_t i = 0; i < count; ++i, out += 4) {
            new (out) V3F_C4B_T2F(place(quads[i].tl));
            new (out + 1) V3F_C4B_T2F(place(quads[i].bl));
            new (out + 2) V3F_C4B_T2F(place(quads[i].tr));
            new (out + 3) V3F_C4B_T2F(place(quads[i].br));
        }
        return;
    }
    // A copy: the stores into `out` cannot change it.
    const AffineTransform t = transforms_.back();
    // The quads' bytes go over as they are (corners in order, as the list
    // keeps them); then each position is moved where it landed.
    if (count == 1) {
        // A sprite's draw: a fixed-size copy the compiler writes inline.
        std::memcpy(static_cast<void*>(out), quads, sizeof(V3F_C4B_T2F_Quad));
        moveInPlace(out, 4, t);
        return;
    }
    std::memcpy(static_cast<void*>(out), quads, count * sizeof(V3F_C4B_T2F_Quad));
    moveInPlace(out, vertexCount, t);
}

void DrawRecorder::drawTriangles(const DrawState& state, const V3F_C4B_T2F* vertices, std::size_t count) {
    // Drops an unfinished last triangle: 7 vertices become 6, and 2 become none. Each call makes
    // its own batch.
    count -= count % 3;
    if (!vertices || count == 0) return;
    CommandList& l = list();
    begin(l, Primitive::Triangles, state, state.texture, count);
    placeAll(l, vertices, count);
}

void DrawRecorder::drawLines(const DrawState& state, const V3F_C4B_T2F* vertices, std::size_t count) {
    // An odd vertex at the end has no partner and is dropped, so 5 become 4.
    count -= count % 2;
    if (!vertices || count == 0) return;
    CommandList& l = list();
    begin(l, Primitive::Lines, state, state.texture, count);
    placeAll(l, vertices, count);
}

void DrawRecorder::drawPoints(const DrawState& state, const V3F_C4B_T2F* vertices, std::size_t count) {
    if (!vertices || count == 0) return;
    CommandList& l = list();
    begin(l, Primitive::Points, state, state.texture, count);
    placeAll(l, vertices, count);
}

// --- clipping ----------------------------------------------------------------------------

void DrawRecorder::pushScissor(const Rect& worldRect) {
    clipChanged();
    Rect r = worldRect;
    // A negative size is turned round to the same area: x 10 with width -4 becomes x 6 with width
    // 4. The intersection needs this form.
    if (r.size.width < 0) {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    // Each entry is already cut by the ones around it, so the top alone is the full clip and
    // popping restores the outer one.
    scissors_.push_back(scissors_.empty() ? r : intersect(scissors_.back(), r));
}

void DrawRecorder::popScissor() {
    clipChanged();
    if (!scissors_.empty()) scissors_.pop_back();
}

// Opens a new layer and returns its index, or -1 when a mask is being drawn or the layers are used
// up. After -1 nothing was added, so a popStencil for it would take away an enclosing layer.
int DrawRecorder::beginStencilMask(bool inverted, float alphaThreshold) {
    if (stencilWriting_) {
        log("DrawRecorder: a stencil mask is already being drawn; nested mask ignored");
        return -1;
    }
    if (stencilLayers_ >= kMaxStencilLayers) {
        log("DrawRecorder: more than %d stencil layers; this one clips nothing", kMaxStencilLayers);
        return -1;
    }
    clipChanged();
    const int layer = stencilLayers_++;
    const uint8_t bit = static_cast<uint8_t>(1u << layer);

    // The layer's bit is first cleared to the opposite of what the mask will write: 0 then 1
    // normally, 1 then 0 when inverted. The same test on the bit then serves both kinds.
    StencilState clear;
    clear.writeMask = bit;
    clear.writeValue = inverted;
    clear.alphaThreshold = 1.f;
    stencil_ = clear;
    DrawState none;
    // The clear is a command without vertices, so it keeps its place between the draws before and
    // after it.
    begin(list(), Primitive::ClearStencil, none, nullptr, 0);

    stencil_.writeMask = bit;
    stencil_.writeValue = !inverted;
    stencil_.alphaThreshold = alphaThreshold;
    // The mask's own shapes are drawn without testing outer layers. Those still count for the
    // content, because endStencilMask tests the bits of all layers together.
    stencil_.testMask = 0;
    stencilWriting_ = true;
    return layer;
}

// Switches from writing the new layer to testing every open one: with 2 layers the test mask is 3.
void DrawRecorder::endStencilMask() {
    if (!stencilWriting_) return;
    clipChanged();
    stencilWriting_ = false;
    stencil_ = StencilState();
    stencil_.testMask = layersMask(stencilLayers_);
}

// Closes a mask still being drawn before dropping its layer. The layer's bit is not wiped here;
// the next mask to use it begins with its own clear.
void DrawRecorder::popStencil() {
    clipChanged();
    if (stencilWriting_) endStencilMask();
    if (stencilLayers_ == 0) return;
    --stencilLayers_;
    stencil_ = StencilState();
    stencil_.testMask = layersMask(stencilLayers_);
}

// --- render targets ------------------------------------------------------------------------

void DrawRecorder::beginTarget(CommandList* target, int widthInPixels, int heightInPixels, float pixelsPerUnit) {
    // With no target nothing is saved, so the caller must not pair this with endTarget, which
    // would close an enclosing target.
    if (!target) return;
    clipChanged();
    // The transforms are saved as a depth because the stack stays in place and the target builds
    // on top of it. The depth must be read before the identity is pushed below.
    targets_.push_back({target, std::move(tilts_), transforms_.size(), scissors_, stencil_, stencilLayers_});
    tilts_.clear();
    startList(*target);
    target->targetSizeInPixels = Size(static_cast<float>(widthInPixels), static_cast<float>(heightInPixels));
    target->viewport = Rect(0, 0, static_cast<float>(widthInPixels), static_cast<float>(heightInPixels));
    target->scaleX = target->scaleY = pixelsPerUnit;
    target->frameNumber = Director::getInstance()->getTotalFrames();
    pushAbsoluteTransform(AffineTransform::identity());
    scissors_.clear();
    stencil_ = StencilState();
    stencilLayers_ = 0;
    stencilWriting_ = false;
}

// Throws away what the current target has recorded but keeps its size, viewport, scales and frame
// number. Transforms and clips stay in force, and the new epoch stops quads from joining a batch
// that is gone.
void DrawRecorder::restartTarget() {
    if (targets_.empty()) return;
    CommandList& l = *targets_.back().list;
    const Size size = l.targetSizeInPixels;
    const Rect viewport = l.viewport;
    const float sx = l.scaleX, sy = l.scaleY;
    const unsigned long frame = l.frameNumber;
    startList(l);
    l.targetSizeInPixels = size;
    l.viewport = viewport;
    l.scaleX = sx;
    l.scaleY = sy;
    l.frameNumber = frame;
}

void DrawRecorder::endTarget() {
    if (targets_.empty()) return;
    clipChanged();
    SavedTarget saved = std::move(targets_.back());
    targets_.pop_back();
    // Also removes transforms that were pushed inside the target and not popped, while keeping at
    // least the bottom entry.
    transforms_.resize(std::max<std::size_t>(1, saved.transformDepth));
    tilts_ = std::move(saved.tilts);
    scissors_ = std::move(saved.scissors);
    stencil_ = saved.stencil;
    stencilLayers_ = saved.stencilLayers;
    // The writing flag is not saved by itself; a write mask other than zero shows that the target
    // was opened while a mask was being drawn.
    stencilWriting_ = stencil_.writeMask != 0;
}

}  // namespace engine
