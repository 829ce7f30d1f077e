#pragma once
// Base64 with the standard alphabet and "=" padding (RFC 4648), written
// without line breaks.
//
// Decoding skips spaces, tabs, CR and LF anywhere (texts pasted from tools
// carry them) and refuses everything else that is not canonical in form:
// characters outside the alphabet, a length that is not a multiple of four,
// missing padding, or "=" anywhere but the last one or two places. Bits
// below the last byte are ignored, so "Zh==" decodes like "Zg==".

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

std::string base64Encode(const unsigned char* in, size_t len);
std::string base64Encode(const std::string& in);

std::optional<std::vector<unsigned char>> base64Decode(const std::string& in);

// C-style forms. Both return the length written to *out (without the
// terminating NUL that base64Encode adds), or -1 on bad input with *out set
// to nullptr. The caller frees *out with delete[]; an empty result still
// gets a buffer, so the free is never skipped.
int base64Encode(const unsigned char* in, unsigned int inLength, char** out);
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

}  // namespace engine
