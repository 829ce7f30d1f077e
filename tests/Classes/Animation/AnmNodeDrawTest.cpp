/*
 * Checks what an animation node puts into its quad batch when drawn, and who keeps the baked quads
 * alive. A node takes a baked set from the shared cache, tryAnm picks an animation in it, step
 * advances the time, and draw copies the current frame into the texture atlas, where the tests
 * read vertices, colours and texture coordinates back. Changes therefore show in the atlas only
 * after a draw, and some only after a step as well. The later tests follow the reference counts,
 * handles and stamps that tie nodes to the cache, and the limit on quads in one batch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnmNodeTestKit.h"
#include "Animation/AepData.h"
#include "Animation/QuadArray.h"
#include "CastleTown/HTTPDataMediator.h"
#include "engine/render/TextureAtlas.h"

using AEAnm::AnmNode;
using AEAnm::QuadTexCoords;
using animtest::AnmNodeTest;
using engine::Color3B;
using engine::Color4B;

namespace {

// Gives a reference into the atlas's own memory, so it shows whatever the latest draw wrote there;
// copy the value to compare it across draws.
const engine::V3F_C4B_T2F_Quad& quadOf(AnmNode* node, int i) { return node->getTextureAtlas()->getQuads()[i]; }

// Texture coordinates a named sprite frame should give. The sheet has to be loaded first. EXPECT
// is used because ASSERT cannot stand in a function that returns a value; on an unknown name the
// test is marked failed and goes on.
QuadTexCoords coordsOf(const char* frame) {
    QuadTexCoords c;
    EXPECT_TRUE(QuadTexCoords::GetWithSpriteFrameName(c, frame)) << frame;
    return c;
}

// Takes a copy of the coordinates in quad i, so results collected over several draws do not change
// with the next one.
QuadTexCoords coordsShown(AnmNode* node, int i) {
    QuadTexCoords c;
    c.backup(quadOf(node, i));
    return c;
}

// The low-definition switch, put back whatever the test does.
struct LowDefinition {
    // The old value is saved in the initialiser list, before the body overwrites it. The
    // destructor puts it back even when an ASSERT leaves the test early, so the global does not
    // leak into other tests. Create it before the node, which picks its blend mode from it.
    explicit LowDefinition(bool on) : saved(g_isUseSDResource) { g_isUseSDResource = on; }
    ~LowDefinition() { g_isUseSDResource = saved; }
    bool saved;
};

// A bare drawer, to reach the batch set-up directly.
class TestDrawer : public AEAnm::QuadsDrawer {
public:
    // The autorelease pool owns the result, so callers neither delete nor release it.
    static TestDrawer* create() {
        auto* d = new TestDrawer();
        d->init();
        d->autorelease();
        return d;
    }
};

}  // namespace

TEST_F(AnmNodeTest, DrawingRefillsTheBatchFromTheBakedFrame) {
    AnmNode* node = make();
    ASSERT_EQ(node->getTextureAtlas()->getTotalQuads(), 2u) << "as many quads as the largest frame";
    ASSERT_TRUE(node->tryAnm("pair"));
    node->draw();
    // Back to front: body, then eye.
    EXPECT_EQ(quadOf(node, 0).tr.vertices.x, 20.f);
    // The quad order is the drawing order: index 0 is the body at the back and index 1 the eye in
    // front of it. Other tests here rely on index 1 being the eye.
    EXPECT_EQ(quadOf(node, 0).tr.vertices.y, 10.f);
    EXPECT_EQ(quadOf(node, 1).tr.vertices.x, 4.f);
    EXPECT_EQ(coordsShown(node, 0), coordsOf("body"));
    EXPECT_EQ(coordsShown(node, 1), coordsOf("eye"));
    // Drawing uses up the change flag, so a second draw without a step has no new frame to copy.
    EXPECT_FALSE(node->isFrameChanged());

    // A frame with fewer quads collapses the rest.
    ASSERT_TRUE(node->tryAnm("one"));
    // The batch keeps its size of two quads, so the one left over from "pair" must be flattened.
    // With its four corners on one point it covers no pixels; otherwise the old eye would stay on
    // screen.
    node->draw();
    EXPECT_EQ(quadOf(node, 0).tr.vertices.x, 20.f);
    for (const auto* v : {&quadOf(node, 1).bl, &quadOf(node, 1).br, &quadOf(node, 1).tl, &quadOf(node, 1).tr}) {
        EXPECT_EQ(v->vertices.x, 0.f);
        EXPECT_EQ(v->vertices.y, 0.f);
    }

    // Moving frames move the quad.
    ASSERT_TRUE(node->tryAnm("ten"));
    // The animation "ten" moves its quad one unit a frame, so after three steps the left edge is
    // at 3. This makes the frame shown readable from the vertex.
    step(node, 3);
    node->draw();
    EXPECT_EQ(quadOf(node, 0).bl.vertices.x, 3.f);
}

TEST_F(AnmNodeTest, ColourShowsAtOnceOpacityAtTheNextFrame) {
    AnmNode* node = make();
    ASSERT_TRUE(node->tryAnm("ten"));
    node->draw();
    EXPECT_EQ(quadOf(node, 0).bl.colors, Color4B(255, 255, 255, 255));

    node->setColor(Color3B(200, 100, 50));
    EXPECT_EQ(node->getColor(), Color3B(200, 100, 50));
    EXPECT_EQ(node->getDisplayedColor(), Color3B(200, 100, 50));
    // No step comes between setColor and this draw: a colour change alone is enough to have the
    // quads' colours written again.
    node->draw();
    EXPECT_EQ(quadOf(node, 0).tr.colors, Color4B(200, 100, 50, 255));

    node->setOpacity(128);
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(node->getDisplayedOpacity(), 128);
    node->draw();
    // The getters already answer 128 here while the quad still has 255. Only the step below brings
    // a new frame and with it the new alpha, and the red, green and blue stay unmultiplied.
    EXPECT_EQ(quadOf(node, 0).bl.colors.a, 255) << "opacity alone waits for a frame change";
    step(node);
    node->draw();
    EXPECT_EQ(quadOf(node, 0).bl.colors, Color4B(200, 100, 50, 128));

    // The colour protocol neither cascades nor multiplies.
    node->setCascadeColorEnabled(true);
    // The three setters are accepted and change nothing, so the getters go on answering false.
    node->setCascadeOpacityEnabled(true);
    node->setOpacityModifyRGB(true);
    EXPECT_FALSE(node->isCascadeColorEnabled());
    EXPECT_FALSE(node->isCascadeOpacityEnabled());
    EXPECT_FALSE(node->isOpacityModifyRGB());
}

TEST_F(AnmNodeTest, LowDefinitionResourcesPremultiplyTheColour) {
    LowDefinition low(true);
    struct Case {
        bool colour;
        Color4B expected;
    };
    // Colour channels are scaled by the opacity: 200 * 128 / 255 is about 100.4 and is stored as
    // 100, and 100 and 50 become 50 and 25 in the same way. With no colour set the white 255
    // becomes 128.
    for (const Case& c : {Case{true, Color4B(100, 50, 25, 128)}, Case{false, Color4B(128, 128, 128, 128)}}) {
        AnmNode* node = make();
        EXPECT_EQ(node->getBlendFunc(), engine::BlendFunc::alphaPremultiplied());
        ASSERT_TRUE(node->tryAnm("ten"));
        if (c.colour) node->setColor(Color3B(200, 100, 50));
        node->setOpacity(128);
        // Opacity waits for a new frame, so without this step the draw would still show the full
        // alpha.
        step(node);
        node->draw();
        EXPECT_EQ(quadOf(node, 0).bl.colors, c.expected) << "colour set: " << c.colour;
    }
}

TEST_F(AnmNodeTest, BlendModes) {
    AnmNode* node = make();
    EXPECT_EQ(node->getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied()) << "normal by default";
    struct Case {
        void (*apply)(AnmNode*);
        engine::BlendFunc expected;
    };
    // The lambdas capture nothing and so convert to the plain function pointers of Case. All run
    // on one node, and each must fully replace the blend mode of the one before.
    const std::vector<Case> cases = {
        {[](AnmNode* n) { n->setAdditionalBlend(); }, {engine::GL_SRC_ALPHA, engine::GL_ONE}},
        {[](AnmNode* n) { n->setPremultipliedLastBlend(); }, {engine::GL_ONE, engine::GL_ONE_MINUS_SRC_ALPHA}},
        {[](AnmNode* n) { n->setNormalBlend(true); }, {engine::GL_SRC_ALPHA, engine::GL_ONE_MINUS_SRC_ALPHA}},
    };
    for (const Case& c : cases) {
        c.apply(node);
        EXPECT_EQ(node->getBlendFunc(), c.expected);
    }
    // The check reads the state left by the last case: the argument of setNormalBlend(true) turns
    // on the monochrome shader, while the blend factors are those of the normal mode.
    EXPECT_TRUE(node->isMonochromaticShaderActive());
}

TEST_F(AnmNodeTest, FrameSwapsTickOnlyWithTheFrame) {
    AEAnm::AepDataCache* files = AEAnm::AepDataCache::sharedAepDataCache();
    ASSERT_NE(files->getAepData("M.json"), nullptr);
    // Sources can be added only to a loaded file, hence the getAepData above, and they are added
    // before the nodes are made, which then build their controllers from them.
    ASSERT_TRUE(files->addPataAnmJsonValueArray(
        "M.json", testkit::parseJson("[{\"Layer\":\"eye\",\"Frames\":\"eye=1,eye_shut=1\"}]")));
    AnmNode* plain = make(false);
    AnmNode* node = make(true);
    EXPECT_EQ(plain->getPataAnmController(), nullptr);
    ASSERT_NE(node->getPataAnmController(), nullptr);
    for (AnmNode* n : {plain, node}) {
        ASSERT_TRUE(n->tryAnm("pair"));
        // The speed is set after tryAnm for the animation now playing. At 0.5 the four updates
        // reach positions 0.5, 1, 1.5 and 2, which are frames 0, 1, 1 and 2. Each picture lasts
        // one frame, so the swap shows open, shut, shut, open.
        n->setSpeedChangeAnm("pair", 0.5f);
    }
    std::vector<QuadTexCoords> eyes, plainEyes;
    for (int i = 0; i < 4; ++i) {
        for (AnmNode* n : {plain, node}) {
            step(n);
            n->draw();
        }
        eyes.push_back(coordsShown(node, 1));
        plainEyes.push_back(coordsShown(plain, 1));
    }
    const QuadTexCoords open = coordsOf("eye"), shut = coordsOf("eye_shut");
    // Half speed: the swap moves on every second update, with the frame.
    EXPECT_EQ(eyes, (std::vector<QuadTexCoords>{open, shut, shut, open}));
    // The plain node plays the same animation from the same file without a controller, so its eye
    // keeps the baked picture throughout.
    EXPECT_EQ(plainEyes, (std::vector<QuadTexCoords>{open, open, open, open}));
}

TEST_F(AnmNodeTest, NodesByModelNameOrRequest) {
    // Naming an animation here both limits the bake to it and starts it. With the model name alone
    // all seven are baked and none starts.
    AnmNode* one = AnmNode::createUnit("M", "a");
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->isCurrentAnm("a"));
    std::vector<std::string> names;
    EXPECT_EQ(one->getAnmNames(names), 1) << "only the asked anm is baked";

    AnmNode* all = AnmNode::createUnit("M");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->getAnmNames(names), 7);
    EXPECT_EQ(all->getCurrentAnmName(), "");

    AEAnm::UseAnmMap map;
    // The map gives animations of the model new names: "run" plays "ten", as its 10 frames show,
    // and the node is then asked by the new name.
    map.add("run", "ten");
    map.add("stand", "one");
    AnmNode* mapped = AnmNode::createUnit("M", map);
    ASSERT_NE(mapped, nullptr);
    EXPECT_TRUE(mapped->isCurrentAnm("run")) << "the map's first anm starts";
    EXPECT_EQ(mapped->getAnmFrameCount(), 10);

    AEAnm::CreateInfo request;
    request.setModelName("M");
    // The list limits what is baked, but unlike the call with a name it does not start anything,
    // so the caller has to use tryAnm.
    AnmNode* byRequest = AnmNode::createUnit(request, {"a"});
    ASSERT_NE(byRequest, nullptr);
    EXPECT_EQ(byRequest->getCurrentAnmName(), "") << "a request starts nothing";
    EXPECT_LE(byRequest->getMove1QuadTexRect()[0], byRequest->getMove1QuadTexRect()[2])
        << "the model's shadow frame is the shadow quad";

    EXPECT_EQ(AnmNode::createUnit("X", "a"), nullptr);
    EXPECT_TRUE(logHas("initUnit: モデル 'X' が無い"));
    request.setModelName("X");
    // This form reports an unknown model on standard output as well as returning null. Google Test
    // allows one capture at a time, so each one is read before the next starts.
    testing::internal::CaptureStdout();
    EXPECT_EQ(AnmNode::createUnit(request), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("**** Unfind ModelName in Info, X"), std::string::npos);

    testing::internal::CaptureStdout();
    // The node was already set up when it was created; a second init is noticed and reported. The
    // comparison is for equality, so any other output would fail it too.
    all->init();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** AEAnm::AnmNode::init : Double scheduleUpdate\n");
}

TEST_F(AnmNodeTest, NodesHoldOneReferenceAndShareALook) {
    AnmNode* a = make();
    AnmNode* b = make();
    // Nodes made alike get the same handle and so share one baked set, counted once for each node.
    EXPECT_EQ(a->getHQuadSet().getValue(), b->getHQuadSet().getValue());
    EXPECT_EQ(refCountOf(a), 2);
    // A second bake of the same node keeps one reference.
    ASSERT_TRUE(a->initWithTexAndAepJson("M", "M.png", "M.json", AEAnm::ScaleSet{1.f, 1.f}, AEAnm::ReplaceTexInfo(),
                                         AEAnm::UseAnmMap(), true));
    EXPECT_EQ(refCountOf(a), 2);
    EXPECT_EQ(a->getTextureAtlas()->getTotalQuads(), 2u);
    // Without a lock or protection a set leaves the cache together with its last node, which is
    // what brings the count to 0.
    dropNodes();
    EXPECT_EQ(cache()->getQuadSetCount(), 0);
}

TEST_F(AnmNodeTest, LockedAndProtectedSetsOutliveTheirNodes) {
    AnmNode* locked = make();
    // The handle value is copied because the node is gone after dropNodes and cannot be asked for
    // it any more.
    const AEAnm::HQuadSetValue handle = locked->getHQuadSet().getValue();
    locked->lockOfCache(true);
    dropNodes();
    ASSERT_NE(cache()->getInfo(handle), nullptr);
    EXPECT_EQ(cache()->getInfo(handle)->refCount, 0);
    // The lock alone keeps the set at a count of 0, so lifting it removes the set at once.
    cache()->lockOffAll();
    EXPECT_EQ(cache()->getInfo(handle), nullptr);

    AnmNode* kept = make();
    kept->protectOfCache(true);
    // releaseAll passes over a protected set. Dropping the protection afterwards does not remove
    // it, since the node's own reference still holds it.
    cache()->releaseAll();
    EXPECT_TRUE(kept->getHQuadSet().isEffective());
    EXPECT_TRUE(kept->tryAnm("a"));
    kept->protectOfCache(false);
    EXPECT_TRUE(kept->getHQuadSet().isEffective()) << "still referenced";
}

// Arrays found under one stamp stay the answer until the node takes or
// drops a set; while the cache no longer holds the set nothing is found.
TEST_F(AnmNodeTest, ArraysFoundUnderOneStampStayTheAnswer) {
    AnmNode* node = make();
    ASSERT_TRUE(node->tryAnm("a"));
    // The stamp names one taking of a set by the node. While it stays the same, a pointer found
    // earlier may be used again without a new search; playing on does not change it.
    const uint64_t stamp = node->getQuadSetStamp();
    const AEAnm::QuadArray* a = node->findQuadArray("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(node->getCurrentQuadArray(), a);
    EXPECT_NE(node->findQuadArray("ten"), a);
    EXPECT_EQ(node->findQuadArray("no such anm"), nullptr);
    step(node, 3);
    EXPECT_EQ(node->getQuadSetStamp(), stamp);

    // The same look taken again is another take: a new stamp.
    ASSERT_TRUE(node->initWithTexAndAepJson("M", "M.png", "M.json", AEAnm::ScaleSet{1.f, 1.f},
                                            AEAnm::ReplaceTexInfo(), AEAnm::UseAnmMap(), true));
    EXPECT_NE(node->getQuadSetStamp(), stamp);
    EXPECT_EQ(node->getCurrentQuadArray(), nullptr) << "nothing plays after a new take";
    ASSERT_TRUE(node->tryAnm("a"));

    const uint64_t held = node->getQuadSetStamp();
    cache()->releaseAll();
    // An equal stamp does not tell that the set can still be searched: after releaseAll the stamp
    // is unchanged, yet lookups find nothing. Code that keeps pointers under a stamp must allow
    // for both.
    EXPECT_EQ(node->getQuadSetStamp(), held) << "the node still holds what it shows";
    EXPECT_EQ(node->getCurrentQuadArray(), nullptr);
    EXPECT_EQ(node->findQuadArray("a"), nullptr);
    EXPECT_EQ(node->getCurrentAnmName(), "");
}

// The scene clean-up may free the cache while nodes still show its sets:
// they must keep playing what they show without touching freed memory
// (this runs under the address sanitizer), and find no new anms.
TEST_F(AnmNodeTest, ReleasingTheCacheUnderALiveNodeLeavesNothingDangling) {
    AnmNode* node = make();
    // Plays "ten" with "a" queued behind it, so the release below comes while one animation runs
    // and another waits.
    ASSERT_TRUE(node->tryAnm2("ten", "a"));
    node->setSpeedChangeAnm("ten", 1.f);
    step(node, 2);
    node->draw();
    cache()->releaseAll();
    ASSERT_EQ(cache()->getQuadSetCount(), 0);
    EXPECT_FALSE(node->getHQuadSet().isEffective());

    step(node, 3);
    node->draw();
    // Two steps before the release and three after it make frame 5. Time runs on, and the vertex
    // shows that the baked frames can still be read.
    EXPECT_EQ(node->getCurrentFrame(), 5);
    EXPECT_EQ(quadOf(node, 0).bl.vertices.x, 5.f);
    EXPECT_EQ(coordsShown(node, 0), coordsOf("body"));
    // Questions that need the cache's set get empty answers from here on: an empty rectangle, no
    // node point, no animation by name.
    EXPECT_EQ(node->getMaxRectOfCurrentAnm(), engine::Rect());
    engine::Point p;
    EXPECT_FALSE(node->getNodePoint(p, "tip", true));
    EXPECT_FALSE(node->isExistAnm("a"));
    EXPECT_FALSE(node->tryAnm("a"));
    // The queued anm is gone with the set: the node stops at the end of what it has.
    step(node, 5);
    EXPECT_EQ(node->getCurrentAnmName(), "") << "the set is no longer the cache's";
    EXPECT_FALSE(node->isReadyNextAnm());
    step(node);
    EXPECT_TRUE(node->isAnmEndStop());
    // The frame number stands at 10, one past the last baked frame 9. Drawing then keeps showing
    // frame 9, so the left edge stays at 9.
    EXPECT_EQ(node->getCurrentFrame(), 10);
    node->draw();
    EXPECT_EQ(quadOf(node, 0).bl.vertices.x, 9.f);

    // A new node of the same look bakes a new set under a new handle.
    AnmNode* fresh = make();
    EXPECT_NE(fresh->getHQuadSet().getValue(), node->getHQuadSet().getValue());
    // The old node is not counted in the new set, although it has the same look and still shows
    // its own quads.
    EXPECT_EQ(refCountOf(fresh), 1);
    dropNodes();
    EXPECT_EQ(cache()->getQuadSetCount(), 0);
}

TEST_F(AnmNodeTest, MoreQuadsThanSixteenBitIndicesReachAreRefused) {
    // Four vertices a quad give 16384 * 4 = 65536 vertices, with indices 0 to 65535, exactly what
    // 16 bits can hold. One more quad would need indices up to 65539.
    constexpr int kMost = AEAnm::QuadsDrawer::kMaxQuadsFor16BitIndices;
    static_assert(kMost == 16384, "four vertices a quad, 65536 indices");
    AEAnm::QuadTexCoordsArray coords;
    for (int count : {kMost, kMost + 1}) {
        AEAnm::QuadArray array;
        array.setTextureFileName("M.png");
        array.setDmyAtlasName("body");
        // The coordinates stay empty on purpose to no effect on the limit: the number of quads
        // comes from the vertices.
        array.appendQuadVertices(coords, std::vector<engine::V3F_C4B_T2F_Quad>(static_cast<std::size_t>(count)));
        TestDrawer* drawer = TestDrawer::create();
        // Clears the log for each count, so the message looked for below belongs to this round.
        errorLog()->clearLog();
        const bool ok = drawer->initSpritesWithQuadArray(&array);
        EXPECT_EQ(ok, count <= kMost) << count;
        EXPECT_EQ(logHas("more than 16-bit indices can draw"), count > kMost) << count;
        if (ok) {
            EXPECT_EQ(drawer->getTextureAtlas()->getTotalQuads(), static_cast<unsigned int>(count));
        }
    }

    // A placeholder frame that is not in the frame cache.
    AEAnm::QuadArray missing;
    missing.setTextureFileName("M.png");
    missing.setDmyAtlasName("ghost");
    missing.appendQuadVertices(coords, std::vector<engine::V3F_C4B_T2F_Quad>(1));
    EXPECT_FALSE(TestDrawer::create()->initSpritesWithQuadArray(&missing));
    EXPECT_TRUE(logHas("QuadArrayMaker: 仮アトラスが取得できない (DmyAtlas=ghost)"));
}

TEST_F(AnmNodeTest, AModelTooLargeForSixteenBitIndicesMakesNoNode) {
    constexpr int kLayers = AEAnm::QuadsDrawer::kMaxQuadsFor16BitIndices + 1;
    // Distinct layers, each showing the body frame.
    std::string layers;
    // Each layer has its own name, and this table sends them all to the one "body" picture, so the
    // sheet needs no 16385 frames.
    AEAnm::ReplaceTexInfo info;
    // Starts by closing the quote of the layer's name. The seven channels are anchor, position,
    // scale and rotation, here at rest with scale 1.
    const std::string channels = "\",\"arrData\":[\"0\",\"0\",\"0\",\"0\",\"1\",\"1\",\"0\"]}";
    for (int i = 0; i < kLayers; ++i) {
        const std::string name = "L" + std::to_string(i);
        layers += std::string(i ? "," : "") + "{\"name\":\"" + name + channels;
        info.add(name, "body");
    }
    writeText("Big.json", "{\"arrComp\":[{\"name\":\"crowd\",\"numFrames\":1,\"arrLayer\":[" + layers + "]}]}");
    AnmNode* node = AnmNode::create();
    EXPECT_FALSE(node->initWithTexAndAepJson("Big", "M.png", "Big.json", AEAnm::ScaleSet{1.f, 1.f}, info,
                                             AEAnm::UseAnmMap(), true));
    // The bake itself succeeds, so the node holds a quad set with all 16385 layers. The refusal
    // comes when the batch is set up, which leaves the atlas with no quads and makes the whole
    // call return false.
    ASSERT_NE(node->getQuadSet(), nullptr);
    EXPECT_EQ(node->getQuadSet()->getMaxLayerCount(), kLayers);
    EXPECT_TRUE(logHas("more than 16-bit indices can draw"));
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 0u);
}
