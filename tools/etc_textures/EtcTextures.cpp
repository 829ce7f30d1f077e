// etc_textures: draws the development texture test's pictures: a test card
// as PNG ("nc_512x512_test_texture_out.png"), the same card compressed to
// ETC1 with its alpha mask in the right half ("512x512_test_texture_out_as.pkm",
// 1024 x 512, as the game packs its ETC pictures) and the background picture
// ("shader_test_bg_out.png"). The card has flat bars, stepped ramps, fine
// checks and a ring, where ETC1's block artefacts show beside the PNG.
//
// The encoder tries, for every 4 x 4 block, both halvings and both base
// colour modes with each of the eight modifier tables, and keeps the one
// with the least squared error: slow, small and deterministic.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PkmFile.h"
#include "engine/render/PngCodec.h"
#include "tools/SheetPaint.h"
#include "tools/SheetWords.h"
#include "tools/ToolArgs.h"

namespace {

// Both sides of the card must stay multiples of 4, since encodePkm cuts the picture into whole 4 x
// 4 blocks.
constexpr int kCard = 512;
constexpr int kBackWidth = 1136;
constexpr int kBackHeight = 640;

using tools::Rgba;

int clamp255(int v) { return std::min(255, std::max(0, v)); }

// --- the ETC1 encoder ------------------------------------------------------------

struct Half {
    // Row of engine::kEtc1Modifiers that this half uses.
    int table = 0;
    std::array<int, 8> index{};  // per pixel of the half, in the order of `pixels`
    // Sum of the squared differences over red, green and blue of the half's pixels; alpha does not
    // count.
    long error = 0;
};

// The best table and modifiers for the pixels of one half around `base` (8-bit colour).
Half fitHalf(const std::vector<const uint8_t*>& pixels, const int base[3]) {
    // Tries every table in full. Within a table each pixel picks its nearest modifier on its own,
    // so the sum is the least that table can reach for this base. An error of -1 marks that
    // nothing has been fitted yet.
    Half best;
    best.error = -1;
    for (int t = 0; t < 8; ++t) {
        Half h;
        h.table = t;
        for (std::size_t p = 0; p < pixels.size(); ++p) {
            long bestPixel = -1;
            for (int i = 0; i < 4; ++i) {
                long e = 0;
                for (int c = 0; c < 3; ++c) {
                    // The sum is clamped as a decoder clamps it, so the error is measured against
                    // the colour that will be shown: base 250 with modifier 8 counts as 255, not
                    // 258.
                    const int d = clamp255(base[c] + engine::kEtc1Modifiers[t][i]) - pixels[p][c];
                    e += static_cast<long>(d) * d;
                }
                if (bestPixel < 0 || e < bestPixel) {
                    bestPixel = e;
                    h.index[p] = i;
                }
            }
            h.error += bestPixel;
        }
        // Only a smaller error replaces the best, so on a tie the lower table number stays and the
        // output repeats from run to run.
        if (best.error < 0 || h.error < best.error) best = h;
    }
    return best;
}

// Widens a 4-bit colour to 8 bits by repeating its bits, as the decoder does: 10 becomes 170, and
// 15 becomes 255.
int extend4(int c) { return (c << 4) | c; }
// The same for 5 bits, with the top three bits repeated at the bottom: 20 gives 160 | 5 = 165, and
// 31 gives 255.
int extend5(int c) { return (c << 3) | (c >> 2); }

// One block of 16 RGBA pixels (row-major) to 8 bytes.
void encodeBlock(const uint8_t* rgba, uint8_t out[8]) {
    uint64_t bestBits = 0;
    long bestError = -1;
    // Flip 0 splits the block into a left and a right half, flip 1 into an upper and a lower one.
    for (int flip = 0; flip < 2; ++flip) {
        std::vector<const uint8_t*> halves[2];
        std::vector<int> bitOf[2];
        int average[2][3] = {{0, 0, 0}, {0, 0, 0}};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const int h = flip ? (y >= 2) : (x >= 2);
                const uint8_t* p = rgba + (y * 4 + x) * 4;
                halves[h].push_back(p);
                // ETC1 numbers its pixels down the columns while the input runs along the rows, so
                // the pixel at x 1, y 2 has bit 6 although it is the tenth in memory.
                bitOf[h].push_back(x * 4 + y);
                for (int c = 0; c < 3; ++c) average[h][c] += p[c];
            }
        // Each half has eight pixels; adding 4 before the division rounds to the nearest, so a sum
        // of 100 gives 13 and not 12.
        for (int h = 0; h < 2; ++h)
            for (int c = 0; c < 3; ++c) average[h][c] = (average[h][c] + 4) / 8;
        // Mode 0 stores two separate 4-bit colours. Mode 1 stores a 5-bit colour and a small step
        // from it to the second, which is finer but works only for halves of similar colour.
        for (int diff = 0; diff < 2; ++diff) {
            int code[2][3];
            int base[2][3];
            bool fits = true;
            for (int c = 0; c < 3; ++c) {
                if (!diff) {
                    for (int h = 0; h < 2; ++h) {
                        // Rounds the average to the nearest of 16 levels: 128 gives 2047 / 255 =
                        // 8, which extends back to 136. The fit has to run on that widened colour,
                        // not on the average.
                        code[h][c] = std::min(15, (average[h][c] * 15 + 127) / 255);
                        base[h][c] = extend4(code[h][c]);
                    }
                } else {
                    code[0][c] = std::min(31, (average[0][c] * 31 + 127) / 255);
                    code[1][c] = std::min(31, (average[1][c] * 31 + 127) / 255);
                    const int d = code[1][c] - code[0][c];
                    // The step has three signed bits, so it must lie in -4 to 3 for all three
                    // channels, or this mode is dropped. Mode 0 always fits, so each block still
                    // gets a result.
                    if (d < -4 || d > 3) fits = false;
                    base[0][c] = extend5(code[0][c]);
                    base[1][c] = extend5(code[1][c]);
                }
            }
            if (!fits) continue;
            const Half first = fitHalf(halves[0], base[0]);
            const Half second = fitHalf(halves[1], base[1]);
            const long error = first.error + second.error;
            // A tie keeps the earlier candidate, which means mode 0 before mode 1 and flip 0
            // before flip 1.
            if (bestError >= 0 && error >= bestError) continue;
            uint64_t bits = 0;
            for (int c = 0; c < 3; ++c) {
                // Red takes the top byte of the 64 bits, green the next and blue the third: shifts
                // of 56, 48 and 40.
                const int shift = 56 - c * 8;
                if (!diff) {
                    bits |= static_cast<uint64_t>(code[0][c]) << (shift + 4);
                    bits |= static_cast<uint64_t>(code[1][c]) << shift;
                } else {
                    bits |= static_cast<uint64_t>(code[0][c]) << (shift + 3);
                    // Masking keeps the step's low three bits in two's complement, so -1 is stored
                    // as 7.
                    bits |= static_cast<uint64_t>((code[1][c] - code[0][c]) & 7) << shift;
                }
            }
            // The fourth byte holds both table numbers, then the mode bit and the flip bit, in the
            // places the ETC1 format gives them.
            bits |= static_cast<uint64_t>(first.table) << 37;
            bits |= static_cast<uint64_t>(second.table) << 34;
            bits |= static_cast<uint64_t>(diff) << 33;
            bits |= static_cast<uint64_t>(flip) << 32;
            const Half* fitted[2] = {&first, &second};
            for (int h = 0; h < 2; ++h)
                for (std::size_t p = 0; p < bitOf[h].size(); ++p) {
                    const int index = fitted[h]->index[p];
                    // A pixel's 2-bit index is split: its high bit goes into the upper 16 bits of
                    // the low word, its low bit into the lower 16. The index is written just as
                    // fitHalf found it, so the columns of kEtc1Modifiers must stand in the
                    // format's index order.
                    bits |= static_cast<uint64_t>(index >> 1) << (16 + bitOf[h][p]);
                    bits |= static_cast<uint64_t>(index & 1) << bitOf[h][p];
                }
            bestBits = bits;
            bestError = error;
        }
    }
    // The block is stored with its highest byte first, whatever the byte order of the machine.
    for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(bestBits >> (56 - i * 8));
}

