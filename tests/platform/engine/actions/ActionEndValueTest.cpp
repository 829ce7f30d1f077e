// Every action ends on the exact frame its duration says and in exactly its
// end state, for durations that are and are not whole frames.

#include <gtest/gtest.h>

#include <functional>

#include "ActionTestKit.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::framesToFinish;

namespace {

// Runs a table of actions over a list of durations on fresh nodes and demands the exact end state
// on the exact frame, then looks at the values in between. A case builds its action from a
// duration and carries its own end check, and the start constants feed both setStartState() and
// those checks. End states are compared without tolerance, while in-between values mostly allow a
// small one. In all the tests the first frame after runAction steps at time 0, so a length of n
// frames takes n + 1.
const Point kStart(10.3f, 20.1f);
const Point kEnd(123.4f, -56.7f);
const Point kDelta(-33.3f, 71.9f);
const Point kStep(0.7f, -1.3f);
constexpr float kScaleX = 1.5f, kScaleY = 0.75f;
// Close to a full turn, so that RotateTo 15.3 has its short way across 360: it turns by 25.3 and
// passes through 375.3, yet must read 15.3 at the end.
constexpr float kRotation = 350.f;
constexpr uint8_t kOpacity = 100;
const Color3B kColor(10, 200, 30);

// Must run before runAction, since the relative actions build their end from the state the node
// has when they start. The two scales differ so that a uniform ScaleTo has to set both axes, and
// the node starts hidden so that toggling it shows it.
void setStartState(Node* n) {
    n->setPosition(kStart);
    n->setScaleX(kScaleX);
    n->setScaleY(kScaleY);
    n->setRotation(kRotation);
    n->setOpacity(kOpacity);
    n->setColor(kColor);
    n->setVisible(false);
}

// Compares each axis exactly, so a failure names the axis and a rounding error in the last bit is
// enough to fail.
void expectPosition(Node* n, Point p) {
    EXPECT_EQ(n->getPosition().x, p.x);
    EXPECT_EQ(n->getPosition().y, p.y);
}

// One table row. expectEnd is called twice per run, on the last frame and again two frames later,
// so it must only read the node.
struct EndCase {
    const char* name;
    std::function<FiniteTimeAction*(float)> make;
    std::function<void(Node*)> expectEnd;
    // Marks actions that ignore the duration passed to make; they are run for duration 0 alone.
    bool instant = false;
};

// The end is a position for BezierTo and an offset for BezierBy. The control points stay the same
// in both, as they shape the path but have no weight at t = 1.
BezierConfig curveTo(Point end) {
    BezierConfig c;
    c.controlPoint_1 = Point(0.f, 300.f);
    c.controlPoint_2 = Point(200.f, 310.5f);
    c.endPosition = end;
    return c;
}

// Float addition is not associative, so the expected sums are written in the order the moves are
// applied: (kStart + kDelta) + kStep for the sequence, and three separate additions for Repeat.
// Regrouping them could change the last bit and break the exact comparison. Sequence and Repeat
// also split the duration, by 2 and by 3, and must still finish on the frame that the whole
// duration gives.
std::vector<EndCase> endCases() {
    return {
        {"MoveTo", [](float d) { return MoveTo::create(d, kEnd); }, [](Node* n) { expectPosition(n, kEnd); }},
        {"MoveBy", [](float d) { return MoveBy::create(d, kDelta); },
         [](Node* n) { expectPosition(n, kStart + kDelta); }},
        {"JumpTo", [](float d) { return JumpTo::create(d, kEnd, 40.f, 3); },
         [](Node* n) { expectPosition(n, kEnd); }},
        {"JumpBy", [](float d) { return JumpBy::create(d, kDelta, 40.f, 3); },
         [](Node* n) { expectPosition(n, kStart + kDelta); }},
        {"BezierTo", [](float d) { return BezierTo::create(d, curveTo(kEnd)); },
         [](Node* n) { expectPosition(n, kEnd); }},
        {"BezierBy", [](float d) { return BezierBy::create(d, curveTo(kDelta)); },
         [](Node* n) { expectPosition(n, kStart + kDelta); }},
        {"ScaleTo uniform", [](float d) { return ScaleTo::create(d, 2.5f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 2.5f);
             EXPECT_EQ(n->getScaleY(), 2.5f);
         }},
        {"ScaleTo x,y", [](float d) { return ScaleTo::create(d, -1.25f, 3.1f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), -1.25f);
             EXPECT_EQ(n->getScaleY(), 3.1f);
         }},
        {"ScaleBy", [](float d) { return ScaleBy::create(d, 1.7f, 0.3f); },
         [](Node* n) {
             // The factors apply to the starting scale: 1.5 * 1.7 = 2.55 and 0.75 * 0.3 = 0.225.
             EXPECT_EQ(n->getScaleX(), kScaleX * 1.7f);
             EXPECT_EQ(n->getScaleY(), kScaleY * 0.3f);
         }},
        {"RotateTo across 0", [](float d) { return RotateTo::create(d, 15.3f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 15.3f); }},
        {"RotateTo negative", [](float d) { return RotateTo::create(d, -200.1f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -200.1f); }},
        {"RotateBy", [](float d) { return RotateBy::create(d, -725.5f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), kRotation + -725.5f); }},
        {"FadeTo", [](float d) { return FadeTo::create(d, 7); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 7); }},
        {"FadeIn", [](float d) { return FadeIn::create(d); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", [](float d) { return FadeOut::create(d); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"TintTo", [](float d) { return TintTo::create(d, 250, 5, 128); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(250, 5, 128)); }},
        {"DelayTime", [](float d) { return DelayTime::create(d); }, [](Node* n) { expectPosition(n, kStart); }},
        {"Sequence of moves", [](float d) { return Sequence::create(MoveBy::create(d / 2, kDelta), MoveBy::create(d / 2, kStep), nullptr); },
         [](Node* n) { expectPosition(n, (kStart + kDelta) + kStep); }},
        {"Spawn", [](float d) { return Spawn::create(MoveTo::create(d, kEnd), RotateBy::create(d / 3, 20.f), nullptr); },
         [](Node* n) {
             // The rotation takes a third of the time and has to hold its end value while the
             // longer move runs on.
             expectPosition(n, kEnd);
             EXPECT_EQ(n->getRotation(), kRotation + 20.f);
         }},
        {"Repeat", [](float d) { return Repeat::create(MoveBy::create(d / 3, kStep), 3); },
         [](Node* n) { expectPosition(n, ((kStart + kStep) + kStep) + kStep); }},
        {"EaseBackOut MoveTo", [](float d) { return EaseBackOut::create(MoveTo::create(d, kEnd)); },
         [](Node* n) { expectPosition(n, kEnd); }},
        {"EaseElasticOut ScaleTo", [](float d) { return EaseElasticOut::create(ScaleTo::create(d, 0.4f)); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.4f); }},
        {"EaseExponentialOut RotateBy", [](float d) { return EaseExponentialOut::create(RotateBy::create(d, 33.3f)); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), kRotation + 33.3f); }},
        {"EaseInOut MoveBy", [](float d) { return EaseInOut::create(MoveBy::create(d, kDelta), 3.f); },
         [](Node* n) { expectPosition(n, kStart + kDelta); }},
        {"EaseSineInOut FadeTo", [](float d) { return EaseSineInOut::create(FadeTo::create(d, 201)); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 201); }},
        {"Place", [](float) { return Place::create(kEnd); }, [](Node* n) { expectPosition(n, kEnd); }, true},
        {"Show", [](float) { return Show::create(); }, [](Node* n) { EXPECT_TRUE(n->isVisible()); }, true},
        {"Hide", [](float) { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }, true},
        {"ToggleVisibility", [](float) { return ToggleVisibility::create(); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }, true},
    };
}

