/*
 * Turns a rectangle and a stencil node into scissor and stencil state on the draw recorder, draws
 * the content under it, then takes that state off again. visit picks the means for each clip and
 * counts what it pushed, so that the pops match. The stencil node gets its life cycle calls from
 * here, since it is not among the children: it enters after the node and exits before it.
 */
#include "engine/render/ClippingNode.h"

#include <cmath>

#include "engine/render/DrawRecorder.h"
#include "engine/render/ShaderCache.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    auto* node = new ClippingNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    node->release();
    return nullptr;
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    if (node->init(stencil)) {
        node->autorelease();
        return node;
    }
    node->release();
    return nullptr;
}

ClippingNode::~ClippingNode() { safeRelease(stencil_); }

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    // The node is not running yet, so this only retains the stencil; onEnter starts it later.
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // Retained before the old one is released, in case the old stencil held the last reference to
    // the new one.
    if (stencil) stencil->retain();
    Node* old = stencil_;
    stencil_ = stencil;
    if (isRunning()) {
        // The old stencil gets both exit calls before the new one enters, and is released only at
        // the end so that it is alive during them.
        if (old) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        if (stencil_) {
            stencil_->onEnter();
            stencil_->onEnterTransitionDidFinish();
        }
    }
    if (old) old->release();
}

void ClippingNode::setClippingRect(const Rect& rect) {
    clippingRect_ = rect;
    clippingRectEnabled_ = true;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visitContent() {
    const std::vector<Node*>& children = getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by z order: with -2, -1, 0, 3 the first two are visited,
    // then the node draws itself, then the other two.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) children[i]->visit();
    draw();
    for (; i < children.size(); ++i) children[i]->visit();
}

bool ClippingNode::maskRect() {
    DrawRecorder& recorder = DrawRecorder::getInstance();
    // A negative result means no layer was opened, so there is nothing to end or pop.
    if (recorder.beginStencilMask(inverted_, 1.f) < 0) return false;
    const Rect& r = clippingRect_;
    V3F_C4B_T2F_Quad quad;
    // A rectangle from (10, 20) to (40, 60) gives tl (10, 60), bl (10, 20), tr (40, 60) and br
    // (40, 20).
    quad.tl.vertices = {r.getMinX(), r.getMaxY(), 0.f};
    quad.bl.vertices = {r.getMinX(), r.getMinY(), 0.f};
    quad.tr.vertices = {r.getMaxX(), r.getMaxY(), 0.f};
    quad.br.vertices = {r.getMaxX(), r.getMinY(), 0.f};
    DrawState state;
    state.node = this;
    static ShaderLookup program(kShaderPositionColor);
    state.program = program.get();
    recorder.drawQuads(state, &quad, 1);
    recorder.endStencilMask();
    return true;
}

void ClippingNode::visit() {
    if (!isVisible()) return;
    DrawRecorder& recorder = DrawRecorder::getInstance();
    DrawRecorder::VisitScope scope(this);

    const bool useStencil = stencil_ && stencil_->isVisible();
    if (!useStencil && !clippingRectEnabled_) {
        if (inverted_) visitContent();
        return;
    }

    bool scissored = false;
    // Counts only the layers that were really opened, from 0 to 2; popping more would take off
    // layers of an enclosing clipping node.
    int layers = 0;
    if (clippingRectEnabled_) {
        const AffineTransform& t = recorder.getTransform();
        // Rotation and skew would turn the rectangle; the scissor cannot.
        const bool axisAligned = t.b == 0.f && t.c == 0.f;
        // An inverted clip keeps what lies outside, which a scissor cannot express. The test for
        // zero is exact, so even a tiny rotation takes the stencil path.
        if (!inverted_ && axisAligned) {
            recorder.pushScissor(t.applyToRect(clippingRect_));
            scissored = true;
        } else if (maskRect()) {
            ++layers;
        }
    }
    if (useStencil && recorder.beginStencilMask(inverted_, alphaThreshold_) >= 0) {
        stencil_->visit();
        // The mask must be closed before the content is visited, or the content would be drawn
        // into the mask too.
        recorder.endStencilMask();
        ++layers;
    }

    visitContent();

    for (; layers > 0; --layers) recorder.popStencil();
    if (scissored) recorder.popScissor();
}

}  // namespace engine
