#pragma once
// A saved replay as Base64 text (the tutorial's packaged "replay.txt", a
// battle report's downloaded replay). The text comes from outside, so it is
// read as such: at most a capped size, strict Base64 (the alphabet and its
// padding only, one line break at the end at most), and the replay reader's
// own checks on the bytes.

#include <cstddef>
#include <string>

namespace Battle {

class ReplayData;

// Decodes `text` into `replay`; false with `error` set, `replay` left empty.
bool decodeReplayText(const char* text, size_t size, size_t maxSize, ReplayData& replay, std::string& error);

}  // namespace Battle