// Whole frames, fractions of frames, one frame and zero; 241 frames is a
// length that 1/30 s float steps fall just short of.
const float kDurations[] = {0.f, 1.f / 30.f, 0.05f, 0.1f, 0.25f, 0.7f, 1.f, 1.37f, 2.f, 241.f / 30.f};

}  // namespace

TEST_F(ActionTest, EveryActionEndsExactlyOnItsLastFrame) {
    for (const EndCase& c : endCases()) {
        for (float duration : kDurations) {
            if (c.instant && duration != 0.f) continue;
            SCOPED_TRACE(std::string(c.name) + " over " + std::to_string(duration) + " s");
            // A new node per run keeps the start state and the action count free of the previous
            // run.
            Node* n = addNode();
            setStartState(n);
            FiniteTimeAction* action = c.make(duration);
            ASSERT_NE(action, nullptr);
            n->runAction(action);
            const int needed = framesToFinish(duration);
            // For 0.1 s four frames are needed: after three the action must still be running, and
            // the fourth must end it. For duration 0 this steps no frame at all, and the action
            // still counts as running before its first step.
            frames(needed - 1);
            EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << "finished early";
            frames(1);
            EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << "not finished on time";
            c.expectEnd(n);
            // Later frames change nothing.
            frames(2);
            c.expectEnd(n);
            // Takes the node out of the scene so that nodes do not pile up over all the cases and
            // durations.
            n->removeFromParentAndCleanup(true);
        }
    }
}

