/*
 * Checks the grid vectors in integer and float form, the random integer range, the rounding
 * two-component vector and the four-digit body extent, without a battle world. Many cases push a
 * table of inputs through one operation and compare the results by value. The range cases lean on
 * the process-wide lrand48 stream: they seed it, let the range draw, then seed it again for a
 * reference draw, so the order of seeding and drawing decides what they prove.
 */
#include "Battle/Simulation/GridVector.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>

#include "Util/Rand.h"
#include "engine/base/ResetRegistry.h"

namespace {

class GridVectorTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so the cases that reseed the random source need no
    // cleanup of their own.
    void TearDown() override { engine::resetAllState(); }
};

// The next draw of the random source, to show whether anything drew before it.
long nextDrawAfterSeed(unsigned seed) {
    // Overwrites the running stream, so a caller must take any draw it still wants from the old
    // stream before calling this.
    srand48(seed);
    return lrand48();
}

struct RoundCase {
    FXYH in;
    IXYH out;
};

}  // namespace

// The components do not share one rule: -2.5 becomes -3 in y but -2 in h, since -2.5 + 0.5 = -2.
// Likewise -0.51 gives -1 in x or y, while h = -1.4 becomes -0.9 and truncates to 0.
TEST_F(GridVectorTest, SetFromFloatsRoundsHalvesAwayFromZeroButMinusHalfToZero) {
    const RoundCase cases[] = {
        {{2.5f, -2.5f, 0.4f}, {3, -3, 0}},
        {{-0.5f, -0.51f, 0.f}, {0, -1, 0}},
        {{0.49f, -0.49f, 0.5f}, {0, 0, 1}},
        {{1.5f, -1.5f, 1.5f}, {2, -2, 2}},
        // h is h + 0.5 truncated toward zero whatever its sign.
        {{0.f, 0.f, -0.5f}, {0, 0, 0}},
        {{0.f, 0.f, -1.4f}, {0, 0, 0}},
        {{0.f, 0.f, -1.6f}, {0, 0, -1}},
        {{0.f, 0.f, -2.5f}, {0, 0, -2}},
        {{-0.f, 7.49f, 0.f}, {0, 7, 0}},
    };
    for (const RoundCase& c : cases) {
        // Starts at 99 so that a component set() failed to write cannot pass for an expected 0.
        IXYH v(99, 99, 99);
        v.set(c.in);
        EXPECT_EQ(v, c.out) << c.in.x << "," << c.in.y << "," << c.in.h << " gave " << v.x << "," << v.y << ","
                            << v.h;
    }
}

// Converting a float outside the int range is undefined in C++, so the limits must be applied
// before the conversion. NaN fails every ordered comparison and needs a result of its own, here 0.
TEST_F(GridVectorTest, FloatsBeyondTheIntRangeSaturateAndNaNGivesZero) {
    IXYH v;
    v.set(FXYH(1e20f, -1e20f, std::nanf("")));
    EXPECT_EQ(v, IXYH(INT_MAX, INT_MIN, 0));
}

// Only x, y and h make up the value. Building a vector from a record or another vector zeroes the
// fourth word, whereas assignment carries it over, so replacing one by the other changes the
// stored words without changing equality.
TEST_F(GridVectorTest, TheFourthWordIsClearedByCopiesKeptByAssignmentAndIgnoredByEquality) {
    t_IXYH raw{1, 2, 3, 77};
    IXYH fromRecord(raw);
    EXPECT_EQ(fromRecord.pad, 0);

    IXYH withPad(1, 2, 3);
    withPad.pad = 55;
    IXYH copy(withPad);
    EXPECT_EQ(copy.pad, 0);
    IXYH assigned;
    assigned = withPad;
    EXPECT_EQ(assigned.pad, 55);
    // The fourth words are 55 and 0 here, yet the two compare equal.
    EXPECT_EQ(copy, withPad);

    // Arithmetic results start with a zero fourth word; compound forms leave it.
    EXPECT_EQ((withPad + copy).pad, 0);
    EXPECT_EQ((withPad - copy).pad, 0);
    withPad += copy;
    EXPECT_EQ(withPad.pad, 55);
    EXPECT_EQ(withPad, IXYH(2, 4, 6));
    // set() from floats leaves it alone too.
    withPad.set(FXYH(0.f, 0.f, 0.f));
    EXPECT_EQ(withPad.pad, 55);
}

