/*
 * Shows sprite frames by time: an Animation holds the frames and their timing, and Animate turns
 * the progress t into a frame index for the target sprite. Starting resets the last index and may
 * save the sprite's frame, update() sets a frame only when the index changes, and stop() puts the
 * saved frame back. Clones share one Animation, while reverse() builds a new one.
 */
#include "engine/actions/ActionAnimate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// --- Animation -----------------------------------------------------------

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    Animation* a = create();
    for (SpriteFrame* frame : frames) a->addSpriteFrame(frame);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // One reference per list entry: a frame listed twice is retained twice, and the destructor
    // releases it twice.
    frame->retain();
    frames_.push_back(frame);
}

// --- Animate -------------------------------------------------------------

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* a = new Animate();
    a->initWithAnimation(animation);
    a->autorelease();
    return a;
}

bool Animate::initWithAnimation(Animation* animation) {
    animation->retain();
    animation_ = animation;
    // Computed once: 4 frames at 0.1 s with 2 loops give 0.8 s, and frames added to the animation
    // later do not lengthen this action.
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Animate::~Animate() {
    safeRelease(original_);
    safeRelease(animation_);
}

Animate* Animate::clone() const { return Animate::create(animation_); }

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    Animation* backwards =
        Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    // Not a parameter of createWithSpriteFrames(), so it is carried over separately.
    backwards->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return Animate::create(backwards);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update() after a restart sets its frame again.
    shown_ = -1;
    safeRelease(original_);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && animation_->getRestoreOriginalFrame()) {
        original_ = sprite->displayFrame();
        if (original_) original_->retain();
    }
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const std::vector<SpriteFrame*>& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    const unsigned int loops = animation_->getLoops();
    // Position within the current loop; the very end shows the last frame.
    double within = static_cast<double>(std::clamp(t, 0.f, 1.f)) * loops;
    // With 4 frames, 2 loops and t = 0.7, 1.4 loops leave 0.4, and 0.4 * 4 = 1.6 gives index 1. At
    // t = 1 the remainder is 0, which would show frame 0, hence the separate case below.
    within -= std::floor(within);
    int index = t >= 1.f ? count - 1 : std::min(count - 1, static_cast<int>(within * count));
    if (index == shown_) return;
    shown_ = index;
    sprite->setDisplayFrame(frames[static_cast<std::size_t>(index)]);
}

void Animate::stop() {
    // Runs before the base stop(), after which the target is null.
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) {
        if (original_) sprite->setDisplayFrame(original_);
    }
    safeRelease(original_);
    ActionInterval::stop();
}

}  // namespace engine
