/*
 * Checks that creating the object publishes it as ms_pInstance and schedules its update, and that
 * the pointer is null again once the object has left its scene and one more frame has run.
 */
#include "Util/AppCtx.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

class AppCtxTest : public testkit::EngineTest {};

TEST_F(AppCtxTest, RegistersWhileItLivesAndTicksEveryFrame) {
    EXPECT_EQ(AppCtx::ms_pInstance, nullptr);
    engine::Scene* scene = startScene();
    AppCtx* ctx = AppCtx::create();
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(AppCtx::ms_pInstance, ctx);
    EXPECT_TRUE(ctx->isScheduled(schedule_selector(AppCtx::update)));
    ctx->addChild(engine::Node::create());
    scene->addChild(ctx);
    pump.step(3);
    ctx->removeFromParent();
    pump.step();
    EXPECT_EQ(AppCtx::ms_pInstance, nullptr) << "the instance forgets itself when it goes";
}

}  // namespace
