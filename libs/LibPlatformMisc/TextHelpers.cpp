// The text helpers: CRC-32, percent-decoding and the filter for Java texts.

#include <array>

#include "libs/LibPlatformMisc/PlatformMisc.h"

namespace libplatformmisc {

namespace {

// The reflected table of polynomial 0xEDB88320, eight tables deep so that a
// megabyte is checked eight bytes a step.
struct CrcTables {
    std::array<std::array<uint32_t, 256>, 8> t{};
    CrcTables() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (uint32_t i = 0; i < 256; ++i) {
            for (size_t k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
        }
    }
};

const CrcTables& crcTables() {
    static const CrcTables tables;
    return tables;
}

int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void removeAll(std::string& text, const char* pair) {
    if (text.find(pair, 0, 2) == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (i + 1 < text.size() && text[i] == pair[0] && text[i + 1] == pair[1]) {
            ++i;
            continue;
        }
        out += text[i];
    }
    text.swap(out);
}

}  // namespace

uint32_t crc32(uint32_t seed, const void* data, std::size_t length) {
    if (!data) return seed;
    const auto& t = crcTables().t;
    const auto* p = static_cast<const unsigned char*>(data);
    uint32_t c = ~seed;
    while (length >= 8) {
        const uint32_t lo = c ^ (static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                 static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][p[4]] ^
            t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
        p += 8;
        length -= 8;
    }
    while (length--) c = t[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
    return ~c;
}

std::string uriDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        if (text[i] == '%' && n - i >= 3) {
            const int high = hexValue(static_cast<unsigned char>(text[i + 1]));
            const int low = hexValue(static_cast<unsigned char>(text[i + 2]));
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high << 4 | low);
            } else {
                out.append(text, i, 3);  // not an escape: kept as written
            }
            i += 3;
            continue;
        }
        out += text[i++];
    }
    return out;
}

namespace {

// Four-byte sequences out; a cut-off one at the end too.
std::string dropFourByteSequences(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    char held[4];
    size_t heldCount = 0;
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (heldCount > 0) {
            if (byte >= 0x80 && byte <= 0xBF) {
                held[heldCount++] = ch;
                if (heldCount == 4) heldCount = 0;  // a whole four-byte sequence: dropped
                continue;
            }
            // Not a continuation: what was held is no sequence and goes out
            // as it came; this byte is looked at afresh below.
            out.append(held, heldCount);
            heldCount = 0;
        }
        if (byte >= 0xF0 && byte <= 0xF7) {
            held[heldCount++] = ch;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

std::string emojiFilter(const std::string& text) {
    std::string out = text;
    // What goes can join its neighbours into what must go too (a mark taken
    // out from between the bytes of a sequence, a stray lead before a dropped
    // one): again until nothing more goes, so filtered text passes unchanged.
    for (;;) {
        const size_t before = out.size();
        out = dropFourByteSequences(out);
        removeAll(out, "\xCD\xA1");  // U+0361
        removeAll(out, "\xCD\x9C");  // U+035C
        removeAll(out, "\xD9\x90");  // U+0650
        if (out.size() == before) return out;
    }
}

}  // namespace libplatformmisc
