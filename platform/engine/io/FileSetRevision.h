#pragma once
// A counter that every change the game makes to its files through the engine
// or its own file code moves (writes, removals, renames, new folders), so a
// lookup that remembers where it found a name (FileUtils::fullPathForFilename)
// knows when to look again. Changes made by other processes are not seen.

#include <atomic>
#include <cstdint>

namespace engine {

namespace detail {
inline std::atomic<uint64_t> gFileSetRevision{0};
}

inline void noteFileSetChanged() { detail::gFileSetRevision.fetch_add(1, std::memory_order_relaxed); }
inline uint64_t fileSetRevision() { return detail::gFileSetRevision.load(std::memory_order_relaxed); }

}  // namespace engine
