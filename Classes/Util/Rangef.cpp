/*
 * Both picks add a random share of the span to min.
 */
#include "Util/Rangef.h"

#include "Util/Rand.h"

namespace Util {

float Rangef::rand() const { return min + Randf(max - min); }

float Rangef::presentationRand() const { return min + PresentationRandf(max - min); }

}  // namespace Util
