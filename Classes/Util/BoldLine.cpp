#include "Util/BoldLine.h"

#include "engine/render/DrawNode.h"

namespace Util {

BoldLine* BoldLine::create(const engine::Point& point1, const engine::Point& point2) {
    auto* line = new BoldLine();
    if (line->init(point1, point2)) {
        line->autorelease();
        return line;
    }
    line->release();
    return nullptr;
}

BoldLine::~BoldLine() = default;

bool BoldLine::init(const engine::Point& point1, const engine::Point& point2) {
    if (!engine::Node::init()) return false;
    mpShape = engine::DrawNode::create();
    if (!mpShape) return false;
    addChild(mpShape, 0);
    mPoint1 = point1;
    mPoint2 = point2;
    return true;
}

void BoldLine::setColor(const engine::Color3B& color) {
    engine::Node::setColor(color);
    mbDirty = true;
}

void BoldLine::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    mbDirty = true;
}

void BoldLine::setOuterColorAlpha(float alpha) {
    alpha = alpha < 0.f ? 0.f : (alpha > 1.f ? 1.f : alpha);
    if (alpha == mOuterAlpha) return;
    mOuterAlpha = alpha;
    mbDirty = true;
}

void BoldLine::setWidth(float width) {
    if (width == mWidth) return;
    mWidth = width;
    mbDirty = true;
}

void BoldLine::setPoints(const engine::Point& point1, const engine::Point& point2) {
    mPoint1 = point1;
    mPoint2 = point2;
    mbDirty = true;
}

void BoldLine::rebuild() {
    mbDirty = false;
    mpShape->clear();
    if (mWidth <= 0.f) return;
    const float alpha = getDisplayedOpacity() / 255.f;
    const engine::Color3B& c = getColor();
    const float radius = mWidth * 0.5f;
    if (mOuterAlpha > 0.f) mpShape->drawSegment(mPoint1, mPoint2, radius, engine::Color4F(c, alpha * mOuterAlpha));
    mpShape->drawSegment(mPoint1, mPoint2, radius * kCoreRatio, engine::Color4F(c, alpha));
}

void BoldLine::draw() {
    if (mbDirty) rebuild();
}

}  // namespace Util
