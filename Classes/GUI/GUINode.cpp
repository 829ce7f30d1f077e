/*
 * Puts an arbitrary node inside a layout widget and keeps the two in step. init stores the node,
 * and the base init then calls initRenderer, which adds it as a child. From there anchor changes
 * are forwarded to the node, size changes go through fitNodeToWidgetSize, and press changes scale
 * the widget itself rather than the node. A widget may also wrap nothing, so the methods that use
 * mpRenderer allow for null.
 */
#include "GUI/GUINode.h"

GUINode* GUINode::create(engine::Node* node) {
    if (!node) return nullptr;
    auto* widget = new GUINode();
    if (widget->init(node)) {
        widget->autorelease();
        return widget;
    }
    widget->release();
    return nullptr;
}

GUINode::~GUINode() = default;

bool GUINode::init(engine::Node* node) {
    // Has to come before the base init, because initRenderer runs inside it and takes the node
    // from here.
    mpNode = node;
    if (!engine::ui::Widget::init()) return false;
    // Until given a size the widget is as big as its node (and hit there).
    ignoreContentAdaptWithSize(true);
    return true;
}

void GUINode::initRenderer() {
    mpRenderer = mpNode;
    // A plain child, not one of the widget's colour renderers: the wrapped
    // node keeps its own colour and opacity.
    if (mpRenderer) addChild(mpRenderer, 0, -1);
}

// The single-axis setters leave mNormalScaleX and mNormalScaleY alone, unlike setScale; the next
// press reads the current scale anyway.
void GUINode::setScaleX(float scaleX) { engine::Node::setScaleX(scaleX); }

void GUINode::setScaleY(float scaleY) { engine::Node::setScaleY(scaleY); }

void GUINode::setScale(float scale) {
    engine::Node::setScale(scale);
    mNormalScaleX = scale;
    mNormalScaleY = scale;
}

void GUINode::setAnchorPoint(const engine::Point& anchor) {
    engine::ui::Widget::setAnchorPoint(anchor);
    if (mpRenderer) mpRenderer->setAnchorPoint(anchor);
}

const engine::Size& GUINode::getContentSize() const {
    // The function returns a reference, so the empty size must outlive the call.
    static const engine::Size kNone;
    return mpRenderer ? mpRenderer->getContentSize() : kNone;
}

engine::Node* GUINode::getVirtualRenderer() { return mpRenderer; }

engine::Size GUINode::getVirtualRendererSize() const { return getContentSize(); }

void GUINode::setTouchScaleChangeEnabled(bool enabled) { mbTouchScaleChangeEnabled = enabled; }

void GUINode::clickScale(float scaleX, float scaleY) {
    engine::Node::setScaleX(scaleX);
    engine::Node::setScaleY(scaleY);
}

void GUINode::onSizeChanged() {
    engine::ui::Widget::onSizeChanged();
    scaleChangedWithSize();
}

void GUINode::scaleChangedWithSize() { fitNodeToWidgetSize(this, mpRenderer); }

void GUINode::fitNodeToWidgetSize(engine::ui::Widget* widget, engine::Node* node) {
    if (!widget || !node) return;
    if (widget->isIgnoreContentAdaptWithSize()) {
        node->setScale(1.f);
        return;
    }
    const engine::Size& nodeSize = node->getContentSize();
    // A node without area would mean dividing by 0. Otherwise each axis is fitted separately: a
    // 300 x 100 widget around a 100 x 200 node gives scales 3 and 0.5.
    if (nodeSize.width > 0.f && nodeSize.height > 0.f) {
        node->setScaleX(widget->getSize().width / nodeSize.width);
        node->setScaleY(widget->getSize().height / nodeSize.height);
    } else {
        node->setScale(1.f);
    }
}

void GUINode::onPressStateChangedToNormal() {
    if (!mbTouchScaleChangeEnabled) return;
    clickScale(mNormalScaleX, mNormalScaleY);
}

void GUINode::onPressStateChangedToPressed() {
    if (!mbTouchScaleChangeEnabled) return;
    // Saved before growing, so that the release can restore it, including a scale set by setScaleX
    // or setScaleY. The offset is added, not multiplied: 1 becomes 1.5 and 0.4 becomes 0.9.
    mNormalScaleX = getScaleX();
    mNormalScaleY = getScaleY();
    clickScale(mNormalScaleX + mPressedScaleOffset, mNormalScaleY + mPressedScaleOffset);
}

// Deliberately empty: disabling leaves the scale as it is.
void GUINode::onPressStateChangedToDisabled() {}

engine::ui::Widget* GUINode::createCloneInstance() {
    // A node cannot be copied in general: the clone wraps nothing.
    auto* widget = new GUINode();
    // Calls init directly because create refuses a null node. initRenderer then adds no child and
    // mpRenderer stays null.
    if (widget->init(nullptr)) {
        widget->autorelease();
        return widget;
    }
    widget->release();
    return nullptr;
}

void GUINode::copySpecialProperties(engine::ui::Widget* model) {
    // A model of another widget type fails the cast and nothing is copied. The stored normal
    // scales are not copied either.
    if (auto* node = dynamic_cast<GUINode*>(model)) setTouchScaleChangeEnabled(node->mbTouchScaleChangeEnabled);
}
