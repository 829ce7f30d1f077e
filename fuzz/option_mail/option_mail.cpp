// The support mail draft from arbitrary bytes as the device text and the
// friend code: nothing may crash, the draft is always a mail address the
// platform opens (every piece encoded, so no blank or control byte), and the
// user-ID line's cut keeps whole UTF-8 characters.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Event/UIOptionContact.h"
#include "Event/UIOptionNameChange.h"
#include "libs/LibPlatformMisc/OpenUrl.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The cut is a prefix that ends between characters; the empty cut always does
// (a text may begin with a stray continuation byte).
bool wholeUtf8Start(const std::string& cut, const std::string& text) {
    if (cut.size() > text.size() || text.compare(0, cut.size(), cut) != 0) return false;
    return cut.empty() || cut.size() == text.size() || (static_cast<unsigned char>(text[cut.size()]) & 0xC0) != 0x80;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* begin = reinterpret_cast<const char*>(data);
    static const char kEmpty[1] = {0};
    if (!begin) begin = kEmpty;
    const std::string text(begin, size);
    const std::size_t half = size / 2;
    const std::string code = text.substr(0, half);
    const std::string device = text.substr(half);
    for (bool detailed : {false, true}) {
        const std::string url = CslTown::UIOptionContact::mailUrl(static_cast<int>(size % 5), code, device, detailed);
        check(url.compare(0, 7, "mailto:") == 0);
        check(libplatformmisc::isMailUrl(url));
    }
    for (std::size_t max : {std::size_t{0}, std::size_t{1}, std::size_t{63}, half}) {
        const std::string cut = CslTown::cutUtf8(text, max);
        check(cut.size() <= max || text.size() <= max);
        check(wholeUtf8Start(cut, text));
    }
    return 0;
}
