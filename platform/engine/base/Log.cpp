#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {

namespace {
LogSink gSink = nullptr;

void emit(const char* line) {
    if (gSink) {
        gSink(line);
    } else {
        std::fprintf(stderr, "%s\n", line);
    }
}

}  // namespace

void log(const char* format, ...) {
    char stackBuffer[1024];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    va_end(args);
    // A line that fits goes out from the stack: most lines do, and some are
    // written once a sprite.
    if (n < 0) {
        emit("(unprintable log line)");
    } else if (static_cast<size_t>(n) < sizeof stackBuffer) {
        emit(stackBuffer);
    } else {
        std::string line(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(&line[0], line.size(), format, copy);
        line.resize(static_cast<size_t>(n));
        emit(line.c_str());
    }
    va_end(copy);
}

void setLogSink(LogSink sink) { gSink = sink; }

}  // namespace engine
