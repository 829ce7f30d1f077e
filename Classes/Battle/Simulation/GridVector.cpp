#include "Battle/Simulation/GridVector.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "Battle/Simulation/SaturatingInt.h"
#include "Util/Rand.h"

namespace {

int roundCell(float v) { return Battle::truncToInt(v >= -0.5f ? v + 0.5f : v - 0.5f); }

int64_t abs64(int32_t v) { return v < 0 ? -static_cast<int64_t>(v) : v; }

}  // namespace

void IXYH::set(const FXYH& f) {
    x = roundCell(f.x);
    y = roundCell(f.y);
    h = Battle::truncToInt(f.h + 0.5f);
}

int IXYH::getCellLength() const { return Battle::clampToInt(abs64(x) + abs64(y) + abs64(h)); }

float IXYH::getLength() const {
    // Summed in doubles: exact, and so equal to the 32-bit integer sum, for
    // every vector whose squares fit an int; far-off values cannot overflow.
    const double sq = static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(h) * h;
    return std::sqrt(static_cast<float>(sq));
}

FXYH FXYH::getAbsolute() const { return FXYH(std::fabs(x), std::fabs(y), std::fabs(h)); }

IRange::~IRange() = default;

int IRange::getRand() const {
    if (min >= max) return min;
    const int64_t span = static_cast<int64_t>(max) - static_cast<int64_t>(min) + 1;
    if (span <= INT_MAX) return min + Util::Rand(static_cast<int>(span));
    // A range wider than an int can count: draw from [min, max) instead of
    // letting max - min + 1 overflow.
    return Util::Rand(min, max);
}

namespace Battle {

IVec2::~IVec2() = default;

void IVec2::set(float a, float b) {
    x = truncToInt(a + 0.5f);
    y = truncToInt(b + 0.5f);
}


void IChrSize::setWith4DigitNumber(unsigned n) {
    const unsigned digits = n % 10000;
    front = static_cast<int32_t>(digits / 1000);
    back = static_cast<int32_t>(digits / 100 % 10);
    yLow = static_cast<int32_t>(digits / 10 % 10);
    yHigh = static_cast<int32_t>(digits % 10);
}

}  // namespace Battle