// The header's numbers are big-endian: 1024 becomes the bytes 4 and 0.
void put16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v & 0xff));
}

// A ".pkm" (version "10", ETC1) of an RGBA picture whose sides are multiples of 4.
std::vector<uint8_t> encodePkm(const std::vector<uint8_t>& rgba, int w, int h) {
    std::vector<uint8_t> out = {'P', 'K', 'M', ' ', '1', '0'};
    put16(out, 0);
    // The header holds the size padded to whole blocks and then the true size. They are equal here
    // because the sides are multiples of 4.
    put16(out, w);
    put16(out, h);
    put16(out, w);
    put16(out, h);
    uint8_t block[64];
    uint8_t bytes[8];
    // Blocks follow row by row, left to right. A picture of 1024 x 512 has 256 x 128 of them, so
    // the result is 16 header bytes plus 262,144.
    for (int by = 0; by < h / 4; ++by)
        for (int bx = 0; bx < w / 4; ++bx) {
            for (int y = 0; y < 4; ++y)
                std::copy_n(&rgba[((static_cast<std::size_t>(by) * 4 + y) * w + bx * 4) * 4], 16, block + y * 16);
            encodeBlock(block, bytes);
            out.insert(out.end(), bytes, bytes + 8);
        }
    return out;
}

// --- the pictures -----------------------------------------------------------------