TEST_F(GridVectorTest, ArithmeticIsComponentWise) {
    IXYH a(3, -4, 1);
    const IXYH b(-1, 6, 2);
    EXPECT_EQ(a + b, IXYH(2, 2, 3));
    EXPECT_EQ(a - b, IXYH(4, -10, -1));
    a -= b;
    EXPECT_EQ(a, IXYH(4, -10, -1));
    EXPECT_NE(a, b);
    // Sums past the int range saturate instead of overflowing.
    EXPECT_EQ(IXYH(INT_MAX, INT_MIN, 0) + IXYH(1, -1, 0), IXYH(INT_MAX, INT_MIN, 0));
}

// The cell length is the sum of the absolute components, 3 + 2 + 1 = 6 for the first row; the
// length is the Euclidean one, the root of 9 + 4 + 1.
TEST_F(GridVectorTest, CellLengthAndLength) {
    struct Case {
        IXYH v;
        int cells;
        float length;
    };
    const Case cases[] = {
        {{-3, 2, 1}, 6, std::sqrt(14.f)},
        {{3, 4, 0}, 7, 5.f},
        {{0, 0, 0}, 0, 0.f},
        {{0, -5, 12}, 17, 13.f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.getCellLength(), c.cells);
        EXPECT_FLOAT_EQ(c.v.getLength(), c.length);
    }
    // The absolute value of INT_MIN does not fit an int, and three of them add up to about 6.4e9,
    // so the sum has to stop at INT_MAX.
    EXPECT_EQ(IXYH(INT_MIN, INT_MIN, INT_MIN).getCellLength(), INT_MAX);
    // The three squares add up to about 1.4e19, beyond a signed 64-bit integer but well within a
    // float.
    EXPECT_TRUE(std::isfinite(IXYH(INT_MIN, INT_MAX, INT_MIN).getLength()));
}

TEST_F(GridVectorTest, FloatPositionOperations) {
    FXYH f;
    f.set(IXYH(-2, 5, 0));
    EXPECT_EQ(f, FXYH(-2.f, 5.f, 0.f));
    const FXYH neg = -f;
    EXPECT_EQ(neg, FXYH(2.f, -5.f, -0.f));
    // Equality treats -0 and 0 as the same, so only signbit shows that negation flips a zero and
    // getAbsolute() clears its sign.
    EXPECT_TRUE(std::signbit(neg.h));
    EXPECT_EQ(FXYH(-1.5f, 2.f, -0.f).getAbsolute(), FXYH(1.5f, 2.f, 0.f));
    EXPECT_FALSE(std::signbit(FXYH(-1.5f, 2.f, -0.f).getAbsolute().h));
    EXPECT_EQ(FXYH(1.f, 2.f, 3.f) + FXYH(0.5f, 0.5f, 0.5f), FXYH(1.5f, 2.5f, 3.5f));
    EXPECT_EQ(FXYH(1.f, 2.f, 3.f) - FXYH(0.5f, 0.5f, 0.5f), FXYH(0.5f, 1.5f, 2.5f));
    EXPECT_EQ(FXYH(1.f, -2.f, 3.f) * 2.f, FXYH(2.f, -4.f, 6.f));
    FXYH g(1.f, 1.f, 1.f);
    g += FXYH(1.f, 0.f, 0.f);
    g -= FXYH(0.f, 1.f, 0.f);
    EXPECT_EQ(g, FXYH(2.f, 0.f, 1.f));

    EXPECT_TRUE(FXYH().isZero());
    EXPECT_TRUE(FXYH(-0.f, 0.f, -0.f).isZero());
    // The zero test is exact and has no tolerance: 1e-30 already counts as a position.
    EXPECT_FALSE(FXYH(0.f, 1e-30f, 0.f).isZero());
}

// A reversed range returns its min field even though that is the larger number: 7..3 gives 7.
TEST_F(GridVectorTest, EmptyAndReversedRangesGiveTheirMinimumWithoutADraw) {
    const IRange ranges[] = {{5, 5}, {7, 3}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}};
    for (const IRange& r : ranges) {
        Util::InitRand(11u);
        EXPECT_EQ(r.getRand(), r.min);
        // Must be read before the reference call, which reseeds the same stream. It equals the
        // first draw after the seed only if getRand() drew nothing.
        const long next = lrand48();
        EXPECT_EQ(next, nextDrawAfterSeed(11u)) << r.min << ".." << r.max;
    }
}

