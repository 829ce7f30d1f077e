/*
 * Sizes and places a scroll knob from three readings of the watched view: visible height, content
 * height and content position. updateSize sets the knob's length and visibility, then calls
 * updatePosition, which update repeats each frame while the knob shows. The readings are virtual,
 * so the variant for the plain scroll view replaces only them and inherits all the arithmetic. The
 * view is retained from init until cleanup or destruction, whichever comes first.
 */
#include "GUI/GUIScrollbar.h"

#include <algorithm>

#include "GUI/GUINode.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/PlainScrollView.h"
#include "engine/ui/ScrollView.h"

namespace {

// The stretchable middle of the knob picture, 2 wide and 10 high from (6, 9). The parts around it
// keep their size when updateSize changes the length.
const engine::Rect kKnobCapInsets(6.f, 9.f, 2.f, 10.f);

}  // namespace

GUIScrollbar* GUIScrollbar::create(engine::ui::Widget* bar, engine::Node* scrollView) {
    auto* widget = new GUIScrollbar();
    if (widget->init(bar, scrollView)) {
        widget->autorelease();
        return widget;
    }
    widget->release();
    return nullptr;
}

// Covers a bar that never got a cleanup, such as one whose init failed after the retain. After a
// cleanup the pointer is null and this does nothing.
GUIScrollbar::~GUIScrollbar() { releaseScrollView(); }

void GUIScrollbar::releaseScrollView() {
    if (!mpScrollView) return;
    mpScrollView->release();
    mpScrollView = nullptr;
}

void GUIScrollbar::cleanup() {
    // Lets go of the view when the bar leaves for good, so that a bar placed
    // inside its own view does not keep both alive.
    releaseScrollView();
    engine::ui::Widget::cleanup();
}

bool GUIScrollbar::init(engine::ui::Widget* bar, engine::Node* scrollView) {
    if (!engine::ui::Widget::init()) return false;
    if (!bar || !scrollView) return false;
    if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(kKnobFrameName)) return false;
    mpKnob = engine::Scale9Sprite::createWithSpriteFrameName(kKnobFrameName, kKnobCapInsets);
    if (!mpKnob) return false;

    mpScrollView = scrollView;
    // Comes after the early failure checks, so those leave nothing to release.
    mpScrollView->retain();
    // Read once, and needed by updateSize below; a track resized later is not followed.
    mTrackLength = bar->getSize().height;
    mpKnobNode = GUINode::create(mpKnob);
    if (!mpKnobNode) return false;
    updateSize();

    // Knob positions count from the track's bottom edge.
    mpKnobNode->setPosition(engine::Point(0.f, -mTrackLength * bar->getAnchorPoint().y));
    // GUINode hands this anchor to the knob as well, so the knob's position is that of its bottom
    // edge and extra length grows upwards.
    mpKnobNode->setAnchorPoint(engine::Point(0.5f, 0.f));
    addChild(mpKnobNode);
    scheduleUpdate();
    return true;
}

// Also called from init, by which time the object is fully constructed, so a subclass's override
// is the one that runs. Once the view is released the cast yields null and the height is 0.
float GUIScrollbar::getScrollViewHeight() {
    auto* view = dynamic_cast<engine::ui::ScrollView*>(mpScrollView);
    return view ? view->getSize().height : 0.f;
}

float GUIScrollbar::getScrollViewContentHeight() {
    auto* view = dynamic_cast<engine::ui::ScrollView*>(mpScrollView);
    return view ? view->getInnerContainerSize().height : 0.f;
}

float GUIScrollbar::getScrollViewContentPositionY() {
    auto* view = dynamic_cast<engine::ui::ScrollView*>(mpScrollView);
    return view ? view->getInnerContainer()->getPositionY() : 0.f;
}

float GUIScrollbar::getKnobLength() const { return mpKnob ? mpKnob->getContentSize().height : 0.f; }

bool GUIScrollbar::isKnobShown() const { return mpKnob && mpKnob->isVisible(); }

void GUIScrollbar::updateSize() {
    const float visible = getScrollViewHeight();
    const float content = getScrollViewContentHeight();
    float length = mTrackLength;
    const bool shown = content > 0.f && visible < content;
    // With a 200 track and 300 visible of 1200 the knob is 50 long. With 6000 of content it would
    // be 10 and is raised to the minimum of 18.
    if (shown) length = mTrackLength * visible / content;
    length = std::max(length, kMinKnobLength);
    mpKnob->setContentSize(engine::Size(mpKnob->getOriginalSize().width, length));
    mpKnob->setVisible(shown);
    // Must follow the resize, because the position depends on the knob's new length.
    updatePosition();
}

void GUIScrollbar::updatePosition() {
    const float range = getScrollViewContentHeight() - getScrollViewHeight();
    // Nothing to scroll, and a range of 0 could not be divided by; the knob keeps its last
    // position.
    if (range <= 0.f) return;
    // The content's y runs from -range at the top to 0 at the bottom. With range 900, track 200
    // and knob 50, -900 gives 150, so the knob's top is at 200; -450 gives 75 and 0 gives 0. Using
    // the real knob length makes a knob at minimum length meet both ends too.
    const float y = -(getScrollViewContentPositionY() * (mTrackLength - getKnobLength())) / range;
    mpKnob->setPosition(engine::Point(0.f, y));
}

void GUIScrollbar::update(float dt) {
    engine::ui::Widget::update(dt);
    // A hidden knob is not moved, and only another updateSize can show it.
    if (isKnobShown()) updatePosition();
}

GUIScrollbarForScrollView* GUIScrollbarForScrollView::create(engine::ui::Widget* bar, engine::ScrollView* scrollView) {
    auto* widget = new GUIScrollbarForScrollView();
    if (widget->init(bar, scrollView)) {
        widget->autorelease();
        return widget;
    }
    widget->release();
    return nullptr;
}

float GUIScrollbarForScrollView::getScrollViewHeight() {
    auto* view = dynamic_cast<engine::ScrollView*>(mpScrollView);
    return view ? view->getViewSize().height : 0.f;
}

float GUIScrollbarForScrollView::getScrollViewContentHeight() {
    auto* view = dynamic_cast<engine::ScrollView*>(mpScrollView);
    return view ? view->getContentSize().height : 0.f;
}

// Used by updatePosition in the same way as the layout view's position: 0 puts the knob at the
// track's bottom, minus the scroll range at its top.
float GUIScrollbarForScrollView::getScrollViewContentPositionY() {
    auto* view = dynamic_cast<engine::ScrollView*>(mpScrollView);
    return view ? view->getContentOffset().y : 0.f;
}
