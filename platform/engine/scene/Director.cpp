/*
 * Runs the frame loop, the scene stack and the mapping between the host's view and the design
 * resolution. Scene calls just change the stack and note the next scene; mainLoop makes the switch
 * at the start of a frame, so a scene is not torn down inside its own callback. The stack and the
 * running scene each hold a reference of their own. Once the director has ended, the loop purges
 * the scenes one time and then does little more than drain the queue and the autorelease pool.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/ResetRegistry.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {
Director* gDirector = nullptr;

// A phone-sized landscape view until the host says otherwise.
constexpr float kDefaultWidth = 960.f;
constexpr float kDefaultHeight = 640.f;
}  // namespace

Director* Director::getInstance() {
    if (!gDirector) {
        // The state the director's reset touches registers its own resets
        // first: registering from inside a reset round is not safe.
        MainThreadQueue::shared();
        AutoreleasePool::framePool();
        gDirector = new Director();
        registerStateReset("engine.director", [] { Director::resetForTests(); });
    }
    return gDirector;
}

void Director::resetForTests() { getInstance()->reset(); }

Director::Director() {
    scheduler_ = Scheduler::create();
    scheduler_->retain();
    actionManager_ = new ActionManager();
    touchDispatcher_ = TouchDispatcher::create();
    touchDispatcher_->retain();
    keypadDispatcher_ = KeypadDispatcher::create();
    keypadDispatcher_->retain();
    // Action progress depends on this registration: the scheduler's update is what drives the
    // action manager, so reset() has to repeat it.
    scheduler_->scheduleUpdateForTarget(actionManager_, kPrioritySystem, false);
    frameSize_ = Size(kDefaultWidth, kDefaultHeight);
    designSize_ = frameSize_;
    updateView();
}

void Director::reset() {
    // Scenes first, the normal way, so layers leave the dispatchers and
    // nodes stop their schedules themselves.
    purgeScenes();
    touchDispatcher_->cancelAllTouches();
    touchDispatcher_->removeAllDelegates();
    keypadDispatcher_->removeAllDelegates();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->setTimeScale(1.f);
    // unscheduleAll dropped the action manager too; without this line no action would advance
    // after a reset.
    scheduler_->scheduleUpdateForTarget(actionManager_, kPrioritySystem, false);

    frameSize_ = Size(kDefaultWidth, kDefaultHeight);
    designSize_ = frameSize_;
    policy_ = ResolutionPolicy::SHOW_ALL;
    contentScaleFactor_ = 1.f;
    updateView();
    animationInterval_ = 1.0 / 60;
    displayStats_ = false;
    depthTest_ = false;
    sceneChangeListener_ = nullptr;
    paused_ = false;
    animating_ = true;
    ended_ = false;
    purged_ = false;
    totalFrames_ = 0;
    deltaTime_ = 0.f;

    // Functions queued before the reset must not run after it. The pool is cleared last, to let go
    // of what the steps above left in it.
    MainThreadQueue::shared().discard();
    AutoreleasePool::framePool().clear();
}

// --- view ------------------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
    // updateView relies on positive sizes for its divisions.
    if (!(width > 0.f) || !(height > 0.f)) {
        log("Director::setFrameSize: %gx%g is not a size; ignored", width, height);
        return;
    }
    frameSize_ = Size(width, height);
    updateView();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.f) || !(height > 0.f)) {
        log("Director::setDesignResolutionSize: %gx%g is not a size; ignored", width, height);
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    updateView();
}

// Must follow each change of frame, design size or policy. For a 960x640 frame and a 480x640
// design the raw scales are 2 and 1. SHOW_ALL takes 1 and centres a 480x640 viewport at x 240;
// NO_BORDER takes 2 and gives a 960x1280 viewport starting at y -320; EXACT_FIT keeps both and
// fills the frame.
void Director::updateView() {
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::SHOW_ALL:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::NO_BORDER:
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::EXACT_FIT:
            break;
    }
    const float w = designSize_.width * scaleX_;
    const float h = designSize_.height * scaleY_;
    viewport_ = Rect((frameSize_.width - w) / 2.f, (frameSize_.height - h) / 2.f, w, h);
}

// In design units. With NO_BORDER the frame cuts off part of the design: a 960x640 frame at scale
// 2 shows 480x320 of it.
Size Director::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designSize_;
}

// The cut-off part is split evenly between both sides. In the NO_BORDER example of updateView,
// (1280 - 640) / 2 / 2 puts the visible area at y 160.
Point Director::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        return Point((designSize_.width * scaleX_ - frameSize_.width) / 2.f / scaleX_,
                     (designSize_.height * scaleY_ - frameSize_.height) / 2.f / scaleY_);
    }
    return Point();
}

// Removes the viewport offset and the scale, then flips y, since view points count from the top
// and GL points from the bottom. With that example under SHOW_ALL, view point (240, 0) becomes (0,
// 640). convertToUI is the exact reverse.
Point Director::convertToGL(const Point& viewPoint) const {
    const float x = (viewPoint.x - viewport_.origin.x) / scaleX_;
    const float yFromTop = (viewPoint.y - viewport_.origin.y) / scaleY_;
    return Point(x, designSize_.height - yFromTop);
}

Point Director::convertToUI(const Point& glPoint) const {
    return Point(glPoint.x * scaleX_ + viewport_.origin.x,
                 (designSize_.height - glPoint.y) * scaleY_ + viewport_.origin.y);
}

void Director::setContentScaleFactor(float scale) {
    if (scale > 0.f) contentScaleFactor_ = scale;
}

// --- scenes ----------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene ignored");
        return;
    }
    if (runningScene_ || !sceneStack_.empty()) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    if (sceneStack_.empty()) {
        pushScene(scene);
        return;
    }
    // Retained before the old top is released, so replacing a scene with itself cannot destroy it.
    // A running scene survives the release through the reference taken in setNextScene.
    scene->retain();
    sceneStack_.back()->release();
    sceneStack_.back() = scene;
    // The replaced scene will not come back, so the switch also cleans it up.
    sendCleanupToScene_ = true;
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: null scene ignored");
        return;
    }
    scene->retain();
    sceneStack_.push_back(scene);
    // The covered scene stays on the stack and will resume later, so it exits without cleanup.
    sendCleanupToScene_ = false;
    nextScene_ = scene;
}

void Director::popScene() {
    if (sceneStack_.empty()) return;
    Scene* top = sceneStack_.back();
    sceneStack_.pop_back();
    if (sceneStack_.empty()) {
        // The running scene stays until the director ends it.
        if (nextScene_ == top) nextScene_ = nullptr;
        top->release();
        // Popping the last scene ends the director; the next mainLoop then purges the scene that
        // is still running.
        end();
        return;
    }
    top->release();
    sendCleanupToScene_ = true;
    nextScene_ = sceneStack_.back();
}

// With A, B and C stacked and C running, B is cleaned up here, C is cleaned up by setNextScene
// when it leaves, and A becomes the next scene. With a single scene this acts as popScene and ends
// the director.
void Director::popToRootScene() {
    if (sceneStack_.size() <= 1) {
        if (sceneStack_.size() == 1) popScene();
        return;
    }
    while (sceneStack_.size() > 1) {
        Scene* top = sceneStack_.back();
        sceneStack_.pop_back();
        // Suspended scenes below the running one exited when they were
        // covered; they only need their cleanup.
        if (top != runningScene_) top->cleanup();
        top->release();
    }
    sendCleanupToScene_ = true;
    nextScene_ = sceneStack_.back();
}

void Director::setNextScene() {
    Scene* next = nextScene_;
    // Cleared before any callback runs, so a scene change requested from onEnter or onExit is kept
    // for the following frame.
    nextScene_ = nullptr;
    if (next == runningScene_) return;
    Scene* previous = runningScene_;
    const bool previousIsTransition = previous && previous->isTransition();
    const bool nextIsTransition = next && next->isTransition();
    // A transition entered its own in scene already; another scene (say, a
    // second transition) still has to be entered.
    const auto* previousTransition = dynamic_cast<const TransitionScene*>(previous);
    // When a transition to B hands over, B is its in scene and must not get onEnter twice. If a
    // second transition takes its place instead, that one is not the in scene and is entered
    // normally.
    const bool nextWasEntered =
        previousIsTransition && (previousTransition ? previousTransition->getInScene() == next : !nextIsTransition);

    if (previous) {
        // A transition keeps its out scene running until it finishes.
        if (!nextIsTransition) {
            // A transition that handed its in scene over but is replaced by
            // another in the same frame: its in scene never ran alone and
            // must leave with it, or its actions would outlive it.
            if (auto* transition = dynamic_cast<TransitionScene*>(previous); transition && transition->getInScene() != next)
                transition->replacedBeforeHandOver();
            previous->onExitTransitionDidStart();
            previous->onExit();
            if (sendCleanupToScene_) previous->cleanup();
        }
    }
    runningScene_ = next;
    // The running scene's own reference, apart from the stack's; it keeps a popped or replaced
    // scene alive until the switch is done.
    if (runningScene_) runningScene_->retain();
    if (runningScene_ && !nextWasEntered) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
    if (sceneChangeListener_) sceneChangeListener_(previous, runningScene_);
    // Gives back the reference taken when this scene became the running one. It comes after the
    // listener, which still receives a live pointer.
    if (previous) previous->release();
}

void Director::purgeScenes() {
    nextScene_ = nullptr;
    if (Scene* running = runningScene_) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    std::vector<Scene*> stack;
    // The stack is emptied first, so callbacks during the cleanup see no scenes left.
    stack.swap(sceneStack_);
    for (Scene* scene : stack) {
        // The running scene was cleaned up above; the others exited when they were covered and
        // lack just this step.
        if (scene != runningScene_) scene->cleanup();
        scene->release();
    }
    Scene* running = runningScene_;
    runningScene_ = nullptr;
    if (running) running->release();
}

// --- state -----------------------------------------------------------------------

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::end() { ended_ = true; }

void Director::performFunctionInMainThread(std::function<void()> fn) {
    if (fn) MainThreadQueue::shared().post(std::move(fn));
}

// --- the frame -------------------------------------------------------------------

void Director::mainLoop(float dt) {
    // Drained even when ended or not animating, and ahead of the scene switch, so a queued
    // function can still choose the scene for this frame.
    MainThreadQueue::shared().drain();
    if (ended_) {
        if (!purged_) {
            // Set before purging so that later frames skip this block.
            purged_ = true;
            Scene* previous = runningScene_;
            // purgeScenes drops the director's references; this one keeps the scene alive for the
            // listener call.
            if (previous) previous->retain();
            purgeScenes();
            if (previous && sceneChangeListener_) sceneChangeListener_(previous, nullptr);
            if (previous) previous->release();
        }
        AutoreleasePool::framePool().clear();
        return;
    }
    if (!animating_) {
        AutoreleasePool::framePool().clear();
        return;
    }
    deltaTime_ = dt;
    // Switching comes before the update, so a new scene is updated and drawn in the frame it
    // enters.
    if (nextScene_) setNextScene();
    // While paused the scheduler still runs, with zero elapsed time, and the scene is still drawn.
    scheduler_->update(paused_ ? 0.f : dt);
    if (runningScene_) runningScene_->visit();
    // Comes after the visit because objects autoreleased during this frame may be in use until
    // then.
    AutoreleasePool::framePool().clear();
    ++totalFrames_;
}

}  // namespace engine
