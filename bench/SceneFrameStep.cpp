// One director frame step over a tree of 10,000 nodes, each running an
// action: the action manager, the scheduler, the scene visit and the pool.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kGroups = 100;
constexpr int kPerGroup = 100;

void buildTree(engine::Scene* scene) {
    for (int g = 0; g < kGroups; ++g) {
        engine::Node* group = engine::Node::create();
        scene->addChild(group, g % 3);
        for (int i = 0; i < kPerGroup; ++i) {
            engine::Node* node = engine::Node::create();
            node->setPosition(static_cast<float>(i * 10), static_cast<float>(g * 6));
            group->addChild(node, i % 5 - 2);
            engine::ActionInterval* motion = (i % 2)
                ? static_cast<engine::ActionInterval*>(engine::RotateBy::create(1.f, 360.f))
                : static_cast<engine::ActionInterval*>(engine::MoveBy::create(0.5f, engine::Point(4, 0)));
            node->runAction(engine::RepeatForever::create(motion));
        }
    }
}

void BM_SceneFrameStep(benchmark::State& state) {
    engine::resetAllState();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1136, 640);
    director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = engine::Scene::create();
    buildTree(scene);
    director->runWithScene(scene);
    director->mainLoop(1.f / 30);  // enter the scene, drain the pool

    for (auto _ : state) {
        director->mainLoop(1.f / 30);
    }
    state.SetItemsProcessed(state.iterations() * kGroups * kPerGroup);
    engine::resetAllState();
}
BENCHMARK(BM_SceneFrameStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
