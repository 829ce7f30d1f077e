/*
 * Keeps a private copy of a point list with a kind and a colour, and turns it into engine draw
 * calls. The init functions set kind and colour and pass the points to assignPoints, which the
 * copy operations share, so the old array is freed before a new one is made. The node holds one
 * such object by value and forwards its own draw to it.
 */
#include "Util/DrawPrimitive.h"

#include <algorithm>

#include "engine/render/DrawPrimitives.h"

namespace Util {

namespace {
float unit(float v) { return std::min(1.f, std::max(0.f, v)); }
}  // namespace

// Copies the points themselves; mPoints is still null from its initialiser, so the release inside
// assignPoints frees nothing.
DrawPrimitive::DrawPrimitive(const DrawPrimitive& other) : mKind(other.mKind), mColor(other.mColor) {
    assignPoints(other.mPoints, other.mPointCount);
}

DrawPrimitive& DrawPrimitive::operator=(const DrawPrimitive& other) {
    // Without this test assignPoints would free the very array it is about to copy from.
    if (this == &other) return *this;
    mKind = other.mKind;
    mColor = other.mColor;
    assignPoints(other.mPoints, other.mPointCount);
    return *this;
}

DrawPrimitive::~DrawPrimitive() { releaseAll(); }

// The old array goes first, so `points` must not lie inside it. Null or a count of 0 or less
// leaves the object empty, and draw then does nothing.
void DrawPrimitive::assignPoints(const engine::Point* points, int count) {
    releaseAll();
    if (!points || count <= 0) return;
    mPoints = new engine::Point[count];
    std::copy(points, points + count, mPoints);
    mPointCount = count;
}

DrawPrimitive* DrawPrimitive::createSolidCuboid(const engine::Rect& rect, const engine::Color4F& color) {
    auto* p = new DrawPrimitive();
    p->initSolidCuboid(rect, color);
    return p;
}

DrawPrimitive* DrawPrimitive::createLine(const engine::Point& a, const engine::Point& b,
                                         const engine::Color4F& color) {
    auto* p = new DrawPrimitive();
    p->initLine(a, b, color);
    return p;
}

DrawPrimitive* DrawPrimitive::createSolidPolygon(const engine::Point* points, int count,
                                                 const engine::Color4F& color) {
    auto* p = new DrawPrimitive();
    p->initSolidPolygon(points, count, color);
    return p;
}

bool DrawPrimitive::initSolidCuboid(const engine::Rect& rect, const engine::Color4F& color) {
    // The corners run round the edge so the outline does not cross itself: x 10..40 and y 20..60
    // give (10,60), (10,20), (40,20), (40,60).
    const engine::Point corners[4] = {{rect.getMinX(), rect.getMaxY()},
                                      {rect.getMinX(), rect.getMinY()},
                                      {rect.getMaxX(), rect.getMinY()},
                                      {rect.getMaxX(), rect.getMaxY()}};
    mKind = kSolidPolygon;
    mColor = color;
    assignPoints(corners, 4);
    return true;
}

bool DrawPrimitive::initLine(const engine::Point& a, const engine::Point& b, const engine::Color4F& color) {
    const engine::Point ends[2] = {a, b};
    mKind = kLines;
    mColor = color;
    assignPoints(ends, 2);
    return true;
}

bool DrawPrimitive::initSolidPolygon(const engine::Point* points, int count, const engine::Color4F& color) {
    mKind = kSolidPolygon;
    mColor = color;
    assignPoints(points, count);
    return true;
}

void DrawPrimitive::setPoints(const engine::Point* points, int n) {
    if (!mPoints || !points || n < 0 || n > mPointCount) return;
    std::copy(points, points + n, mPoints);
}

// Alpha keeps its value; a channel of 51 becomes 0.2.
void DrawPrimitive::setColor3B(const engine::Color3B& color) {
    mColor.r = unit(color.r / 255.f);
    mColor.g = unit(color.g / 255.f);
    mColor.b = unit(color.b / 255.f);
}

void DrawPrimitive::setOpacity(uint8_t opacity) { mColor.a = unit(opacity / 255.f); }

void DrawPrimitive::draw() const {
    if (!mPoints || mPointCount <= 0) return;
    if (mKind == kSolidPolygon) {
        engine::DrawPrimitives::drawSolidPoly(mPoints, static_cast<unsigned int>(mPointCount), mColor);
        return;
    }
    engine::DrawPrimitives::setDrawColor4F(mColor.r, mColor.g, mColor.b, mColor.a);
    // Four points give the segments 0-1 and 2-3; an odd last point is not drawn.
    for (int i = 0; i + 1 < mPointCount; i += 2) engine::DrawPrimitives::drawLine(mPoints[i], mPoints[i + 1]);
}

void DrawPrimitive::releaseAll() {
    delete[] mPoints;
    mPoints = nullptr;
    mPointCount = 0;
}

// The node is returned autoreleased, so the caller must retain it or add it to a parent to keep
// it.
DrawPrimitiveNode* DrawPrimitiveNode::make() {
    auto* node = new DrawPrimitiveNode();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

DrawPrimitiveNode* DrawPrimitiveNode::createSolidCuboid(const engine::Rect& rect, const engine::Color4F& color) {
    DrawPrimitiveNode* node = make();
    if (node) node->mPrimitive.initSolidCuboid(rect, color);
    return node;
}

DrawPrimitiveNode* DrawPrimitiveNode::createSolidPolygon(const engine::Point* points, int count,
                                                         const engine::Color4F& color) {
    DrawPrimitiveNode* node = make();
    if (node) node->mPrimitive.initSolidPolygon(points, count, color);
    return node;
}

void DrawPrimitiveNode::draw() {
    // The owner is set for the length of the draw only, so later primitives are not tied to this
    // node.
    engine::DrawPrimitives::setOwner(this);
    mPrimitive.draw();
    engine::DrawPrimitives::setOwner(nullptr);
}

}  // namespace Util
