/*
 * Checks the batch node that draws many sprites of one texture with a single command. Adding,
 * removing or reordering sprites changes their atlas indexes at once, while moved or hidden
 * sprites are placed on the next step, so tests change something, step and then read the frame.
 * The atlas keeps quads in the batch's own space and the recorded frame has them in world space.
 * Several tests run quiet frames first, because sprites that did not change may be skipped and a
 * later change must still get through.
 */
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/TextureAtlas.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using engine::Color4B;
using engine::Sprite;
using engine::SpriteBatchNode;
using engine::V3F_C4B_T2F_Quad;

namespace {

// Gives each test a running scene with an empty batch in it. The batch starts with room for two
// quads, which the growth test depends on.
class SpriteBatchNodeTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first because startScene comes from it.
        EngineTest::SetUp();
        scene = startScene();
        texture = rendertest::solidTexture(32, 32, Color4B());
        batch = SpriteBatchNode::createWithTexture(texture, 2);
        scene->addChild(batch);
    }
    // Cuts a 4x4 piece out of the batch's own texture, as a batch refuses sprites of another one.
    // With the anchor in the centre, corners lie 2 away from the position, which explains most
    // numbers below.
    Sprite* sprite(float x, float y) {
        Sprite* s = Sprite::createWithTexture(texture, engine::Rect(0, 0, 4, 4));
        s->setPosition(x, y);
        return s;
    }
    // Shows what the latest step recorded, so a change made since then is not in it yet.
    const engine::CommandList& frame() { return engine::DrawRecorder::getInstance().getLastFrame(); }

    engine::Scene* scene = nullptr;
    engine::Texture2D* texture = nullptr;
    SpriteBatchNode* batch = nullptr;
};

}  // namespace

TEST_F(SpriteBatchNodeTest, OneCommandWithEveryQuadInWorldSpace) {
    batch->setPosition(100, 200);
    batch->addChild(sprite(10, 0));
    batch->addChild(sprite(20, 0));
    pump.step();
    ASSERT_EQ(frame().size(), 1u);
    const auto& cmd = frame()[0];
    EXPECT_EQ(cmd.node, batch);
    EXPECT_EQ(cmd.texture, texture);
    EXPECT_EQ(cmd.primitiveCount(), 2u);
    // Centre-anchored 4x4 sprites: bottom-left at position - (2, 2), plus the batch.
    EXPECT_FLOAT_EQ(frame().quadOf(cmd, 0).bl.vertices.x, 108.f);
    EXPECT_FLOAT_EQ(frame().quadOf(cmd, 1).bl.vertices.x, 118.f);
    EXPECT_FLOAT_EQ(frame().quadOf(cmd, 1).bl.vertices.y, 198.f);
    // The atlas holds them in the batch's own space.
    const V3F_C4B_T2F_Quad* quads = batch->getTextureAtlas()->getQuads();
    // The same corner without the batch's position: 20 - 2 = 18.
    EXPECT_FLOAT_EQ(quads[1].bl.vertices.x, 18.f);
}

TEST_F(SpriteBatchNodeTest, CapacityGrowsPastTheStart) {
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 2u);
    for (int i = 0; i < 5; ++i) batch->addChild(sprite(static_cast<float>(i), 0));
    // Only a lower bound is checked, so the atlas is free to grow in larger steps than needed.
    EXPECT_GE(batch->getTextureAtlas()->getCapacity(), 5u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 5u);
    pump.step();
    EXPECT_EQ(frame()[0].primitiveCount(), 5u);
}

TEST_F(SpriteBatchNodeTest, AtlasOrderIsDrawOrder) {
    Sprite* parent = sprite(0, 0);
    Sprite* behind = sprite(0, 0);
    Sprite* front = sprite(0, 0);
    Sprite* last = sprite(0, 0);
    Sprite* first = sprite(0, 0);
    // The children join their parent before it enters the batch, so adding the parent has to bring
    // in its whole subtree.
    parent->addChild(front, 1);
    parent->addChild(behind, -1);
    batch->addChild(parent, 0);
    batch->addChild(last, 5);
    batch->addChild(first, -5);
    // Children with a negative z come before their parent and the others after it, and each
    // subtree stays together: first at -5, then behind, parent and front, then last at 5.
    const std::vector<Sprite*> expected = {first, behind, parent, front, last};
    EXPECT_EQ(batch->getDescendants(), expected);
    for (unsigned i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i]->getAtlasIndex(), i);
    // Moved from z -5 to 10, the sprite goes from index 0 to the end, which is index 4 of five,
    // without a step being needed.
    batch->reorderChild(first, 10);
    EXPECT_EQ(batch->getDescendants().back(), first);
    EXPECT_EQ(first->getAtlasIndex(), 4u);
}

