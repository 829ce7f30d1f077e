/*
 * Scrolls by moving one inner container, whose position is the whole scroll state. Drags, inertia
 * and timed scrolls all go through moveInnerTo(), which clamps and fires events, while jumps set
 * the position directly. Touches on the view and those passed on from child widgets meet in
 * handlePress(), handleMove() and handleRelease(). During a drag update() only samples the
 * finger's speed; otherwise it advances the one automatic motion that may be active. A press, a
 * jump or a new timed scroll first cancels that motion.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace engine {
namespace ui {

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    // Drops the creation reference, so a half-made view is destroyed together with the inner
    // container it may already hold.
    view->release();
    return nullptr;
}

bool ScrollView::init() {
    inner_ = Layout::create();
    if (!inner_) return false;
    // create() returns an autoreleased object; this reference keeps inner_ valid for the view's
    // whole life, and the destructor gives it back.
    inner_->retain();
    if (!Layout::init()) return false;
    inner_->setAnchorPoint(Point(0.f, 0.f));
    inner_->setPosition(Point(0.f, 0.f));
    // Node's version is named on purpose: this class's own addChild() forwards to inner_ and would
    // try to add the container to itself.
    Node::addChild(inner_, 1, Node::kInvalidTag);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

ScrollView::~ScrollView() { safeRelease(inner_); }

// --- geometry ------------------------------------------------------------------------

const Size& ScrollView::getInnerContainerSize() const { return inner_->getSize(); }

// Leftmost position: a view 300 wide over content 500 wide gives -200. Content no wider than the
// view gives 0, which leaves no room to scroll.
float ScrollView::minX() const { return std::min(0.f, getSize().width - inner_->getSize().width); }

// The position that shows the top: a view 200 high over content 1000 high gives -800.
float ScrollView::minY() const { return std::min(0.f, getSize().height - inner_->getSize().height); }

Point ScrollView::clampPosition(const Point& p) const {
    return Point(std::max(minX(), std::min(0.f, p.x)), std::max(minY(), std::min(0.f, p.y)));
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // The base class may report a size before init() has made the container.
    if (!inner_) return;
    const Size view = getSize();
    const Size old = inner_->getSize();
    // The container grows with the view but never shrinks here. The next line then shows the top
    // left again, so a resize discards the scroll position.
    inner_->setSize(Size(std::max(old.width, view.width), std::max(old.height, view.height)));
    inner_->setPosition(Point(0.f, view.height - inner_->getSize().height));
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size view = getSize();
    const float oldHeight = inner_->getSize().height;
    // std::max(NaN, x) returns NaN, so bad sizes are replaced before the comparison; 0 then gives
    // way to the view's size.
    auto finiteOr0 = [](float v) { return std::isfinite(v) ? v : 0.f; };
    inner_->setSize(Size(std::max(finiteOr0(size.width), view.width), std::max(finiteOr0(size.height), view.height)));
    // Keep the top edge of the content where it was.
    Point p = inner_->getPosition();
    // With a view 200 high, growing the content from 600 to 1000 at y = -100 gives y = -500, and
    // the top edge stays at 500. Shrinking can leave the range; the clamp then wins and the top
    // edge moves.
    p.y += oldHeight - inner_->getSize().height;
    inner_->setPosition(clampPosition(p));
}

// Only drags ask this. Jumps and timed scrolls move along either axis whatever the direction is.
bool ScrollView::allowsX() const {
    return direction_ == ScrollViewDirection::HORIZONTAL || direction_ == ScrollViewDirection::BOTH;
}

bool ScrollView::allowsY() const {
    return direction_ == ScrollViewDirection::VERTICAL || direction_ == ScrollViewDirection::BOTH;
}

bool ScrollView::moveInnerTo(Point position) {
    const Point before = inner_->getPosition();
    const Point after = clampPosition(position);
    // No movement means no events. Inertia also relies on this result to notice that it is held at
    // an edge.
    if (after == before) return false;
    inner_->setPosition(after);
    // A listener may drop the last outside reference to this view; it has to live until the
    // remaining events are sent.
    retain();
    dispatchScrollEvent(ScrollviewEventType::SCROLLING);
    const float top = minY();
    const float right = minX();
    // Fires on arrival only: with the top at -800, a step from -790 to -800 reports it, and
    // staying at -800 does not.
    if (before.y > top && after.y <= top) dispatchScrollEvent(ScrollviewEventType::SCROLL_TO_TOP);
    if (before.y < 0.f && after.y >= 0.f) dispatchScrollEvent(ScrollviewEventType::SCROLL_TO_BOTTOM);
    if (before.x < 0.f && after.x >= 0.f) dispatchScrollEvent(ScrollviewEventType::SCROLL_TO_LEFT);
    if (before.x > right && after.x <= right) dispatchScrollEvent(ScrollviewEventType::SCROLL_TO_RIGHT);
    release();
    return true;
}

// --- jumps --------------------------------------------------------------------------------

void ScrollView::jumpToTop() {
    // Without this, a running scroll or glide would carry the content away again on the next
    // update.
    stopAutoScrollChildren();
    inner_->setPosition(Point(inner_->getPositionX(), minY()));
}

void ScrollView::jumpToBottom() {
    stopAutoScrollChildren();
    inner_->setPosition(Point(inner_->getPositionX(), 0.f));
}

void ScrollView::jumpToLeft() {
    stopAutoScrollChildren();
    inner_->setPosition(Point(0.f, inner_->getPositionY()));
}

void ScrollView::jumpToRight() {
    stopAutoScrollChildren();
    inner_->setPosition(Point(minX(), inner_->getPositionY()));
}

void ScrollView::jumpToTopLeft() {
    stopAutoScrollChildren();
    inner_->setPosition(Point(0.f, minY()));
}

void ScrollView::jumpToTopRight() {
    stopAutoScrollChildren();
    inner_->setPosition(Point(minX(), minY()));
}

void ScrollView::jumpToBottomLeft() {
    stopAutoScrollChildren();
    inner_->setPosition(Point(0.f, 0.f));
}

void ScrollView::jumpToBottomRight() {
    stopAutoScrollChildren();
    inner_->setPosition(Point(minX(), 0.f));
}

namespace {
// Non-finite input counts as 0, and values outside the range are cut: 150 becomes 100.
float clampPercent(float p) { return std::isfinite(p) ? std::max(0.f, std::min(100.f, p)) : 0.f; }
}  // namespace

void ScrollView::jumpToPercentVertical(float percent) {
    stopAutoScrollChildren();
    // y is lowest at the top, so the percent is inverted: with minY() = -800, 0 gives -800, 25
    // gives -600 and 100 gives 0.
    inner_->setPosition(Point(inner_->getPositionX(), minY() * (1.f - clampPercent(percent) / 100.f)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    // Not inverted, since the left end is x = 0: with minX() = -200, 25 gives -50.
    stopAutoScrollChildren();
    inner_->setPosition(Point(minX() * clampPercent(percent) / 100.f, inner_->getPositionY()));
}

void ScrollView::jumpToPercentBothDirection(const Point& percent) {
    stopAutoScrollChildren();
    inner_->setPosition(
        Point(minX() * clampPercent(percent.x) / 100.f, minY() * (1.f - clampPercent(percent.y) / 100.f)));
}

// --- scrolls over time ---------------------------------------------------------------------

void ScrollView::startAutoScrollTo(const Point& destination, float time, bool attenuated) {
    stopAutoScrollChildren();
    const Point target = clampPosition(destination);
    // Written as a negated test so that NaN is caught along with zero and negative times. The
    // content then moves at once, but unlike a jump it fires events.
    if (!(time > 0.f) || !std::isfinite(time)) {
        moveInnerTo(target);
        return;
    }
    autoMode_ = AutoMode::Eased;
    autoStart_ = inner_->getPosition();
    autoDestination_ = target;
    autoTime_ = time;
    autoElapsed_ = 0.f;
    autoAttenuated_ = attenuated;
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    // The other axis is pinned to its value at the time of the call, and the edge is measured then
    // too.
    startAutoScrollTo(Point(inner_->getPositionX(), minY()), time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    startAutoScrollTo(Point(inner_->getPositionX(), 0.f), time, attenuated);
}

void ScrollView::scrollToLeft(float time, bool attenuated) {
    startAutoScrollTo(Point(0.f, inner_->getPositionY()), time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated) {
    startAutoScrollTo(Point(minX(), inner_->getPositionY()), time, attenuated);
}

void ScrollView::scrollToTopLeft(float time, bool attenuated) { startAutoScrollTo(Point(0.f, minY()), time, attenuated); }

void ScrollView::scrollToTopRight(float time, bool attenuated) {
    startAutoScrollTo(Point(minX(), minY()), time, attenuated);
}

void ScrollView::scrollToBottomLeft(float time, bool attenuated) {
    startAutoScrollTo(Point(0.f, 0.f), time, attenuated);
}

void ScrollView::scrollToBottomRight(float time, bool attenuated) {
    startAutoScrollTo(Point(minX(), 0.f), time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    startAutoScrollTo(Point(inner_->getPositionX(), minY() * (1.f - clampPercent(percent) / 100.f)), time,
                      attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    startAutoScrollTo(Point(minX() * clampPercent(percent) / 100.f, inner_->getPositionY()), time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Point& percent, float time, bool attenuated) {
    startAutoScrollTo(
        Point(minX() * clampPercent(percent.x) / 100.f, minY() * (1.f - clampPercent(percent.y) / 100.f)), time,
        attenuated);
}

void ScrollView::stopAutoScrollChildren() {
    // The start, destination and times keep old values; they are not read until
    // startAutoScrollTo() has set them again.
    autoMode_ = AutoMode::None;
    inertiaSpeed_ = 0.f;
}

void ScrollView::update(float dt) {
    // Kept above zero because handleRelease() divides by it.
    if (dt > 0.f) lastDt_ = dt;
    if (dragging_) {
        if (dt > 0.f) {
            // Speed in units per second: 12 units in a 1/30 s frame give 360. The index wraps, so
            // the newest sample replaces the oldest of three.
            speedSamples_[nextSpeedSample_] = frameDelta_ / dt;
            nextSpeedSample_ = (nextSpeedSample_ + 1) % 3;
            speedSampleCount_ = std::min(3, speedSampleCount_ + 1);
        }
        // Cleared each frame, so a finger resting before it lifts adds zero samples and weakens or
        // prevents the glide.
        frameDelta_ = Point();
        return;
    }
    if (autoMode_ == AutoMode::Eased) {
        autoElapsed_ += dt;
        // Summed float steps can end just short of the total; the tolerance avoids one extra
        // frame.
        if (autoElapsed_ >= autoTime_ - 1e-6f) {
            // Cleared before the move, so a listener told of the arrival can start another scroll
            // without it being cancelled here.
            autoMode_ = AutoMode::None;
            moveInnerTo(autoDestination_);
            return;
        }
        float t = autoElapsed_ / autoTime_;
        // Quadratic ease-out: halfway through the time, 0.5 becomes 0.75 of the way.
        if (autoAttenuated_) t = 1.f - (1.f - t) * (1.f - t);
        moveInnerTo(autoStart_ + (autoDestination_ - autoStart_) * t);
    } else if (autoMode_ == AutoMode::Inertia) {
        float next = inertiaSpeed_ - kInertiaDeceleration * dt;
        // Float steps never land on 0 exactly.
        if (next < 0.01f) next = 0.f;
        // The mean of the old and new speed gives the distance under steady braking: from 500 with
        // dt = 1/30 the speed falls to about 466.7 and the content moves about 16.1 units.
        const float distance = (inertiaSpeed_ + next) * 0.5f * dt;
        inertiaSpeed_ = next;
        const Point wanted = inner_->getPosition() + inertiaDirection_ * distance;
        const bool moved = moveInnerTo(wanted);
        // Stopped by an edge, or out of speed.
        if (!moved || inner_->getPosition() != wanted || inertiaSpeed_ <= 0.f) stopAutoScrollChildren();
    }
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // Timed scrolls, inertia and the speed samples of a drag all depend on update() being called.
    scheduleUpdate();
}

// --- touches --------------------------------------------------------------------------------

void ScrollView::handlePress(const Point& worldPoint) {
    stopAutoScrollChildren();
    dragging_ = true;
    // Measured in the view's space and not the container's, which moves under the finger during
    // the drag.
    lastDragPoint_ = convertToNodeSpace(worldPoint);
    frameDelta_ = Point();
    // Samples of an earlier gesture must not count towards this one's release speed.
    speedSampleCount_ = 0;
    nextSpeedSample_ = 0;
}

void ScrollView::handleMove(const Point& worldPoint) {
    if (!dragging_) return;
    const Point local = convertToNodeSpace(worldPoint);
    Point delta = local - lastDragPoint_;
    // Updated even when the content cannot follow, so after pulling past an edge the content moves
    // back as soon as the finger reverses.
    lastDragPoint_ = local;
    if (!allowsX()) delta.x = 0.f;
    if (!allowsY()) delta.y = 0.f;
    if (delta == Point()) return;
    // Sums the finger's moves within the frame, before clamping; a blocked axis is already zero,
    // so inertia cannot run along it.
    frameDelta_ += delta;
    moveInnerTo(inner_->getPosition() + delta);
}

void ScrollView::handleRelease() {
    // Makes a second release, or one without a press, do nothing.
    if (!dragging_) return;
    dragging_ = false;
    if (!inertiaEnabled_) return;
    // Moves since the last frame count as a sample of their own.
    Point sum;
    int n = 0;
    if (frameDelta_ != Point()) {
        // For example, 10 units since the last frame at 1/30 s count as 300; with stored samples
        // of 360 and 240 the mean is 300.
        sum = frameDelta_ / lastDt_;
        n = 1;
    }
    for (int i = 0; i < speedSampleCount_; ++i) {
        sum += speedSamples_[i];
        ++n;
    }
    if (n == 0) return;
    frameDelta_ = Point();
    const Point speed = sum / static_cast<float>(n);
    const float length = speed.length();
    // The negated comparison also rejects NaN; an infinite length is rejected too, since dividing
    // by it gives no direction.
    if (!(length >= kMinInertiaSpeed) || !std::isfinite(length)) return;
    autoMode_ = AutoMode::Inertia;
    // A unit vector, so update() can lower the speed alone without bending the path.
    inertiaDirection_ = speed / length;
    inertiaSpeed_ = std::min(length, kMaxInertiaSpeed);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    const bool claimed = Layout::onTouchBegan(touch, event);
    handlePress(touch->getLocation());
    return claimed;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMove(touch->getLocation());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleRelease();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    // A cancelled touch ends the drag just as a lifted finger does, inertia included.
    Layout::onTouchCancelled(touch, event);
    handleRelease();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            // The start is recorded although the child still owns the press, so that a later drag
            // has a point to measure from.
            handlePress(touch->getLocation());
            break;
        case TouchEventType::MOVED:
            // Once the press is taken, the drag goes on even if the finger returns near its start.
            // Until then, 4 units of movement leave the child alone, while 6 cancel its press and
            // move the content by the full 6, as no earlier move was consumed.
            if (sender->isPressCancelled() ||
                touch->getLocation().distance(sender->getTouchStartPos()) > kChildFocusCancelOffset) {
                if (!sender->isPressCancelled()) sender->cancelPress();
                handleMove(touch->getLocation());
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            handleRelease();
            break;
    }
}

void ScrollView::addEventListenerScrollView(Ref* target, SEL_ScrollViewEvent selector) {
    // The target is stored without being retained, so its owner must clear the listener before the
    // target goes away.
    listenerTarget_ = target;
    listenerSelector_ = selector;
}

void ScrollView::addEventListenerScrollView(ScrollCallback callback) { listenerCallback_ = std::move(callback); }

void ScrollView::dispatchScrollEvent(ScrollviewEventType type) {
    // Both kinds of listener can be set at once; the selector is called first.
    if (listenerTarget_ && listenerSelector_) (listenerTarget_->*listenerSelector_)(this, type);
    if (listenerCallback_) {
        // The callback may replace the stored listener while it runs; the copy keeps the running
        // function alive.
        ScrollCallback callback = listenerCallback_;
        callback(this, type);
    }
}

// --- children ---------------------------------------------------------------------------------

void ScrollView::addChild(Node* child) { inner_->addChild(child); }

void ScrollView::addChild(Node* child, int zOrder) { inner_->addChild(child, zOrder); }

void ScrollView::addChild(Node* child, int zOrder, int tag) { inner_->addChild(child, zOrder, tag); }

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The inner container is this view's own child and goes through the base class; content is
    // looked up inside the container.
    if (child && child->getParent() == this) {
        Layout::removeChild(child, cleanup);
        return;
    }
    inner_->removeChild(child, cleanup);
}

// Empties the content but keeps the container, which the rest of the class needs.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

// --- clone -------------------------------------------------------------------------------------

Widget* ScrollView::createCloneInstance() { return ScrollView::create(); }

void ScrollView::copySpecialProperties(Widget* model) {
    Layout::copySpecialProperties(model);
    if (auto* view = dynamic_cast<ScrollView*>(model)) {
        setDirection(view->direction_);
        setInertiaScrollEnabled(view->inertiaEnabled_);
        // Copied after the base properties, because a size change there would send the container
        // back to the top. Listeners and running motion are not copied here.
        inner_->setSize(view->inner_->getSize());
        inner_->setPosition(view->inner_->getPosition());
    }
}

}  // namespace ui
}  // namespace engine
