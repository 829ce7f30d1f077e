/*
 * Converts between bytes and padded Base64 text. Both decoders go through decodeInto, which looks
 * each character up in a table built once from the encoder's alphabet, so the two directions
 * cannot disagree. The overloads with an out pointer wrap the same code for callers that want a
 * raw array, which they must free with delete[]; they return its length, or -1 with the pointer
 * set to null.
 */
#include "engine/crypto/Base64.h"

#include <cstring>

namespace engine {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Markers are negative so that they cannot clash with the digit values 0 to 63.
constexpr signed char kSkip = -2;
constexpr signed char kBad = -1;
constexpr signed char kPad = -3;

struct DecodeTable {
    signed char value[256];
    DecodeTable() {
        // Everything starts as bad; the alphabet, the padding sign and the whitespace then
        // overwrite their own places.
        std::memset(value, kBad, sizeof value);
        for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
        value[static_cast<unsigned char>('=')] = kPad;
        for (unsigned char c : {' ', '\t', '\r', '\n'}) value[c] = kSkip;
    }
};

const DecodeTable& table() {
    static const DecodeTable t;
    return t;
}

// Gathers four digits at a time and turns them into three bytes, fewer with padding. Whitespace
// may stand anywhere, even inside a group or after the padding.
bool decodeInto(const unsigned char* in, size_t len, std::vector<unsigned char>& out) {
    const DecodeTable& t = table();
    out.clear();
    out.reserve(len / 4 * 3);
    unsigned char quad[4];
    size_t filled = 0;
    size_t padding = 0;
    bool finished = false;  // a quantum with padding ended the data
    for (size_t i = 0; i < len; ++i) {
        const signed char v = t.value[in[i]];
        if (v == kSkip) continue;
        if (v == kBad || finished) return false;
        if (v == kPad) {
            // Padding fills the third and fourth places only.
            if (filled < 2) return false;
            ++padding;
            quad[filled++] = 0;
        } else {
            if (padding > 0) return false;  // data after "="
            quad[filled++] = static_cast<unsigned char>(v);
        }
        if (filled == 4) {
            // The casts keep the low 8 bits. For "TWE=" the digits are 19, 22, 4 and a padding 0:
            // 19 << 2 | 22 >> 4 is 77 ('M'), 22 << 4 | 4 >> 2 is 353, cut to 97 ('a'), and the
            // third byte is left out.
            out.push_back(static_cast<unsigned char>(quad[0] << 2 | quad[1] >> 4));
            if (padding < 2) out.push_back(static_cast<unsigned char>(quad[1] << 4 | quad[2] >> 2));
            if (padding < 1) out.push_back(static_cast<unsigned char>(quad[2] << 6 | quad[3]));
            finished = padding > 0;
            filled = 0;
        }
    }
    // A group left short, such as "QQ" without its "==", fails; empty input succeeds with no
    // bytes.
    return filled == 0;
}

}  // namespace

std::string base64Encode(const unsigned char* in, size_t len) {
    std::string out;
    if (!in || len == 0) return out;
    out.reserve((len + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= len; i += 3) {
        const unsigned v = unsigned(in[i]) << 16 | unsigned(in[i + 1]) << 8 | in[i + 2];
        out.push_back(kAlphabet[v >> 18 & 63]);
        out.push_back(kAlphabet[v >> 12 & 63]);
        out.push_back(kAlphabet[v >> 6 & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    // One or two bytes remain. The single byte 65 gives digits 16 and 16, so "QQ=="; two bytes
    // give three digits and one "=".
    if (i < len) {
        const bool two = i + 1 < len;
        const unsigned v = unsigned(in[i]) << 16 | (two ? unsigned(in[i + 1]) << 8 : 0u);
        out.push_back(kAlphabet[v >> 18 & 63]);
        out.push_back(kAlphabet[v >> 12 & 63]);
        out.push_back(two ? kAlphabet[v >> 6 & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string base64Encode(const std::string& in) {
    return base64Encode(reinterpret_cast<const unsigned char*>(in.data()), in.size());
}

std::optional<std::vector<unsigned char>> base64Decode(const std::string& in) {
    std::vector<unsigned char> out;
    if (!decodeInto(reinterpret_cast<const unsigned char*>(in.data()), in.size(), out)) return std::nullopt;
    return out;
}

int base64Encode(const unsigned char* in, unsigned int inLength, char** out) {
    if (!out) return -1;
    *out = nullptr;
    if (!in && inLength > 0) return -1;
    // The encoded length of the largest input still fits an int.
    if (inLength > 1610612733u) return -1;
    const std::string text = base64Encode(in, inLength);
    *out = new char[text.size() + 1];
    // The extra byte copied is the terminating zero, which the returned length leaves out.
    std::memcpy(*out, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out) {
    if (!out) return -1;
    *out = nullptr;
    if (!in && inLength > 0) return -1;
    std::vector<unsigned char> bytes;
    if (!decodeInto(in, inLength, bytes) || bytes.size() > 2147483647u) return -1;
    *out = new unsigned char[bytes.empty() ? 1 : bytes.size()];
    // Empty data still hands back a one-byte array, so success always gives a pointer to free; no
    // terminator is added.
    if (!bytes.empty()) std::memcpy(*out, bytes.data(), bytes.size());
    return static_cast<int>(bytes.size());
}

}  // namespace engine
