#include "GUI/WaitingMark.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

class WaitingMarkTest : public testkit::EngineTest {};

TEST_F(WaitingMarkTest, OnTakesTouchesOnTheRunningSceneAndOffFadesOut) {
    engine::Scene* scene = startScene();
    EXPECT_FALSE(WaitingMark::waitOff());  // nothing to switch off yet
    WaitingMark::waitOn();
    WaitingMark* mark = Singleton<WaitingMark>::mpInstance;
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getParent(), scene);
    EXPECT_EQ(mark->getState(), WaitingMark::STATE_ON);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_TRUE(mark->isTakingTouches());
    EXPECT_TRUE(mark->ccTouchBegan(nullptr, nullptr));

    WaitingMark::waitOn();  // not counted: one off ends the wait
    EXPECT_EQ(Singleton<WaitingMark>::mpInstance, mark);
    EXPECT_TRUE(WaitingMark::waitOff());
    EXPECT_EQ(mark->getState(), WaitingMark::STATE_FADING);
    pump.step(6);  // 0.2 s into the fade
    EXPECT_TRUE(mark->isTakingTouches());
    pump.step(4);  // under 0.3 s left: touches pass
    EXPECT_FALSE(mark->isTakingTouches());
    EXPECT_TRUE(mark->isVisible());
    pump.step(10);
    EXPECT_EQ(mark->getState(), WaitingMark::STATE_OFF);
    EXPECT_FALSE(mark->isVisible());
}

TEST_F(WaitingMarkTest, OnDuringTheFadeTurnsItBackOnAndItFollowsTheRunningScene) {
    startScene();
    WaitingMark::waitOn();
    WaitingMark* mark = Singleton<WaitingMark>::mpInstance;
    WaitingMark::waitOff();
    pump.step(3);
    WaitingMark::waitOn();
    EXPECT_EQ(mark->getState(), WaitingMark::STATE_ON);
    pump.step(30);
    EXPECT_EQ(mark->getState(), WaitingMark::STATE_ON);

    mark->retain();
    engine::Scene* next = engine::Scene::create();
    director()->replaceScene(next);
    pump.step();
    WaitingMark::waitOff();
    pump.step(30);
    WaitingMark::waitOn();
    EXPECT_EQ(mark->getParent(), next);
    mark->release();
}

TEST_F(WaitingMarkTest, DeleteRemovesItAndTheNextWaitMakesANewOne) {
    startScene();
    WaitingMark::waitOn();
    WaitingMark::waitDelete();
    pump.step();  // the frame's pool lets the last reference go
    EXPECT_EQ(Singleton<WaitingMark>::mpInstance, nullptr);
    EXPECT_FALSE(WaitingMark::waitOff());
    WaitingMark::waitOn();
    ASSERT_NE(Singleton<WaitingMark>::mpInstance, nullptr);
    EXPECT_EQ(Singleton<WaitingMark>::mpInstance->getState(), WaitingMark::STATE_ON);
}

}  // namespace
