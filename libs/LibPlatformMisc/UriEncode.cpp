#include "libs/LibPlatformMisc/UriEncode.h"

#include <cstring>

namespace libplatformmisc {

void uriEncodeAppend(std::string& out, const char* data, std::size_t size) {
    if (size == 0) return;
    // Sized for the worst case, written in place, then cut to what was written.
    const std::size_t start = out.size();
    out.resize(start + uriEncodedRoom(size));
    char* begin = &out[0];
    out.resize(static_cast<std::size_t>(uriEncodeTo(begin + start, data, size) - begin));
}

std::string uriEncode(const std::string& text) {
    std::string out;
    uriEncodeAppend(out, text.data(), text.size());
    return out;
}

}  // namespace libplatformmisc
