/*
 * Computes the distance from the origin: (3, 4) gives 5.
 */
#include "Util/Point.h"

#include <cmath>

namespace Util {

float Point::length() const { return std::sqrt(x * x + y * y); }

}  // namespace Util
