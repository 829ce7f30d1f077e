#pragma once
// Draws its children (and itself) only where its clip lets them: inside a
// stencil node's drawing, inside a rectangle, or both; inverted, only
// outside each.
//
// The stencil node is not a child: it is retained, visited in the clipping
// node's space into a stencil layer of the draw recorder (no colour), and
// follows the clipping node's life cycle (onEnter ... onExit, cleanup), so
// its actions run. Fragments of the stencil's drawing whose alpha is at or
// below the alpha threshold leave no mark; a threshold of 1 (the default)
// marks every pixel the stencil covers.
//
// The rectangle is in the clipping node's own space. While the node's world
// transform keeps it axis-aligned and the clip is not inverted, it becomes
// the recorder's scissor; otherwise it is drawn into a stencil layer of its
// own.
//
// Without any clip (no rectangle, no stencil or an invisible one) nothing is
// drawn, or, inverted, everything. Nested clipping nodes intersect. When the
// recorder runs out of stencil layers the content is drawn unclipped (and
// the recorder logs it).

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    bool init() override;
    virtual bool init(Node* stencil);

    Node* getStencil() const { return stencil_; }
    // Retained; enters (and the old one exits) when the clipping node is running.
    void setStencil(Node* stencil);

    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    // Node space.
    void setClippingRect(const Rect& rect);
    const Rect& getClippingRect() const { return clippingRect_; }
    void setClippingRectEnabled(bool enabled) { clippingRectEnabled_ = enabled; }
    bool isClippingRectEnabled() const { return clippingRectEnabled_; }

    void visit() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;

private:
    // Children below zero, the node itself, the rest: Node::visit's order.
    void visitContent();
    // One stencil layer from the rectangle; false when none was left.
    bool maskRect();

    Node* stencil_ = nullptr;
    float alphaThreshold_ = 1.f;
    bool inverted_ = false;
    Rect clippingRect_;
    bool clippingRectEnabled_ = false;
};

}  // namespace engine
