// One director frame step over a tree of 10,000 sprites (100 groups of 100),
// each running an action: the action manager, the scheduler, the scene visit,
// the draw of every sprite's quad into the frame's command list, and the pool.
// Reports the frame's batches (what is drawn), its draws per node and the
// shared texture's reference count after a frame (what one frame keeps of it).
//
// BM_SceneTeardown: tearing down a scene of that many nodes, each with a
// running action, by removing its children with cleanup (outside a tick), at
// 10,000 and 40,000 nodes; building the tree is outside the timed part.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kGroups = 100;
constexpr int kPerGroup = 100;

engine::Texture2D* makeTexture() {
    std::vector<uint8_t> rgba(16 * 16 * 4, 0xff);
    engine::Texture2D* texture = engine::Texture2D::create();
    texture->initWithData(rgba.data(), 16, 16, true);
    return texture;
}

engine::ActionInterval* motion(int i) {
    return (i % 2) ? static_cast<engine::ActionInterval*>(engine::RotateBy::create(1.f, 360.f))
                   : static_cast<engine::ActionInterval*>(engine::MoveBy::create(0.5f, engine::Point(4, 0)));
}

void buildTree(engine::Node* root, engine::Texture2D* texture, int groups) {
    for (int g = 0; g < groups; ++g) {
        engine::Node* group = engine::Node::create();
        root->addChild(group, g % 3);
        for (int i = 0; i < kPerGroup; ++i) {
            engine::Node* node = texture ? static_cast<engine::Node*>(engine::Sprite::createWithTexture(texture))
                                         : engine::Node::create();
            node->setPosition(static_cast<float>(i * 10), static_cast<float>(g * 6));
            group->addChild(node, i % 5 - 2);
            node->runAction(engine::RepeatForever::create(motion(i)));
        }
    }
}

void BM_SceneFrameStep(benchmark::State& state) {
    engine::resetAllState();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1136, 640);
    director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
    engine::Texture2D* texture = makeTexture();
    texture->retain();
    engine::Scene* scene = engine::Scene::create();
    buildTree(scene, texture, kGroups);
    director->runWithScene(scene);
    director->mainLoop(1.f / 30);  // enter the scene, drain the pool

    for (auto _ : state) {
        director->mainLoop(1.f / 30);
    }
    const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
    state.counters["batches"] = static_cast<double>(frame.batches().size());
    state.counters["drawCommands"] = static_cast<double>(frame.size());
    state.counters["textureRefs"] = static_cast<double>(texture->getReferenceCount());
    state.SetItemsProcessed(state.iterations() * kGroups * kPerGroup);
    engine::resetAllState();
    texture->release();
}
BENCHMARK(BM_SceneFrameStep)->Unit(benchmark::kMillisecond);

void BM_SceneTeardown(benchmark::State& state) {
    engine::resetAllState();
    const int groups = static_cast<int>(state.range(0)) / kPerGroup;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Node* root = engine::Node::create();
        root->retain();
        buildTree(root, nullptr, groups);
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
        root->removeAllChildrenWithCleanup(true);
        state.PauseTiming();
        root->release();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * groups * kPerGroup);
    engine::resetAllState();
}
BENCHMARK(BM_SceneTeardown)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