TEST_F(SpriteBatchNodeTest, ChildQuadsFollowTheirParentSprite) {
    Sprite* parent = sprite(50, 50);
    Sprite* child = sprite(0, 0);  // the child's origin is the parent's bottom-left
    parent->addChild(child);
    batch->addChild(parent);
    pump.step();
    // The parent's bottom-left is at 50 - 2 = 48, the child is centred there, and its own left
    // edge is 2 further, at 46.
    EXPECT_FLOAT_EQ(child->getQuad().bl.vertices.x, 46.f);
    parent->setScaleX(-1);
    pump.step();
    // Mirrored around the parent's centre (50): the child's x range 46..50 becomes 50..54.
    const V3F_C4B_T2F_Quad& q = child->getQuad();
    // The left corner ends up to the right of the right one, as mirroring moves the corners and
    // does not rename them.
    EXPECT_FLOAT_EQ(q.bl.vertices.x, 54.f);
    EXPECT_FLOAT_EQ(q.br.vertices.x, 50.f);
}

TEST_F(SpriteBatchNodeTest, WrittenAtlasQuadsAreDrawnUntilASpriteChanges) {
    Sprite* a = sprite(0, 0);
    Sprite* b = sprite(0, 0);
    batch->addChild(a);
    batch->addChild(b);
    pump.step();  // sprites place their quads once
    V3F_C4B_T2F_Quad written;
    written.tl.vertices = {1, 2, 0};
    written.bl.vertices = {3, 4, 0};
    written.tr.vertices = {5, 6, 0};
    written.br.vertices = {7, 8, 0};
    written.tl.colors = written.bl.colors = written.tr.colors = written.br.colors = Color4B(9, 9, 9, 9);
    // Written after a step, when the sprites have already placed their quads; otherwise their
    // first update would overwrite this one.
    batch->getTextureAtlas()->getQuads()[1] = written;
    pump.step();
    // The batch is at the origin, so batch space and world space agree and the drawn quad can be
    // compared with the written one directly.
    EXPECT_EQ(frame().quadOf(frame()[0], 1), written);
    EXPECT_EQ(batch->getTextureAtlas()->getQuads()[1], written);
    // Moving the sprite makes it place its quad again, replacing the written one: 10 - 2 = 8.
    b->setPosition(10, 10);
    pump.step();
    EXPECT_FLOAT_EQ(frame().quadOf(frame()[0], 1).bl.vertices.x, 8.f);
}

// A sprite that redoes its quad itself on every update, as animated ones do.
class CountingSprite : public Sprite {
public:
    // Hands the object to the autorelease pool, so the caller owns no reference and adding it to a
    // parent keeps it alive.
    static CountingSprite* create(engine::Texture2D* texture) {
        auto* s = new CountingSprite();
        s->initWithTexture(texture, engine::Rect(0, 0, 4, 4));
        s->autorelease();
        return s;
    }
    // Counts first, then lets the base class place the quad, so the sprite still draws like a
    // plain one.
    void updateTransform() override {
        ++updates;
        Sprite::updateTransform();
    }
    int updates = 0;
};

