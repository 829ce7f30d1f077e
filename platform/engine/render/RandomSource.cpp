#include "engine/render/RandomSource.h"

#include "engine/base/ResetRegistry.h"

namespace engine {

void RandomSource::setSeed(uint64_t seed) {
    // The stream is fixed; the seed only picks the starting point.
    increment_ = 0xda3e39cb94b95bdbULL;
    state_ = 0;
    nextU32();
    state_ += seed;
    nextU32();
}

uint32_t RandomSource::nextU32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

float RandomSource::nextFloat() {
    // 24 bits fill a float's mantissa exactly, so 1 is never reached.
    return static_cast<float>(nextU32() >> 8) * (1.f / 16777216.f);
}

uint32_t RandomSource::nextBelow(uint32_t n) {
    if (n == 0) return 0;
    // Rejection keeps every value equally likely.
    const uint32_t limit = static_cast<uint32_t>(-n) % n;
    for (;;) {
        const uint32_t r = nextU32();
        if (r >= limit) return r % n;
    }
}

RandomSource& RandomSource::shared() {
    static RandomSource* source = [] {
        auto* s = new RandomSource();
        registerStateReset("engine.render.randomSource", [s] { s->setSeed(kDefaultSeed); });
        return s;
    }();
    return *source;
}

}  // namespace engine
