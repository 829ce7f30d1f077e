/*
 * Checks two widgets that show a wrapped render node: GUINode around an arbitrary node, and
 * GUIBoldLine around a line it makes itself. The cases go from wrapping and sizing to press
 * scaling, cloning and letting go of the node, and end with the vertices the line sends to the
 * draw recorder. The fixture supplies the scene, the touch helpers and the frame pump; the cases
 * on touch, drawing and the pool run pump.step() before they look.
 */
#include "GUI/GUINode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Util/BoldLine.h"
#include "GUI/GUIBoldLine.h"
#include "WidgetsTestKit.h"
#include "engine/render/DrawNode.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"

namespace {

using engine::Point;
using engine::Size;

class GUINodeTest : public widgetstest::WidgetsTest {
protected:
    // A 64 x 64 sprite.
    engine::Sprite* sprite() { return engine::Sprite::createWithSpriteFrameName("emblem_1"); }
};

TEST_F(GUINodeTest, WrapsTheNodeAsItsRenderer) {
    EXPECT_EQ(GUINode::create(nullptr), nullptr);
    engine::Sprite* s = sprite();
    ASSERT_NE(s, nullptr);
    GUINode* node = GUINode::create(s);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(s->getParent(), node);
    EXPECT_EQ(s->getLocalZOrder(), 0);
    EXPECT_EQ(s->getTag(), -1);
    EXPECT_EQ(node->getVirtualRenderer(), s);
    EXPECT_EQ(node->getNode(), s);
    EXPECT_EQ(node->getDescription(), "GUINode");
    EXPECT_EQ(node->getContentSize(), Size(64, 64));
    // It takes its node's size until told otherwise.
    EXPECT_TRUE(node->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(node->getSize(), Size(64, 64));
    // Lookups see no widget child: the node is a renderer.
    EXPECT_TRUE(node->getWidgetChildren().empty());
    EXPECT_EQ(s->getAnchorPoint(), Point(0.5f, 0.5f));
    // The anchor must reach the renderer too; if the widget alone took it, the picture would stay
    // centred on the widget's position.
    node->setAnchorPoint(Point(0.f, 1.f));
    EXPECT_EQ(node->getAnchorPoint(), Point(0.f, 1.f));
    EXPECT_EQ(s->getAnchorPoint(), Point(0.f, 1.f));
}

TEST_F(GUINodeTest, TheNodeKeepsItsOwnColourAndOpacity) {
    engine::Sprite* s = sprite();
    s->setColor(engine::Color3B(255, 0, 0));
    s->setOpacity(100);
    GUINode* node = GUINode::create(s);
    node->setOpacity(0);  // placeholders clear their own drawing only
    EXPECT_EQ(s->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(s->getOpacity(), 100);
}

TEST_F(GUINodeTest, SizeStretchesTheNodeUnlessIgnored) {
    // The scale on each axis is the asked size over the node's own: 128 / 64 = 2 and 32 / 64 =
    // 0.5. A zero side leaves nothing to divide by, so both axes stay at 1 even when only the
    // height is 0, while the widget still reports the asked size.
    struct Case {
        const char* name;
        bool ignore;
        Size size;
        Size nodeSize;
        float scaleX, scaleY;
        Size widgetSize;
    } cases[] = {
        {"stretched", false, Size(128, 32), Size(64, 64), 2.f, 0.5f, Size(128, 32)},
        {"same size", false, Size(64, 64), Size(64, 64), 1.f, 1.f, Size(64, 64)},
        {"empty node", false, Size(100, 100), Size(0, 0), 1.f, 1.f, Size(100, 100)},
        {"flat node", false, Size(100, 100), Size(50, 0), 1.f, 1.f, Size(100, 100)},
        {"ignored", true, Size(128, 32), Size(64, 64), 1.f, 1.f, Size(64, 64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* inner = engine::Node::create();
        inner->setContentSize(c.nodeSize);
        GUINode* node = GUINode::create(inner);
        node->setSize(Size(10, 10));  // a stale stretch that the case must replace
        node->setSize(c.size);
        // A new GUINode ignores the set size, so the size must be kept and take effect once this
        // switch goes to false. With true the widget reports its node's 64 x 64 again and the
        // scale is 1.
        node->ignoreContentAdaptWithSize(c.ignore);
        EXPECT_FLOAT_EQ(inner->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(inner->getScaleY(), c.scaleY);
        EXPECT_EQ(node->getSize(), c.widgetSize);
    }
}

TEST_F(GUINodeTest, PressGrowsByHalfAndReleaseRestoresWhenEnabled) {
    // The press adds 0.5 to the scale instead of multiplying it: 2 becomes 2.5, where a factor of
    // 1.5 would give 3. With the flag off the scale stays as it was.
    struct Case {
        bool enabled;
        float startScale;
        float pressed;
    } cases[] = {{true, 1.f, 1.5f}, {true, 2.f, 2.5f}, {false, 1.f, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startScale);
        engine::ui::Layout* root = engine::ui::Layout::create();
        root->setSize(Size(1136, 640));
        GUINode* node = GUINode::create(sprite());
        node->setPosition(Point(300, 300));
        node->setTouchEnabled(true);
        node->setTouchScaleChangeEnabled(c.enabled);
        EXPECT_EQ(node->isTouchScaleChangeEnabled(), c.enabled);
        node->setScale(c.startScale);
        root->addChild(node);
        engine::ui::TouchGroup* group = host(root);
        pump.step();

        down(Point(300, 300));
        EXPECT_FLOAT_EQ(node->getScaleX(), c.pressed);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.pressed);
        up(Point(300, 300));
        // The release goes back to the scale from before the press, not to 1; the case that starts
        // at 2 tells the two apart.
        EXPECT_FLOAT_EQ(node->getScaleX(), c.startScale);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.startScale);
        // Each round puts its node at the same point, so the old group has to go before it can
        // take part in the next round's touch.
        scene->removeChild(group);
    }
}

TEST_F(GUINodeTest, ScaleSettersAndClickScale) {
    GUINode* node = GUINode::create(sprite());
    node->setTouchScaleChangeEnabled(true);
    node->setScaleX(3.f);  // not the normal scale
    // Both axes are set outright: the X scale of 3 is replaced, not multiplied.
    node->clickScale(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.25f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.75f);
    // Gaining and losing focus acts as press and release here, with no touch dispatched.
    node->setFocused(true);
    node->setFocused(false);
    // The press took the scale of its moment as the one to restore.
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.25f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.75f);
}

TEST_F(GUINodeTest, CloneKeepsTheTouchScaleFlagAndWrapsNothing) {
    GUINode* node = GUINode::create(sprite());
    node->setName("icon");
    node->setTouchScaleChangeEnabled(true);
    auto* copy = dynamic_cast<GUINode*>(node->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "icon");
    EXPECT_TRUE(copy->isTouchScaleChangeEnabled());
    // A node can have just one parent, so the copy cannot share the sprite. Code that clones a
    // GUINode must expect a null getNode() on the copy.
    EXPECT_EQ(copy->getNode(), nullptr);
    EXPECT_EQ(copy->getContentSize(), Size(0, 0));
}

TEST_F(GUINodeTest, RemovingTheWidgetLetsGoOfTheNode) {
    engine::Sprite* s = sprite();
    // The count step by step: create() leaves one reference for the pool to drop, this retain
    // makes two, the widget's child link three, and the drain brings it back to two. Without this
    // retain the sprite would die with the widget and the last count would read freed memory.
    s->retain();
    GUINode* node = GUINode::create(s);
    scene->addChild(node);
    pump.step();  // drains the pool
    EXPECT_EQ(s->getReferenceCount(), 2u);  // the widget's child and ours
    // The scene holds the last reference to the widget, so removal destroys it and ends its hold
    // on the sprite.
    node->removeFromParent();
    EXPECT_EQ(s->getReferenceCount(), 1u);
    s->release();
}

TEST_F(GUINodeTest, BoldLineWidgetCarriesItsLine) {
    GUIBoldLine* line =
        GUIBoldLine::create(Point(0, 0), Point(100, 0), engine::Color3B(255, 0, 0), 0.5f, 8.f);
    ASSERT_NE(line, nullptr);
    Util::BoldLine* drawn = line->getLine();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(line->getVirtualRenderer(), drawn);
    EXPECT_EQ(line->getDescription(), "GUIBoldLine");
    EXPECT_EQ(drawn->getParent(), line);
    EXPECT_EQ(drawn->getLocalZOrder(), 0);
    EXPECT_EQ(drawn->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_FLOAT_EQ(drawn->getOuterColorAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(drawn->getWidth(), 8.f);
    EXPECT_EQ(line->getContentSize(), Size(0, 0));
    line->setSize(Size(50, 50));  // a line without a size is not stretched
    EXPECT_FLOAT_EQ(drawn->getScaleX(), 1.f);
}

TEST_F(GUINodeTest, BoldLineDrawsASoftBandAroundAnOpaqueCore) {
    GUIBoldLine* widget = GUIBoldLine::create(Point(0, 0), Point(100, 0), engine::Color3B(0, 0, 255), 0.5f, 15.f);
    ASSERT_NE(widget, nullptr);
    scene->addChild(widget);
    pump.step();
    // Two round caps and the body, one command each.
    const auto commands = engine::DrawRecorder::getInstance().getLastFrame().commandsFor(widget->getLine());
    ASSERT_EQ(commands.size(), 3u);
    const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
    uint8_t lowest = 255, highest = 0;
    float band = 0.f;
    // The line runs along x, so a vertex's height above or below this origin is its distance from
    // the centre line. The origin is taken in world space because the recorded vertices are
    // compared in world coordinates.
    const Point origin = widget->getLine()->convertToWorldSpace(Point());
    for (const engine::DrawCommand* c : commands) {
        const engine::V3F_C4B_T2F* v = frame.verticesOf(*c);
        for (uint32_t i = 0; i < c->vertexCount; ++i) {
            // Blue stays at 255 on each vertex, the rim included: the fade lies in the alpha
            // alone. An outer alpha of 0.5 is 127.5 of 255, which can end as 127 or 128, hence the
            // tolerance of 1 below.
            EXPECT_EQ(v[i].colors.b, 255);
            lowest = std::min(lowest, v[i].colors.a);
            highest = std::max(highest, v[i].colors.a);
            band = std::max(band, std::abs(v[i].vertices.y - origin.y));
        }
    }
    EXPECT_EQ(highest, 255);                 // the centre line
    EXPECT_NEAR(lowest, 128, 1);             // the rim, at the outer alpha
    EXPECT_NEAR(band, 15.f, 1e-3);           // the width on each side of the centre
}

}  // namespace