TEST_F(SpriteBatchNodeTest, SpritesOfTheirOwnClassAreUpdatedOnFramesWhereNothingMoved) {
    // Frames where no sprite of the batch was marked dirty may skip plain
    // sprites, never one that does more than place its quad, wherever it sits.
    struct Case {
        const char* what;
        bool underAPlainSprite;
    };
    const Case cases[] = {{"a child of the batch", false}, {"a child of a plain sprite", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteBatchNode* b = SpriteBatchNode::createWithTexture(texture, 4);
        scene->addChild(b);
        // Plain sprites are added before and after the counting one, so it is neither first nor
        // last in the batch.
        b->addChild(sprite(1, 1));
        CountingSprite* counting = CountingSprite::create(texture);
        if (c.underAPlainSprite) {
            Sprite* holder = sprite(5, 5);
            // Here the direct child of the batch is plain and does not move, so skipping it must
            // not skip what hangs below it.
            holder->addChild(counting);
            b->addChild(holder);
        } else {
            b->addChild(counting);
        }
        b->addChild(sprite(2, 2));
        pump.step();
        const int first = counting->updates;
        EXPECT_GE(first, 1);
        for (int i = 0; i < 3; ++i) pump.step();
        // The number of updates in the first frame is left open, but each of the three quiet
        // frames must add exactly one.
        EXPECT_EQ(counting->updates, first + 3);
        // Taken out so that the next case has the scene without this batch.
        b->removeFromParent();
    }
}

TEST_F(SpriteBatchNodeTest, APlainSpriteMovedAfterQuietFramesLandsWhereItWent) {
    // Moved, hidden and shown again, or given a new z after frames where nothing changed.
    Sprite* a = sprite(0, 0);
    Sprite* b = sprite(20, 0);
    batch->addChild(a);
    batch->addChild(b);
    // After these frames nothing is waiting to be placed, so the move below has to be noticed on
    // its own. The later steps between changes serve the same end.
    for (int i = 0; i < 3; ++i) pump.step();
    b->setPosition(40, 10);
    pump.step();
    EXPECT_FLOAT_EQ(frame().quadOf(frame()[0], 1).bl.vertices.x, 38.f);
    EXPECT_FLOAT_EQ(frame().quadOf(frame()[0], 1).bl.vertices.y, 8.f);
    for (int i = 0; i < 2; ++i) pump.step();
    b->setVisible(false);
    pump.step();
    // A hidden sprite keeps its place in the atlas, with its corners collapsed to zero so that it
    // covers nothing. Index 1 therefore still means b.
    EXPECT_EQ(frame().quadOf(frame()[0], 1).tr.vertices, (engine::Vertex3F{}));
    pump.step();
    b->setVisible(true);
    pump.step();
    // Shown again, it is back where it was last put: 40 + 2 = 42.
    EXPECT_FLOAT_EQ(frame().quadOf(frame()[0], 1).tr.vertices.x, 42.f);
    pump.step();
    b->setVertexZ(3.f);
    pump.step();
    EXPECT_FLOAT_EQ(frame().quadOf(frame()[0], 1).tl.vertices.z, 3.f);
}

TEST_F(SpriteBatchNodeTest, UpdateQuadCountsAndColourChangesReachTheAtlas) {
    Sprite* a = sprite(0, 0);
    batch->addChild(a);
    pump.step();
    a->setOpacity(128);
    // Read without a step, since a colour change is written to the atlas at once.
    EXPECT_EQ(batch->getTextureAtlas()->getQuads()[0].tl.colors.a, 128);
    auto* atlas = batch->getTextureAtlas();
    V3F_C4B_T2F_Quad q;
    // Index 1 is just past the single quad in use but within the capacity of 2, so the total
    // becomes index + 1 = 2.
    atlas->updateQuad(&q, 1);
    EXPECT_EQ(atlas->getTotalQuads(), 2u);
    rendertest::LogCapture logs;
    // Index 100 is far beyond the capacity, so the call is reported in the log.
    atlas->updateQuad(&q, 100);
    EXPECT_TRUE(logs.contains("out of the capacity"));
}

TEST_F(SpriteBatchNodeTest, HiddenSpritesCollapseWithTheirChildren) {
    Sprite* parent = sprite(10, 10);
    Sprite* child = sprite(0, 0);
    parent->addChild(child);
    batch->addChild(parent);
    // Only the parent is hidden; the child's own flag is not touched, yet its quad has to collapse
    // too.
    parent->setVisible(false);
    pump.step();
    for (const Sprite* s : {parent, child}) {
        const auto& q = s->getQuad();
        EXPECT_EQ(q.tl.vertices, (engine::Vertex3F{}));
        EXPECT_EQ(q.br.vertices, (engine::Vertex3F{}));
    }
    parent->setVisible(true);
    pump.step();
    EXPECT_FLOAT_EQ(child->getQuad().tr.vertices.x, 10.f);  // parent bottom-left (8, 8) + child corner (2, 2)
}

TEST_F(SpriteBatchNodeTest, RemovingSpritesShrinksTheAtlas) {
    Sprite* a = sprite(1, 0);
    Sprite* b = sprite(2, 0);
    Sprite* c = sprite(3, 0);
    for (Sprite* s : {a, b, c}) batch->addChild(s);
    // Removal may drop the last reference, so the sprite is retained until the scene holds it.
    b->retain();
    b->removeFromParent();
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 2u);
    // The quads after the gap move down by one, and so does the index of c, from 2 to 1.
    EXPECT_EQ(c->getAtlasIndex(), 1u);
    EXPECT_EQ(b->getBatchNode(), nullptr);
    // Out of the batch, its quad is local again and it draws on its own.
    EXPECT_FLOAT_EQ(b->getQuad().bl.vertices.x, 0.f);
    scene->addChild(b);
    b->release();
    pump.step();
    // One command for the batch with its two remaining sprites and one for b.
    EXPECT_EQ(frame().size(), 2u);
    EXPECT_NE(frame().firstFor(b), nullptr);
}

TEST_F(SpriteBatchNodeTest, RefusesOtherTexturesAndNonSprites) {
    rendertest::LogCapture logs;
    // A plain node has no quad to give, and a sprite of another texture cannot share the batch's
    // single command. Both are turned away and logged, and the child count stays 0.
    batch->addChild(engine::Node::create());
    batch->addChild(Sprite::createWithTexture(rendertest::solidTexture(4, 4, Color4B())));
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    Sprite* inBatch = sprite(0, 0);
    batch->addChild(inBatch);
    // The same rule holds deeper down: a sprite already in the batch takes no plain node as its
    // child.
    inBatch->addChild(engine::Node::create());
    EXPECT_EQ(inBatch->getChildrenCount(), 0u);
    EXPECT_GE(logs.count(), 3u);
}

// The batch is in the scene but has no sprites, so it must not record even an empty command.
TEST_F(SpriteBatchNodeTest, EmptyBatchDrawsNothing) {
    pump.step();
    EXPECT_TRUE(frame().empty());
}

TEST_F(SpriteBatchNodeTest, BatchesOfStraightTexturesBlendStraight) {
    // The blend function follows the texture's alpha: straight here because of the last argument,
    // premultiplied for the fixture's texture, which leaves that argument out.
    auto* straight = SpriteBatchNode::createWithTexture(rendertest::solidTexture(4, 4, Color4B(), false));
    EXPECT_EQ(straight->getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied());
    EXPECT_EQ(batch->getBlendFunc(), engine::BlendFunc::alphaPremultiplied());
}
