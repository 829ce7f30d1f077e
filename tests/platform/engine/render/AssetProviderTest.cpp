#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "RenderTestKit.h"
#include "engine/io/FileUtils.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/EngineTest.h"

namespace {

// Files the application downloaded, by the name the game asks for.
std::map<std::string, std::string>& downloads() {
    static std::map<std::string, std::string> files;
    return files;
}
std::vector<std::string>& asked() {
    static std::vector<std::string> names;
    return names;
}

unsigned char* provide(const char* name, unsigned long* size) {
    asked().push_back(name);
    auto it = downloads().find(name);
    if (it == downloads().end()) return nullptr;
    auto* bytes = new unsigned char[it->second.size()];
    std::memcpy(bytes, it->second.data(), it->second.size());
    *size = it->second.size();
    return bytes;
}

std::string png(engine::Color4B c) {
    std::vector<uint8_t> out;
    std::string error;
    const auto pixels = rendertest::solidPixels(32, 16, c);
    EXPECT_TRUE(engine::encodePng(pixels.data(), 32, 16, true, out, error)) << error;
    return std::string(out.begin(), out.end());
}

class AssetProviderTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        downloads().clear();
        asked().clear();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
        rendertest::writeText(dir.file("a.txt"), "packaged");
        rendertest::writeSolidPng(dir, "t.png", 32, 16, engine::Color4B(0, 0, 255, 255));
        rendertest::writeSolidPng(dir, "sheet.png", 32, 16, engine::Color4B(0, 0, 255, 255));
    }
    rendertest::TempDir dir;
};

TEST_F(AssetProviderTest, DownloadedFilesOverridePackagedOnesInFileTextureAndSheetReads) {
    auto* files = engine::FileUtils::getInstance();
    files->setAssetProvider(&provide);
    downloads()["a.txt"] = "downloaded";
    downloads()["t.png"] = png(engine::Color4B(255, 0, 0, 255));
    std::ifstream sheet(std::string(TEST_SOURCE_DIR) + "/fixtures/render/sheet_format2.plist");
    downloads()["s.plist"] = std::string(std::istreambuf_iterator<char>(sheet), std::istreambuf_iterator<char>());
    downloads()["sheet.png"] = png(engine::Color4B(0, 255, 0, 255));

    EXPECT_EQ(files->getStringFromFile("a.txt"), "downloaded");
    EXPECT_EQ(files->getStringFromFile(dir.file("a.txt")), "packaged") << "a full path is the packaged file";
    EXPECT_EQ(files->getStringFromFile("b.txt"), "");

    engine::Texture2D* t = engine::TextureCache::getInstance()->addImage("t.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixel(0, 0), engine::Color4B(255, 0, 0, 255));

    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("s.plist");
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName("btn_ok.png");
    ASSERT_NE(frame, nullptr) << "a sheet only the downloads hold";
    ASSERT_NE(frame->getTexture(), nullptr);
    EXPECT_EQ(frame->getTexture()->getPixel(0, 0), engine::Color4B(0, 255, 0, 255)) << "and its downloaded texture";
    for (const auto& name : asked()) EXPECT_NE(name[0], '/') << name;

    // Without a provider the packaged files are read.
    files->setAssetProvider(nullptr);
    engine::TextureCache::getInstance()->removeAllTextures();
    EXPECT_EQ(files->getStringFromFile("a.txt"), "packaged");
    engine::Texture2D* packaged = engine::TextureCache::getInstance()->addImage("t.png");
    ASSERT_NE(packaged, nullptr);
    EXPECT_EQ(packaged->getPixel(0, 0), engine::Color4B(0, 0, 255, 255));
}

}  // namespace
