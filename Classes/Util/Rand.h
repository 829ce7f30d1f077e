#pragma once
// The one game-wide random source: the C library's 48-bit linear congruential
// generator (srand48 seeds it, lrand48 draws). Every caller shares its state,
// so draws of the presentation and of the offline simulation interleave; a
// test seeds it to make a run repeat. Main thread only.

namespace Util {

// Seeds with the current wall time in whole seconds (engine::Clock).
void InitRand();
void InitRand(unsigned seed);

// 0 when n is 0 (and nothing is drawn); otherwise a draw mod n: 0..n-1 for
// positive n, 0..-n-1 for negative n.
int Rand(int n);
// a + a draw mod (b - a): a..b-1; a when b equals a. Worked in 64 bits, so
// extreme bounds cannot overflow.
int Rand(int a, int b);
// |x| * Rand(2^24) / 2^24: 0 up to but not including |x|.
float Randf(float x);

}  // namespace Util
