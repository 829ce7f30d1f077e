#pragma once
// Process-wide engine state (the director, the stores, the caches) registers a
// reset here so that the test kit can return the whole engine to its start
// state between tests.

#include <functional>

namespace engine {

// Registers `reset`; call it at first use of the state it resets. Resets run
// in the reverse order of registration.
void registerStateReset(const char* name, std::function<void()> reset);
void resetAllState();
// Runs the one reset registered under `name`; nothing when none is.
void runStateReset(const char* name);

}  // namespace engine
