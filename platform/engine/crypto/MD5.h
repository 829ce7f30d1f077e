#pragma once
// MD5 digests: of bytes, as lower-case hex text, and of a file read in chunks.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

using Md5Digest = std::array<unsigned char, 16>;

Md5Digest md5(const void* data, size_t len);
std::string md5Hex(const void* data, size_t len);
std::string md5Hex(const std::string& data);
// nullopt when the file cannot be opened or read (missing, a directory ...).
std::optional<std::string> md5HexOfFile(const std::string& path);

// Lower-case hex of any bytes (digests, keys in tests).
std::string toHex(const unsigned char* data, size_t len);

}  // namespace engine
