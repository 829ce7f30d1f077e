#pragma once
// A range of two values, min then max, and its float form with a midpoint and
// a random pick from the game-wide random source.

namespace Util {

template <class T>
class _T_Range {
public:
    _T_Range() : min(), max() {}
    _T_Range(T min_, T max_) : min(min_), max(max_) {}
    _T_Range(const _T_Range&) = default;
    _T_Range& operator=(const _T_Range&) = default;
    virtual ~_T_Range() = default;

    T min;
    T max;
};

class Rangef : public _T_Range<float> {
public:
    Rangef() = default;
    Rangef(float min_, float max_) : _T_Range<float>(min_, max_) {}

    // (min + max) * 0.5
    float mid() const { return (min + max) * 0.5f; }
    // min + Randf(max - min): from min toward max, max itself excluded.
    float rand() const;
    // The same from the presentation's source, for what is only seen.
    float presentationRand() const;
};

}  // namespace Util
