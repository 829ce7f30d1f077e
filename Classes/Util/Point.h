/*
 * Adds no coordinates of its own, so values pass freely from the engine's point through the
 * converting constructor and assignment, and the in-place operators return the object itself for
 * chaining.
 */
#pragma once
// A point of two floats on the engine's point, with in-place arithmetic.

#include "engine/base/Geometry.h"

namespace Util {

class Point : public engine::Point {
public:
    Point() = default;
    Point(float x_, float y_) : engine::Point(x_, y_) {}
    Point(const Point& o) = default;
    Point(const engine::Point& o) : engine::Point(o) {}
    // Makes the type polymorphic, so an object is more than two packed floats and must not be
    // copied as raw coordinates.
    virtual ~Point() = default;

    Point& operator=(const Point& o) = default;
    Point& operator=(const engine::Point& o) {
        x = o.x;
        y = o.y;
        return *this;
    }

    Point& operator+=(const engine::Point& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(const engine::Point& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Point& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }

    float length() const;
    // Both components exactly 0.
    bool isZero() const { return x == 0.f && y == 0.f; }
};

}  // namespace Util
