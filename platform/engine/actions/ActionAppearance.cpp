/*
 * Moves a node's opacity or colour between two ends as update(t) runs. FadeTo and TintTo read
 * their start value from the node in startWithTarget(), so that has to come before update();
 * FadeIn and FadeOut have fixed ends and are each other's reverse. All four blend through
 * byteBetween(), and their update() does nothing without a target.
 */
#include "engine/actions/ActionAppearance.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

namespace {
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// Truncated like the byte it becomes; clamped because eases may overshoot
// (and a float outside the byte range must not be converted).
uint8_t byteBetween(uint8_t from, uint8_t to, float t) {
    // Worked in float so that falling values come out right: 200 to 100 at t = 0.25 is 175.
    // Halfway from 0 to 255 is 127.5 and becomes 127; 200 to 0 at t = 1.25 is -50 and becomes 0.
    const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
}
}  // namespace

// --- FadeTo --------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(duration, opacity);
    return autoreleased(a);
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    to_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

// from_ is not passed on: the copy reads it from its own node when started.
FadeTo* FadeTo::clone() const { return FadeTo::create(duration_, to_); }

FadeTo* FadeTo::reverse() const {
    Action::reverse();
    return nullptr;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at every start, so a restarted fade begins from the opacity the node has by then.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Only a t of exactly 1 takes to_ directly. An overshooting ease goes past it: 100 to 200 at t
    // = 1.25 gives 225.
    target_->setOpacity(t == 1.f ? to_ : byteBetween(from_, to_, t));
}

// --- FadeIn / FadeOut ----------------------------------------------------

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->initWithDuration(duration);
    return autoreleased(a);
}

FadeIn* FadeIn::clone() const { return FadeIn::create(duration_); }

ActionInterval* FadeIn::reverse() const { return FadeOut::create(duration_); }

void FadeIn::update(float t) {
    if (!target_) return;
    // At t = 0 this sets 0, so a visible node disappears as the fade begins.
    target_->setOpacity(byteBetween(0, 255, t));
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->initWithDuration(duration);
    return autoreleased(a);
}

FadeOut* FadeOut::clone() const { return FadeOut::create(duration_); }

ActionInterval* FadeOut::reverse() const { return FadeIn::create(duration_); }

void FadeOut::update(float t) {
    if (!target_) return;
    target_->setOpacity(byteBetween(255, 0, t));
}

// --- TintTo --------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    a->initWithDuration(duration, color);
    return autoreleased(a);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    to_ = color;
    return ActionInterval::initWithDuration(duration);
}

TintTo* TintTo::clone() const { return TintTo::create(duration_, to_); }

TintTo* TintTo::reverse() const {
    Action::reverse();
    return nullptr;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    if (t == 1.f) {
        target_->setColor(to_);
        return;
    }
    // Each channel is clamped separately, so an overshoot can hold one at 0 or 255 while the
    // others go on changing.
    target_->setColor(Color3B(byteBetween(from_.r, to_.r, t), byteBetween(from_.g, to_.g, t),
                              byteBetween(from_.b, to_.b, t)));
}

}  // namespace engine
