/*
 * Collects coloured triangles in node space and hands the whole list to the draw recorder on each
 * draw. Every shape is broken into separate triangles of three vertices each, appended in call
 * order, so later shapes lie over earlier ones. The list survives drawing and grows until clear is
 * called. Texture coordinates carry no image position: they give the distance from a shape's
 * centre or spine in radii, for the shader.
 */
#include "engine/render/DrawNode.h"
#include "engine/render/ShaderProgram.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

namespace {
// Clamped first, since a value outside 0 to 1 would wrap in the byte; 0.5 becomes 127.5 and rounds
// to 128, 1.2 becomes 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::min(1.f, std::max(0.f, v)) * 255.f)); }

Color4B toColor4B(const Color4F& c) { return Color4B(toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)); }
}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    node->release();
    return nullptr;
}

bool DrawNode::init() {
    if (!Node::init()) return false;
    setShaderProgram(ShaderCache::getInstance()->programForKey(kShaderPositionLengthTextureColor));
    return true;
}

void DrawNode::push(const Point& p, const Color4B& c, float u, float v) {
    V3F_C4B_T2F vertex;
    vertex.vertices = {p.x, p.y, 0.f};
    vertex.colors = c;
    vertex.texCoords = {u, v};
    vertices_.push_back(vertex);
}

void DrawNode::drawDot(const Point& position, float radius, const Color4F& color) {
    const Color4B c = toColor4B(color);
    const Point bl(position.x - radius, position.y - radius), br(position.x + radius, position.y - radius);
    const Point tl(position.x - radius, position.y + radius), tr(position.x + radius, position.y + radius);
    // Two triangles make the square around the dot. With centre (5, 5) and radius 2, bl is (3, 3)
    // at uv (-1, -1) and tr is (7, 7) at uv (1, 1).
    push(bl, c, -1.f, -1.f);
    push(br, c, 1.f, -1.f);
    push(tr, c, 1.f, 1.f);
    push(bl, c, -1.f, -1.f);
    push(tr, c, 1.f, 1.f);
    push(tl, c, -1.f, 1.f);
}

void DrawNode::drawSegment(const Point& from, const Point& to, float radius, const Color4F& color) {
    const Color4B c = toColor4B(color);
    const Point d = to - from;
    const float length = d.length();
    // Along the segment; a zero-length segment becomes a dot drawn as two caps.
    const Point t = length > 0.f ? d / length : Point(1.f, 0.f);
    // The direction turned a quarter to the left: (1, 0) gives (0, 1).
    const Point n(-t.y, t.x);
    const Point nw = n * radius;
    const Point tw = t * radius;
    // uv = (distance past the end, distance across), both in radii.
    auto quad = [&](const Point& a0, const Point& a1, const Point& b1, const Point& b0, float ua, float ub) {
        // Both triangles share the diagonal a0 to b1; u runs from ua at the a edge to ub at the b
        // edge, v from -1 to 1 across.
        push(a0, c, ua, -1.f);
        push(a1, c, ua, 1.f);
        push(b1, c, ub, 1.f);
        push(a0, c, ua, -1.f);
        push(b1, c, ub, 1.f);
        push(b0, c, ub, -1.f);
    };
    // Cap behind `from`, body, cap beyond `to`.
    quad(from - tw - nw, from - tw + nw, from + nw, from - nw, 1.f, 0.f);
    // From (0, 0) to (10, 0) with radius 2 the caps cover x -2 to 0 and 10 to 12, and this body 0
    // to 10, all with y from -2 to 2. u stays 0 here, so only the distance across counts.
    quad(from - nw, from + nw, to + nw, to - nw, 0.f, 0.f);
    quad(to - nw, to + nw, to + tw + nw, to + tw - nw, 0.f, 1.f);
}

void DrawNode::drawPolygon(const Point* vertices, unsigned int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!vertices || count < 3) {
        log("DrawNode::drawPolygon: a polygon needs three vertices; ignored");
        return;
    }
    const Color4B fill = toColor4B(fillColor);
    // A fan around the first vertex: five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4. It
    // fills the outline exactly only when the polygon is convex.
    for (unsigned int i = 1; i + 1 < count; ++i) {
        push(vertices[0], fill, 0.f, 0.f);
        push(vertices[i], fill, 0.f, 0.f);
        push(vertices[i + 1], fill, 0.f, 0.f);
    }
    if (borderWidth > 0.f && borderColor.a > 0.f) {
        for (unsigned int i = 0; i < count; ++i) {
            // The modulo joins the last vertex to the first. The width is passed as a radius, so
            // the border reaches that far to each side of the edge.
            drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth, borderColor);
        }
    }
}

void DrawNode::clear() { vertices_.clear(); }

void DrawNode::draw() {
    if (vertices_.empty()) return;
    DrawState state = DrawState::forNode(this);
    // The node's own blend function replaces the one forNode put in the state.
    state.blend = blendFunc_;
    DrawRecorder::getInstance().drawTriangles(state, vertices_.data(), vertices_.size());
}

}  // namespace engine
