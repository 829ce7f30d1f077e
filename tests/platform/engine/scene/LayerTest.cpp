#include <gtest/gtest.h>

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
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

    layer->setTouchMode(TouchMode::ONE_BY_ONE);
    EXPECT_FALSE(touches()->isStandardDelegate(layer));
    EXPECT_TRUE(touches()->isTargetedDelegate(layer));

    layer->setTouchEnabled(false);
    EXPECT_FALSE(touches()->isTargetedDelegate(layer));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(touches()->isTargetedDelegate(layer));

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
    EXPECT_EQ(sized->getDisplayedColor4B().a, 32);
}

}  // namespace
