#pragma once
// A clipping container whose content, the inner container, is larger than
// the view and slides under it: dragged by a finger (on the view or on any
// widget inside it), carried on by inertia after the finger lifts, moved by
// jumps and by eased scrolls to a percent.
//
// Geometry: the inner container has its anchor at (0, 0) and is at least
// the view's size. Its x runs from size.width - inner.width (scrolled to
// the right end) to 0 (left end); its y from size.height - inner.height
// (scrolled to the top) to 0 (bottom). A new scroll view shows the top.
// Vertical percents count from the top (0) to the bottom (100), horizontal
// ones from the left (0) to the right (100).
//
// Children added to a scroll view go into the inner container, and lookups
// (getChildByName, getWidgetChildren, seekWidgetByName) see them there.
//
// Motion runs on the scheduler's per-frame update, so at the fixed 1/30 s
// step it is deterministic:
//   - a drag moves the content with the finger along the allowed
//     directions, clamped at the edges; a drag that starts on a child
//     widget begins once the finger has moved more than
//     kChildFocusCancelOffset from where it went down, and takes that
//     widget's press away;
//   - inertia: on release the content keeps the finger's speed of the last
//     frames (up to three) and slows down at kInertiaDeceleration
//     units/s^2, stopping at an edge;
//   - scrollTo...(time, attenuated): reaches its destination exactly after
//     `time` seconds, linearly, or slowing down to it (quadratic ease-out)
//     when attenuated.
// Events: SCROLLING on every step that moves the content, and
// SCROLL_TO_TOP / _BOTTOM / _LEFT / _RIGHT when the content arrives at that
// edge (it was away from it before the step).

#include <functional>

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

enum class ScrollViewDirection { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };

enum class ScrollviewEventType {
    SCROLL_TO_TOP = 0,
    SCROLL_TO_BOTTOM = 1,
    SCROLL_TO_LEFT = 2,
    SCROLL_TO_RIGHT = 3,
    SCROLLING = 4,
};

using SEL_ScrollViewEvent = void (Ref::*)(Ref* sender, ScrollviewEventType type);
#define scrollvieweventselector(_SELECTOR) static_cast<::engine::ui::SEL_ScrollViewEvent>(&_SELECTOR)

class ScrollView : public Layout {
public:
    static constexpr float kChildFocusCancelOffset = 5.f;
    static constexpr float kInertiaDeceleration = 1000.f;
    // Slower releases do not glide.
    static constexpr float kMinInertiaSpeed = 20.f;
    static constexpr float kMaxInertiaSpeed = 5000.f;

    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;

    Layout* getInnerContainer() const { return inner_; }
    // Each side at least the view's; keeps the content's top edge where it is.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;

    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaEnabled_; }

    // --- jumps (at once, no events) ---------------------------------------
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Point& percent);

    // --- scrolls over time -------------------------------------------------
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToTopLeft(float time, bool attenuated);
    void scrollToTopRight(float time, bool attenuated);
    void scrollToBottomLeft(float time, bool attenuated);
    void scrollToBottomRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Point& percent, float time, bool attenuated);
    // Stops inertia and eased scrolls where they are.
    void stopAutoScrollChildren();
    bool isAutoScrolling() const { return autoMode_ != AutoMode::None; }
    bool isDragging() const { return dragging_; }

    void addEventListenerScrollView(Ref* target, SEL_ScrollViewEvent selector);
    using ScrollCallback = std::function<void(Ref* sender, ScrollviewEventType type)>;
    void addEventListenerScrollView(ScrollCallback callback);

    // --- the inner container stands in for the view ---------------------------
    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const Node* getWidgetChildHost() const override { return inner_ ? static_cast<const Node*>(inner_) : this; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void update(float dt) override;
    void onEnter() override;

    std::string getDescription() const override { return "ScrollView"; }

protected:
    ScrollView() = default;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    // The ranges of the inner container's position.
    float minX() const;
    float minY() const;
    // Moves the inner container to `position`, clamped; fires the events.
    // Returns whether it moved.
    bool moveInnerTo(Point position);
    void startAutoScrollTo(const Point& destination, float time, bool attenuated);

    void handlePress(const Point& worldPoint);
    void handleMove(const Point& worldPoint);
    void handleRelease();

private:
    enum class AutoMode { None, Inertia, Eased };

    void dispatchScrollEvent(ScrollviewEventType type);
    Point clampPosition(const Point& p) const;
    bool allowsX() const;
    bool allowsY() const;

    Layout* inner_ = nullptr;
    ScrollViewDirection direction_ = ScrollViewDirection::VERTICAL;
    bool inertiaEnabled_ = true;

    bool dragging_ = false;
    Point lastDragPoint_;  // node space
    Point frameDelta_;
    Point speedSamples_[3];
    int speedSampleCount_ = 0;
    int nextSpeedSample_ = 0;
    float lastDt_ = 1.f / 30.f;

    AutoMode autoMode_ = AutoMode::None;
    Point autoStart_;
    Point autoDestination_;
    float autoTime_ = 0.f;
    float autoElapsed_ = 0.f;
    bool autoAttenuated_ = false;
    Point inertiaDirection_;
    float inertiaSpeed_ = 0.f;

    Ref* listenerTarget_ = nullptr;
    SEL_ScrollViewEvent listenerSelector_ = nullptr;
    ScrollCallback listenerCallback_;
};

}  // namespace ui
}  // namespace engine
