#pragma once
// Reads a whole file named by a user (a command line, a script) with its kind
// and size checked first: a folder, a device or a pipe, or a file above the
// cap, is refused with a reason instead of being read without end.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// The bytes of the regular file at `path`, at most `maxBytes` of them. False
// with `error` set ("is a folder", "is not a regular file", "is larger than
// N bytes", or the system's reason) otherwise.
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& out,
                     std::string& error);

}  // namespace engine
