#pragma once
// The small value types of the battle grid: integer cells (IXYH), positions
// between cells (FXYH), integer ranges (IRange), 2-D integer vectors and the
// cell extent of a body. One unit of every axis is one cell; x runs from
// team A's castle toward team B's, y across the field's rows, h upward.

#include <cstdint>

#include "Battle/Simulation/SaturatingInt.h"

struct FXYH;

// Four words, the form positions take inside fixed-layout command chunks.
// The fourth word is always 0 and nothing reads it.
struct t_IXYH {
    int32_t x;
    int32_t y;
    int32_t h;
    int32_t pad;
};

class IXYH : public t_IXYH {
public:
    IXYH() : t_IXYH{0, 0, 0, 0} {}
    IXYH(int32_t cx, int32_t cy, int32_t ch) : t_IXYH{cx, cy, ch, 0} {}
    // Both copy x, y and h and clear the fourth word; assignment copies all four.
    IXYH(const t_IXYH& v) : t_IXYH{v.x, v.y, v.h, 0} {}
    IXYH(const IXYH& v) : t_IXYH{v.x, v.y, v.h, 0} {}
    IXYH& operator=(const IXYH& v) {
        x = v.x;
        y = v.y;
        h = v.h;
        pad = v.pad;
        return *this;
    }
    virtual ~IXYH() = default;

    void set(int32_t cx, int32_t cy, int32_t ch) {
        x = cx;
        y = cy;
        h = ch;
    }
    // Nearest cell: x and y round halves away from zero except that exactly
    // -0.5 gives 0; h always rounds as h + 0.5 truncated toward zero.
    void set(const FXYH& f);

    bool operator==(const IXYH& o) const { return x == o.x && y == o.y && h == o.h; }
    bool operator!=(const IXYH& o) const { return !(*this == o); }

    IXYH operator+(const IXYH& o) const {
        return IXYH(Battle::satAdd(x, o.x), Battle::satAdd(y, o.y), Battle::satAdd(h, o.h));
    }
    IXYH operator-(const IXYH& o) const {
        return IXYH(Battle::satSub(x, o.x), Battle::satSub(y, o.y), Battle::satSub(h, o.h));
    }
    IXYH& operator+=(const IXYH& o) {
        x = Battle::satAdd(x, o.x);
        y = Battle::satAdd(y, o.y);
        h = Battle::satAdd(h, o.h);
        return *this;
    }
    IXYH& operator-=(const IXYH& o) {
        x = Battle::satSub(x, o.x);
        y = Battle::satSub(y, o.y);
        h = Battle::satSub(h, o.h);
        return *this;
    }

    // |x| + |y| + |h|, the distance the range tests count in cells.
    int getCellLength() const;
    // The Euclidean length.
    float getLength() const;
};

struct FXYH {
    float x = 0.f;
    float y = 0.f;
    float h = 0.f;

    FXYH() = default;
    FXYH(float fx, float fy, float fh) : x(fx), y(fy), h(fh) {}

    void set(const IXYH& v) {
        x = static_cast<float>(v.x);
        y = static_cast<float>(v.y);
        h = static_cast<float>(v.h);
    }
    void set(float fx, float fy, float fh) {
        x = fx;
        y = fy;
        h = fh;
    }

    FXYH operator-() const { return FXYH(-x, -y, -h); }
    FXYH getAbsolute() const;
    FXYH operator+(const FXYH& o) const { return FXYH(x + o.x, y + o.y, h + o.h); }
    FXYH operator-(const FXYH& o) const { return FXYH(x - o.x, y - o.y, h - o.h); }
    FXYH operator*(float k) const { return FXYH(x * k, y * k, h * k); }
    FXYH& operator+=(const FXYH& o) {
        x += o.x;
        y += o.y;
        h += o.h;
        return *this;
    }
    FXYH& operator-=(const FXYH& o) {
        x -= o.x;
        y -= o.y;
        h -= o.h;
        return *this;
    }
    bool operator==(const FXYH& o) const { return x == o.x && y == o.y && h == o.h; }
    // A float comparison, so -0 counts as zero.
    bool isZero() const { return x == 0.f && y == 0.f && h == 0.f; }
};

// An inclusive range of two signed 32-bit integers.
struct t_Range {
    int32_t min = 0;
    int32_t max = 0;
};

class IRange : public t_Range {
public:
    IRange() = default;
    IRange(int32_t minimum, int32_t maximum) {
        min = minimum;
        max = maximum;
    }
    explicit IRange(const t_Range& range) : t_Range(range) {}
    IRange(const IRange&) = default;
    IRange& operator=(const IRange&) = default;
    virtual ~IRange();

    bool operator==(const IRange& other) const { return min == other.min && max == other.max; }
    bool operator!=(const IRange& other) const { return !(*this == other); }

    // `min` when min is not below max, without drawing; otherwise a uniform
    // draw from min to max inclusive from the game-wide random source.
    int getRand() const;
};

namespace Battle {

class IVec2 {
public:
    IVec2() = default;
    IVec2(float a, float b) { set(a, b); }
    explicit IVec2(const FXYH& f) { set(f.x, f.y); }
    virtual ~IVec2();

    // Each component + 0.5, truncated toward zero.
    void set(float a, float b);

    bool operator==(const IVec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const IVec2& o) const { return !(*this == o); }

    int32_t x = 0;
    int32_t y = 0;
};

// How many whole cells a body reaches beyond its own cell; all 0 for a body
// of one cell. `front` points the way the body's side faces.
class IChrSize {
public:
    IChrSize() = default;
    IChrSize(int32_t f, int32_t b, int32_t low, int32_t high) : front(f), back(b), yLow(low), yHigh(high) {}
    virtual ~IChrSize() = default;

    // front, back, yLow, yHigh = the thousands, hundreds, tens and units
    // digits of n; higher digits are ignored.
    void setWith4DigitNumber(unsigned n);
    bool isOneCell() const { return front == 0 && back == 0 && yLow == 0 && yHigh == 0; }

    bool operator==(const IChrSize& o) const {
        return front == o.front && back == o.back && yLow == o.yLow && yHigh == o.yHigh;
    }
    bool operator!=(const IChrSize& o) const { return !(*this == o); }

    int32_t front = 0;
    int32_t back = 0;
    int32_t yLow = 0;
    int32_t yHigh = 0;
};

}  // namespace Battle
