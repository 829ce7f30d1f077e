/*
 * Bakes small compositions written as JSON into quads and checks corners, texture coordinates,
 * opacity, replacements, parent chains and log messages. The fixture writes a sprite sheet and
 * registers its frames; bake() then reads a file into the shared data member and passes its first
 * composition to QuadArrayMaker::MakeQuadArray. Since data and texCoords outlive a bake, several
 * tests bake the same composition again with other replacement settings. The final test works on a
 * single QuadVertices without any bake.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestKit.h"
#include "Animation/AepData.h"
#include "Animation/Creator.h"
#include "Animation/QuadArray.h"
#include "Animation/QuadArrayMaker.h"
#include "CastleTown/HTTPDataMediator.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/JsonText.h"

using AEAnm::AepData;
using AEAnm::QuadArray;
using AEAnm::QuadArrayMaker;
using AEAnm::QuadTexCoordsArray;
using AEAnm::QuadVertices;
using AEAnm::ReplaceTexInfo;
using AEAnm::ScaleSet;
using animtest::layerJson;

namespace {

// Expected corners in the order left and right of the bottom, then of the top. The last name ends
// in an underscore because try is a keyword.
struct Corners {
    float blx, bly, brx, bry, tlx, tly, trx, try_;
};

class BakeTest : public animtest::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        writeSheet("parts", {{"body", 0, 0, 20, 10},
                             {"arm", 0, 16, 10, 4},
                             {"arm2", 16, 16, 10, 4},
                             {"hat", 32, 0, 8, 8},
                             {"hat_b", 40, 0, 8, 8}});
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("parts.plist");
    }
    void TearDown() override {
        // One test switches this global; resetting it here keeps the setting from reaching later
        // tests, even when that test stops early.
        g_isUseSDResource = false;
        AnimationTest::TearDown();
    }

    // Reads a one-composition file and bakes it.
    bool bake(const std::string& fileJson, QuadArray& out, const ScaleSet& scales = ScaleSet(),
              const ReplaceTexInfo& info = ReplaceTexInfo()) {
        // The parsed file stays in data after the bake, and a second call replaces it. Quads refer
        // to texCoords by index, so the two belong together when a test looks up coordinates.
        if (!data.readJsonValue(testkit::parseJson(fileJson))) return false;
        return QuadArrayMaker::MakeQuadArray(texCoords, out, "parts.png", *data.getComposition(0), scales, info);
    }
    static void expectCorners(const QuadVertices& q, const Corners& c, const std::string& what) {
        EXPECT_NEAR(q.bl.x, c.blx, 1e-3) << what;
        EXPECT_NEAR(q.bl.y, c.bly, 1e-3) << what;
        EXPECT_NEAR(q.br.x, c.brx, 1e-3) << what;
        EXPECT_NEAR(q.br.y, c.bry, 1e-3) << what;
        EXPECT_NEAR(q.tl.x, c.tlx, 1e-3) << what;
        EXPECT_NEAR(q.tl.y, c.tly, 1e-3) << what;
        EXPECT_NEAR(q.tr.x, c.trx, 1e-3) << what;
        EXPECT_NEAR(q.tr.y, c.try_, 1e-3) << what;
    }

    AepData data;
    QuadTexCoordsArray texCoords;
};

std::string comp(int frames, const std::string& layers, const std::string& form = "") {
    // The form text goes in before arrComp as it is, so a non-empty one must end with a comma.
    return "{" + form + "\"arrComp\":[{\"name\":\"c\",\"numFrames\":" + std::to_string(frames) + ",\"arrLayer\":[" +
           layers + "]}]}";
}

// body: anchor (0.5, 0), position (100, 50), scale 2. arm below it: anchor
// (0, 0.5), position (10, 5), rotated 90 degrees clockwise.
const std::string kTwoLevel = comp(1, layerJson("arm", "body", {"0", "0.5", "10", "5", "1", "1", "90"}) + "," +
                                          layerJson("body", "", {"0.5", "0", "100", "50", "2", "2", "0"}));

}  // namespace

TEST_F(BakeTest, ATwoLevelChainBakesToItsCorners) {
    struct Case {
        const char* what;
        ScaleSet scales;
        Corners body, arm;
    };
    // The arm's bottom-left corner, traced: it lies 2 below the anchor, and turning 90 degrees
    // clockwise takes (0, -2) to (-2, 0). Adding (10, 5) gives (8, 5), and the body's transform
    // makes it 100 + 2 * (8 - 5) = 106 and 50 + 2 * 5 = 60. With model scale 0.5 each coordinate
    // is halved, giving (53, 30).
    const Case cases[] = {
        // body: 100 + 2 * (x - 10), 50 + 2 * y over the 20 x 10 frame. The arm's
        // chain sprite carries the body's transform with the arm frame's size,
        // so the body anchor sits at (5, 0) of it: 100 + 2 * (p - (5, 0)).
        {"model scale 1", ScaleSet{1.f, 1.f}, {80, 50, 120, 50, 80, 70, 120, 70}, {106, 60, 106, 40, 114, 60, 114, 40}},
        // The outermost sprite of each chain takes the model scale.
        {"model scale 0.5", ScaleSet{0.5f, 1.f}, {40, 25, 60, 25, 40, 35, 60, 35}, {53, 30, 53, 20, 57, 30, 57, 20}},
    };
    for (const Case& c : cases) {
        QuadArray array;
        ASSERT_TRUE(bake(kTwoLevel, array, c.scales)) << c.what;
        ASSERT_EQ(array.getFrameCount(), 1) << c.what;
        ASSERT_EQ(array.getQuadDataCount(0), 2) << c.what;
        const QuadVertices* quads = array.getTopQuadVertex(0);
        // Back to front: the last layer first.
        expectCorners(quads[0], c.body, std::string(c.what) + " body");
        expectCorners(quads[1], c.arm, std::string(c.what) + " arm");
        EXPECT_EQ(quads[0].alpha, 255);
        EXPECT_EQ(array.getTextureFileName(), "parts.png");
        EXPECT_EQ(array.getDmyAtlasName(), "body");
        EXPECT_EQ(array.getMaxQuadCount(), 2);
    }
}

TEST_F(BakeTest, TheBoundingRectangleAlwaysHoldsTheOrigin) {
    QuadArray array;
    ASSERT_TRUE(bake(kTwoLevel, array));
    // The corners alone span x 80 to 120 and y 40 to 70. The rectangle starts at (0, 0) instead
    // and so is 120 by 70.
    EXPECT_EQ(array.getMaxRect(), engine::Rect(0, 0, 120, 70));
}

TEST_F(BakeTest, TextureCoordinatesAreSharedAcrossFramesAndLayers) {
    QuadArray array;
    ASSERT_TRUE(bake(comp(3, layerJson("body", "", {"0", "0", "0,5,10", "0", "1", "1", "0"}) + "," + layerJson("body", "", {"0"}) + "," +
                                 layerJson("arm", "", {"0"})),
                     array));
    ASSERT_EQ(array.getFrameCount(), 3);
    // Three layers over three frames make nine quads but use two sprite frames, so two entries are
    // enough.
    EXPECT_EQ(texCoords.size(), 2);
    for (int f = 0; f < 3; ++f) {
        ASSERT_EQ(array.getQuadDataCount(f), 3);
        EXPECT_EQ(array.getTopQuadVertex(f)[0].texIndex, 0);  // arm, baked first
        EXPECT_EQ(array.getTopQuadVertex(f)[1].texIndex, 1);
        EXPECT_EQ(array.getTopQuadVertex(f)[2].texIndex, 1);
    }
    // The first layer of the file is the last quad, index 2, and its x channel 0,5,10 gives 10 at
    // frame 2.
    EXPECT_NEAR(array.getTopQuadVertex(2)[2].bl.x, 10, 1e-4);
    // Frame lookups clamp.
    EXPECT_EQ(array.getTopQuadVertex(99), array.getTopQuadVertex(2));
    EXPECT_EQ(array.getTopQuadVertex(-4), array.getTopQuadVertex(0));
    // An array without frames has nothing to clamp to and answers null, so callers have to test
    // for it.
    EXPECT_EQ(QuadArray().getTopQuadVertex(0), nullptr);
}

TEST_F(BakeTest, OpacityIsBakedOnlyWithEightChannels) {
    struct Case {
        const char* form;
        bool sd;
        uint8_t alpha;
    };
    // The layer has the value 128 in all three cases. Without the eight-entry layerForm it is
    // ignored and the quad is opaque; the resource flag makes no difference.
    for (const Case& c : {Case{"", false, 255}, Case{"\"layerForm\":[0,1,2,3,4,5,6,7],", false, 128},
                          Case{"\"layerForm\":[0,1,2,3,4,5,6,7],", true, 128}}) {
        g_isUseSDResource = c.sd;
        QuadArray array;
        ASSERT_TRUE(bake(comp(1, layerJson("hat", "", {"0", "0", "0", "0", "1", "1", "0", "128"}), c.form), array));
        EXPECT_EQ(array.getTopQuadVertex(0)[0].alpha, c.alpha) << c.form;
    }
    // Out-of-range opacity values wrap to their low byte instead of breaking.
    QuadArray array;
    ASSERT_TRUE(bake(comp(2, layerJson("hat", "", {"0", "0", "0", "0", "1", "1", "0", "-1,1e30"}),
                          "\"layerForm\":[0,1,2,3,4,5,6,7],"),
                     array));
    // -1 has the low byte 255. For 1e30 in the second frame it is enough that the bake succeeds.
    EXPECT_EQ(array.getTopQuadVertex(0)[0].alpha, 255);
}

TEST_F(BakeTest, MissingFramesAreReportedAndSkipped) {
    ReplaceTexInfo info;
    info.add("hat", "hat_gone");
    QuadArray array;
    ASSERT_TRUE(bake(comp(1, layerJson("ghost", "", {"0"}) + "," + layerJson("scaling_x", "", {"0"}) + "," +
                                 layerJson("hat", "", {"0"})),
                     array, ScaleSet(), info));
    // Neither ghost nor scaling_x has a sprite frame, so the one quad belongs to the hat layer: a
    // missing replacement is logged but does not remove the layer. The name scaling_x is skipped
    // without a message.
    EXPECT_EQ(array.getQuadDataCount(0), 1);
    EXPECT_TRUE(logHas("QAM: レイヤー不明 (Comp=c, layer=ghost)"));
    EXPECT_FALSE(logHas("scaling_x"));
    EXPECT_TRUE(logHas("QAM: アトラス不明 (Comp=c, Atlas=hat_gone)"));

    // A replacement that exists is shown instead of the layer's frame.
    ReplaceTexInfo good;
    good.add("hat", "hat_b");
    QuadArray replaced;
    QuadTexCoordsArray coords;
    // Bakes the composition still held in data, with its own coordinate list so that indices start
    // afresh.
    ASSERT_TRUE(QuadArrayMaker::MakeQuadArray(coords, replaced, "parts.png", *data.getComposition(0), ScaleSet(), good));
    AEAnm::QuadTexCoords hatB;
    ASSERT_TRUE(AEAnm::QuadTexCoords::GetWithSpriteFrameName(hatB, "hat_b"));
    EXPECT_EQ(*coords.getQuadTexCoords(replaced.getTopQuadVertex(0)[0].texIndex), hatB);
}

TEST_F(BakeTest, ParentChainsDeeperThan31AreCut) {
    // Layer "l0" is the child of l1, ... of l<depth>; every ancestor moves by (1, 0).
    for (int depth : {31, 32}) {
        // Emptied for each depth, so that the message looked for at the end can come from this
        // bake alone.
        errorLog()->clearLog();
        std::string layers = layerJson("l0", "l1", {"0", "0", "0", "0", "1", "1", "0"});
        for (int i = 1; i <= depth; ++i) {
            const std::string parent = i < depth ? "l" + std::to_string(i + 1) : "";
            layers += "," + layerJson("l" + std::to_string(i), parent, {"0", "0", "1", "0", "1", "1", "0"});
        }
        // Every layer shows a missing frame except l0, which a replacement points at the arm.
        ReplaceTexInfo info;
        info.add("l0", "arm");
        QuadArray array;
        ASSERT_TRUE(data.readJsonValue(testkit::parseJson(comp(1, layers))));
        // The layers without frames are reported; only the arm's quad is baked.
        ASSERT_TRUE(QuadArrayMaker::MakeQuadArray(texCoords, array, "parts.png", *data.getComposition(0), ScaleSet(),
                                                  info));
        ASSERT_EQ(array.getQuadDataCount(0), 1) << depth;
        // Each ancestor adds 1 to x and l0 itself adds 0. With 31 ancestors all count; with 32 the
        // outermost is left out, so x is 31 both times and the log tells the cases apart.
        EXPECT_NEAR(array.getTopQuadVertex(0)[0].bl.x, 31, 1e-3) << depth;
        EXPECT_EQ(logHas("QAM: 親子関係が深すぎる (Comp=c, Layer=l0)"), depth == 32) << depth;
    }
}

TEST_F(BakeTest, ACyclicParentChainBakesWithinTheDepthLimit) {
    QuadArray array;
    ASSERT_TRUE(bake(comp(1, layerJson("arm", "hat", {"0"}) + "," + layerJson("hat", "arm", {"0"})), array));
    // The arm and the hat name each other as parent. The depth limit ends the walk, and both
    // layers still get a quad.
    EXPECT_EQ(array.getQuadDataCount(0), 2);
    EXPECT_TRUE(logHas("親子関係が深すぎる"));
    EXPECT_TRUE(logHas("cyclic parent chain"));
}

TEST_F(BakeTest, LayerOffsetsMoveTheOutermostSpriteByTheModelScale) {
    ReplaceTexInfo info;
    AEAnm::MapLayerOffset offsets;
    offsets["hat"] = AEAnm::LayerOffset{4, 2};
    info.addLayerOffset(offsets);
    QuadArray array;
    ASSERT_TRUE(bake(comp(1, layerJson("hat", "", {"0", "0", "10", "0", "1", "1", "0"})), array, ScaleSet{2.f, 1.f}, info));
    // Position (10 + 2 * 4, 2 * 2) times the model scale 2.
    EXPECT_NEAR(array.getTopQuadVertex(0)[0].bl.x, 36, 1e-3);
    EXPECT_NEAR(array.getTopQuadVertex(0)[0].bl.y, 8, 1e-3);

    // Given twice, the offset cancels.
    info.addLayerOffset(offsets);
    QuadArray cancelled;
    ASSERT_TRUE(QuadArrayMaker::MakeQuadArray(texCoords, cancelled, "parts.png", *data.getComposition(0),
                                              ScaleSet{2.f, 1.f}, info));
    // Back to 10 * 2 = 20. Had the two offsets added up, it would be (10 + 8 + 8) * 2 = 52.
    EXPECT_NEAR(cancelled.getTopQuadVertex(0)[0].bl.x, 20, 1e-3);
}

TEST_F(BakeTest, FrameSynchronisedSwapsChangeTheAtlasDuringTheBake) {
    AEAnm::CrMdlModel model;
    model.initByJson(testkit::parseJson(
        "{\"JSyncAnm\":[{\"Anm\":\"c=1\",\"Layer\":\"arm\",\"Frames\":\"arm=1,arm2=1,missing=5\"}]}"));
    ReplaceTexInfo info;
    AEAnm::Creator::appendJointSyncAnm(info, model.jsyncArray, 0);
    QuadArray array;
    ASSERT_TRUE(bake(comp(4, layerJson("arm", "body", {"0", "0", "0,1,2,3", "0", "1", "1", "0"}) + "," +
                                 layerJson("body", "", {"0", "0", "0", "0", "1", "1", "0"})),
                     array, ScaleSet(), info));
    AEAnm::QuadTexCoords arm, arm2;
    ASSERT_TRUE(AEAnm::QuadTexCoords::GetWithSpriteFrameName(arm, "arm"));
    ASSERT_TRUE(AEAnm::QuadTexCoords::GetWithSpriteFrameName(arm2, "arm2"));
    // Frames 0 and 1 show arm (swap frames -1 and 0), frame 2 arm2, frame 3 keeps arm2.
    const AEAnm::QuadTexCoords* expected[] = {&arm, &arm, &arm2, &arm2};
    for (int f = 0; f < 4; ++f) {
        ASSERT_EQ(array.getQuadDataCount(f), 2) << f;
        // The arm comes first in the file and is therefore drawn last, at index 1 above the body.
        const QuadVertices& q = array.getTopQuadVertex(f)[1];
        EXPECT_EQ(*texCoords.getQuadTexCoords(q.texIndex), *expected[f]) << f;
        EXPECT_NEAR(q.bl.x, static_cast<float>(f), 1e-3) << f;  // still placed under its parent
    }
    EXPECT_TRUE(logHas("QAM: 置換アトラスが不明 (Atlas=missing)"));
}

TEST_F(BakeTest, ATextureThatCannotLoadFailsTheBake) {
    ASSERT_TRUE(data.readJsonValue(testkit::parseJson(kTwoLevel)));
    QuadArray array;
    // Calls the maker directly because bake() always passes parts.png. A failed bake must leave
    // the array without frames.
    EXPECT_FALSE(QuadArrayMaker::MakeQuadArray(texCoords, array, "none.png", *data.getComposition(0), ScaleSet(),
                                               ReplaceTexInfo()));
    EXPECT_EQ(array.getFrameCount(), 0);
}

TEST(QuadVerticesTest, WritesIntoDestinationQuads) {
    QuadVertices v;
    v.bl = {1, 2};
    v.br = {3, 2};
    v.tl = {1, 4};
    v.tr = {3, 4};
    v.alpha = 100;
    engine::V3F_C4B_T2F_Quad quad;
    quad.bl.vertices.z = 7;
    quad.bl.colors = engine::Color4B(9, 9, 9, 0);
    // setup() writes x, y and alpha. The z of 7 and the colour 9, 9, 9 set above must survive,
    // since the destination owns them.
    v.setup(quad);
    EXPECT_EQ(quad.tr.vertices, (engine::Vertex3F{3, 4, 0}));
    EXPECT_EQ(quad.bl.vertices.z, 7);
    EXPECT_EQ(quad.bl.colors, engine::Color4B(9, 9, 9, 100));
    v.setupWithScaleAndOffset(quad, 2.f, engine::Point(10, 0));
    // Each corner is scaled and then moved: 3 * 2 + 10 = 16 and 2 * 2 + 0 = 4.
    EXPECT_EQ(quad.br.vertices, (engine::Vertex3F{16, 4, 0}));
    QuadVertices::setupPlusColor3B(quad, engine::Color3B(1, 2, 3));
    // The colour is replaced while the alpha of 100 from setup() stays.
    EXPECT_EQ(quad.tl.colors, engine::Color4B(1, 2, 3, 100));
    // Moves the corner to (0, 0) at the given depth. The alpha is left alone, which is why
    // backup() still reads 100 below.
    QuadVertices::SetNoDraw(quad, 5);
    EXPECT_EQ(quad.tl.vertices, (engine::Vertex3F{0, 0, 5}));
    QuadVertices back;
    back.backup(quad);
    EXPECT_EQ(back.alpha, 100);
}
