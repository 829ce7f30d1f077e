#pragma once
// The animated node of an exported scene: a sprite body that cycles through
// its frames for ever, which the owner can pause and resume (the town's
// light graphics mode stands armatures still). Its children belong to it:
// scene walkers leave them where they are.

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class SpriteFrame;

class Armature : public Node {
public:
    // Autoreleased. With no frames the body shows nothing and nothing plays;
    // a delay of 0 or less counts as one frame (1/30 s).
    static Armature* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);

    Sprite* getBody() const { return body_; }
    std::size_t getFrameCount() const { return frameCount_; }
    void pauseAnimation();
    void resumeAnimation();
    bool isAnimationPaused() const { return paused_; }
    // A paused armature stays paused when it enters a running scene.
    void onEnter() override;

protected:
    Armature() = default;
    bool initWithFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit);

private:
    Sprite* body_ = nullptr;  // a child
    std::size_t frameCount_ = 0;
    bool paused_ = false;
};

}  // namespace engine
