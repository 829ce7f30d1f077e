#pragma once
// Values a resumed battle reads back from its resume record. The record is
// stored on the device and may be damaged or edited, so every value is put
// back into the range the simulation works in, and what was out of range is
// logged.

#include <algorithm>

#include "engine/base/Log.h"

namespace Battle {

// Frame counters of a resumed battle: never negative, at most an hour.
constexpr int kMaxRestoredFrames = 30 * 60 * 60;
// Additions to hit points, attack and defence (thousandths): wide enough for
// any real bonus, far from the int range.
constexpr int kMaxRestoredBonus = 100000000;

// `value` within [lo, hi]; a value outside is logged with its name.
inline int restoredInRange(int value, int lo, int hi, const char* what) {
    if (hi < lo) hi = lo;
    if (value >= lo && value <= hi) return value;
    const int clamped = std::min(std::max(value, lo), hi);
    engine::log("resume record: %s %d out of [%d, %d], %d used", what, value, lo, hi, clamped);
    return clamped;
}

}  // namespace Battle
