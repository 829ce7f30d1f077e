/*
 * Follows scene transitions frame by frame, from the replace or push to the moment the director
 * runs the in scene itself. Scenes write their enter, leave, exit, cleanup and death into a shared
 * log, and tests clear it when only later events matter. Director calls take effect on the next
 * pumped frame, so several calls between two steps act together. Frame counts follow from 30 steps
 * a second, with the first frame as time zero and one more frame for the final switch. The later
 * tests cover transitions that are cut short, stacked or started with nothing running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TransitionTestKit.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionScene.h"

namespace {

using engine::TransitionFade;
using engine::TransitionScene;
using transitiontest::LogScene;
using Strings = std::vector<std::string>;

class TransitionSceneTest : public transitiontest::TransitionTest {};

TEST_F(TransitionSceneTest, AFadeRunsItsDurationThenHandsTheInSceneOver) {
    LogScene* out = scene("out");
    startScene(out);
    LogScene* in = scene("in");
    // Drops the entries made while the out scene was starting, so the lists below begin with the
    // transition.
    log.clear();
    TransitionFade* fade = TransitionFade::create(1.f, in);
    ASSERT_NE(fade, nullptr);
    director()->replaceScene(fade);

    pump.step();
    EXPECT_EQ(director()->getRunningScene(), fade);
    EXPECT_EQ(log, (Strings{"out leaving", "in enter"}));
    EXPECT_TRUE(out->isRunning()) << "the out scene runs on during the transition";

    // Frame 1 is the fade's time zero; it finishes at 1 s, frame 31, and the
    // director switches at the next one.
    EXPECT_EQ(framesUntilRunning(in), 31);
    EXPECT_EQ(log, (Strings{"out leaving", "in enter", "out exit", "in entered", "out cleanup", "out dies"}));
    EXPECT_TRUE(in->isRunning());
    EXPECT_TRUE(in->isVisible());
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(TransitionSceneTest, AFadeCoversTheSwapWithItsColour) {
    LogScene* out = scene("out");
    startScene(out);
    LogScene* in = scene("in");
    TransitionFade* fade = TransitionFade::create(1.f, in, engine::Color3B(10, 20, 30));
    director()->replaceScene(fade);

    struct Sample {
        int frame;  // steps since the replace
        int opacity;
        bool outDrawn, inDrawn;
    } samples[] = {
        {1, 0, true, false},      // t = 0
        {8, 119, true, false},    // 7/30 s into the 0.5 s fade-in
        {16, 255, false, true},   // half way: the scenes swap under full colour
        {24, 119, false, true},   // 8/30 s into the 0.5 s fade-out
        {31, 0, false, true},
    };
    int frame = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.frame);
        // Steps only the difference to the previous sample, so the frames in the table must rise.
        pump.step(s.frame - frame);
        frame = s.frame;
        engine::Node* layer = fade->getChildByTag(TransitionFade::kSceneFadeTag);
        ASSERT_NE(layer, nullptr);
        // One unit of slack for the rounding of the opacity to a whole number.
        EXPECT_NEAR(layer->getOpacity(), s.opacity, 1);
        EXPECT_EQ(out->drawnInLastFrame(), s.outDrawn);
        EXPECT_EQ(in->drawnInLastFrame(), s.inDrawn);
        const engine::CommandList& f = engine::DrawRecorder::getInstance().getLastFrame();
        const engine::DrawCommand* quad = f.firstFor(layer);
        ASSERT_NE(quad, nullptr);
        // The last command of the frame is drawn on top, so the colour covers whichever scene is
        // showing.
        EXPECT_EQ(&f.commands().back(), quad) << "over both scenes";
        EXPECT_EQ(f.quadOf(*quad).tr.vertices.x, transitiontest::kWidth);
        EXPECT_EQ(f.quadOf(*quad).bl.colors, engine::Color4B(10, 20, 30, layer->getDisplayedOpacity()));
    }
    pump.step();
    EXPECT_EQ(director()->getRunningScene(), in);
    EXPECT_TRUE(in->drawnInLastFrame());
}

// Dispatching is already off after the first frame of the transition and must be back once the in
// scene runs, or the game would stay deaf to touches.
TEST_F(TransitionSceneTest, TouchesWaitUntilTheTransitionIsOver) {
    startScene(scene("out"));
    LogScene* in = scene("in");
    director()->replaceScene(TransitionFade::create(0.2f, in));
    pump.step();
    EXPECT_FALSE(director()->getTouchDispatcher()->isDispatchEvents());
    framesUntilRunning(in);
    EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
}

TEST_F(TransitionSceneTest, TheOutSceneKeepsUpdatingDuringTheTransition) {
    LogScene* out = scene("out");
    out->schedule(schedule_selector(LogScene::tick));
    startScene(out);
    const int before = out->ticks;
    LogScene* in = scene("in");
    director()->replaceScene(TransitionFade::create(0.2f, in));
    pump.step(5);
    // One tick for each of the five frames, including the first one, in which the transition takes
    // over.
    EXPECT_EQ(out->ticks, before + 5);
}

TEST_F(TransitionSceneTest, APushedTransitionLeavesTheOutSceneSuspended) {
    LogScene* out = scene("out");
    out->schedule(schedule_selector(LogScene::tick));
    startScene(out);
    LogScene* in = scene("in");
    log.clear();
    director()->pushScene(TransitionFade::create(0.2f, in));
    ASSERT_GT(framesUntilRunning(in), 0);
    // A pushed transition gets the out scene to exit but not to clean up, since the scene stays on
    // the stack and will be needed again.
    EXPECT_EQ(log, (Strings{"out leaving", "in enter", "out exit", "in entered"})) << "no cleanup of the out scene";
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_FALSE(out->isRunning());

    director()->popScene();
    pump.step();
    EXPECT_EQ(director()->getRunningScene(), out);
    // The scene was hidden when the transition ended, so coming back to it has to make it visible
    // again.
    EXPECT_TRUE(out->isVisible()) << "the transition hid it at its end";
    const int ticks = out->ticks;
    pump.step(3);
    EXPECT_EQ(out->ticks, ticks + 3) << "its schedule survived";
}

// The pop and the replace come without a frame between them, so the scene below is not entered by
// the pop and then again by the fade: the log holds a single enter and a single entered for it. It
// can serve as in scene because it is not running while another scene covers it.
TEST_F(TransitionSceneTest, PoppingWithATransitionReturnsToTheSceneBelow) {
    LogScene* below = scene("below");
    startScene(below);
    LogScene* top = scene("top");
    director()->pushScene(top);
    pump.step();
    log.clear();

    TransitionFade* fade = TransitionFade::create(0.2f, below);
    director()->popScene();
    director()->replaceScene(fade);
    ASSERT_GT(framesUntilRunning(below), 0);
    EXPECT_EQ(log, (Strings{"top leaving", "below enter", "top exit", "below entered", "top cleanup", "top dies"}));
    // The fade took the place of the lower scene on the stack and then handed it back.
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(TransitionSceneTest, ATransitionReplacedBeforeItsEndTakesItsInSceneDown) {
    LogScene* out = scene("out");
    startScene(out);
    LogScene* in = scene("in");
    // An action that does not end by itself, so the test also shows that the scene can die with
    // one still attached.
    in->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.f, engine::Point(1, 0))));
    director()->replaceScene(TransitionFade::create(1.f, in));
    pump.step(3);
    log.clear();
    LogScene* other = scene("other");
    director()->replaceScene(other);
    pump.step();
    EXPECT_EQ(director()->getRunningScene(), other);
    // There is no "in entered", because the transition did not reach its end. The scene's first
    // enter came before the log was cleared.
    const Strings expected = {"out exit", "in leaving", "in exit", "out cleanup", "in cleanup",
                              "out dies", "in dies", "other enter", "other entered"};
    // Sorted copies are compared because the order between the two scenes is not part of the rule;
    // a missing or doubled event still shows.
    Strings sorted = log, want = expected;
    std::sort(sorted.begin(), sorted.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(sorted, want) << "everything of the transition ends";
}

TEST_F(TransitionSceneTest, ATransitionReplacedInTheFrameItFinishesTakesItsInSceneDown) {
    LogScene* out = scene("out");
    startScene(out);
    LogScene* in = scene("in");
    in->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.f, engine::Point(1, 0))));
    // The base class does not finish by itself, which lets the test choose the moment.
    TransitionScene* t = TransitionScene::create(1.f, in);
    director()->replaceScene(t);
    pump.step(3);
    log.clear();
    // Finished, and replaced before the director swapped its in scene in.
    t->finish();
    LogScene* other = scene("other");
    // The later request wins, so the in scene does not get to run on its own and nothing else
    // would end it. It must still be taken down, together with the out scene.
    director()->replaceScene(other);
    pump.step();
    EXPECT_EQ(director()->getRunningScene(), other);
    for (const char* step : {"in exit", "in cleanup", "in dies", "out cleanup", "out dies"}) {
        // Exactly one of each: 0 would mean a scene left behind, 2 a scene ended twice.
        EXPECT_EQ(std::count(log.begin(), log.end(), step), 1) << step;
    }
}

TEST_F(TransitionSceneTest, ASecondTransitionTakesTheFirstAsItsOutScene) {
    startScene(scene("out"));
    LogScene* first = scene("first");
    director()->replaceScene(TransitionFade::create(1.f, first));
    pump.step(3);
    LogScene* second = scene("second");
    // The first fade is the running scene at this point, so it becomes the out scene as a whole
    // and takes its own in and out scenes with it.
    director()->replaceScene(TransitionFade::create(0.2f, second));
    ASSERT_GT(framesUntilRunning(second), 0);
    pump.step();
    // The log is not cleared in this test, so the counts cover the whole run.
    EXPECT_EQ(std::count(log.begin(), log.end(), "second enter"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "second entered"), 1);
    for (const char* gone : {"out dies", "first dies"}) {
        EXPECT_EQ(std::count(log.begin(), log.end(), gone), 1) << gone;
    }
}

TEST_F(TransitionSceneTest, TheBaseDrawsBothScenesUntilFinishIsCalled) {
    LogScene* out = scene("out");
    startScene(out);
    LogScene* in = scene("in");
    EXPECT_EQ(TransitionScene::create(1.f, nullptr), nullptr);
    EXPECT_EQ(TransitionScene::create(1.f, out), nullptr) << "the in scene is already running";

    // A negative duration is accepted and becomes 0.
    TransitionScene* t = TransitionScene::create(-2.f, in);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getDuration(), 0.f);
    EXPECT_EQ(t->getInScene(), in);
    EXPECT_EQ(t->getOutScene(), out);
    EXPECT_TRUE(t->isInSceneOnTop());
    EXPECT_TRUE(t->isTransition());
    director()->replaceScene(t);
    // Even with a duration of 0 the base stays on after five frames; it waits for finish().
    pump.step(5);
    EXPECT_EQ(director()->getRunningScene(), t);
    const engine::CommandList& f = engine::DrawRecorder::getInstance().getLastFrame();
    const engine::DrawCommand* outDraw = f.firstFor(out->marker());
    const engine::DrawCommand* inDraw = f.firstFor(in->marker());
    ASSERT_TRUE(outDraw && inDraw);
    // Both pointers lead into the command list of one frame, so the lower address is the earlier
    // draw, which lies underneath.
    EXPECT_LT(outDraw, inDraw) << "the in scene on top";

    t->finish();
    // A second call must change nothing; the in scene is still entered just once.
    t->finish();
    pump.step();
    EXPECT_EQ(director()->getRunningScene(), in);
    EXPECT_EQ(std::count(log.begin(), log.end(), "in enter"), 1);
}

TEST_F(TransitionSceneTest, ATransitionWithNothingRunningStartsFromAnEmptyScene) {
    LogScene* in = scene("in");
    TransitionFade* fade = TransitionFade::create(0.2f, in);
    // No scene was started, yet the transition has an out scene: it supplies an empty one, so the
    // rest of its code need not handle a missing scene.
    ASSERT_NE(fade->getOutScene(), nullptr);
    director()->runWithScene(fade);
    EXPECT_GT(framesUntilRunning(in), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "in enter"), 1);
}

TEST_F(TransitionSceneTest, ACrossFadeFadesPicturesOfBothScenes) {
    LogScene* out = scene("out");
    startScene(out);
    LogScene* in = scene("in");
    auto* cross = engine::TransitionCrossFade::create(0.5f, in);
    director()->replaceScene(cross);
    // Frame 8 is 7/30 s into a 0.5 s fade, so the out picture is neither opaque nor gone.
    pump.step(8);
    EXPECT_FALSE(out->drawnInLastFrame()) << "only the pictures are drawn";
    EXPECT_FALSE(in->drawnInLastFrame());
    engine::Node* holder = cross->getChildByTag(engine::TransitionCrossFade::kSceneFadeTag);
    ASSERT_NE(holder, nullptr);
    const auto pictures = holder->getChildrenOfType<engine::Sprite>();
    ASSERT_EQ(pictures.size(), 2u);
    // The in picture lies below and stays opaque, and the fading out picture above it uncovers it.
    EXPECT_EQ(pictures[0]->getOpacity(), 255);
    EXPECT_LT(pictures[1]->getOpacity(), 255) << "the out picture fades";
    EXPECT_GT(pictures[1]->getOpacity(), 0);
    // The out scene's marker is in its picture.
    const engine::Texture2D* outPicture = pictures[1]->getTexture();
    // The last row is the height minus 1, so the height minus 11 is ten rows in from that edge.
    // The other pixel checks that the picture stays clear where the scene drew nothing.
    EXPECT_EQ(outPicture->getPixel(10, static_cast<int>(transitiontest::kHeight) - 11).a, 255);
    EXPECT_EQ(outPicture->getPixel(60, 40).a, 0);

    // 0.5 s: frames 1 to 16, then the in scene.
    EXPECT_EQ(framesUntilRunning(in), 9);
}

}  // namespace
