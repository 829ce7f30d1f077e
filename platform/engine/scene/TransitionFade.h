#pragma once
// Fade transitions.
//
// TransitionFade: a layer of one colour over both scenes fades in over the
// first half of the duration while the out scene shows, the scenes swap
// under it, and it fades out over the second half onto the in scene. The
// layer is the transition's child with tag kSceneFadeTag.
//
// TransitionCrossFade: both scenes are drawn once, when the transition
// starts, into window-sized render textures; the out scene's picture fades
// away over the in scene's for the whole duration. Neither scene is drawn
// live meanwhile.

#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionFade : public TransitionScene {
public:
    static constexpr int kSceneFadeTag = 0xFADEFADE;

    // Black.
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);

    bool initWithDuration(float duration, Scene* scene) override;
    virtual bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    const Color3B& getColor() const { return color_; }

    void onEnter() override;
    void onExit() override;

protected:
    TransitionFade() = default;

    Color3B color_ = Color3B::black();
};

class TransitionCrossFade : public TransitionScene {
public:
    static constexpr int kSceneFadeTag = 0xFADEFADE;

    static TransitionCrossFade* create(float duration, Scene* scene);

    void onEnter() override;
    void onExit() override;
    // The textures are children; the scenes themselves are not drawn.
    void draw() override {}

protected:
    TransitionCrossFade() = default;
};

}  // namespace engine
