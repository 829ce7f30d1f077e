#pragma once
// The plain scroll view: a layer that shows a window (the view, its own
// content size) onto a container node that slides under it. Not a widget;
// screens build it from code and fill the container with ordinary nodes.
//
// Geometry: the container's anchor is (0, 0) and its position is the
// content offset. The offset runs from minContainerOffset() to
// maxContainerOffset() on each axis: x from viewWidth - contentWidth (the
// right end shown) to 0 (the left end), y from viewHeight - contentHeight
// (the top shown) to 0 (the bottom). Content narrower or lower than the view
// has one offset on that axis: its left edge (x 0) or its top edge
// (y viewHeight - contentHeight) at the view's. The container's scale (the
// zoom) counts in the content's size.
//
// Note: getContentSize() and setContentSize() here mean the container's
// size; the view's own size is getViewSize() (and what Node sees through a
// Node pointer, so hit areas and bounding boxes are the view's).
//
// Touches: a targeted delegate of the touch dispatcher at the layer's touch
// priority (0 unless set) that does not swallow by default, so that buttons
// in the content still see their touches. A touch that goes down inside the
// visible view is claimed (one finger at a time); its moves drag the
// content along the allowed directions. Without bounce the offset stays in
// range; with bounce a drag may pull the content past an edge and on release
// it slides back (kRelocateSeconds). No inertia: the content stops with the
// finger.
//
// Every offset change tells the delegate scrollViewDidScroll, every zoom
// change scrollViewDidZoom. Animated moves run on the per-frame update:
// linear, landing exactly on the target after their duration.
//
// Drawing is clipped to the view rectangle (the recorder's scissor) unless
// clipping is turned off.

#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;

enum class ScrollViewDirection { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer {
public:
    static constexpr float kAnimationSeconds = 0.2f;
    static constexpr float kRelocateSeconds = 0.2f;

    static ScrollView* create();
    // A view of viewSize over `container` (a new empty node when null).
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container);
    ~ScrollView() override;

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return Node::getContentSize(); }
    // The container's size (hides Node's on purpose, see above).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    Node* getContainer() const { return container_; }
    // Replaces the container (the old one is removed); null is ignored.
    void setContainer(Node* container);

    // The container's position. Clamped to the range unless bounceable.
    void setContentOffset(const Point& offset, bool animated = false);
    void setContentOffsetInDuration(const Point& offset, float seconds);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const;
    bool isAnimating() const { return animating_; }

    // The container's scale; kept so that the point at the view's centre
    // stays there. Ignores values of 0 or less.
    void setZoomScale(float scale);
    float getZoomScale() const;

    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }

    // Not retained.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // A finger holds the content; and whether it has moved it.
    bool isDragging() const { return dragTouch_ != nullptr; }
    bool isTouchMoved() const { return touchMoved_; }

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    void update(float dt) override;
    void visit() override;
    void onExit() override;

protected:
    ScrollView() = default;

private:
    Point clamped(const Point& offset) const;
    // Moves the container now and tells the delegate when it moved.
    void applyOffset(const Point& offset);
    void releaseTouch();

    Node* container_ = nullptr;  // a child
    ScrollViewDirection direction_ = ScrollViewDirection::BOTH;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    Touch* dragTouch_ = nullptr;  // the dispatcher holds it while down
    bool touchMoved_ = false;

    bool animating_ = false;
    Point animFrom_, animTo_;
    float animElapsed_ = 0.f, animDuration_ = 0.f;
};

}  // namespace engine
