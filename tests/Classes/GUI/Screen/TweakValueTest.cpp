/*
 * Steps a TweakValue through fixed frame times and checks both the number it holds and the flags
 * it reports. A test sets the start with setValue, begins an ease with lerp, adds a delay after
 * that if it wants one, and then calls update, directly or through run. The return value of update
 * matters as much as the number: it is true for a step that changed something, the last one
 * included, and false while a delay holds or once the ease is over.
 */
#include "GUI/TweakValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The value after each step of `dt`, for `steps` steps.
std::vector<float> run(TweakValue& v, float dt, int steps) {
    std::vector<float> values;
    for (int i = 0; i < steps; ++i) {
        // The result of update is dropped, so a test that cares about reporting calls update
        // itself.
        v.update(dt);
        values.push_back(v.mValue);
    }
    return values;
}

TEST(TweakValueTest, FreshValueIsInactiveAndSitsAtZero) {
    TweakValue v;
    EXPECT_FALSE(v.update(0.1f));
    EXPECT_EQ(v.mValue, 0.f);
    EXPECT_TRUE(v.isEnd());
}

TEST(TweakValueTest, EachCurveMovesFromStartToTarget) {
    struct Case {
        const char* name;
        TweakValue::ETweakType type;
        float from, to, duration, dt;
        // One value per step, so the length also sets the number of steps. With p = 0.25, 0.5,
        // 0.75, 1, ease-in gives 16·p² = 1, 4, 9, 16 and ease-out 16·(1 - (1 - p)²) = 7, 12, 15,
        // 16. The hold curve stays put up to p = 0.5, then covers the distance in the second half.
        std::vector<float> expected;
    } cases[] = {
        {"linear", TweakValue::TWEAK_LINEAR, 0.f, 10.f, 1.f, 0.25f, {2.5f, 5.f, 7.5f, 10.f}},
        {"linear downwards", TweakValue::TWEAK_LINEAR, 10.f, 0.f, 1.f, 0.25f, {7.5f, 5.f, 2.5f, 0.f}},
        {"quadratic ease-in", TweakValue::TWEAK_EASE_IN, 0.f, 16.f, 1.f, 0.25f, {1.f, 4.f, 9.f, 16.f}},
        {"hold, then linear", TweakValue::TWEAK_HALF_WAIT, 0.f, 10.f, 1.f, 0.25f, {0.f, 0.f, 5.f, 10.f}},
        {"ease-out", TweakValue::TWEAK_EASE_OUT, 0.f, 16.f, 1.f, 0.25f, {7.f, 12.f, 15.f, 16.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweakValue v;
        v.setValue(c.from);
        EXPECT_TRUE(v.lerp(c.to, c.duration, c.type));
        EXPECT_FALSE(v.isEnd());
        const std::vector<float> got = run(v, c.dt, static_cast<int>(c.expected.size()));
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.expected[i]) << "step " << i;
        EXPECT_TRUE(v.isEnd());
        EXPECT_FALSE(v.isActive());
        EXPECT_FALSE(v.update(c.dt));  // finished: nothing more to do
        // Compared exactly: a finished ease holds the target itself, not a sum close to it.
        EXPECT_EQ(v.mValue, c.to);
    }
}

TEST(TweakValueTest, OpenEffectCurveReachesExactlyOneAtItsEnd) {
    TweakValue v;
    v.setValue(0.85f);
    v.lerp(1.f, 0.2f, TweakValue::TWEAK_LINEAR);
    EXPECT_TRUE(v.update(0.1f));
    EXPECT_FLOAT_EQ(v.mValue, 0.925f);
    EXPECT_TRUE(v.isActive());
    EXPECT_TRUE(v.update(0.1f));  // the step that reaches the end still reports
    EXPECT_EQ(v.mValue, 1.f);
    EXPECT_FALSE(v.isActive());
    EXPECT_FALSE(v.update(0.1f));
}

TEST(TweakValueTest, DegenerateEasesJumpAtOnceAndStay) {
    struct Case {
        const char* name;
        float target, duration;
        TweakValue::ETweakType type;
    } cases[] = {
        {"no duration", 3.f, 0.f, TweakValue::TWEAK_LINEAR},
        {"negative duration", 3.f, -1.f, TweakValue::TWEAK_EASE_IN},
        {"type none", 3.f, 1.f, TweakValue::TWEAK_NONE},
        {"already there", 5.f, 1.f, TweakValue::TWEAK_LINEAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second pass uses a value with two finished eases behind it, so leftover time or type
        // would show. The second ease returns to 5, which keeps "already there" true.
        for (bool afterEarlierEase : {false, true}) {
            TweakValue v;
            v.setValue(5.f);
            if (afterEarlierEase) {
                v.lerp(8.f, 0.5f, TweakValue::TWEAK_LINEAR);
                run(v, 0.25f, 3);
                v.lerp(5.f, 0.5f, TweakValue::TWEAK_LINEAR);
                run(v, 0.25f, 3);
                ASSERT_EQ(v.mValue, 5.f);
            }
            EXPECT_TRUE(v.lerp(c.target, c.duration, c.type));
            EXPECT_EQ(v.mValue, c.target);
            EXPECT_EQ(v.mTarget, c.target);
            EXPECT_EQ(v.getType(), TweakValue::TWEAK_NONE);
            EXPECT_TRUE(v.isEnd());
            // isEnd and isActive are both true here: the value has arrived, but the jump still has
            // to be reported by one update.
            EXPECT_TRUE(v.isActive());
            EXPECT_TRUE(v.update(0.1f));  // the jump is reported once
            EXPECT_FALSE(v.isActive());
            run(v, 0.1f, 5);
            EXPECT_EQ(v.mValue, c.target);
        }
    }
}

TEST(TweakValueTest, AnEaseStartsFromWhereTheValueIsNow) {
    TweakValue v;
    v.setValue(0.f);
    v.lerp(10.f, 1.f, TweakValue::TWEAK_LINEAR);
    run(v, 0.5f, 1);  // 5
    v.lerp(0.f, 1.f, TweakValue::TWEAK_LINEAR);
    // lerp takes its start from the current value, so half of the way from 5 to 0 is 2.5.
    EXPECT_EQ(v.getStart(), 5.f);
    run(v, 0.5f, 1);
    EXPECT_FLOAT_EQ(v.mValue, 2.5f);
}

TEST(TweakValueTest, DelayHoldsTheEaseAndItsLastFractionCountsAsEaseTime) {
    TweakValue v;
    v.setValue(0.f);
    v.lerp(10.f, 1.f, TweakValue::TWEAK_LINEAR);
    v.setDelay(0.5f);
    EXPECT_FALSE(v.isEnd());
    EXPECT_FALSE(v.update(0.25f));  // 0.25 left
    EXPECT_FALSE(v.update(0.25f));  // exactly used up: this frame still waits
    EXPECT_EQ(v.mValue, 0.f);
    EXPECT_EQ(v.getDelay(), 0.f);
    EXPECT_TRUE(v.update(0.25f));
    EXPECT_FLOAT_EQ(v.mValue, 2.5f);

    TweakValue w;
    w.setValue(0.f);
    w.lerp(10.f, 1.f, TweakValue::TWEAK_LINEAR);
    w.setDelay(0.1f);
    EXPECT_TRUE(w.update(0.25f));  // the delay runs out within the frame
    EXPECT_EQ(w.getDelay(), 0.f);
    // The ease gets 0.25, not the 0.15 left after the delay, so the value is 2.5 and not 1.5.
    EXPECT_FLOAT_EQ(w.mValue, 2.5f);  // the whole frame time counts
}

}  // namespace
