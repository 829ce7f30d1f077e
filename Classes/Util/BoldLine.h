#pragma once
// A thick line with round ends between two points of the node's space:
// an opaque core with a band around it whose alpha is the outer-edge alpha
// (0 until set), so the edge can be soft. White, opaque and 30 wide until
// told otherwise; the shape is built again on the next draw after a change.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class DrawNode;
}

namespace Util {

class BoldLine : public engine::Node {
public:
    static constexpr float kDefaultWidth = 30.f;
    // Share of the width drawn opaque; the rest is the outer band.
    static constexpr float kCoreRatio = 0.75f;

    static BoldLine* create(const engine::Point& point1, const engine::Point& point2);
    ~BoldLine() override;

    void setColor(const engine::Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    // 0 to 1.
    void setOuterColorAlpha(float alpha);
    float getOuterColorAlpha() const { return mOuterAlpha; }
    void setWidth(float width);
    float getWidth() const { return mWidth; }
    void setPoints(const engine::Point& point1, const engine::Point& point2);
    const engine::Point& getPoint1() const { return mPoint1; }
    const engine::Point& getPoint2() const { return mPoint2; }

    // The drawn shape (built by the last draw).
    engine::DrawNode* getShape() const { return mpShape; }

    void draw() override;

protected:
    BoldLine() = default;
    bool init(const engine::Point& point1, const engine::Point& point2);

private:
    using engine::Node::init;
    void rebuild();

    engine::DrawNode* mpShape = nullptr;
    engine::Point mPoint1;
    engine::Point mPoint2;
    float mWidth = kDefaultWidth;
    float mOuterAlpha = 0.f;
    bool mbDirty = true;
};

}  // namespace Util
