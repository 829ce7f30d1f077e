#pragma once
// Transition scenes: run a transition as the director's scene and it shows
// the running (out) scene turning into the given (in) scene for its
// duration, then hands the in scene to the director.
//
//     director->replaceScene(TransitionFade::create(0.5f, next));
//
// Life cycle, as the usual engine has it:
//   - the transition enters: out->onExitTransitionDidStart(), in->onEnter();
//     the out scene keeps running (its actions and updates go on) and touch
//     dispatch is off;
//   - finish(): the in scene goes to the director (replaceScene), which
//     makes it the running scene at the next frame without entering it again;
//   - the transition exits: out->onExit(), in->onEnterTransitionDidFinish(),
//     touch dispatch back on; its cleanup cleans the out scene up too unless
//     the transition was pushed (pushScene), in which case the out scene
//     waits below, suspended, for popScene.
// A transition replaced before it finished exits and cleans up its in scene
// as well. To pop with a transition, pop first and then replace with a
// transition to the scene below: popScene(); replaceScene(TransitionFade::create(t, below)).
//
// Drawing: the scene's own draw, then both scenes, the in scene on top
// unless sceneOrder() says otherwise. Subclasses run their actions on the
// scenes (or on children of the transition) from onEnter and call finish()
// at the end, typically as the CallFunc of a sequence.

#include "engine/scene/Scene.h"

namespace engine {

class ActionInterval;

// Transitions whose action can be eased.
class TransitionEaseScene {
public:
    virtual ~TransitionEaseScene() = default;
    virtual ActionInterval* easeActionWithAction(ActionInterval* action) = 0;
};

class TransitionScene : public Scene {
public:
    // Shows both scenes until something calls finish(). Null for a null in
    // scene or one that is already running.
    static TransitionScene* create(float duration, Scene* scene);
    ~TransitionScene() override;

    // The out scene is the director's running scene now (an empty scene when
    // none runs). A negative duration counts as 0.
    virtual bool initWithDuration(float duration, Scene* scene);

    // Hands the in scene to the director; once only.
    void finish();
    // The director took another scene than the in scene in this transition's
    // place, though finish() had handed the in scene over: the in scene
    // leaves and is cleaned up with the transition.
    void replacedBeforeHandOver() { inSceneHandedOver_ = false; }
    // In scene shown, out scene hidden.
    void hideOutShowIn();

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    bool isInSceneOnTop() const { return inSceneOnTop_; }
    bool isFinished() const { return finished_; }

    bool isTransition() const override { return true; }
    void draw() override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    TransitionScene() = default;
    // Sets inSceneOnTop_ (true here); called by initWithDuration.
    virtual void sceneOrder();

    Scene* inScene_ = nullptr;   // retained
    Scene* outScene_ = nullptr;  // retained
    float duration_ = 0.f;
    bool inSceneOnTop_ = true;

private:
    bool finished_ = false;
    bool inSceneHandedOver_ = false;
    bool cleanupOutScene_ = true;
    std::size_t sceneCountAtInit_ = 0;
};

}  // namespace engine
