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
// A memo of what was parsed from files, keyed by the files' content, changes
// no behaviour when kept: resetAllState clears it with the rest, and
// resetAllStateKeepingMemos runs every reset but the memos' clears, for runs
// that reset thousands of times over the same packaged files.
void registerMemoReset(const char* name, std::function<void()> clear);
void resetAllStateKeepingMemos();
// Runs the one reset registered under `name`; nothing when none is.
void runStateReset(const char* name);

}  // namespace engine
