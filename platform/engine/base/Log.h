#pragma once
// The engine's log: one function, standard error. Never pass secrets.

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests can capture log lines; pass nullptr to restore standard error.
using LogSink = void (*)(const char* line);
void setLogSink(LogSink sink);

}  // namespace engine
