/*
 * Drives the director frame by frame through the fixture's pump and clock, then checks the state
 * this leaves behind. The view tests need no scene: they set a frame size and a design size and
 * compare the resulting mapping. The scene tests start a scene, ask for a change and step the pump
 * before looking at the enter and exit counts. Small node and scene subclasses count their
 * callbacks, and a counter in the fixture records destroyed scenes. The last test covers the
 * pump's own frame and time arithmetic.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/actions/ActionMotion.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/ResetRegistry.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineTest.h"

namespace {

using engine::Director;
using engine::Point;
using engine::Rect;
using engine::ResolutionPolicy;
using engine::Scene;
using engine::Size;

class DirectorTest : public testkit::EngineTest {
protected:
    // Scenes still running at TearDown die there: what they count must outlive the test body.
    int deaths = 0;
};

// --- view ----------------------------------------------------------------------------

struct ViewCase {
    const char* label;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    // Frame pixels per design unit. The two differ under EXACT_FIT, which stretches each axis by
    // itself.
    float scaleX, scaleY;
    // Where the whole design area lands, in frame pixels. A negative origin means that it hangs
    // over the edge of the frame and is cropped.
    Rect viewport;
    Point view;     // frame pixels, top-left
    Point gl;       // design units, bottom-left
};

TEST_F(DirectorTest, DesignResolutionMapsViewPointsToGlDesignPoints) {
    // SHOW_ALL takes the smaller ratio and centres the rest: 1136x640 over 960x640 gives scale 1
    // and bars of (1136 - 960) / 2 = 88. NO_BORDER takes the larger: 1136 / 960 makes the 720
    // units 852 pixels high, so the origin is (640 - 852) / 2 = -106. View y 0 then lies 106
    // pixels below the design's top edge, at 720 - 106 / 1.18333 = 630.42.
    const ViewCase cases[] = {
        {"same size: only y flips", {1136, 640}, {1136, 640}, ResolutionPolicy::SHOW_ALL, 1, 1, {0, 0, 1136, 640},
         {100, 40}, {100, 600}},
        {"wider frame: bars left and right", {1136, 640}, {960, 640}, ResolutionPolicy::SHOW_ALL, 1, 1,
         {88, 0, 960, 640}, {88, 0}, {0, 640}},
        {"wider frame: far corner", {1136, 640}, {960, 640}, ResolutionPolicy::SHOW_ALL, 1, 1, {88, 0, 960, 640},
         {1048, 640}, {960, 0}},
        {"double density", {2272, 1280}, {1136, 640}, ResolutionPolicy::SHOW_ALL, 2, 2, {0, 0, 2272, 1280},
         {1136, 640}, {568, 320}},
        {"taller frame: bars top and bottom", {960, 800}, {960, 640}, ResolutionPolicy::SHOW_ALL, 1, 1,
         {0, 80, 960, 640}, {480, 80}, {480, 640}},
        {"exact fit stretches", {1136, 640}, {960, 640}, ResolutionPolicy::EXACT_FIT, 1136.f / 960, 1, {0, 0, 1136, 640},
         {1136, 320}, {960, 320}},
        {"no border crops", {1136, 640}, {960, 720}, ResolutionPolicy::NO_BORDER, 1136.f / 960, 1136.f / 960,
         {0, -106, 1136, 852}, {0, 0}, {0, 630.4225f}},
    };
    for (const ViewCase& tc : cases) {
        SCOPED_TRACE(tc.label);
        // The director keeps both sizes between cases, so each case has to set the two of them
        // again.
        director()->setFrameSize(tc.frame.width, tc.frame.height);
        director()->setDesignResolutionSize(tc.design.width, tc.design.height, tc.policy);
        EXPECT_FLOAT_EQ(director()->getScaleX(), tc.scaleX);
        EXPECT_FLOAT_EQ(director()->getScaleY(), tc.scaleY);
        const Rect vp = director()->getViewportRect();
        EXPECT_NEAR(vp.origin.x, tc.viewport.origin.x, 1e-3f);
        EXPECT_NEAR(vp.origin.y, tc.viewport.origin.y, 1e-3f);
        EXPECT_NEAR(vp.size.width, tc.viewport.size.width, 1e-3f);
        EXPECT_NEAR(vp.size.height, tc.viewport.size.height, 1e-3f);
        // The window size is the design size under every policy tested here, even when part of it
        // is cropped.
        EXPECT_EQ(director()->getWinSize(), tc.design);

        const Point gl = director()->convertToGL(tc.view);
        EXPECT_NEAR(gl.x, tc.gl.x, 1e-3f);
        EXPECT_NEAR(gl.y, tc.gl.y, 1e-3f);
        // Converting back must return the starting point, which ties the two conversions to the
        // same scale and viewport.
        const Point back = director()->convertToUI(gl);
        EXPECT_NEAR(back.x, tc.view.x, 1e-3f);
        EXPECT_NEAR(back.y, tc.view.y, 1e-3f);
    }
}

TEST_F(DirectorTest, VisibleAreaAndPixelSizes) {
    director()->setFrameSize(1136, 640);
    director()->setDesignResolutionSize(960, 640, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(director()->getVisibleSize(), Size(960, 640));
    EXPECT_EQ(director()->getVisibleOrigin(), Point(0, 0));

    // The scale is 1136 / 960, so the 640 pixel frame shows 640 / 1.18333 = 540.845 of the 720
    // design units. The hidden part is split evenly, which puts the visible origin about 89.58
    // units up.
    director()->setDesignResolutionSize(960, 720, ResolutionPolicy::NO_BORDER);
    const Size visible = director()->getVisibleSize();
    EXPECT_FLOAT_EQ(visible.width, 960.f);
    EXPECT_NEAR(visible.height, 540.845f, 1e-2f);
    EXPECT_NEAR(director()->getVisibleOrigin().y, (720 - visible.height) / 2, 1e-3f);

    director()->setDesignResolutionSize(1136, 640, ResolutionPolicy::SHOW_ALL);
    director()->setContentScaleFactor(2.f);
    EXPECT_EQ(director()->getWinSizeInPixels(), Size(2272, 1280));
    director()->setContentScaleFactor(0.f);  // nonsense: ignored
    EXPECT_EQ(director()->getContentScaleFactor(), 2.f);

    // A zero or negative side is refused as a whole: the valid 640 beside it changes nothing and
    // the earlier sizes stay.
    director()->setFrameSize(0, 640);
    director()->setDesignResolutionSize(-1, 640, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(director()->getFrameSize(), Size(1136, 640));
    EXPECT_EQ(director()->getWinSize(), Size(1136, 640));
}

TEST_F(DirectorTest, SwitchesKeepTheirValues) {
    // The body starts at 1/30, while a reset goes back to 1/60, so a test that resets the director
    // itself can no longer count on the fixture's frame rate.
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
    director()->setDisplayStats(true);
    director()->setDepthTest(true);
    EXPECT_TRUE(director()->isDisplayStats());
    EXPECT_TRUE(director()->isDepthTest());
    Director::resetForTests();
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_FALSE(director()->isDepthTest());
}

// --- frames ----------------------------------------------------------------------------

class Counter : public engine::Node {
public:
    static Counter* create() {
        auto* c = new Counter();
        c->autorelease();
        return c;
    }
    void update(float dt) override {
        ++updates;
        lastDt = dt;
    }
    void draw() override { ++draws; }
    void tick(float) { ++ticks; }
    int updates = 0;
    int draws = 0;
    int ticks = 0;
    // Starts at -1 so that a 0 can come only from an update that really ran with no time, as
    // happens while paused.
    float lastDt = -1.f;
};

TEST_F(DirectorTest, PauseFreezesActionsAndUpdatesButKeepsDrawing) {
    engine::Scene* scene = startScene();
    Counter* node = Counter::create();
    scene->addChild(node);
    node->scheduleUpdate();
    node->runAction(engine::MoveBy::create(1.f, Point(30, 0)));
    // The node joined after startScene, so its draw count starts here: these 3 frames plus the 5
    // paused ones make the 8 checked below.
    pump.step(3);
    const Point at = node->getPosition();
    const unsigned long frames = director()->getTotalFrames();

    director()->pause();
    EXPECT_TRUE(director()->isPaused());
    pump.step(5);
    EXPECT_EQ(node->getPosition(), at);
    EXPECT_EQ(node->lastDt, 0.f) << "updates still run, with no time";
    EXPECT_EQ(node->draws, 8);
    EXPECT_EQ(director()->getTotalFrames(), frames + 5);

    director()->resume();
    pump.step();
    EXPECT_GT(node->getPositionX(), at.x);
    // The paused frames are not made up for: the first update after resume gets one ordinary frame
    // of time.
    EXPECT_FLOAT_EQ(node->lastDt, 1.f / 30);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.f / 30);
}

TEST_F(DirectorTest, StoppedAnimationOnlyRunsTheQueueAndThePool) {
    engine::Scene* scene = startScene();
    Counter* node = Counter::create();
    scene->addChild(node);
    node->scheduleUpdate();
    pump.step();
    const unsigned long frames = director()->getTotalFrames();

    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    int ran = 0;
    Director::performFunctionInMainThread([&] { ++ran; });
    // Counted before the temporary node is made, so the total can match again only if the pool
    // lets that node go while the animation is stopped.
    const auto live = engine::Ref::liveObjectCount();
    engine::Node::create();
    pump.step(3);
    // Three steps but one run: a queued function is taken off the queue when it is called.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(engine::Ref::liveObjectCount(), live) << "the pool still drains";
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(node->draws, 1);
    EXPECT_EQ(director()->getTotalFrames(), frames);

    director()->startAnimation();
    pump.step();
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(director()->getTotalFrames(), frames + 1);
}

TEST_F(DirectorTest, WorkerThreadFunctionsRunOnTheMainThreadBeforeTheFrameTicks) {
    engine::Scene* scene = startScene();
    Counter* node = Counter::create();
    scene->addChild(node);
    node->scheduleUpdate();
    const std::thread::id mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    // -1 marks that the function has not run, since 0 is the value expected from it: the node has
    // had no update yet at that point in the frame.
    int updatesSeen = -1;
    std::thread worker([&] {
        Director::performFunctionInMainThread([&] {
            ranOn = std::this_thread::get_id();
            updatesSeen = node->updates;
        });
    });
    // Joining first guarantees that the function is queued before the step and that no thread
    // races with the checks. The inner lambda refers to locals of the test body, so it may run
    // after the worker has ended.
    worker.join();
    EXPECT_EQ(updatesSeen, -1) << "nothing runs until a frame";
    pump.step();
    EXPECT_EQ(ranOn, mainId);
    EXPECT_EQ(updatesSeen, 0);
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(engine::MainThreadQueue::shared().pending(), 0u);
}

// --- scenes ------------------------------------------------------------------------------

class CountingScene : public Scene {
public:
    // Pass a counter only if it outlives the scene, because the destructor writes to it. Without
    // one, the scene's destruction goes uncounted.
    static CountingScene* create(int* deaths = nullptr) {
        auto* s = new CountingScene();
        s->init();
        s->deaths_ = deaths;
        s->autorelease();
        return s;
    }
    ~CountingScene() override {
        if (deaths_) ++*deaths_;
    }
    void onEnter() override {
        ++enters;
        Scene::onEnter();
    }
    void onExit() override {
        ++exits;
        Scene::onExit();
    }
    void tick(float) { ++ticks; }
    int enters = 0;
    int exits = 0;
    int ticks = 0;

private:
    int* deaths_ = nullptr;
};

TEST_F(DirectorTest, PushSuspendsAndPopResumesTheSceneBelow) {
    CountingScene* below = CountingScene::create(&deaths);
    below->schedule(schedule_selector(CountingScene::tick));
    startScene(below);
    pump.step();
    // One tick comes from startScene and one from the step above.
    EXPECT_EQ(below->ticks, 2);

    CountingScene* top = CountingScene::create(&deaths);
    director()->pushScene(top);
    pump.step(3);
    EXPECT_EQ(director()->getRunningScene(), top);
    EXPECT_EQ(director()->getSceneCount(), 2u);
    // The scene below gets onExit when it is covered, yet its selector stays registered, so it can
    // go on without being scheduled again.
    EXPECT_EQ(below->exits, 1);
    EXPECT_EQ(below->ticks, 2) << "suspended, not cleaned up";
    EXPECT_TRUE(below->isScheduled(schedule_selector(CountingScene::tick)));

    director()->popScene();
    pump.step();
    EXPECT_EQ(director()->getRunningScene(), below);
    EXPECT_EQ(deaths, 1) << "the popped scene is cleaned up and released";
    EXPECT_EQ(below->enters, 2);
    // The resumed scene ticks in the same step that brings it back: 2 before the push, none while
    // covered, 1 now.
    EXPECT_EQ(below->ticks, 3);
}

TEST_F(DirectorTest, PopToRootSceneReleasesEverythingAbove) {
    CountingScene* root = CountingScene::create(&deaths);
    startScene(root);
    director()->pushScene(CountingScene::create(&deaths));
    // Stepping after each push lets that scene become the running one, so the later pop has to
    // remove both a running scene and a suspended one.
    pump.step();
    director()->pushScene(CountingScene::create(&deaths));
    pump.step();
    EXPECT_EQ(director()->getSceneCount(), 3u);
    director()->popToRootScene();
    pump.step();
    EXPECT_EQ(director()->getRunningScene(), root);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(root->isRunning());
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheDirector) {
    std::vector<std::pair<Scene*, Scene*>> changes;
    director()->setSceneChangeListener([&](Scene* previous, Scene* next) { changes.emplace_back(previous, next); });
    CountingScene* only = CountingScene::create();
    startScene(only);
    // The director lets go of the scene when it ends, and this extra reference keeps the counters
    // readable until the release at the bottom.
    only->retain();
    EXPECT_EQ(changes, (std::vector<std::pair<Scene*, Scene*>>{{nullptr, only}}));

    director()->popScene();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_TRUE(only->isRunning()) << "ended on the next step";
    pump.step();
    EXPECT_FALSE(only->isRunning());
    EXPECT_EQ(only->exits, 1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(changes.back(), (std::pair<Scene*, Scene*>{only, nullptr}));
    pump.step();  // nothing more happens
    EXPECT_EQ(only->exits, 1);
    only->release();
}

TEST_F(DirectorTest, TheSceneChangeListenerSeesEveryRealChange) {
    std::vector<std::pair<Scene*, Scene*>> changes;
    // Set before startScene so that the change from no scene to the first one is recorded too.
    director()->setSceneChangeListener([&](Scene* previous, Scene* next) { changes.emplace_back(previous, next); });
    Scene* first = startScene();
    Scene* second = Scene::create();
    director()->replaceScene(second);
    director()->replaceScene(second);  // the same twice: one change
    pump.step(2);
    director()->replaceScene(second);  // already running: no change
    pump.step();
    EXPECT_EQ(changes, (std::vector<std::pair<Scene*, Scene*>>{{nullptr, first}, {first, second}}));
}

// A stand-in for a transition: it keeps the out scene, shows both and lets
// the out scene go when it is replaced by the in scene, as a real one does.
class FakeTransition : public Scene {
public:
    // Call this while the scene to leave is still running, since that scene is read from the
    // director here and retained straight away. Both references are given back in the destructor.
    static FakeTransition* create(Scene* in) {
        auto* t = new FakeTransition();
        t->init();
        t->in_ = in;
        in->retain();
        t->out_ = Director::getInstance()->getRunningScene();
        t->out_->retain();
        t->autorelease();
        return t;
    }
    ~FakeTransition() override {
        in_->release();
        out_->release();
    }
    // The director is expected to check this and leave the out scene entered when a transition
    // takes over.
    bool isTransition() const override { return true; }
    // Enters the in scene without exiting the out scene, so both are running while the transition
    // is.
    void onEnter() override {
        Scene::onEnter();
        in_->onEnter();
    }
    // Runs when the in scene replaces the transition. The out scene gets its delayed onExit here,
    // and the in scene, already entered, is told only that the transition has finished.
    void onExit() override {
        Scene::onExit();
        out_->onExit();
        in_->onEnterTransitionDidFinish();
    }

private:
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
};

TEST_F(DirectorTest, TransitionsLeaveTheOutSceneToThemselves) {
    CountingScene* out = CountingScene::create();
    startScene(out);
    // Once the transition is destroyed its reference to the out scene is gone, so the test holds
    // its own to read the exit count.
    out->retain();
    CountingScene* in = CountingScene::create();
    director()->replaceScene(FakeTransition::create(in));
    pump.step();
    EXPECT_EQ(out->exits, 0) << "the transition decides when the out scene exits";
    EXPECT_TRUE(out->isRunning());
    EXPECT_EQ(in->enters, 1);

    director()->replaceScene(in);  // what a transition does when it finishes
    pump.step();
    EXPECT_EQ(director()->getRunningScene(), in);
    // The single enter came from the transition's onEnter, so the director must notice that the
    // scene is already running.
    EXPECT_EQ(in->enters, 1) << "not entered twice";
    EXPECT_EQ(out->exits, 1);
    out->release();
}

TEST_F(DirectorTest, ResetReturnsToTheStartState) {
    CountingScene* scene = CountingScene::create(&deaths);
    engine::Layer* layer = engine::Layer::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    scene->schedule(schedule_selector(CountingScene::tick));
    startScene(scene);
    // No step follows, so the reset meets a scene that is still waiting on top of the running one.
    // Both must be destroyed, hence 2 deaths.
    director()->pushScene(CountingScene::create(&deaths));
    director()->pause();
    // The touch is never ended, which leaves one active for the reset to clear.
    director()->getTouchDispatcher()->handleTouchBegin(1, 10, 10);
    Director::performFunctionInMainThread([] { FAIL() << "discarded by the reset"; });
    // Shows that the layer did register; without this, the zero count after the reset would prove
    // nothing.
    EXPECT_EQ(director()->getTouchDispatcher()->standardDelegateCount(), 1u);

    engine::resetAllState();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getSceneCount(), 0u);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    EXPECT_EQ(director()->getTouchDispatcher()->standardDelegateCount(), 0u);
    EXPECT_EQ(director()->getTouchDispatcher()->activeTouchCount(), 0u);
    EXPECT_EQ(director()->getKeypadDispatcher()->delegateCount(), 0u);
    EXPECT_EQ(director()->getScheduler()->selectorCount(), 0u);
    EXPECT_EQ(director()->getScheduler()->updateTargetCount(), 1u) << "the action manager again";
    EXPECT_EQ(director()->getFrameSize(), Size(960, 640));
    // Gives the discarded function its chance to run: had the reset left it queued, its FAIL would
    // fire in this frame.
    pump.step();
}

TEST_F(DirectorTest, RunWithSceneTwiceReplaces) {
    startScene(CountingScene::create(&deaths));
    Scene* second = Scene::create();
    director()->runWithScene(second);
    // A null scene is ignored and does not cancel the pending replacement by second.
    director()->runWithScene(nullptr);
    pump.step();
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(deaths, 1);
}

// --- the frame pump ----------------------------------------------------------------------

TEST_F(DirectorTest, FramePumpStepsFramesAndMovesTheClock) {
    const auto start = clock.wallMillis();
    // At 1/30 second a frame this is 30 steps. The clock must reach exactly 1000 ms, so rounding
    // each frame down to 33 ms, 990 in all, would not do.
    pump.runSeconds(1.f);
    EXPECT_EQ(director()->getTotalFrames(), 30u);
    EXPECT_EQ(clock.wallMillis() - start, 1000);

    int frames = 0;
    // The condition is tested before each step. It is false for counts 1, 2 and 3, giving three
    // steps, and true at 4, so the total goes from 30 to 33.
    EXPECT_TRUE(pump.runUntil([&] { return ++frames >= 4; }, 10));
    EXPECT_EQ(director()->getTotalFrames(), 33u) << "checked before the first step";
    // A condition that never holds uses up the limit of 5 steps and returns false, while one that
    // holds at once takes no step.
    EXPECT_FALSE(pump.runUntil([] { return false; }, 5));
    EXPECT_EQ(director()->getTotalFrames(), 38u);
    EXPECT_TRUE(pump.runUntil([] { return true; }, 5));
    EXPECT_EQ(director()->getTotalFrames(), 38u);
}

}  // namespace
