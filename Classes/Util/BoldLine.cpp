/*
 * Turns an offset and a half-width into a round-ended line of vertex-coloured triangles. Setters
 * store a value and raise a dirty flag; draw or a getter then rebuilds the point or colour arrays,
 * and both rebuilds mark the triangle lists stale so that draw refills them before handing them to
 * the recorder. The geometry is relative to the node's position, so moving the node rebuilds
 * nothing. MoveOffsetTo animates the line's end through the same offset setter.
 */
#include "Util/BoldLine.h"

#include <cmath>

#include "engine/render/DrawRecorder.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"

namespace Util {

namespace {

// Clamps first because the outer alpha is stored unchecked: 1.5 would round to 383 and wrap to 127
// in a byte, where here it gives 255.
uint8_t toByte(float channel) {
    const float c = channel < 0.f ? 0.f : (channel > 1.f ? 1.f : channel);
    return static_cast<uint8_t>(std::lround(c * 255.f));
}

// A triangle fan as separate triangles, appended to `out`.
template <std::size_t N>
void appendFan(std::vector<engine::V3F_C4B_T2F>& out, const engine::Point (&points)[N],
               const engine::Color4F (&colors)[N]) {
    auto vertex = [&](std::size_t i) {
        engine::V3F_C4B_T2F v;
        v.vertices = {points[i].x, points[i].y, 0.f};
        v.colors = engine::Color4B(toByte(colors[i].r), toByte(colors[i].g), toByte(colors[i].b), toByte(colors[i].a));
        return v;
    };
    // N points give N - 2 triangles sharing point 0: 7 for a cap of 9 points, 4 for the body of 6.
    for (std::size_t i = 1; i + 1 < N; ++i) {
        out.push_back(vertex(0));
        out.push_back(vertex(i));
        out.push_back(vertex(i + 1));
    }
}

}  // namespace

BoldLine* BoldLine::create(const engine::Point& pointA, const engine::Point& pointB) {
    auto* line = new BoldLine();
    if (!line->init()) {
        line->release();
        return nullptr;
    }
    // Has to follow init, which puts the node at (100, 100) and would otherwise overwrite point A.
    line->set2Position(pointA, pointB);
    line->autorelease();
    return line;
}

BoldLine* BoldLine::testCreate() {
    auto* line = new BoldLine();
    if (!line->init()) {
        line->release();
        return nullptr;
    }
    line->autorelease();
    return line;
}

BoldLine::~BoldLine() = default;

bool BoldLine::init() {
    if (!engine::Node::init()) return false;
    setShaderProgram(engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionColor));
    engine::Node::setPosition(engine::Point(100.f, 100.f));
    return true;
}

void BoldLine::set2Position(const engine::Point& pointA, const engine::Point& pointB) {
    setPosition(pointA);
    setOffsetToPoint1(pointB - pointA);
}

void BoldLine::setOffsetToPoint1(const engine::Point& offset) {
    mOffset = offset;
    mVertexDirty = true;
}

void BoldLine::setWidth(float width) {
    // An unchanged width leaves the flag as it is, so a rebuild still pending from another setter
    // is not lost.
    if (width != mWidth) mVertexDirty = true;
    mWidth = width;
}

void BoldLine::setOuterColorAlpha(float alpha) {
    mOuterColorAlpha = alpha;
    mColorDirty = true;
}

void BoldLine::setColor(const engine::Color3B& color) {
    // Compared before the base call stores the new colour, or the change would go unnoticed.
    if (color != getColor()) mColorDirty = true;
    engine::Node::setColor(color);
}

void BoldLine::setOpacity(uint8_t opacity) {
    if (opacity != getOpacity()) mColorDirty = true;
    engine::Node::setOpacity(opacity);
}

// The parent's values never reach the line: displayed = own.
void BoldLine::updateDisplayedColor(const engine::Color3B&) { engine::Node::updateDisplayedColor(engine::Color3B::white()); }
void BoldLine::updateDisplayedOpacity(uint8_t) { engine::Node::updateDisplayedOpacity(255); }

void BoldLine::rebuildVertices() {
    mVertexDirty = false;
    mFansStale = true;
    const float theta = std::atan2(mOffset.y, mOffset.x);
    constexpr float kPi = 3.14159265358979f;
    // A half circle of rim points on the far side of the origin.
    engine::Point rim[8];
    // Steps of 180/7 degrees, starting 90 degrees left of the line's direction. With offset (200,
    // 0) and width 30, rim[0] is (0, 30) and the arc bulges towards negative x. A zero offset
    // gives angle 0: the body collapses and the two caps form a full disc.
    for (int i = 0; i < 7; ++i) {
        const float a = theta + kPi / 2.f + static_cast<float>(i) * kPi / 7.f;
        rim[i] = engine::Point(mWidth * std::cos(a), mWidth * std::sin(a));
    }
    // Negated rather than computed from the angle, so the cap's last point equals the body corner
    // -p0 exactly and no crack opens at the seam.
    rim[7] = -rim[0];
    mCapVertices[0][0] = engine::Point();
    mCapVertices[1][0] = mOffset;
    for (int i = 0; i < 8; ++i) {
        mCapVertices[0][i + 1] = rim[i];
        // Mirrors the start cap through the middle of the line: (0, 30) becomes (200, -30).
        mCapVertices[1][i + 1] = mOffset - rim[i];
    }
    const engine::Point& p0 = rim[0];
    // The order is shared with rebuildColors, which makes points 0 and 3, the two centre ends,
    // solid. The corners between them are (0, -30), (200, -30), (200, 30) and (0, 30) in the
    // example above.
    mBodyVertices[0] = engine::Point();
    mBodyVertices[1] = -p0;
    mBodyVertices[2] = mOffset - p0;
    mBodyVertices[3] = mOffset;
    mBodyVertices[4] = mOffset + p0;
    mBodyVertices[5] = p0;
}

