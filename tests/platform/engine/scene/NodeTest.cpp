/*
 * Covers what a node does by itself and with its parent: the order of children, look-ups,
 * transforms, drawing order, cascading opacity and colour, and the objects it retains. The larger
 * topics are tables of cases run through one loop, with a trace label naming the case that failed.
 * Most tests build small trees outside any scene and read the results at once, because neither
 * transforms nor displayed values need a frame. The autorelease pool keeps those nodes alive for
 * the length of a test, except where a step is pumped or a node is made with new and released by
 * hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Size;

class NodeTest : public testkit::EngineTest {};

// Writes the children's names in their stored order, separated by single spaces, so that a whole
// ordering can be compared as one string such as "b a c". No children give an empty string.
std::string names(const Node* parent) {
    std::string out;
    for (const Node* child : parent->getChildren()) {
        if (!out.empty()) out += ' ';
        out += child->getName();
    }
    return out;
}

Node* named(const char* name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

// --- children order ---------------------------------------------------------------

struct OrderCase {
    // One scenario: all adds are made first, then the reorders one by one, and the result of
    // names() is compared with the expected text. Names must differ within a case, since the
    // reorders find their child by name.
    const char* label;
    std::vector<std::pair<const char*, int>> adds;      // name, z
    std::vector<std::pair<const char*, int>> reorders;  // name, new z (in this order)
    const char* expected;
};

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrivalAndReorderIsANewArrival) {
    // "reorder into a crowd" starts as d b c a. Moving a to z 1 puts it behind b and c, giving d b
    // c a again; moving d to 1 then puts it behind all three, giving b c a d.
    const OrderCase cases[] = {
        {"z then arrival", {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 1}, {"e", -1}}, {}, "b e a c d"},
        {"reorder to the same z goes behind", {{"a", 0}, {"b", 0}, {"c", 0}}, {{"a", 0}}, "b c a"},
        {"reorder below", {{"a", 0}, {"b", 0}, {"c", 1}}, {{"c", -1}}, "c a b"},
        {"reorder into a crowd", {{"a", 2}, {"b", 1}, {"c", 1}, {"d", 0}}, {{"a", 1}, {"d", 1}}, "b c a d"},
        {"negative z before the rest", {{"a", 5}, {"b", -5}, {"c", 0}}, {{"c", -5}}, "b c a"},
        {"the last of its z stays", {{"a", 0}, {"b", 0}, {"c", 1}}, {{"b", 0}}, "a b c"},
        {"up past several groups", {{"a", 0}, {"b", 0}, {"c", 1}, {"d", 1}, {"e", 2}}, {{"a", 1}}, "b c d a e"},
        {"up past everything", {{"a", 0}, {"b", 1}, {"c", 2}}, {{"a", 9}}, "b c a"},
        {"down behind its new z", {{"a", 0}, {"b", 1}, {"c", 1}, {"d", 2}}, {{"d", 1}}, "a b c d"},
        {"down to the front", {{"a", 0}, {"b", 1}, {"c", 2}}, {{"b", -1}, {"c", -1}}, "b c a"},
    };
    for (const OrderCase& tc : cases) {
        SCOPED_TRACE(tc.label);
        Node* parent = Node::create();
        for (const auto& add : tc.adds) parent->addChild(named(add.first), add.second);
        for (const auto& re : tc.reorders) parent->reorderChild(parent->getChildByName(re.first), re.second);
        EXPECT_EQ(names(parent), tc.expected);
    }
}

TEST_F(NodeTest, SetLocalZOrderReordersInTheParent) {
    Node* parent = Node::create();
    Node* a = named("a");
    parent->addChild(a, 0);
    parent->addChild(named("b"), 0);
    // The z does not change, yet the call still counts as a new arrival and sends a behind b.
    a->setLocalZOrder(0);
    EXPECT_EQ(names(parent), "b a");
    a->setZOrder(-1);
    EXPECT_EQ(names(parent), "a b");
    EXPECT_EQ(a->getLocalZOrder(), -1);
    EXPECT_EQ(a->getZOrder(), -1);
}

TEST_F(NodeTest, AddChildKeepsZAndTagAndRefusesBadAdds) {
    Node* parent = Node::create();
    Node* child = named("c");
    child->setTag(7);
    child->setLocalZOrder(3);
    // Called without a z or a tag, so the values set on the child beforehand must survive.
    parent->addChild(child);
    EXPECT_EQ(child->getTag(), 7);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(child->getParent(), parent);

    // Already has a parent, itself, an ancestor, null: all ignored.
    Node* other = Node::create();
    other->addChild(child);
    parent->addChild(parent);
    child->addChild(parent);
    parent->addChild(nullptr);
    // The first parent wins: a child has to be removed before it can be added elsewhere.
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(NodeTest, LookupsByTagAndNameAndType) {
    Node* parent = Node::create();
    parent->addChild(named("n1"), 0, 1);
    engine::Layer* layer = engine::Layer::create();
    layer->setName("layer");
    parent->addChild(layer, -1, 2);
    Node* n2 = named("n2");
    parent->addChild(n2, 1, 3);
    engine::Layer* deep = engine::Layer::create();
    // Sits one level further down, so only the search through descendants may find it.
    n2->addChild(deep);

    EXPECT_EQ(parent->getChildByTag(2), layer);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    EXPECT_EQ(parent->getChildByTag(Node::kInvalidTag), nullptr);
    EXPECT_EQ(parent->getChildByName("n2"), n2);
    EXPECT_EQ(parent->getChildByName("nope"), nullptr);
    // The search by type looks at direct children only, so the deep layer is left out.
    EXPECT_EQ(parent->getChildrenOfType<engine::Layer>(), std::vector<engine::Layer*>{layer});
    EXPECT_EQ(parent->getChildOfType<engine::Layer>(), layer);
    // Derived types match too: the layer counts as a Node beside the two plain ones.
    EXPECT_EQ(parent->getChildrenOfType<Node>().size(), 3u);
    // Results follow the tree order: the layer has z -1 and comes first, then the one found below
    // n2.
    EXPECT_EQ(parent->getDescendantsOfType<engine::Layer>(), (std::vector<engine::Layer*>{layer, deep}));

    parent->removeChildByTag(1);
    EXPECT_EQ(names(parent), "layer n2");
    parent->removeChildByTag(1);  // gone already: nothing happens
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The node was removed but not destroyed, as the pool still holds it, so its cleared parent
    // can be read.
    EXPECT_EQ(n2->getParent(), nullptr);
}

// --- transforms ---------------------------------------------------------------------

struct TransformCase {
    // One node set-up with a point in its own space and the place where that point must land in
    // the parent. Angles are in degrees.
    const char* label;
    Point position;
    Point anchor;
    Size content;
    float scaleX, scaleY, rotation, rotationY, skewX, skewY;
    bool ignoreAnchor;
    Point local;
    Point expected;  // in the parent
};

TEST_F(NodeTest, NodeToParentTransformPlacesLocalPoints) {
    // A local point is taken relative to the anchor, scaled, rotated, then moved to the position.
    // In "rotation about the anchor" (10, 5) is (5, 0) from the anchor, turns to (0, -5) and lands
    // at (100, 95). "mirror and rotate" fixes the order: (10, 0) is first mirrored to (-10, 0),
    // then turned to (0, 10); turning first would give (0, -10). In "ignored anchor still pivots"
    // the corner is (-50, -50) from the anchor, doubled to (-100, -100), and with the anchor
    // staying at (50, 50) it lands at (-50, -50).
    const TransformCase cases[] = {
        {"translation", {10, 20}, {0, 0}, {0, 0}, 1, 1, 0, 0, 0, 0, false, {1, 2}, {11, 22}},
        {"anchor is the placed point", {200, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, 0, 0, 0, false, {0, 0}, {150, 75}},
        {"anchor centre", {200, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, 0, 0, 0, false, {50, 25}, {200, 100}},
        {"rotation is clockwise: +x goes down", {0, 0}, {0, 0}, {0, 0}, 1, 1, 90, 0, 0, 0, false, {10, 0}, {0, -10}},
        {"rotation is clockwise: +y goes right", {0, 0}, {0, 0}, {0, 0}, 1, 1, 90, 0, 0, 0, false, {0, 10}, {10, 0}},
        {"rotation about the anchor", {100, 100}, {0.5f, 0.5f}, {10, 10}, 1, 1, 90, 0, 0, 0, false, {10, 5}, {100, 95}},
        {"mirrored about the anchor", {200, 100}, {0.5f, 0.5f}, {100, 50}, -1, 1, 0, 0, 0, 0, false, {0, 0}, {250, 75}},
        {"flipped vertically", {0, 0}, {0, 0}, {0, 0}, 1, -1, 0, 0, 0, 0, false, {3, 4}, {3, -4}},
        {"scale about the anchor", {0, 0}, {0.5f, 0.5f}, {10, 10}, 2, 2, 0, 0, 0, 0, false, {0, 0}, {-10, -10}},
        {"mirror and rotate", {0, 0}, {0, 0}, {0, 0}, -1, 1, 90, 0, 0, 0, false, {10, 0}, {0, 10}},
        {"rotationY 180 mirrors", {200, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, 180, 0, 0, false, {0, 0}, {250, 75}},
        {"rotationY 60 halves the width", {0, 0}, {0, 0}, {0, 0}, 1, 1, 0, 60, 0, 0, false, {10, 10}, {5, 10}},
        {"skewX shears x by y", {0, 0}, {0, 0}, {0, 0}, 1, 1, 0, 0, 45, 0, false, {0, 10}, {10, 10}},
        {"skewY shears y by x", {0, 0}, {0, 0}, {0, 0}, 1, 1, 0, 0, 0, 45, false, {10, 0}, {10, 10}},
        {"ignored anchor: bottom-left at position", {30, 40}, {0.5f, 0.5f}, {100, 100}, 1, 1, 0, 0, 0, 0, true, {0, 0}, {30, 40}},
        {"ignored anchor still pivots", {0, 0}, {0.5f, 0.5f}, {100, 100}, 2, 2, 0, 0, 0, 0, true, {0, 0}, {-50, -50}},
    };
    for (const TransformCase& tc : cases) {
        SCOPED_TRACE(tc.label);
        Node* n = Node::create();
        n->setContentSize(tc.content);
        n->setAnchorPoint(tc.anchor);
        n->setPosition(tc.position);
        n->setScaleX(tc.scaleX);
        n->setScaleY(tc.scaleY);
        n->setRotation(tc.rotation);
        n->setRotationY(tc.rotationY);
        n->setSkewX(tc.skewX);
        n->setSkewY(tc.skewY);
        n->ignoreAnchorPointForPosition(tc.ignoreAnchor);
        const Point got = n->nodeToParentTransform().apply(tc.local);
        // Compared with a tolerance, since sines and cosines of 90 or 180 degrees do not come out
        // exact in floats.
        EXPECT_NEAR(got.x, tc.expected.x, 1e-3f);
        EXPECT_NEAR(got.y, tc.expected.y, 1e-3f);
        // And back.
        const Point back = n->parentToNodeTransform().apply(got);
        EXPECT_NEAR(back.x, tc.local.x, 1e-3f);
        EXPECT_NEAR(back.y, tc.local.y, 1e-3f);
    }
}

TEST_F(NodeTest, NegativeScalesReadBackNegative) {
    Node* n = Node::create();
    n->setScale(-2.f);
    EXPECT_EQ(n->getScale(), -2.f);
    n->setScaleX(-1.f);
    n->setScaleY(0.5f);
    // With different scales on the two axes, getScale() answers with the x scale.
    EXPECT_EQ(n->getScale(), -1.f);
    EXPECT_EQ(n->getScaleX(), -1.f);
    EXPECT_EQ(n->getScaleY(), 0.5f);
}

TEST_F(NodeTest, WorldTransformsThroughAMirroredParent) {
    Node* root = Node::create();
    root->setPosition(500, 300);
    root->setScaleX(-1.f);
    Node* child = Node::create();
    child->setPosition(100, 0);
    child->setRotation(90);
    root->addChild(child);

    // The child turns (10, 0) to (0, -10) and moves it to (100, -10); the root mirrors x to give
    // (-100, -10) and adds (500, 300), which makes (400, 290).
    const Point world = child->convertToWorldSpace(Point(10, 0));
    EXPECT_NEAR(world.x, 400.f, 1e-3f);
    EXPECT_NEAR(world.y, 290.f, 1e-3f);
    const Point local = child->convertToNodeSpace(world);
    EXPECT_NEAR(local.x, 10.f, 1e-3f);
    EXPECT_NEAR(local.y, 0.f, 1e-3f);

    // Deeper, with anchors, scales and rotations: world -> node -> world is the identity.
    Node* grand = Node::create();
    grand->setContentSize(Size(40, 20));
    grand->setAnchorPoint(Point(0.25f, 0.75f));
    grand->setPosition(-30, 12);
    // Unequal scales with one flipped, under a rotated and a mirrored ancestor: an inverse that
    // multiplied the steps in the wrong order would not bring the points back.
    grand->setScale(1.5f, -0.5f);
    grand->setRotation(-37);
    child->addChild(grand);
    for (const Point p : {Point(0, 0), Point(13, -7), Point(-250, 800)}) {
        const Point w = grand->convertToWorldSpace(p);
        const Point q = grand->convertToNodeSpace(w);
        // A wider tolerance than above, because the points lie further out and pass through three
        // transforms each way.
        EXPECT_NEAR(q.x, p.x, 1e-2f);
        EXPECT_NEAR(q.y, p.y, 1e-2f);
    }
    // The AR forms measure from the anchor: the anchor itself is (0, 0).
    const Point anchorWorld = grand->convertToWorldSpace(grand->getAnchorPointInPoints());
    const Point ar = grand->convertToNodeSpaceAR(anchorWorld);
    EXPECT_NEAR(ar.x, 0.f, 1e-3f);
    EXPECT_NEAR(ar.y, 0.f, 1e-3f);
    const Point arWorld = grand->convertToWorldSpaceAR(Point(0, 0));
    EXPECT_NEAR(arWorld.x, anchorWorld.x, 1e-3f);
    EXPECT_NEAR(arWorld.y, anchorWorld.y, 1e-3f);
    // The anchor is where the node sits in its parent.
    const Point inChild = child->convertToNodeSpace(anchorWorld);
    // This is the position given to setPosition() above, whatever the scale and rotation.
    EXPECT_NEAR(inChild.x, -30.f, 1e-3f);
    EXPECT_NEAR(inChild.y, 12.f, 1e-3f);
}

TEST_F(NodeTest, TransformFollowsLaterChanges) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setPosition(10, 10);
    // Reading between the changes matters: it gives the nodes a chance to keep a built transform,
    // which the later setters must then make invalid.
    EXPECT_EQ(child->convertToWorldSpace(Point()), Point(10, 10));
    parent->setPosition(5, 0);
    child->setPosition(20, 10);
    EXPECT_EQ(child->convertToWorldSpace(Point()), Point(25, 10));
    parent->setScale(2.f);
    // The parent's scale applies to the child's position too: (20 * 2 + 5, 10 * 2) = (45, 20).
    EXPECT_EQ(child->convertToWorldSpace(Point()), Point(45, 20));
}

// A move after the transform was built redoes only its translation; the
// result must be the transform a node set up with that position from the
// start would build, bit for bit (signed zeros and all).
struct MoveCase {
    // The set-up shared by both nodes of a comparison; position is left out because the moves
    // supply it.
    const char* label;
    Size content;
    Point anchor;
    bool ignoreAnchor;
    float rotation;
    float scaleX;
    float scaleY;
    float skewX;
    // Applied after the first build, before the move (0: none).
    float rotationBetween;
    // Made one after the other on the same node, so the second starts from a transform that a move
    // has already touched.
    Point moves[2];
};

TEST_F(NodeTest, AMoveGivesTheTransformAFreshNodeBuildsThere) {
    // The cases aim at places where a shortcut could differ in the last bit or in a sign: minus
    // zero on one or both axes, an anchor that cancels the position (15 - 30 * 0.5 = 0), very
    // large and very small coordinates. "turned between build and move" changes the rotation to 45
    // after the first build, so redoing only the translation would leave the old rotation in
    // place.
    const MoveCase cases[] = {
        {"anchored on one axis", Size(30, 20), Point(0.f, 0.5f), false, 0.f, 1.f, 1.f, 0.f, 0.f, {Point(-0.f, 1), Point(2, -0.f)}},
        {"plain", Size(), Point(), false, 0.f, 1.f, 1.f, 0.f, 0.f, {Point(3, 4), Point(-7.25f, 1e-3f)}},
        {"to minus zero", Size(), Point(), false, 0.f, 1.f, 1.f, 0.f, 0.f, {Point(-0.f, -0.f), Point(0.f, -0.f)}},
        {"anchored", Size(30, 20), Point(0.5f, 0.5f), false, 0.f, 1.f, 1.f, 0.f, 0.f, {Point(15, 10), Point(0, 0)}},
        {"anchored to minus zero", Size(30, 20), Point(0.5f, 0.5f), false, 0.f, 1.f, 1.f, 0.f, 0.f,
         {Point(-0.f, -0.f), Point(1e-7f, -1e-7f)}},
        {"anchor ignored", Size(30, 20), Point(0.25f, 0.75f), true, 0.f, 1.f, 1.f, 0.f, 0.f,
         {Point(-3.5f, 2), Point(100.1f, -0.f)}},
        {"turned and scaled", Size(16, 16), Point(0.5f, 0.5f), false, 37.5f, -1.5f, 0.75f, 0.f, 0.f,
         {Point(0.1f, 0.2f), Point(-1e6f, 3e5f)}},
        {"mirrored, anchor at zero", Size(16, 16), Point(), false, 90.f, -1.f, -0.f, 0.f, 0.f,
         {Point(2, 2), Point(-0.f, 0.f)}},
        {"skewed", Size(10, 10), Point(0.5f, 0.5f), false, 10.f, 1.f, 2.f, 15.f, 0.f,
         {Point(-0.f, 0.f), Point(4, -4)}},
        {"turned between build and move", Size(16, 16), Point(0.5f, 0.5f), false, 0.f, 1.f, 1.f, 0.f, 45.f,
         {Point(5, 5), Point(6, 7)}},
    };
    // Takes the rotation separately because the moved node starts with one value and may be
    // compared at another.
    const auto setUp = [](Node* n, const MoveCase& c, float rotation) {
        n->setContentSize(c.content);
        n->setAnchorPoint(c.anchor);
        n->ignoreAnchorPointForPosition(c.ignoreAnchor);
        n->setRotation(rotation);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setSkewX(c.skewX);
    };
    // Turns the six floats into their raw bits. Comparing them as floats would not do, since -0.f
    // == 0.f is true and a lost sign would go unnoticed.
    const auto bits = [](const engine::AffineTransform& t) {
        std::vector<uint32_t> out;
        for (float f : {t.a, t.b, t.c, t.d, t.tx, t.ty}) {
            uint32_t u;
            // Copies the bytes, as reading a float through an integer pointer is undefined
            // behaviour.
            std::memcpy(&u, &f, sizeof u);
            out.push_back(u);
        }
        return out;
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.label);
        Node* moved = Node::create();
        setUp(moved, c, c.rotation);
        moved->setPosition(9, -9);
        // The result is dropped on purpose: the call builds the transform, so that the moves below
        // start from a built one. Without it the first read would build everything anew and prove
        // little.
        moved->nodeToParentTransform();
        if (c.rotationBetween != 0.f) moved->setRotation(c.rotationBetween);
        // The fresh node gets the rotation that the moved one ends up with.
        const float rotation = c.rotationBetween != 0.f ? c.rotationBetween : c.rotation;
        for (const Point& to : c.moves) {
            moved->setPosition(to);
            // A new node for each move, read only once and after its whole set-up, so its
            // transform cannot owe anything to an earlier build.
            Node* fresh = Node::create();
            fresh->setPosition(to);
            setUp(fresh, c, rotation);
            EXPECT_EQ(bits(moved->nodeToParentTransform()), bits(fresh->nodeToParentTransform()));
        }
    }
}

TEST_F(NodeTest, BoundingBoxIsTheTransformedContentRect) {
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Point(0.5f, 0.5f));
    n->setPosition(200, 100);
    EXPECT_EQ(n->boundingBox(), engine::Rect(150, 75, 100, 50));
    n->setRotation(90);
    const engine::Rect box = n->boundingBox();
    // Turned about its centre (200, 100), the 100 by 50 content covers 50 by 100, so the corner is
    // at (200 - 25, 100 - 50) = (175, 50).
    EXPECT_NEAR(box.origin.x, 175.f, 1e-3f);
    EXPECT_NEAR(box.origin.y, 50.f, 1e-3f);
    EXPECT_NEAR(box.size.width, 50.f, 1e-3f);
    EXPECT_NEAR(box.size.height, 100.f, 1e-3f);
    n->setRotation(0);
    n->setScaleX(-2.f);  // mirrored: still a positive-size box
    // The width becomes 100 * 2 = 200 around the same centre, so the left edge is at 200 - 100 =
    // 100.
    EXPECT_EQ(n->boundingBox(), engine::Rect(100, 75, 200, 50));
}

TEST_F(NodeTest, SceneAndLayerIgnoreTheAnchorAndFillTheWindow) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(scene->getContentSize(), Size(1136, 640));
    EXPECT_EQ(layer->getContentSize(), Size(1136, 640));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getAnchorPoint(), Point(0.5f, 0.5f));
    layer->setPosition(10, 20);
    // The anchor is (0.5, 0.5), yet the position places the corner. If the anchor counted, the
    // origin would be at 10 - 568 = -558 and 20 - 320 = -300.
    EXPECT_EQ(layer->boundingBox().origin, Point(10, 20));
    // A plain node differs from a layer in its default anchor.
    EXPECT_EQ(Node::create()->getAnchorPoint(), Point(0, 0));
}

// --- visibility and drawing order ------------------------------------------------

struct DrawProbe : Node {
    // Makes a node that writes its name when drawn. The log is borrowed and written to without a
    // check, so it must be a real one.
    static DrawProbe* create(const char* name, std::vector<std::string>* log) {
        auto* n = new DrawProbe();
        n->setName(name);
        n->log_ = log;
        n->autorelease();
        return n;
    }
    void draw() override { log_->push_back(getName()); }
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(NodeTest, VisitDrawsNegativeZChildrenFirstAndSkipsInvisibleBranches) {
    std::vector<std::string> drawn;
    DrawProbe* root = DrawProbe::create("root", &drawn);
    DrawProbe* a = DrawProbe::create("a", &drawn);
    root->addChild(DrawProbe::create("c", &drawn), 1);
    root->addChild(a, -1);
    root->addChild(DrawProbe::create("b", &drawn), 0);
    a->addChild(DrawProbe::create("a2", &drawn), 1);
    a->addChild(DrawProbe::create("a1", &drawn), -1);

    root->visit();
    // Children below zero are drawn before their parent, the others after it, and the rule holds
    // again at each level: a (-1) goes first with a1 before it and a2 behind it, then root, then b
    // (0) and c (1).
    EXPECT_EQ(drawn, (std::vector<std::string>{"a1", "a", "a2", "root", "b", "c"}));

    drawn.clear();
    a->setVisible(false);
    root->visit();
    // Hiding a takes a1 and a2 out with it, although their own flags are untouched.
    EXPECT_EQ(drawn, (std::vector<std::string>{"root", "b", "c"}));
    // The two questions differ: isVisible() gives the node's own flag, while the other also asks
    // the ancestors.
    EXPECT_FALSE(a->getChildByName("a1")->isVisibleThroughAncestors());
    EXPECT_TRUE(a->getChildByName("a1")->isVisible());
    EXPECT_TRUE(root->getChildByName("b")->isVisibleThroughAncestors());
}

// --- opacity and colour --------------------------------------------------------------

TEST_F(NodeTest, OpacityCascadesOnlyThroughNodesThatCascade) {
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);

    root->setOpacity(128);
    EXPECT_EQ(middle->getDisplayedOpacity(), 255) << "cascading is off by default";

    root->setCascadeOpacityEnabled(true);
    EXPECT_EQ(middle->getDisplayedOpacity(), 128);
    // Cascading changes only the displayed value; the node's own opacity stays what was set.
    EXPECT_EQ(middle->getOpacity(), 255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255) << "middle does not pass it on";

    middle->setCascadeOpacityEnabled(true);
    middle->setOpacity(128);
    // 128 * 128 / 255 = 64.25, shown as 64. The leaf has 255 of its own and so shows the same.
    EXPECT_EQ(middle->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);

    root->setOpacity(0);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 0);
    root->setOpacity(255);
    // Displayed values are worked out again from the nodes' own, so going through 0 loses nothing:
    // the leaf is back at the middle's 128.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);

    // A node added under a cascading parent shows the parent's value at once,
    // and its own again once removed.
    Node* late = Node::create();
    late->setOpacity(200);
    middle->addChild(late);
    // 200 * 128 / 255 = 100.4, shown as 100.
    EXPECT_EQ(late->getDisplayedOpacity(), 100);
    late->retain();
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedOpacity(), 200);
    late->release();

    root->setCascadeOpacityEnabled(false);
    EXPECT_EQ(middle->getDisplayedOpacity(), 128);
    // Only the root stopped passing its opacity on; the middle node still cascades, so the leaf
    // keeps showing 128.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, ColourCascadesChannelByChannel) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setCascadeColorEnabled(true);
    parent->setColor(engine::Color3B(255, 0, 128));
    child->setColor(engine::Color3B(128, 255, 255));
    EXPECT_EQ(child->getColor(), engine::Color3B(128, 255, 255));
    // Per channel, own times parent's over 255: red 128 * 255 / 255 = 128, green 255 * 0 / 255 =
    // 0, blue 255 * 128 / 255 = 128.
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(128, 0, 128));
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(128, 255, 255));
}

// --- slots ----------------------------------------------------------------------------

TEST_F(NodeTest, UserObjectAndShaderProgramAreRetainedSlots) {
    Node* node = Node::create();
    // A reference of our own, so the test decides when the node starts to go.
    node->retain();
    // Plain nodes stand in both slots: what is tested is the reference counting, not what the
    // objects can do.
    Node* payload = Node::create();
    Node* program = Node::create();
    const unsigned before = payload->getReferenceCount();
    node->setUserObject(payload);
    node->setShaderProgram(program);
    EXPECT_EQ(payload->getReferenceCount(), before + 1);
    EXPECT_EQ(node->getUserObject(), payload);
    EXPECT_EQ(node->getShaderProgram(), program);
    node->setUserObject(nullptr);
    // Clearing the slot gives the reference back at once, without waiting for a step.
    EXPECT_EQ(payload->getReferenceCount(), before);

    int data = 0;
    // User data is a bare pointer, not a counted object, so a local variable will do; the node
    // must not try to release it.
    node->setUserData(&data);
    EXPECT_EQ(node->getUserData(), &data);

    const auto live = engine::Ref::liveObjectCount();
    node->release();
    pump.step();  // the pool lets go: the node dies and frees its program slot
    // The node, the payload and the program are all gone. A slot that was not freed would keep the
    // program alive and leave the difference at 2.
    EXPECT_EQ(engine::Ref::liveObjectCount(), live - 3);
}

}  // namespace

namespace {

// A child that, going away, takes a sibling with it, as a window takes its
// back layer.
class TakesSiblingAlong : public Node {
public:
    // Borrowed, not retained: it has to be alive when this node is destroyed.
    Node* sibling = nullptr;
    ~TakesSiblingAlong() override {
        // Runs while the parent is itself being destroyed, so it changes the list of children in
        // the middle of the parent's teardown.
        if (sibling) sibling->removeFromParent();
    }
};

// Adds nothing to Node. The test makes its objects with new and no autorelease, so the pool holds
// no share in the counts it checks.
class PlainNode : public Node {};

TEST_F(NodeTest, AChildThatRemovesASiblingAsItGoesLeavesTheParentsTeardownSound) {
    auto* parent = new PlainNode();
    parent->init();
    auto* first = new TakesSiblingAlong();
    first->init();
    auto* second = new PlainNode();
    auto* third = new PlainNode();
    parent->addChild(first);
    // Hands the child over: the parent's reference is now the only one, so the child dies with the
    // parent.
    first->release();
    parent->addChild(second);
    second->release();
    parent->addChild(third);  // the test's own reference outlives the parent, to see it let go
    first->sibling = third;
    // The last reference goes: the parent lets go of first, whose destructor then asks for third
    // to be removed as well.
    parent->release();
    EXPECT_EQ(third->getParent(), nullptr);
    // Made with one reference, plus the parent's, minus exactly one release. Letting go twice,
    // once for the removal and once for the teardown, would have destroyed it.
    EXPECT_EQ(third->getReferenceCount(), 1u);
    third->release();
}

}  // namespace
