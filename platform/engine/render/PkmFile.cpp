/*
 * Validates the header of a PKM image and unpacks ETC1 blocks into RGBA bytes on the CPU.
 * decodeEtc1 walks the blocks row by row and copies each 4 by 4 result of decodeEtc1Block into the
 * picture. It expects a pointer past the header, and its output covers the padded size, which may
 * exceed the image itself.
 */
#include "engine/render/PkmFile.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// The high byte comes first: bytes 1 and 2 give 258.
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

uint8_t clamp255(int v) { return static_cast<uint8_t>(std::min(255, std::max(0, v))); }
// Repeats the top bits in the low ones so the full range is reached: 15 here and 31 in extend5
// both give 255.
int extend4(int c) { return (c << 4) | c; }
int extend5(int c) { return (c << 3) | (c >> 2); }

}  // namespace

// The row is the table number stored in the block, the column a pixel's two-bit index, whose high
// bit selects the negative pair.
const int kEtc1Modifiers[8][4] = {
    {2, 8, -2, -8},     {5, 17, -5, -17},   {9, 29, -9, -29},     {13, 42, -13, -42},
    {18, 60, -18, -60}, {24, 80, -24, -80}, {33, 106, -33, -106}, {47, 183, -47, -183},
};

std::size_t etc1DataSize(uint16_t paddedWidth, uint16_t paddedHeight) {
    // Eight bytes per block, with partial blocks rounded up: 5 by 4 pixels need two blocks, 16
    // bytes.
    return static_cast<std::size_t>((paddedWidth + 3) / 4) * ((paddedHeight + 3) / 4) * 8;
}

// Fields are filled in as the checks proceed, so the header is meaningful only when this returns
// true.
bool parsePkmHeader(const uint8_t* data, std::size_t size, PkmHeader& out, std::string& error) {
    out = PkmHeader();
    if (!data || size < kPkmHeaderSize) {
        error = "too short for a PKM header";
        return false;
    }
    if (std::memcmp(data, "PKM ", 4) != 0) {
        error = "no PKM magic";
        return false;
    }
    if (!((data[4] == '1' || data[4] == '2') && data[5] == '0')) {
        error = "unknown PKM version";
        return false;
    }
    out.version[0] = static_cast<char>(data[4]);
    out.version[1] = static_cast<char>(data[5]);
    out.dataType = be16(data + 6);
    out.paddedWidth = be16(data + 8);
    out.paddedHeight = be16(data + 10);
    out.width = be16(data + 12);
    out.height = be16(data + 14);
    if (out.width == 0 || out.height == 0) {
        error = "empty PKM image";
        return false;
    }
    if (out.paddedWidth % 4 != 0 || out.paddedHeight % 4 != 0 || out.paddedWidth < out.width ||
        out.paddedHeight < out.height) {
        error = "PKM padded size does not fit the image";
        return false;
    }
    // The length is checked for this data type only. The subtraction cannot wrap, since shorter
    // input was rejected above.
    if (out.dataType == kPkmTypeETC1 && size - kPkmHeaderSize < etc1DataSize(out.paddedWidth, out.paddedHeight)) {
        error = "PKM data ends early";
        return false;
    }
    return true;
}

void decodeEtc1Block(const uint8_t block[8], uint8_t rgba[4 * 4 * 4]) {
    uint64_t bits = 0;
    // Loaded with the first byte on top, so field counts bits down from 63.
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | block[i];
    auto field = [bits](int high, int count) { return static_cast<int>((bits >> (high - count + 1)) & ((1u << count) - 1)); };

    const bool diff = field(33, 1) != 0;
    const bool flip = field(32, 1) != 0;
    int base[2][3];
    if (!diff) {
        for (int c = 0; c < 3; ++c) {
            base[0][c] = extend4(field(63 - c * 8, 4));
            base[1][c] = extend4(field(59 - c * 8, 4));
        }
    } else {
        for (int c = 0; c < 3; ++c) {
            const int b = field(63 - c * 8, 5);
            int d = field(58 - c * 8, 3);
            // The three bits are a signed offset from -4 to 3: 6 means -2.
            if (d >= 4) d -= 8;
            base[0][c] = extend5(b);
            base[1][c] = extend5((b + d) & 31);
        }
    }
    const int table[2] = {field(39, 3), field(36, 3)};

    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            // The flip bit splits the block into top and bottom halves instead of left and right.
            const int sub = flip ? (y >= 2 ? 1 : 0) : (x >= 2 ? 1 : 0);
            // Indices are stored column by column but the output is row by row: x 1, y 2 reads bit
            // 6 and writes pixel 9.
            const int bit = x * 4 + y;
            const int index = (((bits >> (16 + bit)) & 1) << 1) | ((bits >> bit) & 1);
            const int m = kEtc1Modifiers[table[sub]][index];
            uint8_t* p = rgba + (y * 4 + x) * 4;
            p[0] = clamp255(base[sub][0] + m);
            p[1] = clamp255(base[sub][1] + m);
            p[2] = clamp255(base[sub][2] + m);
            p[3] = 255;
        }
    }
}

// Returns false before touching the output when a size is not a positive multiple of 4 or the data
// is too short.
bool decodeEtc1(const uint8_t* data, std::size_t size, int paddedWidth, int paddedHeight,
                std::vector<uint8_t>& rgba) {
    if (paddedWidth <= 0 || paddedHeight <= 0 || paddedWidth % 4 || paddedHeight % 4) return false;
    const int bw = paddedWidth / 4;
    const int bh = paddedHeight / 4;
    if (size < static_cast<std::size_t>(bw) * bh * 8) return false;
    rgba.assign(static_cast<std::size_t>(paddedWidth) * paddedHeight * 4, 0);
    uint8_t pixels[64];
    for (int by = 0; by < bh; ++by) {
        for (int bx = 0; bx < bw; ++bx) {
            decodeEtc1Block(data + (static_cast<std::size_t>(by) * bw + bx) * 8, pixels);
            for (int y = 0; y < 4; ++y) {
                // Copies one block row, four pixels of four bytes, to its place in the full-width
                // picture.
                std::memcpy(&rgba[((static_cast<std::size_t>(by) * 4 + y) * paddedWidth + bx * 4) * 4], pixels + y * 16, 16);
            }
        }
    }
    return true;
}

}  // namespace engine
