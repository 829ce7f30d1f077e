/*
 * Checks that a layer's touch and keypad registrations follow both its own switches and its place
 * in the running scene, and that a colour layer keeps, cascades and draws its fill. The fixture
 * reaches both dispatchers through the director, so a test changes the layer and then asks the
 * dispatcher what it holds. The drawing test goes further: it pumps one frame, then reads back the
 * recorded command and its vertices.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/ShaderCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Layer;
using engine::LayerColor;
using engine::Size;
using engine::TouchMode;

class LayerTest : public testkit::EngineTest {
protected:
    engine::TouchDispatcher* touches() const { return director()->getTouchDispatcher(); }
    engine::KeypadDispatcher* keys() const { return director()->getKeypadDispatcher(); }
};

TEST_F(LayerTest, TouchRegistrationFollowsEnterAndExit) {
    engine::Scene* scene = startScene();
    Layer* layer = Layer::create();
    layer->setTouchEnabled(true);
    EXPECT_FALSE(touches()->isStandardDelegate(layer)) << "not running yet";

    scene->addChild(layer);
    EXPECT_TRUE(touches()->isStandardDelegate(layer));
    EXPECT_FALSE(touches()->isTargetedDelegate(layer));

    // Changing the mode while registered has to move the layer from one list to the other, not
    // leave it in both.
    layer->setTouchMode(TouchMode::ONE_BY_ONE);
    EXPECT_FALSE(touches()->isStandardDelegate(layer));
    EXPECT_TRUE(touches()->isTargetedDelegate(layer));

    // The mode outlives switching off and on: the layer comes back as a targeted delegate, not a
    // standard one.
    layer->setTouchEnabled(false);
    EXPECT_FALSE(touches()->isTargetedDelegate(layer));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(touches()->isTargetedDelegate(layer));

    // Our reference keeps the layer alive between its two stays in the scene, so the same object
    // shows that leaving drops the registration and coming back restores it without another
    // setTouchEnabled().
    layer->retain();
    layer->removeFromParent();
    EXPECT_EQ(touches()->targetedDelegateCount(), 0u);
    scene->addChild(layer);
    EXPECT_TRUE(touches()->isTargetedDelegate(layer));
    layer->release();
}

TEST_F(LayerTest, KeypadRegistrationFollowsEnterAndExit) {
    engine::Scene* scene = startScene();
    Layer* layer = Layer::create();
    layer->setKeypadEnabled(true);
    EXPECT_FALSE(keys()->hasDelegate(layer));
    scene->addChild(layer);
    EXPECT_TRUE(keys()->hasDelegate(layer));
    layer->setKeypadEnabled(false);
    EXPECT_FALSE(keys()->hasDelegate(layer));
    // Switched on again so that the removal has a registration to drop; otherwise the count would
    // be zero already.
    layer->setKeypadEnabled(true);
    layer->removeFromParent();
    EXPECT_EQ(keys()->delegateCount(), 0u);
}

TEST_F(LayerTest, LayerColorKeepsColourOpacityAndSize) {
    LayerColor* plain = LayerColor::create();
    EXPECT_EQ(plain->getDisplayedColor4B(), Color4B(0, 0, 0, 0));
    EXPECT_EQ(plain->getContentSize(), Size(1136, 640));

    LayerColor* tinted = LayerColor::create(Color4B(10, 20, 30, 128));
    EXPECT_EQ(tinted->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(tinted->getOpacity(), 128);
    EXPECT_EQ(tinted->getContentSize(), Size(1136, 640));

    LayerColor* sized = LayerColor::create(Color4B(255, 0, 0, 255), 100, 50);
    EXPECT_EQ(sized->getContentSize(), Size(100, 50));
    sized->changeWidth(70);
    EXPECT_EQ(sized->getContentSize(), Size(70, 50));
    sized->changeHeight(20);
    EXPECT_EQ(sized->getContentSize(), Size(70, 20));
    sized->changeWidthAndHeight(1, 2);
    EXPECT_EQ(sized->getContentSize(), Size(1, 2));
    sized->setOpacity(64);
    sized->setColor(Color3B(1, 2, 3));
    EXPECT_EQ(sized->getDisplayedColor4B(), Color4B(1, 2, 3, 64));

    // Under a cascading parent the fill shows the parent's opacity too.
    engine::Node* parent = engine::Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    parent->addChild(sized);
    // Own opacity 64 under a parent at 128 gives 64 * 128 / 255 = 32.1, shown as 32.
    EXPECT_EQ(sized->getDisplayedColor4B().a, 32);
}

}  // namespace

TEST_F(LayerTest, LayerColorDrawsOneQuadOfItsColourOverItsSize) {
    engine::Scene* scene = startScene();
    LayerColor* fill = LayerColor::create(Color4B(200, 100, 50, 128), 300, 200);
    fill->setPosition(10, 20);
    scene->addChild(fill);
    pump.step();

    const auto& frame = engine::DrawRecorder::getInstance().getLastFrame();
    // Asserted, because the next line indexes the first command.
    ASSERT_EQ(frame.commands().size(), 1u);
    const auto& command = frame.commands()[0];
    EXPECT_EQ(command.node, fill);
    EXPECT_EQ(command.primitive, engine::Primitive::Quads);
    EXPECT_EQ(command.blend, engine::BlendFunc::alphaNonPremultiplied());
    EXPECT_EQ(command.program, engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionColor));
    ASSERT_EQ(command.vertexCount, 4u);
    // The corners may come in any order: the loop folds them into a box that starts inside out, so
    // the first vertex sets all four limits.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (uint32_t i = 0; i < 4; ++i) {
        const auto& v = frame.verticesOf(command)[i];
        // The channels are stored as given, not multiplied by alpha, which fits the
        // non-premultiplied blend checked above.
        EXPECT_EQ(v.colors, Color4B(200, 100, 50, 128));
        minX = std::min(minX, v.vertices.x);
        maxX = std::max(maxX, v.vertices.x);
        minY = std::min(minY, v.vertices.y);
        maxY = std::max(maxY, v.vertices.y);
    }
    // x runs from 10 to 310 and y from 20 to 220: the recorded vertices already include the
    // position, which places the bottom-left corner and not the centre.
    EXPECT_EQ(engine::Rect(minX, minY, maxX - minX, maxY - minY), engine::Rect(10, 20, 300, 200));
}
