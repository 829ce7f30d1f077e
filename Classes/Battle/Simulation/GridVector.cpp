#include "Battle/Simulation/GridVector.h"

#include <climits>

#include "Util/Rand.h"

IRange::~IRange() = default;

int IRange::getRand() const {
    if (min >= max) return min;
    const int64_t span = static_cast<int64_t>(max) - static_cast<int64_t>(min) + 1;
    if (span <= INT_MAX) return min + Util::Rand(static_cast<int>(span));
    // A range wider than an int can count: draw from [min, max) instead of
    // letting max - min + 1 overflow.
    return Util::Rand(min, max);
}
