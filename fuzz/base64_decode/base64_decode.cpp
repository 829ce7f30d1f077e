// Decodes arbitrary bytes. Whatever decodes must re-encode to the input with
// whitespace removed, up to the unused low bits of the last character, and
// must decode again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/crypto/Base64.h"

namespace {

int sextet(char c) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* p = std::strchr(alphabet, c);
    return p && c ? static_cast<int>(p - alphabet) : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto decoded = engine::base64Decode(input);

    unsigned char* raw = nullptr;
    const int n = engine::base64Decode(data, static_cast<unsigned int>(size), &raw);
    if (decoded.has_value() != (n >= 0)) std::abort();
    if (n >= 0 && (static_cast<size_t>(n) != decoded->size() || (n > 0 && std::memcmp(raw, decoded->data(), n) != 0)))
        std::abort();
    delete[] raw;
    if (!decoded) return 0;

    std::string stripped;
    for (char c : input) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') stripped.push_back(c);
    }
    const std::string encoded = engine::base64Encode(decoded->data(), decoded->size());
    if (encoded.size() != stripped.size()) std::abort();
    // The last data character may differ only in the bits that carry no byte.
    const size_t lastData = stripped.find_last_not_of('=');
    const size_t padding = lastData == std::string::npos ? 0 : stripped.size() - lastData - 1;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == stripped[i]) continue;
        const int mask = padding == 1 ? 0x3c : 0x30;
        if (padding == 0 || i != lastData || (sextet(stripped[i]) & mask) != sextet(encoded[i])) std::abort();
    }
    if (engine::base64Decode(encoded) != decoded) std::abort();
    return 0;
}
