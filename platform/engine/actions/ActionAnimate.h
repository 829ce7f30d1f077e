#pragma once
// Frame animations: an Animation is a list of sprite frames shown for the
// same time each, played a number of times; Animate is the interval action
// that shows them on a sprite by time. Frame i of n is shown from
// t = i / n of each loop; at the end the last frame stays, or the sprite's
// frame from before the start comes back when the animation asks for it.

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    // Autoreleased; the frames are retained. A delay below 0 counts as 0;
    // loops below 1 count as 1.
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops = 1);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay > 0.f ? delay : 0.f; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned int loops) { loops_ = loops > 0 ? loops : 1; }
    unsigned int getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // One loop: frames x delay.
    float getDuration() const { return static_cast<float>(frames_.size()) * delayPerUnit_; }

protected:
    Animation() = default;

private:
    std::vector<SpriteFrame*> frames_;
    float delayPerUnit_ = 0.f;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

class Animate : public ActionInterval {
public:
    // Null for a null animation. Lasts the animation's duration times its loops.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return animation_; }
    // The frame index shown last, -1 before the first.
    int getCurrentFrameIndex() const { return shown_; }

    Animate* clone() const override;
    // The same frames backwards.
    Animate* reverse() const override;
    // Targets that are no sprite are left alone.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Animate() = default;
    bool initWithAnimation(Animation* animation);

private:
    Animation* animation_ = nullptr;    // retained
    SpriteFrame* original_ = nullptr;   // retained while running, when it is to come back
    int shown_ = -1;
};

}  // namespace engine
