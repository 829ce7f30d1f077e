#pragma once
// Percent-encoding of the platform library: every byte that is not an ASCII
// letter or digit becomes "%" and two upper-case hexadecimal digits.

#include <cstddef>
#include <cstring>
#include <string>

namespace libplatformmisc {

std::string uriEncode(const std::string& text);
// The same encoding appended to `out`, which is sized once.
void uriEncodeAppend(std::string& out, const char* data, std::size_t size);
namespace detail {

// Each byte's encoded form in three bytes (a kept byte uses the first) and,
// fourth, how many of them count: every byte is written as one four-byte
// copy, without a branch on whether it is kept.
struct UriEncoding {
    char text[256][4];
};

constexpr UriEncoding makeUriEncoding() {
    constexpr const char* kHex = "0123456789ABCDEF";
    UriEncoding e{};
    for (int byte = 0; byte < 256; ++byte) {
        char* text = e.text[byte];
        const bool kept = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
        if (kept) {
            text[0] = static_cast<char>(byte);
            text[3] = 1;
        } else {
            text[0] = '%';
            text[1] = kHex[byte >> 4];
            text[2] = kHex[byte & 0x0F];
            text[3] = 3;
        }
    }
    return e;
}

inline constexpr UriEncoding kUriEncoding = makeUriEncoding();

}  // namespace detail

// The room uriEncodeTo needs for `size` bytes (the worst case and one spare byte).
constexpr std::size_t uriEncodedRoom(std::size_t size) { return size * 3 + 1; }
// The encoding written at `at`, which has uriEncodedRoom(size) bytes; returns its end.
// Inline: writers that encode as they go call it for every few bytes.
inline char* uriEncodeTo(char* at, const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        char text[4];
        std::memcpy(text, detail::kUriEncoding.text[static_cast<unsigned char>(data[i])], 4);
        std::memcpy(at, text, 4);
        at += text[3];
    }
    return at;
}

}  // namespace libplatformmisc