TEST_F(ActionTest, IntervalActionSeesZeroFirstAndExactlyOneLast) {
    struct Case {
        float duration;
        int updates;
    };
    // 0.1 s is three frames after the zero frame; 0.11 s needs a fourth.
    const Case cases[] = {{0.1f, 4}, {0.11f, 5}, {1.f / 30.f, 2}, {0.f, 1}, {3.f, 91}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        auto* probe = actiontest::RecordingAction::create(c.duration, "p", nullptr);
        // The manager lets go of a finished action, and the recorded times are read after that, so
        // the test holds its own reference until the end of the loop body.
        probe->retain();
        node->runAction(probe);
        // Three frames more than needed, so an update after the end would show up in the count.
        frames(c.updates + 3);
        ASSERT_EQ(probe->times.size(), static_cast<std::size_t>(c.updates));
        // With no duration there is no zero step: the single update is already the final 1.
        EXPECT_EQ(probe->times.front(), c.duration > 0.f ? 0.f : 1.f);
        EXPECT_EQ(probe->times.back(), 1.f);
        for (std::size_t i = 1; i < probe->times.size(); ++i) EXPECT_GT(probe->times[i], probe->times[i - 1]);
        // Elapsed time may pass the duration although the last update is exactly 1: 0.11 s ends on
        // the fourth step, at about 0.133 s.
        EXPECT_GE(probe->getElapsed(), probe->getDuration());
        EXPECT_TRUE(probe->isDone());
        probe->release();
    }
}

TEST_F(ActionTest, InBetweenValuesFollowTheTime) {
    node->setPosition(0, 0);
    node->setRotation(350.f);
    node->setOpacity(0);
    node->runAction(MoveBy::create(1.f, Point(300.f, -60.f)));
    node->runAction(RotateTo::create(1.f, 30.f));  // the short way: +40, through 360
    node->runAction(FadeTo::create(1.f, 200));
    frames(1 + 15);  // half way
    EXPECT_NEAR(node->getPositionX(), 150.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -30.f, 1e-3);
    // While running, the angle is not wrapped: 350 plus half of 40 reads 370, not 10.
    EXPECT_NEAR(node->getRotation(), 370.f, 1e-3);
    // Opacity is a whole number, so the half-way value may be off by one.
    EXPECT_NEAR(node->getOpacity(), 100, 1);
}

