#pragma once
// Integer arithmetic of the battle records that cannot overflow. Counts,
// costs and positions come from JSON of the battle host and the game server;
// values near the int range must give a bounded answer, not undefined
// behaviour. Inside the range the results equal plain int arithmetic.

#include <climits>
#include <cmath>
#include <cstdint>

namespace Battle {

inline int clampToInt(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

inline int satAdd(int a, int b) { return clampToInt(static_cast<int64_t>(a) + b); }
inline int satSub(int a, int b) { return clampToInt(static_cast<int64_t>(a) - b); }
inline int satMul(int a, int b) { return clampToInt(static_cast<int64_t>(a) * b); }

// A float truncated toward zero as a C cast does, saturating at the int
// range; NaN gives 0.
inline int truncToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

// The next whole number up, saturating at the int range; NaN gives 0.
inline int ceilToInt(double v) {
    if (std::isnan(v)) return 0;
    const double c = std::ceil(v);
    if (c >= 2147483647.0) return INT_MAX;
    if (c <= -2147483648.0) return INT_MIN;
    return static_cast<int>(c);
}

inline int16_t clampToInt16(int v) {
    if (v > INT16_MAX) return INT16_MAX;
    if (v < INT16_MIN) return INT16_MIN;
    return static_cast<int16_t>(v);
}

}  // namespace Battle
