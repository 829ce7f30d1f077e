// The platform library's text helpers on arbitrary bytes: percent-decoding
// and the filter for Java texts. Neither may crash; decoding never grows a
// text and gives back what was encoded; the filter leaves no four-byte
// sequence and none of its three marks, and filtering twice changes nothing
// more.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "libs/LibPlatformMisc/PlatformMisc.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool hasFourByteSequence(const std::string& text) {
    for (size_t i = 0; i + 3 < text.size(); ++i) {
        const auto b = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
        if (b(0) >= 0xF0 && b(0) <= 0xF7 && b(1) >= 0x80 && b(1) <= 0xBF && b(2) >= 0x80 && b(2) <= 0xBF &&
            b(3) >= 0x80 && b(3) <= 0xBF) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string decoded = libplatformmisc::uriDecode(text);
    check(decoded.size() <= text.size());
    check(libplatformmisc::uriDecode(libplatformmisc::uriEncode(text)) == text);

    const std::string filtered = libplatformmisc::emojiFilter(text);
    check(filtered.size() <= text.size());
    check(!hasFourByteSequence(filtered));
    for (const char* mark : {"\xCD\xA1", "\xCD\x9C", "\xD9\x90"}) check(filtered.find(mark) == std::string::npos);
    check(libplatformmisc::emojiFilter(filtered) == filtered);
    return 0;
}
