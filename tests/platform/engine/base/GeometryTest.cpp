/*
 * Pins down edge cases of rectangles and affine transforms: closed edges, call order and
 * inversion.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"

using engine::AffineTransform;
using engine::Point;
using engine::Rect;

TEST(Geometry, RectContainsEdgesAndIntersectsTouching) {
    Rect r(0, 0, 10, 20);
    EXPECT_TRUE(r.containsPoint({0, 0}));
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    EXPECT_TRUE(r.intersectsRect(Rect(10, 20, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 5, 5)));
    // Spans x from -5 to 10 and y from 0 to 35.
    EXPECT_EQ(r.unionWithRect(Rect(-5, 5, 2, 30)), Rect(-5, 0, 15, 35));
}

TEST(Geometry, TransformConcatAndInverseRoundTrip) {
    AffineTransform t = AffineTransform::identity().translate(10, 5).rotate(engine::degreesToRadians(90)).scale(-2, 3);
    Point p(1.5f, -4.f);
    Point q = t.invert().apply(t.apply(p));
    EXPECT_NEAR(q.x, p.x, 1e-4);
    EXPECT_NEAR(q.y, p.y, 1e-4);
    // scale first, then rotate 90 degrees counter-clockwise, then translate
    Point r = t.apply({1, 0});
    // (1, 0) scales to (-2, 0), turns to (0, -2) and moves to (10, 3).
    EXPECT_NEAR(r.x, 10.f, 1e-4);
    EXPECT_NEAR(r.y, 3.f, 1e-4);
}

TEST(Geometry, SingularTransformInvertsToIdentity) {
    AffineTransform t = AffineTransform::identity().scale(0, 1);
    // Scaling x by zero loses it for good, so no true inverse exists.
    EXPECT_EQ(t.invert(), AffineTransform::identity());
}
