/*
 * Checks the in-place arithmetic of points, the growing and mirroring of rectangles, and the point
 * spreader Util::SpreadMass. The spreader tests follow its call order: seed the shared generator
 * with InitRand, call init to shrink the ranges and place the points, then step with moveOne or
 * moveLoop. Since the heights come from random draws, a test either repeats a seed to compare
 * exact values or checks only limits that hold for whatever was drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Util/Point.h"
#include "Util/Rand.h"
#include "Util/RectUtil.h"
#include "Util/SpreadMass.h"
#include "engine/base/ResetRegistry.h"

using engine::Rect;

TEST(GeometryUtilTest, PointArithmeticInPlace) {
    Util::Point p(3.f, 4.f);
    EXPECT_EQ(p.length(), 5.f);
    EXPECT_FALSE(p.isZero());
    p += engine::Point(1.f, -1.f);
    EXPECT_EQ(p, engine::Point(4.f, 3.f));
    p -= Util::Point(4.f, 0.f);
    EXPECT_EQ(p, engine::Point(0.f, 3.f));
    p *= -2.f;
    EXPECT_EQ(p, engine::Point(0.f, -6.f));
    p = engine::Point(0.f, 0.f);
    EXPECT_TRUE(p.isZero());
    EXPECT_TRUE(Util::Point().isZero());
    // Negative zero compares equal to zero, so it counts as zero. There is no tolerance: 1e-30 is
    // not zero, although its square underflows to 0 in a float, so a check built on the squared
    // length would get it wrong.
    EXPECT_TRUE(Util::Point(-0.f, 0.f).isZero());
    EXPECT_FALSE(Util::Point(0.f, 1e-30f).isZero());
    const Util::Point copy(engine::Point(1.f, 2.f));
    Util::Point other;
    other = copy;
    EXPECT_EQ(other, engine::Point(1.f, 2.f));
}

// A size of 0 still holds one point, while a negative size is empty. Adding (3, 4) to Rect(0, 0,
// 0, 0) therefore keeps the origin and gives 3 by 4, and a caller that wants only its own points
// must start from a negative size.
TEST(GeometryUtilTest, IncludePointGrowsTheBounds) {
    struct Row {
        Rect before;
        float x, y;
        Rect after;
    };
    const Row rows[] = {
        // A negative size holds nothing yet on that axis.
        {Rect(0, 0, -1, -1), 7, 3, Rect(7, 3, 0, 0)},
        {Rect(5, 1, -1, 4), 7, 3, Rect(7, 1, 0, 4)},
        {Rect(5, 1, 2, -1), 9, 3, Rect(5, 3, 4, 0)},
        // Inside or on the edge: unchanged.
        {Rect(0, 0, 10, 10), 5, 5, Rect(0, 0, 10, 10)},
        {Rect(0, 0, 10, 10), 10, 0, Rect(0, 0, 10, 10)},
        // Outside: each axis moves out to the point.
        {Rect(0, 0, 10, 10), -2, 5, Rect(-2, 0, 12, 10)},
        {Rect(0, 0, 10, 10), 12, -3, Rect(0, -3, 12, 13)},
        {Rect(0, 0, 0, 0), 3, 4, Rect(0, 0, 3, 4)},
    };
    for (const Row& r : rows) {
        Rect rect = r.before;
        Util::RectUtil::IncludePoint(rect, r.x, r.y);
        EXPECT_EQ(rect, r.after) << r.x << "," << r.y;
        Rect again = r.before;
        Util::RectUtil::IncludePoint(again, engine::Point(r.x, r.y));
        EXPECT_EQ(again, r.after);
    }
    // Growing from nothing over a set of points gives their bounding box.
    Rect bounds(0, 0, -1, -1);
    for (const engine::Point& p : {engine::Point(2, 5), engine::Point(-1, 7), engine::Point(4, -3)})
        Util::RectUtil::IncludePoint(bounds, p);
    EXPECT_EQ(bounds, Rect(-1, -3, 5, 10));
}

TEST(GeometryUtilTest, FlipYMirrorsTheXExtent) {
    Rect rect(2, 3, 5, 7);
    Util::RectUtil::FlipY(rect);
    // The rectangle spans x from 2 to 7, so its mirror image spans -7 to -2 and the new x is -(2 +
    // 5). A second flip restores the start.
    EXPECT_EQ(rect, Rect(-7, 3, 5, 7));
    Util::RectUtil::FlipY(rect);
    EXPECT_EQ(rect, Rect(2, 3, 5, 7));
}

namespace {

class SpreadMassTest : public ::testing::Test {
protected:
    // The state seeded through InitRand lives outside the fixture, so each test ends with a reset
    // instead of leaving its seed to the next one.
    void TearDown() override { engine::resetAllState(); }

    // The limits are inclusive, because a point may sit exactly on an edge. A failed ASSERT leaves
    // only this helper; the calling test goes on.
    static void expectInside(const Util::SpreadMass& s) {
        for (const auto& p : s.mPos) {
            ASSERT_GE(p.x, s.mRangeX.min);
            ASSERT_LE(p.x, s.mRangeX.max);
            ASSERT_GE(p.y, s.mRangeY.min);
            ASSERT_LE(p.y, s.mRangeY.max);
        }
    }
};

}  // namespace

TEST_F(SpreadMassTest, InitRefusesAreasTooSmallForTheMargin) {
    struct Row {
        Util::Rangef x, y;
        int count;
        float margin;
        bool ok;
    };
    const Row rows[] = {
        {{0, 10}, {0, 4}, 3, 0.5f, true},
        {{0, 1}, {0, 4}, 3, 0.5f, false},  // exactly 2 * margin wide
        {{0, 4}, {0, 1}, 3, 0.5f, false},
        {{0, 1.01f}, {0, 4}, 3, 0.5f, true},
        {{0, 10}, {0, 4}, 0, 0.5f, false},
        {{0, 10}, {0, 4}, -2, 0.5f, false},
        {{10, 0}, {0, 4}, 3, 0.5f, false},  // reversed
    };
    for (const Row& r : rows) {
        Util::SpreadMass s;
        // This differs from every margin in the table, so a refused init that still stored its
        // argument would show.
        s.mMargin = 9.f;
        EXPECT_EQ(s.init(r.x, r.y, r.count, r.margin), r.ok);
        if (!r.ok) {
            EXPECT_TRUE(s.mPos.empty());
            EXPECT_EQ(s.mMargin, 9.f);
        }
    }
}

TEST_F(SpreadMassTest, PointsStartEvenlyAlongXAtRandomHeights) {
    Util::InitRand(11u);
    Util::SpreadMass s;
    ASSERT_TRUE(s.init(Util::Rangef(0, 10), Util::Rangef(2, 6), 3, 0.5f));
    EXPECT_EQ(s.mRangeX.min, 0.5f);
    EXPECT_EQ(s.mRangeX.max, 9.5f);
    EXPECT_EQ(s.mRangeY.min, 2.5f);
    EXPECT_EQ(s.mRangeY.max, 5.5f);
    // The margins leave 9 by 3, an area of 9 for each of the 3 points, so the spacing is 3. Each
    // point starts in the middle of its third of the x range: 0.5 + 1.5 = 2, then 5 and 8.
    EXPECT_FLOAT_EQ(s.mSpacing, std::sqrt(9.f * 3.f / 3.f));
    ASSERT_EQ(s.mPos.size(), 3u);
    ASSERT_EQ(s.mMove.size(), 3u);
    const float xs[] = {2.f, 5.f, 8.f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(s.mPos[i].x, xs[i]);
        EXPECT_EQ(s.mMove[i].x, 0.f);
        EXPECT_EQ(s.mMove[i].y, 0.f);
    }
    expectInside(s);
    // The heights are the range's picks, in point order.
    Util::InitRand(11u);
    // Replaying the seed matches only if the heights are the first numbers that init draws.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.mPos[i].y, s.mRangeY.rand());
}

TEST_F(SpreadMassTest, LoopStopsAfterTheFourthStepWhenNothingOverlaps) {
    // Returns the next random number after the steps. Equal seeds give equal sequences, so
    // comparing two results shows whether moveLoop drew as often as a known number of single
    // steps.
    auto drawAfter = [](int steps, bool loop) {
        Util::InitRand(5u);
        Util::SpreadMass s;
        // The inner area is 9 by 1, so the points start at x 2.75 and 7.25, much further apart
        // than the spacing of about 2.12.
        s.init(Util::Rangef(0, 10), Util::Rangef(0, 2), 2, 0.5f);
        if (loop) {
            EXPECT_LT(s.moveLoop(steps), 0.2f);
        } else {
            for (int i = 0; i < steps; ++i) EXPECT_EQ(s.moveOne(), 0.f);
        }
        return Util::Rand(1 << 30);
    };
    EXPECT_EQ(drawAfter(20, true), drawAfter(4, false));
    EXPECT_NE(drawAfter(20, true), drawAfter(5, false));
    EXPECT_EQ(drawAfter(2, true), drawAfter(2, false));
    EXPECT_EQ(drawAfter(0, true), drawAfter(0, false));
}

TEST_F(SpreadMassTest, CrowdedPointsPushApartAndStayInside) {
    Util::InitRand(21u);
    Util::SpreadMass s;
    ASSERT_TRUE(s.init(Util::Rangef(0, 8), Util::Rangef(0, 8), 16, 0.5f));
    // Start them all in one corner.
    for (auto& p : s.mPos) p = {s.mRangeX.min + 0.01f * static_cast<float>(&p - s.mPos.data()), s.mRangeY.min};
    const float first = s.moveOne();
    EXPECT_GT(first, 0.9f);
    float last = first;
    for (int i = 0; i < 60; ++i) {
        last = s.moveOne();
        expectInside(s);
    }
    EXPECT_LT(last, first);
}

TEST_F(SpreadMassTest, ASinglePointJittersInsideTheRanges) {
    Util::InitRand(8u);
    Util::SpreadMass s;
    ASSERT_TRUE(s.init(Util::Rangef(0, 3), Util::Rangef(0, 3), 1, 1.f));
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(s.moveOne(), 0.f);
        expectInside(s);
    }
    // Without init there are no points, and stepping must still return 0.
    Util::SpreadMass none;
    EXPECT_EQ(none.moveOne(), 0.f);
    EXPECT_EQ(none.moveLoop(5), 0.f);
}
