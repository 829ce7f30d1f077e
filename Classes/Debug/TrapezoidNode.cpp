/*
 * Draws the node and its children under an extra tilt whenever mAngle is not zero, and as a plain
 * node otherwise.
 */
#include "Debug/TrapezoidNode.h"

#include "engine/render/DrawRecorder.h"

TrapezoidNode* TrapezoidNode::create() {
    auto* node = new TrapezoidNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    node->release();
    return nullptr;
}

TrapezoidNode::~TrapezoidNode() = default;

bool TrapezoidNode::init() {
    Node::init();
    return true;
}

void TrapezoidNode::visit() {
    // Untilted (or hidden) it is a plain node: no projection step at all.
    if (mAngle == 0.f || !isVisible()) {
        Node::visit();
        return;
    }
    engine::DrawRecorder& recorder = engine::DrawRecorder::getInstance();
    // Push and pop must stay paired around the visit, or the tilt would carry over to whatever is
    // drawn next.
    recorder.pushTiltX(getPosition(), mAngle);
    Node::visit();
    recorder.popTilt();
}
