#include <gtest/gtest.h>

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
    for (uint16_t v : {type, pw, ph, w, h}) {
        f.push_back(static_cast<uint8_t>(v >> 8));
        f.push_back(static_cast<uint8_t>(v & 0xff));
    }
    const std::size_t blocks = std::size_t(pw / 4) * (ph / 4);
    for (std::size_t i = 0; i < blocks; ++i) f.insert(f.end(), block, block + 8);
    return f;
}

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
    for (uint8_t a : alphas) px.insert(px.end(), {channels[0], channels[1], channels[2], a});
    const std::string path = dir.file("alphas.png");
    rendertest::writePng(path, px, w, 1);
    Texture2D* t = cache()->addImage(path);
    ASSERT_NE(t, nullptr);
    for (int x = 0; x < w; ++x) {
        const unsigned a = alphas[x];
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
    t->setAliasTexParameters();
    EXPECT_FLOAT_EQ(t->sample(0.5f, 0.1f).r, 1.f);
    EXPECT_FLOAT_EQ(t->sample(0.5f, 0.9f).r, 0.f);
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
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureTest, CacheKeysByFullPathAndFindsRelativeNames) {
    rendertest::writeSolidPng(dir, "k.png", 2, 2, Color4B(9, 9, 9, 255));
    engine::FileUtils::getInstance()->addSearchPath(dir.path(), true);
    Texture2D* byName = cache()->addImage("k.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(cache()->addImage(dir.file("k.png")), byName);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_EQ(cache()->getKeyForTexture(byName), dir.file("k.png"));
    EXPECT_EQ(cache()->textureForKey("k.png"), byName);
    EXPECT_EQ(cache()->textureForKey("other.png"), nullptr);
    cache()->removeTextureForKey("k.png");
    EXPECT_EQ(cache()->textureForKey("k.png"), nullptr);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureTest, RemoveUnusedKeepsTexturesInUse) {
    Texture2D* used = cache()->addImage(rendertest::writeSolidPng(dir, "used.png", 2, 2, Color4B()));
    Texture2D* idle = cache()->addImage(rendertest::writeSolidPng(dir, "idle.png", 2, 2, Color4B()));
    ASSERT_TRUE(used && idle);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(used);
    sprite->retain();
    pump.step();  // the frame pool lets go of what it held
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->textureForKey(dir.file("used.png")), used);
    EXPECT_EQ(cache()->textureForKey(dir.file("idle.png")), nullptr);
    sprite->release();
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
    EXPECT_EQ(cache()->addUIImage(image, "made:red"), t);
    EXPECT_FALSE(cache()->addTexture(Texture2D::create(), "made:red"));
    cache()->removeTexture(t);
    EXPECT_EQ(cache()->textureForKey("made:red"), nullptr);
}

TEST_F(TextureTest, LargestTextureSizeIsASettingOfTheGpu) {
    auto* config = engine::Configuration::getInstance();
    EXPECT_EQ(config->getMaxTextureSize(), 4096);
    const std::string path = rendertest::writeSolidPng(dir, "big.png", 32, 16, Color4B());
    config->setMaxTextureSize(16);
    rendertest::LogCapture logs;
    EXPECT_EQ(cache()->addImage(path), nullptr);
    EXPECT_TRUE(logs.contains("largest texture size"));
    config->setMaxTextureSize(32);
    EXPECT_NE(cache()->addImage(path), nullptr);
}

TEST_F(TextureTest, ExtensionStringIsSettable) {
    auto* config = engine::Configuration::getInstance();
    EXPECT_TRUE(config->checkForGLExtension("GL_OES_compressed_ETC1_RGB8_texture"));
    EXPECT_FALSE(config->checkForGLExtension("GL_QCOM"));
    EXPECT_FALSE(config->checkForGLExtension(""));
    config->setGLExtensions("GL_QCOM_tiled_rendering GL_OES_rgb8_rgba8");
    EXPECT_TRUE(config->checkForGLExtension("GL_QCOM"));
    EXPECT_EQ(config->getGLExtensions(), "GL_QCOM_tiled_rendering GL_OES_rgb8_rgba8");
}

TEST_F(TextureTest, SettingsReturnToDefaultsOnReset) {
    auto* config = engine::Configuration::getInstance();
    config->setMaxTextureSize(1024);
    config->setGLExtensions("GL_QCOM");
    engine::resetAllState();
    EXPECT_EQ(config->getMaxTextureSize(), 4096);
    EXPECT_FALSE(config->checkForGLExtension("GL_QCOM"));
}

TEST_F(TextureTest, BilinearBlendsNeighboursNearestPicksOne) {
    const uint8_t px[] = {0, 0, 0, 255, 255, 255, 255, 255};
    Texture2D* t = Texture2D::create();
    ASSERT_TRUE(t->initWithData(px, 2, 1, false));
    EXPECT_EQ(t->getFilter(), engine::GL_LINEAR);
    EXPECT_NEAR(t->sample(0.5f, 0.5f).r, 0.5f, 1e-6);
    EXPECT_NEAR(t->sample(0.0f, 0.5f).r, 0.f, 1e-6);  // clamped to the edge
    t->setAliasTexParameters();
    EXPECT_FLOAT_EQ(t->sample(0.5f, 0.5f).r, 1.f);
    EXPECT_FLOAT_EQ(t->sample(0.49f, 0.5f).r, 0.f);
}

// --- ETC -----------------------------------------------------------------------------

TEST(PkmHeader, ReadsValidHeaders) {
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
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(Etc1Block, DecodesIndividualAndDifferentialModes) {
    uint8_t rgba[64];
    engine::decodeEtc1Block(kPlainBlock, rgba);
    auto at = [&](int x, int y) {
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
    EXPECT_EQ(t->getContentSize(), engine::Size(8, 8));
    EXPECT_EQ(t->getPixel(4, 0), Color4B(138, 70, 36, 255));
    t->setETC1Alpha(false);
    EXPECT_EQ(t->getContentSize(), engine::Size(16, 8));
}

TEST_F(TextureTest, BrokenEtcFilesGiveNull) {
    rendertest::writeBytes(dir.file("short.pkm"), {'P', 'K', 'M', ' ', '1', '0'});
    rendertest::LogCapture logs;
    EXPECT_EQ(cache()->addImage(dir.file("short.pkm")), nullptr);
    EXPECT_EQ(cache()->addETCImage(dir.file("absent.pkm")), nullptr);
    EXPECT_TRUE(logs.contains("absent.pkm"));
}
