// The battle field picture: building the layer from a two-file picture (the
// sample grass field on the left, the sample dark field with its moon, tombs
// and candles on the right), and one layer frame with all its planes (the
// touch controller's update, every plane scrolled and zoomed) and a visit
// that records the draw commands. Items processed are layers built or frames.
#include <benchmark/benchmark.h>

#include "ShownFieldBench.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"

namespace {

engine::Scene* setUp() { return shownfield::startEngine(); }

BattleFieldLayerComponent::CreateBattleFieldInfo twoFiles() {
    BattleFieldLayerComponent::CreateBattleFieldInfo info;
    info.dmyInit("bf_grass.json", 840.f, "bf_dracula.json", 840.f, 300.f);
    return info;
}

void BM_BuildTwoFilePicture(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no sample resources");
        return;
    }
    size_t planes = 0;
    for (auto _ : state) {
        engine::AutoreleasePool pool;
        BattleFieldLayer* layer = BattleFieldLayer::createLayer(twoFiles(), true);
        if (!layer) {
            state.SkipWithError("the sample pictures did not build");
            break;
        }
        planes = layer->getPlanes().size();
        benchmark::DoNotOptimize(layer);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["planes"] = static_cast<double>(planes);
    engine::resetAllState();
}
BENCHMARK(BM_BuildTwoFilePicture)->Unit(benchmark::kMicrosecond);

void BM_StepLayerWithAllPlanes(benchmark::State& state) {
    engine::Scene* scene = setUp();
    if (!scene) {
        state.SkipWithError("no sample resources");
        return;
    }
    BattleFieldLayer* layer = BattleFieldLayer::createLayer(twoFiles(), true);
    if (!layer) {
        state.SkipWithError("the sample pictures did not build");
        return;
    }
    scene->addChild(layer);
    // With visit 1 the frame also records the planes' draw commands.
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        layer->update(1.f / 30);
        if (draw) layer->visit();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["planes"] = static_cast<double>(layer->getPlanes().size());
    engine::resetAllState();
}
BENCHMARK(BM_StepLayerWithAllPlanes)->ArgName("visit")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
