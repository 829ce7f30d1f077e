#pragma once
// Whole-file writes that a crash cannot tear: the data goes to a temporary
// file of a name of its own ("<path>.tmp." and six random characters) in the
// same folder, is synced, renamed over the target, and the folder is synced.
// Two writers of one path never share a temporary file. After a crash at any
// point the target holds either its old content or the new one; the
// temporary file may be left behind, for removeAtomicWriteLeftovers() to
// sweep at the owner's next start. A "<path>.tmp" of an earlier version is
// removed by the next write.

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// The steps of one atomic write, in order.
enum class AtomicWriteStep { OpenTemp, WriteTemp, SyncTemp, Rename, SyncFolder };

// Writes `size` bytes to `path` (the folder must exist). Returns false and
// fills `error` (when given) on any failure; the old file is then untouched,
// except when only the final folder sync failed (the new content is in place
// but may not survive a power loss).
// The file gets `mode`; 0600 for private files.
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string* error = nullptr, unsigned mode = 0644);

// Removes what interrupted writes of `path` left: its temporary files
// ("<path>.tmp." and six letters or digits) and the old fixed "<path>.tmp",
// regular files only. Call it where no write of `path` can be under way
// (the owner's start). Returns how many were removed.
int removeAtomicWriteLeftovers(const std::string& path);
// The same for every file written into `folder` (not below it): each
// "<name>.tmp." and six letters or digits, regular files only. For folders
// of many files whose owner writes none yet (a cache at start).
int removeAtomicWriteLeftoversIn(const std::string& folder);

// Test seam: called before every step; returning false makes that step fail
// as if the system call had (EIO). A hook may also end the process to stand
// for a crash. Pass an empty function to remove it.
using AtomicWriteHook = std::function<bool(AtomicWriteStep)>;
void setAtomicWriteHookForTesting(AtomicWriteHook hook);

const char* atomicWriteStepName(AtomicWriteStep step);

}  // namespace engine
