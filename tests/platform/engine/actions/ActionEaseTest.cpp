// Eases: exact ends, their shapes, reverses and copies.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ActionTestKit.h"
#include "engine/base/AutoreleasePool.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::framesToFinish;

namespace {

// Drives a table of ease curves twice, then eased actions on a real node. The first two tests read
// easedTime() and never run an action, so they need just an autorelease pool, and each builds the
// table afresh and passes its own inner action to make. The last two take the node and frame
// stepping from the fixture, and check what the curve does to a move and to a sequence.
struct EaseCase {
    const char* name;
    std::function<ActionEase*(ActionInterval*)> make;
    float at;        // a point inside (0, 1)
    float expected;  // the curve there
    // Whether reverse() is the exact mirror: rev(t) = 1 - ease(1 - t).
    bool mirrors;
};

// Expected values follow from the curves: rate 2 in is 0.5^2 = 0.25, rate 2 out is 0.5^(1/2) =
// 0.7071, and rate 2 in-out at 0.25 is half of 0.5^2 = 0.125. The rate in and out rows set mirrors
// to false because their reverse uses the inverse power: at 0.5 the mirror of 0.5^2 is 0.75, not
// 0.7071.
std::vector<EaseCase> easeCases() {
    return {
        {"EaseIn 2", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, 0.5f, 0.25f, false},
        {"EaseIn 3", [](ActionInterval* a) { return EaseIn::create(a, 3.f); }, 0.5f, 0.125f, false},
        {"EaseOut 2", [](ActionInterval* a) { return EaseOut::create(a, 2.f); }, 0.5f, 0.70710678f, false},
        {"EaseInOut 2 first half", [](ActionInterval* a) { return EaseInOut::create(a, 2.f); }, 0.25f, 0.125f, true},
        {"EaseInOut 2 second half", [](ActionInterval* a) { return EaseInOut::create(a, 2.f); }, 0.75f, 0.875f, true},
        {"EaseInOut 3 middle", [](ActionInterval* a) { return EaseInOut::create(a, 3.f); }, 0.5f, 0.5f, true},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.5f, 0.03125f, true},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.5f, 0.96875f, true},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.25f, 0.14644661f, true},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.5f, -0.0876975f, true},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.5f, 1.0876975f, true},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, 0.5f, -0.015625f, true},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.5f, 1.015625f, true},
        {"EaseElasticOut period 0.6", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.6f); }, 0.3f,
         1.f + std::pow(2.f, -3.f) * std::sin((0.3f - 0.15f) * 2.f * 3.14159265f / 0.6f), true},
    };
}

}  // namespace

TEST(ActionEase, EndsAreExactAndTheShapeIsRight) {
    AutoreleasePool pool;
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        ActionEase* ease = c.make(DelayTime::create(1.f));
        ASSERT_NE(ease, nullptr);
        // Exact on purpose: a bare 2^(10(t-1)) gives about 0.00098 at 0, so a curve may not rely
        // on its formula at the ends.
        EXPECT_EQ(ease->easedTime(0.f), 0.f);
        EXPECT_EQ(ease->easedTime(1.f), 1.f);
        EXPECT_NEAR(ease->easedTime(c.at), c.expected, 2e-6);
        // Close to the ends the curve is close to them too: no jump at 0 or 1.
        EXPECT_NEAR(ease->easedTime(0.999f), 1.f, 0.05f);
        // The band is wide because the square root rises steeply: rate 2 out already gives 0.0316
        // at 0.001.
        EXPECT_NEAR(ease->easedTime(0.001f), 0.f, 0.05f);
    }
}

TEST(ActionEase, ReversesMirrorAndCopiesKeepTheCurve) {
    AutoreleasePool pool;
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        ActionEase* ease = c.make(MoveBy::create(0.5f, Point(10.f, 0.f)));
        ActionEase* copy = ease->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, ease);
        EXPECT_NE(copy->getInnerAction(), ease->getInnerAction());
        // Also shows that parameters are copied: with period 0.6 the value at 0.3 is 1.125, while
        // a period of 0.3 would give 0.875.
        EXPECT_EQ(copy->easedTime(c.at), ease->easedTime(c.at));
        EXPECT_EQ(copy->getDuration(), ease->getDuration());

        ActionEase* back = ease->reverse();
        ASSERT_NE(back, nullptr);
        EXPECT_NE(dynamic_cast<MoveBy*>(back->getInnerAction()), nullptr);
        EXPECT_EQ(back->easedTime(0.f), 0.f);
        EXPECT_EQ(back->easedTime(1.f), 1.f);
        if (c.mirrors) {
            for (float t : {0.1f, 0.35f, 0.8f}) EXPECT_NEAR(back->easedTime(t), 1.f - ease->easedTime(1.f - t), 1e-5) << t;
        }
    }
    // The rate eases swap: ease in reverses to ease out of the same rate.
    EXPECT_NE(dynamic_cast<EaseOut*>(EaseIn::create(DelayTime::create(1.f), 2.f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseIn*>(EaseOut::create(DelayTime::create(1.f), 2.f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBackIn*>(EaseBackOut::create(DelayTime::create(1.f))->reverse()), nullptr);
    // An ease can reverse only if its inner action can, so callers must expect null here.
    EXPECT_EQ(EaseIn::create(MoveTo::create(1.f, Point()), 2.f)->reverse(), nullptr) << "a To action has no reverse";
}

TEST_F(ActionTest, EasedMoveFollowsTheCurveAndEndsExactly) {
    node->setPosition(0, 0);
    auto* ease = EaseBackOut::create(MoveTo::create(1.f, Point(200.f, 0.f)));
    node->runAction(ease);
    // The first frame steps at time 0, so 15 more frames of 1/30 s reach 0.5, where the curve
    // gives 1.0877 and x is about 217.5.
    frames(1 + 15);
    EXPECT_NEAR(node->getPositionX(), 200.f * ease->easedTime(0.5f), 1e-3);
    float highest = 0.f;
    for (int i = 0; i < 15; ++i) {
        frames(1);
        highest = std::max(highest, node->getPositionX());
    }
    EXPECT_GT(highest, 200.f) << "back out overshoots";
    EXPECT_EQ(node->getPositionX(), 200.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EaseOverASequenceEndsEveryChild) {
    node->setPosition(0, 0);
    int calls = 0;
    auto* seq = Sequence::create(MoveBy::create(0.5f, Point(10.f, 0.f)), CallFunc::create([&calls] { ++calls; }),
                                 MoveBy::create(0.5f, Point(0.f, 10.f)), nullptr);
    // Elastic out hands the sequence times beyond 1, about 1.25 at 0.1 s, so the sequence has
    // passed its callback and both moves long before the ease is over.
    node->runAction(EaseElasticOut::create(seq));
    frames(framesToFinish(1.f));
    EXPECT_EQ(calls, 1) << "an instant runs once even when the eased time swings back over it";
    EXPECT_EQ(node->getPosition(), Point(10.f, 10.f));
}
