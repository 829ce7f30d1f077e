/*
 * Supplies the value types that layout and drawing arithmetic is built from. Rectangles derive
 * their edges from an origin and a size, and transforms map points, sizes and rectangles.
 * Transforms are built up by concat, which translate, scale and rotate also go through, so a newly
 * added step acts on a point before the steps already there. Apart from += and -= on points,
 * operations return new values and leave their operands alone.
 */
#pragma once
// Plain geometry values of the engine: points, sizes, rectangles (origin at the
// bottom-left), and 2D affine transforms.

#include <cmath>

namespace engine {

struct Point {
    float x = 0.f;
    float y = 0.f;

    constexpr Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}

    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(const Point& o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison; use fuzzyEquals for computed coordinates.
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Point& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when comparing distances; the limit must then be squared too.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Point& o) const { return (*this - o).length(); }
    float dot(const Point& o) const { return x * o.x + y * o.y; }
    // Each axis is checked on its own, bounds included, so the tolerance is a square: with
    // variance 1, (0, 0) and (1, 1) match though they lie about 1.41 apart.
    bool fuzzyEquals(const Point& o, float variance) const {
        return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
    }
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    // Sizes are kept as given, not normalised: with a negative width getMaxX lies left of getMinX,
    // and containsPoint then holds for no point.
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges included.
    bool containsPoint(const Point& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching edges count as intersecting.
    bool intersectsRect(const Rect& r) const {
        // Two rectangles are apart only if one ends before the other starts on some axis. Spans 0
        // to 10 and 10 to 20 meet, since 10 < 10 is false.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // An empty rectangle still counts through its origin: a default Rect joined with (5, 5, 2, 2)
    // gives (0, 0, 7, 7).
    Rect unionWithRect(const Rect& r) const {
        float minX = std::fmin(getMinX(), r.getMinX());
        float minY = std::fmin(getMinY(), r.getMinY());
        float maxX = std::fmax(getMaxX(), r.getMaxX());
        float maxY = std::fmax(getMaxY(), r.getMaxY());
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

// | a c tx |
// | b d ty |
struct AffineTransform {
    // These defaults are the identity, which identity() relies on.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }
    // Arguments run column by column: (a, b) is where the unit x vector goes, (c, d) the unit y
    // vector.
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
        AffineTransform t;
        t.a = a; t.b = b; t.c = c; t.d = d; t.tx = tx; t.ty = ty;
        return t;
    }

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A size has no position, so the translation is left out. The result can be negative: a flip
    // with a = -1 turns width 10 into -10.
    Size applyToSize(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
    // Bounding box of the transformed rectangle.
    Rect applyToRect(const Rect& r) const;

    // this applied after `first`: result(p) = this(first(p)). Inline: every
    // node of every frame's visit takes one.
    AffineTransform concat(const AffineTransform& f) const {
        // Matrix product this * f.
        return make(a * f.a + c * f.b, b * f.a + d * f.b, a * f.c + c * f.d, b * f.c + d * f.d,
                    a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty);
    }
    AffineTransform invert() const;
    // The move is made in the transform's own coordinates: after a scale of 2, translate(3, 0)
    // adds 6 to tx.
    AffineTransform translate(float x, float y) const { return concat(make(1, 0, 0, 1, x, y)); }
    AffineTransform scale(float sx, float sy) const;
    AffineTransform rotate(float radians) const;

    // Exact comparison, so a transform inverted twice may differ from itself by rounding.
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

// The factor is pi / 180: 90 degrees gives about 1.5708.
constexpr float degreesToRadians(float deg) { return deg * 0.017453292519943295f; }
constexpr float radiansToDegrees(float rad) { return rad * 57.29577951308232f; }

}  // namespace engine
