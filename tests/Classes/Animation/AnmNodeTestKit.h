#pragma once
// Fixture of the animated-node tests: a small model "M" (sheet, composition
// file with anms of known lengths, a moving layer whose node point shows
// the frame, model-level points) and its model list, with nodes made inside
// a pool of the fixture so that they die before the engine is reset.

#include <memory>
#include <string>
#include <vector>

#include "AnimationTestKit.h"
#include "Animation/AnmNode.h"
#include "Animation/Creator.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureAtlas.h"
#include "support/JsonText.h"

namespace animtest {

// "0,1,...,n-1": a channel that counts the frames.
inline std::string countingChannel(int n, int scale = 1) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "," : "") + std::to_string(i * scale);
    return text;
}

class AnmNodeTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        pool_ = std::make_unique<engine::AutoreleasePool>();
        writeSheet("M", {{"body", 0, 0, 20, 10}, {"eye", 0, 16, 4, 4}, {"eye_shut", 8, 16, 4, 4}});
        const std::vector<std::string> still = {"0", "0", "0", "0", "1", "1", "0"};
        auto comp = [&](const std::string& name, int frames, const std::string& layers,
                        const std::string& extra = "") {
            return "{\"name\":\"" + name + "\",\"numFrames\":" + std::to_string(frames) + ",\"arrLayer\":[" + layers +
                   "]" + extra + "}";
        };
        // "ten": the body moves one unit a frame, and so does its node point "tip".
        const std::string moving = layerJson("body", "", {"0", "0", countingChannel(10), "0", "1", "1", "0"});
        const std::string body = layerJson("body", "", still);
        const std::string pair = layerJson("eye", "", still) + "," + body;
        writeText("M.json", "{\"defRect\":[-20,0,40,60],\"texW\":20,\"texH\":10,"
                            "\"modelDataNode\":[{\"name\":\"top\",\"x\":0,\"y\":60},{\"name\":\"side\",\"x\":10,\"y\":0}],"
                            "\"arrComp\":[" +
                                comp("ten", 10, moving, ",\"dataNode\":[{\"name\":\"tip\",\"parentName\":\"body\",\"x\":0,\"y\":0}]") +
                                "," + comp("one", 1, body) + "," + comp("a", 3, body) + "," + comp("b", 2, body) +
                                "," + comp("c", 4, body) + "," + comp("long", 40, body) + "," + comp("pair", 2, pair) +
                                "]}");
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        ASSERT_TRUE(creator->appendByJsonValue(testkit::parseJson(
            "{\"ModelArray\":[{\"ChrType\":\"M\",\"PlistFile\":\"M.plist\",\"AnmFile\":\"M.json\","
            "\"TexFileAHD\":\"M.png\",\"ShadowTex\":\"eye\"}]}")));
        creator->setUpCrMdlModels();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("M.plist");
    }
    void TearDown() override {
        // The nodes go first: they hand their references back to the cache.
        pool_.reset();
        AnimationTest::TearDown();
    }

    // A node of every anm of "M".
    AEAnm::AnmNode* make(bool frameSwap = true) {
        AEAnm::AnmNode* node = AEAnm::AnmNode::create();
        EXPECT_TRUE(node->initWithTexAndAepJson("M", "M.png", "M.json", AEAnm::ScaleSet{1.f, 1.f},
                                                AEAnm::ReplaceTexInfo(), AEAnm::UseAnmMap(), frameSwap));
        return node;
    }
    // Releases every node made so far.
    void dropNodes() {
        pool_.reset();
        pool_ = std::make_unique<engine::AutoreleasePool>();
    }

    static void step(AEAnm::AnmNode* node, int updates = 1) {
        for (int i = 0; i < updates; ++i) node->update(1.f / 30.f);
    }
    AEAnm::QuadSetCache* cache() const { return AEAnm::QuadSetCache::sharedCache(); }
    int refCountOf(const AEAnm::AnmNode* node) const {
        const auto* info = cache()->getInfo(node->getHQuadSet().getValue());
        return info ? info->refCount : -1;
    }

private:
    std::unique_ptr<engine::AutoreleasePool> pool_;
};

}  // namespace animtest
