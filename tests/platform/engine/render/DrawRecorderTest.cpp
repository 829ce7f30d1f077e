/*
 * The recorder is driven in two ways here: through a scene, where stepping the pump visits the
 * nodes and fills the frame, and directly, by pushing state and drawing vertices. Each draw is
 * stored together with the transform, scissor, stencil and uniform values in force at that moment,
 * and the tests read them back from the command list. For direct use a VisitScope or beginFrame()
 * opens the frame, and each push or begin needs its matching pop or end. The later tests cover
 * what the list does underneath: reusing its memory, holding textures, joining quads into batches
 * and copying vertices exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "RenderTestKit.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using engine::BlendFunc;
using engine::DrawCommand;
using engine::DrawRecorder;
using engine::Node;
using engine::Point;
using engine::Primitive;
using engine::Rect;
using engine::Sprite;

namespace {

class DrawRecorderTest : public testkit::EngineTest {
protected:
    const engine::CommandList& frame() { return DrawRecorder::getInstance().getLastFrame(); }
    // Each call makes a texture of its own, so two sprites from this helper differ in texture.
    // Tests that need a shared one create it themselves.
    Sprite* sprite(int w, int h) { return Sprite::createWithTexture(rendertest::solidTexture(w, h, engine::Color4B())); }
};

// Clips its children to a world rectangle, as a clipping node would.
class ScissorNode : public Node {
public:
    static ScissorNode* create(Rect r) {
        auto* n = new ScissorNode();
        n->init();
        n->rect = r;
        n->autorelease();
        return n;
    }
    // The scissor is pushed before the children are visited and popped after them, so it covers
    // the whole subtree and nothing that is drawn later. A missing pop would clip the siblings
    // that follow.
    void visit() override {
        DrawRecorder::VisitScope scope(this);
        DrawRecorder::getInstance().pushScissor(rect);
        for (Node* child : getChildren()) child->visit();
        DrawRecorder::getInstance().popScissor();
    }
    // Used as it stands in world units; visit() does not put it through the node's own transform.
    Rect rect;
};

// Sets a uniform of its (shared) program right before drawing, as tinted sprites do.
class UniformSprite : public Sprite {
public:
    static UniformSprite* create(engine::Texture2D* t, float value) {
        auto* s = new UniformSprite();
        s->initWithTexture(t);
        s->value = value;
        s->autorelease();
        return s;
    }
    // All users share the program, so the value set here is overwritten by the next sprite that
    // draws. The recorder therefore has to copy it during Sprite::draw() and cannot look it up
    // when the frame is finished.
    void draw() override {
        auto* p = getGLProgram();
        p->setUniformLocationWith4f(p->getUniformLocationForName("u_color"), value, 0, 0, 1);
        Sprite::draw();
    }
    float value = 0;
};

}  // namespace

TEST_F(DrawRecorderTest, EachFrameStartsAFreshList) {
    engine::Scene* scene = startScene();
    EXPECT_TRUE(frame().empty());
    Sprite* s = sprite(4, 4);
    scene->addChild(s);
    pump.step();
    ASSERT_EQ(frame().size(), 1u);
    EXPECT_EQ(frame()[0].node, s);
    EXPECT_EQ(frame()[0].primitive, Primitive::Quads);
    EXPECT_EQ(frame()[0].vertexCount, 4u);
    // Taken before the next step, so the check below can show that a frame in which nothing is
    // drawn is counted too.
    const auto recorded = DrawRecorder::getInstance().getFramesRecorded();
    s->removeFromParent();
    pump.step();
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(DrawRecorder::getInstance().getFramesRecorded(), recorded + 1);
    EXPECT_EQ(frame().targetSizeInPixels, engine::Size(kFrameWidth, kFrameHeight));
}

TEST_F(DrawRecorderTest, InvisibleNodesAndTheirChildrenRecordNothing) {
    engine::Scene* scene = startScene();
    Node* parent = Node::create();
    Sprite* child = sprite(2, 2);
    parent->addChild(child);
    scene->addChild(parent);
    // First the parent is hidden with a visible child, then the other way round: hiding a node
    // must drop its subtree, and a visible parent must not bring a hidden child back.
    parent->setVisible(false);
    pump.step();
    EXPECT_TRUE(frame().empty());
    parent->setVisible(true);
    child->setVisible(false);
    pump.step();
    EXPECT_TRUE(frame().empty());
}

TEST_F(DrawRecorderTest, QuadCornersAreInWorldSpaceUnderParentTransforms) {
    // The expected corners are named after the sprite's own corners, not after where they end up.
    // With a parent scale of -2 in x, the right edge at 10 lands at 100 - 20 = 80, left of the
    // left edge. A clockwise quarter turn takes (x, y) to (y, -x), so the bottom left (0, -10)
    // becomes (-10, 0) and lands at (90, 50).
    struct Case {
        const char* what;
        float parentScaleX, parentScaleY, parentRotation;
        Point bl, br, tl, tr;
    };
    // Parent at (100, 50); a 10x20 sprite at (5, 0) anchored at its centre,
    // so its corners in the parent are (0, -10) .. (10, 10).
    const Case cases[] = {
        {"plain", 1, 1, 0, {100, 40}, {110, 40}, {100, 60}, {110, 60}},
        {"mirrored x", -2, 1, 0, {100, 40}, {80, 40}, {100, 60}, {80, 60}},
        {"mirrored y", 1, -1, 0, {100, 60}, {110, 60}, {100, 40}, {110, 40}},
        {"quarter turn clockwise", 1, 1, 90, {90, 50}, {90, 40}, {110, 50}, {110, 40}},
    };
    engine::Scene* scene = startScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = Node::create();
        parent->setPosition(100, 50);
        parent->setScale(c.parentScaleX, c.parentScaleY);
        parent->setRotation(c.parentRotation);
        Sprite* s = sprite(10, 20);
        s->setPosition(5, 0);
        parent->addChild(s);
        scene->addChild(parent);
        pump.step();
        const DrawCommand* cmd = frame().firstFor(s);
        ASSERT_NE(cmd, nullptr);
        const auto q = frame().quadOf(*cmd);
        // Compares with a small tolerance, since the sine and cosine of a quarter turn are not
        // exact in floats.
        auto expectAt = [](const engine::V3F_C4B_T2F& v, Point p) {
            EXPECT_NEAR(v.vertices.x, p.x, 1e-4);
            EXPECT_NEAR(v.vertices.y, p.y, 1e-4);
        };
        expectAt(q.bl, c.bl);
        expectAt(q.br, c.br);
        expectAt(q.tl, c.tl);
        expectAt(q.tr, c.tr);
        // The sprite works out its world quad on its own path; it has to agree with what the
        // recorder stored.
        const auto world = s->getQuadInWorldSpace();
        expectAt(world.bl, c.bl);
        expectAt(world.tr, c.tr);
        // Corners keep their texture coordinates whatever the transform does.
        EXPECT_EQ(q.bl.texCoords, (engine::Tex2F{0, 1}));
        // v runs downwards: it is 1 at the bottom corners and 0 at the top ones, so an image keeps
        // its upper edge at the top.
        EXPECT_EQ(q.tr.texCoords, (engine::Tex2F{1, 0}));
        parent->removeFromParent();
    }
}

TEST_F(DrawRecorderTest, BlendAndProgramAreRecordedPerCommand) {
    engine::Scene* scene = startScene();
    Sprite* plain = sprite(2, 2);
    Sprite* additive = sprite(2, 2);
    additive->setBlendFunc({engine::GL_SRC_ALPHA, engine::GL_ONE});
    auto* colorOnly = engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionColor);
    additive->setShaderProgram(colorOnly);
    // The last argument separates this texture from the others: its sprite blends with
    // non-premultiplied alpha, while the default gives the premultiplied function seen on the
    // first sprite.
    Sprite* straight = Sprite::createWithTexture(rendertest::solidTexture(2, 2, engine::Color4B(), false));
    scene->addChild(plain);
    scene->addChild(additive);
    scene->addChild(straight);
    pump.step();
    ASSERT_EQ(frame().size(), 3u);
    EXPECT_EQ(frame()[0].blend, BlendFunc::alphaPremultiplied());
    EXPECT_EQ(frame()[0].program,
              engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor));
    EXPECT_EQ(frame()[0].texture, plain->getTexture());
    // The second sprite has both its blend function and its program changed, and neither may leak
    // into the plain sprite before it or the straight one after it.
    EXPECT_EQ(frame()[1].blend, (BlendFunc{engine::GL_SRC_ALPHA, engine::GL_ONE}));
    EXPECT_EQ(frame()[1].program, colorOnly);
    EXPECT_EQ(frame()[2].blend, BlendFunc::alphaNonPremultiplied());
}

TEST_F(DrawRecorderTest, UniformValuesAreTakenAtEachDraw) {
    engine::Scene* scene = startScene();
    auto* program = engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureUColor);
    auto* texture = rendertest::solidTexture(2, 2, engine::Color4B());
    UniformSprite* a = UniformSprite::create(texture, 0.25f);
    // Two neighbours share the value 0.75 on purpose: a repeated value must read back for its own
    // command just as a changed one does.
    UniformSprite* b = UniformSprite::create(texture, 0.75f);
    UniformSprite* c = UniformSprite::create(texture, 0.75f);
    for (Sprite* s : {static_cast<Sprite*>(a), static_cast<Sprite*>(b), static_cast<Sprite*>(c)}) {
        s->setShaderProgram(program);
        scene->addChild(s);
    }
    pump.step();
    ASSERT_EQ(frame().size(), 3u);
    EXPECT_FLOAT_EQ(frame().uniformOf(frame()[0], "u_color", 0), 0.25f);
    EXPECT_FLOAT_EQ(frame().uniformOf(frame()[1], "u_color", 0), 0.75f);
    EXPECT_FLOAT_EQ(frame().uniformOf(frame()[2], "u_color", 0), 0.75f);
    // A name the program does not have gives back the caller's fallback, here -1.
    EXPECT_FLOAT_EQ(frame().uniformOf(frame()[0], "u_missing", 0, -1.f), -1.f);
    // The program itself ends with the last value.
    EXPECT_FLOAT_EQ(program->getUniformFloat("u_color", 0), 0.75f);
}

TEST_F(DrawRecorderTest, ScissorsNestByIntersection) {
    engine::Scene* scene = startScene();
    ScissorNode* outer = ScissorNode::create(Rect(0, 0, 100, 100));
    // Spans x 50 to 150 and y -20 to 40. Cut by the outer 0 to 100 on both axes, x 50 to 100 and y
    // 0 to 40 remain, which is Rect(50, 0, 50, 40).
    ScissorNode* inner = ScissorNode::create(Rect(50, -20, 100, 60));
    Sprite* clipped = sprite(2, 2);
    Sprite* inOuter = sprite(2, 2);
    Sprite* free = sprite(2, 2);
    inner->addChild(clipped);
    outer->addChild(inner);
    outer->addChild(inOuter);
    scene->addChild(outer);
    scene->addChild(free);
    pump.step();
    const DrawCommand* c1 = frame().firstFor(clipped);
    const DrawCommand* c2 = frame().firstFor(inOuter);
    const DrawCommand* c3 = frame().firstFor(free);
    ASSERT_TRUE(c1 && c2 && c3);
    EXPECT_TRUE(c1->scissorEnabled);
    EXPECT_EQ(c1->scissor, Rect(50, 0, 50, 40));
    EXPECT_TRUE(c2->scissorEnabled);
    // This sprite is drawn after the inner node, so it shows that popping restores the outer
    // rectangle rather than switching the scissor off.
    EXPECT_EQ(c2->scissor, Rect(0, 0, 100, 100));
    EXPECT_FALSE(c3->scissorEnabled);
    EXPECT_FALSE(DrawRecorder::getInstance().isScissorEnabled());
}

TEST_F(DrawRecorderTest, StencilLayersWriteThenTest) {
    DrawRecorder& r = DrawRecorder::getInstance();
    Node* root = Node::create();
    engine::V3F_C4B_T2F tri[3] = {};
    engine::DrawState state;
    {
        // No scene is stepped here, so this outermost scope is what opens the frame that the draws
        // below go into.
        DrawRecorder::VisitScope scope(root);
        // The return value is the layer's index, and layer n owns stencil bit 1 << n. Between
        // begin and end, draws write that bit; after the end, draws test it until the layer is
        // popped.
        EXPECT_EQ(r.beginStencilMask(false, 0.5f), 0);
        r.drawTriangles(state, tri, 3);  // the mask
        r.endStencilMask();
        r.drawTriangles(state, tri, 3);  // clipped content
        // No mask is drawn into this inverted layer, so it stays set everywhere. It adds a clear
        // command but no mask command, which makes six in all: clear, mask, content, clear,
        // content, content.
        EXPECT_EQ(r.beginStencilMask(true), 1);
        r.endStencilMask();
        r.drawTriangles(state, tri, 3);  // inside both
        // One pop for each layer begun, innermost first.
        r.popStencil();
        r.popStencil();
        r.drawTriangles(state, tri, 3);  // free again
    }
    const auto& f = frame();
    ASSERT_EQ(f.size(), 6u);
    EXPECT_EQ(f[0].primitive, Primitive::ClearStencil);
    EXPECT_EQ(f[0].stencil.writeMask, 1);
    EXPECT_FALSE(f[0].stencil.writeValue);
    EXPECT_EQ(f[1].stencil.writeMask, 1);
    EXPECT_TRUE(f[1].stencil.writeValue);
    EXPECT_FLOAT_EQ(f[1].stencil.alphaThreshold, 0.5f);
    EXPECT_EQ(f[2].stencil.writeMask, 0);
    EXPECT_EQ(f[2].stencil.testMask, 1);
    EXPECT_EQ(f[3].primitive, Primitive::ClearStencil);
    EXPECT_EQ(f[3].stencil.writeMask, 2);
    EXPECT_TRUE(f[3].stencil.writeValue);  // inverted: the layer starts set
    // Content in the second layer tests both bits, 1 | 2 = 3, so it has to pass the outer clip as
    // well as its own.
    EXPECT_EQ(f[4].stencil.testMask, 3);
    EXPECT_EQ(f[5].stencil.testMask, 0);
    EXPECT_EQ(r.getStencilDepth(), 0);
}

TEST_F(DrawRecorderTest, StencilLayersRunOutAfterEight) {
    DrawRecorder& r = DrawRecorder::getInstance();
    rendertest::LogCapture logs;
    // Layers stay open after endStencilMask(), and only a pop gives them back, so this loop uses
    // up all eight bits.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(r.beginStencilMask(false), i);
        r.endStencilMask();
    }
    EXPECT_EQ(r.beginStencilMask(false), -1);
    EXPECT_TRUE(logs.contains("stencil layers"));
    EXPECT_EQ(r.getStencilState().testMask, 0xff);
    // Eight pops match the eight layers that were opened. The ninth begin returned -1 and opened
    // nothing, so it gets neither an end nor a pop.
    for (int i = 0; i < 8; ++i) r.popStencil();
    EXPECT_EQ(r.getStencilState().testMask, 0);
}

TEST_F(DrawRecorderTest, RenderTargetsTakeCommandsWithAFreshTransform) {
    engine::Scene* scene = startScene();
    Sprite* onScreen = sprite(2, 2);
    scene->addChild(onScreen);
    pump.step();
    ASSERT_EQ(frame().size(), 1u);

    DrawRecorder& r = DrawRecorder::getInstance();
    engine::CommandList target;
    Sprite* offScreen = sprite(4, 4);
    offScreen->setPosition(2, 2);
    Node* moved = Node::create();
    // A far-off position makes a leak obvious: if the surrounding transform reached the target,
    // the sprite's corners would lie near 1000 instead of 0.
    moved->setPosition(1000, 1000);
    {
        DrawRecorder::VisitScope scope(moved);
        r.pushScissor(Rect(0, 0, 1, 1));
        // Beginning a target sets aside the scissor and transform of the frame in progress, and
        // endTarget() brings them back. That is why the 1 x 1 scissor is off inside and on again
        // afterwards.
        r.beginTarget(&target, 16, 8, 2.f);
        EXPECT_FALSE(r.isScissorEnabled());
        offScreen->visit();
        r.endTarget();
        EXPECT_TRUE(r.isScissorEnabled());
        r.popScissor();
    }
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target.targetSizeInPixels, engine::Size(16, 8));
    EXPECT_FLOAT_EQ(target.scaleX, 2.f);
    // The 4 x 4 sprite is centred on (2, 2), so its corners run from (0, 0) to (4, 4). The
    // vertices stay in world units; the scale of 2 is stored with the list and not multiplied into
    // them.
    const auto q = target.quadOf(target[0]);
    EXPECT_FLOAT_EQ(q.bl.vertices.x, 0.f);  // identity, not the (1000, 1000) around it
    EXPECT_FLOAT_EQ(q.tr.vertices.y, 4.f);
    // The frame in progress was started by the outer visit, not by the target.
    EXPECT_EQ(frame().firstFor(offScreen), nullptr);
}

TEST_F(DrawRecorderTest, ATiltTurnsAboutItsPivotLineAndProjectsTowardsTheWindowCentre) {
    engine::Scene* scene = startScene();
    // Two sprites 100 wide, one on the pivot line y = 200 and one above it.
    Sprite* onLine = sprite(100, 2);
    onLine->setAnchorPoint(Point(0, 0));
    onLine->setPosition(100, 200);
    Sprite* above = sprite(100, 2);
    above->setAnchorPoint(Point(0, 0));
    above->setPosition(100, 400);
    scene->addChild(onLine);
    scene->addChild(above);
    pump.step();
    DrawRecorder& r = DrawRecorder::getInstance();
    engine::CommandList target;
    // Gives the two bottom corners of a sprite as recorded in the target. Both sprites are
    // anchored at their bottom left, so untilted these would lie at x 100 and 200, at the sprite's
    // own y.
    const auto bottomEdge = [&](Sprite* s) {
        const auto q = target.quadOf(*target.firstFor(s));
        return std::make_pair(q.bl.vertices, q.br.vertices);
    };
    {
        DrawRecorder::VisitScope scope(nullptr);
        // The target has the size whose centre is (568, 320), the point towards which the
        // projection is expected to pull.
        r.beginTarget(&target, 1136, 640, 1.f);
        // The pivot is the horizontal line y = 200. A point on it keeps its place and its depth,
        // so the projection leaves it alone too.
        r.pushTiltX(Point(0, 200), -40.f);
        EXPECT_EQ(r.getTiltDepth(), 1);
        onLine->visit();
        above->visit();
        r.popTilt();
        EXPECT_EQ(r.getTiltDepth(), 0);
        r.endTarget();
    }
    const auto line = bottomEdge(onLine);
    EXPECT_FLOAT_EQ(line.first.x, 100.f) << "the pivot line stays where it was";
    EXPECT_FLOAT_EQ(line.second.x, 200.f);
    EXPECT_FLOAT_EQ(line.first.y, 200.f);
    EXPECT_NEAR(line.first.z, 0.f, 1e-4f);
    const auto far = bottomEdge(above);
    // Leaning away: behind the window plane, drawn smaller and pulled to the centre (568, 320).
    EXPECT_LT(far.first.z, 0.f);
    EXPECT_LT(far.second.x - far.first.x, 100.f);
    // The left edge starts at x = 100, left of the centre at 568, so being pulled towards the
    // centre moves it to the right.
    EXPECT_GT(far.first.x, 100.f);
    // Turning alone would bring the edge from 200 above the pivot to 200 + 200 x cos 40°, about
    // 353. The projection then draws it down towards 320 but not past it, so the result must lie
    // between the two.
    EXPECT_LT(far.first.y, 200.f + 200.f * std::cos(40.f * 3.14159265f / 180.f));
    EXPECT_GT(far.first.y, 320.f);

    // Popped: the next frame draws flat again.
    pump.step();
    const auto q = frame().quadOf(*frame().firstFor(above));
    EXPECT_FLOAT_EQ(q.bl.vertices.x, 100.f);
    EXPECT_FLOAT_EQ(q.bl.vertices.y, 400.f);
}

TEST_F(DrawRecorderTest, SteadyFramesDoNotReallocate) {
    engine::Scene* scene = startScene();
    auto* texture = rendertest::solidTexture(2, 2, engine::Color4B());
    for (int i = 0; i < 2000; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        // Lays the sprites out in rows of 100: number 1234 goes to (34, 12).
        s->setPosition(static_cast<float>(i % 100), static_cast<float>(i / 100));
        scene->addChild(s);
    }
    // These frames let the buffers grow to what 2000 quads need. The addresses are taken only
    // afterwards, when no more growth is due.
    pump.step();
    pump.step();
    const auto* vertices = frame().vertices().data();
    const auto* commands = frame().commands().data();
    const auto capacity = frame().vertices().capacity();
    pump.step(3);
    EXPECT_EQ(frame().size(), 2000u);
    // An unchanged address after three more frames means that the lists were emptied and refilled
    // in place. A reallocation would cost time in each frame and would show up here as a moved
    // buffer.
    EXPECT_EQ(frame().vertices().data(), vertices);
    EXPECT_EQ(frame().commands().data(), commands);
    EXPECT_EQ(frame().vertices().capacity(), capacity);
}

TEST_F(DrawRecorderTest, FramesHoldTheirTexturesUntilCleared) {
    engine::Scene* scene = startScene();
    Sprite* s = sprite(2, 2);
    engine::Texture2D* texture = s->getTexture();
    // This reference keeps the texture alive once the sprite and the frame have let go of it, so
    // its count can still be read at the end.
    texture->retain();
    scene->addChild(s);
    pump.step();
    const unsigned withFrame = texture->getReferenceCount();
    s->removeFromParent();
    // The next frame has to be recorded before the count is read, because the frame that drew the
    // sprite holds the texture until its list is cleared.
    pump.step();
    EXPECT_LT(texture->getReferenceCount(), withFrame);
    texture->release();
}

TEST_F(DrawRecorderTest, QuadsBatchAcrossNodesWhileTheStateHolds) {
    // Each case draws sprites a, b, c of one texture in that order, b changed
    // as `change` says; `batches` is what the frame then draws.
    struct Case {
        const char* what;
        std::function<void(Sprite*)> change;
        std::size_t batches;
    };
    auto* program = engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureUColor);
    const Case cases[] = {
        {"same state", [](Sprite*) {}, 1},
        {"another texture", [](Sprite* s) { s->setTexture(rendertest::solidTexture(2, 2, engine::Color4B())); }, 3},
        {"another blend", [](Sprite* s) { s->setBlendFunc({engine::GL_SRC_ALPHA, engine::GL_ONE}); }, 3},
        {"another program",
         [program](Sprite* s) { s->setShaderProgram(program); }, 3},
        {"under a scissor",
         [](Sprite* s) {
             Node* parent = s->getParent();
             ScissorNode* clip = ScissorNode::create(Rect(0, 0, 50, 50));
             // Removing the sprite from its parent would drop the parent's reference. The extra
             // one carries it over to its new parent and is given back once that parent holds it.
             s->retain();
             s->removeFromParent();
             clip->addChild(s);
             s->release();
             // Order 1 puts the scissor node where b was, between a at 0 and c at 2, so the
             // clipped quad still breaks the run in the middle.
             parent->addChild(clip, 1);
         },
         3},
    };
    engine::Scene* scene = startScene();
    for (const Case& c : cases) {
        // A fresh texture for each case, shared by the three sprites, so that nothing but the
        // case's change can keep them apart.
        auto* shared = rendertest::solidTexture(2, 2, engine::Color4B());
        SCOPED_TRACE(c.what);
        Node* root = Node::create();
        scene->addChild(root);
        Sprite* s[3];
        for (int i = 0; i < 3; ++i) {
            s[i] = Sprite::createWithTexture(shared);
            s[i]->setPosition(static_cast<float>(10 * i), 5);
            root->addChild(s[i], i);
        }
        c.change(s[1]);
        pump.step();
        // A change to b costs two breaks, one before it and one after it, which gives 3 batches; a
        // and c agree in state but cannot be joined across b.
        EXPECT_EQ(frame().batches().size(), c.batches);
        // Whatever the batching, each node keeps its own command with its own quad.
        ASSERT_EQ(frame().size(), 3u);
        std::size_t vertices = 0;
        for (int i = 0; i < 3; ++i) {
            const auto commands = frame().commandsFor(s[i]);
            ASSERT_EQ(commands.size(), 1u);
            EXPECT_EQ(commands[0]->vertexCount, 4u);
            EXPECT_EQ(commands[0]->texture, s[i]->getTexture());
            EXPECT_NEAR(frame().quadOf(*commands[0]).bl.vertices.x, s[i]->getQuadInWorldSpace().bl.vertices.x, 1e-4);
            vertices += commands[0]->vertexCount;
        }
        std::size_t batched = 0;
        for (const DrawCommand& b : frame().batches()) batched += b.vertexCount;
        // The batches must cover the same 12 vertices as the per-node commands, so none is lost or
        // drawn twice when quads are joined.
        EXPECT_EQ(batched, vertices);
        // Both pointers lead into the frame's commands, so the lower address is the earlier draw.
        EXPECT_LT(frame().firstFor(s[0]), frame().firstFor(s[2])) << "draws per node keep their order";
        root->removeFromParent();
    }
}

TEST_F(DrawRecorderTest, AQuadJoinsTheOpenBatchOnlyWhileNothingBetweenChangedIt) {
    // Each case draws quad a, does `between`, draws quad b in a's state, then
    // `after`; `batches` is what the frame then holds, `joined` whether b went
    // into a's batch.
    DrawRecorder& r = DrawRecorder::getInstance();
    auto* program = engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureUColor);
    auto* texture = rendertest::solidTexture(2, 2, engine::Color4B());
    const int color = program->getUniformLocationForName("u_color");
    engine::CommandList target;
    engine::V3F_C4B_T2F tri[3] = {};
    engine::V3F_C4B_T2F_Quad quad;
    quad.tl.vertices = {0, 2, 0};
    quad.tr.vertices = {2, 2, 0};
    quad.br.vertices = {2, 0, 0};
    // Texture and program are the same for both quads in every case, and only the node is changed
    // between them. The node is not part of what keeps quads apart, as the cases that join show.
    engine::DrawState state;
    state.texture = texture;
    state.program = program;
    // The counts include what `between` records itself. Beginning a stencil layer adds a clear
    // command, so a, the clear and b make 3, even when the layer has been popped before b. A
    // scissor records nothing: it splits the batch only if it is still in force when b is drawn,
    // which gives 2. A new frame throws a away, so a single batch with b alone is left.
    struct Case {
        const char* what;
        std::function<void()> between;
        std::function<void()> after;
        std::size_t batches;
        bool joined;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"nothing", none, none, 1, true},
        {"a transform pushed", [&] { r.pushTransform(engine::AffineTransform::make(1, 0, 0, 1, 5, 0)); },
         [&] { r.popTransform(); }, 1, true},
        {"a scissor pushed", [&] { r.pushScissor(Rect(0, 0, 10, 10)); }, [&] { r.popScissor(); }, 2, false},
        {"a scissor pushed and popped", [&] { r.pushScissor(Rect(0, 0, 10, 10)); r.popScissor(); }, none, 1, true},
        {"a stencil mask begun", [&] { r.beginStencilMask(false); }, [&] { r.popStencil(); }, 3, false},
        {"a stencil layer tested", [&] { r.beginStencilMask(false); r.endStencilMask(); }, [&] { r.popStencil(); },
         3, false},
        {"a stencil layer left again", [&] { r.beginStencilMask(false); r.endStencilMask(); r.popStencil(); }, none,
         3, false},
        {"triangles drawn", [&] { r.drawTriangles(engine::DrawState(), tri, 3); }, none, 3, false},
        // The program's values were copied into the target's list: the frame takes its own copy again.
        {"a target drawn into",
         [&] {
             r.beginTarget(&target, 8, 8, 1.f);
             r.drawQuads(state, &quad, 1);
             r.endTarget();
         },
         none, 2, false},
        {"a target drawn into without uniforms",
         [&] {
             // This state has no program, so the target copies no uniform values. The frame's own
             // copy stays current, and b can still join a's batch.
             engine::DrawState plain;
             plain.texture = texture;
             r.beginTarget(&target, 8, 8, 1.f);
             r.drawQuads(plain, &quad, 1);
             r.endTarget();
         },
         none, 1, true},
        {"the uniforms changed", [&] { program->setUniformLocationWith4f(color, 0.5f, 0, 0, 1); }, none, 2, false},
        {"a new frame", [&] { r.beginFrame(); }, none, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The program is shared by all cases and one of them changes this value, so each case
        // starts by setting it again.
        program->setUniformLocationWith4f(color, 1, 1, 1, 1);
        Node* a = Node::create();
        Node* b = Node::create();
        float bRight = 0;
        {
            DrawRecorder::VisitScope scope(a);
            state.node = a;
            r.drawQuads(state, &quad, 1);
            c.between();
            state.node = b;
            // Read while the transform in force for b is still pushed, since `after` may pop it.
            // With the move by 5 the right corner at x = 2 is expected at 7, otherwise at 2.
            bRight = r.getTransform().apply(Point(2, 2)).x;
            r.drawQuads(state, &quad, 1);
            c.after();
        }
        // Each case must leave the recorder as it found it, or scissors and layers would carry
        // over into the next one.
        EXPECT_FALSE(r.isScissorEnabled());
        EXPECT_EQ(r.getStencilDepth(), 0);
        const auto& f = frame();
        EXPECT_EQ(f.batches().size(), c.batches);
        const DrawCommand* drawn = f.firstFor(b);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->vertexCount, 4u);
        // b is the last quad drawn, so it ends up in the last batch: 8 vertices when it joined a,
        // 4 when it stands alone.
        EXPECT_EQ(f.batches().back().vertexCount, c.joined ? 8u : 4u);
        std::size_t batched = 0;
        for (const DrawCommand& d : f.batches()) batched += d.vertexCount;
        EXPECT_EQ(batched, f.totalVertexCount());
        // b's corners are where its transform put them, whatever the batching.
        EXPECT_EQ(f.quadOf(*drawn).tr.vertices.x, bRight);
    }
}

TEST_F(DrawRecorderTest, PlacedVerticesMoveOnlyTheirPositionBitForBit) {
    // Every vertex lands at a x + c y + tx, b x + d y + ty of the transform in
    // force, summed in that order (the picture digests rest on these bits);
    // z, colour and texture coordinates go over untouched, whatever the draw.
    DrawRecorder& r = DrawRecorder::getInstance();
    struct Case {
        const char* what;
        engine::AffineTransform t;
    };
    const Case cases[] = {
        {"identity", engine::AffineTransform::identity()},
        {"moved", engine::AffineTransform::make(1, 0, 0, 1, 0.1f, -7.3f)},
        {"turned and scaled", engine::AffineTransform::make(0.8660254f, -0.5f, 0.5f, 0.8660254f, 3.3f, 1.7f)},
        {"mirrored and skewed", engine::AffineTransform::make(-1.37f, 0.013f, 0.29f, 2.71f, 1e4f, -3e-3f)},
    };
    // Twelve vertices of awkward values: a lone quad, three quads and two triangles take from the first.
    std::vector<engine::V3F_C4B_T2F> source(12);
    // The index stays below 12, so the byte values run up to 110, down to 156 and up to 211. None
    // of them wraps, and each vertex keeps a colour of its own.
    for (std::size_t i = 0; i < source.size(); ++i) {
        engine::V3F_C4B_T2F& v = source[i];
        const float k = static_cast<float>(i);
        v.vertices = {0.3f * k - 1.1f, 1.9f - 0.7f * k * k, 0.25f * k - 2.f};
        v.colors = engine::Color4B(static_cast<uint8_t>(10 * i), static_cast<uint8_t>(255 - 9 * i), 7,
                                   static_cast<uint8_t>(200 + i));
        v.texCoords = {0.1f * k, 1.f - 0.05f * k};
    }
    // A quad is four vertices in a row, so the same array can be read as three quads. Which corner
    // a vertex counts as does not matter here, because the corners are copied in order.
    const auto* quads = reinterpret_cast<const engine::V3F_C4B_T2F_Quad*>(source.data());
    // Compares bit patterns rather than values: an ordinary float comparison would take 0 and -0
    // for equal. Copying the bytes with memcpy is the permitted way to look at a float's bits.
    const auto bits = [](float f) {
        uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the vertices of the previous case, so that the index below starts at this case's
        // first quad.
        r.beginFrame();
        engine::DrawState state;
        r.pushTransform(c.t);
        r.drawQuads(state, quads, 1);
        r.drawQuads(state, quads, 3);
        r.drawTriangles(state, source.data(), 6);
        r.popTransform();
        const engine::CommandList& f = frame();
        ASSERT_EQ(f.totalVertexCount(), 4u + 12u + 6u);
        for (std::size_t i = 0; i < f.totalVertexCount(); ++i) {
            SCOPED_TRACE(i);
            // Maps an output vertex back to its source. Outputs 0 to 3 are the lone quad, 4 to 15
            // the three quads and 16 to 21 the two triangles, and each draw started at source 0.
            // Output 17, for example, came from source 1.
            const engine::V3F_C4B_T2F& in = source[i < 4 ? i : i < 16 ? i - 4 : i - 16];
            const engine::V3F_C4B_T2F& out = f.vertices()[i];
            const float x = in.vertices.x;
            const float y = in.vertices.y;
            // The expected value has to be summed in the same order as the recorder does it. Float
            // addition is not associative, so another grouping could differ in the last bit and
            // fail.
            EXPECT_EQ(bits(out.vertices.x), bits(c.t.a * x + c.t.c * y + c.t.tx));
            EXPECT_EQ(bits(out.vertices.y), bits(c.t.b * x + c.t.d * y + c.t.ty));
            EXPECT_EQ(bits(out.vertices.z), bits(in.vertices.z));
            EXPECT_EQ(out.colors, in.colors);
            EXPECT_EQ(bits(out.texCoords.u), bits(in.texCoords.u));
            EXPECT_EQ(bits(out.texCoords.v), bits(in.texCoords.v));
        }
    }
}

TEST_F(DrawRecorderTest, AListsOwnVerticesDrawnIntoItAgainAreReadBeforeItGrows) {
    // Each draw copies the list's first triangle and quad to its end, until
    // the list has moved its vertices twice to grow.
    DrawRecorder& r = DrawRecorder::getInstance();
    r.beginFrame();
    // No transform is pushed, so a copied vertex keeps its position. A move would add up from copy
    // to copy, and the groups could not be compared with the first one.
    engine::DrawState state;
    engine::V3F_C4B_T2F tri[3] = {};
    tri[0].vertices = {1, 2, 0};
    tri[1].vertices = {3, 4, 0};
    tri[2].vertices = {5, 6, 0};
    tri[2].colors = engine::Color4B(9, 8, 7, 6);
    engine::V3F_C4B_T2F_Quad quad;
    quad.tl.vertices = {7, 8, 0};
    quad.br.texCoords = {0.25f, 0.5f};
    r.drawTriangles(state, tri, 3);
    r.drawQuads(state, &quad, 1);
    // Index of the first of the seven vertices just drawn: three of the triangle, then four of the
    // quad. It is kept as an index because a pointer would no longer be valid once the list has
    // moved.
    const std::size_t first = frame().vertices().size() - 7;
    int moves = 0;
    // Ends after two moves. The upper bound on i stops the loop if the buffer does not move, and
    // the ASSERT after it then reports that growth was not exercised.
    for (int i = 0; moves < 2 && i < 1000000; ++i) {
        const auto* before = frame().vertices().data();
        // The source lies in the very buffer that the draw appends to. If that buffer is full,
        // growing it releases the old storage, so the vertices have to be read before that
        // happens. The next call fetches data() again, since this one may have moved it.
        r.drawTriangles(state, frame().vertices().data() + first, 3);
        r.drawQuads(state, reinterpret_cast<const engine::V3F_C4B_T2F_Quad*>(frame().vertices().data() + first + 3), 1);
        if (frame().vertices().data() != before) ++moves;
    }
    ASSERT_EQ(moves, 2);
    const auto& v = frame().vertices();
    ASSERT_EQ((v.size() - first) % 7, 0u);
    // The list is made of groups of seven, each of which must equal the first. A group that was
    // read from released storage during a move would differ.
    for (std::size_t at = first; at < v.size(); at += 7) {
        for (std::size_t k = 0; k < 7; ++k) ASSERT_EQ(v[at + k], v[first + k]) << "vertex " << at + k;
    }
}
