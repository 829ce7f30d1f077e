#include "support/EngineTest.h"

#include "engine/base/ResetRegistry.h"
#include "engine/scene/Scene.h"

namespace testkit {

void EngineTest::SetUp() {
    engine::resetAllState();
    engine::Director* d = director();
    d->setFrameSize(kFrameWidth, kFrameHeight);
    d->setDesignResolutionSize(kFrameWidth, kFrameHeight, engine::ResolutionPolicy::SHOW_ALL);
    d->setAnimationInterval(1.0 / 30);
}

void EngineTest::TearDown() { engine::resetAllState(); }

engine::Scene* EngineTest::startScene(engine::Scene* scene) {
    if (!scene) scene = engine::Scene::create();
    director()->runWithScene(scene);
    pump.step();
    return scene;
}

}  // namespace testkit
