/*
 * Wraps a sprite that loops through its frames and keeps a pause flag of its own. The flag
 * outlives entering a scene, so pausing works both before and after the node is shown.
 */
#include "engine/ui/Armature.h"

#include "engine/actions/ActionAnimate.h"
#include "engine/render/Sprite.h"

namespace engine {

Armature* Armature::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    auto* armature = new Armature();
    armature->initWithFrames(frames, delayPerUnit);
    armature->autorelease();
    return armature;
}

bool Armature::initWithFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    if (!Node::init()) return false;
    std::vector<SpriteFrame*> usable;
    // Null frames are dropped before counting: two good frames and one null give a count of 2.
    for (SpriteFrame* frame : frames)
        if (frame) usable.push_back(frame);
    frameCount_ = usable.size();
    body_ = usable.empty() ? Sprite::create() : Sprite::createWithSpriteFrame(usable.front());
    if (!body_) return false;
    addChild(body_);
    // A single frame is a still picture, so no endless action is started for it.
    if (usable.size() > 1) {
        Animation* animation = Animation::createWithSpriteFrames(usable, delayPerUnit > 0.f ? delayPerUnit : 1.f / 30.f);
        body_->runAction(RepeatForever::create(Animate::create(animation)));
    }
    return true;
}

// Entering resumes the body's actions, so the pause has to be applied again, after Node::onEnter.
void Armature::onEnter() {
    Node::onEnter();
    if (paused_ && body_) body_->pauseSchedulerAndActions();
}

void Armature::pauseAnimation() {
    paused_ = true;
    if (body_) body_->pauseSchedulerAndActions();
}

void Armature::resumeAnimation() {
    paused_ = false;
    if (body_) body_->resumeSchedulerAndActions();
}

}  // namespace engine