TEST_F(GridVectorTest, RangesIncludeBothEndsWithOneDrawModuloTheirSize) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // The reference replays the same stream: min + draw mod (max - min + 1).
        Util::InitRand(1000u + static_cast<unsigned>(i));
        const int v = IRange(0, 2).getRand();
        EXPECT_EQ(v, static_cast<int>(nextDrawAfterSeed(1000u + static_cast<unsigned>(i)) % 3));
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));

    Util::InitRand(9u);
    // The offset is added to the minimum: a draw modulo 3 is 0 to 2, which gives -4, -3 or -2.
    const int negative = IRange(-4, -2).getRand();
    EXPECT_EQ(negative, -4 + static_cast<int>(nextDrawAfterSeed(9u) % 3));
}

TEST_F(GridVectorTest, TheWidestRangeDrawsWithoutOverflow) {
    Util::InitRand(5u);
    // The size of this range is 2^32, which fits neither int nor a 32-bit unsigned. As lrand48
    // yields at most 2^31 - 1, a single draw added to INT_MIN reaches no higher than -1.
    const IRange widest(INT_MIN, INT_MAX);
    for (int i = 0; i < 100; ++i) {
        const int v = widest.getRand();
        EXPECT_GE(v, INT_MIN);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST_F(GridVectorTest, RangeFromRecordAndEquality) {
    t_Range raw;
    raw.min = -3;
    raw.max = 9;
    const IRange r(raw);
    EXPECT_EQ(r, IRange(-3, 9));
    EXPECT_NE(r, IRange(-3, 8));
}

// This differs from the x and y rounding of IXYH: -0.6 + 0.5 = -0.1 truncates to 0 here, while
// -0.51 already gives -1 there.
TEST_F(GridVectorTest, Vec2RoundsByAddingAHalfAndTruncating) {
    struct Case {
        float a, b;
        int x, y;
    };
    const Case cases[] = {
        {2.5f, 2.49f, 3, 2}, {-0.5f, -0.6f, 0, 0}, {-1.6f, -2.5f, -1, -2}, {0.f, 7.f, 0, 7},
    };
    for (const Case& c : cases) {
        const Battle::IVec2 v(c.a, c.b);
        EXPECT_EQ(v.x, c.x) << c.a;
        EXPECT_EQ(v.y, c.y) << c.b;
    }
    // Building from a float position drops h; 1.4 and 1.6 become 1.9 and 2.1, hence 1 and 2.
    EXPECT_EQ(Battle::IVec2(FXYH(1.4f, 1.6f, 99.f)), Battle::IVec2(1.f, 2.f));
}

// The last four decimal digits fill the four fields from the thousands down, and higher digits are
// ignored: 11203 and 71203 read like 1203. One cell means that all four digits are 0, so 10000
// counts as one cell too.
TEST_F(GridVectorTest, BodyExtentFromFourDigits) {
    struct Case {
        unsigned n;
        Battle::IChrSize size;
        bool oneCell;
    };
    const Case cases[] = {
        {1203, {1, 2, 0, 3}, false},
        {1203 + 10000, {1, 2, 0, 3}, false},
        {1203 + 70000, {1, 2, 0, 3}, false},
        {0, {0, 0, 0, 0}, true},
        {1, {0, 0, 0, 1}, false},
        {10000, {0, 0, 0, 0}, true},
        {9999, {9, 9, 9, 9}, false},
        {UINT_MAX, {7, 2, 9, 5}, false},  // 4294967295 mod 10000 = 7295
    };
    for (const Case& c : cases) {
        // Filled with 5s first, so that zero digits have to be written as well.
        Battle::IChrSize s(5, 5, 5, 5);
        s.setWith4DigitNumber(c.n);
        EXPECT_EQ(s, c.size) << c.n;
        EXPECT_EQ(s.isOneCell(), c.oneCell) << c.n;
    }
    EXPECT_TRUE(Battle::IChrSize().isOneCell());
}
