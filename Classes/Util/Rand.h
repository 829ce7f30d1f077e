#pragma once
// The game-wide random source: the C library's 48-bit linear congruential
// generator (srand48 seeds it, lrand48 draws). The offline simulation and
// every caller but the presentation share its state; a test seeds it to make
// a run repeat. Main thread only.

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

// The presentation's own source, for choices that are only heard or seen
// (which sound variant plays, whether a voice is heard): its draws never
// move the game-wide source, so sound on or off cannot change a battle.
// InitRand() seeds it from the clock as well; a test seeds it alone.
void InitPresentationRand(unsigned seed);
// As Rand(n), from the presentation's source.
int PresentationRand(int n);
// As Randf(x), from the presentation's source.
float PresentationRandf(float x);

}  // namespace Util
