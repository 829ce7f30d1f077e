#pragma once
// The director: the scene stack, the view (frame size and design
// resolution), and the one frame step, mainLoop(dt), that the host calls.
//
// mainLoop(dt):
//   1. run the functions other threads posted (MainThreadQueue),
//   2. make the pending scene the running one,
//   3. tick the scheduler (actions first, then updates, then selectors) with
//      dt, or 0 while paused,
//   4. visit (draw) the running scene,
//   5. clear the frame's autorelease pool,
//   6. count the frame.
// With the animation stopped only 1 and 5 happen.

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy {
    // Whole design area visible, uniform scale, letterboxed.
    SHOW_ALL,
    // Design area stretched to the frame (non-uniform scale).
    EXACT_FIT,
    // Frame filled with a uniform scale; part of the design area is cut off.
    NO_BORDER,
};

class Director {
public:
    static Director* getInstance();
    // Back to the start state: scenes ended and released, every schedule,
    // action and input delegate dropped, view and switches at their defaults,
    // the main-thread queue discarded and the frame pool cleared.
    static void resetForTests();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- view -----------------------------------------------------------
    // Device pixels. Re-applies the design resolution.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Design units.
    const Size& getWinSize() const { return designSize_; }
    Size getWinSizeInPixels() const { return designSize_ * contentScaleFactor_; }
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // The part of the frame the design area covers, in frame pixels.
    const Rect& getViewportRect() const { return viewport_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Frame pixels with a top-left origin -> design units with a bottom-left origin.
    Point convertToGL(const Point& viewPoint) const;
    // The reverse.
    Point convertToUI(const Point& glPoint) const;

    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // Seconds per frame the host aims for.
    void setAnimationInterval(double interval) { animationInterval_ = interval; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    bool isDepthTest() const { return depthTest_; }

    // --- scenes ---------------------------------------------------------
    // Every scene change takes effect at the start of the next mainLoop step.
    void runWithScene(Scene* scene);
    // Replaces the top of the stack; the old scene exits and is cleaned up.
    void replaceScene(Scene* scene);
    // Suspends the running scene (it exits without cleanup) under `scene`.
    void pushScene(Scene* scene);
    // Back to the scene below; popping the last one ends the director.
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return runningScene_; }
    std::size_t getSceneCount() const { return sceneStack_.size(); }
    // Called when the running scene actually changes (previous may be null).
    void setSceneChangeListener(std::function<void(Scene* previous, Scene* next)> listener) {
        sceneChangeListener_ = std::move(listener);
    }

    // Paused: the scheduler ticks with dt 0 (no action or update advances);
    // drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Stopped: mainLoop only runs the main-thread queue and clears the pool.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // The host's main loop stops; the next step ends the scenes.
    void end();
    bool isEnded() const { return ended_; }

    // --- frame ----------------------------------------------------------
    void mainLoop(float dt);
    unsigned long getTotalFrames() const { return totalFrames_; }
    // The dt of the last step, as given.
    float getDeltaTime() const { return deltaTime_; }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_; }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_; }

    // Runs `fn` on the main thread at the start of the next frame; safe from any thread.
    static void performFunctionInMainThread(std::function<void()> fn);

private:
    Director();
    ~Director() = delete;  // lives for the process

    void updateView();
    void setNextScene();
    // Ends the running scene and releases the stack (end() and resets).
    void purgeScenes();
    void reset();

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    TouchDispatcher* touchDispatcher_ = nullptr;
    KeypadDispatcher* keypadDispatcher_ = nullptr;

    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    Rect viewport_;
    float contentScaleFactor_ = 1.f;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool depthTest_ = false;

    // Retained.
    std::vector<Scene*> sceneStack_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool sendCleanupToScene_ = false;
    std::function<void(Scene*, Scene*)> sceneChangeListener_;

    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool purged_ = false;
    unsigned long totalFrames_ = 0;
    float deltaTime_ = 0.f;
};

}  // namespace engine
