#pragma once
// The tutorial's recorded battle, "replay.txt": the Base64 text of a saved
// replay. The file may come from a downloaded archive, so it is read as
// outside input: at most a capped size, strict Base64 (the alphabet and its
// padding only, one line break at the end at most), and the replay reader's
// own checks on the bytes.

#include <cstddef>
#include <string>

namespace Battle {
class ReplayData;
}

namespace Tutorial {

// Decodes `text` into `replay`; false with `error` set, `replay` left empty.
bool decodeReplayText(const char* text, size_t size, size_t maxSize, Battle::ReplayData& replay,
                      std::string& error);

}  // namespace Tutorial
