// Exported scene files: tagged trees of nodes, sprites and armatures.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Armature.h"
#include "engine/ui/SceneReader.h"

namespace uitest {
namespace {

using engine::Armature;
using engine::Node;
using engine::SceneReader;
using engine::Sprite;

class SceneReaderTest : public UiTest {
protected:
    void SetUp() override {
        // The base setup comes first because it puts the fixture directory on the search path,
        // where the sheet's bare file name is looked up.
        UiTest::SetUp();
        // The sheet is loaded before a scene is read, since sprites take their pictures from this
        // cache by frame name. A frame it lacks turns a sprite into a hidden placeholder and is
        // skipped in an armature.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_sheet.plist");
    }
    static SceneReader* reader() { return SceneReader::getInstance(); }
};

TEST_F(SceneReaderTest, TheFileBecomesATaggedTreeOfSpritesAndArmatures) {
    Node* root = reader()->createNodeWithSceneFile("CST_sample.json");
    ASSERT_NE(root, nullptr) << reader()->getLastError();
    EXPECT_EQ(root->getTag(), 50000);
    EXPECT_EQ(root->getName(), "house");
    EXPECT_EQ(root->getPosition(), engine::Point(10, 20));
    ASSERT_EQ(root->getChildrenCount(), 3u);

    auto* sprite = dynamic_cast<Sprite*>(root->getChildByTag(90000));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), engine::Point(120, 40));
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Point(0.5f, 0.f));
    EXPECT_EQ(sprite->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 30.f);
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_TRUE(sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName("icon_star.png")));

    Node* missing = root->getChildByTag(80000);
    ASSERT_NE(missing, nullptr) << "a frame that is not loaded keeps its place and tag";
    // The placeholder is a plain hidden node, so code that looks up the tag gets a node but must
    // check its type before using it as a sprite.
    EXPECT_EQ(dynamic_cast<Sprite*>(missing), nullptr);
    EXPECT_FALSE(missing->isVisible());

    auto* armature = dynamic_cast<Armature*>(root->getChildByTag(60001));
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getFrameCount(), 2u) << "the missing frame is left out";
    EXPECT_NE(armature->getChildByTag(7), nullptr);
}

TEST_F(SceneReaderTest, ArmaturesLoopUntilPausedAndStayPausedInTheScene) {
    Node* root = reader()->createNodeWithSceneFile("CST_sample.json");
    ASSERT_NE(root, nullptr);
    auto* armature = dynamic_cast<Armature*>(root->getChildByTag(60001));
    ASSERT_NE(armature, nullptr);
    engine::SpriteFrame* first = engine::SpriteFrameCache::getInstance()->spriteFrameByName("icon_star.png");
    engine::SpriteFrame* second = engine::SpriteFrameCache::getInstance()->spriteFrameByName("ui_common_icon_time.png");
    // Paused while root is still outside the scene, so entering must not start it. Ten steps of
    // 1/30 s last about 0.33 s, which would have put a running two-frame loop on its second frame.
    armature->pauseAnimation();
    scene->addChild(root);
    pump.step(10);
    EXPECT_TRUE(armature->isAnimationPaused());
    EXPECT_TRUE(armature->getBody()->isFrameDisplayed(first)) << "paused before it entered: still";
    armature->resumeAnimation();
    // Time counts from the resume: 4 steps are about 0.13 s, past the first frame. Three more make
    // about 0.23 s, past both frames, so the loop is back on the first.
    pump.step(4);  // 0.1 s a frame
    EXPECT_TRUE(armature->getBody()->isFrameDisplayed(second));
    pump.step(3);
    EXPECT_TRUE(armature->getBody()->isFrameDisplayed(first)) << "round again";
}

TEST_F(SceneReaderTest, BrokenFilesGiveNothingAndSayWhy) {
    struct Case {
        std::string text;
        const char* why;
    } cases[] = {
        {"", "not JSON"},
        {"[1]", "no \"root\" node"},
        {R"({"root":{"type":"widget"}})", "unknown node type"},
        {R"({"root":{"children":{"a":1}}})", "\"children\" is not a list"},
        {R"({"root":{"children":[3]}})", "not an object"},
        {R"({"root":)" + std::string(80, '[') + std::string(80, ']') + "}", "no \"root\" node"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reader()->createNodeWithSceneString(c.text, "t"), nullptr) << c.text;
        // The reader is one shared instance, so its error is read right after the failed call it
        // belongs to.
        EXPECT_NE(reader()->getLastError().find(c.why), std::string::npos) << c.text << ": " << reader()->getLastError();
    }
    // Builds well-formed JSON with 70 nodes nested through their "children" lists and an empty
    // node innermost, 71 levels in all, so the depth limit of 64 is what rejects it.
    std::string deep = R"({"root":)";
    for (int i = 0; i < 70; ++i) deep += R"({"children":[)";
    deep += "{}";
    for (int i = 0; i < 70; ++i) deep += "]}";
    deep += "}";
    EXPECT_EQ(reader()->createNodeWithSceneString(deep, "deep"), nullptr);
    EXPECT_NE(reader()->getLastError().find("deeper than 64"), std::string::npos);
    EXPECT_EQ(reader()->createNodeWithSceneFile("CST_none.json"), nullptr);
    EXPECT_EQ(reader()->getLastError(), "cannot be read");

    // Wrong types fall back to the defaults.
    Node* lenient = reader()->createNodeWithSceneString(
        R"({"root":{"tag":"x","position":"a","scale":[1],"opacity":900,"visible":1,"rotation":true}})");
    // A bad field does not reject the node: tag "x" gives the invalid tag and scale [1] gives 1,
    // while the number 900 ends at 255, the top of the opacity range.
    ASSERT_NE(lenient, nullptr);
    EXPECT_EQ(lenient->getTag(), Node::kInvalidTag);
    EXPECT_EQ(lenient->getOpacity(), 255);
    EXPECT_TRUE(lenient->isVisible());
    EXPECT_FLOAT_EQ(lenient->getScaleX(), 1.f);
}

}  // namespace
}  // namespace uitest
