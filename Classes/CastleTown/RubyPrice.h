#pragma once
// Ruby prices of what the town lacks: the rest of a timer, or the missing
// part of a cost. The curves live in the master data; the units, rounding
// and discounts are fixed here.

namespace CslTown {

// Whole minutes of the remaining seconds, priced on the time curve.
int getNeedRubyForEndImm(int seconds);
// The time price scaled by tuning value 577 (per mille; 0 is the plain price), rounded up.
int getNeedRubyForEndImmTreasure(int seconds);
// With `discount`, a running rookie discount scales the price (rounded up).
int calcRubyForKeen(int amount, bool discount);
// `out`, when given, is set to 0.
int calcRubyForFood(int amount, int* out);
int calcRubyForCastlePt(int amount);
int calcRubyForDragonMedal(int amount);

}  // namespace CslTown
