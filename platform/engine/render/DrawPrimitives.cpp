/*
 * Turns simple shapes into lists of coloured vertices and passes each list to the draw recorder as
 * one command. Outlines and curves become a row of points that recordStrip splits into separate
 * lines, while solid shapes go through recordFan as separate triangles. Colour, sizes, blend and
 * owner sit in one shared state that is read at the moment of each draw, so a setter affects later
 * calls and not commands already recorded. The vertices are built in one shared buffer, which the
 * recorder has copied from by the time a draw call returns.
 */
#include "engine/render/DrawPrimitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/ResetRegistry.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/ShaderCache.h"

namespace engine {
namespace DrawPrimitives {

namespace {

// These defaults and the ones in resetState must stay the same, or a reset would give a different
// start than a fresh process. The scratch buffer is left out of the reset because it is emptied
// before each use.
struct State {
    Color4F color;
    float pointSize = 1.f;
    float lineWidth = 1.f;
    BlendFunc blend = BlendFunc::alphaNonPremultiplied();
    const Node* owner = nullptr;
    // Scratch vertices, kept from call to call so steady drawing does not allocate.
    std::vector<V3F_C4B_T2F> scratch;
};

// Built on first use and kept until the process ends. The registered callback calls state()
// itself, so it must not run during registration, while the static is still being initialised.
State& state() {
    static State* s = [] {
        auto* st = new State();
        registerStateReset("engine.render.drawPrimitives", [] { resetState(); });
        return st;
    }();
    return *s;
}

// Clamps before scaling, so -0.2 gives 0 and 1.7 gives 255; 0.5 becomes 127.5 and rounds to 128.
// With the arguments in this order a NaN ends up as 0 and does not reach lround.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::min(1.f, std::max(0.f, v)) * 255.f)); }

Color4B toColor4B(const Color4F& c) { return Color4B(toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)); }

// The position stays in the node's space, since the recorder applies the transform. The texture
// coordinates keep their default, as the position-colour program is drawn without a texture here.
V3F_C4B_T2F vertex(const Point& p, const Color4B& c) {
    V3F_C4B_T2F v;
    v.vertices = {p.x, p.y, 0.f};
    v.colors = c;
    return v;
}

// Copies the current settings into the command's state. The program lookup is kept between calls,
// but the program itself is asked for on each draw.
DrawState drawState() {
    const State& s = state();
    DrawState d;
    static ShaderLookup program(kShaderPositionColor);
    d.program = program.get();
    d.blend = s.blend;
    d.node = s.owner;
    d.lineWidth = s.lineWidth;
    d.pointSize = s.pointSize;
    return d;
}

// Clearing keeps the capacity. There is one buffer for all shapes, so a caller must hand its
// vertices to the recorder before anything else asks for scratch().
std::vector<V3F_C4B_T2F>& scratch() {
    std::vector<V3F_C4B_T2F>& v = state().scratch;
    v.clear();
    return v;
}

// Lines from consecutive points (a strip), closed when asked.
void recordStrip(const Point* points, unsigned int count, bool close) {
    if (!points || count < 2) return;
    const Color4B c = toColor4B(state().color);
    std::vector<V3F_C4B_T2F>& v = scratch();
    for (unsigned int i = 0; i + 1 < count; ++i) {
        v.push_back(vertex(points[i], c));
        v.push_back(vertex(points[i + 1], c));
    }
    // Two points already have their line, and closing them would draw it a second time backwards.
    // Four points closed give 4 lines, or 8 vertices.
    if (close && count > 2) {
        v.push_back(vertex(points[count - 1], c));
        v.push_back(vertex(points[0], c));
    }
    DrawRecorder::getInstance().drawLines(drawState(), v.data(), v.size());
}

// Each triangle joins the first point to one edge further on, so n points give n - 2 triangles: 5
// points make 3 triangles and 9 vertices.
void recordFan(const Point* points, unsigned int count, const Color4B& c) {
    if (!points || count < 3) return;
    std::vector<V3F_C4B_T2F>& v = scratch();
    for (unsigned int i = 1; i + 1 < count; ++i) {
        v.push_back(vertex(points[0], c));
        v.push_back(vertex(points[i], c));
        v.push_back(vertex(points[i + 1], c));
    }
    DrawRecorder::getInstance().drawTriangles(drawState(), v.data(), v.size());
}

// Returns segments + 1 points, the last one back at the first up to rounding. With 4 segments,
// radius 10 and angle 0 around the origin they are near (10,0), (0,10), (-10,0), (0,-10) and
// (10,0). The step divides by segments, so callers turn zero away first.
std::vector<Point> circlePoints(const Point& center, float radius, float angle, unsigned int segments) {
    std::vector<Point> points;
    points.reserve(segments + 1);
    const float step = 2.f * static_cast<float>(M_PI) / static_cast<float>(segments);
    for (unsigned int i = 0; i <= segments; ++i) {
        const float a = angle + step * static_cast<float>(i);
        points.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    return points;
}

}  // namespace

void setDrawColor4F(float r, float g, float b, float a) { state().color = Color4F(r, g, b, a); }

void setDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { state().color = Color4F(Color4B(r, g, b, a)); }

Color4F getDrawColor() { return state().color; }

// Zero, negative and NaN sizes fall back to 1, because the comparison fails for each of them.
void setPointSize(float size) { state().pointSize = size > 0.f ? size : 1.f; }

float getPointSize() { return state().pointSize; }

void setLineWidth(float width) { state().lineWidth = width > 0.f ? width : 1.f; }

float getLineWidth() { return state().lineWidth; }

void setBlendFunc(const BlendFunc& blend) { state().blend = blend; }

BlendFunc getBlendFunc() { return state().blend; }

// Keeps the bare pointer without a reference; it goes into each later command until it is replaced
// or the state is reset.
void setOwner(const Node* node) { state().owner = node; }

void resetState() {
    State& s = state();
    s.color = Color4F();
    s.pointSize = 1.f;
    s.lineWidth = 1.f;
    s.blend = BlendFunc::alphaNonPremultiplied();
    s.owner = nullptr;
}

void drawPoint(const Point& point) { drawPoints(&point, 1); }

void drawPoints(const Point* points, unsigned int count) {
    if (!points || count == 0) return;
    const Color4B c = toColor4B(state().color);
    std::vector<V3F_C4B_T2F>& v = scratch();
    for (unsigned int i = 0; i < count; ++i) v.push_back(vertex(points[i], c));
    DrawRecorder::getInstance().drawPoints(drawState(), v.data(), v.size());
}

void drawLine(const Point& origin, const Point& destination) {
    const Point points[2] = {origin, destination};
    recordStrip(points, 2, false);
}

void drawRect(const Point& origin, const Point& destination) {
    // The corners run round the rectangle, as recordStrip needs: (0,0) and (10,5) give (0,0),
    // (10,0), (10,5), (0,5).
    const Point points[4] = {origin, Point(destination.x, origin.y), destination, Point(origin.x, destination.y)};
    recordStrip(points, 4, true);
}

void drawSolidRect(const Point& origin, const Point& destination, const Color4F& color) {
    const Point points[4] = {origin, Point(destination.x, origin.y), destination, Point(origin.x, destination.y)};
    drawSolidPoly(points, 4, color);
}

void drawPoly(const Point* vertices, unsigned int count, bool closePolygon) {
    recordStrip(vertices, count, closePolygon);
}

void drawSolidPoly(const Point* vertices, unsigned int count, const Color4F& color) {
    recordFan(vertices, count, toColor4B(color));
}

void drawCircle(const Point& center, float radius, float angle, unsigned int segments, bool drawLineToCenter) {
    if (segments == 0) return;
    std::vector<Point> points = circlePoints(center, radius, angle, segments);
    // The rim is closed by its repeated point, so the strip is recorded open. Adding the centre
    // makes one more line, from the end of the rim inwards: 8 segments give 9 lines.
    if (drawLineToCenter) points.push_back(center);
    recordStrip(points.data(), static_cast<unsigned int>(points.size()), false);
}

void drawSolidCircle(const Point& center, float radius, unsigned int segments, const Color4F& color) {
    if (segments < 3) return;
    std::vector<Point> points = circlePoints(center, radius, 0.f, segments);
    // The last rim point repeats the first; a fan closes on its own.
    points.pop_back();
    recordFan(points.data(), static_cast<unsigned int>(points.size()), toColor4B(color));
}

void drawQuadBezier(const Point& origin, const Point& control, const Point& destination, unsigned int segments) {
    if (segments == 0) return;
    std::vector<Point> points;
    points.reserve(segments + 1);
    for (unsigned int i = 0; i < segments; ++i) {
        // t runs from 0 up to, but not including, 1. The three weights add up to 1; at t = 0.5
        // they are 0.25, 0.5 and 0.25.
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float u = 1.f - t;
        points.push_back(origin * (u * u) + control * (2.f * u * t) + destination * (t * t));
    }
    // The end is exact, not the float sum at t = 1.
    points.push_back(destination);
    recordStrip(points.data(), static_cast<unsigned int>(points.size()), false);
}

void drawCubicBezier(const Point& origin, const Point& control1, const Point& control2, const Point& destination,
                     unsigned int segments) {
    if (segments == 0) return;
    std::vector<Point> points;
    points.reserve(segments + 1);
    for (unsigned int i = 0; i < segments; ++i) {
        // The same scheme with four weights, which at t = 0.5 are 0.125, 0.375, 0.375 and 0.125.
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float u = 1.f - t;
        points.push_back(origin * (u * u * u) + control1 * (3.f * u * u * t) + control2 * (3.f * u * t * t) +
                         destination * (t * t * t));
    }
    points.push_back(destination);
    recordStrip(points.data(), static_cast<unsigned int>(points.size()), false);
}

void drawTriangleStrip(const Point* vertices, const Color4F* colors, unsigned int count) {
    if (!vertices || !colors || count < 3) return;
    std::vector<V3F_C4B_T2F>& v = scratch();
    // Five vertices give the triangles (0,1,2), (2,1,3) and (2,3,4).
    for (unsigned int i = 0; i + 2 < count; ++i) {
        // Every other triangle swaps its first two corners so all keep the strip's winding.
        const unsigned int a = (i % 2 == 0) ? i : i + 1;
        const unsigned int b = (i % 2 == 0) ? i + 1 : i;
        v.push_back(vertex(vertices[a], toColor4B(colors[a])));
        v.push_back(vertex(vertices[b], toColor4B(colors[b])));
        v.push_back(vertex(vertices[i + 2], toColor4B(colors[i + 2])));
    }
    DrawRecorder::getInstance().drawTriangles(drawState(), v.data(), v.size());
}

void drawTriangleFan(const Point* vertices, const Color4F* colors, unsigned int count) {
    if (!vertices || !colors || count < 3) return;
    std::vector<V3F_C4B_T2F>& v = scratch();
    // The first vertex is repeated with its own colour in every triangle, because the recorder
    // takes separate triangles and no shared corners.
    for (unsigned int i = 1; i + 1 < count; ++i) {
        v.push_back(vertex(vertices[0], toColor4B(colors[0])));
        v.push_back(vertex(vertices[i], toColor4B(colors[i])));
        v.push_back(vertex(vertices[i + 1], toColor4B(colors[i + 1])));
    }
    DrawRecorder::getInstance().drawTriangles(drawState(), v.data(), v.size());
}

}  // namespace DrawPrimitives
}  // namespace engine
