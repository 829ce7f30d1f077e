#pragma once
// PNG reading and writing through libpng, from and to memory. Every libpng
// error comes back as false with a message; nothing is printed and nothing
// crashes on damaged input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedPng {
    int width = 0;
    int height = 0;
    // Whether the file carried alpha (an alpha channel or a transparency chunk).
    bool hasAlpha = false;
    // RGBA8, straight alpha, rows top first.
    std::vector<uint8_t> pixels;
};

// Images bigger than this many pixels are refused before any allocation.
inline constexpr std::size_t kMaxPngPixels = std::size_t(8192) * 4096;
inline constexpr int kMaxPngSide = 16384;

bool decodePng(const uint8_t* data, std::size_t size, DecodedPng& out, std::string& error);
bool isPngSignature(const uint8_t* data, std::size_t size);

// `rgba` holds width * height * 4 bytes, rows top first. Without alpha the
// alpha bytes are dropped (an RGB file).
bool encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, std::vector<uint8_t>& out,
               std::string& error);

}  // namespace engine
