#pragma once
// Skill bonuses are whole numbers rounded up from a share of a record value;
// exact integer arithmetic keeps 70 % of 100 at 70, where a float product
// may land just above it and round up to 71.

#include <cstdint>

#include "Battle/Simulation/SaturatingInt.h"

namespace BtlServer {
namespace kinds {

// ceil(value x num / den) for den > 0, saturated to the int range.
inline int ceilRatio(int64_t value, int64_t num, int64_t den) {
    if (den <= 0) return Battle::clampToInt(value);
    const int64_t product = value * num;
    int64_t q = product / den;
    if (product % den != 0 && product > 0) ++q;
    return Battle::clampToInt(q);
}

}  // namespace kinds
}  // namespace BtlServer
