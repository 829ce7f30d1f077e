// The castle town's field from the sample data: laying out the building
// strip (with one assisting friend and the signboard), reading one building
// scene, reading and taking apart the castle's scene into field pieces,
// building the whole sample town through the town controller (layout,
// strips, every building and its population: controllers, workers, guards,
// the bar crowd, the plaza, the friends and the cannon), and one main-loop
// frame of that field
// (updates, actions and the recorded draw; its growth controllers follow the
// full vault, the ripe fields, the boost and the guard on duty).
// Items processed are layouts,
// scenes, buildings, towns or frames.
#include <benchmark/benchmark.h>

#include "SampleTownBench.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/growth/GrowCtrlBase.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/SceneReader.h"

namespace {

using sampletown::Town;
using sampletown::startTown;

void BM_LayOutTheStrip(benchmark::State& state) {
    Town town;
    if (!startTown(town)) {
        state.SkipWithError("no sample resources");
        return;
    }
    int width = 0;
    for (auto _ : state) {
        CslTown::ObjLocator locator(*town.controller);
        width = locator.getStripWidth();
        benchmark::DoNotOptimize(width);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["strip"] = width;
    engine::resetAllState();
}
BENCHMARK(BM_LayOutTheStrip)->Unit(benchmark::kMicrosecond);

void BM_ReadTheCastleScene(benchmark::State& state) {
    Town town;
    if (!startTown(town)) {
        state.SkipWithError("no sample resources");
        return;
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("CST_hq01.plist");
    for (auto _ : state) {
        engine::AutoreleasePool pool;
        engine::Node* root = engine::SceneReader::getInstance()->createNodeWithSceneFile("CST_hq01.json");
        if (!root) {
            state.SkipWithError("the sample castle scene did not read");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations());
    engine::resetAllState();
}
BENCHMARK(BM_ReadTheCastleScene)->Unit(benchmark::kMicrosecond);

// Reading and separation: the castle's scene into pieces on the field.
void BM_ReadAndSeparateTheCastle(benchmark::State& state) {
    Town town;
    if (!startTown(town)) {
        state.SkipWithError("no sample resources");
        return;
    }
    size_t pieces = 0;
    for (auto _ : state) {
        engine::AutoreleasePool pool;
        CslTown::BuildingNode* castle = CslTown::BuildingNode::create(
            0, CslTown::BUILDING_TYPE_CASTLE, 1, "", *town.controller, engine::Point(1146.f, -312.f), 0, 0);
        town.controller->addNodeToFieldLayer(castle, -1);
        const engine::Point origin(1146.f, -312.f);
        castle->createDrawNodes(*town.controller, &origin, true);
        pieces = castle->getPieces().size();
        for (engine::Node* piece : castle->getPieces()) piece->removeFromParent();
        castle->removeFromParent();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pieces"] = static_cast<double>(pieces);
    engine::resetAllState();
}
BENCHMARK(BM_ReadAndSeparateTheCastle)->Unit(benchmark::kMicrosecond);

void BM_BuildTheSampleTown(benchmark::State& state) {
    size_t nodes = 0, buildings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Town town;
        if (!startTown(town)) {
            state.SkipWithError("no sample resources");
            break;
        }
        state.ResumeTiming();
        town.controller->setupTown();
        nodes = town.field->getChildrenCount();
        buildings = town.controller->getBuildingNodes().size();
        state.PauseTiming();
        engine::resetAllState();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["field_nodes"] = static_cast<double>(nodes);
    state.counters["buildings"] = static_cast<double>(buildings);
}
BENCHMARK(BM_BuildTheSampleTown)->Unit(benchmark::kMillisecond);

void BM_TownFieldFrame(benchmark::State& state) {
    Town town;
    if (!startTown(town)) {
        state.SkipWithError("no sample resources");
        return;
    }
    town.controller->setupTown();
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) director->mainLoop(1.f / 30);
    state.SetItemsProcessed(state.iterations());
    state.counters["field_nodes"] = static_cast<double>(town.field->getChildrenCount());
    // The growth controllers each frame updates: the vault's crop, the
    // fields, the boost, the treasure timer, the guards and the level-ups.
    size_t growth = 0;
    for (engine::Node* child : town.field->getChildren())
        growth += dynamic_cast<CslTown::GrowCtrlBase*>(child) != nullptr;
    state.counters["growth_ctrls"] = static_cast<double>(growth);
    engine::resetAllState();
}
BENCHMARK(BM_TownFieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
