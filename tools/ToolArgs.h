#pragma once
// Command-line helpers shared by the developer programs.

#include <cstdlib>

namespace toolargs {

// A whole decimal number from `low` to `high`; false (out unchanged) otherwise.
inline bool readInt(const char* text, long low, long high, long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace toolargs
