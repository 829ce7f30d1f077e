#pragma once
// ".pkm" files: a 16-byte header ("PKM ", version "10" or "20", data type,
// padded width and height, original width and height, all big-endian) and
// ETC blocks. ETC1 (data type 0) is decoded to RGBA8 so the CPU rasteriser
// can draw it; other types keep their header and data only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PkmHeader {
    char version[3] = {0, 0, 0};
    uint16_t dataType = 0;
    uint16_t paddedWidth = 0;
    uint16_t paddedHeight = 0;
    uint16_t width = 0;
    uint16_t height = 0;
};

inline constexpr std::size_t kPkmHeaderSize = 16;
inline constexpr uint16_t kPkmTypeETC1 = 0;

// Checks the magic, version and sizes (padded sides are multiples of 4 and
// cover the original ones, and the data is long enough for ETC1 files).
bool parsePkmHeader(const uint8_t* data, std::size_t size, PkmHeader& out, std::string& error);

// ETC1's intensity modifier tables: a pixel's index 0..3 picks one of its table's four.
extern const int kEtc1Modifiers[8][4];

// Bytes of ETC1 data for the padded size.
std::size_t etc1DataSize(uint16_t paddedWidth, uint16_t paddedHeight);

// Decodes one 8-byte ETC1 block into 4x4 RGBA8 pixels (row-major, opaque).
void decodeEtc1Block(const uint8_t block[8], uint8_t rgba[4 * 4 * 4]);

// Whole ETC1 image at the padded size, rows top first. `data` starts after the header.
bool decodeEtc1(const uint8_t* data, std::size_t size, int paddedWidth, int paddedHeight,
                std::vector<uint8_t>& rgba);

}  // namespace engine
