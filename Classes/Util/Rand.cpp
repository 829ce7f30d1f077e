#include "Util/Rand.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/base/ResetRegistry.h"

namespace Util {

namespace {

// The presentation source's state, in the form nrand48 keeps.
unsigned short gPresentationState[3] = {0x330E, 0, 0};

void seedPresentation(unsigned seed) {
    // As srand48 sets its own state from a seed.
    gPresentationState[0] = 0x330E;
    gPresentationState[1] = static_cast<unsigned short>(seed & 0xFFFFu);
    gPresentationState[2] = static_cast<unsigned short>((seed >> 16) & 0xFFFFu);
}

// Puts both generators back into the state of a process that never seeded
// them, so no test sees the draws of another.
void registerReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::registerStateReset("Util::Rand", [] {
        unsigned short initial[3] = {0, 0, 0};
        seed48(initial);
        seedPresentation(0);
    });
}

long draw() {
    registerReset();
    return lrand48();
}

}  // namespace

void InitRand() {
    int64_t ms = engine::Clock::wallMillis();
    int64_t seconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    registerReset();
    srand48(static_cast<long>(seconds));
    seedPresentation(static_cast<unsigned>(seconds));
}

void InitRand(unsigned seed) {
    registerReset();
    srand48(static_cast<long>(seed));
}

int Rand(int n) {
    if (n == 0) return 0;
    return static_cast<int>(draw() % static_cast<long>(n));
}

int Rand(int a, int b) {
    const int64_t span = static_cast<int64_t>(b) - a;
    if (span == 0) return a;
    const int64_t value = a + draw() % span;
    // Only b < a with extreme bounds leaves the int range.
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

void InitPresentationRand(unsigned seed) {
    registerReset();
    seedPresentation(seed);
}

int PresentationRand(int n) {
    registerReset();
    if (n == 0) return 0;
    return static_cast<int>(nrand48(gPresentationState) % static_cast<long>(n));
}

float Randf(float x) { return std::fabs(x) * (static_cast<float>(Rand(16777216)) / 16777216.f); }

float PresentationRandf(float x) {
    return std::fabs(x) * (static_cast<float>(PresentationRand(16777216)) / 16777216.f);
}

}  // namespace Util
