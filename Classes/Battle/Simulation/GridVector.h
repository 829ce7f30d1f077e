#pragma once
// The small value types of the battle grid. So far: the integer range of a
// placement slot, with a uniform draw from both ends inclusive.

#include <cstdint>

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
