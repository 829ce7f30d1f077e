#include "libs/LibPlatformMisc/UriEncode.h"

#include <cstring>

namespace libplatformmisc {

namespace {

// Each byte's encoded form in three bytes (a kept byte uses the first) and,
// fourth, how many of them count: every byte is written as one four-byte
// copy, without a branch on whether it is kept.
struct Encoding {
    char text[256][4];
};

constexpr Encoding makeEncoding() {
    constexpr const char* kHex = "0123456789ABCDEF";
    Encoding e{};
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

constexpr Encoding kEncoding = makeEncoding();

}  // namespace

void uriEncodeAppend(std::string& out, const char* data, std::size_t size) {
    if (size == 0) return;
    // Sized for the worst case and one spare byte, written in place, then cut
    // to what was written.
    const std::size_t start = out.size();
    out.resize(start + size * 3 + 1);
    char* at = &out[0] + start;
    for (std::size_t i = 0; i < size; ++i) {
        char text[4];
        std::memcpy(text, kEncoding.text[static_cast<unsigned char>(data[i])], 4);
        std::memcpy(at, text, 4);
        at += text[3];
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

std::string uriEncode(const std::string& text) {
    std::string out;
    uriEncodeAppend(out, text.data(), text.size());
    return out;
}

}  // namespace libplatformmisc
