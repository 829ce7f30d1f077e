/*
 * Checks the random helpers against the C library's lrand48 stream: seeding, integer ranges, float
 * steps and the range type built on them. Sequences are taken through draws() and compared after
 * the same seed, so one extra or missing draw shows up as a shifted sequence. The stream is shared
 * by the whole process, so the fixture resets engine state after each test to keep one test's seed
 * out of the next.
 */
#include "Util/Rand.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "Util/Rangef.h"
#include "engine/base/ResetRegistry.h"
#include "support/FakeClock.h"

namespace {

class RandTest : public ::testing::Test {
protected:
    void TearDown() override { engine::resetAllState(); }
};

// lrand48 yields 31 bits, so with the default n of 2^30 a draw keeps the low 30 of them and two
// different streams are very unlikely to agree.
std::vector<int> draws(int count, int n = 1 << 30) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(Util::Rand(n));
    return out;
}

}  // namespace

TEST_F(RandTest, ASeedRepeatsTheC48BitSequence) {
    Util::InitRand(42u);
    const std::vector<int> first = draws(20);
    Util::InitRand(42u);
    EXPECT_EQ(draws(20), first);
    Util::InitRand(43u);
    EXPECT_NE(draws(20), first);

    // It is the C library's lrand48 stream, shared with anything else that draws from it.
    srand48(42);
    for (int v : first) EXPECT_EQ(v, static_cast<int>(lrand48() % (1 << 30)));
}

TEST_F(RandTest, SeedingWithoutAValueUsesTheClockInWholeSeconds) {
    // 1426304096789 ms is 1426304096 whole seconds; the 789 ms must not enter the seed.
    testkit::FakeClock clock(1426304096789LL);
    Util::InitRand();
    const std::vector<int> fromClock = draws(10);
    Util::InitRand(1426304096u);
    EXPECT_EQ(draws(10), fromClock);
}

TEST_F(RandTest, ZeroRangesDrawNothing) {
    Util::InitRand(7u);
    const std::vector<int> reference = draws(3);

    // Same seed as the reference: had one of the three empty ranges taken a number, draws(3) would
    // start later in the stream.
    Util::InitRand(7u);
    EXPECT_EQ(Util::Rand(0), 0);
    EXPECT_EQ(Util::Rand(5, 5), 5);
    EXPECT_EQ(Util::Rand(INT_MIN, INT_MIN), INT_MIN);
    EXPECT_EQ(draws(3), reference);
}

TEST_F(RandTest, ResultsStayInTheirRanges) {
    Util::InitRand(1u);
    struct Row {
        int a, b;  // Rand(a, b) lies in [lo, hi]
        long long lo, hi;
    };
    // For {10, 0} the span is -10 and its magnitude 10 gives 10 to 19. For the last row INT_MIN -
    // INT_MAX wraps to 1 in 32 bits, which leaves INT_MAX as the one result.
    const Row ranges[] = {
        {0, 1, 0, 0},
        {-10, 10, -10, 9},
        {3, 7, 3, 6},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
        // b below a: the draw counts up from a, as the formula gives.
        {10, 0, 10, 19},
        {INT_MAX, INT_MIN, INT_MAX, INT_MAX},
    };
    for (const Row& r : ranges) {
        for (int i = 0; i < 2000; ++i) {
            const int v = Util::Rand(r.a, r.b);
            ASSERT_GE(v, r.lo) << r.a << ".." << r.b;
            ASSERT_LE(v, r.hi) << r.a << ".." << r.b;
        }
    }
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(Util::Rand(1), 0);
        const int neg = Util::Rand(-5);
        ASSERT_GE(neg, 0);
        ASSERT_LE(neg, 4);
        const int pos = Util::Rand(5);
        ASSERT_GE(pos, 0);
        ASSERT_LE(pos, 4);
        sawTop |= pos == 4;
        // INT_MIN has no positive int counterpart, so only the sign of the result is checked.
        const int any = Util::Rand(INT_MIN);
        ASSERT_GE(any, 0);
    }
    // The bounds alone would also pass if 4 were never drawn.
    EXPECT_TRUE(sawTop);
}

TEST_F(RandTest, RandfIsBelowTheMagnitudeInSteps) {
    Util::InitRand(3u);
    EXPECT_EQ(Util::Randf(0.f), 0.f);
    for (float x : {-2.f, 2.f, 1.f, 3.f, 1.5f, 1e-30f, 1e30f, 0.1f}) {
        const float limit = x < 0 ? -x : x;
        for (int i = 0; i < 2000; ++i) {
            const float v = Util::Randf(x);
            ASSERT_GE(v, 0.f) << x;
            ASSERT_LT(v, limit) << x;
        }
    }
    // Steps of |x| / 2^24: with x = 2^24 every draw is a whole number.
    for (int i = 0; i < 200; ++i) {
        const float v = Util::Randf(16777216.f);
        ASSERT_EQ(v, static_cast<float>(static_cast<int>(v)));
    }
}

TEST_F(RandTest, ResetReturnsToTheUnseededStream) {
    (void)Util::Rand(10);  // registers the reset
    // The Rand(10) above moved the stream on, so it is reset before the reference is taken.
    engine::resetAllState();
    const std::vector<int> first = draws(10);
    Util::InitRand(99u);
    engine::resetAllState();
    EXPECT_EQ(draws(10), first);
}

TEST_F(RandTest, RangefMidAndPick) {
    const Util::Rangef r(2.f, 6.f);
    EXPECT_EQ(r.mid(), 4.f);
    EXPECT_EQ(Util::Rangef(-3.f, 1.f).mid(), -1.f);
    Util::InitRand(5u);
    for (int i = 0; i < 2000; ++i) {
        const float v = r.rand();
        ASSERT_GE(v, 2.f);
        ASSERT_LT(v, 6.f);
    }
    EXPECT_EQ(Util::Rangef(3.f, 3.f).rand(), 3.f);
    const Util::Rangef empty;
    EXPECT_EQ(empty.min, 0.f);
    EXPECT_EQ(empty.max, 0.f);
}
