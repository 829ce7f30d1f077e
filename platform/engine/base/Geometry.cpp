/*
 * Carries out the affine operations that are not inline: bounding a transformed rectangle,
 * inverting, and adding a scale or rotation through concat.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

Rect AffineTransform::applyToRect(const Rect& r) const {
    // Rotation can make any corner the extreme one: a 2 by 1 rectangle at the origin, turned 90
    // degrees, spans x -1 to 0 and y 0 to 2.
    Point p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                  apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    if (det == 0.f) return identity();  // singular (a zero scale): nothing sensible to undo
    float inv = 1.f / det;
    // A scale of 2 with tx 6 has det 4, giving a = 0.5 and tx = -3.
    return make(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv);
}

AffineTransform AffineTransform::scale(float sx, float sy) const {
    return concat(make(sx, 0, 0, sy, 0, 0));
}

AffineTransform AffineTransform::rotate(float radians) const {
    // Positive angles turn counter-clockwise with y up: at pi/2, (1, 0) goes to about (0, 1).
    float s = std::sin(radians), co = std::cos(radians);
    return concat(make(co, s, -s, co, 0, 0));
}

}  // namespace engine
