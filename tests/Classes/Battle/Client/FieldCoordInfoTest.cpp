#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Simulation/FieldInfo.h"

namespace {

using BtlClient::FieldCellRect;
using BtlClient::FieldCoordInfo;
using engine::Point;

constexpr float kD = 225.f / 11.f;

// The default field record: 22 rows, 8 + 36 + 8 columns, 1740 pixels at the top.
FieldCoordInfo defaultField() {
    FieldCoordInfo f;
    f.set(Battle::FieldInfo());
    return f;
}

Point layer(const FieldCoordInfo& f, float x, float y, float h, bool centre) {
    Point p;
    f.getLayerPos(p, FXYH(x, y, h), centre);
    return p;
}

TEST(FieldCoordInfoTest, SetDerivesHalvesEdgesAndScale) {
    const FieldCoordInfo f = defaultField();
    EXPECT_EQ(22, f.depth);
    EXPECT_EQ(0, f.reserved);
    EXPECT_EQ(52, f.getTotalWidth());
    EXPECT_FLOAT_EQ(480.f + 22.f * kD + 870.f, f.leftHalf);
    EXPECT_FLOAT_EQ(f.leftHalf, f.rightHalf);
    EXPECT_FLOAT_EQ(-f.leftHalf + 480.f, f.middleLeftEdge);
    EXPECT_FLOAT_EQ(f.rightHalf - 480.f, f.middleRightEdge);
    EXPECT_FLOAT_EQ(1.f / 36.f, f.middleScale);
    EXPECT_FALSE(f.isLeftOnly());

    FieldCoordInfo noMiddle;
    noMiddle.set(10, 6, 6, 0, 0.f);
    EXPECT_FLOAT_EQ(1.f, noMiddle.middleScale);

    Point p;
    f.getGridBasePointL(p);
    EXPECT_FLOAT_EQ(-f.leftHalf, p.x);
    EXPECT_FLOAT_EQ(84.f, p.y);
    f.getGridBasePointR(p);
    EXPECT_FLOAT_EQ(f.middleRightEdge, p.x);
    EXPECT_FLOAT_EQ(84.f, p.y);
}

TEST(FieldCoordInfoTest, LayerPointsAtTheRuleBoundaries) {
    const FieldCoordInfo f = defaultField();
    const float lh = f.leftHalf;
    struct Case {
        float x, y, h;
        bool centre;
        float ex, ey;
    } cases[] = {
        {0.f, 0.f, 0.f, true, -lh + 40.227272f, 84.f + 10.227273f},
        {0.f, 0.f, 0.f, false, -lh, 84.f},
        {0.f, 0.f, 2.f, false, -lh, 84.f + 120.f},
        // Still the left rule just before the boundary ...
        {7.49f, 3.f, 0.f, false, -lh + 7.49f * 60.f + 3.f * kD, 84.f + 3.f * kD},
        // ... and the middle rule from x + 0.5 reaching the left width on.
        {7.5f, 3.f, 0.f, false, f.middleLeftEdge + 3.f * kD + (f.middleRightEdge - f.middleLeftEdge - 6.f * kD) * (-0.5f / 36.f),
         84.f + 3.f * kD},
        // The two rules meet at x = L.
        {8.f, 3.f, 0.f, false, -lh + 480.f + 3.f * kD, 84.f + 3.f * kD},
        // The middle section at the top row is exactly the top gap wide.
        {8.f, 22.f, 0.f, false, -870.f, 84.f + 22.f * kD},
        {44.f, 22.f, 0.f, false, 870.f, 84.f + 22.f * kD},
        // The right territory leans the other way.
        {44.f, 0.f, 0.f, false, f.middleRightEdge, 84.f},
        {51.f, 0.f, 0.f, true, f.middleRightEdge + 7.f * 60.f + 19.772728f, 84.f + 10.227273f},
        {51.f, 21.f, 0.f, false, f.middleRightEdge + 7.f * 60.f - 21.f * kD, 84.f + 21.f * kD},
    };
    for (const Case& c : cases) {
        const Point p = layer(f, c.x, c.y, c.h, c.centre);
        EXPECT_NEAR(c.ex, p.x, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(c.ey, p.y, 1e-3f) << c.x << "," << c.y;
    }
}

// A column seen from the other side is total width - 1 - column; on a field
// with equal territories its cell centre is the mirror image about x = 0.
TEST(FieldCoordInfoTest, MirroredColumnsMirrorAboutTheCentreLine) {
    const FieldCoordInfo f = defaultField();
    for (int column : {0, 1, 7, 8, 9, 25, 26, 42, 43, 44, 50, 51}) {
        const int mirrored = f.mirrorColumn(column);
        EXPECT_EQ(column, f.mirrorColumn(mirrored));
        for (int row : {0, 1, 11, 21}) {
            const Point a = layer(f, static_cast<float>(column), static_cast<float>(row), 0.f, true);
            const Point b = layer(f, static_cast<float>(mirrored), static_cast<float>(row), 0.f, true);
            EXPECT_NEAR(a.x, -b.x, 2e-3f) << column << "," << row;
            EXPECT_FLOAT_EQ(a.y, b.y);
        }
    }
}

// Every cell centre reads back as its cell, both ways round, in all three pieces.
TEST(FieldCoordInfoTest, CellCentresReadBackAsTheirCells) {
    const FieldCoordInfo f = defaultField();
    for (int column : {0, 7, 8, 30, 43, 44, 51}) {
        for (int side = 0; side < 2; ++side) {
            const int c = side == 0 ? column : f.mirrorColumn(column);
            for (int row : {0, 10, 21}) {
                const Point p = layer(f, static_cast<float>(c), static_cast<float>(row), 0.f, true);
                FXYH back(9.f, 9.f, 9.f);
                ASSERT_TRUE(f.getFieldPos(back, p)) << c << "," << row;
                EXPECT_NEAR(static_cast<float>(c), back.x, 1e-3f);
                EXPECT_NEAR(static_cast<float>(row), back.y, 1e-3f);
                EXPECT_EQ(0.f, back.h);
            }
        }
    }
}

TEST(FieldCoordInfoTest, PointsTwoCellsOutsideHaveNoPosition) {
    const FieldCoordInfo f = defaultField();
    struct Case {
        float x, y;  // a corner-based field position turned into a layer point
        bool inside;
    } cases[] = {
        {0.f, -1.99f, true},  {0.f, -2.01f, false}, {0.f, 23.99f, true}, {0.f, 24.01f, false},
        {-1.99f, 5.f, true},  {-2.01f, 5.f, false}, {53.99f, 5.f, true}, {54.01f, 5.f, false},
        {-3.f, 5.f, false},  {60.f, 5.f, false},
    };
    for (const Case& c : cases) {
        const Point p = layer(f, c.x, c.y, 0.f, false);
        FXYH out;
        EXPECT_EQ(c.inside, f.getFieldPos(out, p)) << c.x << "," << c.y;
    }
}

TEST(FieldCoordInfoTest, LeftOnlyFieldPlacesBeyondItsTerritoryWithTheMiddleRule) {
    FieldCoordInfo f;
    f.set(22, 8, 0, 36, 1740.f);
    EXPECT_TRUE(f.isLeftOnly());
    FieldCoordInfo two = defaultField();
    // Columns at and beyond the left width use the middle rule, as on a two-sided field.
    for (float x : {7.5f, 8.f, 20.f, 43.f}) {
        const Point a = layer(f, x, 4.f, 0.f, true);
        const Point b = layer(two, x, 4.f, 0.f, true);
        EXPECT_FLOAT_EQ(b.x, a.x) << x;
    }
    f.setLeftOnly(22, 8);
    EXPECT_TRUE(f.isLeftOnly());
    EXPECT_EQ(0, f.middleWidth);
    EXPECT_FLOAT_EQ(1.f, f.middleScale);
}

// Between a left-only field's territory and two columns beyond it there are
// only empty pieces: a point there is either in the left territory or nowhere.
TEST(FieldCoordInfoTest, LeftOnlyGroundPositionIsLeftTerritoryOrNone) {
    FieldCoordInfo f;
    f.setLeftOnly(22, 8);
    for (int row : {0, 5, 21}) {
        const float y = static_cast<float>(row);
        const Point edge = layer(f, 8.f, y, 0.f, false);
        const Point beyond = layer(f, 10.f, y, 0.f, false);
        for (int step = 0; step <= 8; ++step) {
            const Point p(edge.x - 30.f + (beyond.x - edge.x + 30.f) * step / 8.f, edge.y + kD * 0.5f);
            FXYH out;
            if (f.getFieldPos(out, p)) {
                EXPECT_TRUE(std::isfinite(out.x));
                EXPECT_GE(out.x, -0.5f);
                EXPECT_LT(out.x, 7.5f);
            }
        }
        FXYH out;
        ASSERT_TRUE(f.getFieldPos(out, layer(f, 3.f, y, 0.f, true)));
        EXPECT_NEAR(3.f, out.x, 1e-3f);
    }

    // No territory at all: nothing, never a division by zero.
    FieldCoordInfo empty;
    empty.setLeftOnly(22, 0);
    FXYH out;
    EXPECT_FALSE(empty.getFieldPos(out, layer(empty, 0.f, 3.f, 0.f, false)));
    EXPECT_FALSE(empty.getFieldPos(out, layer(empty, 1.f, 3.f, 0.f, false)));
    EXPECT_FALSE(empty.getFieldPos(out, layer(empty, -1.f, 3.f, 0.f, false)));
}

TEST(FieldCoordInfoTest, DrawingOrderOfPositions) {
    struct Case {
        float y;
        int order;
    } cases[] = {{0.f, 4000}, {0.25f, 3992}, {0.29f, 3992}, {1.f, 3960}, {-0.05f, 4000}, {997.f, 10}, {999.f, 10}};
    for (const Case& c : cases) EXPECT_EQ(c.order, FieldCoordInfo::getLayerZOrder(FXYH(3.f, c.y, 2.f))) << c.y;
}

TEST(FieldCoordInfoTest, FloorPointSnapsIntoTheFirstMatchingRectangle) {
    const FieldCoordInfo f = defaultField();
    const std::vector<FieldCellRect> rects = {{20.f, 2.f, 24.f, 6.f}, {2.f, 2.f, 6.f, 6.f}};
    struct Case {
        float x, y;
        bool found;
        float ex, ey;
    } cases[] = {
        {3.f, 3.f, true, 3.f, 3.f},      // inside the second
        {1.2f, 3.f, true, 2.f, 3.f},     // within the margin: clamped to minX
        {6.8f, 6.8f, true, 5.9f, 5.9f},  // clamped to max - 0.1
        {0.5f, 3.f, false, 0.f, 0.f},    // more than one cell outside
        {22.f, 4.f, true, 22.f, 4.f},
    };
    for (const Case& c : cases) {
        // The cell centre seen at height 2.
        const Point p = layer(f, c.x, c.y, 2.f, true);
        FXYH out;
        ASSERT_EQ(c.found, f.getFieldPosOfFloor(out, p, rects, 2.f)) << c.x << "," << c.y;
        if (!c.found) continue;
        EXPECT_NEAR(c.ex, out.x, 1e-3f);
        EXPECT_NEAR(c.ey, out.y, 1e-3f);
        EXPECT_EQ(2.f, out.h);
    }
    FXYH out;
    EXPECT_FALSE(f.getFieldPosOfFloor(out, layer(f, 3.f, 3.f, 2.f, true), {}, 2.f));
}

TEST(FieldCoordInfoTest, NearestCandidates) {
    const FieldCoordInfo f = defaultField();
    const std::vector<FXYH> cells = {{10.f, 4.f, 0.f}, {11.f, 4.f, 0.f}, {11.f, 5.f, 1.f}, {30.f, 4.f, 0.f}};
    const FXYH offset(0.f, 0.f, 0.f);

    FXYH out;
    ASSERT_TRUE(f.getCloseFxyhArrayPosWithPoint(out, layer(f, 11.1f, 4.f, 0.f, true), cells, offset));
    EXPECT_EQ(FXYH(11.f, 4.f, 1.f), out);  // height raised to 1
    ASSERT_TRUE(f.getCloseFxyhArrayPosWithPoint(out, layer(f, 11.f, 5.f, 1.f, true), cells, offset));
    EXPECT_EQ(FXYH(11.f, 5.f, 1.f), out);
    EXPECT_FALSE(f.getCloseFxyhArrayPosWithPoint(out, layer(f, 20.f, 10.f, 0.f, true), cells, offset));
    // The offset moves every candidate.
    ASSERT_TRUE(f.getCloseFxyhArrayPosWithPoint(out, layer(f, 31.f, 4.f, 0.f, true), cells, FXYH(1.f, 0.f, 0.f)));
    EXPECT_EQ(FXYH(31.f, 4.f, 1.f), out);

    ASSERT_TRUE(f.getCloseFxyhArrayPosWithMyPos(out, FXYH(10.7f, 4.f, 0.f), cells, offset));
    EXPECT_EQ(FXYH(11.f, 4.f, 0.f), out);
    // The height difference bars a candidate but does not rank one.
    EXPECT_FALSE(f.getCloseFxyhArrayPosWithMyPos(out, FXYH(11.f, 5.f, 0.f), {{11.f, 5.f, 1.f}}, offset));
    EXPECT_FALSE(f.getCloseFxyhArrayPosWithMyPos(out, FXYH(20.f, 4.f, 0.f), cells, offset));
}

TEST(FieldCoordInfoTest, ScreenPointWithoutFieldLayerIsOrigin) {
    const Point p = FieldCoordInfo::CalcPointOnScreen(Point(300.f, 200.f));
    EXPECT_EQ(0.f, p.x);
    EXPECT_EQ(0.f, p.y);
}

}  // namespace
