#pragma once
// A small seedable random source (PCG32) for what the engine itself varies:
// particle emission, shuffled and switched-off tiles. Never rand(), so a
// seeded run repeats exactly.
//
// shared() is the process-wide source; the test kit's reset puts it back to
// the default seed. Objects that vary on their own (a particle system, a tile
// action) take their own seed from it when they start, so the order of
// creation fixes every sequence.

#include <cstdint>

namespace engine {

class RandomSource {
public:
    static constexpr uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;

    explicit RandomSource(uint64_t seed = kDefaultSeed) { setSeed(seed); }

    void setSeed(uint64_t seed);
    uint32_t nextU32();
    // [0, 1).
    float nextFloat();
    // [-1, 1).
    float nextMinus1To1() { return nextFloat() * 2.f - 1.f; }
    // [0, n); 0 when n is 0.
    uint32_t nextBelow(uint32_t n);

    static RandomSource& shared();

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace engine
