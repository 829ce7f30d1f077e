#include "libs/LibPlatformMisc/UriEncode.h"

namespace libplatformmisc {

namespace {
inline bool keptAsIs(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}
}  // namespace

void uriEncodeAppend(std::string& out, const char* data, std::size_t size) {
    static const char kHex[] = "0123456789ABCDEF";
    std::size_t escaped = 0;
    for (std::size_t i = 0; i < size; ++i) escaped += keptAsIs(static_cast<unsigned char>(data[i])) ? 0 : 1;
    // Sized once, then written in place.
    const std::size_t start = out.size();
    out.resize(start + size + escaped * 2);
    char* at = &out[start];
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        if (keptAsIs(byte)) {
            *at++ = static_cast<char>(byte);
        } else {
            *at++ = '%';
            *at++ = kHex[byte >> 4];
            *at++ = kHex[byte & 0x0F];
        }
    }
}

std::string uriEncode(const std::string& text) {
    std::string out;
    uriEncodeAppend(out, text.data(), text.size());
    return out;
}

}  // namespace libplatformmisc
