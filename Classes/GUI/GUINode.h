#pragma once
// A layout widget that wraps any engine node, so that the game's own nodes
// (icons, lines, decorated texts, backdrops) can live in layout trees. The
// node is the widget's renderer: a child at z 0 sitting on the widget's
// anchor point with the widget's anchor. It starts out ignoring its size (it
// takes the node's size, so it is hit where the node is); told not to, it
// stretches the node over the size it is given. With
// touch scale change on, a press grows the widget by 0.5 and the release
// restores the scale it had.
//
// The widget never holds the node beyond the child relation: removing the
// widget removes the node.

#include <string>

#include "engine/ui/Widget.h"

class GUINode : public engine::ui::Widget {
public:
    static constexpr float kPressedScaleOffset = 0.5f;

    // Null when `node` is null.
    static GUINode* create(engine::Node* node);
    ~GUINode() override;

    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    // Also the scale a press returns to.
    void setScale(float scale) override;
    using engine::ui::Widget::setScale;
    // The widget's and the wrapped node's anchor.
    void setAnchorPoint(const engine::Point& anchor) override;
    // The wrapped node's (0 x 0 without one). Hides Node::getContentSize,
    // which stays the widget's size.
    const engine::Size& getContentSize() const;
    engine::Node* getVirtualRenderer() override;
    engine::Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "GUINode"; }

    void setTouchScaleChangeEnabled(bool enabled);
    bool isTouchScaleChangeEnabled() const { return mbTouchScaleChangeEnabled; }
    // Both scales, leaving the scale a press returns to alone.
    void clickScale(float scaleX, float scaleY);

    // The wrapped node.
    engine::Node* getNode() const { return mpRenderer; }

    // The size rule of widgets drawn by one node: a widget that ignores its
    // layout size shows the node at scale 1 (and takes the node's size);
    // otherwise the node is stretched over the widget's size, or drawn at
    // scale 1 when it has no area. Nothing for a null node.
    static void fitNodeToWidgetSize(engine::ui::Widget* widget, engine::Node* node);

protected:
    GUINode() = default;

    // `widget` wrapping `node`, auto-released; null (and the widget released)
    // for a null node or a failed init. For the wrappers of the icon nodes.
    template <class W>
    static W* wrapNode(W* widget, engine::Node* node) {
        if (!node || !widget->GUINode::init(node)) {
            widget->release();
            return nullptr;
        }
        widget->autorelease();
        return widget;
    }

    // Stores the node and runs the widget init (which calls initRenderer).
    virtual bool init(engine::Node* node);
    void initRenderer() override;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    engine::ui::Widget* createCloneInstance() override;
    void copySpecialProperties(engine::ui::Widget* model) override;

    // Ignoring its size: node scale 1 (the widget takes the node's size).
    // Else the node is stretched over the widget's size.
    void scaleChangedWithSize();

    float mNormalScaleX = 1.f;
    float mNormalScaleY = 1.f;
    float mPressedScaleOffset = kPressedScaleOffset;
    bool mbTouchScaleChangeEnabled = false;
    engine::Node* mpRenderer = nullptr;
    engine::Node* mpNode = nullptr;  // the node given to init

private:
    using engine::ui::Widget::init;
};
