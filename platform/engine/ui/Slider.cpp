/*
 * Builds a slider out of five pictures and turns touches into a percent. Every loader goes through
 * load, which swaps a picture's node and then runs layoutParts and showBall, so those two hold the
 * rules for placement and visibility. Changes of size, anchor, scale-9 mode and percent lead back
 * to layoutParts, which works from percent_ and the current local rect. The touch handlers use
 * percentFromTouch, the one path that notifies listeners. Any picture may be absent, so node
 * pointers are checked before use.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace ui {

namespace {
// Ascending order puts the progress over the bar and the ball over both.
constexpr int kBarZ = -3;
constexpr int kProgressZ = -2;
constexpr int kBallZ = -1;
}  // namespace

Slider* Slider::create() {
    auto* slider = new Slider();
    if (slider->init()) {
        slider->autorelease();
        return slider;
    }
    slider->release();
    return nullptr;
}

bool Slider::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    Widget::ignoreContentAdaptWithSize(true);
    return true;
}

void Slider::load(WidgetPicture& picture, const std::string& name, TextureResType type, int z, bool stretch) {
    // The old node is taken out before load gives the picture a new one. When load returns null,
    // nothing is added.
    if (Node* old = picture.node()) removeRenderer(old);
    if (Node* node = picture.load(name, type, stretch && scale9_, picture.capInsets())) addRenderer(node, z);
    rendererSizeChanged();
    layoutParts();
    // A newly loaded ball has to follow the current state, or a pressed picture loaded late could
    // show beside the normal one.
    showBall(ballState_);
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) { load(bar_, name, type, kBarZ, true); }

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    load(progress_, name, type, kProgressZ, true);
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type) {
    loadSlidBallTextureNormal(normal, type);
    loadSlidBallTexturePressed(pressed, type);
    loadSlidBallTextureDisabled(disabled, type);
}

void Slider::loadSlidBallTextureNormal(const std::string& name, TextureResType type) {
    load(ballNormal_, name, type, kBallZ, false);
}

void Slider::loadSlidBallTexturePressed(const std::string& name, TextureResType type) {
    load(ballPressed_, name, type, kBallZ, false);
}

void Slider::loadSlidBallTextureDisabled(const std::string& name, TextureResType type) {
    load(ballDisabled_, name, type, kBallZ, false);
}

void Slider::setScale9Enabled(bool enabled) {
    if (enabled == scale9_) return;
    scale9_ = enabled;
    // Only the bar and the progress stretch, so the ball pictures are not rebuilt. Each new node
    // goes back in at its own z.
    for (auto* p : {&bar_, &progress_}) {
        const int z = p == &bar_ ? kBarZ : kProgressZ;
        if (Node* old = p->node()) removeRenderer(old);
        if (Node* node = p->reload(enabled)) addRenderer(node, z);
    }
    Widget::ignoreContentAdaptWithSize(enabled ? false : isIgnoreContentAdaptWithSize());
    layoutParts();
}

void Slider::setCapInsets(const Rect& capInsets) {
    bar_.setCapInsets(capInsets);
    progress_.setCapInsets(capInsets);
    layoutParts();
}

void Slider::setPercent(int percent) {
    percent = std::max(0, std::min(100, percent));
    if (percent == percent_) return;
    percent_ = percent;
    layoutParts();
}

void Slider::layoutParts() {
    const Size size = getSize();
    const Rect local = getLocalRect();
    const bool fit = !isIgnoreContentAdaptWithSize() || scale9_;
    if (Node* bar = bar_.node()) {
        if (fit) {
            bar_.fitTo(size);
        } else {
            bar_.resetFit();
        }
        bar->setAnchorPoint(Point(0.5f, 0.5f));
        bar->setPosition(Point(local.getMidX(), local.getMidY()));
    }
    const float fraction = static_cast<float>(percent_) / 100.f;
    if (Node* progress = progress_.node()) {
        progress->setAnchorPoint(Point(0.f, 0.5f));
        progress->setPosition(Point(local.getMinX(), local.getMidY()));
        // A scale-9 progress is resized, a plain one is scaled from its left edge. With a slider
        // 200 wide, a picture 100 wide and 25 percent, sx is 2 and the x scale 0.5, so the
        // progress covers 50. A natural width of zero gives sx = 1 instead of a division by zero.
        if (progress_.isScale9()) {
            progress_.fitTo(Size(size.width * fraction, size.height));
        } else {
            const Size natural = progress_.naturalSize();
            const float sx = natural.width > 0.f ? size.width / natural.width : 1.f;
            const float sy = fit && natural.height > 0.f ? size.height / natural.height : 1.f;
            progress->setScale(sx * fraction, sy);
        }
    }
    const Point ball(local.getMinX() + size.width * fraction, local.getMidY());
    for (auto* p : {&ballNormal_, &ballPressed_, &ballDisabled_}) {
        if (Node* node = p->node()) {
            node->setAnchorPoint(Point(0.5f, 0.5f));
            node->setPosition(ball);
        }
    }
}

// State 0 is normal, 1 pressed, 2 disabled. A state without its own picture falls back to the
// normal one; if that is missing too, every ball is hidden. The state is stored even when nothing
// is loaded, because load applies it again.
void Slider::showBall(int state) {
    ballState_ = state;
    Node* shown = ballNormal_.node();
    if (state == 1 && ballPressed_.node()) shown = ballPressed_.node();
    if (state == 2 && ballDisabled_.node()) shown = ballDisabled_.node();
    for (auto* p : {&ballNormal_, &ballPressed_, &ballDisabled_}) {
        if (Node* node = p->node()) node->setVisible(node == shown);
    }
}

void Slider::onSizeChanged() { layoutParts(); }

void Slider::onAnchorPointChanged() { layoutParts(); }

void Slider::onPressStateChangedToNormal() { showBall(0); }

void Slider::onPressStateChangedToPressed() { showBall(1); }

void Slider::onPressStateChangedToDisabled() { showBall(2); }

void Slider::percentFromTouch(const Point& worldPoint) {
    const Rect local = getLocalRect();
    // Written as a negation so that NaN is turned away along with zero and negative widths before
    // the division.
    if (!(local.size.width > 0.f)) return;
    const Point p = convertToNodeSpace(worldPoint);
    const float fraction = (p.x - local.getMinX()) / local.size.width;
    // On a bar 200 wide starting at 0, x = 51.5 gives 25.75, rounded to 26, and x = 230 gives 115,
    // held at 100. Touches in the margins therefore end at 0 or 100.
    const int percent = std::max(0, std::min(100, static_cast<int>(std::lround(fraction * 100.f))));
    if (percent == percent_) return;
    setPercent(percent);
    // A listener may drop the last outside reference to the slider; this one keeps it alive until
    // both listeners have run. The callback is copied first, so it can replace listenerCallback_
    // while it runs.
    retain();
    if (listenerTarget_ && listenerSelector_) (listenerTarget_->*listenerSelector_)(this, SliderEventType::PERCENTCHANGED);
    if (listenerCallback_) {
        SliderCallback callback = listenerCallback_;
        callback(this, SliderEventType::PERCENTCHANGED);
    }
    release();
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    const bool claimed = Widget::onTouchBegan(touch, event);
    // The ball goes to the finger whatever the base class answered; that answer only becomes the
    // return value.
    percentFromTouch(touch->getLocation());
    return claimed;
}

void Slider::setTouchMargins(float left, float right) {
    marginLeft_ = std::max(0.f, left);
    marginRight_ = std::max(0.f, right);
}

bool Slider::hitTest(const Point& worldPoint) const {
    Rect local = getLocalRect();
    // Moving the origin left also moves the right end, so the width grows by both margins: 10 and
    // 20 turn 0 to 200 into -10 to 220.
    local.origin.x -= marginLeft_;
    local.size.width += marginLeft_ + marginRight_;
    return local.containsPoint(convertToNodeSpace(worldPoint));
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    percentFromTouch(touch->getLocation());
}

void Slider::addEventListenerSlider(Ref* target, SEL_SlidPercentChangedEvent selector) {
    listenerTarget_ = target;
    listenerSelector_ = selector;
}

void Slider::addEventListenerSlider(SliderCallback callback) { listenerCallback_ = std::move(callback); }

Widget* Slider::createCloneInstance() { return Slider::create(); }

void Slider::copySpecialProperties(Widget* model) {
    auto* slider = dynamic_cast<Slider*>(model);
    if (!slider) return;
    // The scale-9 flag and the cap insets come before the loads, because load reads both when it
    // builds the nodes. Listeners are not copied.
    scale9_ = slider->scale9_;
    bar_.setCapInsets(slider->bar_.capInsets());
    progress_.setCapInsets(slider->progress_.capInsets());
    loadBarTexture(slider->bar_.name(), slider->bar_.type());
    loadProgressBarTexture(slider->progress_.name(), slider->progress_.type());
    loadSlidBallTextureNormal(slider->ballNormal_.name(), slider->ballNormal_.type());
    loadSlidBallTexturePressed(slider->ballPressed_.name(), slider->ballPressed_.type());
    loadSlidBallTextureDisabled(slider->ballDisabled_.name(), slider->ballDisabled_.type());
    setPercent(slider->percent_);
    marginLeft_ = slider->marginLeft_;
    marginRight_ = slider->marginRight_;
}

}  // namespace ui
}  // namespace engine