TEST_F(ActionTest, JumpAndBezierFollowTheirCurves) {
    Node* jumper = addNode();
    jumper->runAction(JumpBy::create(1.f, Point(100.f, 0.f), 50.f, 2));
    BezierConfig c;
    c.controlPoint_1 = Point(0.f, 100.f);
    c.controlPoint_2 = Point(100.f, 100.f);
    c.endPosition = Point(100.f, 0.f);
    node->setPosition(0, 0);
    node->runAction(BezierBy::create(1.f, c));
    // t = 0.25: the top of the first of two jumps; the curve at 1/4.
    frames(1 + 7);
    const float t = 7.f / 30.f;
    // Position within the current jump. Seven steps give t = 7/30, so frac is 14/30 and the
    // parabola 4 * frac * (1 - frac) puts the height at about 49.8 of 50.
    const float frac = std::fmod(t * 2.f, 1.f);
    EXPECT_NEAR(jumper->getPositionY(), 50.f * 4.f * frac * (1.f - frac), 1e-3);
    EXPECT_NEAR(jumper->getPositionX(), 100.f * t, 1e-3);
    const float u = 1.f - t;
    // The cubic Bezier from the origin with its zero terms left out: the first control point has x
    // = 0, and the end point has y = 0.
    EXPECT_NEAR(node->getPositionX(), 3 * t * t * u * 100.f + t * t * t * 100.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 3 * t * u * u * 100.f + 3 * t * t * u * 100.f, 1e-3);
    frames(8);  // t = 0.5: between the jumps, on the ground
    EXPECT_NEAR(jumper->getPositionY(), 0.f, 1e-3);
    // At t = 0.5 both control points weigh 3/8, which gives 37.5 + 37.5.
    EXPECT_NEAR(node->getPositionY(), 75.f, 1e-3);
}

TEST_F(ActionTest, PositionActionsStackInsteadOfFighting) {
    node->setPosition(0, 0);
    // Both children write the position in the same frame. If each set its own start plus offset,
    // the later one would wipe out the earlier one's share; the result has to be the sum of both.
    node->runAction(Spawn::create(MoveBy::create(0.5f, Point(100.f, 0.f)), JumpBy::create(0.5f, Point(0.f, 20.f), 30.f, 1),
                                  nullptr));
    frames(framesToFinish(0.5f));
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20.f, 1e-3);

    // A move made by game code while a MoveBy runs is kept.
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(0.5f, Point(10.f, 10.f)));
    frames(5);
    // Four steps into the move, the node is shifted from outside. The shift has to survive, so y
    // ends at 10 + 1000.
    node->setPosition(node->getPosition() + Point(0.f, 1000.f));
    frames(framesToFinish(0.5f));
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 1010.f, 1e-3);
}

TEST_F(ActionTest, FadesAndTintsClampWhenAnEaseOvershoots) {
    node->setOpacity(250);
    node->setColor(Color3B(0, 128, 255));
    node->runAction(EaseBackOut::create(FadeTo::create(1.f, 255)));
    // At the half-way overshoot of 1.0877 red would be about 277 and blue about -22, neither of
    // which fits a byte.
    node->runAction(EaseBackOut::create(TintTo::create(1.f, 255, 128, 0)));
    for (int i = 0; i < 31; ++i) {
        frames(1);
        // An opacity that wrapped past 255 would land near 0 and fail here.
        EXPECT_GE(node->getOpacity(), 250);
    }
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor(), Color3B(255, 128, 0));
}

TEST_F(ActionTest, FadeInAndOutStartFromTheirOwnEnds) {
    node->setOpacity(200);
    node->runAction(FadeIn::create(0.5f));
    frames(1);
    // Fade in starts from 0 whatever the node had: the 200 set above is dropped on the zero step.
    // Fade out below likewise jumps from 40 to 255.
    EXPECT_EQ(node->getOpacity(), 0);
    frames(framesToFinish(0.5f));
    EXPECT_EQ(node->getOpacity(), 255);
    node->setOpacity(40);
    node->runAction(FadeOut::create(0.5f));
    frames(1);
    EXPECT_EQ(node->getOpacity(), 255);
}