void BoldLine::rebuildColors() {
    mColorDirty = false;
    mFansStale = true;
    const engine::Color3B& c = getColor();
    const engine::Color4F centre(c.r / 255.f, c.g / 255.f, c.b / 255.f, getOpacity() / 255.f);
    // Same RGB as the centre, so the fade is in alpha alone; the rim's alpha is not scaled by the
    // opacity.
    const engine::Color4F edge(c.r / 255.f, c.g / 255.f, c.b / 255.f, mOuterColorAlpha);
    for (auto& cap : mCapColors) {
        cap[0] = centre;
        for (int i = 1; i < kCapPoints; ++i) cap[i] = edge;
    }
    for (auto& colour : mBodyColors) colour = edge;
    mBodyColors[0] = centre;
    mBodyColors[3] = centre;
}

// The pointer leads into this object's own array, so a later rebuild changes the points in place.
const engine::Point* BoldLine::getCapVertices(int end) {
    if (mVertexDirty) rebuildVertices();
    return mCapVertices[end ? 1 : 0];
}

const engine::Point* BoldLine::getBodyVertices() {
    if (mVertexDirty) rebuildVertices();
    return mBodyVertices;
}

const engine::Color4F* BoldLine::getCapColors(int end) {
    if (mColorDirty) rebuildColors();
    return mCapColors[end ? 1 : 0];
}

const engine::Color4F* BoldLine::getBodyColors() {
    if (mColorDirty) rebuildColors();
    return mBodyColors;
}

void BoldLine::draw() {
    if (mVertexDirty) rebuildVertices();
    if (mColorDirty) rebuildColors();
    engine::DrawState state = engine::DrawState::forNode(this);
    state.blend = engine::BlendFunc::alphaNonPremultiplied();
    // Kept apart from the dirty flags, which a getter may already have cleared by rebuilding;
    // without it those new points would not reach the triangles.
    if (mFansStale) {
        for (int end = 0; end < 2; ++end) {
            mFans[end].clear();
            appendFan(mFans[end], mCapVertices[end], mCapColors[end]);
        }
        mFans[2].clear();
        appendFan(mFans[2], mBodyVertices, mBodyColors);
        mFansStale = false;
    }
    engine::DrawRecorder& recorder = engine::DrawRecorder::getInstance();
    for (const std::vector<engine::V3F_C4B_T2F>& fan : mFans) recorder.drawTriangles(state, fan.data(), fan.size());
}

// --- MoveOffsetTo -----------------------------------------------------------------------------

BoldLine::MoveOffsetTo* BoldLine::MoveOffsetTo::create(float duration, const engine::Point& endOffset) {
    auto* action = new MoveOffsetTo();
    if (!action->initWithDuration(duration, endOffset)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool BoldLine::MoveOffsetTo::initWithDuration(float duration, const engine::Point& endOffset) {
    if (!engine::ActionInterval::initWithDuration(duration)) return false;
    mEndOffset = endOffset;
    return true;
}

engine::Action* BoldLine::MoveOffsetTo::copyWithZone(void*) const { return create(getDuration(), mEndOffset); }

BoldLine::MoveOffsetTo* BoldLine::MoveOffsetTo::reverse() const { return create(getDuration(), mEndOffset); }

void BoldLine::MoveOffsetTo::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    // Read when the action starts, not when it is created, so the move continues from wherever the
    // line's end is by then.
    if (auto* line = dynamic_cast<BoldLine*>(target)) mStartOffset = line->getOffset();
}

void BoldLine::MoveOffsetTo::update(float t) {
    auto* line = dynamic_cast<BoldLine*>(getTarget());
    if (!line) return;
    // Lands on the end offset without rounding error and cuts off values above 1. Before that,
    // (200, 0) to (0, 100) at t = 0.25 gives (150, 25): the end travels straight, so length and
    // angle both change.
    if (t >= 1.f) {
        line->setOffsetToPoint1(mEndOffset);
    } else {
        line->setOffsetToPoint1(mStartOffset + (mEndOffset - mStartOffset) * t);
    }
}

}  // namespace Util
