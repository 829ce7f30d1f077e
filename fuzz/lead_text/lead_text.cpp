// The shuffle panel's lead texts are data from the text tables, filled with
// a number: the first four bytes of the input are the number, the rest the
// text. Nothing may crash or overflow; a text without "%" comes back as it
// is, and the filled text is never longer than each "%d" holding the number.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Battle/Scene/ReadyLayer.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int32_t n = 0;
    if (size >= sizeof(n)) {
        std::memcpy(&n, data, sizeof(n));
        data += sizeof(n);
        size -= sizeof(n);
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string filled = BtlClient::ReadyLayer::fillDecimal(text, n);
    const size_t number = std::to_string(n).size();
    check(filled.size() <= text.size() / 2 * number + text.size());
    if (text.find('%') == std::string::npos) check(filled == text);
    return 0;
}
