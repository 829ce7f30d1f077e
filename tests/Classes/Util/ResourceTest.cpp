/*
 * Follows a resource name to its bytes and on to textures, batches and sprite frames. The fixture
 * lays out a packaged file and a zip in the writable folder; the tests then load by name and
 * compare the bytes or the engine objects built from them. A downloaded archive, listed in an
 * AssetContainer and opened with the password from getXeqCodeIndex, takes the place of a packaged
 * file. The container and the caches are shared by the process, so tests that create a container
 * also get rid of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StorageFixture.h"
#include "Util/AssetContainer.h"
#include "Util/Resource.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"

namespace {

using Util::Resource;
using Util::ResourceManager;
using utiltest::writeFile;
namespace fs = std::filesystem;

class ResourceTest : public utiltest::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        writeFile(resources + "MasterUnit.json", "unit table");
        fs::create_directories(writable + "data");
        ASSERT_TRUE(utiltest::writeZip(writable + "data/data01.zip", {{"inner/table.json", "from archive"}}));
    }
    // Built from pointer and length, so zero bytes inside the data count. Call it after a
    // successful load, since getBytes() is null otherwise.
    static std::string text(const Resource& r) { return std::string(r.getBytes(), r.getSize()); }
};

TEST_F(ResourceTest, NamesResolveByTheirFirstFolder) {
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"MasterUnit.json", "unit table"},
        {"Resources/MasterUnit.json", "unit table"},
        {"data01.zip/inner/table.json", "from archive"},
    };
    // A bare name and one under "Resources/" reach the same packaged file, while "data01.zip/"
    // opens the archive in the writable data folder and the rest names the member inside it.
    for (const auto& c : cases) {
        Resource r;
        ASSERT_TRUE(r.load(c.name)) << c.name;
        EXPECT_EQ(text(r), c.expected) << c.name;
    }
}

TEST_F(ResourceTest, MissingOrRefusedNamesGiveNoBytes) {
    // The length 20 is 15 for "MasterUnit.json", 1 for the zero byte and 4 for ".png". Read as a C
    // string the name would end at ".json" and match an existing file, so the refusal must look at
    // the whole string.
    const std::string withNul("MasterUnit.json\0.png", 20);
    for (const std::string& name : {std::string("Missing.json"), std::string("data01.zip/missing.json"),
                                    std::string("nozip.zip/x"), std::string("/etc/hostname"),
                                    std::string("../packaged/MasterUnit.json"), std::string("Resources/../x"),
                                    withNul}) {
        Resource r;
        EXPECT_FALSE(r.load(name)) << name;
        EXPECT_EQ(r.getBytes(), nullptr);
        EXPECT_EQ(r.getSize(), 0u);
    }
    Resource r;
    EXPECT_FALSE(r.load(static_cast<const char*>(nullptr)));
}

TEST_F(ResourceTest, LoadReplacesAndReleaseEmpties) {
    Resource r;
    ASSERT_TRUE(r.load("MasterUnit.json"));
    ASSERT_TRUE(r.load(std::string("data01.zip/inner/table.json")));
    EXPECT_EQ(text(r), "from archive");
    // A failed load also drops the bytes of the load before it.
    EXPECT_FALSE(r.load("Missing.json"));
    EXPECT_EQ(r.getSize(), 0u);
    ASSERT_TRUE(r.load("MasterUnit.json"));
    r.release();
    EXPECT_EQ(r.getBytes(), nullptr);
    EXPECT_EQ(r.getSize(), 0u);
}

TEST_F(ResourceTest, DownloadedArchiveOverridesThePackagedFileOfTheSameBareName) {
    fs::create_directories(writable + "cache/Assets");
    std::string password;
    // Mode 2 gives the password before a container exists; the zip has to be written with it for
    // the load below to read the member.
    ASSERT_TRUE(getXeqCodeIndex("any", password, 2));
    ASSERT_TRUE(utiltest::writeZip(writable + "cache/Assets/f00d", {{"MasterUnit.json", "newer", password.c_str()}}));
    // The container makes itself known on construction: it is not handed to the Resource, yet the
    // load finds its entry. The entry is keyed by the bare name, so "Resources/MasterUnit.json"
    // matches it too.
    auto* container = new AssetContainer();
    container->addArchiveEntry("MasterUnit.json", "f00d");
    Resource r;
    ASSERT_TRUE(r.load("Resources/MasterUnit.json"));
    EXPECT_EQ(text(r), "newer");
    // Deleted here so that the override does not outlive this test.
    delete container;
}

TEST_F(ResourceTest, TexturesBatchesAndSheetFramesFromResources) {
    fs::copy_file(PROJECT_RESOURCES_DIR "/MENU03.png", resources + "MENU03.png");
    fs::copy_file(PROJECT_RESOURCES_DIR "/MENU03.plist", resources + "MENU03.plist");
    writeFile(resources + "broken.png", "not a picture");
    ResourceManager* m = ResourceManager::getInstance();
    engine::Texture2D* texture = m->getTexture("MENU03.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(texture->getPixelsWide(), 0);
    // The prefixed name is compared only with itself; nothing here says that it shares a texture
    // with the bare name.
    EXPECT_EQ(m->getTexture("Resources/MENU03.png"), m->getTexture("Resources/MENU03.png")) << "cached";
    EXPECT_EQ(m->getTexture("MENU03.png"), texture);
    EXPECT_EQ(m->getTexture("broken.png"), nullptr);
    EXPECT_EQ(m->getTexture("missing.png"), nullptr);
    EXPECT_EQ(m->getTexture(nullptr), nullptr);

    engine::SpriteBatchNode* batch = m->createSpriteBatchNode("MENU03.png");
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTexture(), texture);
    // 29 is the capacity when the caller gives none; the next call passes 5 and gets 5.
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29u);
    EXPECT_EQ(m->createSpriteBatchNode("MENU03.png", 5)->getTextureAtlas()->getCapacity(), 5u);
    EXPECT_EQ(m->createSpriteBatchNode("missing.png"), nullptr);

    EXPECT_TRUE(m->addSpriteFramesWithFile("MENU03.plist", "MENU03.png"));
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName("CKN_grow03_walk01");
    ASSERT_NE(frame, nullptr);
    // The frames use the texture already cached for that name, not a second copy.
    EXPECT_EQ(frame->getTexture(), texture);
    EXPECT_FALSE(m->addSpriteFramesWithFile("missing.plist", "MENU03.png"));
    EXPECT_FALSE(m->addSpriteFramesWithFile("MENU03.plist", "missing.png"));
}

TEST_F(ResourceTest, LoadStringAndManagerInstance) {
    EXPECT_EQ(ResourceManager::getInstance(), ResourceManager::getInstance());
    EXPECT_EQ(ResourceManager::getInstance()->loadString("MasterUnit.json"), "unit table");
    // A missing file reads as empty text, so callers can't tell it from an empty file by the
    // result.
    EXPECT_EQ(ResourceManager::getInstance()->loadString("Missing.json"), "");
    // Starts at 7 so that the check for 0 proves the size is written even when the name is null.
    unsigned long size = 7;
    EXPECT_EQ(ResourceManager::getInstance()->getResource(nullptr, &size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST(ArchivePassword, IsTheMd5TextOfTheBuiltInTextAndNeedsAContainerInLowModes) {
    engine::resetAllState();
    std::string password = "x";
    // Mode 1 without a container fails and leaves the output as it was.
    EXPECT_FALSE(getXeqCodeIndex("a", password, 1));
    EXPECT_EQ(password, "x");
    EXPECT_TRUE(getXeqCodeIndex("a", password, 2));
    // The password is appended, not assigned: the "x" already there plus 32 characters of MD5 text
    // make 33. Callers that want the password alone must pass an empty string.
    ASSERT_EQ(password.size(), 33u);
    std::string other;
    // Not kept in a variable because the constructor registers the instance; mode 0 works from
    // here on. The reset below clears it again.
    new AssetContainer();
    EXPECT_TRUE(getXeqCodeIndex("b", other, 0));
    EXPECT_EQ("x" + other, password);  // the archive name does not enter it
    engine::resetAllState();
    EXPECT_EQ(Singleton<AssetContainer>::mpInstance, nullptr);
}

}  // namespace
