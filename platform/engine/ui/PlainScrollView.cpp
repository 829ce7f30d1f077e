#include "engine/ui/PlainScrollView.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/render/DrawRecorder.h"

namespace engine {

namespace {

// Frame steps of 1/30 s add up to a hair under the duration.
constexpr float kTimeSlack = 1e-4f;

}  // namespace

ScrollView* ScrollView::create() { return create(Size(200.f, 200.f), nullptr); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (view->initWithViewSize(viewSize, container)) {
        view->autorelease();
        return view;
    }
    view->release();
    return nullptr;
}

bool ScrollView::init() { return initWithViewSize(Size(200.f, 200.f), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    // Layer::init sizes the layer to the window through setContentSize,
    // which here means the container: there is none yet, so it is ignored.
    if (!Layer::init()) return false;
    if (!container) container = Node::create();
    if (!container) return false;
    setContainer(container);
    setViewSize(viewSize);
    setTouchMode(TouchMode::ONE_BY_ONE);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

ScrollView::~ScrollView() = default;

void ScrollView::setViewSize(const Size& size) { Node::setContentSize(size); }

void ScrollView::setContentSize(const Size& size) {
    if (container_) container_->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    static const Size kNone;
    return container_ ? container_->getContentSize() : kNone;
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    container_->ignoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Point(0.f, 0.f));
    addChild(container_);
    animating_ = false;
}

Point ScrollView::minContainerOffset() const {
    const Size& view = getViewSize();
    const float w = container_->getContentSize().width * container_->getScaleX();
    const float h = container_->getContentSize().height * container_->getScaleY();
    return Point(std::min(0.f, view.width - w), view.height - h);
}

Point ScrollView::maxContainerOffset() const {
    const Size& view = getViewSize();
    const float h = container_->getContentSize().height * container_->getScaleY();
    return Point(0.f, std::max(0.f, view.height - h));
}

Point ScrollView::clamped(const Point& offset) const {
    const Point lo = minContainerOffset();
    const Point hi = maxContainerOffset();
    return Point(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

Point ScrollView::getContentOffset() const { return container_->getPosition(); }

void ScrollView::applyOffset(const Point& offset) {
    if (offset == container_->getPosition()) return;
    container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationSeconds);
        return;
    }
    animating_ = false;
    applyOffset(bounceable_ ? offset : clamped(offset));
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float seconds) {
    const Point target = bounceable_ ? offset : clamped(offset);
    if (seconds <= 0.f) {
        setContentOffset(target, false);
        return;
    }
    animating_ = true;
    animFrom_ = getContentOffset();
    animTo_ = target;
    animElapsed_ = 0.f;
    animDuration_ = seconds;
}

void ScrollView::update(float dt) {
    if (!animating_) return;
    animElapsed_ += dt;
    if (animElapsed_ + kTimeSlack >= animDuration_) {
        animating_ = false;
        applyOffset(animTo_);
        return;
    }
    const float t = animElapsed_ / animDuration_;
    applyOffset(animFrom_ + (animTo_ - animFrom_) * t);
}

void ScrollView::setZoomScale(float scale) {
    if (scale <= 0.f || scale == getZoomScale()) return;
    // The view's centre, in the container's space, before and after.
    const Point centre(getViewSize().width / 2.f, getViewSize().height / 2.f);
    const Point inContent = container_->convertToNodeSpace(convertToWorldSpace(centre));
    container_->setScale(scale);
    const Point moved = convertToNodeSpace(container_->convertToWorldSpace(inContent));
    if (delegate_) delegate_->scrollViewDidZoom(this);
    animating_ = false;
    const Point offset = getContentOffset() + (centre - moved);
    applyOffset(bounceable_ ? offset : clamped(offset));
}

float ScrollView::getZoomScale() const { return container_->getScaleX(); }

bool ScrollView::ccTouchBegan(Touch* touch, Event*) {
    if (dragTouch_ || direction_ == ScrollViewDirection::NONE || !isVisibleThroughAncestors()) return false;
    const Point local = convertToNodeSpace(touch->getLocation());
    const Size& view = getViewSize();
    if (!Rect(0.f, 0.f, view.width, view.height).containsPoint(local)) return false;
    dragTouch_ = touch;
    touchMoved_ = false;
    animating_ = false;
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch, Event*) {
    if (touch != dragTouch_) return;
    // In the view's own space, so a scaled view drags with the finger.
    Point delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (direction_ == ScrollViewDirection::HORIZONTAL) delta.y = 0.f;
    if (direction_ == ScrollViewDirection::VERTICAL) delta.x = 0.f;
    if (delta == Point()) return;
    touchMoved_ = true;
    const Point offset = getContentOffset() + delta;
    applyOffset(bounceable_ ? offset : clamped(offset));
}

void ScrollView::ccTouchEnded(Touch* touch, Event*) {
    if (touch != dragTouch_) return;
    releaseTouch();
}

void ScrollView::ccTouchCancelled(Touch* touch, Event*) {
    if (touch != dragTouch_) return;
    releaseTouch();
}

void ScrollView::releaseTouch() {
    dragTouch_ = nullptr;
    touchMoved_ = false;
    const Point inRange = clamped(getContentOffset());
    if (inRange != getContentOffset()) setContentOffsetInDuration(inRange, kRelocateSeconds);
}

void ScrollView::onExit() {
    // The dispatcher forgets this delegate, so the held touch ends here.
    if (dragTouch_) releaseTouch();
    Layer::onExit();
}

void ScrollView::visit() {
    DrawRecorder& recorder = DrawRecorder::getInstance();
    // Visited on its own (outside a frame) there is nothing to clip in.
    if (!clippingToBounds_ || !isVisible() || recorder.getVisitDepth() == 0) {
        Layer::visit();
        return;
    }
    // The recorder's transform is the parent's world.
    const AffineTransform world = recorder.getTransform().concat(nodeToParentTransform());
    const Size& view = getViewSize();
    recorder.pushScissor(world.applyToRect(Rect(0.f, 0.f, view.width, view.height)));
    Layer::visit();
    recorder.popScissor();
}

}  // namespace engine
