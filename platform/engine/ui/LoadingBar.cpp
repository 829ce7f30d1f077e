/*
 * Shows progress by cutting, squeezing or resizing one picture. Setters store their value and call
 * updateBar, which works out the node's size, scale, anchor and position afresh from the stored
 * state. That works because fullRect_ keeps the uncut texture rect, taken whenever a plain sprite
 * is loaded.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/render/Sprite.h"

namespace engine {
namespace ui {

LoadingBar* LoadingBar::create() {
    auto* bar = new LoadingBar();
    if (bar->init()) {
        bar->autorelease();
        return bar;
    }
    bar->release();
    return nullptr;
}

LoadingBar* LoadingBar::create(const std::string& name, int percent) {
    LoadingBar* bar = create();
    if (bar) {
        bar->loadTexture(name);
        bar->setPercent(percent);
    }
    return bar;
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    // In this mode updateBar draws a plain sprite at its natural scale instead of stretching it to
    // the widget's size.
    Widget::ignoreContentAdaptWithSize(true);
    return true;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    // The old node is taken off first, while picture_ still returns it; loading puts another in
    // its place.
    if (Node* old = picture_.node()) removeRenderer(old);
    if (Node* node = picture_.load(name, type, picture_.isScale9(), picture_.capInsets())) addRenderer(node);
    if (auto* sprite = dynamic_cast<Sprite*>(picture_.node())) {
        // Must be read before updateBar cuts the sprite. Taken from a cut sprite, the rect would
        // shrink with each change of percent.
        fullRect_ = sprite->getTextureRect();
        fullRectRotated_ = sprite->isTextureRectRotated();
    }
    rendererSizeChanged();
    updateBar();
}

void LoadingBar::setDirection(LoadingBarType direction) {
    if (direction == direction_) return;
    direction_ = direction;
    updateBar();
}

void LoadingBar::setPercent(int percent) {
    percent = std::max(0, std::min(100, percent));
    if (percent == percent_) return;
    percent_ = percent;
    updateBar();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    if (enabled == picture_.isScale9()) return;
    if (Node* old = picture_.node()) removeRenderer(old);
    if (Node* node = picture_.reload(enabled)) addRenderer(node);
    if (auto* sprite = dynamic_cast<Sprite*>(picture_.node())) {
        fullRect_ = sprite->getTextureRect();
        fullRectRotated_ = sprite->isTextureRectRotated();
    }
    // A scale-9 bar needs a size of its own, so the flag is forced to false. Switching scale-9 off
    // keeps the flag as it stands and does not bring back an earlier value.
    Widget::ignoreContentAdaptWithSize(enabled ? false : isIgnoreContentAdaptWithSize());
    updateBar();
}

void LoadingBar::setCapInsets(const Rect& capInsets) {
    picture_.setCapInsets(capInsets);
    updateBar();
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(picture_.isScale9() ? false : ignore);
}

void LoadingBar::onSizeChanged() { updateBar(); }

void LoadingBar::onAnchorPointChanged() { updateBar(); }

// Does nothing until a picture is loaded. At 25 percent, a frame at x = 100 and 200 wide is cut to
// 50: LEFT keeps x = 100, RIGHT moves it to 100 + 200 - 50 = 250.
void LoadingBar::updateBar() {
    Node* node = picture_.node();
    if (!node) return;
    const float fraction = static_cast<float>(percent_) / 100.f;
    const Size size = getSize();
    const bool fit = !isIgnoreContentAdaptWithSize() || picture_.isScale9();
    if (picture_.isScale9()) {
        picture_.fitTo(Size(size.width * fraction, size.height));
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        const Size natural = picture_.naturalSize();
        // Measured against the whole picture, not the cut one: a bar 400 wide with a picture 200
        // wide scales by 2, so a cut of 50 shows as 100, a quarter of the bar.
        float sx = fit && natural.width > 0.f ? size.width / natural.width : 1.f;
        const float sy = fit && natural.height > 0.f ? size.height / natural.height : 1.f;
        if (fullRectRotated_) {
            // A rotated frame is not cut; it is squeezed.
            sx *= fraction;
        } else {
            Rect cut = fullRect_;
            cut.size.width = fullRect_.size.width * fraction;
            if (direction_ == LoadingBarType::RIGHT) cut.origin.x += fullRect_.size.width - cut.size.width;
            sprite->setTextureRect(cut);
        }
        sprite->setScale(sx, sy);
    }
    const Rect local = getLocalRect();
    // The node is anchored at the edge where filling starts, so that edge stays put while the
    // other one moves.
    if (direction_ == LoadingBarType::LEFT) {
        node->setAnchorPoint(Point(0.f, 0.5f));
        node->setPosition(Point(local.getMinX(), local.getMidY()));
    } else {
        node->setAnchorPoint(Point(1.f, 0.5f));
        node->setPosition(Point(local.getMaxX(), local.getMidY()));
    }
}

Widget* LoadingBar::createCloneInstance() { return LoadingBar::create(); }

// Cap insets and scale-9 come before loadTexture, which builds the node from both. A model of
// another type is ignored.
void LoadingBar::copySpecialProperties(Widget* model) {
    auto* bar = dynamic_cast<LoadingBar*>(model);
    if (!bar) return;
    picture_.setCapInsets(bar->picture_.capInsets());
    if (bar->isScale9Enabled() != isScale9Enabled()) setScale9Enabled(bar->isScale9Enabled());
    loadTexture(bar->picture_.name(), bar->picture_.type());
    setDirection(bar->direction_);
    setPercent(bar->percent_);
}

}  // namespace ui
}  // namespace engine
