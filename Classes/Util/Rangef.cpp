#include "Util/Rangef.h"

#include "Util/Rand.h"

namespace Util {

float Rangef::rand() const { return min + Randf(max - min); }

}  // namespace Util