// Steps of a ramp: 16 levels keep the PNG small and still show banding.
float step16(float t) { return std::floor(std::clamp(t, 0.f, 0.999f) * 16.f) / 15.f; }

Rgba card(float u, float v, int x, int y) {
    static const Rgba kBars[8] = {{1, 1, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {0, 1, 0, 1},
                                  {1, 0, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0.12f, 0.12f, 0.12f, 1}};
    // The first matching test wins, so the ring lies over the bands beneath it. It reaches from v
    // 0.26 to 0.64, across the checks and the grey ramp into the start of the coloured one.
    const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.45f) * (v - 0.45f));
    if (r > 0.16f && r < 0.19f) return {1.f, 0.55f, 0.1f, 1};
    // The minimum keeps the index inside the eight bars if u reaches 1.
    if (v > 0.75f) return kBars[std::min(7, static_cast<int>(u * 8.f))];
    if (v > 0.62f) {
        const float t = step16(u);
        return {t, 0.6f * t, 1.f - t, 1};
    }
    if (v > 0.5f) {
        const float t = step16(u);
        return {t, t, t, 1};
    }
    if (v > 0.25f) {
        // Checks of 16, 4 and 1 pixels in three columns.
        const int size = u < 1.f / 3.f ? 16 : u < 2.f / 3.f ? 4 : 1;
        // Uses pixel positions, not u and v, so the edges fall exactly on pixels. With size 16,
        // pixel (20, 5) has 1 + 0, an odd sum, and gets the dark colour.
        const bool on = ((x / size) + (y / size)) % 2 == 0;
        return on ? Rgba{0.95f, 0.95f, 0.9f, 1} : Rgba{0.15f, 0.2f, 0.35f, 1};
    }
    return {0.2f, 0.35f, 0.25f, 1};
}

Rgba background(float, float, int x, int y) {
    // The lines are tested before the checks, so they cover the first pixel row and column of each
    // 80-pixel square.
    if (x % 80 == 0 || y % 80 == 0) return {0.9f, 0.9f, 0.95f, 1};
    const bool on = ((x / 80) + (y / 80)) % 2 == 0;
    return on ? Rgba{0.55f, 0.2f, 0.45f, 1} : Rgba{0.3f, 0.1f, 0.3f, 1};
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test after the write covers a failed open as well, since a stream that did not open
    // fails the write too.
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool writePng(const std::string& path, const tools::SheetFrame& f, std::string& error) {
    std::vector<uint8_t> png;
    if (!engine::encodePng(f.pixels.data(), f.w, f.h, false, png, error)) return false;
    return writeBytes(path, png, error);
}

bool writeAll(const std::string& dir, std::string& error) {
    // The words are painted before anything is saved, so the PNG and the packed picture are made
    // from the same pixels. Writing stops at the first failure, and pictures already written stay.
    tools::SheetFrame picture = tools::paintFrame("card", kCard, kCard, card);
    tools::WordsStyle words;
    words.size = 56.f;
    words.cy = 0.88f;
    tools::drawWords("TEXTURE", picture, words);
    if (!writePng(dir + "/nc_512x512_test_texture_out.png", picture, error)) return false;
    // The colour on the left, its alpha (opaque: white) on the right.
    std::vector<uint8_t> packed(static_cast<std::size_t>(kCard) * 2 * kCard * 4, 255);
    // Copies each row of 2048 bytes to the start of a row of 4096. The right half is not touched
    // and keeps its fill of 255, which is the white alpha mask.
    for (int y = 0; y < kCard; ++y)
        std::copy_n(&picture.pixels[static_cast<std::size_t>(y) * kCard * 4], kCard * 4,
                    &packed[static_cast<std::size_t>(y) * kCard * 2 * 4]);
    if (!writeBytes(dir + "/512x512_test_texture_out_as.pkm", encodePkm(packed, kCard * 2, kCard), error)) return false;
    return writePng(dir + "/shader_test_bg_out.png", tools::paintFrame("bg", kBackWidth, kBackHeight, background),
                    error);
}

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: etc_textures [--out DIR]\n"
                 "Draws the texture test's pictures into DIR (default: the current folder; the\n"
                 "project keeps them in Resources/): the test card as PNG and as ETC1 \".pkm\"\n"
                 "(alpha in the right half), and the background picture.\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = ".";
    // A status of 0 or more means the run ends here with it; a negative one means go on and draw
    // into `out`.
    if (const int status = toolargs::readOutFolder(argc, argv, "etc_textures", usage, out); status >= 0) return status;
    std::string error;
    if (!writeAll(out, error)) {
        std::fprintf(stderr, "etc_textures: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
