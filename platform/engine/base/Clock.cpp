/*
 * Answers both time queries through one process-wide pointer: the installed source when there is
 * one, otherwise the standard library's steady and system clocks.
 */
#include "engine/base/Clock.h"

#include <chrono>

namespace engine {

namespace {
Clock::Source* gSource = nullptr;
}

double Clock::monotonicSeconds() {
    if (gSource) return gSource->monotonicSeconds();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t Clock::wallMillis() {
    if (gSource) return gSource->wallMillis();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Later queries go through this pointer, so the source must outlive its use here.
void Clock::setSource(Source* source) { gSource = source; }

}  // namespace engine
