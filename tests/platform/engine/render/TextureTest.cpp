/*
 * Follows picture bytes on their way to a texture: PNG decoding, PKM and ETC1 reading, the cache
 * with its keys and removals, sampling, and the size and extension settings. The tests make their
 * own files, through the render kit or byte by byte with pkmFile and HandPng where a header,
 * checksum or row has to be wrong on purpose. Fixture tests load through the cache and read pixels
 * back, while decoder tests pass bytes straight to decodePng, parsePkmHeader and decodeEtc1Block.
 * A failed load is expected to give null.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "RenderTestKit.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Configuration.h"
#include "engine/render/Image.h"
#include "engine/render/PkmFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/EngineTest.h"

using engine::Color4B;
using engine::Texture2D;
using engine::TextureCache;

namespace {

class TextureTest : public testkit::EngineTest {
protected:
    TextureCache* cache() { return TextureCache::getInstance(); }
    rendertest::TempDir dir;
};

// A PKM v1 ETC1 file of the given sizes filled with one repeated block.
std::vector<uint8_t> pkmFile(uint16_t pw, uint16_t ph, uint16_t w, uint16_t h, const uint8_t block[8],
                             const char* version = "10", uint16_t type = 0) {
    std::vector<uint8_t> f = {'P', 'K', 'M', ' ', static_cast<uint8_t>(version[0]), static_cast<uint8_t>(version[1])};
    // The five numbers follow the six characters in this fixed order, high byte first, which makes
    // a header of 16 bytes. Nothing is checked here, so a test can ask for sizes that contradict
    // each other.
    for (uint16_t v : {type, pw, ph, w, h}) {
        f.push_back(static_cast<uint8_t>(v >> 8));
        f.push_back(static_cast<uint8_t>(v & 0xff));
    }
    // A block of 8 bytes covers 4x4 pixels, so 16x8 takes 4 * 2 = 8 blocks. A padded side that is
    // no multiple of 4 is rounded down: 6x4 gets one block.
    const std::size_t blocks = std::size_t(pw / 4) * (ph / 4);
    for (std::size_t i = 0; i < blocks; ++i) f.insert(f.end(), block, block + 8);
    return f;
}

// A PNG made byte by byte, so a case can pick each row's filter, split the
// data over IDAT chunks and damage one part.
struct HandPng {
    // The defaults describe a valid RGBA file. A case changes the fields it is about and then
    // calls bytes().
    int w = 3, h = 4;
    bool alpha = true;
    std::vector<int> filters = {0, 1, 2, 3, 4};  // row y takes filters[y % size]
    std::size_t idatParts = 1;
    std::size_t headPiece = 0, tailPiece = 0;  // bytes of the stream's start and end in chunks of their own
    uint8_t windowHeader = 0x78;  // the zlib header's first byte (0x78: the 32K window)
    std::vector<uint8_t> extraChunk;  // a whole chunk put before the data
    std::vector<uint8_t> afterStream;  // bytes after the zlib stream, inside IDAT
    bool badCrc = false, badAdler = false, dropLastRow = false;
    // Negative spoils no row; a row number gives that row the unknown filter 5.
    int badFilterRow = -1;

    // Few values, so that Paeth takes each of its three neighbours and meets
    // its ties; the sums of the average filter overflow a byte.
    std::vector<uint8_t> pixels() const {
        // Four bytes per pixel even for an RGB file, because the decoder's output is RGBA in both
        // cases and is compared with this. The channels take their values from 0, 85, 170 and 255.
        std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 2654435761u >> 13) % 4 * 85);
        if (!alpha)
            for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        return px;
    }

    // PNG stores lengths, sizes and checksums with the high byte first, and so does zlib for its
    // Adler-32.
    static void be32(std::vector<uint8_t>& out, uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
    }
    static uint32_t crc(const uint8_t* p, std::size_t n) {
        uint32_t c = 0xffffffffu;
        for (std::size_t i = 0; i < n; ++i) {
            c ^= p[i];
            // `0u - (c & 1u)` is all ones when the lowest bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    }
    static std::vector<uint8_t> chunk(const char* type, const std::vector<uint8_t>& body, bool damaged = false) {
        std::vector<uint8_t> out;
        be32(out, static_cast<uint32_t>(body.size()));
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), body.begin(), body.end());
        // The checksum covers the type and the body but not the length, hence the start at byte 4
        // and the 4 added to the size. Damage flips its lowest bit and leaves the body as it was,
        // so it is the check alone that can fail.
        be32(out, crc(out.data() + 4, body.size() + 4) ^ (damaged ? 1u : 0u));
        return out;
    }

    std::vector<uint8_t> bytes() const {
        const int bpp = alpha ? 4 : 3;
        const std::vector<uint8_t> px = pixels();
        // Neighbours left of or above the picture count as 0, which is what PNG filters prescribe.
        // Without the test the first row and column would read outside px.
        auto at = [&](int x, int y, int c) -> int {
            return x < 0 || y < 0 ? 0 : px[(static_cast<std::size_t>(y) * w + x) * 4 + c];
        };
        std::vector<uint8_t> raw;
        // Dropping the last row shortens the data while the header still announces h rows.
        for (int y = 0; y < (dropLastRow ? h - 1 : h); ++y) {
            const int filter = y == badFilterRow ? 5 : filters[static_cast<std::size_t>(y) % filters.size()];
            raw.push_back(static_cast<uint8_t>(filter));
            for (int x = 0; x < w; ++x) {
                // An RGB file takes the first three of the four bytes kept per pixel. A filter's
                // left neighbour is the same channel one pixel back, not the previous byte.
                for (int c = 0; c < bpp; ++c) {
                    const int v = at(x, y, c), a = at(x - 1, y, c), b = at(x, y - 1, c), d = at(x - 1, y - 1, c);
                    // The distances of the left, upper and upper left neighbours from the estimate
                    // a + b - d. Ties go to the left one, then to the upper one; a decoder uses
                    // the same order, and another one here would produce bytes that decode to
                    // different pixels.
                    const int pa = std::abs(b - d), pb = std::abs(a - d), pc = std::abs(a + b - 2 * d);
                    const int paeth = pa <= pb && pa <= pc ? a : (pb <= pc ? b : d);
                    // Indexed by the filter number. The sixth entry serves a spoiled row, so
                    // filter 5 stays inside the array and stores the bytes unfiltered.
                    const int predicted[] = {0, a, b, (a + b) / 2, paeth, 0};
                    // The difference wraps modulo 256 and the decoder's addition wraps back: 85
                    // predicted as 170 is stored as 171, and 171 + 170 = 341 leaves 85.
                    raw.push_back(static_cast<uint8_t>(v - predicted[filter]));
                }
            }
        }
        // zlib: one stored block, then the Adler-32 of what it holds.
        std::vector<uint8_t> z = {windowHeader, 0};
        // The two header bytes, read as one number, have to be a multiple of 31. For 0x78 the
        // remainder of 30720 is 30, so the second byte is 1; for 0x48 it is 18, which gives 13.
        z[1] = static_cast<uint8_t>(31 - (z[0] * 256 % 31));
        // A stored block gives its length in 16 bits and then the complement, both low byte first,
        // so the rows must not exceed 65535 bytes. The default picture has 4 rows of 1 + 3 * 4
        // bytes, 52 in all.
        const uint16_t n = static_cast<uint16_t>(raw.size());
        z.insert(z.end(), {1, static_cast<uint8_t>(n & 0xff), static_cast<uint8_t>(n >> 8),
                           static_cast<uint8_t>(~n & 0xff), static_cast<uint8_t>((~n >> 8) & 0xff)});
        z.insert(z.end(), raw.begin(), raw.end());
        uint32_t s1 = 1, s2 = 0;
        for (uint8_t b : raw) {
            // s1 sums the bytes and s2 sums the successive values of s1, which makes the checksum
            // depend on the order of the bytes as well.
            s1 = (s1 + b) % 65521;
            s2 = (s2 + s1) % 65521;
        }
        be32(z, ((s2 << 16) | s1) ^ (badAdler ? 1u : 0u));
        z.insert(z.end(), afterStream.begin(), afterStream.end());

        std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        std::vector<uint8_t> ihdr;
        be32(ihdr, static_cast<uint32_t>(w));
        be32(ihdr, static_cast<uint32_t>(h));
        // Eight bits per channel, then colour type 6 for RGBA or 2 for RGB. The zeros select the
        // standard compression and filter methods and no interlacing.
        ihdr.insert(ihdr.end(), {8, static_cast<uint8_t>(alpha ? 6 : 2), 0, 0, 0});
        // The extra chunk goes between the header and the data because tRNS has to come before the
        // first IDAT. Left empty, it adds nothing.
        for (const auto& part : {chunk("IHDR", ihdr), extraChunk}) out.insert(out.end(), part.begin(), part.end());
        // The data in `idatParts` pieces, the first one empty when there are several.
        std::vector<std::size_t> cuts = {0};
        // The default stream has 2 + 5 + 52 + 4 = 63 bytes. Four parts put cuts at 0, 0, 21, 42
        // and 63: one empty chunk and three of 21 bytes.
        for (std::size_t i = 1; i < idatParts; ++i) cuts.push_back(z.size() * (i - 1) / (idatParts - 1));
        if (headPiece) cuts.push_back(headPiece);
        if (tailPiece) cuts.push_back(z.size() - tailPiece);
        cuts.push_back(z.size());
        // The head and tail cuts are appended after the even ones, so they have to be sorted
        // before each neighbouring pair can serve as a range.
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            const auto part =
                chunk("IDAT", std::vector<uint8_t>(z.begin() + cuts[i], z.begin() + cuts[i + 1]), badCrc && i == 0);
            out.insert(out.end(), part.begin(), part.end());
        }
        const auto end = chunk("IEND", {});
        out.insert(out.end(), end.begin(), end.end());
        return out;
    }
};

const uint8_t kPlainBlock[8] = {0x8F, 0x4F, 0x2F, 0x04, 0x00, 0x02, 0x00, 0x02};

}  // namespace

TEST_F(TextureTest, PngWithAlphaIsPremultipliedOnLoad) {
    const std::string path = dir.file("a.png");
    rendertest::writePng(path, rendertest::solidPixels(4, 2, Color4B(200, 100, 50, 128)), 4, 2);
    Texture2D* t = cache()->addImage(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 4);
    EXPECT_EQ(t->getPixelsHigh(), 2);
    EXPECT_EQ(t->getContentSize(), engine::Size(4, 2));
    EXPECT_TRUE(t->hasPremultipliedAlpha());
    // (c * a + 127) / 255
    EXPECT_EQ(t->getPixel(3, 1), Color4B(100, 50, 25, 128));
}

TEST_F(TextureTest, EveryAlphaPremultipliesByTheSameRoundingTheClearAndOpaqueOnesToo) {
    const uint8_t alphas[] = {0, 1, 2, 127, 128, 253, 254, 255};
    const uint8_t channels[] = {255, 200, 1};
    const int w = static_cast<int>(sizeof alphas);
    std::vector<uint8_t> px;
    // One pixel per alpha in a single row, so x is also the index into `alphas`.
    for (uint8_t a : alphas) px.insert(px.end(), {channels[0], channels[1], channels[2], a});
    const std::string path = dir.file("alphas.png");
    rendertest::writePng(path, px, w, 1);
    Texture2D* t = cache()->addImage(path);
    ASSERT_NE(t, nullptr);
    for (int x = 0; x < w; ++x) {
        const unsigned a = alphas[x];
        // Adding 127 before the division rounds to the nearest value. A channel of 1 gives (127 +
        // 127) / 255 = 0 at alpha 127 and (128 + 127) / 255 = 1 at alpha 128. Alpha 0 gives 0 and
        // alpha 255 gives the channel back unchanged.
        auto times = [a](unsigned c) { return static_cast<uint8_t>((c * a + 127) / 255); };
        EXPECT_EQ(t->getPixel(x, 0), Color4B(times(channels[0]), times(channels[1]), times(channels[2]), alphas[x]))
            << "alpha " << a;
    }
}

TEST_F(TextureTest, PngWithoutAlphaStaysStraight) {
    const std::string path = rendertest::writeSolidPng(dir, "rgb.png", 3, 3, Color4B(10, 20, 30, 255), false);
    Texture2D* t = cache()->addImage(path);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->hasPremultipliedAlpha());
    EXPECT_EQ(t->getPixel(1, 1), Color4B(10, 20, 30, 255));
}

TEST_F(TextureTest, PixelRowsStartAtTheTop) {
    std::vector<uint8_t> px = rendertest::solidPixels(1, 2, Color4B(0, 0, 0, 255));
    px[0] = 255;  // top pixel red
    const std::string path = dir.file("rows.png");
    rendertest::writePng(path, px, 1, 2);
    Texture2D* t = cache()->addImage(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixel(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(t->getPixel(0, 1), Color4B(0, 0, 0, 255));
    // With nearest sampling v 0.1 falls in the top row and v 0.9 in the bottom one, so v grows
    // downwards just as the row index does.
    t->setAliasTexParameters();
    EXPECT_FLOAT_EQ(t->sample(0.5f, 0.1f).r, 1.f);
    EXPECT_FLOAT_EQ(t->sample(0.5f, 0.9f).r, 0.f);
}

// Every row filter, RGB and RGBA, one data chunk or several, with and without
// what the game's own files never carry: each decodes to its pixels, and each
// damage is refused.
TEST(PngDecode, FiltersChunksAndDamage) {
    const std::vector<uint8_t> text = HandPng::chunk("tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x'});
    std::vector<uint8_t> key;  // tRNS of an RGB file: the first pixel's colour is clear
    // tRNS stores each sample in 16 bits with the high byte first, hence the 0 before each value.
    // Turning alpha off changes just the fourth byte of a pixel, so the colours of a default
    // object also hold for the RGB file.
    for (int c = 0; c < 3; ++c) key.insert(key.end(), {0, HandPng().pixels()[static_cast<std::size_t>(c)]});
    const std::vector<uint8_t> trns = HandPng::chunk("tRNS", key);
    struct Case {
        const char* name;
        // Gets a fresh, valid HandPng and alters it before its bytes are made.
        std::function<void(HandPng&)> make;
        bool decodes;
    };
    // A wrong Adler-32 appears twice with different results: in the same chunk as the pixel data
    // it refuses the file, while in a last chunk of its own the picture still decodes. With
    // tailPiece 2 the checksum is split in the middle, and with headPiece 1 the two zlib header
    // bytes are.
    const std::vector<Case> cases = {
        {"every filter, RGBA", [](HandPng&) {}, true},
        {"every filter, RGB", [](HandPng& p) { p.alpha = false; }, true},
        {"each filter alone", [](HandPng& p) { p.h = 5, p.filters = {4, 3, 2, 1, 0}; }, true},
        {"one pixel wide", [](HandPng& p) { p.w = 1; }, true},
        {"several data chunks", [](HandPng& p) { p.idatParts = 4; }, true},
        {"RGB in several data chunks", [](HandPng& p) { p.alpha = false, p.idatParts = 3; }, true},
        {"the checksum over two chunks", [](HandPng& p) { p.tailPiece = 2; }, true},
        {"the checksum alone", [](HandPng& p) { p.tailPiece = 4; }, true},
        {"the header over two chunks", [](HandPng& p) { p.headPiece = 1; }, true},
        {"a damaged checksum in a chunk of its own", [](HandPng& p) { p.badAdler = true, p.tailPiece = 4; }, true},
        {"a text chunk", [&](HandPng& p) { p.extraChunk = text; }, true},
        {"a transparent colour", [&](HandPng& p) { p.alpha = false, p.extraChunk = trns; }, true},
        {"a smaller window", [](HandPng& p) { p.windowHeader = 0x48; }, true},
        {"a damaged chunk", [](HandPng& p) { p.badCrc = true; }, false},
        {"a damaged checksum", [](HandPng& p) { p.badAdler = true; }, false},
        {"an unknown filter", [](HandPng& p) { p.badFilterRow = 2; }, false},
        {"a row short", [](HandPng& p) { p.dropLastRow = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandPng png;
        c.make(png);
        const std::vector<uint8_t> bytes = png.bytes();
        engine::DecodedPng out;
        std::string error;
        ASSERT_EQ(engine::decodePng(bytes.data(), bytes.size(), out, error), c.decodes) << error;
        // A refusal has to give a reason and leave no pixels, so that a caller cannot take part of
        // a picture for the whole.
        if (!c.decodes) {
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(out.pixels.empty());
            continue;
        }
        std::vector<uint8_t> expected = png.pixels();
        const bool keyed = !png.extraChunk.empty() && png.extraChunk == trns;
        // Each pixel with the first pixel's colour turns clear, wherever it lies. The comparison
        // reads three bytes, so clearing the alpha of the first pixel does not disturb the later
        // ones.
        for (std::size_t i = 0; keyed && i < expected.size(); i += 4)
            if (std::equal(&expected[i], &expected[i] + 3, expected.begin())) expected[i + 3] = 0;
        EXPECT_EQ(out.width, png.w);
        EXPECT_EQ(out.height, png.h);
        // A transparent colour makes an RGB file count as having alpha.
        EXPECT_EQ(out.hasAlpha, png.alpha || keyed);
        EXPECT_EQ(out.pixels, expected);
    }
}

TEST_F(TextureTest, BadFilesGiveNullAndALogLine) {
    const std::string good = rendertest::writeSolidPng(dir, "good.png", 8, 8, Color4B(1, 2, 3, 255));
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> content;
    };
    // Forty bytes hold the 8-byte signature and the 25-byte IHDR chunk and end 7 bytes into the
    // next chunk. The other rows have no bytes, no signature, or the signature alone.
    const std::vector<Case> cases = {
        {"truncated.png", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40)},
        {"empty.png", {}},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}},
        {"signature-only.png", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rendertest::writeBytes(dir.file(c.name), c.content);
        rendertest::LogCapture logs;
        EXPECT_EQ(cache()->addImage(dir.file(c.name)), nullptr);
        EXPECT_TRUE(logs.contains(c.name));
    }
    rendertest::LogCapture logs;
    EXPECT_EQ(cache()->addImage(dir.file("missing.png")), nullptr);
    EXPECT_TRUE(logs.contains("missing.png"));
    // None of the failures may leave an entry behind.
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureTest, CacheKeysByFullPathAndFindsRelativeNames) {
    rendertest::writeSolidPng(dir, "k.png", 2, 2, Color4B(9, 9, 9, 255));
    engine::FileUtils::getInstance()->addSearchPath(dir.path(), true);
    Texture2D* byName = cache()->addImage("k.png");
    ASSERT_NE(byName, nullptr);
    // The bare name was resolved through the search path and the full path became the key, so both
    // spellings lead to one texture and one entry.
    EXPECT_EQ(cache()->addImage(dir.file("k.png")), byName);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_EQ(cache()->getKeyForTexture(byName), dir.file("k.png"));
    EXPECT_EQ(cache()->textureForKey("k.png"), byName);
    EXPECT_EQ(cache()->textureForKey("other.png"), nullptr);
    // Removal resolves the bare name in the same way, although the stored key is the full path.
    cache()->removeTextureForKey("k.png");
    EXPECT_EQ(cache()->textureForKey("k.png"), nullptr);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureTest, RemoveUnusedKeepsTexturesInUse) {
    Texture2D* used = cache()->addImage(rendertest::writeSolidPng(dir, "used.png", 2, 2, Color4B()));
    Texture2D* idle = cache()->addImage(rendertest::writeSolidPng(dir, "idle.png", 2, 2, Color4B()));
    ASSERT_TRUE(used && idle);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(used);
    // The sprite needs a reference of its own to outlive the pump step, and while it lives it
    // keeps `used` referenced.
    sprite->retain();
    pump.step();  // the frame pool lets go of what it held
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->textureForKey(dir.file("used.png")), used);
    EXPECT_EQ(cache()->textureForKey(dir.file("idle.png")), nullptr);
    sprite->release();
    // With the sprite gone, nothing but the cache refers to the texture, so this second pass
    // removes it.
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureTest, UIImagesAndHandMadeTexturesUseTheirKey) {
    engine::Image* image = engine::Image::create();
    const auto px = rendertest::solidPixels(2, 2, Color4B(255, 0, 0, 255));
    ASSERT_TRUE(image->initWithRawData(px.data(), 2, 2, true, false));
    Texture2D* t = cache()->addUIImage(image, "made:red");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cache()->textureForKey("made:red"), t);
    // A key that is taken returns the texture already there, so no second one is made from the
    // image.
    EXPECT_EQ(cache()->addUIImage(image, "made:red"), t);
    // The offered texture has no data and its key is in use; the cache refuses it and says so by
    // its result.
    EXPECT_FALSE(cache()->addTexture(Texture2D::create(), "made:red"));
    cache()->removeTexture(t);
    EXPECT_EQ(cache()->textureForKey("made:red"), nullptr);
}

TEST_F(TextureTest, LargestTextureSizeIsASettingOfTheGpu) {
    auto* config = engine::Configuration::getInstance();
    EXPECT_EQ(config->getMaxTextureSize(), 4096);
    const std::string path = rendertest::writeSolidPng(dir, "big.png", 32, 16, Color4B());
    // The picture is 32 pixels wide, past this limit, although its height of 16 would fit.
    config->setMaxTextureSize(16);
    rendertest::LogCapture logs;
    EXPECT_EQ(cache()->addImage(path), nullptr);
    EXPECT_TRUE(logs.contains("largest texture size"));
    // A side equal to the limit is allowed. The same path loads now, so the earlier refusal was
    // not remembered.
    config->setMaxTextureSize(32);
    EXPECT_NE(cache()->addImage(path), nullptr);
}

TEST_F(TextureTest, ExtensionStringIsSettable) {
    auto* config = engine::Configuration::getInstance();
    EXPECT_TRUE(config->checkForGLExtension("GL_OES_compressed_ETC1_RGB8_texture"));
    EXPECT_FALSE(config->checkForGLExtension("GL_QCOM"));
    EXPECT_FALSE(config->checkForGLExtension(""));
    config->setGLExtensions("GL_QCOM_tiled_rendering GL_OES_rgb8_rgba8");
    // The text is looked for inside the extension string, not as a whole name: GL_QCOM is found at
    // the start of GL_QCOM_tiled_rendering.
    EXPECT_TRUE(config->checkForGLExtension("GL_QCOM"));
    EXPECT_EQ(config->getGLExtensions(), "GL_QCOM_tiled_rendering GL_OES_rgb8_rgba8");
}

TEST_F(TextureTest, SettingsReturnToDefaultsOnReset) {
    auto* config = engine::Configuration::getInstance();
    config->setMaxTextureSize(1024);
    config->setGLExtensions("GL_QCOM");
    // The pointer taken before the reset is used after it, so the reset has to restore the values
    // of the same object, not replace it.
    engine::resetAllState();
    EXPECT_EQ(config->getMaxTextureSize(), 4096);
    EXPECT_FALSE(config->checkForGLExtension("GL_QCOM"));
}

TEST_F(TextureTest, BilinearBlendsNeighboursNearestPicksOne) {
    const uint8_t px[] = {0, 0, 0, 255, 255, 255, 255, 255};
    Texture2D* t = Texture2D::create();
    ASSERT_TRUE(t->initWithData(px, 2, 1, false));
    EXPECT_EQ(t->getFilter(), engine::GL_LINEAR);
    // The two texel centres lie at u 0.25 and 0.75, so 0.5 is halfway between them and mixes black
    // and white equally.
    EXPECT_NEAR(t->sample(0.5f, 0.5f).r, 0.5f, 1e-6);
    EXPECT_NEAR(t->sample(0.0f, 0.5f).r, 0.f, 1e-6);  // clamped to the edge
    t->setAliasTexParameters();
    // Nearest takes the texel the point falls in: 0.5 * 2 = 1 is the second one, 0.49 * 2 = 0.98
    // still the first.
    EXPECT_FLOAT_EQ(t->sample(0.5f, 0.5f).r, 1.f);
    EXPECT_FLOAT_EQ(t->sample(0.49f, 0.5f).r, 0.f);
}

// --- ETC -----------------------------------------------------------------------------

TEST(PkmHeader, ReadsValidHeaders) {
    // The blocks cover the padded 8x4, and 6x3 is the picture inside it. Different values for all
    // four sizes would expose fields read in the wrong order.
    const auto file = pkmFile(8, 4, 6, 3, kPlainBlock, "20");
    engine::PkmHeader h;
    std::string error;
    ASSERT_TRUE(engine::parsePkmHeader(file.data(), file.size(), h, error)) << error;
    EXPECT_STREQ(h.version, "20");
    EXPECT_EQ(h.dataType, 0);
    EXPECT_EQ(h.paddedWidth, 8);
    EXPECT_EQ(h.paddedHeight, 4);
    EXPECT_EQ(h.width, 6);
    EXPECT_EQ(h.height, 3);
}

TEST(PkmHeader, RefusesBrokenHeaders) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // A valid file of 16 header bytes and one block of 8. The next two copies change one character
    // each, and the truncated one lacks the last byte of its block.
    auto good = pkmFile(4, 4, 4, 4, kPlainBlock);
    auto magic = good;
    magic[0] = 'X';
    auto version = good;
    version[4] = '3';
    auto truncated = std::vector<uint8_t>(good.begin(), good.end() - 1);
    const std::vector<Case> cases = {
        {"short", std::vector<uint8_t>(good.begin(), good.begin() + 10), "too short"},
        {"magic", magic, "magic"},
        {"version", version, "version"},
        {"truncated data", truncated, "ends early"},
        {"padding smaller than the image", pkmFile(4, 4, 8, 4, kPlainBlock), "padded"},
        {"padding not a multiple of 4", pkmFile(6, 4, 5, 4, kPlainBlock), "padded"},
        {"empty image", pkmFile(4, 4, 0, 4, kPlainBlock), "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PkmHeader h;
        std::string error;
        EXPECT_FALSE(engine::parsePkmHeader(c.bytes.data(), c.bytes.size(), h, error));
        // Checking the message keeps a row from passing because it was refused for some other
        // reason.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(Etc1Block, DecodesIndividualAndDifferentialModes) {
    uint8_t rgba[64];
    engine::decodeEtc1Block(kPlainBlock, rgba);
    auto at = [&](int x, int y) {
        // Decoded pixels lie row by row from the top, four to a row and four bytes each, which
        // makes the 64 bytes of `rgba`.
        const uint8_t* p = rgba + (y * 4 + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // Left half: base (136, 68, 34), table 0; index 0 is +2, index 3 (pixel 0,1) is -8.
    EXPECT_EQ(at(0, 0), Color4B(138, 70, 36, 255));
    EXPECT_EQ(at(0, 1), Color4B(128, 60, 26, 255));
    // Right half: base white, table 1, +5 clamps.
    EXPECT_EQ(at(3, 0), Color4B(255, 255, 255, 255));

    // Differential, flipped: R 16 with delta -1 (132, then 123), G/B 0; table 2 and 0, index 0.
    const uint8_t diff[8] = {0x87, 0x00, 0x00, 0x43, 0, 0, 0, 0};
    engine::decodeEtc1Block(diff, rgba);
    EXPECT_EQ(at(1, 0), Color4B(141, 9, 9, 255));   // top half: 132 + 9
    EXPECT_EQ(at(1, 3), Color4B(125, 2, 2, 255));   // bottom half: 123 + 2
}

TEST_F(TextureTest, EtcTexturesKeepAlphaInTheRightHalf) {
    const std::string path = dir.file("probe.pkm");
    rendertest::writeBytes(path, pkmFile(16, 8, 16, 8, kPlainBlock));
    Texture2D* t = cache()->addImage(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelFormat(), engine::PixelFormat::ETC1);
    EXPECT_TRUE(t->hasETC1Alpha());
    EXPECT_FALSE(t->hasPremultipliedAlpha());
    EXPECT_EQ(t->getPixelsWide(), 16);
    // The right half holds alpha and is not shown, so the content is 8 wide while the texture
    // keeps its 16 pixels. Turning ETC1 alpha off brings the full width back.
    EXPECT_EQ(t->getContentSize(), engine::Size(8, 8));
    // Column 4 starts the second block, a repeat of the first, so the colour is that of pixel (0,
    // 0) in the block test. Alpha reads 255, so getPixel returns the stored colour without
    // consulting the right half.
    EXPECT_EQ(t->getPixel(4, 0), Color4B(138, 70, 36, 255));
    t->setETC1Alpha(false);
    EXPECT_EQ(t->getContentSize(), engine::Size(16, 8));
}

TEST_F(TextureTest, BrokenEtcFilesGiveNull) {
    // Six bytes end inside the 16-byte header, so the sizes cannot be read.
    rendertest::writeBytes(dir.file("short.pkm"), {'P', 'K', 'M', ' ', '1', '0'});
    rendertest::LogCapture logs;
    EXPECT_EQ(cache()->addImage(dir.file("short.pkm")), nullptr);
    EXPECT_EQ(cache()->addETCImage(dir.file("absent.pkm")), nullptr);
    EXPECT_TRUE(logs.contains("absent.pkm"));
}
